/*
 * Checks the conversions between the model's function records and the API's resources in both
 * directions, along with placeholder names, default records, duplicate search patterns and
 * warnings. Records and resources are built by hand or through the helpers Json, FromJson and
 * FullRecord, converted, and then compared field by field or as JSON text. Much of the checking is
 * about whether a field is set at all, because an unset field and one set to false, zero or empty
 * text mean different things here. The last test covers the byte vector conversion.
 */
#include "Utility/ConverterUtility.h"
#include "Utility/FunctionUtility.h"

#include <gtest/gtest.h>

#include <json/json.h>

using namespace OrvelBridge;
using BrimbleAPI::ResourceType;
using BrimbleMessages::Data::EnabledBoolState;
using BrimbleMessages::Data::Resource;
using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;
using Kelto::Model::FunctionModel;

namespace {

// AppendJson writes into a string the caller supplies, so each call starts from an empty one.
// Comparing the whole text also catches fields that were written but should not have been.
std::string Json(const Resource& resource)
{
    std::string text;
    resource.AppendJson(text);
    return text;
}

// A parse error is reported with EXPECT_TRUE, since the fatal ASSERT macros cannot be used in a
// function that returns a value. The test therefore carries on with whatever the reader left in
// value.
Resource FromJson(const std::string& text)
{
    Json::Value value;
    std::string errors;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << errors;
    // The address of a local is passed, so it is valid only while the Resource exists within this
    // call's constructor.
    return Resource(&value);
}

// One expected name pair for one address. The integers are cast to the API's narrower types in the
// test body. The index counts from 0 while the names count from 1, so index 4 appears as 05.
struct PlaceholderRow {
    int matrix;
    int type;
    int index;
    bool tarn;
    const char* size1;
    const char* size2; // also sizes 3 and 4
};

class Placeholders : public ::testing::TestWithParam<PlaceholderRow> {};

TEST_P(Placeholders, NamesPerSize)
{
    const PlaceholderRow& row = GetParam();
    const auto strings = FunctionUtility::GeneratePlaceholderAlphaStrings(
        static_cast<uint8_t>(row.matrix), static_cast<FunctionType>(row.type), static_cast<uint16_t>(row.index),
        row.tarn);
    // Fatal on purpose: the at() calls below would throw if a size were missing from the map.
    ASSERT_EQ(strings.size(), 4u);
    EXPECT_EQ(strings.at(AlphaSize::Four), row.size1);
    EXPECT_EQ(strings.at(AlphaSize::Six), row.size2);
    EXPECT_EQ(strings.at(AlphaSize::Eight), row.size2);
    EXPECT_EQ(strings.at(AlphaSize::EightWide), row.size2);

    // The second generator must give the same four texts wrapped in set properties, so it is
    // checked against the strings just verified and not against the table again.
    const auto alphas = FunctionUtility::GeneratePlaceholderAlphas(
        static_cast<uint8_t>(row.matrix), static_cast<FunctionType>(row.type), static_cast<uint16_t>(row.index),
        row.tarn);
    ASSERT_EQ(alphas.size(), 4u);
    for (const auto& entry : alphas) {
        EXPECT_TRUE(entry.second.IsSet());
        EXPECT_EQ(entry.second.GetValue(), strings.at(entry.first));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Placeholders,
    ::testing::Values(
        PlaceholderRow{0, 0, 0, false, "N001", "N001"},      // one-character abbreviation: 3 digits
        PlaceholderRow{0, 0, 98, false, "N099", "N099"},
        PlaceholderRow{0, 1, 4, false, "PL05", "PL05"},      // two characters, two digits
        PlaceholderRow{0, 1, 98, false, "PL99", "PL99"},
        PlaceholderRow{0, 1, 99, false, "P100", "PL100"},    // three digits
        PlaceholderRow{0, 1, 998, false, "P999", "PL999"},
        PlaceholderRow{0, 1, 999, false, "1000", "PL1000"},  // four digits, size 1 without abbreviation
        PlaceholderRow{0, 2, 2399, false, "2400", "IF2400"},
        PlaceholderRow{0, 1, 65535, false, "65536", "PL65536"},
        PlaceholderRow{2, 1, 4, false, "05PL", "05PL"},      // other matrices: number first
        PlaceholderRow{2, 1, 99, false, "100P", "100PL"},
        PlaceholderRow{1, 1, 999, false, "1000", "1000PL"},
        PlaceholderRow{1, 0, 0, true, "001N", "001N"},       // TARN labels only on matrix 0
        PlaceholderRow{0, 6, 0, false, "01", "01"},          // SPCL: empty abbreviation
        PlaceholderRow{0, 7, 0, false, "MTX01", "MTX01"},    // one character more than alpha 4
        PlaceholderRow{0, 20, 0, false, "???01", "???01"},
        PlaceholderRow{0, 14, 9, false, "IL10", "IL10"},
        PlaceholderRow{0, 0, 48, true, "TARN", "TARN"},
        PlaceholderRow{0, 0, 64, true, "ERR", "ERR"},
        PlaceholderRow{0, 1, 48, true, "PL49", "PL49"}),     // TARN labels only for ports
    [](const auto& info) { return "Row" + std::to_string(info.index); });

// The position in the table is the numeric FunctionType, so the entries cannot be reordered. The
// first text of a pair is for size Four, the second for the three larger sizes. Short forms are
// not unique: types 5 and 10 both give I, and types 11 and 14 both give L, so a type cannot be
// read back from a size Four name.
TEST(FunctionUtility, AbbreviationsPerTypeAndSize)
{
    const std::vector<std::pair<const char*, const char*>> expected{
        {"N", "N"},   {"P", "PL"}, {"F", "IF"}, {"S", "SL"}, {"R", "RY"}, {"I", "IS"}, {"", ""},   {"MTX", "MTX"},
        {"G", "GP"},  {"U", "UR"}, {"I", "IA"}, {"L", "LA"}, {"D", "AD"}, {"A", "AG"}, {"L", "IL"}, {"???", "???"}};
    for (int type = 0; type < static_cast<int>(expected.size()); ++type) {
        const auto functionType = static_cast<FunctionType>(type);
        EXPECT_EQ(FunctionUtility::GetFunctionTypeAbbreviation(functionType, AlphaSize::Four), expected[type].first)
            << type;
        for (AlphaSize size : {AlphaSize::Six, AlphaSize::Eight, AlphaSize::EightWide})
            EXPECT_EQ(FunctionUtility::GetFunctionTypeAbbreviation(functionType, size), expected[type].second)
                << type;
    }
    // NotSet is checked separately because the loop covers only the values 0 to 15.
    EXPECT_EQ(FunctionUtility::GetFunctionTypeAbbreviation(FunctionType::NotSet, AlphaSize::Four), "???");
}

// The rows sit on the edges of each label range, where an off-by-one would show. Numbering
// restarts in each range: index 40 is PKL1 and index 43 is PKL4, while 44 begins again at VRX1.
// Index 63 is the last with a label of its own, and both 64 and 65535 give ERR.
TEST(FunctionUtility, TARNPortLabels)
{
    const std::vector<std::pair<int, const char*>> rows{
        {0, "QX01"},  {9, "QX10"},  {39, "QX40"}, {40, "PKL1"}, {43, "PKL4"}, {44, "VRX1"}, {47, "VRX4"},
        {48, "TARN"}, {49, "CH A"}, {52, "CH D"}, {53, "PGM1"}, {54, "PGM2"}, {55, "[SA]"}, {56, "TIE1"},
        {63, "TIE8"}, {64, "ERR"},  {65535, "ERR"}};
    for (const auto& row : rows)
        EXPECT_EQ(FunctionUtility::GetTARNPortAlpha(static_cast<uint16_t>(row.first)), row.second) << row.first;
}

// A record that mixes set, set-to-false and unset fields, shared by two tests. Alpha Eight, most
// remote alphas and the Kelto and TAV scroll flags are left unset on purpose, so a converter that
// invents values is caught. Changing a field here changes what both tests expect.
FunctionModel FullRecord()
{
    FunctionModel record(FunctionType::PartyLine, 4);
    record.GetAlpha(AlphaSize::Four) = "PL05";
    record.GetAlpha(AlphaSize::Six).SetDuplicate(true);   // marker without text
    record.GetAlpha(AlphaSize::EightWide) = "Wide";
    record.GetAlpha(AlphaSize::EightWide).SetDuplicate(false);
    record.GetRemoteAlpha(AlphaSize::Eight) = "REMOTE";
    record.GetDescription() = "desc";
    record.GetExtendedDescription() = "extended";
    record.IsLocalScrollable() = true;
    record.IsUniversalScrollable() = false;
    record.LatchDisable() = true;
    // The two colours cover both text lengths: a value that fits in 24 bits becomes six hex
    // digits, and one that uses all 32 bits becomes eight.
    record.GetBackgroundColor() = 0xFF8000u;
    record.GetTextColor() = 0xFFFFFFFFu;
    return record;
}

TEST(FunctionUtility, RecordToResourceWritesOnlySetFields)
{
    // A local type without a base class is enough for the converter, which needs only these member
    // functions. The answers are mixed so that support and the record's own flags can be told
    // apart in the result.
    struct Features {
        bool IsLocalScrollSupported() const { return true; }
        bool IsUniversalScrollSupported() const { return false; }
        bool IsKeltoScrollSupported() const { return true; }
        bool IsTAVScrollSupported() const { return true; }
        bool IsLatchDisableSupported() const { return false; }
    };
    const Resource resource = FunctionUtility::GenerateBrimbleResource(1, Features{}, FullRecord());
    EXPECT_EQ(resource.GetResourceIndex(), 4);
    EXPECT_EQ(resource.GetMatrixIndex(), 1);
    EXPECT_EQ(resource.GetResourceType(), ResourceType::PartyLine);
    EXPECT_FALSE(resource.GetNullified());
    EXPECT_EQ(resource.GetAlpha(BrimbleAPI::AlphaSize::Alpha4).GetValue(), "PL05");
    EXPECT_FALSE(resource.GetAlpha(BrimbleAPI::AlphaSize::Alpha4).IsDuplicate().IsSet());
    // The text and its duplicate marker are independent: this alpha has a marker but no text, and
    // only the marker may arrive.
    EXPECT_FALSE(resource.GetAlpha(BrimbleAPI::AlphaSize::Alpha6).IsSet());
    EXPECT_TRUE(resource.GetAlpha(BrimbleAPI::AlphaSize::Alpha6).IsDuplicate().IsSet());
    EXPECT_TRUE(resource.GetAlpha(BrimbleAPI::AlphaSize::Alpha6).IsDuplicate().GetValue());
    EXPECT_FALSE(resource.GetAlpha(BrimbleAPI::AlphaSize::Alpha8).IsSet());
    EXPECT_EQ(resource.GetAlpha(BrimbleAPI::AlphaSize::Alpha8U).GetValue(), "Wide");
    EXPECT_TRUE(resource.GetAlpha(BrimbleAPI::AlphaSize::Alpha8U).IsDuplicate().IsSet());
    // A marker set to false still counts as set and has to be carried over, unlike the missing
    // marker on Alpha4.
    EXPECT_FALSE(resource.GetAlpha(BrimbleAPI::AlphaSize::Alpha8U).IsDuplicate().GetValue());
    EXPECT_EQ(resource.GetTrunkedAlpha(BrimbleAPI::AlphaSize::Alpha8).GetValue(), "REMOTE");
    EXPECT_FALSE(resource.GetTrunkedAlpha(BrimbleAPI::AlphaSize::Alpha4).IsSet());
    EXPECT_EQ(resource.GetDescription().GetValue(), "desc");
    EXPECT_EQ(resource.GetDescriptionEx().GetValue(), "extended");
    // The list's support goes into isEnabled, the flag into isSet.
    EXPECT_EQ(resource.GetScrollLocal().GetValue(), EnabledBoolState(true, true));
    // The record sets this flag to false and the list does not support it, so both halves are
    // false, yet the field itself is written because the record had it set.
    EXPECT_EQ(resource.GetScrollTrunk().GetValue(), EnabledBoolState(false, false));
    // The list supports Kelto and TAV scrolling, but the record leaves both flags unset. Support
    // alone must not create the field.
    EXPECT_FALSE(resource.GetScrollKeltoEdit().IsSet());
    EXPECT_FALSE(resource.GetScrollTavMirel().IsSet());
    // A flag that the list does not support is still passed on with its value, here as not enabled
    // but set.
    EXPECT_EQ(resource.GetLatch().GetValue(), EnabledBoolState(false, true));
    EXPECT_EQ(resource.GetBackgroundColor().GetValue(), "#FF8000");
    EXPECT_EQ(resource.GetTextColor().GetValue(), "#FFFFFFFF");
}

// The none values of the narrow model types, 255 for the matrix, 0xFFFF for the index and NotSet
// for the type, all become -1 in the API. This call uses the overload that takes no feature list.
TEST(FunctionUtility, RecordToResourceNoneValuesAndEmptyRecord)
{
    FunctionModel record(FunctionType::NotSet, 0xFFFF);
    record.SetIsNull(true);
    const Resource resource = FunctionUtility::GenerateBrimbleResource(255, record);
    EXPECT_EQ(resource.GetResourceIndex(), -1);
    EXPECT_EQ(resource.GetMatrixIndex(), -1);
    EXPECT_EQ(static_cast<int>(resource.GetResourceType()), -1);
    EXPECT_TRUE(resource.GetNullified());
    // Nothing but the address and the null flag is written.
    EXPECT_EQ(Json(resource), R"({"alphas":null,"matrixIndex":-1,"nullified":true,"resourceIndex":-1,)"
                              R"("resourceType":-1,"trunkedAlphas":null})");
}

// Only members present in the JSON may end up set in the record. The input leaves gaps on purpose,
// such as alpha6 and the TAV scroll flag, and the checks look at those as well as at the values.
TEST(FunctionUtility, ResourceToRecordTakesWhatIsPresent)
{
    const Resource resource = FromJson(R"({"resourceIndex":7,"matrixIndex":0,"resourceType":2,
        "alphas":{"alpha4":"AB","alpha8U":"Wide","alpha4IsDuplicate":true},
        "trunkedAlphas":{"alpha6":"TR"},
        "description":"d","descriptionEx":"e",
        "scrollLocal":{"isEnabled":false,"isSet":true},"latch":{"isEnabled":true,"isSet":false},
        "backgroundColor":"#0000ff","textColor":"red","nullified":true})");
    const auto [matrix, record] = FunctionUtility::GenerateFunction(resource);
    EXPECT_EQ(matrix, 0);
    EXPECT_EQ(record.GetFunctionType(), FunctionType::IFB);
    EXPECT_EQ(record.GetIndex(), 7);
    EXPECT_TRUE(record.IsNull());
    EXPECT_EQ(record.GetAlpha(AlphaSize::Four).GetValue(), "AB");
    EXPECT_FALSE(record.GetAlpha(AlphaSize::Four).IsDuplicate().IsSet()); // duplicate markers stay behind
    EXPECT_FALSE(record.GetAlpha(AlphaSize::Six).IsSet());
    EXPECT_EQ(record.GetAlpha(AlphaSize::EightWide).GetValue(), "Wide");
    EXPECT_EQ(record.GetRemoteAlpha(AlphaSize::Six).GetValue(), "TR");
    EXPECT_FALSE(record.GetRemoteAlpha(AlphaSize::Four).IsSet());
    EXPECT_EQ(record.GetDescription().GetValue(), "d");
    EXPECT_EQ(record.GetExtendedDescription().GetValue(), "e");
    EXPECT_TRUE(record.IsLocalScrollable().IsSet());
    EXPECT_TRUE(record.IsLocalScrollable().GetValue()); // isEnabled is ignored
    // The latch object is present with isSet false, so the property is set and holds false.
    // Presence decides whether it is set, isSet decides the value.
    EXPECT_TRUE(record.LatchDisable().IsSet());
    EXPECT_FALSE(record.LatchDisable().GetValue());
    EXPECT_FALSE(record.IsTAVScrollable().IsSet());
    // Lower-case hex digits are accepted: #0000ff gives 0x0000FF.
    EXPECT_EQ(record.GetBackgroundColor().GetValue(), 0x0000FFu);
    EXPECT_TRUE(record.GetTextColor().IsSet());
    EXPECT_EQ(record.GetTextColor().GetValue(), 0xFFFFFFFFu); // not a colour text: the default
}

TEST(FunctionUtility, ResourceRoundTripAndNarrowing)
{
    FunctionModel record = FullRecord();
    // The way back drops duplicate markers, so they are cleared first. Otherwise the comparison of
    // the whole record below would fail on them.
    record.GetAlpha(AlphaSize::Six).ResetDuplicateFlag();
    record.GetAlpha(AlphaSize::EightWide).ResetDuplicateFlag();
    const auto [matrix, back] =
        FunctionUtility::GenerateFunction(FunctionUtility::GenerateBrimbleResource(3, record));
    EXPECT_EQ(matrix, 3);
    EXPECT_EQ(back, record);

    // API integers are narrowed to the model's widths: -1 is 0xFF and 0xFFFF.
    const auto narrowed = FunctionUtility::GenerateFunctions(
        {Resource(-1, -1, ResourceType::Relay), Resource(65536 + 5, 256 + 2, ResourceType::ISO)});
    // The second resource shows the cut to the low bits: matrix 258 keeps 2 in 8 bits, and index
    // 65541 keeps 5 in 16 bits.
    ASSERT_EQ(narrowed.size(), 2u);
    EXPECT_EQ(narrowed[0].first, 0xFF);
    EXPECT_EQ(narrowed[0].second.GetIndex(), 0xFFFF);
    EXPECT_EQ(narrowed[1].first, 2);
    EXPECT_EQ(narrowed[1].second.GetIndex(), 5);
    EXPECT_EQ(narrowed[1].second.GetFunctionType(), FunctionType::ISO);
}

// A default record is shaped by which fields the resource carries, not by what they hold. The
// inputs therefore use arbitrary values such as "anything", which must not show up in the result.
TEST(FunctionUtility, DefaultRecordResetsOnlyWhatTheResourceCarries)
{
    Resource inputAlpha(3, 0, ResourceType::InputAlpha);
    inputAlpha.GetAlphas().SetAlpha6("anything");
    inputAlpha.GetTrunkedAlphas().SetAlpha4("x");
    inputAlpha.SetDescription("d");
    inputAlpha.SetLatch(EnabledBoolState(true, true));
    inputAlpha.SetTextColor("#123456");

    // Carries no alphas at all, so no placeholder may be generated for any size.
    Resource noNames(4, 2, ResourceType::PartyLine);
    noNames.SetDescriptionEx("e");
    noNames.SetScrollTrunk(EnabledBoolState(true, true));
    noNames.SetBackgroundColor("#FFFFFF");

    // Index 48 is the one whose label differs clearly with the last argument: N049 without TARN
    // labels, TARN with them.
    Resource tarnPort(48, 0, ResourceType::PointToPoint);
    tarnPort.GetAlphas().SetAlpha8U("x");

    const auto defaults = FunctionUtility::GenerateDefaultFunctions({inputAlpha, noNames, tarnPort}, false);
    ASSERT_EQ(defaults.size(), 3u);

    const FunctionModel& first = defaults[0].second;
    EXPECT_EQ(first.GetFunctionType(), FunctionType::InputAlpha);
    EXPECT_EQ(first.GetAlpha(AlphaSize::Six).GetValue(), "N004"); // named as its port, not "IA"
    EXPECT_FALSE(first.GetAlpha(AlphaSize::Four).IsSet());
    EXPECT_EQ(first.GetRemoteAlpha(AlphaSize::Four).GetValue(), "N004");
    EXPECT_FALSE(first.GetRemoteAlpha(AlphaSize::Six).IsSet());
    EXPECT_EQ(first.GetDescription().GetValue(), "");
    // Checked separately from the value, since a reset description must be set and empty, while
    // the untouched extended description stays unset.
    EXPECT_TRUE(first.GetDescription().IsSet());
    EXPECT_FALSE(first.GetExtendedDescription().IsSet());
    EXPECT_TRUE(first.LatchDisable().IsSet());
    // The resource had the latch set to true, yet the default is false.
    EXPECT_FALSE(first.LatchDisable().GetValue());
    EXPECT_FALSE(first.IsLocalScrollable().IsSet());
    EXPECT_TRUE(first.GetTextColor().IsSet());
    EXPECT_EQ(first.GetTextColor().GetValue(), 0u);
    EXPECT_FALSE(first.GetBackgroundColor().IsSet());

    const FunctionModel& second = defaults[1].second;
    EXPECT_EQ(defaults[1].first, 2);
    for (AlphaSize size : {AlphaSize::Four, AlphaSize::Six, AlphaSize::Eight, AlphaSize::EightWide}) {
        EXPECT_FALSE(second.GetAlpha(size).IsSet());
        EXPECT_FALSE(second.GetRemoteAlpha(size).IsSet());
    }
    EXPECT_EQ(second.GetExtendedDescription().GetValue(), "");
    EXPECT_TRUE(second.IsUniversalScrollable().IsSet());
    EXPECT_FALSE(second.IsUniversalScrollable().GetValue());
    EXPECT_EQ(second.GetBackgroundColor().GetValue(), 0u);

    EXPECT_EQ(defaults[2].second.GetAlpha(AlphaSize::EightWide).GetValue(), "N049");
    EXPECT_EQ(FunctionUtility::GenerateDefaultFunction(tarnPort, true).second.GetAlpha(AlphaSize::EightWide).GetValue(),
              "TARN");
    // With TARN labels on, an input alpha takes the port label too: index 3 gives QX04 in place of
    // N004.
    EXPECT_EQ(FunctionUtility::GenerateDefaultFunction(inputAlpha, true).second.GetAlpha(AlphaSize::Six).GetValue(),
              "QX04");
}

// The pattern holds the distinct, non-empty texts of a record. SAME is stored in two sizes but
// listed once, and the alpha set to empty text adds nothing.
TEST(FunctionUtility, DuplicateSearchPatterns)
{
    FunctionModel record(FunctionType::Port, 0);
    record.GetAlpha(AlphaSize::Four) = "SAME";
    record.GetAlpha(AlphaSize::Six) = "SAME";
    record.GetAlpha(AlphaSize::Eight) = "";
    EXPECT_EQ(FunctionUtility::GenerateDuplicateAlphaSearchPattern(record), (std::vector<std::string>{"SAME"}));

    // The escape \xA9 ends before the t because t is not a hex digit. A letter from a to f there
    // would be swallowed by the escape.
    record.GetAlpha(AlphaSize::EightWide) = "\xC3\xA9t\xC3\xA9"; // bytes above 0x7F sort last
    record.GetAlpha(AlphaSize::Six) = "same ";                   // case and blanks kept
    EXPECT_EQ(FunctionUtility::GenerateDuplicateAlphaSearchPattern(record),
              (std::vector<std::string>{"SAME", "same ", "\xC3\xA9t\xC3\xA9"}));

    // The record has plain alphas at this point, so an empty result shows that they do not leak
    // into the remote pattern.
    EXPECT_TRUE(FunctionUtility::GenerateDuplicateRemoteAlphaSearchPattern(record).empty());
    // Filled in the reverse of the expected order, so the result cannot simply follow the order of
    // assignment.
    record.GetRemoteAlpha(AlphaSize::Eight) = "R2";
    record.GetRemoteAlpha(AlphaSize::Four) = "R1";
    EXPECT_EQ(FunctionUtility::GenerateDuplicateRemoteAlphaSearchPattern(record),
              (std::vector<std::string>{"R1", "R2"}));
}

TEST(FunctionUtility, WarningsKeepTheirNumbersAndOrder)
{
    // These enums are unknown to the converter, so the numbers are all it has to go by: 7 must
    // become Alpha8W and 3 Failure_NotSupported. The input lists 7 before 4 to show that nothing
    // is sorted.
    enum class Parameter { Alpha4 = 4, Alpha8W = 7 };
    enum class Result { Trimmed = 1, NotSupported = 3 };
    const auto warnings = FunctionUtility::GenerateBrimbleWarnings(
        std::vector<std::pair<Parameter, Result>>{{Parameter::Alpha8W, Result::NotSupported},
                                                  {Parameter::Alpha4, Result::Trimmed}});
    EXPECT_EQ(warnings, (std::vector<FunctionUtility::Warning>{
                            {BrimbleAPI::ResourceParameter::Alpha8W,
                             BrimbleAPI::ResourceParameterWarning::Failure_NotSupported},
                            {BrimbleAPI::ResourceParameter::Alpha4,
                             BrimbleAPI::ResourceParameterWarning::Warning_Trimmed}}));
}

TEST(ConverterUtility, CopiesEveryByteBothWays)
{
    // 0x7F and 0x80 lie on either side of the sign bit, where a detour through a signed type could
    // go wrong.
    const std::vector<uint8_t> bytes{0, 1, 0x7F, 0x80, 0xFF};
    const std::vector<std::byte> converted = ConverterUtility::ToByteVector(bytes);
    ASSERT_EQ(converted.size(), bytes.size());
    EXPECT_EQ(converted[4], std::byte{0xFF});
    EXPECT_EQ(ConverterUtility::ToUInt8Vector(converted), bytes);
    EXPECT_TRUE(ConverterUtility::ToByteVector({}).empty());
}

} // namespace
