#pragma once

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "handlers/application/ApplicationActionHandler.h"

#include <velmoclient/ActionDispatcher.h>
#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>
#include <json/value.h>

#include <QCoreApplication>

#include <memory>
#include <vector>

// The start-up singletons in a registry, the application controller
// registered with a dispatcher and an API client that records each request
// as the JSON it would send instead of sending it.
class AppFixture : public ::testing::Test {
protected:
    AppFixture();
    ~AppFixture() override;

    template <typename Action>
    void dispatch(const Action& action)
    {
        dispatcher.dispatch(action);
        QCoreApplication::processEvents();
    }

    std::vector<int> requestTypes() const;

    template <typename T>
    T* alias(const char* name) const
    {
        return context.getByAlias<T>(QString::fromLatin1(name));
    }
    template <typename T>
    int registered() const
    {
        return context.findAll<T>([](T*) { return true; }).size();
    }

    zorvan_desktopclient::ApplicationModel* app() const { return alias<zorvan_desktopclient::ApplicationModel>("appModel"); }
    zorvan_desktopclient::VisualStateModel* vs() const { return alias<zorvan_desktopclient::VisualStateModel>("vsModel"); }
    zorvan_desktopclient::IntercomDevice* active() const { return alias<zorvan_desktopclient::IntercomDevice>("activeIntercom"); }
    zorvan_desktopclient::ApplicationState* state() const { return alias<zorvan_desktopclient::ApplicationState>("appState"); }
    zorvan_desktopclient::FileModeModel* fileMode() const { return alias<zorvan_desktopclient::FileModeModel>("fileModeModel"); }

    velmoclient::EntityContext context;
    velmoclient::ActionDispatcher dispatcher;
    zorvan_desktopclient::BrimbleApiClient api;
    zorvan_desktopclient::ActionHandlerContext handlerContext;
    std::unique_ptr<zorvan_desktopclient::ApplicationActionHandler> handler;
    std::vector<Json::Value> requests;
};

// Bridge message types of the requests the controller sends.
constexpr int IntercomConnectRequest = 28;
constexpr int IntercomDisconnectRequest = 35;
constexpr int EndpointInformationRequest = 36;
