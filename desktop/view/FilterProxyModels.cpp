/*
 * Decides row by row which entries of a source list stay visible. A test fetches the row's entity
 * with rowEntity, follows references by property name with ref, and then compares values read with
 * number and flag or asks the shared keyAssignmentRules. The simple setters share one path: assign
 * stores the value or ends the call, the change signal goes out, and invalidateFilter has the rows
 * tested again. NonMemberFilterProxyModel works differently: it tests against a set of ids
 * gathered from a second model, and gathers them anew when that model signals a change.
 */
#include "view/FilterProxyModels.h"

#include "view/KeyAssignmentRules.h"
#include "view/ProxySupport.h"

namespace zorvan_desktopclient {

using namespace view;

AssignableResourceFilterProxyModel::AssignableResourceFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

// QSortFilterProxyModel keeps its row mapping and cannot see this field, so without
// invalidateFilter the view would go on showing the rows picked under the old value. The early
// return spares bindings a signal and the list a full pass. The other switches follow the same
// pattern.
void AssignableResourceFilterProxyModel::setAreFiltersActive(bool value)
{
    if (!assign(areFiltersActive_, value))
        return;
    // A directly connected handler runs here, before the rows are tested again, so it still finds
    // the old rows in the proxy.
    emit areFiltersActiveChanged();
    invalidateFilter();
}

void AssignableResourceFilterProxyModel::setIsP2P(bool value)
{
    if (!assign(isP2P_, value))
        return;
    emit isP2PChanged();
    invalidateFilter();
}

void AssignableResourceFilterProxyModel::setIsPL(bool value)
{
    if (!assign(isPL_, value))
        return;
    emit isPLChanged();
    invalidateFilter();
}

void AssignableResourceFilterProxyModel::setIsIFB(bool value)
{
    if (!assign(isIFB_, value))
        return;
    emit isIFBChanged();
    invalidateFilter();
}

void AssignableResourceFilterProxyModel::setIsSL(bool value)
{
    if (!assign(isSL_, value))
        return;
    emit isSLChanged();
    invalidateFilter();
}

// Role 14 has this switch to itself: turning on isIFB_ or isSL_ does not let such a resource
// through.
void AssignableResourceFilterProxyModel::setIsIFB_SL(bool value)
{
    if (!assign(isIFB_SL_, value))
        return;
    emit isIFB_SLChanged();
    invalidateFilter();
}

void AssignableResourceFilterProxyModel::setIsISO(bool value)
{
    if (!assign(isISO_, value))
        return;
    emit isISOChanged();
    invalidateFilter();
}

void AssignableResourceFilterProxyModel::setIsRY(bool value)
{
    if (!assign(isRY_, value))
        return;
    emit isRYChanged();
    invalidateFilter();
}

void AssignableResourceFilterProxyModel::setIsUR(bool value)
{
    if (!assign(isUR_, value))
        return;
    emit isURChanged();
    invalidateFilter();
}

// Unlike the other type switches, this one is read at the end of filterAcceptsRow and not in
// resourceTypeFilterAccepted, so it counts even while areFiltersActive_ is false.
void AssignableResourceFilterProxyModel::setIsSPCL(bool value)
{
    if (!assign(isSPCL_, value))
        return;
    emit isSPCLChanged();
    invalidateFilter();
}

// Read in both stages of the test, since either one alone could drop the null function.
void AssignableResourceFilterProxyModel::setShowNull(bool value)
{
    if (!assign(showNull_, value))
        return;
    emit showNullChanged();
    invalidateFilter();
}

namespace {
// Compared with the resource's "role".
constexpr int SpecialFunction = 6;
// Compared with "keyAssignmentIndex", and only after the role has been found to be
// SpecialFunction.
constexpr int NullSpecialFunction = 1;
} // namespace

// Only one stage of the decision: true for a special function does not yet mean that its row is
// shown, because isSPCL_ is applied by filterAcceptsRow.
bool AssignableResourceFilterProxyModel::resourceTypeFilterAccepted(const QObject* item) const
{
    const QObject* resource = ref(item, "keyAssignmentResource");
    switch (number(resource, "role")) {
    case 0:
        return isP2P_;
    case 1:
        return isPL_;
    case 2:
        return isIFB_;
    case 3:
        return isSL_;
    case 4:
        return isRY_;
    case 5:
        return isISO_;
    case 9:
        return isUR_;
    case 14:
        return isIFB_SL_;
    case SpecialFunction:
        // With showNull_ off, index 1 fails and index 5 passes; with it on, both pass.
        return number(resource, "keyAssignmentIndex") != NullSpecialFunction || showNull_;
    // A role without a switch, such as 7, is hidden while the type filters are active.
    default:
        return false;
    }
}

bool AssignableResourceFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QObject* item = rowEntity(sourceModel(), sourceRow, sourceParent);
    const QObject* resource = ref(item, "keyAssignmentResource");
    // Comes before the switches, so none of them can bring back a resource that is not assignable.
    if (!flag(resource, "isAssignable"))
        return false;
    if (areFiltersActive_ && !resourceTypeFilterAccepted(item))
        return false;
    // Reached with the type filters on or off. With isSPCL_ off and showNull_ on, index 1 stays
    // and index 5 goes. With isSPCL_ on and showNull_ off, index 1 stays only if the type filters
    // are off, as otherwise the test above has already dropped it.
    if (number(resource, "role") == SpecialFunction)
        return isSPCL_ || (number(resource, "keyAssignmentIndex") == NullSpecialFunction && showNull_);
    return true;
}

DeviceTypeKeyAssignmentFilterProxyModel::DeviceTypeKeyAssignmentFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void DeviceTypeKeyAssignmentFilterProxyModel::setKeypanelEffectiveDeviceType(int value)
{
    if (!assign(keypanelEffectiveDeviceType_, value))
        return;
    emit keypanelEffectiveDeviceTypeChanged();
    invalidateFilter();
}

void DeviceTypeKeyAssignmentFilterProxyModel::setIsTalkKey(bool value)
{
    if (!assign(isTalkKey_, value))
        return;
    emit isTalkKeyChanged();
    invalidateFilter();
}

bool DeviceTypeKeyAssignmentFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QObject* resource = ref(rowEntity(sourceModel(), sourceRow, sourceParent), "keyAssignmentResource");
    // The verdict is the rules' own; this class adds just the two settings, so a change to the
    // hardware rules takes effect here without an edit.
    return keyAssignmentRules().isAssignmentValidByHardwareTypes(resource, keypanelEffectiveDeviceType_, isTalkKey_);
}

FrameFilterProxyModel::FrameFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void FrameFilterProxyModel::setIsFilterActive(bool value)
{
    if (!assign(isFilterActive_, value))
        return;
    emit isFilterActiveChanged();
    invalidateFilter();
}

void FrameFilterProxyModel::setIsCloud(bool value)
{
    if (!assign(isCloud_, value))
        return;
    emit isCloudChanged();
    invalidateFilter();
}

bool FrameFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!isFilterActive_)
        return true;
    // Compares for equality instead of testing the flag alone: with isCloud_ false the frames
    // whose flag is false are kept, so no frame shows under both settings.
    return flag(rowEntity(sourceModel(), sourceRow, sourceParent), "isCloud") == isCloud_;
}

KeyAssignmentFilterProxyModel::KeyAssignmentFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void KeyAssignmentFilterProxyModel::setKeyIndex(int value)
{
    if (!assign(keyIndex_, value))
        return;
    emit keyIndexChanged();
    invalidateFilter();
}

void KeyAssignmentFilterProxyModel::setKeyLevel(int value)
{
    if (!assign(keyLevel_, value))
        return;
    emit keyLevelChanged();
    invalidateFilter();
}

void KeyAssignmentFilterProxyModel::setIsTalkKey(bool value)
{
    if (!assign(isTalkKey_, value))
        return;
    emit isTalkKeyChanged();
    invalidateFilter();
}

// Matters only to the row with index 7 (Dim), as does isLeaveListenActiveSupported_; the other
// rows come out the same after the new pass.
void KeyAssignmentFilterProxyModel::setParentRole(int value)
{
    if (!assign(parentRole_, value))
        return;
    emit parentRoleChanged();
    invalidateFilter();
}

void KeyAssignmentFilterProxyModel::setIsLeaveListenActiveSupported(bool value)
{
    if (!assign(isLeaveListenActiveSupported_, value))
        return;
    emit isLeaveListenActiveSupportedChanged();
    invalidateFilter();
}

bool KeyAssignmentFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    constexpr int SpecialFunction = 6;
    constexpr int Dim = 7;
    const QObject* resource = ref(rowEntity(sourceModel(), sourceRow, sourceParent), "keyAssignmentResource");
    // Other roles leave before the rules are asked, so the key's position has no effect on them.
    if (number(resource, "role") != SpecialFunction)
        return true;
    const KeyAssignmentRules& rules = keyAssignmentRules();
    if (!rules.isAssignmentValid(resource, isTalkKey_, keyIndex_, keyLevel_))
        return false;
    // Dim must pass a second check on top of the general one: index 3 is accepted at this point,
    // while index 7 still depends on the parent role and the leave-listen setting.
    if (number(resource, "keyAssignmentIndex") == Dim)
        return rules.isDIMAssignmentValid(resource, parentRole_, isLeaveListenActiveSupported_);
    return true;
}

ListenKeyAssignmentFilterProxyModel::ListenKeyAssignmentFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void ListenKeyAssignmentFilterProxyModel::setActive(bool value)
{
    if (!assign(active_, value))
        return;
    emit activeChanged();
    invalidateFilter();
}

bool ListenKeyAssignmentFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!active_)
        return true;
    const QObject* resource = ref(rowEntity(sourceModel(), sourceRow, sourceParent), "keyAssignmentResource");
    // The reverse of KeyAssignmentFilterProxyModel: other roles are dropped here, not let through.
    if (number(resource, "role") != 6)
        return false;
    // The accepted indexes have a gap: 7, which KeyAssignmentFilterProxyModel treats as Dim, falls
    // to the default and is dropped, while 8 is kept.
    switch (number(resource, "keyAssignmentIndex")) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
        return true;
    default:
        return false;
    }
}

MatrixFilterProxyModel::MatrixFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void MatrixFilterProxyModel::setIsFilterActive(bool value)
{
    if (!assign(isFilterActive_, value))
        return;
    emit isFilterActiveChanged();
    invalidateFilter();
}

void MatrixFilterProxyModel::setMatrixIndexList(const QVariantList& value)
{
    if (!assign(matrixIndexList_, value))
        return;
    emit matrixListChanged();
    invalidateFilter();
}

bool MatrixFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!isFilterActive_)
        return true;
    const QObject* resource = ref(rowEntity(sourceModel(), sourceRow, sourceParent), "keyAssignmentResource");
    const int matrix = number(ref(resource, "matrixResource"), "matrixIndex");
    // With an empty list the loop finds no match, so an active filter then shows no rows.
    for (const QVariant& entry : matrixIndexList_) {
        bool ok = false;
        const int index = entry.toInt(&ok);
        // toInt gives 0 for an entry it cannot convert, and 0 is also a matrix index. Without ok,
        // a list of 2 and "x" would let matrix 0 through as well as matrix 2.
        if (ok && index == matrix)
            return true;
    }
    return false;
}

MatrixResourceGANTRELDefinedFilterProxyModel::MatrixResourceGANTRELDefinedFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

bool MatrixResourceGANTRELDefinedFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QObject* matrix = rowEntity(sourceModel(), sourceRow, sourceParent);
    // The row entity is the matrix itself, so no reference is followed. Index 0 passes whatever
    // its flag says; index 2 passes only with the flag set.
    return number(matrix, "matrixIndex") == 0 || flag(matrix, "isGANTRELDefined");
}

NameDuplicateFilterProxyModel::NameDuplicateFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void NameDuplicateFilterProxyModel::setFilterActive(bool value)
{
    if (!assign(filterActive_, value))
        return;
    emit filterActiveChanged();
    invalidateFilter();
}

bool NameDuplicateFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!filterActive_)
        return true;
    // These names are looked up as text at run time, so a property renamed on the row entity has
    // to be renamed here too; the compiler will not notice a mismatch.
    static const char* const flags[] = {
        "alpha4_isDuplicate", "alpha6_isDuplicate", "alpha8_isDuplicate", "alpha8U_isDuplicate",
        "trunkAlpha4_isDuplicate", "trunkAlpha6_isDuplicate", "trunkAlpha8_isDuplicate", "trunkAlpha8U_isDuplicate",
        "inputAlpha4_isDuplicate", "inputAlpha6_isDuplicate", "inputAlpha8_isDuplicate", "inputAlpha8U_isDuplicate"};
    const QObject* row = rowEntity(sourceModel(), sourceRow, sourceParent);
    // One hit is enough: a row whose sole duplicate is its trunkAlpha8 name is kept.
    for (const char* name : flags) {
        if (flag(row, name))
            return true;
    }
    return false;
}

NameResourceTypeFilterProxyModel::NameResourceTypeFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void NameResourceTypeFilterProxyModel::setIsFilterActive(bool value)
{
    if (!assign(isFilterActive_, value))
        return;
    emit isFilterActiveChanged();
    invalidateFilter();
}

void NameResourceTypeFilterProxyModel::setTargetResourceType(int value)
{
    if (!assign(targetResourceType_, value))
        return;
    emit targetResourceTypeChanged();
    invalidateFilter();
}

bool NameResourceTypeFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!isFilterActive_)
        return true;
    // The names table row holds the manager item, which in turn holds the resource, so there is
    // one more reference to follow than in the other resource filters.
    const QObject* item = ref(rowEntity(sourceModel(), sourceRow, sourceParent), "intercomManagerItemViewModel");
    return number(ref(item, "keyAssignmentResource"), "role") == targetResourceType_;
}

NonMemberFilterProxyModel::NonMemberFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void NonMemberFilterProxyModel::setMembers(QAbstractItemModel* value)
{
    // Setting the same model again stops here, which keeps its signals from being connected twice.
    if (members_ == value)
        return;
    // Without this, changes in the replaced list would go on triggering rereads.
    for (const QMetaObject::Connection& c : memberConnections_)
        disconnect(c);
    memberConnections_.clear();
    members_ = value;
    // Null is a valid value: nothing is connected, and readMembers then empties the id set, so
    // every row passes.
    if (value) {
        // Any change of the member rows may add or take back an offer.
        const auto reread = [this] { readMembers(); };
        // destroyed is among the signals because the ids would otherwise outlive the list. The
        // QPointer is already null when it is sent, so readMembers does not touch the dying model.
        memberConnections_ << connect(value, &QAbstractItemModel::rowsInserted, this, reread)
                           << connect(value, &QAbstractItemModel::rowsRemoved, this, reread)
                           << connect(value, &QAbstractItemModel::modelReset, this, reread)
                           << connect(value, &QAbstractItemModel::layoutChanged, this, reread)
                           << connect(value, &QAbstractItemModel::dataChanged, this, reread)
                           << connect(value, &QObject::destroyed, this, reread);
    }
    emit membersChanged();
    readMembers();
}

bool NonMemberFilterProxyModel::isMember(const QVariant& resourceId) const
{
    // Accepts a QUuid as well as its text form, as QML may pass either. Text that does not parse
    // gives a null id, which counts as no member.
    const QUuid id = resourceId.canConvert<QUuid>() ? resourceId.toUuid() : QUuid(resourceId.toString());
    return !id.isNull() && memberIds_.contains(id);
}

void NonMemberFilterProxyModel::readMembers()
{
    QSet<QUuid> ids;
    if (members_) {
        // Walks the top-level rows only; a member listed twice collapses into one id.
        for (int row = 0; row < members_->rowCount(); ++row) {
            const QUuid id = idOf(ref(rowEntity(members_.data(), row, QModelIndex()), "memberDetail"));
            if (!id.isNull())
                ids.insert(id);
        }
    }
    // A change that leaves the membership alone, such as an edited name in a member row, ends here
    // without a filter pass.
    if (ids == memberIds_)
        return;
    memberIds_ = std::move(ids);
    invalidateFilter();
}

bool NonMemberFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // With no members nothing can be excluded, so the row's entity need not be looked up.
    if (memberIds_.isEmpty())
        return true;
    const QObject* resource = ref(rowEntity(sourceModel(), sourceRow, sourceParent), "keyAssignmentResource");
    // A resource with a null id passes, since null ids are never put in the set.
    return !memberIds_.contains(idOf(resource));
}

} // namespace zorvan_desktopclient
