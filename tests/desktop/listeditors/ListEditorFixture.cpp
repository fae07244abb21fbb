/*
 * Builds the surroundings in which list editor tests run without an intercom: start-up entities,
 * the action handlers, and an API client whose messages end up in a vector. A dispatched action
 * reaches a handler, which may change entities, send through the client or log. Requests are kept
 * per fixture, while log lines go to one process-wide list that the constructor empties. Tests
 * then compare both records with what they expect.
 */
#include "ListEditorFixture.h"

#include "handlers/listeditors/AssignmentGroupEditorActionHandler.h"
#include "handlers/listeditors/IFBEditorActionHandler.h"
#include "handlers/listeditors/IFBSpecialListEditorActionHandler.h"
#include "handlers/listeditors/PartyLineEditorActionHandler.h"
#include "handlers/listeditors/SpecialAssignmentActionHandler.h"
#include "handlers/listeditors/SpecialListEditorActionHandler.h"
#include "handlers/application/StartupEntities.h"
#include "messages/ZorvanMessage.h"

#include <json/reader.h>
#include <json/writer.h>

using namespace zorvan_desktopclient;

namespace {

// Replaces Qt's own output while installed, so a test that wants the lines in a failure message
// has to print them itself.
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    capturedLogs().append(text);
}

std::string compact(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    // An empty indentation puts the whole value on one line, so equal values give equal strings.
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// The dispatcher is given a plain pointer, so the handlers vector must hold the shared one;
// otherwise the handler would be destroyed when this function returns.
template <typename H>
void add(velmoclient::ActionDispatcher& dispatcher,
         std::vector<std::shared_ptr<velmoclient::ActionHandlerBase>>& handlers, const ActionHandlerContext& c)
{
    auto handler = std::make_shared<H>(c);
    dispatcher.registerHandler(handler.get());
    handlers.push_back(handler);
}

} // namespace

// Returned by reference so that tests can also empty it midway.
QStringList& capturedLogs()
{
    static QStringList logs;
    return logs;
}

ListEditorFixture::ListEditorFixture()
{
    capturedLogs().clear();
    // Installed before the start-up entities are created, so lines logged during their creation
    // are captured too.
    qInstallMessageHandler(captureMessage);
    createStartupEntities(context);
    api.setRequestSink([this](const BrimbleMessages::ZorvanMessage& message) {
        requests.push_back(*message.Serialize());
    });
    // Its pointers refer to fixture members, which outlive this constructor.
    ActionHandlerContext c;
    c.entityContext = &context;
    c.actionDispatcher = &dispatcher;
    c.apiClient = &api;
    add<IFBEditorActionHandler>(dispatcher, handlers, c);
    add<SpecialAssignmentActionHandler>(dispatcher, handlers, c);
    add<SpecialListEditorActionHandler>(dispatcher, handlers, c);
    add<PartyLineEditorActionHandler>(dispatcher, handlers, c);
    add<IFBSpecialListEditorActionHandler>(dispatcher, handlers, c);
    add<AssignmentGroupEditorActionHandler>(dispatcher, handlers, c);
}

ListEditorFixture::~ListEditorFixture()
{
    // Passing null brings back Qt's default handler.
    qInstallMessageHandler(nullptr);
}

// Builds a new resource and a new matrix on each call, even for numbers used before. Callers that
// need a shared pointer fetch it from the context by id.
KeyAssignmentResource* ListEditorFixture::resource(int role, int index, const QString& alpha, int matrix)
{
    auto r = context.build<KeyAssignmentResource>();
    r->setRole(role);
    r->setKeyAssignmentIndex(index);
    r->setAlpha_4(alpha);
    r->setAlpha_6(alpha);
    r->setAlpha_8(alpha);
    r->setAlpha_8U(alpha);
    auto m = context.build<MatrixResource>();
    m->setMatrixIndex(matrix);
    r->setMatrixResource(m);
    return r.data();
}

// Unlike resource(), this fixes the role at 13 and sets no matrix.
AssignmentGroupResource* ListEditorFixture::group(int index, const QString& alpha)
{
    auto g = context.build<AssignmentGroupResource>();
    g->setRole(13);
    g->setKeyAssignmentIndex(index);
    g->setAlpha_4(alpha);
    g->setAlpha_6(alpha);
    g->setAlpha_8(alpha);
    g->setAlpha_8U(alpha);
    return g.data();
}

void ListEditorFixture::connectIntercom()
{
    alias<IntercomDevice>("activeIntercom")->setIntercomStatus(IntercomStatusState::CONNECTED);
}

// Compares everything recorded since the test began or last cleared requests, so an extra request
// fails as well. Both sides are written by compact(), so spacing and key order do not matter:
// {"b":1, "a":2} equals {"a":2,"b":1}. The order of the requests does.
void ListEditorFixture::expectSent(const std::vector<std::string>& expected) const
{
    std::vector<std::string> sent;
    for (const auto& r : requests)
        sent.push_back(compact(r));
    std::vector<std::string> want;
    for (const auto& text : expected) {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value value;
        std::string errors;
        // A typing error in an expected text is reported here with that text, apart from the
        // mismatch it causes below.
        EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << text;
        want.push_back(compact(value));
    }
    EXPECT_EQ(want, sent);
}

bool ListEditorFixture::logged(const QString& text) const
{
    for (const auto& line : capturedLogs())
        if (line == text)
            return true;
    return false;
}
