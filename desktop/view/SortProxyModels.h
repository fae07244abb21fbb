#pragma once

// Proxies that give a list its order without a search text.

#include <QSortFilterProxyModel>
#include <QVariantList>

namespace zorvan_desktopclient {

// Members of a special list, IFB special list or assignment group: by type, then name or index.
class MemberListSortProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(int alphaFormat READ alphaFormat WRITE setAlphaFormat NOTIFY alphaFormatChanged)
    Q_PROPERTY(bool sortByAlpha READ sortByAlpha WRITE setSortByAlpha NOTIFY sortByAlphaChanged)

public:
    explicit MemberListSortProxyModel(QObject* parent = nullptr);

    int alphaFormat() const { return alphaFormat_; }
    void setAlphaFormat(int value);
    bool sortByAlpha() const { return sortByAlpha_; }
    void setSortByAlpha(bool value);

    Q_INVOKABLE void sortList() { sort(0, Qt::AscendingOrder); }
    Q_INVOKABLE void invalidateList() { invalidate(); }

signals:
    void alphaFormatChanged();
    void sortByAlphaChanged();

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    int alphaFormat_ = 0;
    bool sortByAlpha_ = false;
};

// Party line members: grouped by the chosen listener/talker switch, then by name or index.
class PartyLineSortProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(int alphaFormat READ alphaFormat WRITE setAlphaFormat NOTIFY alphaFormatChanged)
    Q_PROPERTY(bool sortByAlpha READ sortByAlpha WRITE setSortByAlpha NOTIFY sortByAlphaChanged)
    Q_PROPERTY(bool sortByListener READ sortByListener WRITE setSortByListener NOTIFY sortByListenerChanged)
    Q_PROPERTY(bool sortByTalker READ sortByTalker WRITE setSortByTalker NOTIFY sortByTalkerChanged)
    Q_PROPERTY(bool sortByNotLT READ sortByNotLT WRITE setSortByNotLT NOTIFY sortByNotLTChanged)
    Q_PROPERTY(bool sortByIgnoreLT READ sortByIgnoreLT WRITE setSortByIgnoreLT NOTIFY sortByIgnoreLTChanged)

public:
    explicit PartyLineSortProxyModel(QObject* parent = nullptr);

    int alphaFormat() const { return alphaFormat_; }
    void setAlphaFormat(int value);
    bool sortByAlpha() const { return sortByAlpha_; }
    void setSortByAlpha(bool value);
    bool sortByListener() const { return sortByListener_; }
    void setSortByListener(bool value);
    bool sortByTalker() const { return sortByTalker_; }
    void setSortByTalker(bool value);
    bool sortByNotLT() const { return sortByNotLT_; }
    void setSortByNotLT(bool value);
    bool sortByIgnoreLT() const { return sortByIgnoreLT_; }
    void setSortByIgnoreLT(bool value);

    Q_INVOKABLE void sortList() { sort(0, Qt::AscendingOrder); }
    Q_INVOKABLE void invalidateList() { invalidate(); }

signals:
    void alphaFormatChanged();
    void sortByAlphaChanged();
    void sortByListenerChanged();
    void sortByTalkerChanged();
    void sortByNotLTChanged();
    void sortByIgnoreLTChanged();

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool indexAlphaSort(const QObject* left, const QObject* right) const;

private:
    int alphaFormat_ = 0;
    bool sortByAlpha_ = false;
    bool sortByListener_ = false;
    bool sortByTalker_ = false;
    bool sortByNotLT_ = false;
    bool sortByIgnoreLT_ = false;
};

// Recent intercoms, most recent first, without the connected one when asked.
class IntercomConnectionListSortProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(bool hideActiveIntercom READ hideActiveIntercom WRITE setHideActiveIntercom NOTIFY hideActiveIntercomChanged)
    Q_PROPERTY(QString activeIntercomConnectionString READ activeIntercomConnectionString WRITE setActiveIntercomConnectionString NOTIFY activeIntercomConnectionStringChanged)

public:
    explicit IntercomConnectionListSortProxyModel(QObject* parent = nullptr);

    bool hideActiveIntercom() const { return hideActiveIntercom_; }
    void setHideActiveIntercom(bool value);
    QString activeIntercomConnectionString() const { return activeIntercomConnectionString_; }
    void setActiveIntercomConnectionString(const QString& value);

    Q_INVOKABLE void sortList() { sort(0, Qt::AscendingOrder); }
    Q_INVOKABLE void invalidateList() { invalidate(); }

signals:
    void hideActiveIntercomChanged();
    void activeIntercomConnectionStringChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    bool hideActiveIntercom_ = false;
    QString activeIntercomConnectionString_;
};

// Saved workspaces, the most recently opened first.
class WorkspaceListSortProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(int workspaceFileCount READ workspaceFileCount WRITE setWorkspaceFileCount NOTIFY workspaceFileCountChanged)

public:
    explicit WorkspaceListSortProxyModel(QObject* parent = nullptr);

    int workspaceFileCount() const { return workspaceFileCount_; }
    void setWorkspaceFileCount(int value);

    Q_INVOKABLE void sortList() { sort(0, Qt::AscendingOrder); }
    Q_INVOKABLE void invalidateList() { invalidate(); }

signals:
    void workspaceFileCountChanged();

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    int workspaceFileCount_ = 0;
};

} // namespace zorvan_desktopclient
