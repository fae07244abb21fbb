#pragma once

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "handlers/porteditor/PortEditorActionHandler.h"

#include <velmoclient/ActionDispatcher.h>
#include <velmoclient/EntityContext.h>

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

// Keypanel model values of the form factors the tests use.
namespace Model {
constexpr int Panel16 = 193;
constexpr int Panel32 = 201;
constexpr int Desktop = 209;
constexpr int Beltpack2x2 = 268;
constexpr int Beltpack1x4 = 225;
constexpr int Mobile = 293;
} // namespace Model

struct PortSpec {
    int number = 1;          // counted from 1
    int pages = 2;
    int keysPerPage = 32;
    int panelType = Model::Panel32;
    int keyCount = 16;       // keys of each keypanel
    int panels = 2;          // keypanel i shows page i
    int talkLevels = 2;
    int listenLevels = 1;
    std::vector<int> unloadedPages = {};
};

// A registry of the start-up singletons, hand-built ports, the keypanel
// editor's handler on a dispatcher and a request sink that keeps the JSON.
class PortEditorFixture : public ::testing::Test {
public:
    PortEditorFixture();
    ~PortEditorFixture() override;

    template <typename A>
    void dispatch(const A& action)
    {
        dispatcher.dispatch(action);
        QCoreApplication::processEvents();
    }

    QSharedPointer<zorvan_desktopclient::KeyAssignmentResource> resource(int role, int number, int matrix = 0);
    QSharedPointer<zorvan_desktopclient::Port> makePort(const PortSpec& spec);
    QSharedPointer<zorvan_desktopclient::PortEditorViewModel>
    makeWindow(int widgetId, const QSharedPointer<zorvan_desktopclient::Port>& port, int page = 0, int keyPanel = 0,
               zorvan_desktopclient::PortEditorDisplayMode::Type mode = zorvan_desktopclient::PortEditorDisplayMode::KEYPANEL_MODE);

    static zorvan_desktopclient::KeyPanelKey* key(const QSharedPointer<zorvan_desktopclient::Port>& port, int page,
                                                  int keyIndex);
    static QString idText(const velmoclient::Entity* entity);

    // "port:page:key" and the fields the key change carries, for example
    // "0:1:5 label=x rx=[1:6/7] tx=[0:1/2,1:1/3] rxL=0 txL=0 rxR=0 txR=0".
    static std::string describe(const Json::Value& keyChange);
    // Every key change of every recorded request, described, in order.
    std::vector<std::string> keyChanges() const;
    std::vector<int> requestTypes() const;

    zorvan_desktopclient::ApplicationState* state() const;
    zorvan_desktopclient::IntercomDevice* active() const;

    velmoclient::EntityContext context;
    velmoclient::ActionDispatcher dispatcher;
    zorvan_desktopclient::BrimbleApiClient api;
    std::unique_ptr<zorvan_desktopclient::PortEditorActionHandler> handler;
    std::vector<Json::Value> requests;
    QSharedPointer<zorvan_desktopclient::KeyAssignmentResource> talkDefault;
    QSharedPointer<zorvan_desktopclient::KeyAssignmentResource> listenDefault;
    std::vector<QSharedPointer<zorvan_desktopclient::KeyAssignmentResource>> partyLines; // numbers 1 to 6
};

// Request message types.
namespace Request {
constexpr int Port = 1;
constexpr int SetupPage = 6;
constexpr int KeyChange = 15;
constexpr int Unsubscribe = 17;
constexpr int Change = 27;
constexpr int KeyActivity = 46;
constexpr int PortChange = 50;
} // namespace Request
