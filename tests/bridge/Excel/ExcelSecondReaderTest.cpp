// The exported layout as a second, independent reader sees it (Python's
// openpyxl); skipped where that reader is not installed.

#include "Excel/ExcelUtility.h"
#include "ExcelTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace OrvelBridge;
using BrimbleAPI::AlphaSize;
using BrimbleAPI::ResourceType;

namespace {

const char* const kScript = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
print("sheets=" + ",".join(book.sheetnames))
print("active=" + book.active.title)
for sheet in book.worksheets:
    print(sheet.title + ".freeze=" + str(sheet.freeze_panes))
sheet = book["PP"]
for cell in sheet[1]:
    key = "PP." + str(cell.value)
    print(key + ".column=" + cell.column_letter)
    print(key + ".width=" + str(sheet.column_dimensions[cell.column_letter].width))
    print(key + ".bold=" + str(bool(cell.font.b)))
    print(key + ".align=" + str(cell.alignment.horizontal))
    print(key + ".fill=" + str(cell.fill.fill_type) + ":" + str(cell.fill.fgColor.rgb))
for ref in ("A2", "B2", "J2", "A3"):
    cell = sheet[ref]
    print("PP." + ref + "=" + str(cell.data_type) + ":" + str(cell.value) + ":" + str(bool(cell.font.b)) + ":" +
          str(cell.fill.fgColor.rgb))
)";

std::string FindPythonWithReader()
{
    for (const char* candidate : {"/usr/bin/python3", "python3"}) {
        const std::string command = std::string(candidate) + " -c 'import openpyxl' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0)
            return candidate;
    }
    return {};
}

} // namespace

TEST(ExcelSecondReader, SeesTheLayout)
{
    const std::string python = FindPythonWithReader();
    if (python.empty())
        GTEST_SKIP() << "python3 with openpyxl is not installed";

    const auto configuration = OrvelTest::MakeConfiguration(OrvelTest::Everything());
    auto port = OrvelTest::MakeResource(0, ResourceType::PointToPoint);
    port.GetAlphas().SetAlpha(AlphaSize::Alpha4, "N001");
    port.SetDescription("Größe");
    auto second = OrvelTest::MakeResource(1, ResourceType::PointToPoint);
    const auto bytes = ExcelUtility::ExportResourcesToExcel({port, second}, *configuration);
    ASSERT_FALSE(bytes.empty());

    std::string folder = (std::filesystem::temp_directory_path() / "orvel-excel-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string book = folder + "/book.xlsx";
    const std::string script = folder + "/read.py";
    std::ofstream(book, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(script) << kScript;
    std::map<std::string, std::string> seen;
    const std::string command = python + " " + script + " " + book;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[4096];
        while (fgets(line, sizeof(line), pipe) != nullptr) {
            std::string text(line);
            if (!text.empty() && text.back() == '\n')
                text.pop_back();
            const auto equals = text.find('=');
            if (equals != std::string::npos)
                seen[text.substr(0, equals)] = text.substr(equals + 1);
        }
        EXPECT_EQ(pclose(pipe), 0);
    }
    std::filesystem::remove_all(folder);

    EXPECT_EQ(seen["sheets"], "PP,PL,IFB,IFBSL,SL,RY,ISO,UR,AGRP");
    EXPECT_EQ(seen["active"], "PP");
    EXPECT_EQ(seen["AGRP.freeze"], "B2");
    EXPECT_EQ(seen["PP.freeze"], "B2");
    const std::pair<const char*, double> columns[] = {{"Number", 6.14}, {"Name 4", 7.86}, {"Name 8U", 14.64},
        {"Input 4", 7.86}, {"Description 1", 38.6}, {"Local", 5.5}, {"TAV", 5.5}, {"Trunked 8U", 14.64}};
    for (const auto& [header, width] : columns) {
        const std::string key = std::string("PP.") + header;
        EXPECT_EQ(seen[key + ".bold"], "True") << header;
        EXPECT_EQ(seen[key + ".align"], "center") << header;
        EXPECT_EQ(seen[key + ".fill"], "solid:FF9B3B96") << header;
        // The file keeps 5 pixels of padding (5/7 of a character) on the shown width.
        const double stored = std::atof(seen[key + ".width"].c_str());
        EXPECT_NEAR(stored - 5.0 / 7, width, 1.0 / 7) << header;
    }
    EXPECT_EQ(seen["PP.Number.column"], "A");
    EXPECT_EQ(seen["PP.Input 4.column"], "F");
    EXPECT_EQ(seen["PP.Description 1.column"], "J");
    EXPECT_EQ(seen["PP.A2"], "n:1:True:FFFFFFFF");
    EXPECT_EQ(seen["PP.B2"], "s:N001:False:FFFFFFFF");
    EXPECT_EQ(seen["PP.J2"], "s:Größe:False:FFFFFFFF");
    EXPECT_EQ(seen["PP.A3"], "n:2:True:FFC8C8C8");
}
