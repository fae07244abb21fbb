/*
 * Keeps the version, date, saving program and save type of a configuration file and turns them
 * into header text and back. Serialize builds the whole text in memory, then hands it to the
 * stream in one write. Deserialize reads the same sequence byte by byte, gives up at the first
 * mismatch and passes the text between title and pattern to DeserializeParameterLine, line by
 * line. The constructor supplies only the date, so version and save type must be set before
 * Serialize: a new object refuses a header without a version, and the type None is refused as
 * well.
 */
#include "file/ConfigurationFileHeader.h"

#include "file/BinaryReader.h"
#include "file/BinaryWriter.h"

#include <Poco/DateTime.h>
#include <Poco/DateTimeFormatter.h>

#include <cctype>
#include <climits>
#include <istream>
#include <ostream>

namespace Kelto::File {

namespace {

constexpr std::string_view kTitle = "VESKedit setup file";
constexpr std::string_view kCreatedUsing = "Created using ";
constexpr std::string_view kCreatedWith = "Created with Version V";
constexpr std::string_view kBuildDate = "Build Date:  ";
constexpr std::string_view kOwnName = "ORVEL QUILL";
constexpr std::string_view kPattern = "XQJ";
// Serves both as the header offset at which the pattern stops and as the longest parameter text
// that Deserialize accepts.
constexpr std::size_t kPatternEnd = 250;
constexpr char kTextEnd = 0x1A;

bool StartsWith(const std::string& text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Decimal number the way std::stoi reads it, without throwing.
bool ParseInt(const std::string& text, int& value)
{
    std::size_t i = 0;
    // The cast matters: std::isspace and std::isdigit are undefined for negative char values other
    // than EOF.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long number = 0;
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) {
        digits = true;
        number = number * 10 + (text[i] - '0');
        // Checked after each digit, so the next multiplication cannot overflow long long. One
        // above INT_MAX is let through because "-2147483648" needs it; without the minus the range
        // check below refuses it. Text after the digits is ignored, so "7b" gives 7.
        if (number > static_cast<long long>(INT_MAX) + 1) {
            return false;
        }
        ++i;
    }
    if (!digits) {
        return false;
    }
    number = negative ? -number : number;
    if (number > INT_MAX || number < INT_MIN) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

} // namespace

ConfigurationFileHeader::ConfigurationFileHeader()
{
    UpdateBuildDate();
}

void ConfigurationFileHeader::UpdateBuildDate()
{
    SetBuildDate(Poco::DateTime());
}

void ConfigurationFileHeader::SetBuildDate(std::string_view date)
{
    buildDate = std::string(date);
}

void ConfigurationFileHeader::SetBuildDate(const Poco::DateTime& date)
{
    // Gives a three-letter month, a two-digit day and a four-digit year, eleven characters in all.
    buildDate = Poco::DateTimeFormatter::format(date, "%b %d %Y");
}

void ConfigurationFileHeader::SetFileVersion(std::string_view version)
{
    fileVersion = std::string(version);
}

void ConfigurationFileHeader::SetFileVersion(int major, int minor, int revision)
{
    fileVersion = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision);
}

// Splits at the first two points: "3.10.2" has them at 1 and 4 and gives 3, 10 and 2. Text with
// fewer than two points counts as success with three zeros, so a true result alone doesn't prove
// that a version was present.
bool ConfigurationFileHeader::TryGetFileVersionIntegers(int& major, int& minor, int& revision) const
{
    major = minor = revision = 0;
    const auto first = fileVersion.find('.');
    if (first == std::string::npos) {
        return true;
    }
    const auto second = fileVersion.find('.', first + 1);
    if (second == std::string::npos) {
        return true;
    }
    // The parts are collected here first, so that a bad third part can't leave the first two in
    // the caller's variables.
    int parts[3] = {};
    if (!ParseInt(fileVersion.substr(0, first), parts[0]) ||
        !ParseInt(fileVersion.substr(first + 1, second - first - 1), parts[1]) ||
        !ParseInt(fileVersion.substr(second + 1), parts[2])) {
        return false;
    }
    major = parts[0];
    minor = parts[1];
    revision = parts[2];
    return true;
}

std::tuple<int, int, int> ConfigurationFileHeader::GetFileVersionIntegers() const
{
    int major = 0;
    int minor = 0;
    int revision = 0;
    if (!TryGetFileVersionIntegers(major, minor, revision)) {
        return {0, 0, 0};
    }
    return {major, minor, revision};
}

// A value outside the enumeration, which a cast could produce, falls through the switch and gives
// an empty string.
std::string ConfigurationFileHeader::GetLastSavedApplicationString() const
{
    switch (lastSavedApplication) {
    case Unknown:
        return "Unknown";
    case KeltoEdit:
        return "KeltoEdit";
    case OrvelQuill:
        return std::string(kOwnName);
    }
    return {};
}

// With version "1.2.3" and no program line, title, version, date and end mark take 21 + 29 + 26 +
// 1 = 77 bytes. The pattern then adds 173 to reach 250, and the six trailer bytes make 256.
bool ConfigurationFileHeader::Serialize(std::ostream& stream) const
{
    std::string header;
    header.reserve(256);
    BinaryWriter writer(header);
    writer.WriteString(kTitle);
    writer.WriteString("\r\n");
    // Only this program gets a line of its own. Unknown and KeltoEdit both write none, and both
    // read back as KeltoEdit.
    if (lastSavedApplication == OrvelQuill) {
        writer.WriteString(kCreatedUsing);
        writer.WriteString(kOwnName);
        writer.WriteString("\r\n");
    }
    writer.WriteString(kCreatedWith);
    writer.WriteString(fileVersion);
    writer.WriteString("\r\n");
    writer.WriteString(kBuildDate);
    writer.WriteString(buildDate);
    writer.WriteString("\r\n");
    writer.WriteChar(kTextEnd);
    for (std::size_t i = 0; header.size() < kPatternEnd; ++i) {
        writer.WriteChar(kPattern[i % kPattern.size()]);
    }
    writer.WriteChar('-');
    writer.WriteChar(static_cast<char>(saveType));
    writer.WriteString("-EOH");
    BinaryWriter(stream).WriteString(header);
    return true;
}

// Members are filled while reading goes on, so use them only after a true result. The count in
// consumed tells the pattern check where the pattern begins.
bool ConfigurationFileHeader::Deserialize(std::istream& stream)
{
    BinaryReader reader(stream);
    std::size_t consumed = 0;

    // Title line: exactly the title and CR before the LF.
    std::string line;
    for (;;) {
        // The longest valid line is 20 characters, the title and CR. The limit stops the search
        // for an LF in a stream that isn't a header.
        if (line.size() > kTitle.size() + 1 || !stream.good()) {
            return false;
        }
        const char c = reader.ReadChar();
        if (!stream.good()) {
            return false;
        }
        ++consumed;
        if (c == '\n') {
            break;
        }
        line.push_back(c);
    }
    if (line != std::string(kTitle) + "\r") {
        return false;
    }
    // The default for a header without a program line; DeserializeParameterLine replaces it when
    // it finds one.
    lastSavedApplication = KeltoEdit;

    // Parameter lines up to the 0x1A, at most 250 characters.
    std::string text;
    for (;;) {
        const char c = reader.ReadChar();
        if (!stream.good()) {
            return false;
        }
        ++consumed;
        if (c == kTextEnd) {
            break;
        }
        text.push_back(c);
        if (text.size() > kPatternEnd) {
            return false;
        }
    }
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        const bool lastLine = end == std::string::npos;
        if (lastLine) {
            end = text.size();
        }
        std::string parameter = text.substr(start, end - start);
        // The split is at LF, so this drops the CR that still ends the line.
        if (!parameter.empty()) {
            parameter.pop_back();
        }
        DeserializeParameterLine(parameter);
        start = end + 1;
    }
    if (fileVersion.empty() || buildDate.empty()) {
        return false;
    }

    // The pattern restarts at its first letter right after the end mark, as in Serialize, whatever
    // the length of the text before it.
    for (std::size_t i = 0; consumed + i < kPatternEnd; ++i) {
        if (reader.ReadChar() != kPattern[i % kPattern.size()] || !stream.good()) {
            return false;
        }
    }
    if (reader.ReadChar() != '-') {
        return false;
    }
    const char type = reader.ReadChar();
    if (type != Full && type != Partial && type != Setup) {
        return false;
    }
    saveType = static_cast<FileContents>(type);
    char trailer[4];
    reader.ReadBytes(reinterpret_cast<std::byte*>(trailer), sizeof(trailer));
    return std::string_view(trailer, sizeof(trailer)) == "-EOH";
}

// Unknown lines are skipped, and the prefixes exclude one another, so the order of the tests has
// no effect. If a line occurs twice, the later one wins. A program line with another name leaves
// the application as it was.
void ConfigurationFileHeader::DeserializeParameterLine(const std::string& line)
{
    if (line.empty()) {
        return;
    }
    if (StartsWith(line, kCreatedWith)) {
        fileVersion = line.substr(kCreatedWith.size());
    } else if (StartsWith(line, kCreatedUsing)) {
        if (line.compare(kCreatedUsing.size(), std::string::npos, kOwnName) == 0) {
            lastSavedApplication = OrvelQuill;
        }
    } else if (StartsWith(line, kBuildDate)) {
        buildDate = line.substr(kBuildDate.size());
    }
}

} // namespace Kelto::File
