#pragma once

#include "file/ConfigurationFileBlockFactory.h"
#include "file/ConfigurationFileData.h"

#include "core/Capability.h"

#include "../../../support/FileRecordBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace FileTest {

// A header this system writes, with a fixed date.
inline std::string Header(char saveType = 'F', const std::string& version = "1.3.0",
                          Kelto::File::ConfigurationFileHeader::KORBEditingApplication application =
                              Kelto::File::ConfigurationFileHeader::OrvelQuill)
{
    Kelto::File::ConfigurationFileHeader header;
    header.SetLastSavedApplication(application);
    header.SetFileVersion(version);
    header.SetBuildDate("Jan 02 2025");
    header.SetSaveType(static_cast<Kelto::File::ConfigurationFileHeader::FileContents>(saveType));
    std::ostringstream out;
    header.Serialize(out);
    return out.str();
}

inline std::string Write(Kelto::File::ConfigurationFileData& data)
{
    data.GetHeader().SetLastSavedApplication(Kelto::File::ConfigurationFileHeader::OrvelQuill);
    data.GetHeader().SetFileVersion("1.3.0");
    data.GetHeader().SetBuildDate("Jan 02 2025");
    data.GetHeader().SetSaveType(Kelto::File::ConfigurationFileHeader::Full);
    std::ostringstream out;
    EXPECT_TRUE(data.Serialize(out)) << data.GetLastError();
    return out.str();
}

// The bytes of a file written from a model.
inline std::vector<std::byte> Written(const Kelto::Model::IntercomModel& model)
{
    Kelto::File::ConfigurationFileData data;
    data.GetConfiguration() = model;
    const std::string text = Write(data);
    const auto* begin = reinterpret_cast<const std::byte*>(text.data());
    return {begin, begin + text.size()};
}

struct BlockInfo {
    uint16_t identifier;
    uint16_t maxItemCount;
    uint16_t recordSize;
    std::size_t items;
};

// The blocks of a file in file order, read with a scratch model.
inline std::vector<BlockInfo> Blocks(const std::string& file)
{
    std::vector<BlockInfo> blocks;
    std::istringstream in(file);
    in.seekg(256);
    Kelto::File::ConfigurationFileData scratch;
    while (true) {
        auto block = Kelto::File::ConfigurationFileBlockFactory::Create(in);
        if (!block) {
            break;
        }
        if (!block->DeserializeHeader(in)) {
            ADD_FAILURE() << "bad block header";
            break;
        }
        scratch.LinkToConfig(*block);
        if (!block->DeserializeItems(in)) {
            ADD_FAILURE() << "bad block records: " << block->GetError();
            break;
        }
        blocks.push_back({static_cast<uint16_t>(block->GetID()), block->GetMaxItemCount(), block->GetRecordSize(),
                          block->GetItemCount()});
    }
    return blocks;
}

inline std::vector<uint16_t> Identifiers(const std::string& file)
{
    std::vector<uint16_t> identifiers;
    for (const auto& block : Blocks(file)) {
        identifiers.push_back(block.identifier);
    }
    return identifiers;
}

// How `after`, a save of the file `before` with nothing edited, differs from
// it; empty when it is the same file. A save writes its own date into the
// header, so the header's date line is left out of the comparison.
inline std::string SaveDifferences(const std::string& before, const std::string& after)
{
    const auto withoutDate = [](std::string file) {
        const std::string marker = "Build Date:  ";
        const auto at = file.find(marker);
        const auto end = at == std::string::npos ? at : file.find('\r', at);
        if (end != std::string::npos && end < 256)
            file.erase(at + marker.size(), end - at - marker.size());
        return file;
    };
    const std::string a = withoutDate(before);
    const std::string b = withoutDate(after);
    if (a == b)
        return {};
    std::ostringstream out;
    if (a.size() != b.size())
        out << "size " << before.size() << " became " << after.size() << "; ";
    std::size_t differing = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] == b[i])
            continue;
        if (++differing <= 8) {
            out << "offset " << i + (before.size() - a.size()) << ": 0x" << std::hex
                << static_cast<unsigned>(static_cast<unsigned char>(a[i])) << " -> 0x"
                << static_cast<unsigned>(static_cast<unsigned char>(b[i])) << std::dec << "; ";
        }
    }
    out << differing << " bytes differ";
    return out.str();
}

// Capabilities that the capability check requires.
inline void SetRequiredCapabilities(Kelto::Model::IntercomCapabilitiesModel& capabilities)
{
    using C = Kelto::Capability;
    Kelto::Model::IntercomCapabilitiesModel::CapabilityMap map;
    for (C c : {C::VOLUME_CHGRQST, C::KEY_STATE_QUERY, C::KEY_STATE_SET, C::DESCRIPTIONS, C::UPL,
                C::MORE_RESOURCES, C::DIGI_LOCK, C::IN_OUT_ALPHAS, C::KEYPANEL_TYPES, C::AUTO_TABLE, C::KP_KEY_CLR,
                C::FAST_ALPHAS, C::ALPHA_SIZE_CFG, C::MULTI_ALPHA_SIZE, C::ALPHA_CNTRS, C::KEY_LABELS,
                C::KEYPANEL_COLORS, C::SYSTEM_COLORS, C::SEP_CWW, C::CFG_REV3, C::CFG_UNICODE_ALPHAS,
                C::ALPHA_CNTR_EX, C::TEXT_COLOR}) {
        map[c] = true;
    }
    capabilities.Merge(map);
}

inline void SetCapabilities(Kelto::Model::IntercomCapabilitiesModel& capabilities,
                            std::initializer_list<Kelto::Capability> list, bool value = true)
{
    Kelto::Model::IntercomCapabilitiesModel::CapabilityMap map;
    for (const auto c : list) {
        map[c] = value;
    }
    capabilities.Merge(map);
}

// A folder under the system's temporary folder, removed afterwards.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("orvel-file-test-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder()
    {
        std::error_code error;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(path_, error);
    }
    std::filesystem::path Path(const std::string& name) const { return path_ / name; }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The bytes of item `index`'s record in the first block `identifier` of a
// file, read from the file's bytes as they lie; empty without one.
inline std::string RecordBytes(const std::vector<std::byte>& file, uint16_t identifier, uint16_t index)
{
    return TestFiles::RecordBytes(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()), identifier,
                                  index);
}

} // namespace FileTest
