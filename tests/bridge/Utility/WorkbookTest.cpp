/*
 * Checks the workbook reader and writer from three sides: a book saved and loaded back, hand-made
 * sheets whose XML the writer might not produce, and damaged or oversized input that has to end in
 * a WorkbookError. Cell positions are given as column first, then row, both counted from 1. The
 * hand-made input comes from the Zip and OneSheetBook helpers, while BadBooks collects the refused
 * cases together with the byte bound each is loaded under. Each test builds its own books, so they
 * can run in any order.
 */
#include "Utility/Workbook.h"
#include "WorkbookFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace OrvelBridge;
using OrvelTest::OneSheetBook;
using OrvelTest::Zip;

namespace {

const WorkbookRgb kPurple{155, 59, 150};

} // namespace

// Saves and loads entirely in memory, then compares what was set with what came back, so a fault
// in either direction shows up here.
TEST(Workbook, SavedWorkbookLoadsBackWithCellsStylesWidthsAndPanes)
{
    Workbook book;
    Worksheet& first = book.GetActiveSheet();
    book.SetTitle(first, "PP");
    first.SetText(1, 1, "Number", {kPurple, true, true});
    first.SetNumber(1, 2, 12, {WorkbookRgb{255, 255, 255}, true, true});
    first.SetText(2, 2, "Größe ✓ 名前", {WorkbookRgb{200, 200, 200}, false, false});
    first.SetText(3, 2, " ");
    // XML 1.0 cannot hold the bell character, and the format writes such characters as _xHHHH_.
    // The literal _x0041_ has that same form and must return as typed, not as the letter A.
    first.SetText(4, 4, std::string("tab\tbell\x07 _x0041_ end"));
    first.SetColumnWidth(1, 6.14);
    first.SetColumnWidth(2, 38.6);
    first.FreezePanes(2, 2);
    Worksheet& second = book.CreateSheet("PL");
    second.SetText(4, 3, "x");

    // Creating the second sheet must not make it the active one: PP is still expected as active
    // after loading.
    const Workbook loaded = Workbook::Load(book.Save());
    EXPECT_EQ(loaded.GetSheetTitles(), (std::vector<std::string>{"PP", "PL"}));
    EXPECT_EQ(loaded.GetActiveSheet().GetTitle(), "PP");
    const Worksheet* pp = loaded.GetSheetByTitle("PP");
    ASSERT_NE(pp, nullptr);
    // Lookup by title distinguishes upper and lower case.
    EXPECT_EQ(loaded.GetSheetByTitle("pp"), nullptr);

    const WorkbookCell* header = pp->GetCell(1, 1);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->type, WorkbookCellType::Text);
    EXPECT_EQ(header->text, "Number");
    EXPECT_TRUE(header->style.bold);
    EXPECT_TRUE(header->style.centred);
    ASSERT_TRUE(header->style.fill);
    EXPECT_TRUE(*header->style.fill == kPurple);

    const WorkbookCell* number = pp->GetCell(1, 2);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->type, WorkbookCellType::Number);
    EXPECT_EQ(number->number, 12);
    const WorkbookCell* name = pp->GetCell(2, 2);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, "Größe ✓ 名前");
    EXPECT_FALSE(name->style.bold);
    EXPECT_FALSE(name->style.centred);
    ASSERT_TRUE(name->style.fill);
    EXPECT_TRUE((*name->style.fill == WorkbookRgb{200, 200, 200}));
    ASSERT_NE(pp->GetCell(3, 2), nullptr);
    EXPECT_EQ(pp->GetCell(3, 2)->text, " ");
    // A position between others that was never set must stay absent, not come back as an empty
    // cell.
    EXPECT_FALSE(pp->HasCell(4, 2));
    // Characters the file keeps escaped, and a text that looks like an escape.
    ASSERT_NE(pp->GetCell(4, 4), nullptr);
    EXPECT_EQ(pp->GetCell(4, 4)->text, std::string("tab\tbell\x07 _x0041_ end"));

    // Widths may return slightly rounded: 43/7 = 6.1429 would pass for 6.14, while 38.6 is allowed
    // a whole seventh, about 0.143. A lost width reads as 0 and fails the comparison.
    EXPECT_NEAR(pp->GetColumnWidth(1).value_or(0), 6.14, 0.005);
    EXPECT_NEAR(pp->GetColumnWidth(2).value_or(0), 38.6, 1.0 / 7);
    EXPECT_EQ(pp->GetFrozenPane(), std::make_optional(std::make_pair(2, 2)));
    EXPECT_EQ(pp->GetLastRow(), 4);
    // Only rows holding cells are listed: rows 1, 2 and 4, though the last row is 4. Index 1 is
    // therefore row 2, with cells in columns 1, 2 and 3.
    ASSERT_EQ(pp->GetRows().size(), 3u);
    EXPECT_EQ(pp->GetRows()[1].second.size(), 3u);

    const Worksheet* pl = loaded.GetSheetByTitle("PL");
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->GetCell(4, 3)->text, "x");
    EXPECT_FALSE(pl->GetFrozenPane());
}

TEST(Workbook, TitlesAndPositionsAreChecked)
{
    Workbook book;
    // A new book already has a sheet of this title, so the name is taken.
    EXPECT_THROW(book.CreateSheet("Sheet1"), WorkbookError);
    EXPECT_THROW(book.CreateSheet(""), WorkbookError);
    EXPECT_THROW(book.CreateSheet("a/b"), WorkbookError);
    // Sheet titles may have at most 31 characters; this one has 32.
    EXPECT_THROW(book.CreateSheet(std::string(32, 'x')), WorkbookError);
    EXPECT_THROW(book.GetActiveSheet().SetText(0, 1, "x"), WorkbookError);
    EXPECT_THROW(book.GetActiveSheet().SetText(1, Worksheet::MAX_ROW + 1, "x"), WorkbookError);
    // A text beyond the format's cell limit cannot be written.
    book.GetActiveSheet().SetText(1, 1, std::string(40000, 'x'));
    // SetText accepts the 40000 characters without complaint, and the limit of 32767 is enforced
    // only on saving. A caller must therefore be ready for Save to throw.
    EXPECT_THROW(book.Save(), WorkbookError);
}

TEST(Workbook, CellTypesOfAHandMadeSheet)
{
    // The first row has one cell for each way of storing a value. The second leaves out the row
    // number and cell references, so positions must follow from order: its cells land at A2 and
    // B2. Its rich text runs "ri" and "ch" must be joined into one text.
    const auto bytes = OneSheetBook("S",
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>12.5</v></c>)"
        R"(<c r="C1" t="b"><v>1</v></c><c r="D1" t="inlineStr"><is><t>inline</t></is></c>)"
        R"(<c r="E1" t="str"><f>A1</f><v>shared</v></c><c r="F1"><f>1+1</f><v>2</v></c>)"
        R"(<c r="G1" t="e"><v>#N/A</v></c><c r="H1" s="0"/></row>)"
        R"(<row><c><v>7</v></c><c t="inlineStr"><is><r><t>ri</t></r><r><t>ch</t></r></is></c></row>)",
        {"shared"});
    const Workbook book = Workbook::Load(bytes);
    const Worksheet& sheet = *book.GetSheetByTitle("S");
    struct Row {
        int column, row;
        WorkbookCellType type;
        const char* text;
    };
    // The text field holds the value as written for numbers, booleans and errors too. A cell with
    // a formula is of type Formula even when marked "str", and its text is the stored result, not
    // the formula. H1 has only a style, yet it exists as an Empty cell.
    const Row rows[] = {{1, 1, WorkbookCellType::Text, "shared"}, {2, 1, WorkbookCellType::Number, "12.5"},
        {3, 1, WorkbookCellType::Boolean, "1"}, {4, 1, WorkbookCellType::Text, "inline"},
        {5, 1, WorkbookCellType::Formula, "shared"}, {6, 1, WorkbookCellType::Formula, "2"},
        {7, 1, WorkbookCellType::Error, "#N/A"}, {8, 1, WorkbookCellType::Empty, ""},
        {1, 2, WorkbookCellType::Number, "7"}, {2, 2, WorkbookCellType::Text, "rich"}};
    for (const Row& row : rows) {
        const WorkbookCell* cell = sheet.GetCell(row.column, row.row);
        // Must be fatal, because the cell is dereferenced next; the position is printed since all
        // cells share this loop.
        ASSERT_NE(cell, nullptr) << row.column << "," << row.row;
        EXPECT_EQ(cell->type, row.type) << row.column << "," << row.row;
        EXPECT_EQ(cell->text, row.text) << row.column << "," << row.row;
    }
}

namespace {

// A deflated part whose stated unpacked size is made smaller than it is.
std::vector<std::byte> UnderstatedEntry()
{
    // The 4000 blanks make the part far larger than the 40 bytes it will claim.
    auto bytes = OneSheetBook("S", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>" + std::string(4000, ' '));
    // Patch the unpacked size of the sheet part in its local and central headers.
    const std::string name = "xl/worksheets/sheet1.xml";
    // 46 is the longer of the two fixed header lengths, so comparing the name after either kind of
    // header stays inside the buffer.
    for (std::size_t i = 0; i + 46 + name.size() < bytes.size(); ++i) {
        const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
        const bool local = at(0) == 0x50 && at(1) == 0x4b && at(2) == 0x03 && at(3) == 0x04;
        const bool central = at(0) == 0x50 && at(1) == 0x4b && at(2) == 0x01 && at(3) == 0x02;
        // The name follows the fixed fields, at offset 30 in a local header and 46 in a central
        // one; the unpacked size sits at offset 22 or 24. Both headers are patched, so they agree
        // on the false size.
        const std::size_t nameAt = local ? 30 : 46;
        const std::size_t sizeAt = local ? 22 : 24;
        if ((local || central)
            && std::memcmp(reinterpret_cast<const char*>(&bytes[i + nameAt]), name.data(), name.size()) == 0) {
            // The size is four bytes, lowest first, so 40, 0, 0, 0 reads as 40.
            bytes[i + sizeAt] = std::byte{40};
            bytes[i + sizeAt + 1] = std::byte{0};
            bytes[i + sizeAt + 2] = std::byte{0};
            bytes[i + sizeAt + 3] = std::byte{0};
        }
    }
    return bytes;
}

struct BadBook {
    const char* name;
    std::vector<std::byte> bytes;
    // Bound handed to Load; a case about size sets its own, the others take the default.
    std::size_t maxBytes;
};

// Builds the inputs that Load must refuse, each named so that a failure can be traced to its case.
std::vector<BadBook> BadBooks()
{
    using OrvelTest::kRelations;
    using OrvelTest::SheetPart;
    using OrvelTest::ToBytes;
    using OrvelTest::WorkbookPart;
    Workbook good;
    good.GetActiveSheet().SetText(1, 1, "x");
    auto truncated = good.Save();
    // An archive's directory is at its end, so halving the bytes cuts it off.
    truncated.resize(truncated.size() / 2);
    const std::string row = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>";
    // Some cases sit just past a limit: A0 names a row before the first, and XFE is column 24*676
    // + 6*26 + 5 = 16385, one past the last column XFD. Shared text 3 is asked for where only text
    // 0 exists. ZipBomb unpacks to over 2000000 bytes against a bound of 1000000, whereas
    // ArchiveAboveBound is already longer than its 100 bytes while still packed.
    return {
        {"Empty", {}, Workbook::DEFAULT_MAX_BYTES},
        {"NotAnArchive", ToBytes("PK\x03\x04 this is not a workbook"), Workbook::DEFAULT_MAX_BYTES},
        {"Truncated", truncated, Workbook::DEFAULT_MAX_BYTES},
        {"NoWorkbookPart", Zip({{"xl/worksheets/sheet1.xml", SheetPart(row)}}), Workbook::DEFAULT_MAX_BYTES},
        {"SheetPartMissing", Zip({{"xl/workbook.xml", WorkbookPart("S")}, {"xl/_rels/workbook.xml.rels", kRelations}}),
            Workbook::DEFAULT_MAX_BYTES},
        {"NoSheets", Zip({{"xl/workbook.xml", "<workbook><sheets/></workbook>"}}), Workbook::DEFAULT_MAX_BYTES},
        {"MissingSharedString", OneSheetBook("S", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c></row>", {"a"}),
            Workbook::DEFAULT_MAX_BYTES},
        {"BrokenXml", OneSheetBook("S", "<row r=\"1\"><c r=\"A1\"><v>1</v></row>"), Workbook::DEFAULT_MAX_BYTES},
        {"BadReference", OneSheetBook("S", "<row r=\"1\"><c r=\"A0\"><v>1</v></c></row>"), Workbook::DEFAULT_MAX_BYTES},
        {"ColumnBeyondLimit", OneSheetBook("S", "<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"),
            Workbook::DEFAULT_MAX_BYTES},
        {"NotANumber", OneSheetBook("S", "<row r=\"1\"><c r=\"A1\"><v>abc</v></c></row>"), Workbook::DEFAULT_MAX_BYTES},
        {"TextTooLong",
            OneSheetBook("S",
                "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + std::string(40000, 'x') + "</t></is></c></row>"),
            Workbook::DEFAULT_MAX_BYTES},
        // Well packed: a small archive that unpacks far beyond the bound.
        {"ZipBomb", OneSheetBook("S", row + std::string(2000000, ' ')), 1000000},
        {"ArchiveAboveBound", OneSheetBook("S", row), 100},
        // One long shared text named by many cells.
        {"SharedTextAmplified",
            [] {
                // The parts themselves unpack to well under the bound, but 200 rows of two cells,
                // each naming a text of 20000 characters, come to 8000000 characters. The refusal
                // therefore has to count text per cell, not only bytes unpacked.
                std::string rows;
                for (int r = 1; r <= 200; ++r)
                    rows += "<row r=\"" + std::to_string(r) + "\"><c t=\"s\"><v>0</v></c><c t=\"s\"><v>0</v></c></row>";
                return OneSheetBook("S", rows, {std::string(20000, 'x')});
            }(),
            1000000},
        {"EntryLargerThanItClaims", UnderstatedEntry(), Workbook::DEFAULT_MAX_BYTES},
    };
}

} // namespace

TEST(Workbook, MalformedWorkbooksAreRefusedWithAReason)
{
    // A book that loads is recorded as a non-fatal failure, so the remaining ones are still tried.
    // An exception other than WorkbookError leaves the loop and fails the test.
    for (const BadBook& book : BadBooks()) {
        try {
            Workbook::Load(book.bytes, book.maxBytes);
            ADD_FAILURE() << book.name << " was loaded";
        } catch (const WorkbookError& error) {
            EXPECT_GT(std::strlen(error.what()), 0u) << book.name;
        }
    }
}
