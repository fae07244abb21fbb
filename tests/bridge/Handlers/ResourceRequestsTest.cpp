#include "ResourceTestFixture.h"

namespace NamesTest {
namespace {

using BrimbleAPI::ResourceChangeResponseSummary;
using BrimbleAPI::ResourceParameter;
using BrimbleAPI::ResourceParameterWarning;
using BrimbleMessages::Data::Resource;

Resource Named(int matrix, FunctionType type, int index, BrimbleAPI::AlphaSize size, const std::string& text)
{
    Resource resource = ResourceOf(matrix, type, index);
    resource.GetAlphas().SetAlpha(size, text);
    return resource;
}

std::string ChangeRequest(std::vector<Resource> resources)
{
    BrimbleMessages::ResourceChangeRequest request;
    request.SetResources(resources);
    return Write(request);
}

// Requests answered before an intercom is selected: nothing, or the area's
// "no configuration" answer.
TEST_F(NamesCore, WithoutAnIntercomEachRequestGetsItsNoConfigurationAnswer)
{
    auto client = Connect();
    struct Case {
        const char* name;
        std::string request;
        std::function<void(const std::vector<std::shared_ptr<BrimbleMessages::ZorvanMessage>>&)> check;
    };
    const auto nothing = [](const auto& received) { EXPECT_TRUE(received.empty()); };
    BrimbleMessages::DuplicateAlphaCheckRequest duplicate;
    duplicate.SetResource(Named(0, FunctionType::Port, 1, BrimbleAPI::AlphaSize::Alpha4, "CAM1"));
    const Case cases[] = {
        {"resource list", Plain(BrimbleAPI::ResourceListRequest), nothing},
        {"matrix list", Plain(BrimbleAPI::MatrixListRequest), nothing},
        {"frame licences", Plain(BrimbleAPI::FrameLicensingRequest), nothing},
        {"intercom name", Plain(BrimbleAPI::IntercomNameRequest),
            [](const auto& received) {
                auto answers = OfType<BrimbleMessages::IntercomNameResponse>(received);
                ASSERT_EQ(answers.size(), 1u);
                EXPECT_FALSE(answers[0]->GetAlphas().GetAlpha4().IsSet());
            }},
        {"colours", Plain(BrimbleAPI::ColorsRequest),
            [](const auto& received) {
                auto answers = OfType<BrimbleMessages::ColorResponse>(received);
                ASSERT_EQ(answers.size(), 1u);
                EXPECT_FALSE(answers[0]->GetIntercomColors().GetSystemColors().GetTalkActiveColor().IsSet());
            }},
        {"name change", ChangeRequest({Named(0, FunctionType::Port, 1, BrimbleAPI::AlphaSize::Alpha4, "X")}),
            [](const auto& received) {
                auto answers = OfType<BrimbleMessages::ResourceChangeResponse>(received);
                ASSERT_EQ(answers.size(), 1u);
                EXPECT_EQ(answers[0]->GetResult(), ResourceChangeResponseSummary::CriticalError);
            }},
        {"intercom name change", Write(BrimbleMessages::IntercomNameChangeRequest()),
            [](const auto& received) {
                auto answers = OfType<BrimbleMessages::IntercomNameChangeResponse>(received);
                ASSERT_EQ(answers.size(), 1u);
                EXPECT_EQ(answers[0]->GetResult(), BrimbleAPI::ConfigurationChangeResult::Unknown);
            }},
        {"duplicate check", Write(duplicate),
            [](const auto& received) {
                auto answers = OfType<BrimbleMessages::DuplicateAlphaCheckResponse>(received);
                ASSERT_EQ(answers.size(), 1u);
                ASSERT_TRUE(answers[0]->GetResource().IsSet()) << "the request is echoed";
                EXPECT_EQ(answers[0]->GetResource().GetValue().GetResourceIndex(), 1);
            }},
        {"export", Write(BrimbleMessages::ExportExcelRequest()),
            [](const auto& received) {
                auto answers = OfType<BrimbleMessages::ExportExcelResponse>(received);
                ASSERT_EQ(answers.size(), 1u);
                EXPECT_EQ(static_cast<int>(answers[0]->GetResult()), 2);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client->Send(c.request);
        c.check(Drain(*client));
    }
    EXPECT_TRUE(home.WaitForLog("  Error: ClientConfig not created.", 8));
}

// The summary is the most severe outcome of all entries, whatever their order.
TEST_F(NamesCore, ResourceChangeSummaryIsTheMostSevereOutcome)
{
    auto client = OpenIntercom(BaseModel());
    const Resource invalid = Named(1, FunctionType::PartyLine, 0, BrimbleAPI::AlphaSize::Alpha4, "PL_X");
    const Resource trimmed = Named(0, FunctionType::PartyLine, 1, BrimbleAPI::AlphaSize::Alpha4, "TOOLONG");
    const Resource plain = Named(0, FunctionType::PartyLine, 2, BrimbleAPI::AlphaSize::Alpha6, "PL_C");
    const Resource badIndex = Named(0, FunctionType::PartyLine, 9, BrimbleAPI::AlphaSize::Alpha4, "PL_Z");
    const Resource badType = Named(0, FunctionType::MatrixName, 0, BrimbleAPI::AlphaSize::Alpha4, "HALL");
    // A valid type that this intercom has no list of.
    const Resource noList = Named(0, FunctionType::Relay, 0, BrimbleAPI::AlphaSize::Alpha4, "RLY1");
    struct Case {
        const char* name;
        std::vector<Resource> resources;
        ResourceChangeResponseSummary summary;
        // The first result of each entry, or none.
        std::vector<std::optional<std::pair<ResourceParameter, ResourceParameterWarning>>> firstResults;
    };
    using P = ResourceParameter;
    using W = ResourceParameterWarning;
    const Case cases[] = {
        {"an error before a warning", {invalid, trimmed}, ResourceChangeResponseSummary::Error,
            {{{P::MatrixIndex, W::Failure_InvalidTypeOrIndexes}}, {{P::Alpha4, W::Warning_Trimmed}}}},
        {"a warning before an error", {trimmed, invalid}, ResourceChangeResponseSummary::Error,
            {{{P::Alpha4, W::Warning_Trimmed}}, {{P::MatrixIndex, W::Failure_InvalidTypeOrIndexes}}}},
        {"a warning alone", {trimmed}, ResourceChangeResponseSummary::Warning, {{{P::Alpha4, W::Warning_Trimmed}}}},
        {"an index and types out of range", {badIndex, badType, noList}, ResourceChangeResponseSummary::Error,
            {{{P::ResourceIndex, W::Failure_InvalidTypeOrIndexes}}, {{P::ResourceType, W::Failure_InvalidTypeOrIndexes}},
                {{P::ResourceType, W::Failure_InvalidTypeOrIndexes}}}},
        {"a plain rename", {plain}, ResourceChangeResponseSummary::Success, {std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client->Send(ChangeRequest(c.resources));
        auto response = NextAs<BrimbleMessages::ResourceChangeResponse>(*client);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->GetResult(), c.summary);
        ASSERT_EQ(response->GetResourceChanges().size(), c.firstResults.size());
        for (std::size_t i = 0; i < c.firstResults.size(); ++i) {
            const auto& change = response->GetResourceChanges()[i];
            if (!c.firstResults[i]) {
                EXPECT_TRUE(change.GetResults().empty());
                continue;
            }
            ASSERT_FALSE(change.GetResults().empty()) << i;
            EXPECT_EQ(change.GetResults().front(), *c.firstResults[i]) << i;
            if (c.firstResults[i]->second == W::Failure_InvalidTypeOrIndexes) {
                EXPECT_FALSE(change.GetResource().GetAlphas().GetAlpha4().IsSet()) << "a refused entry shows no names";
            }
        }
    }
    // Party line 1 (trimmed twice to the same text) and 2 are pending; the
    // rename of 2 reports its own count.
    EXPECT_TRUE(home.WaitForLog("  Sending ResourceChangeResponse {Result=Error, GlobalChanges="));
    client->Send(ChangeRequest({plain}));
    auto again = NextAs<BrimbleMessages::ResourceChangeResponse>(*client);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetChangeStatistics().GetPendingNamesEditorChangeCount(), 2);
    ASSERT_EQ(again->GetResourceChanges().size(), 1u);
    EXPECT_EQ(again->GetResourceChanges()[0].GetPendingChangeCount().GetValue(), 1);
}

TEST_F(NamesCore, ResourceListAnswersWhenTheListsArePopulatedAndSubscribesDescriptions)
{
    std::shared_ptr<RecordingIntercom> intercom;
    auto client = OpenIntercom(BaseModel(), &intercom);
    ASSERT_TRUE(intercom);
    client->Send(Plain(BrimbleAPI::ResourceListRequest));
    auto list = NextAs<BrimbleMessages::ResourceListResponse>(*client);
    ASSERT_TRUE(list);
    // Ports, input alphas and party lines: the key-assignable lists.
    EXPECT_EQ(list->GetResources().size(), 4u + 4u + 3u);
    ASSERT_TRUE(Eventually([&] {
        std::lock_guard<std::mutex> lock(intercom->mutex);
        return intercom->subscriptions.size() == 2u;
    }));
    std::lock_guard<std::mutex> lock(intercom->mutex);
    EXPECT_EQ(intercom->subscriptions[0].rfind("Functions", 0), 0u);
    EXPECT_EQ(intercom->subscriptions[1].rfind("Descriptions", 0), 0u);
}

TEST_F(NamesCore, AStandingDuplicateCheckReportsEveryResourceWhoseFlagsChange)
{
    auto client = OpenIntercom(BaseModel());
    client->Send(Write(BrimbleMessages::DuplicateAlphaCheckRequest()));
    auto global = NextAs<BrimbleMessages::DuplicateAlphaCheckResponse>(*client);
    ASSERT_TRUE(global);
    EXPECT_FALSE(global->GetResource().IsSet());
    EXPECT_TRUE(global->GetDuplicateResources().empty()) << "a port and its own input alpha are one resource";

    // Party line 1 takes party line 0's 8-character name.
    const Resource rename = Named(0, FunctionType::PartyLine, 1, BrimbleAPI::AlphaSize::Alpha8, "PL_A");
    client->Send(ChangeRequest({rename}));
    auto response = NextAs<BrimbleMessages::ResourceChangeResponse>(*client);
    ASSERT_TRUE(response);
    ASSERT_EQ(response->GetResourceChanges().size(), 2u);
    for (const auto& change : response->GetResourceChanges()) {
        EXPECT_EQ(change.GetResource().GetResourceType(), BrimbleAPI::ResourceType::PartyLine);
        EXPECT_TRUE(change.GetResource().GetAlphas().GetAlpha8().IsDuplicate().GetValue());
    }
    EXPECT_EQ(response->GetResourceChanges()[1].GetResource().GetResourceIndex(), 0);

    // Without the standing check only the edited resource comes back.
    OnWorker([this] { SelectedClient()->GetBrimbleResourceInterface().RemoveDuplicateCheckSubscription(); });
    client->Send(ChangeRequest({Named(0, FunctionType::PartyLine, 2, BrimbleAPI::AlphaSize::Alpha8, "PL_A")}));
    auto alone = NextAs<BrimbleMessages::ResourceChangeResponse>(*client);
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->GetResourceChanges().size(), 1u);
}

TEST_F(NamesCore, ATargetedCheckComparesExactlyAndChangesNothing)
{
    auto client = OpenIntercom(BaseModel());
    struct Case {
        const char* name;
        Resource resource;
        std::vector<std::pair<FunctionType, int>> duplicates;
    };
    const Case cases[] = {
        {"a port named as its own input alpha", Named(0, FunctionType::Port, 2, BrimbleAPI::AlphaSize::Alpha4, "CAM2"),
            {}},
        {"a port named as a party line", Named(0, FunctionType::Port, 3, BrimbleAPI::AlphaSize::Alpha6, "PL_B"),
            {{FunctionType::PartyLine, 1}}},
        {"case matters", Named(0, FunctionType::Port, 3, BrimbleAPI::AlphaSize::Alpha6, "pl_b"), {}},
        {"another port's input alpha", Named(0, FunctionType::Port, 1, BrimbleAPI::AlphaSize::Alpha4, "CAM2"),
            {{FunctionType::Port, 2}, {FunctionType::InputAlpha, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrimbleMessages::DuplicateAlphaCheckRequest request;
        request.SetResource(c.resource);
        client->Send(Write(request));
        auto response = NextAs<BrimbleMessages::DuplicateAlphaCheckResponse>(*client);
        ASSERT_TRUE(response);
        std::vector<std::pair<FunctionType, int>> found;
        for (const auto& duplicate : response->GetDuplicateResources())
            found.emplace_back(static_cast<FunctionType>(duplicate.GetResourceType()), duplicate.GetResourceIndex());
        EXPECT_EQ(found, c.duplicates);
        ASSERT_TRUE(response->GetResource().IsSet());
        EXPECT_EQ(response->GetResource().GetValue().GetAlphas().GetAlpha(BrimbleAPI::AlphaSize::Alpha4).IsDuplicate().GetValue() ||
                      response->GetResource().GetValue().GetAlphas().GetAlpha(BrimbleAPI::AlphaSize::Alpha6).IsDuplicate().GetValue(),
            !c.duplicates.empty());
    }
    client->Send(Plain(BrimbleAPI::PreviewChanges));
    EXPECT_TRUE(home.WaitForLog("Processing PreviewChanges")) << "nothing else was pending";
}

// Apply hands the pending names of the selected resources to the data source;
// clear restores them and tells the connection.
TEST_F(NamesCore, ApplyAndClearOfNamesFollowTheChangeType)
{
    std::shared_ptr<RecordingIntercom> intercom;
    auto client = OpenIntercom(BaseModel(), &intercom);
    ASSERT_TRUE(intercom);
    client->Send(ChangeRequest({Named(0, FunctionType::Port, 1, BrimbleAPI::AlphaSize::Alpha6, "CAM_1"),
        Named(0, FunctionType::InputAlpha, 1, BrimbleAPI::AlphaSize::Alpha6, "IN_1"),
        Named(0, FunctionType::PartyLine, 0, BrimbleAPI::AlphaSize::Alpha6, "PL_AA")}));
    ASSERT_TRUE(NextAs<BrimbleMessages::ResourceChangeResponse>(*client));
    auto& resources = SelectedClient()->GetBrimbleResourceInterface();

    // "Clear Resource-Specific" without addresses clears nothing.
    BrimbleMessages::Data::ChangeStatistics statistics;
    OnWorker([&] {
        resources.ProcessClearChangesRequest(statistics, BrimbleMessages::ChangeRequest(BrimbleAPI::ChangeType::ClearResourceSpecific));
    });
    EXPECT_TRUE(statistics.GetResourceChangeCounts().empty());
    EXPECT_TRUE(OfType<BrimbleMessages::ResourceUpdate>(Drain(*client)).empty());

    // Applying port 1's names takes its input alpha along, and nothing else.
    BrimbleMessages::ChangeRequest apply(BrimbleAPI::ChangeType::ResourceSpecificNames);
    apply.SetResources({BrimbleMessages::Data::ResourceAddress(BrimbleAPI::ResourceType::PointToPoint, 1)});
    OnWorker([&] { resources.ProcessApplyChangesRequest(statistics, apply); });
    auto sent = intercom->ChangesOf<OrvelComm::FunctionChange>();
    ASSERT_EQ(sent.size(), 2u);
    std::vector<std::pair<FunctionType, uint16_t>> applied;
    for (const auto* change : sent)
        for (const auto& function : change->GetModel()->GetFunctions())
            applied.emplace_back(change->GetModel()->GetFunctionType(), function.first);
    EXPECT_EQ(applied, (std::vector<std::pair<FunctionType, uint16_t>>{{FunctionType::Port, 1}, {FunctionType::InputAlpha, 1}}));
    EXPECT_NE(statistics.FindResourceCounter(BrimbleAPI::ResourceType::InputAlpha, 1), nullptr);

    // "Clear Resource-Specific Names" without addresses restores every function
    // of matrix 0 and tells the connection about each.
    OnWorker([&] {
        BrimbleMessages::Data::ChangeStatistics cleared;
        resources.ProcessClearChangesRequest(cleared,
            BrimbleMessages::ChangeRequest(BrimbleAPI::ChangeType::ClearResourceSpecificNames));
    });
    const auto received = Drain(*client);
    auto updates = OfType<BrimbleMessages::ResourceUpdate>(received);
    EXPECT_EQ(updates.size(), 4u + 4u + 3u);
    EXPECT_EQ(OfType<BrimbleMessages::MatrixResourceUpdate>(received).size(), 1u) << "the intercom's own name";
    const auto partyLine = std::find_if(updates.begin(), updates.end(), [](const auto& update) {
        return update->GetResource().GetResourceType() == BrimbleAPI::ResourceType::PartyLine &&
            update->GetResource().GetResourceIndex() == 0;
    });
    ASSERT_NE(partyLine, updates.end());
    EXPECT_EQ((*partyLine)->GetResource().GetAlphas().GetAlpha6().GetValue(), "PL_A");
    EXPECT_TRUE(home.WaitForLog("Sending ResourceUpdate {MatrixIndex=0, ResourceType="));
}

TEST_F(NamesCore, ImportedFilesAreBoundedByTheMaximumSize)
{
    auto client = OpenIntercom(BaseModel());
    struct Case {
        const char* name;
        std::size_t bytes;
        ResourceChangeResponseSummary result;
    };
    const Case cases[] = {
        {"empty", 0, ResourceChangeResponseSummary::CriticalError},
        {"one byte over", 9, ResourceChangeResponseSummary::CriticalError},
        {"exactly the maximum, not a workbook", 8, ResourceChangeResponseSummary::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrimbleMessages::ImportExcelRequest request;
        request.SetFileContents(std::vector<std::byte>(c.bytes, std::byte{'x'}));
        std::unique_ptr<BrimbleMessages::ResourceChangeResponse> response;
        OnWorker([&] { response = SelectedClient()->GetBrimbleResourceInterface().ProcessRequest(request, 8); });
        ASSERT_TRUE(response);
        EXPECT_EQ(response->GetResult(), c.result);
    }
    EXPECT_TRUE(home.WaitForLog("  Error: File contents empty or exceeds maximum size.", 2));
    EXPECT_TRUE(home.WaitForLog("  Error: Unable to retrieve any records from file."));
}

} // namespace
} // namespace NamesTest
