#include "../Utility/LogCapture.h"
#include "../Utility/WorkbookFixtures.h"
#include "Excel/ExcelUtility.h"
#include "ExcelTestSupport.h"

#include <gtest/gtest.h>

using namespace OrvelBridge;
using BrimbleAPI::AlphaSize;
using BrimbleAPI::ResourceType;
using BrimbleMessages::Data::EnabledBoolState;
using BrimbleMessages::Data::Resource;
using IntercomDefinitions::FunctionType;
using Kelto::Model::FunctionModel;
using OrvelTest::MakeConfiguration;
using OrvelTest::MakeResource;

namespace {

using Size = IntercomDefinitions::AlphaSize;
const Size kSizes[] = {Size::Four, Size::Six, Size::Eight, Size::EightWide};

// A resource with every field the workbook carries, its texts made from a seed.
Resource FullResource(int index, ResourceType type, const std::string& seed)
{
    Resource resource = MakeResource(index, type);
    resource.GetAlphas().SetAlpha(AlphaSize::Alpha4, seed.substr(0, 4));
    resource.GetAlphas().SetAlpha(AlphaSize::Alpha6, seed + "6");
    resource.GetAlphas().SetAlpha(AlphaSize::Alpha8, seed + "-8");
    resource.GetAlphas().SetAlpha(AlphaSize::Alpha8U, "Ω" + seed + "語");
    resource.GetTrunkedAlphas().SetAlpha(AlphaSize::Alpha4, "T" + seed.substr(0, 3));
    resource.GetTrunkedAlphas().SetAlpha(AlphaSize::Alpha6, "T" + seed);
    resource.GetTrunkedAlphas().SetAlpha(AlphaSize::Alpha8, "TR" + seed);
    resource.GetTrunkedAlphas().SetAlpha(AlphaSize::Alpha8U, "Ŧ" + seed);
    resource.SetDescription("Beschreibung " + seed + " – äöü");
    resource.SetDescriptionEx("extended " + seed);
    resource.SetScrollLocal(EnabledBoolState(true, true));
    resource.SetScrollKeltoEdit(EnabledBoolState(true, false));
    resource.SetScrollTrunk(EnabledBoolState(false, true));
    resource.SetScrollTavMirel(EnabledBoolState(true, false));
    return resource;
}

// What the import gives back for FullResource on a sheet with those columns.
FunctionModel Expected(int index, FunctionType type, const std::string& seed, bool extras, bool tav)
{
    FunctionModel record(type, static_cast<uint16_t>(index));
    record.GetAlpha(Size::Four) = seed.substr(0, 4);
    record.GetAlpha(Size::Six) = seed + "6";
    record.GetAlpha(Size::Eight) = seed + "-8";
    record.GetAlpha(Size::EightWide) = "Ω" + seed + "語";
    record.GetDescription() = "Beschreibung " + seed + " – äöü";
    record.IsLocalScrollable() = true;
    if (extras) {
        record.GetRemoteAlpha(Size::Four) = "T" + seed.substr(0, 3);
        record.GetRemoteAlpha(Size::Six) = "T" + seed;
        record.GetRemoteAlpha(Size::Eight) = "TR" + seed;
        record.GetRemoteAlpha(Size::EightWide) = "Ŧ" + seed;
        record.GetExtendedDescription() = "extended " + seed;
        record.IsKeltoScrollable() = false;
        record.IsUniversalScrollable() = true;
    }
    if (tav)
        record.IsTAVScrollable() = false;
    return record;
}

std::string Describe(const FunctionModel& record)
{
    std::string text
        = std::to_string(static_cast<int>(record.GetFunctionType())) + "/" + std::to_string(record.GetIndex()) + ":";
    for (Size size : kSizes) {
        text += " a" + std::to_string(static_cast<int>(size)) + "="
            + (record.GetAlpha(size).IsSet() ? "'" + record.GetAlpha(size).GetValue() + "'" : "-");
        text += " r" + std::to_string(static_cast<int>(size)) + "="
            + (record.GetRemoteAlpha(size).IsSet() ? "'" + record.GetRemoteAlpha(size).GetValue() + "'" : "-");
    }
    auto flag = [](const Property<bool>& p) { return p.IsSet() ? (p.GetValue() ? "Y" : "N") : "-"; };
    auto text_ = [](const Property<std::string>& p) { return p.IsSet() ? "'" + p.GetValue() + "'" : "-"; };
    text += " d=" + text_(record.GetDescription()) + " dx=" + text_(record.GetExtendedDescription());
    text += std::string(" l=") + flag(record.IsLocalScrollable()) + " k=" + flag(record.IsKeltoScrollable())
        + " u=" + flag(record.IsUniversalScrollable()) + " t=" + flag(record.IsTAVScrollable());
    return text;
}

std::vector<std::string> Describe(const ExcelUtility::FunctionRecords& records)
{
    std::vector<std::string> texts;
    for (const auto& [matrix, record] : records)
        texts.push_back(std::to_string(matrix) + " " + Describe(record));
    return texts;
}

struct RoundTripRow {
    const char* name;
    ResourceType type;
    bool extras; // Description 2, R CL, R KP and trunked columns
    bool tav;
    int count;
};

class ExcelRoundTrip : public ::testing::TestWithParam<RoundTripRow> { };

} // namespace

TEST_P(ExcelRoundTrip, ExportedRowsComeBackAsRecords)
{
    const RoundTripRow& row = GetParam();
    const auto configuration = MakeConfiguration(OrvelTest::Everything());
    std::vector<Resource> resources;
    ExcelUtility::FunctionRecords expected;
    const auto type = static_cast<FunctionType>(static_cast<int>(row.type));
    for (int i = 0; i < row.count; ++i) {
        // Sparse indexes up to the four-digit range.
        const int index = i * 7 % 1200;
        const std::string seed = "R" + std::to_string(index) + "é";
        resources.push_back(FullResource(index, row.type, seed));
        expected.emplace_back(uint8_t{0}, Expected(index, type, seed, row.extras, row.tav));
    }
    const auto bytes = ExcelUtility::ExportResourcesToExcel(resources, *configuration);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(Describe(ExcelUtility::GenerateFunctions(bytes, *configuration)), Describe(expected));
}

INSTANTIATE_TEST_SUITE_P(Types, ExcelRoundTrip,
    ::testing::Values(RoundTripRow{"PartyLines", ResourceType::PartyLine, true, false, 3},
        RoundTripRow{"IFBs", ResourceType::IFB, true, true, 3},
        RoundTripRow{"IFBSpecialLists", ResourceType::IFBSL, true, false, 2},
        RoundTripRow{"SpecialLists", ResourceType::SpecialList, true, false, 2},
        RoundTripRow{"Relays", ResourceType::Relay, true, false, 2},
        RoundTripRow{"ISOs", ResourceType::ISO, true, false, 2},
        RoundTripRow{"UPLResources", ResourceType::UPLResource, true, false, 2},
        RoundTripRow{"AssignmentGroups", ResourceType::AGRP, false, false, 2},
        RoundTripRow{"OneParty", ResourceType::PartyLine, true, false, 1},
        RoundTripRow{"ManyRelays", ResourceType::Relay, true, false, 600}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExcelImport, PortsWithInputAlphasRoundTrip)
{
    const auto configuration = MakeConfiguration(OrvelTest::Everything());
    Resource port = FullResource(2, ResourceType::PointToPoint, "Mic1");
    Resource input = MakeResource(2, ResourceType::InputAlpha);
    input.GetAlphas().SetAlpha(AlphaSize::Alpha6, "IN-6");
    Resource bare = MakeResource(3, ResourceType::PointToPoint);
    bare.GetAlphas().SetAlpha(AlphaSize::Alpha4, "B4");
    const auto bytes = ExcelUtility::ExportResourcesToExcel({input, port, bare}, *configuration);

    // The input alpha comes first; its empty cells take the port's names.
    FunctionModel inputRecord(FunctionType::InputAlpha, 2);
    inputRecord.GetAlpha(Size::Four) = "Mic1";
    inputRecord.GetAlpha(Size::Six) = "IN-6";
    inputRecord.GetAlpha(Size::Eight) = "Mic1-8";
    inputRecord.GetAlpha(Size::EightWide) = "ΩMic1語";
    FunctionModel bareInput(FunctionType::InputAlpha, 3);
    bareInput.GetAlpha(Size::Four) = "B4";
    FunctionModel bareRecord(FunctionType::Port, 3);
    bareRecord.GetAlpha(Size::Four) = "B4";
    const ExcelUtility::FunctionRecords expected{
        {0, inputRecord}, {0, Expected(2, FunctionType::Port, "Mic1", true, true)}, {0, bareInput}, {0, bareRecord}};
    EXPECT_EQ(Describe(ExcelUtility::GenerateFunctions(bytes, *configuration)), Describe(expected));

    // Without input alphas in use the input columns are ignored.
    OrvelTest::ConfigFlags noInputs = OrvelTest::Everything();
    noInputs.inputAlphas = false;
    const auto plain = MakeConfiguration(noInputs);
    EXPECT_EQ(Describe(ExcelUtility::GenerateFunctions(bytes, *plain)),
        Describe(ExcelUtility::FunctionRecords{expected[1], expected[3]}));
}

namespace {

std::string Header(const std::vector<std::string>& texts)
{
    std::string row = "<row r=\"1\">";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].empty())
            continue; // a gap
        row += "<c r=\"" + std::string(1, static_cast<char>('A' + i)) + "1\" t=\"inlineStr\"><is><t>" + texts[i]
            + "</t></is></c>";
    }
    return row + "</row>";
}

// Cell contents: "n:5" a number, "b:1" a boolean, "f:" a formula, "-" no cell, other text inline.
std::string Row(int number, const std::vector<std::string>& cells)
{
    std::string row = "<row r=\"" + std::to_string(number) + "\">";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string ref = std::string(1, static_cast<char>('A' + i)) + std::to_string(number);
        const std::string& cell = cells[i];
        if (cell == "-")
            continue;
        if (cell.rfind("n:", 0) == 0)
            row += "<c r=\"" + ref + "\"><v>" + cell.substr(2) + "</v></c>";
        else if (cell.rfind("b:", 0) == 0)
            row += "<c r=\"" + ref + "\" t=\"b\"><v>" + cell.substr(2) + "</v></c>";
        else if (cell.rfind("f:", 0) == 0)
            row += "<c r=\"" + ref + "\" t=\"str\"><f>\"" + cell.substr(2) + "\"</f><v>" + cell.substr(2) + "</v></c>";
        else
            row += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + cell + "</t></is></c>";
    }
    return row + "</row>";
}

struct ImportRow {
    const char* name;
    std::vector<std::byte> workbook;
    bool inputAlphas;
    std::vector<std::string> expected; // Describe() of each record
};

std::string Rec(FunctionType type, uint16_t index, void (*fill)(FunctionModel&))
{
    FunctionModel record(type, index);
    fill(record);
    return "0 " + Describe(record);
}

std::vector<ImportRow> ImportRows()
{
    using OrvelTest::OneSheetBook;
    const std::vector<std::string> names{"Number", "Name 4", "Name 6", "Description 1", "Local"};
    return {
        {"BlankClearsEmptyLeavesUntouched", OneSheetBook("PL", Header(names) + Row(2, {"n:3", " ", "", " ", "N"})),
            false,
            {Rec(FunctionType::PartyLine, 2,
                [](FunctionModel& r) {
                    r.GetAlpha(Size::Four) = "";
                    r.GetDescription() = " ";
                    r.IsLocalScrollable() = false;
                })}},
        {"LowerCaseTitleIgnored", OneSheetBook("pp", Header(names) + Row(2, {"n:1", "A"})), false, {}},
        {"OtherTitleIgnored", OneSheetBook("Sheet1", Header(names) + Row(2, {"n:1", "A"})), false, {}},
        {"NoNumberHeader", OneSheetBook("PL", Header({"Index", "Name 4"}) + Row(2, {"n:1", "A"})), false, {}},
        {"NumberAsTextSkipsRow", OneSheetBook("PL", Header(names) + Row(2, {"5", "A"}) + Row(3, {"n:6", "B"})), false,
            {Rec(FunctionType::PartyLine, 5, [](FunctionModel& r) { r.GetAlpha(Size::Four) = "B"; })}},
        {"FractionalNumberTakesItsIntegerPart", OneSheetBook("PL", Header(names) + Row(2, {"n:12.7", "A"})), false,
            {Rec(FunctionType::PartyLine, 11, [](FunctionModel& r) { r.GetAlpha(Size::Four) = "A"; })}},
        // A number whose index does not fit 16 bits would wrap onto another resource.
        {"NumberBeyondIndexRangeSkipsRow",
            OneSheetBook(
                "PL", Header(names) + Row(2, {"n:65538", "A"}) + Row(3, {"n:-4", "B"}) + Row(4, {"n:1e12", "C"})),
            false, {}},
        {"NumberZeroPassedOnAsNoIndex", OneSheetBook("PL", Header(names) + Row(2, {"n:0", "A"})), false,
            {Rec(FunctionType::PartyLine, 0xFFFF, [](FunctionModel& r) { r.GetAlpha(Size::Four) = "A"; })}},
        {"RowWithOnlyANumberGivesNothing", OneSheetBook("PL", Header(names) + Row(2, {"n:4"})), false, {}},
        {"BooleansFormulasAndNumbersAreNotTexts",
            OneSheetBook("PL", Header(names) + Row(2, {"n:1", "f:AB", "n:42", "b:1", "b:1"})), false, {}},
        {"FlagTextsOtherThanYAndNIgnored",
            OneSheetBook("PL",
                Header(names) + Row(2, {"n:1", "-", "-", "-", "y"}) + Row(3, {"n:2", "-", "-", "-", "Yes"})
                    + Row(4, {"n:3", "-", "-", "-", "Y"})),
            false, {Rec(FunctionType::PartyLine, 2, [](FunctionModel& r) { r.IsLocalScrollable() = true; })}},
        {"HeaderGapKeepsColumns",
            OneSheetBook(
                "IFB", Header({"Number", "", "Name 6", "", "Trunked 4"}) + Row(2, {"n:1", "x", "Six", "y", "T4"})),
            false,
            {Rec(FunctionType::IFB, 0,
                [](FunctionModel& r) {
                    r.GetAlpha(Size::Six) = "Six";
                    r.GetRemoteAlpha(Size::Four) = "T4";
                })}},
        {"DuplicateHeaderRightMostWins",
            OneSheetBook("RY", Header({"Number", "Name 4", "Name 4"}) + Row(2, {"n:1", "left", "right"})), false,
            {Rec(FunctionType::Relay, 0, [](FunctionModel& r) { r.GetAlpha(Size::Four) = "right"; })}},
        {"LongNamesArePassedOnUncut", OneSheetBook("PL", Header(names) + Row(2, {"n:1", "ABCDEFGHIJ"})), false,
            {Rec(FunctionType::PartyLine, 0, [](FunctionModel& r) { r.GetAlpha(Size::Four) = "ABCDEFGHIJ"; })}},
        {"InputCellEmptyTakesTheName",
            OneSheetBook("PP",
                Header({"Number", "Name 4", "Name 6", "Input 4", "Input 6"}) + Row(2, {"n:1", "N4", "N6", "I4", ""})),
            true,
            {Rec(FunctionType::InputAlpha, 0,
                 [](FunctionModel& r) {
                     r.GetAlpha(Size::Four) = "I4";
                     r.GetAlpha(Size::Six) = "N6";
                 }),
                Rec(FunctionType::Port, 0,
                    [](FunctionModel& r) {
                        r.GetAlpha(Size::Four) = "N4";
                        r.GetAlpha(Size::Six) = "N6";
                    })}},
        {"InputColumnsIgnoredWithoutInputAlphas",
            OneSheetBook("PP", Header({"Number", "Name 4", "Input 4"}) + Row(2, {"n:1", "N4", "I4"})), false,
            {Rec(FunctionType::Port, 0, [](FunctionModel& r) { r.GetAlpha(Size::Four) = "N4"; })}},
        {"SheetsReadInWorkbookOrder",
            OrvelTest::Zip(
                {{"xl/workbook.xml",
                     R"(<workbook xmlns:r="r"><sheets><sheet name="PL" r:id="a"/><sheet name="PP" r:id="b"/></sheets></workbook>)"},
                    {"xl/_rels/workbook.xml.rels",
                        R"(<Relationships><Relationship Id="a" Target="worksheets/pl.xml"/><Relationship Id="b" Target="/xl/worksheets/pp.xml"/></Relationships>)"},
                    {"xl/worksheets/pl.xml", OrvelTest::SheetPart(Header(names) + Row(2, {"n:1", "PL"}))},
                    {"xl/worksheets/pp.xml", OrvelTest::SheetPart(Header(names) + Row(2, {"n:1", "PP"}))}}),
            false,
            {Rec(FunctionType::PartyLine, 0, [](FunctionModel& r) { r.GetAlpha(Size::Four) = "PL"; }),
                Rec(FunctionType::Port, 0, [](FunctionModel& r) { r.GetAlpha(Size::Four) = "PP"; })}},
    };
}

} // namespace

TEST(ExcelImport, HandMadeWorkbooks)
{
    for (const ImportRow& row : ImportRows()) {
        OrvelTest::ConfigFlags flags;
        flags.inputAlphas = row.inputAlphas;
        const auto configuration = MakeConfiguration(flags);
        EXPECT_EQ(Describe(ExcelUtility::GenerateFunctions(row.workbook, *configuration)), row.expected) << row.name;
    }
}

TEST(ExcelImport, UnreadableWorkbooksGiveNothingAndAnErrorLine)
{
    const auto configuration = MakeConfiguration({});
    const std::string rows = Header({"Number", "Name 4"}) + Row(2, {"n:1", "A"});
    struct Bad {
        const char* name;
        std::vector<std::byte> bytes;
        std::size_t maxBytes;
    };
    const Bad bad[] = {
        {"Garbage", OrvelTest::ToBytes("not a workbook at all"), Workbook::DEFAULT_MAX_BYTES},
        {"MissingSharedString",
            OrvelTest::OneSheetBook(
                "PL", rows + "<row r=\"3\"><c r=\"A3\"><v>2</v></c><c r=\"B3\" t=\"s\"><v>9</v></c></row>"),
            Workbook::DEFAULT_MAX_BYTES},
        {"BeyondTheSizeBound", OrvelTest::OneSheetBook("PL", rows + std::string(300000, ' ')), 100000},
    };
    for (const Bad& book : bad) {
        OrvelTest::LogCapture log("Orvel.Bridge.ExcelUtility");
        EXPECT_TRUE(ExcelUtility::GenerateFunctions(book.bytes, *configuration, book.maxBytes).empty()) << book.name;
        EXPECT_EQ(log.Lines().size(), 1u) << book.name;
    }
}
