#pragma once

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>

namespace zorvan_desktopclient {

class ResourceSearchTerm;

// The resource finder's search history: the last ten texts searched for,
// oldest first, each kept once; every term that leaves it is announced.
class UserDataService : public QObject {
    Q_OBJECT

public:
    struct ResourceSearchTermRemovedAction {
        QSharedPointer<ResourceSearchTerm> term;
    };

    static constexpr int SearchHistoryLimit = 10;

    UserDataService() = default;

    // A repeated text leaves its old place first; past the limit the oldest goes.
    void AddResourceSearchTerm(QSharedPointer<ResourceSearchTerm> term);
    // Empties the history without announcing anything.
    void ClearResourceSearchTerms();
    QStringList ToStringList() const;

signals:
    void resourceSearchTermRemoved(zorvan_desktopclient::UserDataService::ResourceSearchTermRemovedAction action);

private:
    QList<QSharedPointer<ResourceSearchTerm>> history_;
};

} // namespace zorvan_desktopclient
