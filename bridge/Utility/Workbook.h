#pragma once

// A small in-memory workbook (Office Open XML, ".xlsx"): sheets with titles,
// cells of text or number with a solid fill, bold and centred styles, column
// widths and frozen panes; saved to and loaded from bytes. Only what the
// resource-name export and import use.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace OrvelBridge {

// Every failure of building, saving or loading a workbook.
class WorkbookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WorkbookRgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    friend bool operator==(const WorkbookRgb& a, const WorkbookRgb& b)
    {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    }
    friend bool operator<(const WorkbookRgb& a, const WorkbookRgb& b)
    {
        return std::tie(a.red, a.green, a.blue) < std::tie(b.red, b.green, b.blue);
    }
};

struct WorkbookCellStyle {
    std::optional<WorkbookRgb> fill; // solid fill
    bool bold = false;
    bool centred = false;
    friend bool operator<(const WorkbookCellStyle& a, const WorkbookCellStyle& b)
    {
        return std::tie(a.fill, a.bold, a.centred) < std::tie(b.fill, b.bold, b.centred);
    }
};

// What a loaded cell holds. Formula cells are reported as such whatever
// their cached result is.
enum class WorkbookCellType { Empty, Number, Text, Boolean, Date, Error, Formula };

struct WorkbookCell {
    WorkbookCellType type = WorkbookCellType::Empty;
    double number = 0;
    std::string text; // the text, or the number, boolean or error as written
    WorkbookCellStyle style;
};

// One sheet. Columns and rows count from 1 (column 1 is "A").
class Worksheet {
public:
    static constexpr int MAX_ROW = 1048576;
    static constexpr int MAX_COLUMN = 16384;

    const std::string& GetTitle() const { return title_; }

    // Out-of-range positions throw WorkbookError.
    void SetText(int column, int row, std::string_view text, const WorkbookCellStyle& style = {});
    void SetNumber(int column, int row, double value, const WorkbookCellStyle& style = {});
    // Widths in characters as a spreadsheet shows them; the file keeps them
    // to whole pixels, so a width reads back within a seventh of a character.
    void SetColumnWidth(int column, double width);
    // The first unfrozen cell: (2, 2) freezes row 1 and column A ("B2").
    void FreezePanes(int column, int row);

    bool HasCell(int column, int row) const { return cells_.count({row, column}) != 0; }
    // Null when the cell does not exist.
    const WorkbookCell* GetCell(int column, int row) const;
    std::optional<double> GetColumnWidth(int column) const;
    // (column, row) of the first unfrozen cell; none when nothing is frozen.
    std::optional<std::pair<int, int>> GetFrozenPane() const { return frozen_; }
    // The rows of the used range that hold cells, in order, each as its
    // cells by column.
    std::vector<std::pair<int, std::map<int, const WorkbookCell*>>> GetRows() const;
    // The last row holding a cell; 0 when the sheet is empty.
    int GetLastRow() const;

private:
    friend class Workbook;
    explicit Worksheet(std::string title)
        : title_(std::move(title))
    {
    }
    WorkbookCell& Place(int column, int row);

    std::string title_;
    std::map<std::pair<int, int>, WorkbookCell> cells_; // by (row, column)
    std::map<int, double> widths_;
    std::optional<std::pair<int, int>> frozen_;
};

class Workbook {
public:
    // The most that any single load reads, unpacked, unless told otherwise.
    static constexpr std::size_t DEFAULT_MAX_BYTES = 104857600;

    // A workbook with one sheet, "Sheet1", which is the active sheet.
    Workbook();
    Workbook(Workbook&&) noexcept;
    Workbook& operator=(Workbook&&) noexcept;
    ~Workbook();

    Worksheet& GetActiveSheet();
    const Worksheet& GetActiveSheet() const;
    void SetTitle(Worksheet& sheet, const std::string& title);
    // Appends a sheet; an invalid or duplicate title throws WorkbookError.
    Worksheet& CreateSheet(const std::string& title);
    std::vector<std::string> GetSheetTitles() const;
    // Null when there is no sheet of that title (exact comparison).
    const Worksheet* GetSheetByTitle(std::string_view title) const;

    // The workbook's file bytes; throws WorkbookError when it cannot be written.
    std::vector<std::byte> Save() const;
    // Reads a workbook from its file bytes, never unpacking more than maxBytes
    // in all and never writing anything to disk. Throws WorkbookError with a
    // readable reason for anything that is not a sound workbook.
    static Workbook Load(const std::vector<std::byte>& bytes, std::size_t maxBytes = DEFAULT_MAX_BYTES);

private:
    static void CheckTitle(const std::string& title);

    std::vector<std::unique_ptr<Worksheet>> sheets_;
    std::size_t active_ = 0;
};

} // namespace OrvelBridge
