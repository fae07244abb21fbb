#include "DataSources/ConfigurationFile.h"

#include "DataSources/MemoryStream.h"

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
    imemorystream stream(_data);
    return _contents.Deserialize(stream);
}

bool ConfigurationFile::Save()
{
    // Written aside first: a failed write leaves the last whole file in place.
    std::vector<std::byte> written;
    written.reserve(std::max(kSaveReserve, _data.size()));
    omemorystream stream(written);
    if (!_contents.Serialize(stream))
        return false;
    _data.swap(written);
    return true;
}

} // namespace OrvelBridge
