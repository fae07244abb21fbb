#pragma once

#include "AllEntities.h"
#include "handlers/finder/ResourceFinderActionHandler.h"
#include "services/UserDataService.h"

#include <velmoclient/ActionDispatcher.h>
#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

// A registry with the start-up singletons, the finder's handler on a
// dispatcher, and the search history service announcing its removals to the
// dispatcher at once, as the application connects it. Debug lines are kept.
class FinderFixture : public ::testing::Test {
public:
    FinderFixture();
    ~FinderFixture() override;

    template <typename Action>
    void dispatch(const Action& action)
    {
        dispatcher.dispatch(action);
    }

    template <typename T>
    T* alias(const char* name) const
    {
        return context.getByAlias<T>(QString::fromLatin1(name));
    }

    zorvan_desktopclient::ApplicationState* state() const { return alias<zorvan_desktopclient::ApplicationState>("appState"); }
    zorvan_desktopclient::ResourceFilterModel* typeFilter(int target) const;
    zorvan_desktopclient::MatrixFilterModel* matrixFilter(int target) const;
    zorvan_desktopclient::SearchOptionModel* options(int target) const;

    // The history as the menu shows it, oldest first, and as the service keeps it.
    QStringList historyTexts() const;
    int registeredTerms() const;

    QSharedPointer<zorvan_desktopclient::MatrixResource> addMatrix(int index, const QString& alpha4, const QString& alpha8);
    QSharedPointer<zorvan_desktopclient::KeyAssignmentResource> addResource(int role, int number, int matrixIndex);

    bool logged(const QString& line) const { return log.contains(line); }

    velmoclient::EntityContext context;
    velmoclient::ActionDispatcher dispatcher;
    zorvan_desktopclient::UserDataService userData;
    std::unique_ptr<zorvan_desktopclient::ResourceFinderActionHandler> handler;
    QList<QSharedPointer<zorvan_desktopclient::MatrixResource>> matrices;
    static QStringList log;
};
