#pragma once

#include "file/ConfigurationFileData.h"
#include "file/DeserializationResult.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelBridge {

// One configuration file held in memory: its name, its bytes and the parsed
// file. The bytes and the parsed file are turned into each other through
// memory streams; nothing touches the disk. The bytes are held until they
// are parsed and again after each save.
class ConfigurationFile {
public:
    ConfigurationFile(std::string_view name, std::vector<std::byte> bytes);
    ConfigurationFile(const ConfigurationFile&) = delete;
    ConfigurationFile& operator=(const ConfigurationFile&) = delete;

    // Parses the bytes into the contents; the file format's result unchanged.
    // A successful read lets the bytes go (GetData() is empty until a save).
    Kelto::File::DeserializationResult Deserialize();
    // Serialises the contents into the bytes. On failure the bytes keep the
    // last whole file and false is returned.
    bool Save();

    const std::string& GetName() const { return _name; }
    Kelto::File::ConfigurationFileData& GetContents() { return _contents; }
    const Kelto::File::ConfigurationFileData& GetContents() const { return _contents; }
    const std::vector<std::byte>& GetData() const { return _data; }

private:
    std::string _name;
    std::vector<std::byte> _data;
    Kelto::File::ConfigurationFileData _contents;
};

} // namespace OrvelBridge
