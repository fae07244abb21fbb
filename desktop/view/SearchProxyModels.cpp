/*
 * Filters and orders rows of entity lists on top of QSortFilterProxyModel. A setter stores its
 * value and asks for a new pass through refilter() or resort(); Qt then calls back
 * filterAcceptsRow() and lessThan(), which read the options and the shared pattern_ for the rows
 * in question. Two classes also keep results indexed by source row number: the sort keys of the
 * assignable resources and the first rows of the key search. Those go stale as soon as the source
 * moves a row, so both classes hook the source's signals ahead of the Qt base class, and the order
 * of the connect calls matters.
 */
#include "view/SearchProxyModels.h"

#include <algorithm>
#include <utility>

namespace zorvan_desktopclient {

using namespace view;

// ---- SearchProxyBase

SearchProxyBase::SearchProxyBase(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

// The signal goes out before the pattern is rebuilt, so a directly connected slot sees the new
// text but still the old rows. The pattern has to be rebuilt before refilter(), or the pass would
// test the rows against the previous text.
void SearchProxyBase::setSearchQuery(const QString& value)
{
    if (!assign(searchQuery_, value))
        return;
    emit searchQueryChanged();
    updateRegularExpressionPattern();
    refilter();
}

void SearchProxyBase::setMinSearchLength(int value)
{
    if (!assign(minSearchLength_, value))
        return;
    emit minSearchLengthChanged();
    // The length is compared with the query when a row is tested and is no part of the pattern, so
    // a new pass is enough. With the default of 0 no text counts as too short, not even an empty
    // one.
    refilter();
}

void SearchProxyBase::sortList()
{
    // QSortFilterProxyModel leaves rows in source order until sort() is called with a valid
    // column, so this call is what puts lessThan() to use. sort() is virtual: a subclass that
    // overrides it wraps this call too.
    sort(0, Qt::AscendingOrder);
}

void SearchProxyBase::invalidateList()
{
    resort();
}

// State kept from the last pass must go before invalidateFilter(), because Qt may test rows while
// that call is still running. No sort pass is opened here, so rows that become visible again are
// placed by lessThan() from live property reads.
void SearchProxyBase::refilter()
{
    aboutToRefilter();
    invalidateFilter();
    refiltered();
}

// invalidate() makes Qt filter as well as sort again, so this also serves a setter whose value
// affects both. It is virtual so that a subclass can hold a sort pass open around it.
void SearchProxyBase::resort()
{
    aboutToRefilter();
    invalidate();
    refiltered();
}

void SearchProxyBase::updateRegularExpressionPattern()
{
    // Whole-word matching is built into the pattern, while case sensitivity and Unicode rules are
    // passed as options with each match. A change of the whole-word setting therefore has to come
    // through here.
    pattern_.setSearch(searchQuery_, matchWholeWord());
}

// ---- AlphaSearchProxyBase

void AlphaSearchProxyBase::setAlphaFormat(int value)
{
    if (!assign(alphaFormat_, value))
        return;
    emit alphaFormatChanged();
    refilter();
}

QRegularExpression::PatternOptions AlphaSearchProxyBase::alphaOptions() const
{
    QRegularExpression::PatternOptions options = QRegularExpression::CaseInsensitiveOption;
    // Format 3 is the one that reads alpha_8U; the other formats keep the plain character classes.
    if (alphaFormat_ == 3)
        options |= QRegularExpression::UseUnicodePropertiesOption;
    return options;
}

// ---- ResourceSearchProxyBase

void ResourceSearchProxyBase::setIsCaseSensitive(bool value)
{
    if (!assign(isCaseSensitive_, value))
        return;
    emit isCaseSensitiveChanged();
    updateRegularExpressionPattern();
    refilter();
}

void ResourceSearchProxyBase::setIsMatchWholeWord(bool value)
{
    if (!assign(isMatchWholeWord_, value))
        return;
    emit isMatchWholeWordChanged();
    // matchWholeWord() now answers with the new value, so the pattern must be built again before
    // the rows are tested.
    updateRegularExpressionPattern();
    refilter();
}

void ResourceSearchProxyBase::setIsInvertedMatch(bool value)
{
    if (!assign(isInvertedMatch_, value))
        return;
    emit isInvertedMatchChanged();
    // Inversion is applied to the finished result at the end of filterAcceptsRow(), so the pattern
    // stays as it is.
    refilter();
}

void ResourceSearchProxyBase::setSearchByPortNumber(bool value)
{
    if (!assign(searchByPortNumber_, value))
        return;
    emit searchByPortNumberChanged();
    refilter();
}

void ResourceSearchProxyBase::setIsDescriptionSearchEnabled(bool value)
{
    if (!assign(isDescriptionSearchEnabled_, value))
        return;
    emit isDescriptionSearchEnabledChanged();
    refilter();
}

void ResourceSearchProxyBase::setKeyIndexSortOrder(Qt::SortOrder value)
{
    if (!assign(keyIndexSortOrder_, value))
        return;
    // Order setters sort first and signal afterwards, the reverse of the filter setters: a slot on
    // this signal finds the rows already in their new order.
    resort();
    emit keyIndexSortOrderChanged(value);
}

void ResourceSearchProxyBase::setSortByAlpha(bool value)
{
    if (!assign(sortByAlpha_, value))
        return;
    resort();
    emit sortByAlphaChanged();
}

QRegularExpression::PatternOptions ResourceSearchProxyBase::nameOptions() const
{
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
    if (!isCaseSensitive_)
        options |= QRegularExpression::CaseInsensitiveOption;
    if (alphaFormat() == 3)
        options |= QRegularExpression::UseUnicodePropertiesOption;
    return options;
}

// Walks the top-level source rows from the start, so the cost grows with the list. The result is a
// row of the source model, not of this proxy; a caller that needs the visible row has to map it. A
// null resourceProperty means that the row's entity is itself the resource.
int ResourceSearchProxyBase::sourceRowOfResource(const QUuid& uuid, const char* resourceProperty) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return -1;
    const int rows = source->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QObject* entity = rowEntity(source, row, QModelIndex());
        const QObject* resource = resourceProperty ? ref(entity, resourceProperty) : entity;
        // idOf() gives a null id for a missing object, so without the first test a search for a
        // null id would stop at a row that has no resource.
        if (resource && idOf(resource) == uuid)
            return row;
    }
    return -1;
}

// ---- AssignableResourceSearchProxyModel

AssignableResourceSearchProxyModel::AssignableResourceSearchProxyModel(QObject* parent)
    : ResourceSearchProxyBase(parent)
{
}

void AssignableResourceSearchProxyModel::setIsDescriptionExSearchEnabled(bool value)
{
    if (!assign(isDescriptionExSearchEnabled_, value))
        return;
    emit isDescriptionExSearchEnabledChanged();
    refilter();
}

void AssignableResourceSearchProxyModel::setIsInputAlphasEnabled(bool value)
{
    if (!assign(isInputAlphasEnabled_, value))
        return;
    emit isInputAlphasEnabledChanged();
    refilter();
}

void AssignableResourceSearchProxyModel::setShowInputAlphas(bool value)
{
    if (!assign(showInputAlphas_, value))
        return;
    emit showInputAlphasChanged();
    refilter();
}

void AssignableResourceSearchProxyModel::setShowAllAlphas(bool value)
{
    if (!assign(showAllAlphas_, value))
        return;
    emit showAllAlphasChanged();
    refilter();
}

void AssignableResourceSearchProxyModel::setMatrixSortOrder(Qt::SortOrder value)
{
    if (!assign(matrixSortOrder_, value))
        return;
    resort();
    emit matrixSortOrderChanged(value);
}

void AssignableResourceSearchProxyModel::setRoleSortOrder(Qt::SortOrder value)
{
    if (!assign(roleSortOrder_, value))
        return;
    resort();
    emit roleSortOrderChanged(value);
}

void AssignableResourceSearchProxyModel::setSortByChanged(bool value)
{
    if (!assign(sortByChanged_, value))
        return;
    resort();
    emit sortByChangedChanged();
}

void AssignableResourceSearchProxyModel::setIsTalkKey(bool value)
{
    if (!assign(isTalkKey_, value))
        return;
    // The filter reads this flag, lessThan() does not. The pass still takes effect because
    // resort() ends in invalidate(), which filters again too.
    resort();
    emit isTalkKeyChanged();
}

int AssignableResourceSearchProxyModel::getIndexByUuid(QUuid uuid) const
{
    return sourceRowOfResource(uuid, "keyAssignmentResource");
}

// Tries the port number, then the names, then the descriptions, and stops at the first hit. A text
// below the minimum length accepts the row before inversion is looked at: with a minimum of 2 and
// the text "a", the whole list stays visible even for an inverted search.
bool AssignableResourceSearchProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (isShorterThanMinimum())
        return true;
    const QObject* item = rowEntity(sourceModel(), sourceRow, sourceParent);
    const QObject* resource = ref(item, "keyAssignmentResource");
    const char* alphaName = alphaPropertyName(alphaFormat());

    bool matched = false;
    // The index is matched as decimal text, so "1" finds port 12 as well, unless whole words are
    // asked for.
    if (searchByPortNumber())
        matched = pattern_.matches(QRegularExpression::NoPatternOption, value(resource, "keyAssignmentIndex"));
    if (!matched) {
        QRegularExpression::PatternOptions options = nameOptions();
        const bool inputNameRow = number(ref(resource, "matrixResource"), "matrixIndex") == 0
            && number(resource, "role") == 0 && isInputAlphasEnabled_ && showInputAlphas_;
        // For a row that qualifies for input names there are three cases. With showAllAlphas_ both
        // the input name and the port's own name are tried. Without it a talk key tries only the
        // port's own name, and a listen key only the input name. Other rows are tested by their
        // own name.
        if (inputNameRow && (showAllAlphas_ || !isTalkKey_))
            matched = pattern_.matches(options, value(ref(item, "inputAlphaResource"), alphaName));
        // A listen key's list shows a local port by its input name only.
        const bool portNameHidden = inputNameRow && !showAllAlphas_ && !isTalkKey_;
        if (!matched && !portNameHidden)
            matched = pattern_.matches(options, value(resource, alphaName));
        if (!matched) {
            // Descriptions are matched by Unicode rules whatever the alpha format. The option is
            // added only after the name tests, which share this variable and must not get it for
            // formats 0 to 2. A port name hidden above does not keep the descriptions from being
            // searched.
            options |= QRegularExpression::UseUnicodePropertiesOption;
            if (isDescriptionSearchEnabled())
                matched = pattern_.matches(options, value(resource, "description"));
            if (!matched && isDescriptionExSearchEnabled_)
                matched = pattern_.matches(options, value(resource, "descriptionEx"));
        }
    }
    // Works as an exclusive or: with inversion on, a row that matched is hidden and one that did
    // not is shown.
    return matched != isInvertedMatch();
}

// One sort pass of the proxy: keys taken during it are reused within it only.
class AssignableResourceSearchProxyModel::SortPass {
public:
    explicit SortPass(AssignableResourceSearchProxyModel& proxy) : proxy_(proxy) { proxy_.beginSortPass(); }
    ~SortPass() { proxy_.endSortPass(); }
    // A copy would end a pass it never began, and the count would reach zero while the outer pass
    // is still sorting.
    SortPass(const SortPass&) = delete;
    SortPass& operator=(const SortPass&) = delete;

private:
    AssignableResourceSearchProxyModel& proxy_;
};

// Passes are counted because they can nest, for example when a slot asks for a sort while a source
// change is being handled: the count goes from 1 to 2 and back to 1. The inner end clears the
// keys, but the outer pass is still open and simply fills them again.
void AssignableResourceSearchProxyModel::beginSortPass()
{
    dropSortKeys();
    ++sortPasses_;
}

void AssignableResourceSearchProxyModel::endSortPass()
{
    // The count must not go negative: sortKey() treats any value other than zero as an open pass
    // and would then keep keys with no pass running.
    if (sortPasses_ > 0)
        --sortPasses_;
    dropSortKeys();
}

void AssignableResourceSearchProxyModel::dropSortKeys() const
{
    // clear() leaves the vector's capacity alone, so the next pass over a list of similar size
    // need not allocate again.
    sortKeys_.clear();
}

void AssignableResourceSearchProxyModel::aboutToRefilter()
{
    dropSortKeys();
}

void AssignableResourceSearchProxyModel::resort()
{
    // The base version calls aboutToRefilter(), which drops the keys but leaves the count alone,
    // so comparisons made inside invalidate() can still fill and reuse them.
    SortPass pass(*this);
    ResourceSearchProxyBase::resort();
}

void AssignableResourceSearchProxyModel::setSourceModel(QAbstractItemModel* source)
{
    if (source == sourceModel())
        return;
    // Hooks on the previous source have to go first, or its signals would still open passes and
    // drop keys that belong to the new one.
    for (const QMetaObject::Connection& hook : std::as_const(sourceHooks_))
        disconnect(hook);
    sourceHooks_.clear();
    dropSortKeys();
    if (source == nullptr) {
        ResourceSearchProxyBase::setSourceModel(source);
        return;
    }
    // Connected before the base class connects its own handlers, so these run
    // first: every change of the source drops the keys, and the changes the
    // base class sorts after open a pass...
    auto drop = [this] { dropSortKeys(); };
    auto begin = [this] { beginSortPass(); };
    auto end = [this] { endSortPass(); };
    // Keys are stored by source row number. Once row 2 is removed, the former row 3 is row 2 and
    // would be given the removed row's key, which is why changes of structure drop the keys. Each
    // signal hooked to begin here needs its partner hooked to end below; without it the pass would
    // stay open and edited entities would be compared by old values.
    sourceHooks_ << connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, drop)
                 << connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, drop)
                 << connect(source, &QAbstractItemModel::rowsRemoved, this, drop)
                 << connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, drop)
                 << connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, drop)
                 << connect(source, &QAbstractItemModel::modelAboutToBeReset, this, drop)
                 << connect(source, &QAbstractItemModel::modelReset, this, drop)
                 << connect(source, &QAbstractItemModel::rowsInserted, this, begin)
                 << connect(source, &QAbstractItemModel::rowsMoved, this, begin)
                 << connect(source, &QAbstractItemModel::layoutChanged, this, begin)
                 << connect(source, &QAbstractItemModel::dataChanged, this, begin);
    ResourceSearchProxyBase::setSourceModel(source);
    // ...which these, connected after the base class's handlers, close.
    sourceHooks_ << connect(source, &QAbstractItemModel::rowsInserted, this, end)
                 << connect(source, &QAbstractItemModel::rowsMoved, this, end)
                 << connect(source, &QAbstractItemModel::layoutChanged, this, end)
                 << connect(source, &QAbstractItemModel::dataChanged, this, end);
}

void AssignableResourceSearchProxyModel::sort(int column, Qt::SortOrder order)
{
    // Keeps the pass open for the whole base call, so that a row's properties are read once and
    // not at each comparison.
    SortPass pass(*this);
    ResourceSearchProxyBase::sort(column, order);
}

// Returns the cached key of a top-level source row and fills it on first use. Null means that no
// key can be used: no pass is open, the row is a child row, or the index belongs to another model.
// lessThan() then reads the entities directly.
const AssignableResourceSearchProxyModel::SortKey* AssignableResourceSearchProxyModel::sortKey(const QModelIndex& sourceIndex) const
{
    const int row = sourceIndex.row();
    if (sortPasses_ == 0 || sourceIndex.parent().isValid() || sourceIndex.model() != sourceModel() || row < 0)
        return nullptr;
    // Makes room for the whole source at once: for row 7 of 500 the vector grows to 500, not 8.
    // lessThan() holds a pointer to the left key while it asks for the right one, and growing the
    // vector in between would leave that pointer dangling.
    if (static_cast<size_t>(row) >= sortKeys_.size())
        sortKeys_.resize(std::max(static_cast<size_t>(row) + 1, static_cast<size_t>(sourceModel()->rowCount())));
    SortKey& key = sortKeys_[static_cast<size_t>(row)];
    if (key.known)
        return &key;
    // Set before the entity is looked up, so a row without one is remembered as invalid and not
    // looked up again in this pass.
    key.known = true;
    const QObject* item = rowEntity(sourceIndex);
    const QObject* resource = item ? ref(item, "keyAssignmentResource") : nullptr;
    key.valid = item != nullptr;
    if (!key.valid)
        return &key;
    key.changed = number(resource, "changeCount") > 0;
    key.matrix = number(ref(resource, "matrixResource"), "matrixIndex");
    key.role = number(resource, "role");
    key.index = number(resource, "keyAssignmentIndex");
    // lessThan() looks at the alpha only when sorting by it. Turning that on goes through
    // resort(), which starts with fresh keys, so an alpha left empty here is not compared later.
    if (sortByAlpha())
        key.alpha = alphaOf(resource, alphaFormat());
    return &key;
}

// Compares level by level: changed rows first if asked for, then matrix, role, alpha if asked for,
// and last the key index. A level decides only when its values differ. The cached branch and the
// direct branch below must apply the same rules, since which of them runs depends only on whether
// a pass is open.
bool AssignableResourceSearchProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const SortKey* lk = sortKey(left);
    const SortKey* rk = lk ? sortKey(right) : nullptr;
    if (lk && rk) {
        if (!lk->valid || !rk->valid)
            return false;
        // Only whether there are changes counts, not how many: counts of 1 and 9 tie here and go
        // on to the matrix. The matrix, role and index directions do not affect this level.
        if (sortByChanged_ && lk->changed != rk->changed)
            return lk->changed;
        if (lk->matrix != rk->matrix)
            return matrixSortOrder_ == Qt::DescendingOrder ? lk->matrix > rk->matrix : lk->matrix < rk->matrix;
        // Roles follow roleCompare() and not their numeric value, so descending order swaps the
        // arguments.
        if (lk->role != rk->role)
            return roleSortOrder_ == Qt::DescendingOrder ? roleCompare(rk->role, lk->role) : roleCompare(lk->role, rk->role);
        if (sortByAlpha() && lk->alpha != rk->alpha)
            return naturalLessThan(lk->alpha, rk->alpha);
        return keyIndexSortOrder() == Qt::DescendingOrder ? lk->index > rk->index : lk->index < rk->index;
    }
    // Reached outside a pass, for example when refilter() brings rows back. Nothing is kept, so
    // each comparison sees the entities as they are now.
    const QObject* l = rowEntity(left);
    const QObject* r = rowEntity(right);
    if (!l || !r)
        return false;
    const QObject* lr = ref(l, "keyAssignmentResource");
    const QObject* rr = ref(r, "keyAssignmentResource");
    if (sortByChanged_) {
        const bool lc = number(lr, "changeCount") > 0;
        const bool rc = number(rr, "changeCount") > 0;
        if (lc != rc)
            return lc;
    }
    const int lm = number(ref(lr, "matrixResource"), "matrixIndex");
    const int rm = number(ref(rr, "matrixResource"), "matrixIndex");
    if (lm != rm)
        return matrixSortOrder_ == Qt::DescendingOrder ? lm > rm : lm < rm;
    const int lrole = number(lr, "role");
    const int rrole = number(rr, "role");
    if (lrole != rrole)
        return roleSortOrder_ == Qt::DescendingOrder ? roleCompare(rrole, lrole) : roleCompare(lrole, rrole);
    // The alphas are fetched only once matrix and role have tied, which spares two reads for most
    // pairs that differ earlier.
    if (sortByAlpha()) {
        const QString la = alphaOf(lr, alphaFormat());
        const QString ra = alphaOf(rr, alphaFormat());
        if (la != ra)
            return naturalLessThan(la, ra);
    }
    const int li = number(lr, "keyAssignmentIndex");
    const int ri = number(rr, "keyAssignmentIndex");
    return keyIndexSortOrder() == Qt::DescendingOrder ? li > ri : li < ri;
}

// ---- AssignmentGroupSearchProxyModel

AssignmentGroupSearchProxyModel::AssignmentGroupSearchProxyModel(QObject* parent)
    : ResourceSearchProxyBase(parent)
{
}

int AssignmentGroupSearchProxyModel::getIndexByUuid(QUuid uuid) const
{
    // The rows of this list are the resources themselves, so there is no property to follow.
    return sourceRowOfResource(uuid, nullptr);
}

bool AssignmentGroupSearchProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // As in the assignable resource search, a text that is too short shows the row even when the
    // match is inverted.
    if (isShorterThanMinimum())
        return true;
    const QObject* resource = rowEntity(sourceModel(), sourceRow, sourceParent);
    bool matched = false;
    if (searchByPortNumber())
        matched = pattern_.matches(QRegularExpression::NoPatternOption, value(resource, "keyAssignmentIndex"));
    if (!matched) {
        QRegularExpression::PatternOptions options = nameOptions();
        matched = pattern_.matches(options, value(resource, alphaPropertyName(alphaFormat())));
        if (!matched && isDescriptionSearchEnabled()) {
            // Added after the name test, so the name keeps the rules of its alpha format and only
            // the description is always matched by Unicode rules.
            options |= QRegularExpression::UseUnicodePropertiesOption;
            matched = pattern_.matches(options, value(resource, "description"));
        }
    }
    return matched != isInvertedMatch();
}

bool AssignmentGroupSearchProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QObject* l = rowEntity(left);
    const QObject* r = rowEntity(right);
    if (!l || !r)
        return false;
    // Rows with the same alpha fall through to the key index: with descending key order, index 8
    // comes before index 3. keyIndexSortOrder() does not turn the alpha order round.
    if (sortByAlpha()) {
        const QString la = alphaOf(l, alphaFormat());
        const QString ra = alphaOf(r, alphaFormat());
        if (la != ra)
            return naturalLessThan(la, ra);
    }
    const int li = number(l, "keyAssignmentIndex");
    const int ri = number(r, "keyAssignmentIndex");
    return keyIndexSortOrder() == Qt::DescendingOrder ? li > ri : li < ri;
}

// ---- Member searches

MemberSearchProxyBase::MemberSearchProxyBase(const char* resourceProperty, QObject* parent)
    : AlphaSearchProxyBase(parent)
    , resourceProperty_(resourceProperty)
{
}

void MemberSearchProxyBase::setSourceModel(QAbstractItemModel* model)
{
    AlphaSearchProxyBase::setSourceModel(model);
}

bool MemberSearchProxyBase::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // The opposite of the resource searches: a text that is too short hides the row. With a
    // minimum of 1 the list stays empty until something is typed.
    if (isShorterThanMinimum())
        return false;
    const QObject* row = rowEntity(sourceModel(), sourceRow, sourceParent);
    if (!row)
        return false;
    return pattern_.matches(alphaOptions(), alphaOf(ref(row, resourceProperty_), alphaFormat()));
}

bool MemberSearchProxyBase::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QObject* l = rowEntity(left);
    const QObject* r = rowEntity(right);
    if (!l || !r)
        return false;
    // The name is the only criterion; members with equal names compare as equal.
    return naturalLessThan(alphaOf(ref(l, resourceProperty_), alphaFormat()),
                           alphaOf(ref(r, resourceProperty_), alphaFormat()));
}

// The base class keeps the pointer and does not copy the text, so the property name must outlive
// the proxy, as a string literal does.
KeyPanelSearchProxyModel::KeyPanelSearchProxyModel(QObject* parent)
    : MemberSearchProxyBase("keyAssignmentResource", parent)
{
}

// This class and the three after it read the same property and behave alike; only their types
// differ.
MemberListSearchProxyModel::MemberListSearchProxyModel(QObject* parent)
    : MemberSearchProxyBase("memberDetail", parent)
{
}

PartyLineSearchProxyModel::PartyLineSearchProxyModel(QObject* parent)
    : MemberSearchProxyBase("memberDetail", parent)
{
}

IFBSpecialListSearchProxyModel::IFBSpecialListSearchProxyModel(QObject* parent)
    : MemberSearchProxyBase("memberDetail", parent)
{
}

SpecialListSearchProxyModel::SpecialListSearchProxyModel(QObject* parent)
    : MemberSearchProxyBase("memberDetail", parent)
{
}

// ---- KeySearchProxyModel

KeySearchProxyModel::KeySearchProxyModel(QObject* parent)
    : AlphaSearchProxyBase(parent)
{
}

// A null model returns early: the first rows are dropped, but the current source and its
// connections stay in place. Otherwise the old hooks are removed before new ones are made, so a
// former source can no longer clear the map.
void KeySearchProxyModel::setSourceModel(QAbstractItemModel* model)
{
    clearUniqueModel();
    if (!model)
        return;
    for (const auto& connection : sourceConnections_)
        disconnect(connection);
    sourceConnections_.clear();
    // Connected before the base class connects its own handlers, so that the
    // first rows are recomputed before any row of a changed source is tested.
    const auto drop = [this] { clearUniqueModel(); };
    sourceConnections_.push_back(connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, drop));
    sourceConnections_.push_back(connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, drop));
    sourceConnections_.push_back(connect(model, &QAbstractItemModel::rowsRemoved, this, drop));
    sourceConnections_.push_back(connect(model, &QAbstractItemModel::rowsInserted, this, drop));
    sourceConnections_.push_back(connect(model, &QAbstractItemModel::dataChanged, this, drop));
    sourceConnections_.push_back(connect(model, &QAbstractItemModel::modelAboutToBeReset, this, drop));
    sourceConnections_.push_back(connect(model, &QAbstractItemModel::modelReset, this, drop));
    sourceConnections_.push_back(connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, drop));
    sourceConnections_.push_back(connect(model, &QAbstractItemModel::layoutChanged, this, drop));
    sourceConnections_.push_back(connect(model, &QAbstractItemModel::rowsMoved, this, drop));
    AlphaSearchProxyBase::setSourceModel(model);
}

// The flag and not an empty map tells whether the map is current, so both are reset together. It
// is const because the map is a cache that filterAcceptsRow() fills, and that method is const.
void KeySearchProxyModel::clearUniqueModel() const
{
    firstRows_.clear();
    firstRowsValid_ = false;
}

// Used both to build the map and to test a row, so a row recorded as the first of its key is by
// the same rule one that can be shown.
bool KeySearchProxyModel::rowMatches(const QObject* row) const
{
    if (!row || isShorterThanMinimum())
        return false;
    const QObject* resource = ref(ref(row, "keyAssignment"), "keyAssignmentResource");
    return pattern_.matches(alphaOptions(), alphaOf(resource, alphaFormat()));
}

KeySearchProxyModel::Key KeySearchProxyModel::keyOf(const QObject* row)
{
    // The page is part of the key, so one resource found on two pages gives two results. If it
    // sits on one page in rows 2 and 5 and on another in row 7, rows 2 and 7 are shown.
    return {idOf(ref(ref(row, "keyAssignment"), "keyAssignmentResource")), idOf(ref(row, "setupPage"))};
}

void KeySearchProxyModel::buildFirstRows() const
{
    firstRows_.clear();
    const QAbstractItemModel* source = sourceModel();
    const int rows = source ? source->rowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        const QObject* row = rowEntity(source, r, QModelIndex());
        if (!rowMatches(row))
            continue;
        const Key key = keyOf(row);
        // Rows are visited in ascending order, so keeping the existing entry keeps the lowest row;
        // a plain insert() would replace it with the last one.
        if (!firstRows_.contains(key))
            firstRows_.insert(key, r);
    }
    firstRowsValid_ = true;
}

bool KeySearchProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QObject* row = rowEntity(sourceModel(), sourceRow, sourceParent);
    if (!rowMatches(row))
        return false;
    // The map is built at the first matching row after it was dropped and serves the rows tested
    // after that, so the source is scanned once and not for each row.
    if (!firstRowsValid_)
        buildFirstRows();
    // A later duplicate finds the earlier row's number and is hidden: row 5 gets 2. The default of
    // -1 equals no source row.
    return firstRows_.value(keyOf(row), -1) == sourceRow;
}

bool KeySearchProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QObject* l = rowEntity(left);
    const QObject* r = rowEntity(right);
    if (!l || !r)
        return false;
    const QString la = alphaOf(ref(ref(l, "keyAssignment"), "keyAssignmentResource"), alphaFormat());
    const QString ra = alphaOf(ref(ref(r, "keyAssignment"), "keyAssignmentResource"), alphaFormat());
    // The same name usually means the same resource on several setup pages, so the page index
    // settles the order of these results.
    if (la == ra)
        return number(ref(l, "setupPage"), "setupPageIndex") < number(ref(r, "setupPage"), "setupPageIndex");
    return naturalLessThan(la, ra);
}

// ---- AvailableIntercomSearchProxyModel

AvailableIntercomSearchProxyModel::AvailableIntercomSearchProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

// This class has no compiled pattern and no minimum length: the text itself is the whole filter
// state, so one new filter pass is enough.
void AvailableIntercomSearchProxyModel::setSearchQuery(const QString& value)
{
    if (!assign(searchQuery_, value))
        return;
    emit searchQueryChanged();
    invalidateFilter();
}

bool AvailableIntercomSearchProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (searchQuery_.isEmpty())
        return true;
    const QObject* device = rowEntity(sourceModel(), sourceRow, sourceParent);
    // Either field is enough, and case is ignored: "PANEL" finds a device named "panel-2". The
    // text is taken literally, with no wildcards.
    return text(device, "deviceName").contains(searchQuery_, Qt::CaseInsensitive)
        || text(device, "ipAddress").contains(searchQuery_, Qt::CaseInsensitive);
}

} // namespace zorvan_desktopclient
