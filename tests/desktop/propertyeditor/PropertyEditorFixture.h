#pragma once

#include "../HandlerFixture.h"

#include "handlers/propertyeditor/PropertyEditorActionHandler.h"

#include <string>
#include <vector>

// The response handler's fixture (registry, recorded requests) with the
// property editor's handler registered after it, as the application does,
// and an intercom whose resources came from a resource list response:
// ports 1 to 6 (input names on port 5), party lines 2 to 4, IFBs 3 and 7,
// IFB special list 2, special list 1, relay 2, UPL resource 1, port 9 of
// matrix 2 and assignment group 2.
class PropertyEditorFixture : public HandlerFixture {
public:
    PropertyEditorFixture();

    template <typename Action>
    void send(const Action& action)
    {
        dispatcher.dispatch(action);
    }

    zorvan_desktopclient::KeyAssignmentResource* resource(int role, int number, int matrix = 0) const;
    zorvan_desktopclient::AssignmentGroupResource* group(int number) const;
    zorvan_desktopclient::InputAlphaResource* inputAlpha(int number) const;
    QUuid id(int role, int number, int matrix = 0) const;
    zorvan_desktopclient::PropertyEditorViewModel* vm() const;
    zorvan_desktopclient::AlphaChangeViewModel* alphaVm() const { return alias<zorvan_desktopclient::AlphaChangeViewModel>("alphaChangeVm"); }
    zorvan_desktopclient::Port* portEntity(int number) const;

    // Shows that resource (or group) and forgets the requests it made.
    void select(const QUuid& id);
    void openPanel();
    // A port entity as a port response builds it: two pages, one keypanel.
    QSharedPointer<zorvan_desktopclient::Port> loadPort(int number);

    // The recorded requests as compact JSON, one a line, and cleared.
    std::vector<std::string> sent();

    std::unique_ptr<zorvan_desktopclient::PropertyEditorActionHandler> propertyHandler;
};

// Compact requests in the form sent() gives.
std::string unsubscribe(int index, int type);
// The requests written as sent() writes them (keys sorted, nulls dropped).
std::vector<std::string> canonical(const std::vector<std::string>& requests);
std::string portRequest(int index);
std::string listRequest(int messageType, int index);
