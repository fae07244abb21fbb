#pragma once

// The search proxies of the client's searchable lists. Each sits on an entity
// list model (or another proxy), reads a row only through its "modelData"
// entity, hides the rows that do not match the search text and, once sorted,
// keeps the rest in natural order.
//
// Every setter does nothing for an unchanged value; a changed filter input
// ends in a new filter pass, a changed order input in a new sort.

#include "view/ProxySupport.h"

#include <QHash>
#include <QMetaObject>
#include <QPair>
#include <QSortFilterProxyModel>
#include <QUuid>

#include <vector>

namespace zorvan_desktopclient {

// The search text, its minimum length and the literal pattern built from it.
class SearchProxyBase : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(int minSearchLength READ minSearchLength WRITE setMinSearchLength NOTIFY minSearchLengthChanged)

public:
    explicit SearchProxyBase(QObject* parent = nullptr);

    QString searchQuery() const { return searchQuery_; }
    void setSearchQuery(const QString& value);
    int minSearchLength() const { return minSearchLength_; }
    void setMinSearchLength(int value);

    Q_INVOKABLE void sortList();
    Q_INVOKABLE void invalidateList();

signals:
    void searchQueryChanged();
    void minSearchLengthChanged();

protected:
    // Runs the filter again; subclasses that keep per-pass state drop it first.
    void refilter();
    virtual void resort();
    virtual void aboutToRefilter() {}
    // After a pass of refilter() or resort().
    virtual void refiltered() {}
    virtual bool matchWholeWord() const { return false; }
    void updateRegularExpressionPattern();
    bool isShorterThanMinimum() const { return searchQuery_.size() < minSearchLength_; }

    view::PatternCache pattern_;

private:
    QString searchQuery_;
    int minSearchLength_ = 0;
};

// The alpha format shared by every search that reads one alpha of a resource.
class AlphaSearchProxyBase : public SearchProxyBase {
    Q_OBJECT
    Q_PROPERTY(int alphaFormat READ alphaFormat WRITE setAlphaFormat NOTIFY alphaFormatChanged)

public:
    using SearchProxyBase::SearchProxyBase;

    int alphaFormat() const { return alphaFormat_; }
    void setAlphaFormat(int value);

signals:
    void alphaFormatChanged();

protected:
    // Case-insensitive, with Unicode rules for the Unicode alpha.
    QRegularExpression::PatternOptions alphaOptions() const;

private:
    int alphaFormat_ = 0;
};

// The options of the resource searches (whole resource lists, assignment groups).
class ResourceSearchProxyBase : public AlphaSearchProxyBase {
    Q_OBJECT
    Q_PROPERTY(bool isCaseSensitive READ isCaseSensitive WRITE setIsCaseSensitive NOTIFY isCaseSensitiveChanged)
    Q_PROPERTY(bool isMatchWholeWord READ isMatchWholeWord WRITE setIsMatchWholeWord NOTIFY isMatchWholeWordChanged)
    Q_PROPERTY(bool isInvertedMatch READ isInvertedMatch WRITE setIsInvertedMatch NOTIFY isInvertedMatchChanged)
    Q_PROPERTY(bool searchByPortNumber READ searchByPortNumber WRITE setSearchByPortNumber NOTIFY searchByPortNumberChanged)
    Q_PROPERTY(bool isDescriptionSearchEnabled READ isDescriptionSearchEnabled WRITE setIsDescriptionSearchEnabled NOTIFY isDescriptionSearchEnabledChanged)
    Q_PROPERTY(Qt::SortOrder keyIndexSortOrder READ keyIndexSortOrder WRITE setKeyIndexSortOrder NOTIFY keyIndexSortOrderChanged)
    Q_PROPERTY(bool sortByAlpha READ sortByAlpha WRITE setSortByAlpha NOTIFY sortByAlphaChanged)

public:
    using AlphaSearchProxyBase::AlphaSearchProxyBase;

    bool isCaseSensitive() const { return isCaseSensitive_; }
    void setIsCaseSensitive(bool value);
    bool isMatchWholeWord() const { return isMatchWholeWord_; }
    void setIsMatchWholeWord(bool value);
    bool isInvertedMatch() const { return isInvertedMatch_; }
    void setIsInvertedMatch(bool value);
    bool searchByPortNumber() const { return searchByPortNumber_; }
    void setSearchByPortNumber(bool value);
    bool isDescriptionSearchEnabled() const { return isDescriptionSearchEnabled_; }
    void setIsDescriptionSearchEnabled(bool value);
    Qt::SortOrder keyIndexSortOrder() const { return keyIndexSortOrder_; }
    void setKeyIndexSortOrder(Qt::SortOrder value);
    bool sortByAlpha() const { return sortByAlpha_; }
    void setSortByAlpha(bool value);

signals:
    void isCaseSensitiveChanged();
    void isMatchWholeWordChanged();
    void isInvertedMatchChanged();
    void searchByPortNumberChanged();
    void isDescriptionSearchEnabledChanged();
    void keyIndexSortOrderChanged(Qt::SortOrder order);
    void sortByAlphaChanged();

protected:
    bool matchWholeWord() const override { return isMatchWholeWord_; }
    // Options of the name and description tests.
    QRegularExpression::PatternOptions nameOptions() const;
    // The source row of the first row whose resource has the id, or -1.
    int sourceRowOfResource(const QUuid& uuid, const char* resourceProperty) const;

private:
    bool isCaseSensitive_ = false;
    bool isMatchWholeWord_ = false;
    bool isInvertedMatch_ = false;
    bool searchByPortNumber_ = false;
    bool isDescriptionSearchEnabled_ = false;
    Qt::SortOrder keyIndexSortOrder_ = Qt::AscendingOrder;
    bool sortByAlpha_ = false;
};

// The resource lists of the intercom manager and the resource pickers.
class AssignableResourceSearchProxyModel : public ResourceSearchProxyBase {
    Q_OBJECT
    Q_PROPERTY(bool isDescriptionExSearchEnabled READ isDescriptionExSearchEnabled WRITE setIsDescriptionExSearchEnabled NOTIFY isDescriptionExSearchEnabledChanged)
    Q_PROPERTY(bool isInputAlphasEnabled READ isInputAlphasEnabled WRITE setIsInputAlphasEnabled NOTIFY isInputAlphasEnabledChanged)
    Q_PROPERTY(bool showInputAlphas READ showInputAlphas WRITE setShowInputAlphas NOTIFY showInputAlphasChanged)
    Q_PROPERTY(bool showAllAlphas READ showAllAlphas WRITE setShowAllAlphas NOTIFY showAllAlphasChanged)
    Q_PROPERTY(Qt::SortOrder matrixSortOrder READ matrixSortOrder WRITE setMatrixSortOrder NOTIFY matrixSortOrderChanged)
    Q_PROPERTY(Qt::SortOrder roleSortOrder READ roleSortOrder WRITE setRoleSortOrder NOTIFY roleSortOrderChanged)
    Q_PROPERTY(bool sortByChanged READ sortByChanged WRITE setSortByChanged NOTIFY sortByChangedChanged)
    Q_PROPERTY(bool isTalkKey READ isTalkKey WRITE setIsTalkKey NOTIFY isTalkKeyChanged)

public:
    explicit AssignableResourceSearchProxyModel(QObject* parent = nullptr);

    bool isDescriptionExSearchEnabled() const { return isDescriptionExSearchEnabled_; }
    void setIsDescriptionExSearchEnabled(bool value);
    bool isInputAlphasEnabled() const { return isInputAlphasEnabled_; }
    void setIsInputAlphasEnabled(bool value);
    bool showInputAlphas() const { return showInputAlphas_; }
    void setShowInputAlphas(bool value);
    bool showAllAlphas() const { return showAllAlphas_; }
    void setShowAllAlphas(bool value);
    Qt::SortOrder matrixSortOrder() const { return matrixSortOrder_; }
    void setMatrixSortOrder(Qt::SortOrder value);
    Qt::SortOrder roleSortOrder() const { return roleSortOrder_; }
    void setRoleSortOrder(Qt::SortOrder value);
    bool sortByChanged() const { return sortByChanged_; }
    void setSortByChanged(bool value);
    bool isTalkKey() const { return isTalkKey_; }
    void setIsTalkKey(bool value);

    Q_INVOKABLE int getIndexByUuid(QUuid uuid) const;

    void setSourceModel(QAbstractItemModel* source) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    void isDescriptionExSearchEnabledChanged();
    void isInputAlphasEnabledChanged();
    void showInputAlphasChanged();
    void showAllAlphasChanged();
    void matrixSortOrderChanged(Qt::SortOrder order);
    void roleSortOrderChanged(Qt::SortOrder order);
    void sortByChangedChanged();
    void isTalkKeyChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    void aboutToRefilter() override;
    void resort() override;

private:
    // What the order reads of one row, taken once per sort pass: a sort of
    // thousands of rows compares each row a dozen times or more, and every
    // read goes through the source chain and the property system.
    struct SortKey {
        bool known = false;
        bool valid = false;
        bool changed = false;
        int matrix = 0;
        int role = 0;
        int index = 0;
        QString alpha;
    };
    // Keys live only while a sort pass this proxy runs (a source change it
    // handles, or a sort it was asked for) and are dropped at its end and at
    // any change of the source, so an entity edited between passes is read again.
    class SortPass;
    void beginSortPass();
    void endSortPass();
    const SortKey* sortKey(const QModelIndex& sourceIndex) const;
    void dropSortKeys() const;

    mutable std::vector<SortKey> sortKeys_;
    int sortPasses_ = 0;
    QList<QMetaObject::Connection> sourceHooks_;
    bool isDescriptionExSearchEnabled_ = false;
    bool isInputAlphasEnabled_ = false;
    bool showInputAlphas_ = true;
    bool showAllAlphas_ = false;
    Qt::SortOrder matrixSortOrder_ = Qt::AscendingOrder;
    Qt::SortOrder roleSortOrder_ = Qt::AscendingOrder;
    bool sortByChanged_ = false;
    bool isTalkKey_ = false;
};

// The assignment group resources of the assignment group editor.
class AssignmentGroupSearchProxyModel : public ResourceSearchProxyBase {
    Q_OBJECT

public:
    explicit AssignmentGroupSearchProxyModel(QObject* parent = nullptr);

    Q_INVOKABLE int getIndexByUuid(QUuid uuid) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

// A list whose rows carry one resource under a fixed property name: members
// ("memberDetail") and keypanel firmware entries ("keyAssignmentResource").
// A search text shorter than the minimum shows no row.
class MemberSearchProxyBase : public AlphaSearchProxyBase {
    Q_OBJECT

public:
    MemberSearchProxyBase(const char* resourceProperty, QObject* parent);

    void setSourceModel(QAbstractItemModel* model) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    const char* resourceProperty_;
};

class KeyPanelSearchProxyModel : public MemberSearchProxyBase {
    Q_OBJECT
public:
    explicit KeyPanelSearchProxyModel(QObject* parent = nullptr);
};

class MemberListSearchProxyModel : public MemberSearchProxyBase {
    Q_OBJECT
public:
    explicit MemberListSearchProxyModel(QObject* parent = nullptr);
};

class PartyLineSearchProxyModel : public MemberSearchProxyBase {
    Q_OBJECT
public:
    explicit PartyLineSearchProxyModel(QObject* parent = nullptr);
};

class IFBSpecialListSearchProxyModel : public MemberSearchProxyBase {
    Q_OBJECT
public:
    explicit IFBSpecialListSearchProxyModel(QObject* parent = nullptr);
};

class SpecialListSearchProxyModel : public MemberSearchProxyBase {
    Q_OBJECT
public:
    explicit SpecialListSearchProxyModel(QObject* parent = nullptr);
};

// The key search of the keypanel editor: keys found on the setup pages of the
// open port. Of several keys that carry the same resource on one setup page
// only the first matching one (in source order) is shown. Which one that is is
// worked out afresh for each filter pass, so a pass never depends on what an
// earlier pass accepted.
class KeySearchProxyModel : public AlphaSearchProxyBase {
    Q_OBJECT

public:
    explicit KeySearchProxyModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* model) override;
    // Kept for the documents that call it when the search text changes; the
    // uniqueness is recomputed by every pass anyway.
    Q_INVOKABLE void clearUniqueModel() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    void aboutToRefilter() override { clearUniqueModel(); }

private:
    using Key = QPair<QUuid, QUuid>; // resource id, setup page id
    bool rowMatches(const QObject* row) const;
    static Key keyOf(const QObject* row);
    void buildFirstRows() const;

    mutable QHash<Key, int> firstRows_;
    mutable bool firstRowsValid_ = false;
    std::vector<QMetaObject::Connection> sourceConnections_;
};

// The discovered intercoms: a plain substring search on name and address.
class AvailableIntercomSearchProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)

public:
    explicit AvailableIntercomSearchProxyModel(QObject* parent = nullptr);

    QString searchQuery() const { return searchQuery_; }
    void setSearchQuery(const QString& value);

signals:
    void searchQueryChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString searchQuery_;
};

} // namespace zorvan_desktopclient
