#pragma once

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "handlers/nameseditor/NameEditorActionHandler.h"

#include <velmoclient/ActionDispatcher.h>
#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>
#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

// The start-up singletons in a registry, the names editor's handler on a
// dispatcher, and an API client whose requests are recorded as JSON.
class NameEditorFixture : public ::testing::Test {
public:
    NameEditorFixture();
    ~NameEditorFixture() override;

    struct Names {
        Names(QString n4 = {}, QString n6 = {}, QString n8 = {}, QString n8U = {})
            : a4(std::move(n4)), a6(std::move(n6)), a8(std::move(n8)), a8U(std::move(n8U))
        {
        }
        QString a4, a6, a8, a8U;
    };
    // A names table row of `type` and resource number `number` (from 1) on
    // the local matrix; input names are those of the port of the same number.
    zorvan_desktopclient::NameModel* addRow(int type, int number, Names names = {}, Names trunked = {},
                                            Names inputs = {});
    zorvan_desktopclient::KeyAssignmentResource* resource(zorvan_desktopclient::NameModel* row) const;
    zorvan_desktopclient::InputAlphaResource* input(zorvan_desktopclient::NameModel* row) const;
    static QString cell(zorvan_desktopclient::NameModel* row, int column);

    template <typename Action>
    void dispatch(const Action& action)
    {
        dispatcher.dispatch(action);
    }

    std::vector<int> requestTypes() const;
    // The records of the last request's "resource" array, each as
    // "index/type/matrix" followed by its set fields in key order.
    std::vector<std::string> lastRecords() const;
    static std::string brief(const Json::Value& record);

    void setClipboard(const QString& text);
    QString clipboardText() const;

    template <typename T>
    T* alias(const char* name) const
    {
        return context.getByAlias<T>(QString::fromLatin1(name));
    }
    zorvan_desktopclient::ApplicationModel* app() const { return alias<zorvan_desktopclient::ApplicationModel>("appModel"); }
    zorvan_desktopclient::VisualStateModel* vs() const { return alias<zorvan_desktopclient::VisualStateModel>("vsModel"); }
    zorvan_desktopclient::IntercomDevice* intercom() const { return alias<zorvan_desktopclient::IntercomDevice>("activeIntercom"); }
    zorvan_desktopclient::ApplicationSettings* settings() const { return alias<zorvan_desktopclient::ApplicationSettings>("applicationSettings"); }
    zorvan_desktopclient::FileModeModel* fileMode() const { return alias<zorvan_desktopclient::FileModeModel>("fileModeModel"); }
    zorvan_desktopclient::NameEditorViewModel* vm() const;
    zorvan_desktopclient::EditNameChangeViewModel* copy() const { return vm()->editNameVm().data(); }

    velmoclient::EntityContext context;
    velmoclient::ActionDispatcher dispatcher;
    zorvan_desktopclient::BrimbleApiClient api;
    std::unique_ptr<zorvan_desktopclient::NameEditorActionHandler> handler;
    std::vector<Json::Value> requests;
};
