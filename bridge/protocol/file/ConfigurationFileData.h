#pragma once

#include "file/ConfigurationFileBlock.h"
#include "file/ConfigurationFileHeader.h"
#include "file/DeserializationResult.h"
#include "model/records/IntercomModel.h"

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Kelto::File {

// One offline configuration file in memory: the model it describes, its
// header and the blocks of identifiers without a class (kept while the file
// is open and written back unchanged after the known blocks).
class ConfigurationFileData {
public:
    ConfigurationFileData();
    ~ConfigurationFileData();
    ConfigurationFileData(const ConfigurationFileData&) = delete;
    ConfigurationFileData& operator=(const ConfigurationFileData&) = delete;

    // Reads a whole file. Any input, however short, long or corrupt, ends in
    // a result; the reason of a failure is in GetLastError() and the log.
    // Every entry point refuses more than 64 MiB.
    DeserializationResult Deserialize(std::istream& stream);
    DeserializationResult Deserialize(const char* data, std::size_t size);
    DeserializationResult DeserializeHeader(std::istream& stream);

    // Writes header and blocks; false when the stream failed or a block could
    // not be written whole (GetLastError() tells which). The function lists
    // without colours get their defaults first (FillDefaultColors).
    // The buffer forms reserve room for the size last read or written (with
    // a margin), so that a save of a file just opened is not copied as it
    // grows.
    bool Serialize(std::ostream& stream);
    bool Serialize(std::string& bytes);
    bool Serialize(std::vector<std::byte>& bytes);
    void WriteBlock(std::ostream& stream, const BlockSpecificationParameters& parameters);
    void WriteBlock(std::ostream& stream, ConfigurationFileBlock& block) const;

    // Reads the file at `path`.
    DeserializationResult Load(const std::string& path);
    // Writes to a temporary file beside `path` and renames it into place, so
    // a failed save leaves the previous file as it was.
    bool Save(const std::string& path);

    void LinkToConfig(ConfigurationFileBlock& block);

    ConfigurationFileHeader& GetHeader() { return fileHeader; }
    Model::IntercomModel& GetConfiguration() { return intercomModel; }
    const Model::IntercomModel& GetConfiguration() const { return intercomModel; }
    std::vector<std::unique_ptr<ConfigurationFileBlock>>& GetUnknownBlocks() { return unknownBlocks; }
    const std::string& GetLastError() const { return lastError; }

    void Cleanup();

    static const std::vector<ConfigurationFileBlockIdentifier>& GetSuppportedBlockList();
    // The blocks Serialize writes for the model, in file order.
    std::vector<BlockSpecificationParameters> BuildWriteList() const;

private:
    DeserializationResult Refuse(DeserializationResult result, const std::string& reason);
    DeserializationResult RefuseSize();
    // Header and blocks from a stream of `size` bytes (within the cap).
    DeserializationResult DeserializeBlocks(std::istream& stream, std::size_t size);
    DeserializationResult DeserializeBlocks(std::istream& stream);
    template <typename Bytes>
    bool SerializeBytes(Bytes& bytes);
    // Gives each family whose block of records the list holds an entry on
    // both sides (records and functions) for every index of either.
    void CompleteWrittenFamilies(const std::vector<BlockSpecificationParameters>& list);

    Model::IntercomModel intercomModel;
    ConfigurationFileHeader fileHeader;
    std::vector<std::unique_ptr<ConfigurationFileBlock>> unknownBlocks;
    // The kept unknown blocks already written in place during one Serialize.
    std::set<const ConfigurationFileBlock*> writtenUnknown;
    // Outcome of the last read or write, kept for the caller.
    mutable std::string lastError;
    mutable bool writeFailed = false;
    // The size of the file last read or written: what the next write reserves.
    std::size_t lastWrittenSize = 0;
    struct FileReadContext* readContext = nullptr;
    const struct FileWriteContext* writeContext = nullptr;
};

} // namespace Kelto::File
