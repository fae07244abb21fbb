/*
 * Builds small xlsx archives in memory: the part helpers return XML as strings, Zip packs named
 * parts and returns the archive's bytes, and OneSheetBook joins both into a complete book. Titles,
 * rows and shared texts go into the XML unescaped, so a test can pass markup, even broken markup,
 * but has to escape whatever is meant as plain text. When the folder cannot be made or a libzip
 * call fails, std::runtime_error is thrown.
 */
#pragma once

// Hand-made workbook archives for the reader's tests: a few parts, each
// written as text, packed with libzip in a private temporary folder.

#include <zip.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace OrvelTest {

using Parts = std::vector<std::pair<std::string, std::string>>;

inline std::vector<std::byte> ToBytes(const std::string& text)
{
    std::vector<std::byte> bytes(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        bytes[i] = static_cast<std::byte>(text[i]);
    return bytes;
}

// Goes through a file because zip_open works on a path; the bytes are read back before the folder
// is removed. Parts are added in the order given, and a repeated name replaces the earlier entry
// because of ZIP_FL_OVERWRITE.
inline std::vector<std::byte> Zip(const Parts& parts)
{
    std::string folder = (std::filesystem::temp_directory_path() / "orvel-zip-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and the
    // archive path can be formed only after it returns.
    if (mkdtemp(folder.data()) == nullptr)
        throw std::runtime_error("mkdtemp");
    const std::string path = folder + "/book.zip";
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        throw std::runtime_error("zip_open");
    for (const auto& [name, content] : parts) {
        // The final 0 leaves the buffer with the caller, and libzip reads it only during
        // zip_close. The content must therefore be bound by reference: a copy made in the loop
        // would be gone by then.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0)
            throw std::runtime_error("zip_file_add");
    }
    // Compression and writing happen here, so the file must not be read earlier.
    if (zip_close(archive) != 0)
        throw std::runtime_error("zip_close");
    std::ifstream file(path, std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(folder);
    return ToBytes(raw);
}

// The ids and targets have to agree with the other helpers: rId1 is what WorkbookPart refers to,
// and the targets, relative to xl/, are the part names OneSheetBook uses.
inline const char* const kRelations
    = R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
      R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
      R"(</Relationships>)";

inline std::string WorkbookPart(const std::string& title)
{
    return R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
           R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
           R"(<sheet name=")"
        + title + R"(" sheetId="1" r:id="rId1"/></sheets></workbook>)";
}

inline std::string SheetPart(const std::string& rows)
{
    return R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
        + rows + "</sheetData></worksheet>";
}

// A cell of type "s" names its text by position from 0, so the order of texts matters. The
// preserve attribute keeps leading and trailing blanks significant.
inline std::string SharedStrings(const std::vector<std::string>& texts)
{
    std::string xml = R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
    for (const auto& text : texts)
        xml += "<si><t xml:space=\"preserve\">" + text + "</t></si>";
    return xml + "</sst>";
}

// One sheet of that title with those rows (sheetData content) and shared strings.
inline std::vector<std::byte> OneSheetBook(
    const std::string& title, const std::string& rows, const std::vector<std::string>& shared = {})
{
    // The shared strings part is written even for an empty list, since kRelations names it in any
    // case.
    return Zip({{"xl/workbook.xml", WorkbookPart(title)}, {"xl/_rels/workbook.xml.rels", kRelations},
        {"xl/worksheets/sheet1.xml", SheetPart(rows)}, {"xl/sharedStrings.xml", SharedStrings(shared)}});
}

} // namespace OrvelTest
