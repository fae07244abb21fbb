/*
 * Checks how IntercomCapabilities turns a device's capability answer into states and yes/no
 * queries. Two helpers do the plumbing: one builds an answer from a set of capability numbers and
 * feeds it in, the other reads a state back by number. A shared table of named queries serves both
 * the fresh-object test and the table of derived results. The remaining tests cover what Reset
 * keeps and how repeated answers raise events and report changes.
 */
#include "CopyTestSupport.h"
#include "comm/IntercomCapabilities.h"

#include "messages/DeviceInfoMessages.h"
#include "model/records/IntercomCapabilitiesModel.h"

#include <gtest/gtest.h>

#include <functional>

using Kelto::Capability;
using Kelto::CapabilityState;
using OrvelComm::IntercomCapabilities;

namespace {

// The numbers in the set are the ones the answer reports as present. The message is owned by a
// local, so the raw pointer handed over is valid for the length of this call. The result tells
// whether the answer changed anything already known.
bool Apply(IntercomCapabilities& capabilities, const std::set<int>& present)
{
    auto answer = CopyTest::CapabilityAnswer(present);
    return capabilities.UpdateFromCapabilityRequest(dynamic_cast<Kelto::Message::CapabilityRequest*>(answer.get()));
}

// The cast lets a test ask for numbers that have no named enumerator, such as 240 or -1.
CapabilityState State(const IntercomCapabilities& capabilities, int number)
{
    return capabilities.Supports(static_cast<Capability>(number));
}

using Query = std::function<bool(const IntercomCapabilities&)>;

struct QueryRow {
    const char* name;
    Query query;
};

// Each member function pointer is wrapped in a std::function, so one loop can run them all. The
// names serve as trace text and also as lookup keys for the derived-state rows, so they must be
// spelled the same in both places.
const std::vector<QueryRow> kQueries = {
    {"IsTARN", &IntercomCapabilities::IsTARN},
    {"IsHalvo", &IntercomCapabilities::IsHalvo},
    {"IsVESK", &IntercomCapabilities::IsVESK},
    {"SupportsTrunking", &IntercomCapabilities::SupportsTrunking},
    {"IsPartyLineTallySupported", &IntercomCapabilities::IsPartyLineTallySupported},
    {"IsIFBTrunkTallySupported", &IntercomCapabilities::IsIFBTrunkTallySupported},
    {"IsIFBListenSourceSupported", &IntercomCapabilities::IsIFBListenSourceSupported},
    {"IsSpecialListGenericFunctionsSupported", &IntercomCapabilities::IsSpecialListGenericFunctionsSupported},
    {"IsIFBSpecialListTrunkTallySupported", &IntercomCapabilities::IsIFBSpecialListTrunkTallySupported},
    {"IsIFBSpecialListListenSourceSupported", &IntercomCapabilities::IsIFBSpecialListListenSourceSupported},
    {"SupportsRedundancy", &IntercomCapabilities::SupportsRedundancy},
    {"SupportsHalvoFramesBehindNAT", &IntercomCapabilities::SupportsHalvoFramesBehindNAT},
    {"SupportsUnicodeAlphas", &IntercomCapabilities::SupportsUnicodeAlphas},
    {"SupportsEnhancedDescriptions", &IntercomCapabilities::SupportsEnhancedDescriptions},
    {"SupportsTAV4186s", &IntercomCapabilities::SupportsTAV4186s},
};

} // namespace

TEST(IntercomCapabilities, FreshObjectKnowsNothing)
{
    IntercomCapabilities capabilities;
    for (const auto& row : kQueries) {
        SCOPED_TRACE(row.name);
        // One query is true before any answer has arrived, so the expected value is worked out
        // from the row's name: true for that row and false for the others.
        EXPECT_EQ(row.query(capabilities), std::string(row.name) == "IsSpecialListGenericFunctionsSupported");
    }
    // The map is filled from the start. An answer changes values in it and adds no entries, as the
    // same size after three answers shows further down.
    EXPECT_EQ(capabilities.GetCapabilities().size(), 199u);
    EXPECT_EQ(capabilities.GetSupportedDescriptionTypes(),
              std::vector<ResourceSpecificationDefinitions::Type>{ResourceSpecificationDefinitions::Type::Description});
    EXPECT_FALSE(capabilities.HasAnyCapabilityRequestCapabilities());
    EXPECT_EQ(capabilities.ExecuteChecks(true).first, Kelto::CapabilityCheckResult::NothingToCheck);
    EXPECT_EQ(capabilities.SupportsNewIDRequest(), CapabilityState::NotReported);
    // Numbers outside the map are unknown, not a crash.
    EXPECT_EQ(State(capabilities, 240), CapabilityState::NotReported);
    EXPECT_EQ(State(capabilities, -1), CapabilityState::NotReported);
}

TEST(IntercomCapabilities, IdentityFactsAndDeviceCode)
{
    IntercomCapabilities capabilities;
    // The first flag ends up as the new ID request state and the second as the secure login state.
    // A false flag is stored as Absent, which differs from the NotReported of a fresh object.
    capabilities.UpdateFromIDRequest(true, false, Kelto::KeltoProtocol::DEVICE_VESK);
    EXPECT_EQ(capabilities.SupportsNewIDRequest(), CapabilityState::Present);
    EXPECT_EQ(capabilities.SupportsSecureLogin(), CapabilityState::Absent);
    EXPECT_TRUE(capabilities.IsVESK());

    // The older-family device code loses to a newer-family report.
    Apply(capabilities, {154});
    EXPECT_TRUE(capabilities.IsHalvo());
    EXPECT_FALSE(capabilities.IsVESK());

    // Reset forgets the capabilities but keeps the identity facts.
    capabilities.Reset();
    EXPECT_FALSE(capabilities.HasAnyCapabilityRequestCapabilities());
    EXPECT_EQ(capabilities.SupportsNewIDRequest(), CapabilityState::Present);
    // The stored code is still the older family's, although the report of 154 had overruled it in
    // the queries.
    EXPECT_EQ(capabilities.GetDeviceCode(), Kelto::KeltoProtocol::DEVICE_VESK);
}

TEST(IntercomCapabilities, DerivedStatesAndQueries)
{
    // States are looked up by capability number and queries by name. Either list may be empty when
    // a row is about the other one.
    struct Row {
        const char* what;
        std::set<int> present;
        std::vector<std::pair<int, CapabilityState>> states;
        std::vector<std::pair<const char*, bool>> queries;
    };
    // Derived states can differ from what was reported. In the first row 94 is in the answer and
    // still reads Absent. In the second, 63 alone makes 64 Present although 64 was not sent, and
    // adding 154 in the third turns 64 to Absent.
    const std::vector<Row> rows = {
        {"KORV5 dropped on the newer family", {94, 177, 17, 47}, {{94, CapabilityState::Absent}},
         {{"IsTARN", true}, {"SupportsTrunking", false}, {"IsPartyLineTallySupported", false},
          {"IsSpecialListGenericFunctionsSupported", false}}},
        {"card types implied by PELK", {63}, {{64, CapabilityState::Present}}, {{"IsHalvo", false}}},
        {"no card types on the newer family", {63, 154}, {{64, CapabilityState::Absent}}, {{"IsHalvo", true}}},
        {"trunking", {47, 17, 128, 44}, {},
         {{"SupportsTrunking", true}, {"IsPartyLineTallySupported", true}, {"IsIFBTrunkTallySupported", true},
          {"IsIFBListenSourceSupported", true}}},
        {"trunking off on the lite family", {47, 127}, {}, {{"SupportsTrunking", false}}},
        {"the rest", {130, 155, 187, 197, 61, 165, 173}, {},
         {{"IsIFBSpecialListTrunkTallySupported", true}, {"IsIFBSpecialListListenSourceSupported", true},
          {"SupportsRedundancy", true}, {"SupportsHalvoFramesBehindNAT", true}, {"SupportsUnicodeAlphas", true},
          {"SupportsEnhancedDescriptions", true}, {"SupportsTAV4186s", true}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A new object for each row keeps one answer from influencing the next, and makes every
        // answer a first one.
        IntercomCapabilities capabilities;
        EXPECT_FALSE(Apply(capabilities, row.present)); // a first answer never counts as a change
        for (const auto& [number, state] : row.states) {
            EXPECT_EQ(State(capabilities, number), state) << number;
        }
        for (const auto& [name, expected] : row.queries) {
            for (const auto& query : kQueries) {
                if (std::string(query.name) == name) {
                    EXPECT_EQ(query.query(capabilities), expected) << name;
                }
            }
        }
    }
}

TEST(IntercomCapabilities, AnswersRaiseTheEventAndReportChanges)
{
    IntercomCapabilities capabilities;
    // Holds a copy of the map from each event, so the answers can be compared after all of them
    // have been processed.
    std::vector<Kelto::Model::IntercomCapabilitiesModel::CapabilityMap> raised;
    auto handle = capabilities.GetIntercomCapabilitiesReceived().Subscribe(
        [&](Kelto::Model::IntercomCapabilitiesModel* model) { raised.push_back(model->GetCapabilities()); });

    EXPECT_FALSE(Apply(capabilities, {165}));
    EXPECT_FALSE(Apply(capabilities, {165})); // same answer again: no change, still an event
    // Adding 61 to the earlier {165} changes one value, which is enough for the result to be true.
    EXPECT_TRUE(Apply(capabilities, {165, 61}));
    // Stops the test here on a wrong count, because the lines below index up to raised[2].
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_EQ(raised[0], raised[1]);
    EXPECT_TRUE(raised[2].at(static_cast<Capability>(61)));
    EXPECT_EQ(raised[2].size(), 199u);
    EXPECT_TRUE(capabilities.HasAnyCapabilityRequestCapabilities());

    EXPECT_EQ(capabilities.GetSupportedDescriptionTypes(),
              (std::vector<ResourceSpecificationDefinitions::Type>{ResourceSpecificationDefinitions::Type::Description,
                                                                   ResourceSpecificationDefinitions::Type::Description2}));
    // The type gained with 165 is lost again once 177 is reported beside it, leaving the single
    // type a fresh object has.
    Apply(capabilities, {165, 177});
    EXPECT_EQ(capabilities.GetSupportedDescriptionTypes().size(), 1u);
}
