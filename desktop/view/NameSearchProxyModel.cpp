#include "view/NameSearchProxyModel.h"

namespace zorvan_desktopclient {

using namespace view;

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

bool NameSearchProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (isShorterThanMinimum())
        return true;
    const QObject* item = ref(rowEntity(sourceModel(), sourceRow, sourceParent), "intercomManagerItemViewModel");
    const QObject* resource = ref(item, "keyAssignmentResource");

    bool matched = false;
    if (searchByPortNumber_ && pattern_.mayMatchNumber())
        matched = pattern_.matches(QRegularExpression::NoPatternOption, value(resource, "keyAssignmentIndex"));
    if (matched)
        return !isInvertedMatch_;

    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (!isCaseSensitive_)
        options |= QRegularExpression::CaseInsensitiveOption;
    const bool columns[4] = {is4CharNamesEnabled_, is6CharNamesEnabled_, is8CharNamesEnabled_, isUnicodeNamesEnabled_};
    // One group of the four lengths, each only while its column is shown.
    const auto matchGroup = [&](const QObject* owner, const char* const names[4]) {
        for (int i = 0; i < 4; ++i) {
            if (columns[i] && pattern_.matches(options, text(owner, names[i])))
                return true;
        }
        return false;
    };
    static const char* const alphas[4] = {"alpha_4", "alpha_6", "alpha_8", "alpha_8U"};
    static const char* const trunked[4] = {"trunkedAlpha_4", "trunkedAlpha_6", "trunkedAlpha_8", "trunkedAlpha_8U"};
    matched = matchGroup(resource, alphas);
    if (!matched && isInputAlphasEnabled_)
        matched = matchGroup(ref(item, "inputAlphaResource"), alphas);
    if (!matched && isTrunkedAlphasEnabled_)
        matched = matchGroup(resource, trunked);
    if (!matched && isDescriptionSearchEnabled_)
        matched = pattern_.matches(options, text(resource, "description"));
    if (!matched && isDescriptionExSearchEnabled_)
        matched = pattern_.matches(options, text(resource, "descriptionEx"));
    return matched != isInvertedMatch_;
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
