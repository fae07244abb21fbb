// Reading a workbook: the archive is opened in memory and only the parts that
// the workbook names are read, each checked against its stated size and all
// of them together against the caller's bound. Nothing is written to disk.

#include "Utility/Workbook.h"

#include <pugixml.hpp>
#include <zip.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

namespace OrvelBridge {

namespace {

// The longest text a cell may hold, in characters.
constexpr std::size_t MAX_CELL_TEXT = 32767;

// A read-only zip archive over the caller's bytes. Read calls share one budget: each part read
// successfully takes its unpacked size off it, so with 100 bytes allowed and a part of 60 read, a
// part of 50 is refused. The bytes are used in place, so the vector must outlive this object.
class Archive {
public:
    Archive(const std::vector<std::byte>& bytes, std::size_t budget)
        : budget_(budget)
    {
        if (bytes.empty())
            throw WorkbookError("the workbook is empty");
        // The packed size is held to the same bound but is not taken off the budget, which counts
        // unpacked bytes.
        if (bytes.size() > budget)
            throw WorkbookError("the workbook is larger than " + std::to_string(budget) + " bytes");
        zip_error_t error;
        zip_error_init(&error);
        // The 0 tells libzip not to free the buffer, which still belongs to the caller.
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        // On success the archive takes over the source; on failure the source is still ours, hence
        // the zip_source_free below. ZIP_CHECKCONS adds consistency checks, and an archive that
        // fails them does not open.
        if (source != nullptr)
            archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (archive_ == nullptr) {
            // The text belongs to the error object, so it is copied before zip_error_fini releases
            // it.
            const std::string reason = zip_error_strerror(&error);
            if (source != nullptr)
                zip_source_free(source);
            zip_error_fini(&error);
            throw WorkbookError("not a workbook archive: " + reason);
        }
        zip_error_fini(&error);
    }
    // This runs only after a constructor that finished, so archive_ is not null here. Discarding
    // closes the archive without writing changes.
    ~Archive() { zip_discard(archive_); }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // The entry's bytes, or none when the archive has no such entry.
    std::optional<std::string> Read(const std::string& name)
    {
        // With no flags the name must match exactly, letter case included.
        const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
        if (index < 0)
            return std::nullopt;
        zip_stat_t stat;
        zip_stat_init(&stat);
        // The valid bit has to be tested as well, because the call can succeed without the size
        // being known.
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0
            || (stat.valid & ZIP_STAT_SIZE) == 0)
            throw WorkbookError("the size of part " + name + " is unknown");
        // Tested before the buffer is allocated, so a huge stated size costs no memory.
        if (stat.size > budget_)
            throw WorkbookError("part " + name + " unpacks to more than the allowed size");
        zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
        if (file == nullptr)
            throw WorkbookError("part " + name + " cannot be read: " + zip_strerror(archive_));
        std::string data(static_cast<std::size_t>(stat.size) + 1, '\0');
        std::size_t got = 0;
        std::string failure;
        // Read one byte past the stated size to catch an entry that holds more.
        while (got < data.size()) {
            // A single call may return fewer bytes than asked for, so reading goes on until the
            // buffer is full, the entry ends or an error comes.
            const zip_int64_t n = zip_fread(file, data.data() + got, data.size() - got);
            if (n < 0) {
                failure = zip_file_strerror(file);
                break;
            }
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        // The entry is closed before either throw below, so no path leaves it open.
        zip_fclose(file);
        if (!failure.empty())
            throw WorkbookError("part " + name + " is damaged: " + failure);
        // For a stated size of 5 the buffer has 6 bytes: 6 read means the entry is larger than
        // stated, 3 read means it is smaller.
        if (got != stat.size)
            throw WorkbookError("part " + name + (got > stat.size ? " is larger" : " is smaller") + " than it claims");
        // Drops the spare byte, and only the bytes really read are charged to the budget.
        data.resize(got);
        budget_ -= got;
        return data;
    }

private:
    zip_t* archive_ = nullptr;
    std::size_t budget_;
};

// Cuts a namespace prefix: "x:sheet" and "sheet" both give "sheet". The result points into the
// given name and copies nothing.
std::string_view LocalName(const char* name)
{
    std::string_view text(name);
    const auto colon = text.rfind(':');
    return colon == std::string_view::npos ? text : text.substr(colon + 1);
}

// Returns the first element of that local name, or a null node. pugixml accepts queries on null
// nodes and answers them with empty results, so nested Child calls need no test at each level.
pugi::xml_node Child(pugi::xml_node node, std::string_view name)
{
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element && LocalName(child.name()) == name)
            return child;
    }
    return {};
}

// Visits the matches in document order and has no way to stop early. That is why visitors in Load
// record a failure and return at once when one is already set.
template <typename Visit> void ForChildren(pugi::xml_node node, std::string_view name, Visit visit)
{
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element && LocalName(child.name()) == name)
            visit(child);
    }
}

// The attribute of that local name (any prefix): r:id and the like.
pugi::xml_attribute Attribute(pugi::xml_node node, std::string_view name, bool prefixed = false)
{
    for (pugi::xml_attribute attribute : node.attributes()) {
        const std::string_view full(attribute.name());
        // With prefixed set, a plain "id" does not match and "r:id" does, whatever the prefix is
        // called.
        if (LocalName(attribute.name()) == name && (!prefixed || full.find(':') != std::string_view::npos))
            return attribute;
    }
    // The null attribute reads as an empty string, so callers can use value() without testing for
    // it.
    return {};
}

pugi::xml_document Parse(const std::string& data, const std::string& part)
{
    pugi::xml_document document;
    // Default parsing: no document type processing, no entity expansion.
    // A text of blanks alone is a text too (a single blank clears a name).
    const pugi::xml_parse_result result
        = document.load_buffer(data.data(), data.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    // load_buffer keeps its own copy of the input, so the returned document does not depend on
    // data.
    if (!result)
        throw WorkbookError("part " + part + " is not readable XML: " + result.description());
    return document;
}

// The file keeps a column width with the cell padding added and rounded to
// whole pixels of the standard font (7 pixels a character, 5 of padding);
// the width a user sets and sees is the one without them.
double ShownWidth(double stored)
{
    // A stored width of 13.7109375 is about 95.98 pixels, rounded to 96; (96 - 5) / 7 gives 13
    // characters.
    const double pixels = std::floor(stored * 7 + 0.5);
    // Narrow columns scale over 12 pixels instead, so 6 pixels read as 0.5. Both formulas give 1
    // at 12 pixels, so there is no jump between them.
    if (pixels <= 12)
        return pixels / 12;
    return std::floor((pixels - 5) / 7 * 100 + 0.5) / 100;
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx: the two
// bytes C3 A9 count as one character.
std::size_t CharacterCount(const std::string& text)
{
    std::size_t count = 0;
    for (const unsigned char c : text)
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// "AB12" to (column, row); false for anything else or out of range.
bool ParseReference(std::string_view text, int& column, int& row)
{
    std::size_t i = 0;
    long c = 0;
    // Letters form a base-26 number without a zero: "AB" is 1 * 26 + 2 = 28 and "XFD" is 16384,
    // the last column. A fourth letter ends this loop and is then refused as a digit below.
    while (i < text.size() && text[i] >= 'A' && text[i] <= 'Z' && i < 3) {
        c = c * 26 + (text[i] - 'A' + 1);
        ++i;
    }
    // Both a letter and a digit are required, so "12" and "AB" fail.
    if (i == 0 || i == text.size())
        return false;
    long r = 0;
    for (std::size_t j = i; j < text.size(); ++j) {
        // At most seven digits are taken, which covers 1048576 and keeps r far from overflowing.
        if (text[j] < '0' || text[j] > '9' || j - i >= 7)
            return false;
        r = r * 10 + (text[j] - '0');
    }
    if (c < 1 || c > Worksheet::MAX_COLUMN || r < 1 || r > Worksheet::MAX_ROW)
        return false;
    // The outputs are written on success only, so a caller's starting values survive a refusal.
    column = static_cast<int>(c);
    row = static_cast<int>(r);
    return true;
}

// Reads a whole decimal number from 0 to maximum, both included. On failure value stays as it was,
// and callers rely on the default they set before. Trailing characters are refused, so "12a"
// fails.
bool ParseCount(const char* text, long maximum, long& value)
{
    if (text == nullptr || *text == '\0')
        return false;
    char* end = nullptr;
    // strtol reports overflow through errno and does not clear it on success, so an old value has
    // to be reset first.
    errno = 0;
    const long parsed = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || parsed < 0 || parsed > maximum)
        return false;
    value = parsed;
    return true;
}

// Joins a relationship target to the archive path it names.
std::string ResolveTarget(const std::string& base, std::string target)
{
    // A leading slash means the archive root; otherwise the target is relative to base. With base
    // "xl/", "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml" and "../a.xml" becomes
    // "a.xml".
    std::string path = !target.empty() && target.front() == '/' ? target.substr(1) : base + target;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") {
            // A ".." at the root is dropped, so the result cannot climb above the archive root.
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            // Empty and "." parts are left out, so doubled slashes do not hinder the exact name
            // lookup in Archive::Read.
            parts.push_back(part);
        }
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    std::string joined;
    for (const auto& part : parts)
        joined += (joined.empty() ? "" : "/") + part;
    return joined;
}

// Texts keep characters that XML cannot carry as "_xHHHH_" (and a literal
// "_x" sequence as "_x005F_x..."): turn them back into the characters.
std::string Unescape(const std::string& text)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (i + 7 <= text.size() && text[i] == '_' && text[i + 1] == 'x' && text[i + 6] == '_'
            && std::isxdigit(static_cast<unsigned char>(text[i + 2]))
            && std::isxdigit(static_cast<unsigned char>(text[i + 3]))
            && std::isxdigit(static_cast<unsigned char>(text[i + 4]))
            && std::isxdigit(static_cast<unsigned char>(text[i + 5]))) {
            const unsigned long code = std::strtoul(text.substr(i + 2, 4).c_str(), nullptr, 16);
            // Writes the code as one, two or three bytes of UTF-8. For "_x00E9_" the code is 0xE9,
            // giving C3 and A9.
            if (code < 0x80) {
                out += static_cast<char>(code);
            } else if (code < 0x800) {
                out += static_cast<char>(0xC0 | (code >> 6));
                out += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                out += static_cast<char>(0xE0 | (code >> 12));
                out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (code & 0x3F));
            }
            // Skips the whole escape so that its result is not read again: in "_x005F_x0041_" the
            // first seven characters become "_", the rest has no leading underscore, and the text
            // comes out as "_x0041_".
            i += 7;
            continue;
        }
        out += text[i++];
    }
    return out;
}

// Gives the text of a shared string item or an inline string, unescaped. A null node gives an
// empty text.
std::string InlineText(pugi::xml_node node)
{
    // Plain text in <t>, or rich text runs <r><t>; phonetic runs are not text.
    std::string text;
    if (pugi::xml_node t = Child(node, "t"))
        text += t.text().get();
    ForChildren(node, "r", [&](pugi::xml_node run) {
        if (pugi::xml_node t = Child(run, "t"))
            text += t.text().get();
    });
    return Unescape(text);
}

// Reads an on/off element: absent is false, present without "val" is true, and "val" of "0" or
// "false" is false.
bool IsTrue(pugi::xml_node node)
{
    if (!node)
        return false;
    const pugi::xml_attribute value = Attribute(node, "val");
    if (!value)
        return true;
    const std::string text = value.value();
    return text != "0" && text != "false";
}

// Builds the list that a cell's style number indexes. Fonts and fills are collected first because
// an xf entry names them by position. Without a styles part the list is empty and cells keep the
// default style.
std::vector<WorkbookCellStyle> ReadStyles(const std::optional<std::string>& data)
{
    std::vector<WorkbookCellStyle> styles;
    if (!data)
        return styles;
    const pugi::xml_document document = Parse(*data, "styles");
    const pugi::xml_node root = Child(document, "styleSheet");
    std::vector<bool> bold;
    // Pushes one entry for every font, bold or not, because a left-out entry would shift the
    // positions that follow.
    ForChildren(Child(root, "fonts"), "font", [&](pugi::xml_node font) { bold.push_back(IsTrue(Child(font, "b"))); });
    std::vector<std::optional<WorkbookRgb>> fills;
    ForChildren(Child(root, "fills"), "fill", [&](pugi::xml_node fill) {
        std::optional<WorkbookRgb> rgb;
        const pugi::xml_node pattern = Child(fill, "patternFill");
        const std::string rgbText = Attribute(Child(pattern, "fgColor"), "rgb").value();
        // Only a solid pattern with an eight-digit rgb value counts as a fill. A colour given in
        // another way has no rgb attribute and leaves the fill unset.
        if (std::string(Attribute(pattern, "patternType").value()) == "solid" && rgbText.size() == 8) {
            char* end = nullptr;
            const unsigned long value = std::strtoul(rgbText.c_str(), &end, 16);
            // The digits are alpha, red, green, blue, and the casts keep the low eight bits, which
            // drops alpha: "FFFF8000" becomes 255, 128, 0.
            if (*end == '\0')
                rgb = WorkbookRgb{
                    static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
        }
        // Pushed even when no colour was found, to keep the fill positions aligned.
        fills.push_back(rgb);
    });
    ForChildren(Child(root, "cellXfs"), "xf", [&](pugi::xml_node xf) {
        WorkbookCellStyle style;
        long font = 0;
        long fill = 0;
        // A missing, unreadable or too large id leaves the default, so a bad style reference does
        // not fail the load.
        if (ParseCount(Attribute(xf, "fontId").value(), 1 << 20, font) && static_cast<std::size_t>(font) < bold.size())
            style.bold = bold[static_cast<std::size_t>(font)];
        if (ParseCount(Attribute(xf, "fillId").value(), 1 << 20, fill) && static_cast<std::size_t>(fill) < fills.size())
            style.fill = fills[static_cast<std::size_t>(fill)];
        style.centred = std::string(Attribute(Child(xf, "alignment"), "horizontal").value()) == "center";
        styles.push_back(style);
    });
    return styles;
}

// Keeps the file's order, since cells name these texts by position. Without the part the list is
// empty, and a cell that names a shared string then fails the load.
std::vector<std::string> ReadSharedStrings(const std::optional<std::string>& data)
{
    std::vector<std::string> strings;
    if (!data)
        return strings;
    const pugi::xml_document document = Parse(*data, "sharedStrings");
    ForChildren(Child(document, "sst"), "si", [&](pugi::xml_node item) { strings.push_back(InlineText(item)); });
    return strings;
}

} // namespace

// Reads the workbook part, its relationships, the shared texts and the styles before the sheets,
// whose cells refer to them by index. Problems found inside the visitors go into failure and are
// thrown after the walk; errors from Archive and Parse are thrown straight through.
Workbook Workbook::Load(const std::vector<std::byte>& bytes, std::size_t maxBytes)
{
    Archive archive(bytes, maxBytes);

    const auto workbookPart = archive.Read("xl/workbook.xml");
    if (!workbookPart)
        throw WorkbookError("the archive holds no workbook part");
    const pugi::xml_document workbookXml = Parse(*workbookPart, "workbook");
    const pugi::xml_node workbookRoot = Child(workbookXml, "workbook");
    if (!workbookRoot)
        throw WorkbookError("the workbook part holds no workbook");

    std::map<std::string, std::string> targets; // relationship id to archive path
    std::optional<std::string> stylesPath;
    std::optional<std::string> sharedStringsPath;
    if (const auto relations = archive.Read("xl/_rels/workbook.xml.rels")) {
        const pugi::xml_document relationsXml = Parse(*relations, "workbook relationships");
        ForChildren(Child(relationsXml, "Relationships"), "Relationship", [&](pugi::xml_node relation) {
            // Targets are relative to the folder of the workbook part, "xl/".
            const std::string path = ResolveTarget("xl/", Attribute(relation, "Target").value());
            const std::string type = Attribute(relation, "Type").value();
            targets[Attribute(relation, "Id").value()] = path;
            // Compares the end of the type only, so the leading part of the type URI may differ
            // between files.
            auto endsWith = [&](const char* suffix) {
                const std::size_t n = std::strlen(suffix);
                return type.size() >= n && type.compare(type.size() - n, n, suffix) == 0;
            };
            if (endsWith("/styles"))
                stylesPath = path;
            else if (endsWith("/sharedStrings"))
                sharedStringsPath = path;
        });
    }
    // Without a relationship the usual part names are tried, and a part that does not exist simply
    // gives an empty list.
    const std::vector<std::string> shared
        = ReadSharedStrings(archive.Read(sharedStringsPath.value_or("xl/sharedStrings.xml")));
    const std::vector<WorkbookCellStyle> styles = ReadStyles(archive.Read(stylesPath.value_or("xl/styles.xml")));

    Workbook workbook;
    // The constructor has added "Sheet1", which must go so that only the file's own sheets remain.
    workbook.sheets_.clear();
    std::set<std::string> titles;
    std::string failure;
    // Shared texts are copied into every cell that names them: count the
    // copies against the same bound as the unpacked parts.
    std::size_t cellTextBytes = 0;
    ForChildren(Child(workbookRoot, "sheets"), "sheet", [&](pugi::xml_node entry) {
        if (!failure.empty())
            return;
        const std::string title = Attribute(entry, "name").value();
        // insert reports whether the title was new, so one call both tests and records it.
        if (title.empty() || !titles.insert(title).second) {
            failure = "the workbook names a sheet twice or without a title";
            return;
        }
        // The sheet element points to its part through a prefixed id, which is looked up among the
        // relationships read above.
        const auto target = targets.find(Attribute(entry, "id", true).value());
        if (target == targets.end()) {
            failure = "sheet \"" + title + "\" has no part";
            return;
        }
        // A part named by two sheets is read, and charged to the budget, twice.
        const auto part = archive.Read(target->second);
        if (!part) {
            failure = "sheet \"" + title + "\" is missing";
            return;
        }
        workbook.sheets_.push_back(std::unique_ptr<Worksheet>(new Worksheet(title)));
        Worksheet& sheet = *workbook.sheets_.back();
        const pugi::xml_document sheetXml = Parse(*part, "sheet " + title);
        const pugi::xml_node root = Child(sheetXml, "worksheet");

        ForChildren(Child(root, "cols"), "col", [&](pugi::xml_node col) {
            long first = 0;
            long last = 0;
            const char* width = Attribute(col, "width").value();
            char* end = nullptr;
            const double value = std::strtod(width, &end);
            // An entry whose numbers cannot be read is skipped, leaving the default width, and
            // does not fail the load. The limit on "max" also bounds the loop below.
            if (ParseCount(Attribute(col, "min").value(), Worksheet::MAX_COLUMN, first)
                && ParseCount(Attribute(col, "max").value(), Worksheet::MAX_COLUMN, last) && first >= 1
                && *width != '\0' && *end == '\0' && std::isfinite(value)) {
                // One entry covers a range: min 2 and max 4 set the same width for columns 2, 3
                // and 4.
                for (long c = first; c <= last; ++c)
                    sheet.widths_[static_cast<int>(c)] = ShownWidth(value);
            }
        });
        const pugi::xml_node pane = Child(Child(Child(root, "sheetViews"), "sheetView"), "pane");
        const std::string paneState = Attribute(pane, "state").value();
        // A pane that is merely split is ignored. For a frozen one, topLeftCell is the first
        // unfrozen cell, which is just what frozen_ holds.
        if (pane && (paneState == "frozen" || paneState == "frozenSplit")) {
            int column = 0;
            int row = 0;
            if (ParseReference(Attribute(pane, "topLeftCell").value(), column, row))
                sheet.frozen_ = std::make_pair(column, row);
        }

        int rowNumber = 0;
        ForChildren(Child(root, "sheetData"), "row", [&](pugi::xml_node rowNode) {
            if (!failure.empty())
                return;
            long stated = 0;
            const char* rowText = Attribute(rowNode, "r").value();
            // A row without a number follows the one before it: after row 5 it is row 6.
            if (*rowText == '\0')
                ++rowNumber;
            else if (ParseCount(rowText, Worksheet::MAX_ROW, stated) && stated >= 1)
                rowNumber = static_cast<int>(stated);
            else {
                failure = "sheet \"" + title + "\" has a row numbered \"" + rowText + "\"";
                return;
            }
            // Only the counting above can get here, since a stated number is already limited.
            if (rowNumber > Worksheet::MAX_ROW) {
                failure = "sheet \"" + title + "\" has too many rows";
                return;
            }
            int columnNumber = 0;
            ForChildren(rowNode, "c", [&](pugi::xml_node cellNode) {
                if (!failure.empty())
                    return;
                const std::string reference = Attribute(cellNode, "r").value();
                // A cell without a reference goes right of the one before it: after "C5" comes
                // column 4. A reference replaces both column and row, so it wins over the number
                // of the enclosing row.
                int column = columnNumber + 1;
                int row = rowNumber;
                if (!reference.empty() && !ParseReference(reference, column, row)) {
                    failure = "sheet \"" + title + "\" has a cell named \"" + reference + "\"";
                    return;
                }
                if (column > Worksheet::MAX_COLUMN) {
                    failure = "sheet \"" + title + "\" has too many columns";
                    return;
                }
                // Taken after the reference is parsed, so that the next unnamed cell counts on
                // from the real position.
                columnNumber = column;
                WorkbookCell cell;
                long styleIndex = 0;
                // A style number that is missing or out of range leaves the default style.
                if (ParseCount(Attribute(cellNode, "s").value(), 1 << 20, styleIndex)
                    && static_cast<std::size_t>(styleIndex) < styles.size())
                    cell.style = styles[static_cast<std::size_t>(styleIndex)];
                const std::string type = Attribute(cellNode, "t").value();
                const pugi::xml_node valueNode = Child(cellNode, "v");
                const std::string value = valueNode.text().get();
                // Tested ahead of the missing value because inline text sits in "is" and not in
                // "v".
                if (type == "inlineStr") {
                    cell.type = WorkbookCellType::Text;
                    cell.text = InlineText(Child(cellNode, "is"));
                } else if (!valueNode) {
                    // The cell is still stored, so it keeps its style and HasCell reports it.
                    cell.type = WorkbookCellType::Empty;
                } else if (type == "s") {
                    long index = 0;
                    // The index must lie inside the shared list, so an empty value, a negative one
                    // or one past the end fails the load.
                    if (!ParseCount(value.c_str(), 1L << 30, index)
                        || static_cast<std::size_t>(index) >= shared.size()) {
                        failure = "cell " + reference + " of sheet \"" + title + "\" names a missing shared string";
                        return;
                    }
                    cell.type = WorkbookCellType::Text;
                    cell.text = shared[static_cast<std::size_t>(index)];
                } else if (type == "str") {
                    // This type marks the text result of a formula, so the cell counts as a
                    // formula even without an "f" element.
                    cell.type = WorkbookCellType::Formula;
                    cell.text = value;
                } else if (type == "b") {
                    cell.type = WorkbookCellType::Boolean;
                    cell.text = value;
                } else if (type == "e") {
                    cell.type = WorkbookCellType::Error;
                    cell.text = value;
                } else if (type == "d") {
                    cell.type = WorkbookCellType::Date;
                    cell.text = value;
                } else if (type.empty() || type == "n") {
                    char* end = nullptr;
                    const double number = std::strtod(value.c_str(), &end);
                    // The whole value must be a finite number: "1e3" gives 1000, while "12x",
                    // "inf" and an empty value fail the load.
                    if (value.empty() || *end != '\0' || !std::isfinite(number)) {
                        failure = "cell " + reference + " of sheet \"" + title + "\" holds no number";
                        return;
                    }
                    cell.type = WorkbookCellType::Number;
                    cell.number = number;
                    // Keeps the number as the file spells it, unlike SetNumber, which formats it
                    // anew.
                    cell.text = value;
                } else {
                    failure = "cell " + reference + " of sheet \"" + title + "\" has the unknown type \"" + type + "\"";
                    return;
                }
                // Runs after the type switch so that it overrides the type of the stored result;
                // the number and text of that result stay in the cell.
                if (Child(cellNode, "f"))
                    cell.type = WorkbookCellType::Formula;
                // The limit is in characters, so a text of multi-byte characters may take more
                // bytes than this number.
                if (CharacterCount(cell.text) > MAX_CELL_TEXT) {
                    failure = "cell " + reference + " of sheet \"" + title + "\" holds a text longer than "
                        + std::to_string(MAX_CELL_TEXT) + " characters";
                    return;
                }
                // Adding the size of the cell makes empty cells count too. A shared text of 1000
                // bytes is unpacked once, but named by 200,000 cells it takes over 200 MB and
                // exceeds the default bound of 104857600.
                cellTextBytes += cell.text.size() + sizeof(WorkbookCell);
                if (cellTextBytes > maxBytes) {
                    failure = "the cells of the workbook hold more than " + std::to_string(maxBytes) + " bytes";
                    return;
                }
                // A second cell at the same position replaces the first, though both have been
                // counted.
                sheet.cells_[{row, column}] = std::move(cell);
            });
        });
    });
    if (!failure.empty())
        throw WorkbookError(failure);
    if (workbook.sheets_.empty())
        throw WorkbookError("the workbook has no sheets");

    long active = 0;
    // activeTab counts from 0. When it is missing, unreadable or past the last sheet, active_
    // stays 0 and the first sheet is active, so GetActiveSheet has a valid index.
    if (ParseCount(
            Attribute(Child(Child(workbookRoot, "bookViews"), "workbookView"), "activeTab").value(), 1 << 16, active)
        && static_cast<std::size_t>(active) < workbook.sheets_.size())
        workbook.active_ = static_cast<std::size_t>(active);
    return workbook;
}

} // namespace OrvelBridge
