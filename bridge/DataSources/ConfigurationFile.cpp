#include "DataSources/ConfigurationFile.h"

#include "DataSources/MemoryStream.h"

#include <utility>

namespace OrvelBridge {

ConfigurationFile::ConfigurationFile(std::string_view name, std::vector<std::byte> bytes)
    : _name(name), _data(std::move(bytes))
{
}

Kelto::File::DeserializationResult ConfigurationFile::Deserialize()
{
    Kelto::File::DeserializationResult result;
    {
        imemorystream stream(_data);
        result = _contents.Deserialize(stream);
    }
    // The parsed file holds all the bytes said, and a save writes them anew:
    // a large file's bytes are not kept beside its model.
    if (result == Kelto::File::DeserializationResult::Success) {
        std::vector<std::byte>().swap(_data);
    }
    return result;
}

bool ConfigurationFile::Save()
{
    // Written aside first: a failed write leaves the last whole file in place.
    // The writer reserves room for the size read or last written.
    std::vector<std::byte> written;
    if (!_contents.Serialize(written))
        return false;
    _data.swap(written);
    return true;
}

} // namespace OrvelBridge
