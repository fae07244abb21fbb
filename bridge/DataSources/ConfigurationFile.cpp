#include "DataSources/ConfigurationFile.h"

#include "DataSources/MemoryStream.h"

#include <algorithm>
#include <utility>

namespace OrvelBridge {

namespace {
// Room for a typical file, so that serialising seldom reallocates.
constexpr std::size_t kSaveReserve = 0x200000;
} // namespace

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
        _sizeRead = _data.size();
        std::vector<std::byte>().swap(_data);
    }
    return result;
}

bool ConfigurationFile::Save()
{
    // Written aside first: a failed write leaves the last whole file in place.
    std::vector<std::byte> written;
    written.reserve(std::max({kSaveReserve, _data.size(), _sizeRead}));
    omemorystream stream(written);
    if (!_contents.Serialize(stream))
        return false;
    _data.swap(written);
    return true;
}

} // namespace OrvelBridge
