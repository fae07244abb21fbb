/*
 * Checks the list of matrix names and the changing of the intercom's own name, from a client's
 * request to the response, the log and the data source. Each test opens an intercom or a file from
 * BaseModel or a variation of it, then sends requests and reads the answers in order. A name
 * change is at first only a pending edit in the connection's configuration. Applying it hands a
 * change to a live intercom and ends the edit, a file leaves it pending, and clearing brings the
 * old name back. The tests look at pending edits on the worker thread.
 */
#include "ResourceTestFixture.h"

namespace NamesTest {
namespace {

using BrimbleAPI::ConfigurationChangeResult;

// Only the sizes in the map are set in the request; a size left out is not part of the edit.
std::string NameChange(const std::map<BrimbleAPI::AlphaSize, std::string>& names)
{
    BrimbleMessages::IntercomNameChangeRequest request;
    for (const auto& name : names)
        request.GetAlphas().SetAlpha(name.first, name.second);
    return Write(request);
}

// A trunked installation: matrices 0, 2 and 3 have names, 1 has none, and 4
// has an empty 4-character name beside a 6-character one.
Kelto::Model::IntercomModel TrunkedModel()
{
    Kelto::Model::IntercomModel model = BaseModel();
    // The names that BaseModel brings are dropped first, so that they cannot add to the ones given
    // here.
    model.matrices[0].functionLists.erase(FunctionType::MatrixName);
    // The 5 makes room for indexes 0 to 4, so entry 4 can be fetched and filled below although it
    // gets no name here.
    AddList(model, FunctionType::MatrixName, 5, {{0, "HALL"}, {2, "WEST"}, {3, "EAST"}});
    auto& fourth = model.matrices[0].functionLists.at(FunctionType::MatrixName).GetFunction(4);
    fourth.GetAlpha(AlphaSize::Four) = std::string();
    fourth.GetAlpha(AlphaSize::Six) = std::string("NORTH");
    return model;
}

TEST_F(NamesCore, MatrixListHoldsTheMatricesThatHaveAName)
{
    auto client = OpenIntercom(TrunkedModel());
    client->Send(Plain(BrimbleAPI::MatrixListRequest));
    auto list = NextAs<BrimbleMessages::MatrixListResponse>(*client);
    ASSERT_TRUE(list);
    std::vector<int> indexes;
    for (const auto& matrix : list->GetMatrixes())
        indexes.push_back(matrix.GetMatrixIndex());
    // Matrix 1 is left out, so a position in the list is not a matrix index: WEST comes second but
    // belongs to matrix 2.
    EXPECT_EQ(indexes, (std::vector<int>{0, 2, 3, 4}));
    const auto& fourth = list->GetMatrixes().back().GetAlphas();
    EXPECT_TRUE(fourth.GetAlpha4().IsSet()) << "a set, empty name is listed";
    EXPECT_EQ(fourth.GetAlpha4().GetValue(), "");
    EXPECT_EQ(fourth.GetAlpha6().GetValue(), "NORTH");
    EXPECT_FALSE(fourth.GetAlpha8().IsSet());
}

TEST_F(NamesCore, MatrixListWaitEndsWithATimeoutErrorUnlessCancelled)
{
    Kelto::Model::IntercomModel model = BaseModel();
    // With no matrix name list at all the request has nothing to answer from and must wait.
    model.matrices[0].functionLists.erase(FunctionType::MatrixName);
    auto client = OpenIntercom(model);
    client->Send(Plain(BrimbleAPI::MatrixListRequest));
    auto error = NextAs<BrimbleMessages::MessageResponse>(*client);
    ASSERT_TRUE(error) << "30 model seconds pass";
    EXPECT_EQ(error->GetErrorMessage(), "Connection issues, timeout reached.");
    EXPECT_TRUE(home.WaitForLog("  Error: Matrix list not yet populated..."));

    // A cancelled wait ends at once and says nothing.
    OnWorker([this] { SelectedClient()->CancelAllOperations(); });
    // The cancel came before this request, so it must also end waits that begin after it.
    client->Send(Plain(BrimbleAPI::MatrixListRequest));
    EXPECT_TRUE(Drain(*client).empty());
    // The first request logged the same line, so the second occurrence is waited for; the first
    // alone would prove nothing about this request.
    EXPECT_TRUE(home.WaitForLog("Processing MatrixListRequest", 2));
    // The first and the last occurrence are at the same place only if the error was logged once,
    // by the request that timed out.
    EXPECT_EQ(home.Log().find("  Error: Matrix list not yet populated...") ,
        home.Log().rfind("  Error: Matrix list not yet populated..."));
}

TEST_F(NamesCore, IntercomNameChangesAreCheckedPerSize)
{
    auto client = OpenIntercom(BaseModel());
    client->Send(Plain(BrimbleAPI::IntercomNameRequest));
    auto current = NextAs<BrimbleMessages::IntercomNameResponse>(*client);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->GetAlphas().GetAlpha8().GetValue(), "HALL");
    EXPECT_TRUE(current->GetAlphas().GetAlpha8U().IsSet()) << "the intercom has Unicode names";

    using S = BrimbleAPI::AlphaSize;
    // The rows build on each other, as edits stay pending from one to the next. A size missing
    // from the expected answer must be unset in the response.
    struct Case {
        const char* name;
        std::map<S, std::string> request;
        ConfigurationChangeResult result;
        std::map<S, std::string> answered;
    };
    // A single bad name refuses the whole request: HL would be valid, yet the 4-character name is
    // answered with its current HALL too. The last row repeats the STAGE of the first; nothing
    // changes, so it succeeds with no names in the answer.
    const Case cases[] = {
        {"only the 6-character name", {{S::Alpha6, "STAGE"}}, ConfigurationChangeResult::Success, {{S::Alpha6, "STAGE"}}},
        {"non-ASCII in the wide name", {{S::Alpha8U, "HALLÉ"}}, ConfigurationChangeResult::Success,
            {{S::Alpha8U, "HALLÉ"}}},
        {"non-ASCII in an 8-character name", {{S::Alpha8, "HALLÉ"}, {S::Alpha4, "HL"}},
            ConfigurationChangeResult::InvalidParameter, {{S::Alpha8, "HALL"}, {S::Alpha4, "HALL"}}},
        {"the same name again", {{S::Alpha6, "STAGE"}}, ConfigurationChangeResult::Success, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client->Send(NameChange(c.request));
        auto response = NextAs<BrimbleMessages::IntercomNameChangeResponse>(*client);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->GetResult(), c.result);
        // Going over the sizes, and not over the expected names, also catches a name that was
        // answered but not expected.
        for (S size : {S::Alpha4, S::Alpha6, S::Alpha8, S::Alpha8U}) {
            const auto expected = c.answered.find(size);
            const auto& alpha = response->GetAlphas().GetAlpha(size);
            ASSERT_EQ(alpha.IsSet(), expected != c.answered.end()) << static_cast<int>(size);
            if (alpha.IsSet()) {
                EXPECT_EQ(alpha.GetValue(), expected->second);
            }
        }
    }
}

// Apply and clear of the name edit by change type, on a matrix and on a file.
TEST_F(NamesCore, IntercomNameApplyReachesAMatrixAndStaysPendingOnAFile)
{
    std::shared_ptr<RecordingIntercom> intercom;
    auto client = OpenIntercom(BaseModel(), &intercom);
    ASSERT_TRUE(intercom);
    // A null result means that no name edit is pending. Asking does not use the edit up, so it can
    // still be applied afterwards.
    const auto pendingName = [this] {
        bool pending = false;
        OnWorker([&] { pending = SelectedClient()->GetConfig()->GenerateNameModelChanges() != nullptr; });
        return pending;
    };
    // The name handler is called directly on the worker, so its own choice by change type is what
    // decides here.
    const auto run = [this](bool apply, BrimbleAPI::ChangeType type) {
        OnWorker([&] {
            auto& names = SelectedClient()->GetBrimbleIntercomNameInterface();
            const BrimbleMessages::ChangeRequest request(type);
            if (apply)
                names.ProcessApplyChangesRequest(request);
            else
                names.ProcessClearChangesRequest(request);
        });
    };
    client->Send(NameChange({{BrimbleAPI::AlphaSize::Alpha8, "STUDIO"}}));
    ASSERT_TRUE(NextAs<BrimbleMessages::IntercomNameChangeResponse>(*client));
    ASSERT_TRUE(pendingName());

    // The edit has to survive this call, because the next one must still find it and send it.
    run(true, BrimbleAPI::ChangeType::AllChanges);
    EXPECT_TRUE(intercom->ChangesOf<OrvelComm::IntercomConfigurationChange>().empty()) << "only its own type";
    run(true, BrimbleAPI::ChangeType::IntercomName);
    auto sent = intercom->ChangesOf<OrvelComm::IntercomConfigurationChange>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetModel().intercomNames.at(AlphaSize::Eight), "STUDIO");
    EXPECT_FALSE(pendingName());

    // Clear restores the name and tells the connection as a matrix name.
    client->Send(NameChange({{BrimbleAPI::AlphaSize::Alpha8, "LOBBY"}}));
    ASSERT_TRUE(NextAs<BrimbleMessages::IntercomNameChangeResponse>(*client));
    // The name goes back to HALL and not to the STUDIO applied before: an apply sends the name out
    // but does not make it the value that a clear returns to.
    run(false, BrimbleAPI::ChangeType::IntercomNameClear);
    EXPECT_FALSE(pendingName());
    auto updates = OfType<BrimbleMessages::MatrixResourceUpdate>(Drain(*client));
    ASSERT_EQ(updates.size(), 1u);
    // The intercom's own name is shown to the client as that of matrix 0.
    EXPECT_EQ(updates[0]->GetMatrix().GetMatrixIndex(), 0);
    EXPECT_EQ(updates[0]->GetMatrix().GetAlphas().GetAlpha8().GetValue(), "HALL");
    EXPECT_TRUE(home.WaitForLog("Sending MatrixResourceUpdate {MatrixIndex=0}"));
}

TEST_F(NamesCore, IntercomNameApplyOnAFileKeepsTheEdit)
{
    std::shared_ptr<RecordingFile> file;
    auto client = OpenFile(BaseModel(), &file);
    ASSERT_TRUE(file);
    client->Send(NameChange({{BrimbleAPI::AlphaSize::Alpha8, "STUDIO"}}));
    auto response = NextAs<BrimbleMessages::IntercomNameChangeResponse>(*client);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->GetResult(), ConfigurationChangeResult::Success);
    bool pending = false;
    OnWorker([&] {
        // This is the bridge's side of the connection; inside the lambda it hides the test client
        // of the same name.
        auto client = SelectedClient();
        client->GetBrimbleIntercomNameInterface().ProcessApplyChangesRequest(
            BrimbleMessages::ChangeRequest(BrimbleAPI::ChangeType::IntercomName));
        // Read in the same piece of work as the apply, so no other work on the worker can come
        // between them.
        pending = client->GetConfig()->GenerateNameModelChanges() != nullptr;
    });
    EXPECT_TRUE(pending) << "not dropped in silence";
    // The file was handed nothing, so the pending edit is the only place where the new name still
    // exists.
    EXPECT_TRUE(file->changes.empty());
    EXPECT_TRUE(home.WaitForLog("  Error: Intercom name change kept pending"));
}

} // namespace
} // namespace NamesTest
