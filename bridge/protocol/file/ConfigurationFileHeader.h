#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <tuple>

namespace Poco {
class DateTime;
}

namespace Kelto::File {

// The 256-byte text header of a configuration file: title line, the program
// that saved the file, its version and date, a letter pattern up to byte 250
// and a six-byte trailer with the save type.
class ConfigurationFileHeader {
public:
    enum KORBEditingApplication : int32_t {
        Unknown = 0,
        KeltoEdit = 1,
        OrvelQuill = 2,
    };

    enum FileContents : char {
        None = 0,
        Full = 'F',
        Partial = 'P',
        Setup = 'S',
    };

    ConfigurationFileHeader();

    void UpdateBuildDate();
    void SetBuildDate(std::string_view date);
    void SetBuildDate(const Poco::DateTime& date);
    std::string BuildDate() const { return buildDate; }

    void SetFileVersion(std::string_view version);
    void SetFileVersion(int major, int minor, int revision);
    std::string FileVersion() const { return fileVersion; }
    // (major, minor, revision); (0, 0, 0) unless the text has two points.
    // A part that is not a decimal number also gives (0, 0, 0).
    std::tuple<int, int, int> GetFileVersionIntegers() const;
    // As above, but tells whether the three parts were numbers.
    bool TryGetFileVersionIntegers(int& major, int& minor, int& revision) const;

    void SetSaveType(FileContents type) { saveType = type; }
    FileContents SaveType() const { return saveType; }

    void SetLastSavedApplication(KORBEditingApplication application) { lastSavedApplication = application; }
    KORBEditingApplication GetLastSavedApplication() const { return lastSavedApplication; }
    std::string GetLastSavedApplicationString() const;

    bool Serialize(std::ostream& stream) const;
    // Reads and checks a header; true when every check passed. Reads at most
    // the header's own bytes, however the input looks.
    bool Deserialize(std::istream& stream);
    void DeserializeParameterLine(const std::string& line);

private:
    KORBEditingApplication lastSavedApplication = Unknown;
    std::string fileVersion;
    std::string buildDate;
    FileContents saveType = None;
};

} // namespace Kelto::File
