/*
 * Keeps sheets and cells in memory and turns them into .xlsx bytes with libxlsxwriter. The setters
 * check a 1-based position, then overwrite the cell in a map ordered by row and column, an order
 * the row queries rely on. Save replays that state into a writer working in a temporary folder,
 * closes the writer and reads the finished file back. Errors reported while the sheets are written
 * are held until the writer is closed and then thrown as WorkbookError.
 */
#include "Utility/Workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace OrvelBridge {

namespace {

// Both limits are inclusive and counting starts at 1, so column 16384 passes while columns 0 and
// 16385 throw.
void CheckPosition(int column, int row)
{
    if (column < 1 || column > Worksheet::MAX_COLUMN || row < 1 || row > Worksheet::MAX_ROW)
        throw WorkbookError(
            "cell position out of range: column " + std::to_string(column) + ", row " + std::to_string(row));
}

// A private folder for the writer's output, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvel-workbook-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and it opens the
        // folder to the owning user alone. When this throws there is no folder to remove, and the
        // destructor does not run.
        if (mkdtemp(pattern.data()) == nullptr)
            throw WorkbookError("cannot create a temporary folder for the workbook");
        path_ = pattern;
    }
    ~TemporaryFolder()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which may be running while another exception unwinds.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder while the first owner may still be using it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Packs the colour as 0xRRGGBB: red 255, green 128, blue 0 gives 0xFF8000.
lxw_color_t ToWriterColor(const WorkbookRgb& rgb)
{
    return (static_cast<lxw_color_t>(rgb.red) << 16) | (static_cast<lxw_color_t>(rgb.green) << 8) | rgb.blue;
}

// A text that reads like the file's "_xHHHH_" escape keeps its "_" escaped
// ("_x005F_"), so that it reads back as written.
std::string EscapeLiteralEscapes(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length test comes first so that the later indexes stay inside the text. For
        // "_x0041_" the prefix "_x005F" goes out and the original "_" then closes it, giving
        // "_x005F_x0041_". Moving on by one character also catches sequences that share an
        // underscore, as in "_x0041_x0042_".
        if (i + 7 <= text.size() && text[i] == '_' && text[i + 1] == 'x' && text[i + 6] == '_'
            && std::isxdigit(static_cast<unsigned char>(text[i + 2]))
            && std::isxdigit(static_cast<unsigned char>(text[i + 3]))
            && std::isxdigit(static_cast<unsigned char>(text[i + 4]))
            && std::isxdigit(static_cast<unsigned char>(text[i + 5])))
            out += "_x005F";
        out += text[i];
    }
    return out;
}

} // namespace

// ---- Worksheet -----------------------------------------------------------------

WorkbookCell& Worksheet::Place(int column, int row)
{
    CheckPosition(column, row);
    // Row comes first in the key, so iteration runs row by row. operator[] adds an empty cell on
    // first use, and the check before it keeps a bad position from adding one.
    return cells_[{row, column}];
}

void Worksheet::SetText(int column, int row, std::string_view text, const WorkbookCellStyle& style)
{
    WorkbookCell& cell = Place(column, row);
    // All four fields are set, so nothing of an earlier number, text or style survives an
    // overwrite.
    cell.type = WorkbookCellType::Text;
    cell.number = 0;
    cell.text = std::string(text);
    cell.style = style;
}

void Worksheet::SetNumber(int column, int row, double value, const WorkbookCellStyle& style)
{
    WorkbookCell& cell = Place(column, row);
    cell.type = WorkbookCellType::Number;
    cell.number = value;
    // std::to_string gives six decimals, so 1.5 becomes "1.500000". Save writes the number, not
    // this text.
    cell.text = std::to_string(value);
    cell.style = style;
}

void Worksheet::SetColumnWidth(int column, double width)
{
    // Row 1 is in range, so this tests the column alone.
    CheckPosition(column, 1);
    widths_[column] = width;
}

void Worksheet::FreezePanes(int column, int row)
{
    CheckPosition(column, row);
    frozen_ = std::make_pair(column, row);
}

const WorkbookCell* Worksheet::GetCell(int column, int row) const
{
    const auto found = cells_.find({row, column});
    return found == cells_.end() ? nullptr : &found->second;
}

std::optional<double> Worksheet::GetColumnWidth(int column) const
{
    const auto found = widths_.find(column);
    if (found == widths_.end())
        return std::nullopt;
    return found->second;
}

std::vector<std::pair<int, std::map<int, const WorkbookCell*>>> Worksheet::GetRows() const
{
    std::vector<std::pair<int, std::map<int, const WorkbookCell*>>> rows;
    for (const auto& [position, cell] : cells_) {
        // Cells of one row are neighbours in the map, so a new group starts when the row changes.
        // Cells in rows 1, 3 and 3 give two groups, and row 2 gets none. The pointers refer into
        // cells_ and are valid only while those cells exist.
        if (rows.empty() || rows.back().first != position.first)
            rows.emplace_back(position.first, std::map<int, const WorkbookCell*>{});
        rows.back().second[position.second] = &cell;
    }
    return rows;
}

int Worksheet::GetLastRow() const
{
    return cells_.empty() ? 0 : cells_.rbegin()->first.first;
}

// ---- Workbook ------------------------------------------------------------------

Workbook::Workbook()
{
    // make_unique cannot reach the private constructor. Holding sheets by pointer keeps references
    // to them valid when the vector grows.
    sheets_.push_back(std::unique_ptr<Worksheet>(new Worksheet("Sheet1")));
}

Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;
Workbook::~Workbook() = default;

Worksheet& Workbook::GetActiveSheet()
{
    return *sheets_.at(active_);
}

const Worksheet& Workbook::GetActiveSheet() const
{
    return *sheets_.at(active_);
}

void Workbook::CheckTitle(const std::string& title)
{
    // The rules of the file format: 1 to 31 characters, none of []:*?/\,
    // and not starting or ending with an apostrophe.
    if (title.empty() || title.size() > 31 || title.find_first_of("[]:*?/\\") != std::string::npos
        || title.front() == '\'' || title.back() == '\'')
        throw WorkbookError("invalid sheet title \"" + title + "\"");
}

void Workbook::SetTitle(Worksheet& sheet, const std::string& title)
{
    CheckTitle(title);
    // A sheet may be given the title it already has; the title of another sheet is refused.
    if (const Worksheet* other = GetSheetByTitle(title); other != nullptr && other != &sheet)
        throw WorkbookError("duplicate sheet title \"" + title + "\"");
    sheet.title_ = title;
}

Worksheet& Workbook::CreateSheet(const std::string& title)
{
    CheckTitle(title);
    if (GetSheetByTitle(title) != nullptr)
        throw WorkbookError("duplicate sheet title \"" + title + "\"");
    sheets_.push_back(std::unique_ptr<Worksheet>(new Worksheet(title)));
    return *sheets_.back();
}

std::vector<std::string> Workbook::GetSheetTitles() const
{
    std::vector<std::string> titles;
    for (const auto& sheet : sheets_)
        titles.push_back(sheet->GetTitle());
    return titles;
}

const Worksheet* Workbook::GetSheetByTitle(std::string_view title) const
{
    for (const auto& sheet : sheets_) {
        if (sheet->GetTitle() == title)
            return sheet.get();
    }
    return nullptr;
}

std::vector<std::byte> Workbook::Save() const
{
    // The writer only writes files: it writes into a private folder, and the
    // bytes are read back from there.
    const TemporaryFolder folder;
    const std::string path = folder.Path() + "/workbook.xlsx";
    lxw_workbook_options options{};
    std::string tmpdir = folder.Path();
    options.tmpdir = tmpdir.data();
    lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
    if (book == nullptr)
        throw WorkbookError("cannot create the workbook");

    std::string failure;
    // One writer format for each distinct style in use, shared by all sheets; formatOf fills it on
    // demand.
    std::map<WorkbookCellStyle, lxw_format*> formats;
    auto formatOf = [&](const WorkbookCellStyle& style) -> lxw_format* {
        // A null format makes the writer use its default one.
        if (!style.fill && !style.bold && !style.centred)
            return nullptr;
        auto& format = formats[style];
        if (format == nullptr) {
            format = workbook_add_format(book);
            if (style.fill) {
                format_set_pattern(format, LXW_PATTERN_SOLID);
                format_set_bg_color(format, ToWriterColor(*style.fill));
            }
            if (style.bold)
                format_set_bold(format);
            if (style.centred)
                format_set_align(format, LXW_ALIGN_CENTER);
        }
        return format;
    };
    auto note = [&](lxw_error error, const std::string& where) {
        // Keeps the first error only. The current sheet is still written to its end, and the loop
        // stops before the next one.
        if (error != LXW_NO_ERROR && failure.empty())
            failure = where + ": " + lxw_strerror(error);
    };

    for (std::size_t index = 0; index < sheets_.size() && failure.empty(); ++index) {
        const Worksheet& sheet = *sheets_[index];
        lxw_worksheet* target = workbook_add_worksheet(book, sheet.GetTitle().c_str());
        // The writer also tests the title by its own rules and returns null when it refuses it.
        if (target == nullptr) {
            failure = "cannot add sheet \"" + sheet.GetTitle() + "\"";
            break;
        }
        // The writer counts from 0 and takes a first and a last column, so column 3 is passed as 2
        // and 2.
        for (const auto& [column, width] : sheet.widths_)
            note(worksheet_set_column(target, column - 1, column - 1, width, nullptr), sheet.GetTitle());
        for (const auto& [position, cell] : sheet.cells_) {
            const lxw_row_t row = static_cast<lxw_row_t>(position.first - 1);
            const lxw_col_t column = static_cast<lxw_col_t>(position.second - 1);
            lxw_format* format = formatOf(cell.style);
            // Cells of a type other than Number go out as their text, so a loaded formula cell is
            // saved as its stored result.
            if (cell.type == WorkbookCellType::Number)
                note(worksheet_write_number(target, row, column, cell.number, format), sheet.GetTitle());
            else
                note(worksheet_write_string(target, row, column, EscapeLiteralEscapes(cell.text).c_str(), format),
                    sheet.GetTitle());
        }
        // frozen_ holds the column first, the writer wants the row first, and both shift to
        // counting from 0: (2, 2) becomes 1 and 1, one frozen row and one frozen column.
        if (sheet.frozen_)
            worksheet_freeze_panes(target, static_cast<lxw_row_t>(sheet.frozen_->second - 1),
                static_cast<lxw_col_t>(sheet.frozen_->first - 1));
        if (index == active_)
            worksheet_activate(target);
    }
    // Closing frees the writer in every case; its file is only used when all went well.
    const lxw_error closed = workbook_close(book);
    // A recorded write error goes ahead of the closing result, since it names the sheet concerned.
    if (!failure.empty())
        throw WorkbookError(failure);
    if (closed != LXW_NO_ERROR)
        throw WorkbookError(std::string("cannot write the workbook: ") + lxw_strerror(closed));

    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw WorkbookError("cannot read the written workbook");
    // The extra parentheses stop this from being parsed as a function declaration.
    std::vector<char> raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        throw WorkbookError("cannot read the written workbook");
    std::vector<std::byte> bytes(raw.size());
    std::transform(raw.begin(), raw.end(), bytes.begin(), [](char c) { return static_cast<std::byte>(c); });
    return bytes;
}

} // namespace OrvelBridge
