#include "../Utility/LogCapture.h"
#include "Excel/ExcelUtility.h"
#include "ExcelTestSupport.h"

#include <gtest/gtest.h>

using namespace OrvelBridge;
using BrimbleAPI::AlphaSize;
using BrimbleAPI::ResourceType;
using BrimbleMessages::Data::EnabledBoolState;
using BrimbleMessages::Data::Resource;
using OrvelTest::ConfigFlags;
using OrvelTest::MakeConfiguration;
using OrvelTest::MakeResource;

namespace {

using Titles = std::vector<std::string>;

Workbook Export(const std::vector<Resource>& resources, const ConfigFlags& flags)
{
    const auto configuration = MakeConfiguration(flags);
    const auto bytes = ExcelUtility::ExportResourcesToExcel(resources, *configuration);
    EXPECT_FALSE(bytes.empty());
    return Workbook::Load(bytes);
}

Titles Headers(const Worksheet& sheet)
{
    Titles headers;
    const auto rows = sheet.GetRows();
    if (rows.empty() || rows.front().first != 1)
        return headers;
    int expected = 1;
    for (const auto& [column, cell] : rows.front().second) {
        EXPECT_EQ(column, expected++) << "headers leave a gap";
        headers.push_back(cell->text);
    }
    return headers;
}

const Titles kAllSheets{"PP", "PL", "IFB", "IFBSL", "SL", "RY", "ISO", "UR", "AGRP"};

struct LayoutRow {
    const char* name;
    ConfigFlags flags;
    Titles sheets;
    const char* sheet;
    Titles headers;
};

ConfigFlags Flags(bool unicode, bool secondary, bool trunking, bool tav, bool tarn, bool inputs)
{
    return ConfigFlags{unicode, secondary, trunking, tav, tarn, inputs};
}

const LayoutRow kLayouts[] = {
    {"Plain", Flags(false, false, false, false, false, false), kAllSheets, "PP",
        {"Number", "Name 4", "Name 6", "Name 8", "Description 1", "Local"}},
    {"PlainWithTAV", Flags(false, false, false, true, false, false), kAllSheets, "PP",
        {"Number", "Name 4", "Name 6", "Name 8", "Description 1", "Local", "TAV"}},
    {"InputAlphas", Flags(false, false, false, false, false, true), kAllSheets, "PP",
        {"Number", "Name 4", "Name 6", "Name 8", "Input 4", "Input 6", "Input 8", "Description 1", "Local"}},
    {"InputAlphasOnlyOnPP", Flags(false, false, false, false, false, true), kAllSheets, "IFB",
        {"Number", "Name 4", "Name 6", "Name 8", "Description 1", "Local"}},
    {"EverythingPP", OrvelTest::Everything(), kAllSheets, "PP",
        {"Number", "Name 4", "Name 6", "Name 8", "Name 8U", "Input 4", "Input 6", "Input 8", "Input 8U",
            "Description 1", "Description 2", "Local", "R CL", "R KP", "TAV", "Trunked 4", "Trunked 6", "Trunked 8",
            "Trunked 8U"}},
    {"EverythingPL", OrvelTest::Everything(), kAllSheets, "PL",
        {"Number", "Name 4", "Name 6", "Name 8", "Name 8U", "Description 1", "Description 2", "Local", "R CL", "R KP",
            "Trunked 4", "Trunked 6", "Trunked 8", "Trunked 8U"}},
    {"EverythingAGRP", OrvelTest::Everything(), kAllSheets, "AGRP",
        {"Number", "Name 4", "Name 6", "Name 8", "Name 8U", "Description 1", "Local"}},
    {"TARN", Flags(false, true, true, true, true, false), {"PP", "PL", "IFB", "SL", "RY", "ISO", "UR"}, "PP",
        {"Number", "Name 4", "Name 6", "Name 8", "Description 1", "Local", "Trunked 4", "Trunked 6", "Trunked 8"}},
};

class ExportLayout : public ::testing::TestWithParam<LayoutRow> { };

} // namespace

TEST_P(ExportLayout, SheetsAndHeaders)
{
    const LayoutRow& row = GetParam();
    const Workbook book = Export({}, row.flags);
    EXPECT_EQ(book.GetSheetTitles(), row.sheets);
    EXPECT_EQ(book.GetActiveSheet().GetTitle(), "PP");
    const Worksheet* sheet = book.GetSheetByTitle(row.sheet);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(Headers(*sheet), row.headers);
    // An empty resource list: the header rows only.
    EXPECT_EQ(sheet->GetLastRow(), 1);
}

INSTANTIATE_TEST_SUITE_P(Configurations, ExportLayout, ::testing::ValuesIn(kLayouts),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExcelExport, HeaderStylesWidthsAndPanes)
{
    const Workbook book = Export({}, OrvelTest::Everything());
    const std::map<std::string, double> widths{{"Number", 6.14}, {"Name 4", 7.86}, {"Name 6", 11.21}, {"Name 8", 14.64},
        {"Name 8U", 14.64}, {"Input 4", 7.86}, {"Input 6", 11.21}, {"Input 8", 14.64}, {"Input 8U", 14.64},
        {"Description 1", 38.6}, {"Description 2", 38.6}, {"Local", 5.5}, {"R CL", 5.5}, {"R KP", 5.5}, {"TAV", 5.5},
        {"Trunked 4", 7.86}, {"Trunked 6", 11.21}, {"Trunked 8", 14.64}, {"Trunked 8U", 14.64}};
    for (const std::string& title : book.GetSheetTitles()) {
        const Worksheet& sheet = *book.GetSheetByTitle(title);
        EXPECT_EQ(sheet.GetFrozenPane(), std::make_optional(std::make_pair(2, 2))) << title;
        const auto rows = sheet.GetRows();
        for (const auto& [column, cell] : rows.front().second) {
            EXPECT_TRUE(cell->style.bold) << title << " " << cell->text;
            EXPECT_TRUE(cell->style.centred) << title << " " << cell->text;
            ASSERT_TRUE(cell->style.fill);
            EXPECT_TRUE(*cell->style.fill == ExcelUtility::HEADER_FILL_COLOR) << title << " " << cell->text;
            // Widths are kept to whole pixels: within a seventh of a character.
            EXPECT_NEAR(sheet.GetColumnWidth(column).value_or(0), widths.at(cell->text), 1.0 / 7)
                << title << " " << cell->text;
        }
    }
}

TEST(ExcelExport, DataRowsCellsAndFills)
{
    Resource first = MakeResource(0, ResourceType::PointToPoint);
    first.GetAlphas().SetAlpha(AlphaSize::Alpha4, "N001");
    first.GetAlphas().SetAlpha(AlphaSize::Alpha8U, "Kanäle");
    first.SetDescription("first port");
    first.SetScrollLocal(EnabledBoolState(true, false));
    first.SetScrollTavMirel(EnabledBoolState(false, true));
    Resource second = MakeResource(4, ResourceType::PointToPoint);
    second.SetDescription("no input alpha");
    Resource input = MakeResource(0, ResourceType::InputAlpha);
    input.GetAlphas().SetAlpha(AlphaSize::Alpha6, "IN-1");
    std::vector<Resource> resources{first, second, input};
    // Never exported: another matrix and the types without a sheet.
    resources.push_back(MakeResource(1, ResourceType::PointToPoint, 1));
    for (ResourceType type : {ResourceType::SPCL, ResourceType::MatrixName, ResourceType::Group,
             ResourceType::LookupAlpha, ResourceType::AutoDial})
        resources.push_back(MakeResource(0, type));

    const Workbook book = Export(resources, OrvelTest::Everything());
    const Worksheet& pp = *book.GetSheetByTitle("PP");
    EXPECT_EQ(pp.GetLastRow(), 3);
    std::map<std::string, int> columns;
    const auto rows = pp.GetRows();
    for (const auto& [column, cell] : rows.front().second)
        columns[cell->text] = column;
    auto cell = [&](const char* header, int row) { return pp.GetCell(columns.at(header), row); };

    ASSERT_NE(cell("Number", 2), nullptr);
    EXPECT_EQ(cell("Number", 2)->type, WorkbookCellType::Number);
    EXPECT_EQ(cell("Number", 2)->number, 1);
    EXPECT_TRUE(cell("Number", 2)->style.bold);
    EXPECT_TRUE(cell("Number", 2)->style.centred);
    EXPECT_EQ(cell("Number", 3)->number, 5);
    EXPECT_EQ(cell("Name 4", 2)->text, "N001");
    EXPECT_EQ(cell("Name 8U", 2)->text, "Kanäle");
    EXPECT_FALSE(cell("Name 4", 2)->style.bold);
    EXPECT_FALSE(cell("Name 4", 2)->style.centred);
    EXPECT_EQ(cell("Input 6", 2)->text, "IN-1");
    EXPECT_EQ(cell("Description 1", 2)->text, "first port");
    // The flag's value is its isSet part; a flag the resource lacks is empty.
    EXPECT_EQ(cell("Local", 2)->text, "N");
    EXPECT_TRUE(cell("Local", 2)->style.centred);
    EXPECT_EQ(cell("TAV", 2)->text, "Y");
    EXPECT_EQ(cell("R CL", 2)->text, "");
    // The port without an input alpha: empty input cells, its description in place.
    EXPECT_EQ(cell("Input 6", 3)->text, "");
    EXPECT_EQ(cell("Description 1", 3)->text, "no input alpha");

    for (const auto& [row, cells] : rows) {
        if (row == 1)
            continue;
        const WorkbookRgb& fill
            = row % 2 == 0 ? ExcelUtility::PRIMARY_TABLE_FILL_COLOR : ExcelUtility::SECONDARY_TABLE_FILL_COLOR;
        EXPECT_EQ(cells.size(), columns.size()) << "row " << row;
        for (const auto& [column, written] : cells) {
            ASSERT_TRUE(written->style.fill);
            EXPECT_TRUE(*written->style.fill == fill) << "row " << row << " column " << column;
        }
    }
    for (const std::string& title : book.GetSheetTitles()) {
        if (title != "PP") {
            EXPECT_EQ(book.GetSheetByTitle(title)->GetLastRow(), 1) << title;
        }
    }
}

TEST(ExcelExport, FailureLogsAndGivesNothing)
{
    OrvelTest::LogCapture log("Orvel.Bridge.ExcelUtility");
    Resource resource = MakeResource(0, ResourceType::PartyLine);
    resource.SetDescription(std::string(40000, 'x')); // beyond what a cell can hold
    const auto configuration = MakeConfiguration({});
    EXPECT_TRUE(ExcelUtility::ExportResourcesToExcel({resource}, *configuration).empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind("ExportResourcesToExcel: XLNT serialization failure: ", 0), 0u) << log.Lines()[0];
    EXPECT_EQ(log.Priorities()[0], Poco::Message::PRIO_ERROR);
}
