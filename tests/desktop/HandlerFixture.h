#pragma once

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "handlers/api/ApiActionHandler.h"

#include <velmoclient/ActionDispatcher.h>
#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>
#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

// A registry holding the start-up singletons under their aliases, the response
// handler registered with a dispatcher, and an API client whose requests are
// recorded as the JSON it would send.
class HandlerFixture : public ::testing::Test {
protected:
    HandlerFixture();
    ~HandlerFixture() override;

    // Reads `json` with the API library's message factory and dispatches the
    // action of its message type, then lets queued list updates run as the
    // event loop does between two actions; false when the text is no known
    // message.
    bool receive(const std::string& json);

    // Message types of the recorded requests, in order.
    std::vector<int> requestTypes() const;
    void setConnection(zorvan_desktopclient::IntercomConnectionState::Type status);

    template <typename T>
    T* alias(const char* name) const
    {
        return context.getByAlias<T>(QString::fromLatin1(name));
    }

    zorvan_desktopclient::ApplicationModel* app() const { return alias<zorvan_desktopclient::ApplicationModel>("appModel"); }
    zorvan_desktopclient::VisualStateModel* vs() const { return alias<zorvan_desktopclient::VisualStateModel>("vsModel"); }
    zorvan_desktopclient::IntercomDevice* active() const { return alias<zorvan_desktopclient::IntercomDevice>("activeIntercom"); }

    velmoclient::EntityContext context;
    velmoclient::ActionDispatcher dispatcher;
    zorvan_desktopclient::BrimbleApiClient api;
    std::unique_ptr<zorvan_desktopclient::ApiActionHandler> handler;
    std::vector<Json::Value> requests;
};
