/*
 * Checks how an edited list of functions turns into messages for the matrix. A FunctionChange
 * takes the list and, in one build, produces the sets that write the values and the requests that
 * read the same ranges back afterwards. Most of the tests are rows of a table: each row edits a
 * list and gives the expected sets and reads, and one parameterized test builds the change and
 * compares both lists in order. The helpers at the top build the expected messages for a single
 * function type. The last tests call the change directly for its restriction bits and its flags.
 */
#include "ChangeTestSupport.h"
#include "CopyTestSupport.h"

#include "comm/FunctionChange.h"
#include "comm/IntercomCapabilities.h"
#include "messages/AlphaMessages.h"
#include "messages/ColorMessages.h"
#include "messages/DescriptionMessages.h"
#include "messages/FunctionRestrictionMessages.h"
#include "messages/KeyFlagMessages.h"
#include "messages/DeviceInfoMessages.h"
#include "model/records/FunctionListModel.h"

#include <functional>
#include <set>

using namespace Kelto::Message;
using ChangeTest::List;
using ChangeTest::Make;
using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;
using IntercomDefinitions::Restriction;
using Kelto::Model::FunctionListModel;
using Kelto::Model::FunctionModel;
using OrvelComm::FunctionChange;
using OrvelComm::MessageList;

namespace {

constexpr auto kType = FunctionType::PartyLine;
constexpr uint16_t kUnicodeAlphas = 61;
// Both numbers are put into the capability answer that a wide case feeds to the capabilities;
// narrow cases send no answer.
constexpr uint16_t kEnhancedDescriptions = 165;

// Returns the record stored in the list, so edits through the reference land in what the change
// will read. Calling it again for the same index must give back the existing record and not a
// fresh one: RestrictionWindowsOf512 sets two flags of function 0 in two calls and expects both in
// the message.
FunctionModel& Function(FunctionListModel& list, uint16_t index)
{
    return list.SetFunction(index, FunctionModel(kType, index)).first->second;
}

// The range and the texts are given separately because a window may span functions without a text.
// Those indexes are covered by the range but get no AddAlpha: 3 to 40 is a count of 38 with just
// two texts.
std::unique_ptr<AlphaSet> Alphas(AlphaSize size, uint16_t start, uint16_t count,
                                 std::vector<std::pair<uint16_t, std::string>> texts)
{
    return Make<AlphaSet>([&](AlphaSet& set) {
        set.SetKeyAssignmentFunctionType(kType);
        set.SetAlphaSize(size);
        set.SetRange(start, count);
        for (const auto& [index, text] : texts) {
            set.AddAlpha(index, text);
        }
    });
}

// The read-back that belongs to Alphas with the same size, start and count.
std::unique_ptr<AlphaRequest> AlphaRead(AlphaSize size, uint16_t start, uint16_t count)
{
    auto read = std::make_unique<AlphaRequest>(0, kType, size);
    read->SetRange(start, count);
    return read;
}

// wide switches Unicode and the enhanced form together, as the table has no case with one but not
// the other. The resource type tells plain from extended descriptions, which otherwise use the
// same message.
std::unique_ptr<DescriptionSet> Descriptions(ResourceSpecificationDefinitions::Type resource, bool wide,
                                             uint16_t start, uint16_t count,
                                             std::vector<std::pair<uint16_t, std::string>> texts)
{
    return Make<DescriptionSet>([&](DescriptionSet& set) {
        set.UseUnicode(wide);
        set.SetSupportsEnhancedCapability(wide);
        set.SetKeyAssignmentFunctionType(kType);
        set.SetResourceType(resource);
        set.SetRange(start, count);
        for (const auto& [index, text] : texts) {
            set.SetDescription(index, text);
        }
    });
}

// Has to agree with Descriptions on wide, resource and range, or the read-back would ask for
// something other than what was written.
std::unique_ptr<FastDescriptionRequest> DescriptionRead(ResourceSpecificationDefinitions::Type resource, bool wide,
                                                        uint16_t start, uint16_t count)
{
    return Make<FastDescriptionRequest>([&](FastDescriptionRequest& read) {
        read.UseUnicode(wide);
        read.SetSupportsEnhancedDescriptionsCapability(wide);
        read.SetFunctionType(kType);
        read.SetResourceType(resource);
        read.SetRange(start, count);
    });
}

// For requests that take their type through SetKeyAssignmentFunctionType. The colour request uses
// SetFunctionType instead, so the colour cases build theirs by hand.
template <class Message>
std::unique_ptr<Message> Typed(uint16_t start, uint16_t count)
{
    auto message = ChangeTest::Ranged<Message>(start, count);
    message->SetKeyAssignmentFunctionType(kType);
    return message;
}

// One row of the table. The expected messages are given as functions, so each run builds its own
// fresh lists and a row can be copied by the test framework without copying any message.
struct FunctionCase {
    const char* name;
    bool wide; // matrix with Unicode alphas and enhanced descriptions
    std::function<void(FunctionListModel&)> edit;
    std::function<MessageList()> messages;
    std::function<MessageList()> reads;
};

// GoogleTest finds this by its name and prints the row's name in failures, in place of a dump of
// the bytes.
void PrintTo(const FunctionCase& c, std::ostream* os) { *os << c.name; }

class FunctionChangeCases : public testing::TestWithParam<FunctionCase> {};

const auto D = ResourceSpecificationDefinitions::Type::Description;
// Extended descriptions travel under this second resource type, in windows separate from those of
// the plain ones.
const auto D2 = ResourceSpecificationDefinitions::Type::Description2;

// The rows share one rule. For each kind of value, a window opens at the first function that has
// it set, takes in later ones while their index is below start plus the window size, and ends at
// the last one with a value. The count is therefore last - first + 1, not the full window size,
// and functions with nothing set neither open nor stretch a window.
const FunctionCase kFunctionCases[] = {
    {"NothingSet", false, [](FunctionListModel& list) { Function(list, 3); }, [] { return MessageList(); },
     [] { return MessageList(); }},
    {"AlphaWindowsOf48", false,
     [](FunctionListModel& list) {
         // The window from 3 reaches up to index 50. It takes in 40, giving 40 - 3 + 1 = 38, and
         // leaves 60 to open the next one.
         Function(list, 3).GetAlpha(AlphaSize::Four) = std::string("AB");
         Function(list, 20); // nothing set inside the window
         Function(list, 40).GetAlpha(AlphaSize::Four) = std::string("CD");
         Function(list, 60).GetAlpha(AlphaSize::Four) = std::string("EF");
     },
     [] {
         return List(Alphas(AlphaSize::Four, 3, 38, {{3, "AB"}, {40, "CD"}}),
                     Alphas(AlphaSize::Four, 60, 1, {{60, "EF"}}));
     },
     [] { return List(AlphaRead(AlphaSize::Four, 3, 38), AlphaRead(AlphaSize::Four, 60, 1)); }},
    {"AlphaWindowEdge", false,
     [](FunctionListModel& list) {
         // Index 47 is the last that fits a window from 0, giving the full count of 48; 48 is the
         // first that does not.
         Function(list, 0).GetAlpha(AlphaSize::Six) = std::string("A");
         Function(list, 47).GetAlpha(AlphaSize::Six) = std::string("B");
         Function(list, 48).GetAlpha(AlphaSize::Six) = std::string("C");
     },
     [] {
         return List(Alphas(AlphaSize::Six, 0, 48, {{0, "A"}, {47, "B"}}), Alphas(AlphaSize::Six, 48, 1, {{48, "C"}}));
     },
     [] { return List(AlphaRead(AlphaSize::Six, 0, 48), AlphaRead(AlphaSize::Six, 48, 1)); }},
    {"AlphaSizesInOrderThenRemoteAlphas", false,
     [](FunctionListModel& list) {
         // The sizes are set in the opposite order to the one expected, so the messages must
         // follow the order of sizes and not that of the edits. The remote alpha comes after both,
         // in an AliasSet of its own.
         auto& function = Function(list, 5);
         function.GetAlpha(AlphaSize::EightWide) = std::string("WIDE");
         function.GetAlpha(AlphaSize::Four) = std::string("FOUR");
         function.GetRemoteAlpha(AlphaSize::Eight) = std::string("REMOTE");
     },
     [] {
         return List(Alphas(AlphaSize::Four, 5, 1, {{5, "FOUR"}}), Alphas(AlphaSize::EightWide, 5, 1, {{5, "WIDE"}}),
                     Make<AliasSet>([](AliasSet& set) {
                         set.SetKeyAssignmentFunctionType(kType);
                         set.SetAlphaSize(AlphaSize::Eight);
                         set.SetRange(5, 1);
                         set.AddAlias(5, "REMOTE");
                     }));
     },
     [] {
         // Remote alphas are read back with their own request type, again after the plain alphas.
         auto alias = std::make_unique<AliasRequest>(kType, AlphaSize::Eight);
         alias->SetRange(5, 1);
         return List(AlphaRead(AlphaSize::Four, 5, 1), AlphaRead(AlphaSize::EightWide, 5, 1), std::move(alias));
     }},
    // A window opened near the top of the index space ends there.
    {"WindowNearTopDoesNotWrap", false,
     [](FunctionListModel& list) {
         // In 16 bits, 65530 + 48 would wrap to 42, and index 65535 would then seem to lie beyond
         // the end. The window has to hold both, with a count of 65535 - 65530 + 1 = 6.
         Function(list, 2).GetAlpha(AlphaSize::Four) = std::string("LOW");
         Function(list, 65530).GetAlpha(AlphaSize::Four) = std::string("HIGH");
         Function(list, 65535).GetAlpha(AlphaSize::Four) = std::string("TOP");
     },
     [] {
         return List(Alphas(AlphaSize::Four, 2, 1, {{2, "LOW"}}),
                     Alphas(AlphaSize::Four, 65530, 6, {{65530, "HIGH"}, {65535, "TOP"}}));
     },
     [] { return List(AlphaRead(AlphaSize::Four, 2, 1), AlphaRead(AlphaSize::Four, 65530, 6)); }},
    {"DescriptionsWindowsOf20AndExtendedOnTheirOwn", true,
     [](FunctionListModel& list) {
         // A window of 20 from 10 ends at 29, so 30 gets its own message with a count of 1 each.
         // The extended descriptions start counting at 12, where 31 is the last index that fits:
         // 31 - 12 + 1 = 20.
         Function(list, 10).GetDescription() = std::string("ten");
         Function(list, 30).GetDescription() = std::string("thirty");
         Function(list, 12).GetExtendedDescription() = std::string("twelve");
         Function(list, 31).GetExtendedDescription() = std::string("thirty-one");
     },
     [] {
         return List(Descriptions(D, true, 10, 1, {{10, "ten"}}), Descriptions(D, true, 30, 1, {{30, "thirty"}}),
                     Descriptions(D2, true, 12, 20, {{12, "twelve"}, {31, "thirty-one"}}));
     },
     [] {
         return List(DescriptionRead(D, true, 10, 1), DescriptionRead(D, true, 30, 1),
                     DescriptionRead(D2, true, 12, 20));
     }},
    {"RestrictionWindowsOf512", false,
     [](FunctionListModel& list) {
         // The mask marks the flags that are set at all; the value starts as 0x0F and loses the
         // bit of each flag that is true. Function 0 sets local (0x01) to true and TAV (0x08) to
         // false: mask 0x09, value 0x0E. Function 512 sets the two middle bits to true: mask 0x06,
         // value 0x09. Index 511 still fits the window from 0, while 512 does not.
         Function(list, 0).IsLocalScrollable() = true;
         Function(list, 0).IsTAVScrollable() = false;
         Function(list, 511).IsLocalScrollable() = false;
         Function(list, 512).IsUniversalScrollable() = true;
         Function(list, 512).IsKeltoScrollable() = true;
     },
     [] {
         return List(Make<FunctionRestrictionSet>([](FunctionRestrictionSet& set) {
                         set.SetKeyAssignmentFunctionType(kType);
                         set.SetRange(0, 512);
                         set.SetRestriction(0, static_cast<Restriction>(0x09), static_cast<Restriction>(0x0E));
                         set.SetRestriction(511, static_cast<Restriction>(0x01), static_cast<Restriction>(0x0F));
                     }),
                     Make<FunctionRestrictionSet>([](FunctionRestrictionSet& set) {
                         set.SetKeyAssignmentFunctionType(kType);
                         set.SetRange(512, 1);
                         set.SetRestriction(512, static_cast<Restriction>(0x06), static_cast<Restriction>(0x09));
                     }));
     },
     [] { return List(Typed<FunctionRestrictionRequest>(0, 512), Typed<FunctionRestrictionRequest>(512, 1)); }},
    {"LatchDisables", false,
     [](FunctionListModel& list) {
         // A value of false counts as set, so function 9 stretches the window to 7 through 9.
         // Function 8 lies in the range but gets no entry of its own.
         Function(list, 7).LatchDisable() = true;
         Function(list, 9).LatchDisable() = false;
     },
     [] {
         return List(Make<KeyAssignmentLatchDisableSet>([](KeyAssignmentLatchDisableSet& set) {
             set.SetKeyAssignmentFunctionType(kType);
             set.SetRange(7, 3);
             set.SetLatchDisable(7, true);
             set.SetLatchDisable(9, false);
         }));
     },
     [] { return List(Typed<KeyAssignmentLatchDisableRequest>(7, 3)); }},
    // The opening function gives the colour targets; both colours of every
    // function travel.
    {"ColorWindowsOf128", false,
     [](FunctionListModel& list) {
         // The window from 1 ends at 128, so 129 opens the second one. The first closes at 100,
         // the last function with a colour, which makes its count 100.
         Function(list, 1).GetBackgroundColor() = 0x112233u;
         Function(list, 100).GetBackgroundColor() = 0x445566u;
         Function(list, 100).GetTextColor() = 0x778899u;
         Function(list, 129).GetTextColor() = 0xAABBCCu;
     },
     [] {
         return List(Make<KeyAssignmentColorSet>([](KeyAssignmentColorSet& set) {
                         set.SetFunctionType(kType);
                         set.SetRange(1, 100);
                         // Function 1 has no text colour, so the target is the background alone,
                         // even though function 100 sets both. A colour that is not set is sent as
                         // 0.
                         set.SetColorTypes(IntercomDefinitions::ColorTarget::Background);
                         set.SetColor(1, 0x112233, 0);
                         set.SetColor(100, 0x445566, 0x778899);
                     }),
                     Make<KeyAssignmentColorSet>([](KeyAssignmentColorSet& set) {
                         set.SetFunctionType(kType);
                         set.SetRange(129, 1);
                         set.SetColorTypes(IntercomDefinitions::ColorTarget::Text);
                         set.SetColor(129, 0, 0xAABBCC);
                     }));
     },
     [] {
         // The reads carry type and range but no colour target.
         auto first = ChangeTest::Ranged<KeyAssignmentColorRequest>(1, 100);
         first->SetFunctionType(kType);
         auto second = ChangeTest::Ranged<KeyAssignmentColorRequest>(129, 1);
         second->SetFunctionType(kType);
         return List(std::move(first), std::move(second));
     }},
    // Builder order: alphas, remote alphas, descriptions, extended
    // descriptions, restrictions, latch disables, colours.
    {"BuilderOrder", false,
     [](FunctionListModel& list) {
         // The fields are set in the reverse of the expected order, so a builder that followed the
         // edits would fail here.
         auto& function = Function(list, 2);
         function.GetBackgroundColor() = 1u;
         function.GetTextColor() = 2u;
         function.LatchDisable() = true;
         function.IsLocalScrollable() = false;
         function.GetDescription() = std::string("d");
         function.GetAlpha(AlphaSize::Four) = std::string("a");
     },
     [] {
         return List(Alphas(AlphaSize::Four, 2, 1, {{2, "a"}}), Descriptions(D, false, 2, 1, {{2, "d"}}),
                     Make<FunctionRestrictionSet>([](FunctionRestrictionSet& set) {
                         set.SetKeyAssignmentFunctionType(kType);
                         set.SetRange(2, 1);
                         set.SetRestriction(2, Restriction::LocalScroll, static_cast<Restriction>(0x0F));
                     }),
                     Make<KeyAssignmentLatchDisableSet>([](KeyAssignmentLatchDisableSet& set) {
                         set.SetKeyAssignmentFunctionType(kType);
                         set.SetRange(2, 1);
                         set.SetLatchDisable(2, true);
                     }),
                     Make<KeyAssignmentColorSet>([](KeyAssignmentColorSet& set) {
                         set.SetFunctionType(kType);
                         set.SetRange(2, 1);
                         // Function 2 opens the window with both colours set, for which the
                         // expected target value is 5.
                         set.SetColorTypes(static_cast<IntercomDefinitions::ColorTarget>(5));
                         set.SetColor(2, 1, 2);
                     }));
     },
     [] {
         auto color = ChangeTest::Ranged<KeyAssignmentColorRequest>(2, 1);
         color->SetFunctionType(kType);
         return List(AlphaRead(AlphaSize::Four, 2, 1), DescriptionRead(D, false, 2, 1),
                     Typed<FunctionRestrictionRequest>(2, 1), Typed<KeyAssignmentLatchDisableRequest>(2, 1),
                     std::move(color));
     }},
};

// Runs one row: edits a list, hands it to a change and compares the sets and then the read-backs,
// each in order.
TEST_P(FunctionChangeCases, BuildsSetsAndReadBacksInOrder)
{
    const FunctionCase& c = GetParam();
    auto list = std::make_unique<FunctionListModel>(kType);
    c.edit(*list);
    // Declared before the change, which is given a pointer to it, so it is destroyed after the
    // change. In narrow cases it stays as constructed.
    OrvelComm::IntercomCapabilities capabilities;
    if (c.wide) {
        auto answer = CopyTest::CapabilityAnswer({kUnicodeAlphas, kEnhancedDescriptions});
        capabilities.UpdateFromCapabilityRequest(dynamic_cast<CapabilityRequest*>(answer.get()));
    }
    // The change takes the list over, so the edits have to be finished by now.
    FunctionChange change(std::move(list));
    // Set before the build, because the capabilities decide the form of the description messages.
    change.SetCapabilities(&capabilities);
    // This one call fills both lists compared below.
    change.BuildMessages();
    EXPECT_MESSAGES(change.GetMessages(), c.messages());
    EXPECT_MESSAGES(change.GetPostApplyUpdateMessages(), c.reads());
}

// The row's name becomes part of the test's name, so it must be unique in the table and consist of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Functions, FunctionChangeCases, testing::ValuesIn(kFunctionCases),
                         [](const testing::TestParamInfo<FunctionCase>& info) { return std::string(info.param.name); });

// Calls the mask calculation without building messages. With no flag set the mask is None, yet the
// value is 0x0F, so the mask is what tells an untouched function from one with its flags set to
// false.
TEST(FunctionChangeTest, RestrictionMaskAndValue)
{
    FunctionChange change(std::make_unique<FunctionListModel>(kType));
    FunctionModel function(kType, 0);
    EXPECT_EQ(change.BuildFunctionRestrictMaskAndValue(function),
              std::make_pair(Restriction::None, static_cast<Restriction>(0x0F)));
    function.IsLocalScrollable() = false;
    EXPECT_EQ(change.BuildFunctionRestrictMaskAndValue(function),
              std::make_pair(Restriction::LocalScroll, static_cast<Restriction>(0x0F)));
    // The same function is edited on: local turns from false to true, which clears bit 0x01 from
    // the value, and TAV set to false adds 0x08 to the mask but keeps its bit in the value.
    function.IsLocalScrollable() = true;
    function.IsTAVScrollable() = false;
    EXPECT_EQ(change.BuildFunctionRestrictMaskAndValue(function),
              std::make_pair(static_cast<Restriction>(0x09), static_cast<Restriction>(0x0E)));
}

// Checks what holds before any build and without capabilities: the flags are fixed answers at that
// point, and the list given to the constructor can still be reached through GetModel.
TEST(FunctionChangeTest, FlagsAndModel)
{
    FunctionChange change(std::make_unique<FunctionListModel>(kType));
    EXPECT_FALSE(change.IsImmediate());
    EXPECT_TRUE(change.RequiresActivate());
    EXPECT_FALSE(change.RequiresReplicate());
    ASSERT_NE(change.GetModel(), nullptr);
    EXPECT_EQ(change.GetModel()->GetFunctionType(), kType);
}

} // namespace
