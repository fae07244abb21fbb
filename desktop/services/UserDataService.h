#pragma once

#include <QObject>
#include <QUuid>

namespace zorvan_desktopclient {

// Per-user data of the client; reports search terms it drops.
class UserDataService : public QObject {
    Q_OBJECT

public:
    struct ResourceSearchTermRemovedAction {
        QUuid id;  // entity id of the removed term
    };

    UserDataService() = default;

signals:
    void resourceSearchTermRemoved(zorvan_desktopclient::UserDataService::ResourceSearchTermRemovedAction action);
};

} // namespace zorvan_desktopclient
