#include "view/NameSearchProxyModel.h"

#include <algorithm>

namespace zorvan_desktopclient {

using namespace view;

namespace {

// The texts of one row as the fields number them, read through its entities.
class RowReader {
public:
    RowReader(const QAbstractItemModel* source, int row, const QModelIndex& parent)
        : row_(rowEntity(source, row, parent))
        , item_(ref(row_, "intercomManagerItemViewModel"))
        , resource_(ref(item_, "keyAssignmentResource"))
    {
    }

    QString operator()(int field)
    {
        using Model = NameSearchProxyModel;
        static const char* const names[] = {"alpha_4", "alpha_6", "alpha_8", "alpha_8U"};
        static const char* const trunked[] = {"trunkedAlpha_4", "trunkedAlpha_6", "trunkedAlpha_8", "trunkedAlpha_8U"};
        if (field == Model::Number)
            return value(resource_, "keyAssignmentIndex").toString();
        if (field < Model::Input4)
            return text(resource_, names[field - Model::Alpha4]);
        if (field < Model::Trunked4)
            return text(input(), names[field - Model::Input4]);
        if (field < Model::Description)
            return text(resource_, trunked[field - Model::Trunked4]);
        return text(resource_, field == Model::Description ? "description" : "descriptionEx");
    }

    // Read only when asked: a row's input names are made on first read.
    const QObject* input()
    {
        if (!inputRead_) {
            input_ = ref(item_, "inputAlphaResource");
            inputRead_ = true;
        }
        return input_;
    }
    const QObject* objects(int i) const
    {
        const QObject* all[] = {row_, item_, resource_, input_};
        return all[i];
    }

private:
    const QObject* row_;
    const QObject* item_;
    const QObject* resource_;
    const QObject* input_ = nullptr;
    bool inputRead_ = false;
};

// The writes counted over an object's class, -1 when it counts none.
qint64 classWriteCount(const QObject* object)
{
    qint64 count = -1;
    if (!QMetaObject::invokeMethod(const_cast<QObject*>(object), "classWriteCount", Qt::DirectConnection,
                                   Q_RETURN_ARG(qint64, count)))
        return -1;
    return count;
}

} // namespace

NameSearchProxyModel::NameSearchProxyModel(QObject* parent)
    : SearchProxyBase(parent)
{
}

void NameSearchProxyModel::setIsCaseSensitive(bool value)
{
    if (!assign(isCaseSensitive_, value))
        return;
    emit isCaseSensitiveChanged();
    updateRegularExpressionPattern();
    refilter();
}

void NameSearchProxyModel::setIsMatchWholeWord(bool value)
{
    if (!assign(isMatchWholeWord_, value))
        return;
    emit isMatchWholeWordChanged();
    updateRegularExpressionPattern();
    refilter();
}

void NameSearchProxyModel::setIsInvertedMatch(bool value)
{
    if (!assign(isInvertedMatch_, value))
        return;
    emit isInvertedMatchChanged();
    refilter();
}

void NameSearchProxyModel::setSearchByPortNumber(bool value)
{
    if (!assign(searchByPortNumber_, value))
        return;
    emit searchByPortNumberChanged();
    refilter();
}

void NameSearchProxyModel::setIsResourceTypeEnabled(bool value)
{
    if (!assign(isResourceTypeEnabled_, value))
        return;
    emit isResourceTypeEnabledChanged();
    refilter();
}

void NameSearchProxyModel::setIs4CharNamesEnabled(bool value)
{
    if (!assign(is4CharNamesEnabled_, value))
        return;
    emit is4CharNamesEnabledChanged();
    refilter();
}

void NameSearchProxyModel::setIs6CharNamesEnabled(bool value)
{
    if (!assign(is6CharNamesEnabled_, value))
        return;
    emit is6CharNamesEnabledChanged();
    refilter();
}

void NameSearchProxyModel::setIs8CharNamesEnabled(bool value)
{
    if (!assign(is8CharNamesEnabled_, value))
        return;
    emit is8CharNamesEnabledChanged();
    refilter();
}

void NameSearchProxyModel::setIsUnicodeNamesEnabled(bool value)
{
    if (!assign(isUnicodeNamesEnabled_, value))
        return;
    emit isUnicodeNamesEnabledChanged();
    refilter();
}

void NameSearchProxyModel::setIsInputAlphasEnabled(bool value)
{
    if (!assign(isInputAlphasEnabled_, value))
        return;
    emit isInputAlphasEnabledChanged();
    refilter();
}

void NameSearchProxyModel::setIsTrunkedAlphasEnabled(bool value)
{
    if (!assign(isTrunkedAlphasEnabled_, value))
        return;
    emit isTrunkedAlphasEnabledChanged();
    refilter();
}

void NameSearchProxyModel::setIsDescriptionSearchEnabled(bool value)
{
    if (!assign(isDescriptionSearchEnabled_, value))
        return;
    emit isDescriptionSearchEnabledChanged();
    refilter();
}

void NameSearchProxyModel::setIsDescriptionExSearchEnabled(bool value)
{
    if (!assign(isDescriptionExSearchEnabled_, value))
        return;
    emit isDescriptionExSearchEnabledChanged();
    refilter();
}

int NameSearchProxyModel::getIndexByUuid(QUuid uuid) const
{
    const QAbstractItemModel* source = sourceModel();
    const int rows = source ? source->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        const QObject* item = ref(rowEntity(source, row, QModelIndex()), "intercomManagerItemViewModel");
        const QObject* resource = ref(item, "keyAssignmentResource");
        if (resource && idOf(resource) == uuid)
            return row;
    }
    return -1;
}

void NameSearchProxyModel::setSourceModel(QAbstractItemModel* model)
{
    for (const auto& connection : sourceConnections_)
        disconnect(connection);
    sourceConnections_.clear();
    rowsChanged_ = true;
    SearchProxyBase::setSourceModel(model);
    if (!model)
        return;
    const auto changed = [this] { rowsChanged_ = true; };
    sourceConnections_ = {
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, changed),
        connect(model, &QAbstractItemModel::rowsInserted, this, changed),
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, changed),
        connect(model, &QAbstractItemModel::rowsRemoved, this, changed),
        connect(model, &QAbstractItemModel::rowsMoved, this, changed),
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, changed),
        connect(model, &QAbstractItemModel::modelReset, this, changed),
        connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, changed),
        connect(model, &QAbstractItemModel::layoutChanged, this, changed),
        connect(model, &QAbstractItemModel::dataChanged, this, changed),
    };
}

bool NameSearchProxyModel::textsAreCurrent() const
{
    if (rowsChanged_ || (isInputAlphasEnabled_ && !inputNamesCopied_))
        return false;
    return std::all_of(classWrites_.begin(), classWrites_.end(), [](const ClassWrites& c) {
        return c.sample && classWriteCount(c.sample) == c.writes;
    });
}

bool NameSearchProxyModel::keepTexts()
{
    if (textsAreCurrent())
        return true;
    const QAbstractItemModel* source = sourceModel();
    const int rows = source ? source->rowCount() : 0;
    chars_.clear();
    bounds_.clear();
    classWrites_.clear();
    rowsChanged_ = true;
    bounds_.reserve(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        RowReader read(source, row, QModelIndex());
        if (isInputAlphasEnabled_)
            read.input();
        // Counts taken before the texts: a write after them makes the copy old.
        for (int i = 0; i < 4; ++i) {
            const QObject* object = read.objects(i);
            if (!object)
                continue;
            const QMetaObject* type = object->metaObject();
            if (std::any_of(classWrites_.begin(), classWrites_.end(),
                            [type](const ClassWrites& c) { return c.sample && c.sample->metaObject() == type; }))
                continue;
            const qint64 writes = classWriteCount(object);
            if (writes < 0) {
                chars_.clear();
                bounds_.clear();
                classWrites_.clear();
                return false;
            }
            classWrites_.push_back({const_cast<QObject*>(object), writes});
        }
        std::array<quint32, FieldCount + 1>& bounds = bounds_.emplace_back();
        for (int field = 0; field < FieldCount; ++field) {
            bounds[static_cast<size_t>(field)] = static_cast<quint32>(chars_.size());
            if (field >= Input4 && field < Trunked4 && !isInputAlphasEnabled_)
                continue;
            const QString value = read(field);
            chars_.insert(chars_.end(), value.begin(), value.end());
        }
        bounds[FieldCount] = static_cast<quint32>(chars_.size());
    }
    rowsChanged_ = false;
    inputNamesCopied_ = isInputAlphasEnabled_;
    return true;
}

void NameSearchProxyModel::aboutToRefilter()
{
    matchCopies_ = !isShorterThanMinimum() && keepTexts();
}

void NameSearchProxyModel::refiltered()
{
    matchCopies_ = false;
}

template <typename Read>
bool NameSearchProxyModel::accepts(Read&& read) const
{
    bool matched = false;
    if (searchByPortNumber_ && pattern_.mayMatchNumber())
        matched = pattern_.matches(QRegularExpression::NoPatternOption, read(Number));
    if (matched)
        return !isInvertedMatch_;

    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (!isCaseSensitive_)
        options |= QRegularExpression::CaseInsensitiveOption;
    const bool columns[4] = {is4CharNamesEnabled_, is6CharNamesEnabled_, is8CharNamesEnabled_, isUnicodeNamesEnabled_};
    // One group of the four lengths, each only while its column is shown.
    const auto matchGroup = [&](int first) {
        for (int i = 0; i < 4; ++i) {
            if (columns[i] && pattern_.matches(options, read(first + i)))
                return true;
        }
        return false;
    };
    matched = matchGroup(Alpha4);
    if (!matched && isInputAlphasEnabled_)
        matched = matchGroup(Input4);
    if (!matched && isTrunkedAlphasEnabled_)
        matched = matchGroup(Trunked4);
    if (!matched && isDescriptionSearchEnabled_)
        matched = pattern_.matches(options, read(Description));
    if (!matched && isDescriptionExSearchEnabled_)
        matched = pattern_.matches(options, read(DescriptionEx));
    return matched != isInvertedMatch_;
}

bool NameSearchProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (isShorterThanMinimum())
        return true;
    // A pass of this proxy's own matches the copies; the source's signals
    // (new rows, changed data) are answered from the entities.
    if (matchCopies_ && !sourceParent.isValid() && sourceRow >= 0 && static_cast<size_t>(sourceRow) < bounds_.size()) {
        const std::array<quint32, FieldCount + 1>& bounds = bounds_[static_cast<size_t>(sourceRow)];
        return accepts([&](int field) {
            const quint32 begin = bounds[static_cast<size_t>(field)];
            return QStringView(chars_.data() + begin, bounds[static_cast<size_t>(field) + 1] - begin);
        });
    }
    RowReader read(sourceModel(), sourceRow, sourceParent);
    return accepts(read);
}

bool NameSearchProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QObject* l = rowEntity(left);
    const QObject* r = rowEntity(right);
    if (!l || !r)
        return false;
    const auto index = [](const QObject* row) {
        return number(ref(ref(row, "intercomManagerItemViewModel"), "keyAssignmentResource"), "keyAssignmentIndex");
    };
    return index(l) < index(r);
}

} // namespace zorvan_desktopclient
