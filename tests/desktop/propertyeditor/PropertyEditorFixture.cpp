/*
 * Builds a small simulated intercom in the registry by feeding JSON responses through the
 * inherited receive(), then gives tests lookups and a normalised record of requests. The lookups
 * take one-based numbers, while the JSON indexes start at zero, so port 5 is index 4. Dispatched
 * actions reach the handler registered here, and what it asks for collects in the inherited
 * request list until sent() or a helper clears it. sent() and canonical() share the same null
 * removal and writer settings, so their strings can be compared directly.
 */
#include "PropertyEditorFixture.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>

using namespace zorvan_desktopclient;

PropertyEditorFixture::PropertyEditorFixture()
{
    ActionHandlerContext handlerContext;
    handlerContext.entityContext = &context;
    handlerContext.actionDispatcher = &dispatcher;
    handlerContext.apiClient = &api;
    propertyHandler = std::make_unique<PropertyEditorActionHandler>(handlerContext);
    // The dispatcher gets a raw pointer, so the fixture's unique_ptr has to keep the handler alive
    // while actions are dispatched.
    dispatcher.registerHandler(propertyHandler.get());

    setConnection(IntercomConnectionState::CONNECTED);
    // Both matrices arrive before the resource list, whose records refer to them by matrixIndex.
    receive(R"({"messageType":39,"matrix":[{"matrixIndex":0},{"matrixIndex":2}]})");
    std::string list = R"({"messageType":2,"resource":[)";
    // Appends one record with a trailing comma. The name goes in unescaped, so it must be plain
    // text; "PORT1" gives alpha4 "PORT".
    const auto add = [&list](int type, int index, int matrix, const std::string& name) {
        list += R"({"resourceType":)" + std::to_string(type) + R"(,"resourceIndex":)" + std::to_string(index)
            + R"(,"matrixIndex":)" + std::to_string(matrix) + R"(,"alphas":{"alpha4":")" + name.substr(0, 4)
            + R"(","alpha6":")" + name + R"(","alpha8":")" + name + R"(","alpha8U":")" + name + R"("}},)";
    };
    // Index 0 becomes port 1 with the name "PORT1", up to index 5 as port 6.
    for (int port = 0; port < 6; ++port)
        add(0, port, 0, "PORT" + std::to_string(port + 1));
    add(10, 4, 0, "INP5");
    for (int pl = 1; pl < 4; ++pl)
        add(1, pl, 0, "PL" + std::to_string(pl + 1));
    add(2, 2, 0, "IFB3");
    add(2, 6, 0, "IFB7");
    add(14, 1, 0, "ISL2");
    add(3, 0, 0, "SL1");
    add(4, 1, 0, "RLY2");
    add(9, 0, 0, "UPL1");
    add(0, 8, 2, "REMOTE9");
    add(13, 1, 0, "GRP2");
    // Removes the last record's trailing comma, which would otherwise stand before the closing
    // bracket.
    list.pop_back();
    list += "]}";
    EXPECT_TRUE(receive(list));
    // Forgets requests made during setup, so a test's first sent() holds just its own.
    requests.clear();
}

KeyAssignmentResource* PropertyEditorFixture::resource(int role, int number, int matrix) const
{
    return context.find<KeyAssignmentResource>([=](KeyAssignmentResource* r) {
        return r->role() == role && r->keyAssignmentIndex() == number && r->matrixResource()->matrixIndex() == matrix;
    });
}

AssignmentGroupResource* PropertyEditorFixture::group(int number) const
{
    return context.find<AssignmentGroupResource>(
        [=](AssignmentGroupResource* g) { return g->keyAssignmentIndex() == number; });
}

InputAlphaResource* PropertyEditorFixture::inputAlpha(int number) const
{
    return context.find<InputAlphaResource>([=](InputAlphaResource* r) { return r->keyAssignmentIndex() == number; });
}

QUuid PropertyEditorFixture::id(int role, int number, int matrix) const
{
    // Groups are a separate entity type, so role 13 has its own lookup and ignores the matrix. A
    // missing entity gives a null id, which callers test for.
    if (role == 13)
        return group(number) ? group(number)->getId() : QUuid();
    auto* found = resource(role, number, matrix);
    return found ? found->getId() : QUuid();
}

PropertyEditorViewModel* PropertyEditorFixture::vm() const
{
    return context.find<PropertyEditorViewModel>([](PropertyEditorViewModel*) { return true; });
}

Port* PropertyEditorFixture::portEntity(int number) const
{
    return context.find<Port>([=](Port* p) { return p->portIndex() == number; });
}

// Also drops requests recorded before the call; tests that check the selection's own requests use
// send() instead.
void PropertyEditorFixture::select(const QUuid& id)
{
    send(SetKeyAssignmentResourceSelectedObjectAction{id});
    requests.clear();
}

void PropertyEditorFixture::openPanel()
{
    send(OnOpenAction{});
    requests.clear();
}

QSharedPointer<Port> PropertyEditorFixture::loadPort(int number)
{
    auto port = context.build<Port>();
    port->setPortIndex(number);
    port->setupPages()->append(context.build<SetupPage>());
    port->setupPages()->append(context.build<SetupPage>());
    port->keyPanels()->append(context.build<KeyPanel>());
    return port;
}

namespace {

// Drops the members a request leaves unset (null), which say nothing.
Json::Value withoutNulls(const Json::Value& value)
{
    // Null array elements are kept so positions do not shift; only object members are dropped.
    // {"a":null,"b":1} becomes {"b":1}.
    if (value.isArray()) {
        Json::Value out(Json::arrayValue);
        for (const auto& item : value)
            out.append(withoutNulls(item));
        return out;
    }
    if (!value.isObject())
        return value;
    Json::Value out(Json::objectValue);
    for (const auto& name : value.getMemberNames())
        if (!value[name].isNull())
            out[name] = withoutNulls(value[name]);
    return out;
}

} // namespace

// Reading consumes the record: a second call without new actions returns an empty list.
std::vector<std::string> PropertyEditorFixture::sent()
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    std::vector<std::string> lines;
    for (const auto& request : requests)
        lines.push_back(Json::writeString(builder, withoutNulls(request)));
    requests.clear();
    return lines;
}

std::string unsubscribe(int index, int type)
{
    return R"({"index":)" + std::to_string(index) + R"(,"messageType":17,"type":)" + std::to_string(type) + "}";
}

std::string portRequest(int index)
{
    return R"({"messageType":1,"portIndex":)" + std::to_string(index) + R"(,"requestId":1})";
}

std::string listRequest(int messageType, int index)
{
    return R"({"index":)" + std::to_string(index) + R"(,"messageType":)" + std::to_string(messageType)
        + R"(,"requestId":1,"requestType":0})";
}

// Parsing and rewriting sorts the keys, so expected texts may list members in any order.
std::vector<std::string> canonical(const std::vector<std::string>& requests)
{
    Json::CharReaderBuilder readerBuilder;
    std::unique_ptr<Json::CharReader> reader(readerBuilder.newCharReader());
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    std::vector<std::string> lines;
    for (const auto& text : requests) {
        Json::Value value;
        std::string errors;
        if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) {
            // An unparsable text stays in the list as a marked line, so the comparison fails
            // visibly instead of losing an entry.
            lines.push_back("unreadable: " + text);
            continue;
        }
        lines.push_back(Json::writeString(builder, withoutNulls(value)));
    }
    return lines;
}
