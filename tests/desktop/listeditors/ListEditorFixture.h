#pragma once

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"

#include <velmoclient/ActionDispatcher.h>
#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>
#include <json/value.h>

#include <QStringList>

#include <memory>
#include <string>
#include <vector>

// A registry of the start-up singletons with the list editors' handlers
// registered, an API client whose requests are recorded as JSON, and the log
// lines written meanwhile.
class ListEditorFixture : public ::testing::Test {
public:
    ListEditorFixture();
    ~ListEditorFixture() override;

    template <typename Action>
    void dispatch(const Action& action)
    {
        dispatcher.dispatch(action);
    }

    // A resource of `role` numbered `index` (from 1) on intercom `matrix`.
    zorvan_desktopclient::KeyAssignmentResource* resource(int role, int index, const QString& alpha = QString(),
                                                          int matrix = 0);
    zorvan_desktopclient::AssignmentGroupResource* group(int index, const QString& alpha = QString());
    // The special function that stands for no assignment.
    zorvan_desktopclient::KeyAssignmentResource* noAssignment(int matrix = 0) { return resource(6, 1, "None", matrix); }

    // A member of `list` for `r`; resourceIndex as the response handling stores it.
    template <typename Member, typename ListModel>
    Member* member(ListModel* list, zorvan_desktopclient::KeyAssignmentResource* r, int resourceIndex)
    {
        auto m = context.build<Member>();
        m->setResourceIndex(resourceIndex);
        m->setMemberDetail(context.getSharedPointerById<zorvan_desktopclient::KeyAssignmentResource>(r->getId()));
        list->append(m);
        return m.data();
    }

    void connectIntercom();

    // Each recorded request compared with the JSON texts, in order.
    void expectSent(const std::vector<std::string>& expected) const;
    bool logged(const QString& text) const;

    template <typename T>
    T* alias(const char* name) const
    {
        return context.getByAlias<T>(QString::fromLatin1(name));
    }

    velmoclient::EntityContext context;
    velmoclient::ActionDispatcher dispatcher;
    zorvan_desktopclient::BrimbleApiClient api;
    std::vector<std::shared_ptr<velmoclient::ActionHandlerBase>> handlers;
    std::vector<Json::Value> requests;
};

// The log lines of the running test, as Qt writes them.
QStringList& capturedLogs();
