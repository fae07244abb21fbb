/*
 * Declares row filters that sit between a source model and a view and are set up through Qt
 * properties, so that QML can bind to them. QSortFilterProxyModel calls filterAcceptsRow for the
 * source rows, and a setter that changes a value signals it and asks for a new pass. All settings
 * start off, zero or empty. In that state the filters for frames, listen functions, matrices,
 * names and non-members let every row through, while the assignable, device type, key and GANTREL
 * filters already judge the rows.
 */
#pragma once

// Filters that narrow a list by fixed rules and a few switches, without a
// search text. None of them sorts.

#include <QList>
#include <QPointer>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QUuid>
#include <QVariantList>

namespace zorvan_desktopclient {

// Which resources a picker offers, by resource type switches.
class AssignableResourceFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(bool areFiltersActive READ areFiltersActive WRITE setAreFiltersActive NOTIFY areFiltersActiveChanged)
    Q_PROPERTY(bool isP2P READ isP2P WRITE setIsP2P NOTIFY isP2PChanged)
    Q_PROPERTY(bool isPL READ isPL WRITE setIsPL NOTIFY isPLChanged)
    Q_PROPERTY(bool isIFB READ isIFB WRITE setIsIFB NOTIFY isIFBChanged)
    Q_PROPERTY(bool isSL READ isSL WRITE setIsSL NOTIFY isSLChanged)
    Q_PROPERTY(bool isIFB_SL READ isIFB_SL WRITE setIsIFB_SL NOTIFY isIFB_SLChanged)
    Q_PROPERTY(bool isISO READ isISO WRITE setIsISO NOTIFY isISOChanged)
    Q_PROPERTY(bool isRY READ isRY WRITE setIsRY NOTIFY isRYChanged)
    Q_PROPERTY(bool isUR READ isUR WRITE setIsUR NOTIFY isURChanged)
    Q_PROPERTY(bool isSPCL READ isSPCL WRITE setIsSPCL NOTIFY isSPCLChanged)
    Q_PROPERTY(bool showNull READ showNull WRITE setShowNull NOTIFY showNullChanged)

public:
    explicit AssignableResourceFilterProxyModel(QObject* parent = nullptr);

    bool areFiltersActive() const { return areFiltersActive_; }
    // While off, the type switches keep their values but are not consulted, so a picker can set
    // them up first and turn them on together.
    void setAreFiltersActive(bool value);
    bool isP2P() const { return isP2P_; }
    void setIsP2P(bool value);
    bool isPL() const { return isPL_; }
    void setIsPL(bool value);
    bool isIFB() const { return isIFB_; }
    void setIsIFB(bool value);
    bool isSL() const { return isSL_; }
    void setIsSL(bool value);
    bool isIFB_SL() const { return isIFB_SL_; }
    void setIsIFB_SL(bool value);
    bool isISO() const { return isISO_; }
    void setIsISO(bool value);
    bool isRY() const { return isRY_; }
    void setIsRY(bool value);
    bool isUR() const { return isUR_; }
    void setIsUR(bool value);
    bool isSPCL() const { return isSPCL_; }
    void setIsSPCL(bool value);
    bool showNull() const { return showNull_; }
    void setShowNull(bool value);
    
    // The resource-type switch test of a manager item.
    bool resourceTypeFilterAccepted(const QObject* item) const;

signals:
    void areFiltersActiveChanged();
    void isP2PChanged();
    void isPLChanged();
    void isIFBChanged();
    void isSLChanged();
    void isIFB_SLChanged();
    void isISOChanged();
    void isRYChanged();
    void isURChanged();
    void isSPCLChanged();
    void showNullChanged();

protected:
    // sourceRow counts rows of the source model, not of this proxy. It runs for every row in a
    // filter pass, so work added here is multiplied by the length of the list.
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // A new instance therefore shows assignable resources of every role except special functions,
    // which isSPCL_ and showNull_ hold back on their own.
    bool areFiltersActive_ = false;
    // The type switches all start false, so turning on areFiltersActive_ alone gives an empty
    // list.
    bool isP2P_ = false;
    bool isPL_ = false;
    bool isIFB_ = false;
    bool isSL_ = false;
    bool isIFB_SL_ = false;
    bool isISO_ = false;
    bool isRY_ = false;
    bool isUR_ = false;
    bool isSPCL_ = false;
    // Lets the special function with index 1 through even while isSPCL_ is false.
    bool showNull_ = false;
};

// What a key of this keypanel hardware may carry.
class DeviceTypeKeyAssignmentFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(int keypanelEffectiveDeviceType READ keypanelEffectiveDeviceType WRITE setKeypanelEffectiveDeviceType NOTIFY keypanelEffectiveDeviceTypeChanged)
    Q_PROPERTY(bool isTalkKey READ isTalkKey WRITE setIsTalkKey NOTIFY isTalkKeyChanged)

public:
    explicit DeviceTypeKeyAssignmentFilterProxyModel(QObject* parent = nullptr);

    int keypanelEffectiveDeviceType() const { return keypanelEffectiveDeviceType_; }
    // The value goes to the assignment rules unchanged; it is not checked for range here.
    void setKeypanelEffectiveDeviceType(int value);
    bool isTalkKey() const { return isTalkKey_; }
    void setIsTalkKey(bool value);

signals:
    void keypanelEffectiveDeviceTypeChanged();
    void isTalkKeyChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // There is no switch to turn this filter off, so until the setters run the rows are judged for
    // device type 0 and a key that is not a talk key.
    int keypanelEffectiveDeviceType_ = 0;
    bool isTalkKey_ = false;
};

// Either the cloud frames or the other frames, while active.
class FrameFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(bool isFilterActive READ isFilterActive WRITE setIsFilterActive NOTIFY isFilterActiveChanged)
    Q_PROPERTY(bool isCloud READ isCloud WRITE setIsCloud NOTIFY isCloudChanged)

public:
    explicit FrameFilterProxyModel(QObject* parent = nullptr);

    bool isFilterActive() const { return isFilterActive_; }
    void setIsFilterActive(bool value);
    bool isCloud() const { return isCloud_; }
    // Changes no rows while isFilterActive is false; the value is kept and applies once the filter
    // is turned on.
    void setIsCloud(bool value);

signals:
    void isFilterActiveChanged();
    void isCloudChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool isFilterActive_ = false;
    bool isCloud_ = false;
};

// The special functions valid on this key; every other resource passes.
class KeyAssignmentFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(int keyIndex READ keyIndex WRITE setKeyIndex NOTIFY keyIndexChanged)
    Q_PROPERTY(int keyLevel READ keyLevel WRITE setKeyLevel NOTIFY keyLevelChanged)
    Q_PROPERTY(bool isTalkKey READ isTalkKey WRITE setIsTalkKey NOTIFY isTalkKeyChanged)
    Q_PROPERTY(int parentRole READ parentRole WRITE setParentRole NOTIFY parentRoleChanged)
    Q_PROPERTY(bool isLeaveListenActiveSupported READ isLeaveListenActiveSupported WRITE setIsLeaveListenActiveSupported NOTIFY isLeaveListenActiveSupportedChanged)

public:
    explicit KeyAssignmentFilterProxyModel(QObject* parent = nullptr);

    int keyIndex() const { return keyIndex_; }
    // The index and the level are set apart, and each change runs its own pass. Moving from index
    // 1, level 0 to index 2, level 1 tests the rows for index 2, level 0 in between.
    void setKeyIndex(int value);
    int keyLevel() const { return keyLevel_; }
    void setKeyLevel(int value);
    bool isTalkKey() const { return isTalkKey_; }
    void setIsTalkKey(bool value);
    int parentRole() const { return parentRole_; }
    void setParentRole(int value);
    bool isLeaveListenActiveSupported() const { return isLeaveListenActiveSupported_; }
    void setIsLeaveListenActiveSupported(bool value);

signals:
    void keyIndexChanged();
    void keyLevelChanged();
    void isTalkKeyChanged();
    void parentRoleChanged();
    void isLeaveListenActiveSupportedChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // The defaults are passed to the rules as they stand, not treated as unset: special functions
    // are judged for index 0 on level 0 until the setters run.
    int keyIndex_ = 0;
    int keyLevel_ = 0;
    bool isTalkKey_ = false;
    // Taken into account only for the Dim function, together with isLeaveListenActiveSupported_.
    int parentRole_ = 0;
    bool isLeaveListenActiveSupported_ = false;
};

// The auto-listen special functions only, while active.
class ListenKeyAssignmentFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    explicit ListenKeyAssignmentFilterProxyModel(QObject* parent = nullptr);

    bool active() const { return active_; }
    void setActive(bool value);

signals:
    void activeChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // While false, resources of every role pass, not just special functions.
    bool active_ = false;
};

// The resources of the listed matrices, while active.
class MatrixFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(bool isFilterActive READ isFilterActive WRITE setIsFilterActive NOTIFY isFilterActiveChanged)
    Q_PROPERTY(QVariantList matrixIndexList READ matrixIndexList WRITE setMatrixIndexList NOTIFY matrixListChanged)

public:
    explicit MatrixFilterProxyModel(QObject* parent = nullptr);

    bool isFilterActive() const { return isFilterActive_; }
    void setIsFilterActive(bool value);
    // Returns the list by value: editing the result in C++ has no effect until it is handed back
    // to setMatrixIndexList.
    QVariantList matrixIndexList() const { return matrixIndexList_; }
    // Replaces the whole list. Entries count if they convert to an int; their order and repeats
    // make no difference to which rows pass.
    void setMatrixIndexList(const QVariantList& value);

signals:
    void isFilterActiveChanged();
    // Announces matrixIndexList, although its name differs from the property's; C++ connections
    // have to use this name.
    void matrixListChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool isFilterActive_ = false;
    // Kept while the filter is off, so turning it on applies the last list given.
    QVariantList matrixIndexList_;
};

// The local matrix and every matrix with a defined GANTREL.
class MatrixResourceGANTRELDefinedFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    // There are no settings to make: once it has a source model the filter is in force, and it
    // cannot be switched off.
    explicit MatrixResourceGANTRELDefinedFilterProxyModel(QObject* parent = nullptr);


protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

// The names table rows with any duplicate name, while active.
class NameDuplicateFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(bool filterActive READ filterActive WRITE setFilterActive NOTIFY filterActiveChanged)

public:
    explicit NameDuplicateFilterProxyModel(QObject* parent = nullptr);

    bool filterActive() const { return filterActive_; }
    void setFilterActive(bool value);

signals:
    void filterActiveChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // Only chooses between all rows and the flagged ones; the duplicate flags themselves are read
    // from the row entities.
    bool filterActive_ = false;
};

// The names table rows of one resource type, while active.
class NameResourceTypeFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(bool isFilterActive READ isFilterActive WRITE setIsFilterActive NOTIFY isFilterActiveChanged)
    Q_PROPERTY(int targetResourceType READ targetResourceType WRITE setTargetResourceType NOTIFY targetResourceTypeChanged)

public:
    explicit NameResourceTypeFilterProxyModel(QObject* parent = nullptr);

    bool isFilterActive() const { return isFilterActive_; }
    void setIsFilterActive(bool value);
    int targetResourceType() const { return targetResourceType_; }
    // Compared with the "role" of the row's resource: with 3, only rows of role 3 stay while the
    // filter is active.
    void setTargetResourceType(int value);

signals:
    void isFilterActiveChanged();
    void targetResourceTypeChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool isFilterActive_ = false;
    // 0 is a role like any other and does not mean "all types"; to show all rows, turn
    // isFilterActive_ off.
    int targetResourceType_ = 0;
};

// The resources that are not yet members of a list: a picker for a list's
// new members leaves out what the list holds, whose adding would do nothing.
class NonMemberFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    // The list's members; each row's "memberDetail" is the member resource.
    Q_PROPERTY(QAbstractItemModel* members READ members WRITE setMembers NOTIFY membersChanged)

public:
    explicit NonMemberFilterProxyModel(QObject* parent = nullptr);

    // Becomes null by itself when the list model is destroyed, without a call to setMembers.
    QAbstractItemModel* members() const { return members_; }
    // Takes no ownership. The resources on offer come from the proxy's source model, which is set
    // separately; the two may be set in either order.
    void setMembers(QAbstractItemModel* value);
    // Whether the resource (by entity id) is a member of the list.
    Q_INVOKABLE bool isMember(const QVariant& resourceId) const;

signals:
    // Sent when another model is set, not when rows of the current one come or go.
    void membersChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // Rebuilds memberIds_ from members_ and starts a filter pass only if the set differs. It reads
    // members_, so that has to be assigned first.
    void readMembers();

    // A guarded pointer, because the list belongs to someone else and may go away before this
    // filter does.
    QPointer<QAbstractItemModel> members_;
    // Handles to the connections made for the current list. Their slot is a lambda, which cannot
    // be named in a disconnect call, so they are kept to undo them.
    QList<QMetaObject::Connection> memberConnections_;
    // A copy of the member ids, so that testing a row is one hash lookup and not a walk through
    // the member list. It never holds a null id.
    QSet<QUuid> memberIds_;
};

} // namespace zorvan_desktopclient
