#include "file/ConfigurationFileBlockFactory.h"

#include "file/BinaryReader.h"
#include "file/Blocks.h"

#include <istream>
#include <type_traits>

namespace Kelto::File {

namespace {

// Each class takes what it needs of the parameters: the whole record, the
// identifier (classes serving several identifiers), the port number, or
// nothing.
template <typename Block>
std::unique_ptr<ConfigurationFileBlock> Make(const BlockSpecificationParameters& parameters)
{
    if constexpr (std::is_constructible_v<Block, const BlockSpecificationParameters&>) {
        return std::make_unique<Block>(parameters);
    } else if constexpr (std::is_constructible_v<Block, ConfigurationFileBlockIdentifier>) {
        return std::make_unique<Block>(parameters.identifier);
    } else if constexpr (std::is_constructible_v<Block, uint16_t>) {
        return std::make_unique<Block>(parameters.instance);
    } else {
        return std::make_unique<Block>();
    }
}

} // namespace

std::unique_ptr<ConfigurationFileBlock> ConfigurationFileBlockFactory::Create(std::istream& stream)
{
    if (!stream.good()) {
        return nullptr;
    }
    BinaryReader reader(stream);
    char marker[4];
    reader.ReadBytes(reinterpret_cast<std::byte*>(marker), sizeof(marker));
    if (stream.bad() || std::string_view(marker, sizeof(marker)) != "XXXX") {
        return nullptr;
    }
    const auto identifier = static_cast<ConfigurationFileBlockIdentifier>(reader.ReadUShort());
    return Create(identifier);
}

std::unique_ptr<ConfigurationFileBlock> ConfigurationFileBlockFactory::Create(ConfigurationFileBlockIdentifier identifier)
{
    BlockSpecificationParameters parameters;
    parameters.identifier = identifier;
    return Create(parameters);
}

std::unique_ptr<ConfigurationFileBlock> ConfigurationFileBlockFactory::Create(
    const BlockSpecificationParameters& parameters)
{
    switch (parameters.identifier) {
#define ORVEL_FILE_BLOCK(value, symbol, name, blockClass, functionType, listed)                                  \
    case ConfigurationFileBlockIdentifier::symbol:                                                                 \
        return Make<blockClass>(parameters);
#include "file/BlockIdentifiers.def"
#undef ORVEL_FILE_BLOCK
    }
    return std::make_unique<UnknownBlock>(parameters.identifier);
}

} // namespace Kelto::File
