#include "file/ConfigurationFileData.h"
#include "utilities/TransferLimits.h"

#include "file/Blocks.h"
#include "file/ConfigurationFileBlockFactory.h"
#include "file/DefaultColors.h"

#include "core/CapabilityUtility.h"
#include "core/Logger.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <sys/mman.h>
#include <sys/stat.h>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unistd.h>

namespace Kelto::File {

using Id = ConfigurationFileBlockIdentifier;
using IntercomDefinitions::FunctionType;

namespace {

constexpr std::size_t kMaxFileSize = BrimbleUtilities::MaximumConfigurationFileSize;
constexpr std::size_t kEnhancedDescriptionChunk = 896;
constexpr uint32_t kDescription = 2;
constexpr uint32_t kDescription2 = 5;

// A read-only stream buffer over bytes held elsewhere.
class MemoryBuffer : public std::streambuf {
public:
    MemoryBuffer(const char* data, std::size_t size)
    {
        char* begin = const_cast<char*>(data);
        setg(begin, begin, begin + size);
    }

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode mode) override
    {
        if ((mode & std::ios_base::in) == 0) {
            return pos_type(off_type(-1));
        }
        off_type base = 0;
        if (direction == std::ios_base::cur) {
            base = gptr() - eback();
        } else if (direction == std::ios_base::end) {
            base = egptr() - eback();
        }
        const off_type target = base + offset;
        if (target < 0 || target > egptr() - eback()) {
            return pos_type(off_type(-1));
        }
        setg(eback(), eback() + target, egptr());
        return pos_type(target);
    }

    pos_type seekpos(pos_type position, std::ios_base::openmode mode) override
    {
        return seekoff(off_type(position), std::ios_base::beg, mode);
    }
};

// Reads a file forward in large pieces. The reader asks for its position and
// the bytes left before every block; this buffer answers from what it knows,
// where a file stream would ask the system each time and drop what it had read.
class FileReadBuffer : public std::streambuf {
public:
    FileReadBuffer() = default;
    FileReadBuffer(const FileReadBuffer&) = delete;
    FileReadBuffer& operator=(const FileReadBuffer&) = delete;
    ~FileReadBuffer() override
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    // False when the path is not a regular file that can be read.
    bool Open(const std::string& path)
    {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        if (fd_ < 0 || ::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
            return false;
        }
        size_ = status.st_size;
        return true;
    }

    off_type Size() const { return size_; }

protected:
    int_type underflow() override
    {
        const off_type at = Position();
        if (at < base_ || at >= base_ + length_) {
            if (!Fill(at)) {
                return traits_type::eof();
            }
        } else {
            setg(buffer_.get(), buffer_.get() + (at - base_), buffer_.get() + length_);
        }
        detached_ = false;
        return traits_type::to_int_type(*gptr());
    }

    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode mode) override
    {
        off_type base = 0;
        if (direction == std::ios_base::cur) {
            base = Position();
        } else if (direction == std::ios_base::end) {
            base = size_;
        }
        return seekpos(pos_type(base + offset), mode);
    }

    // A position outside the piece held keeps the piece: the reader often
    // looks at the end and comes straight back.
    pos_type seekpos(pos_type position, std::ios_base::openmode mode) override
    {
        const off_type target = position;
        if ((mode & std::ios_base::in) == 0 || target < 0 || target > size_) {
            return pos_type(off_type(-1));
        }
        if (target >= base_ && target <= base_ + length_) {
            setg(buffer_.get(), buffer_.get() + (target - base_), buffer_.get() + length_);
            detached_ = false;
        } else {
            setg(buffer_.get(), buffer_.get() + length_, buffer_.get() + length_);
            detached_ = true;
            detachedAt_ = target;
        }
        return position;
    }

private:
    static constexpr std::size_t kPiece = 64 * 1024;

    off_type Position() const { return detached_ ? detachedAt_ : base_ + (gptr() - eback()); }

    bool Fill(off_type at)
    {
        ssize_t got = 0;
        do {
            got = ::pread(fd_, buffer_.get(), kPiece, at);
        } while (got < 0 && errno == EINTR);
        if (got <= 0) {
            detached_ = true;
            detachedAt_ = at;
            return false;
        }
        base_ = at;
        length_ = got;
        setg(buffer_.get(), buffer_.get(), buffer_.get() + length_);
        return true;
    }

    int fd_ = -1;
    off_type size_ = 0;
    off_type base_ = 0;   // file offset of the piece held
    off_type length_ = 0; // bytes of the piece held
    bool detached_ = false;
    off_type detachedAt_ = 0; // the position while it lies outside the piece
    std::unique_ptr<char[]> buffer_{new char[kPiece]};
};

// Appends everything written to a string or byte vector whose room the
// writer reserves up front, so a large file is not copied as it grows.
template <typename Bytes>
class AppendSink : public std::streambuf {
public:
    explicit AppendSink(Bytes& target) : text(target) {}

protected:
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            text.push_back(static_cast<typename Bytes::value_type>(traits_type::to_char_type(c)));
        }
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* data, std::streamsize count) override
    {
        const auto* begin = reinterpret_cast<const typename Bytes::value_type*>(data);
        text.insert(text.end(), begin, begin + count);
        return count;
    }

    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode mode) override
    {
        if (offset == 0 && direction == std::ios_base::cur && (mode & std::ios_base::out) != 0) {
            return pos_type(static_cast<off_type>(text.size()));
        }
        return pos_type(off_type(-1));
    }

private:
    Bytes& text;
};

constexpr std::size_t kOutputReserve = 2u * 1024u * 1024u;

// Room for a file of about `expected` bytes: an edit that adds a little does
// not double the buffer, and room never written is never made resident.
std::size_t OutputReserve(std::size_t expected)
{
    return std::max(kOutputReserve, expected + expected / 8);
}

// A saved file of megabytes is written once into fresh room: huge pages take
// one page fault per 2 MiB of it instead of one per 4 KiB. Only whole huge
// pages inside the room are asked for; a hint, untouched pages stay unused.
void AdviseHugePages(void* data, std::size_t size)
{
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHugePage = 2u * 1024u * 1024u;
    constexpr std::size_t kWorthwhile = 4u * 1024u * 1024u;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + size) & ~(kHugePage - 1);
    if (data != nullptr && size >= kWorthwhile && last > first) {
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
#else
    (void)data;
    (void)size;
#endif
}

bool IsPresent(const Model::IntercomModel& model, Capability capability)
{
    const auto& map = model.capabilities.GetCapabilities();
    const auto it = map.find(capability);
    return it != map.end() && it->second;
}

// Links one block to the parts of the model it reads or writes. Which of the
// interfaces a block class has is the same for every block of that class:
// the first block of a class is asked for each of them, later blocks only for
// those it had (a file holds a block per labelled port, and a failed
// dynamic_cast costs as much as a short record).
class BlockLinker {
public:
    explicit BlockLinker(ConfigurationFileBlock& block) : block_(block), type_(typeid(block))
    {
        const auto found = Known().find(type_);
        first_ = found == Known().end();
        applies_ = first_ ? ~uint64_t{0} : found->second;
    }
    ~BlockLinker()
    {
        if (first_) {
            Known().emplace(type_, seen_);
        }
    }
    BlockLinker(const BlockLinker&) = delete;
    BlockLinker& operator=(const BlockLinker&) = delete;

    template <typename Interface, typename Link>
    void If(Link&& link)
    {
        // Past 64 interfaces every block is asked, as before the cache.
        const uint64_t bit = next_ < 64 ? uint64_t{1} << next_ : 0;
        ++next_;
        if (bit != 0 && (applies_ & bit) == 0) {
            return;
        }
        if (auto* target = dynamic_cast<Interface*>(&block_)) {
            seen_ |= bit;
            link(*target);
        }
    }

private:
    static std::unordered_map<std::type_index, uint64_t>& Known()
    {
        thread_local std::unordered_map<std::type_index, uint64_t> known;
        return known;
    }

    ConfigurationFileBlock& block_;
    std::type_index type_;
    bool first_ = false;
    uint64_t applies_ = 0;
    uint64_t seen_ = 0;
    unsigned next_ = 0;
};

// A context the blocks are linked to while one read or write runs.
template <typename Context>
class LinkedFor {
public:
    LinkedFor(Context*& slot, Context* context) : slot_(slot) { slot_ = context; }
    ~LinkedFor() { slot_ = nullptr; }
    LinkedFor(const LinkedFor&) = delete;
    LinkedFor& operator=(const LinkedFor&) = delete;

private:
    Context*& slot_;
};

bool Holds(const std::vector<BlockSpecificationParameters>& list, ConfigurationFileBlockIdentifier identifier)
{
    return std::any_of(list.begin(), list.end(), [identifier](const BlockSpecificationParameters& parameters) {
        return parameters.identifier == identifier;
    });
}

// A family's records and its functions: one index the other lacks gets a
// default entry. Its block writes every index of either side, and reading
// that block makes both, so the family's other blocks (names, colours and
// per-port levels, written from one side) would each write more indices
// once the file they are in is read back.
template <typename Records>
void CompleteFamily(Model::IntercomModel& model, FunctionType type, Records& records)
{
    auto& functions = model.GetOrCreateMatrix(0).GetOrCreateFunctionList(type).GetFunctions();
    for (const auto& entry : functions) {
        records.try_emplace(entry.first, typename Records::mapped_type(entry.first));
    }
    for (const auto& entry : records) {
        if (functions.find(entry.first) == functions.end()) {
            functions.emplace(entry.first, Model::FunctionModel(type, entry.first));
        }
    }
}

template <auto Records>
void CompleteFamilyOf(Model::IntercomModel& model, FunctionType type)
{
    CompleteFamily(model, type, model.*Records);
}

// The blocks of a function's flags with a record, by the family they write.
struct Family {
    Id identifier;
    FunctionType type;
    void (*complete)(Model::IntercomModel&, FunctionType);
};

using Intercom = Model::IntercomModel;
const Family kFamilies[] = {
    {Id::Ports, FunctionType::Port, &CompleteFamilyOf<&Intercom::ports>},
    {Id::PartyLines, FunctionType::PartyLine, &CompleteFamilyOf<&Intercom::partyLines>},
    {Id::PartyLinesOver1024Ports, FunctionType::PartyLine, &CompleteFamilyOf<&Intercom::partyLines>},
    {Id::IFBs, FunctionType::IFB, &CompleteFamilyOf<&Intercom::ifbs>},
    {Id::SpecialLists, FunctionType::SpecialList, &CompleteFamilyOf<&Intercom::specialLists>},
    {Id::SpecialListsOver1024Ports, FunctionType::SpecialList, &CompleteFamilyOf<&Intercom::specialLists>},
    {Id::GPIOutputs, FunctionType::Relay, &CompleteFamilyOf<&Intercom::relays>},
    {Id::ISOs, FunctionType::ISO, &CompleteFamilyOf<&Intercom::isos>},
    {Id::UPLResources, FunctionType::UPLResource, &CompleteFamilyOf<&Intercom::uplResources>},
    {Id::AutoDials, FunctionType::AutoDial, &CompleteFamilyOf<&Intercom::autoDials>},
    {Id::AutoDials64Character, FunctionType::AutoDial, &CompleteFamilyOf<&Intercom::autoDials>},
    {Id::AssignmentGroups, FunctionType::AssignmentGroup, &CompleteFamilyOf<&Intercom::assignmentGroups>},
    {Id::IFBSpecialLists, FunctionType::IFBSL, &CompleteFamilyOf<&Intercom::ifbSpecialLists>},
};

} // namespace

std::ostream& operator<<(std::ostream& os, DeserializationResult result)
{
    switch (result) {
    case DeserializationResult::Unspecified:
        return os << "Unspecified";
    case DeserializationResult::Success:
        return os << "Success";
    case DeserializationResult::UnsupportedVersion:
        return os << "UnsupportedVersion";
    case DeserializationResult::CapabilityConflict:
        return os << "CapabilityConflict";
    case DeserializationResult::PartialConfiguration:
        return os << "PartialConfiguration";
    case DeserializationResult::UnexpectedFileFormat:
        return os << "UnexpectedFileFormat";
    case DeserializationResult::Unknown:
        return os << "Unknown";
    }
    return os << "Invalid";
}

ConfigurationFileData::ConfigurationFileData() = default;

ConfigurationFileData::~ConfigurationFileData()
{
    while (!unknownBlocks.empty()) {
        unknownBlocks.pop_back();
    }
}

const std::vector<ConfigurationFileBlockIdentifier>& ConfigurationFileData::GetSuppportedBlockList()
{
    static const std::vector<ConfigurationFileBlockIdentifier> list = [] {
        std::vector<ConfigurationFileBlockIdentifier> identifiers;
#define ORVEL_FILE_BLOCK(value, symbol, name, blockClass, functionType, listed)                                  \
    if (listed) {                                                                                                  \
        identifiers.push_back(Id::symbol);                                                                         \
    }
#include "file/BlockIdentifiers.def"
#undef ORVEL_FILE_BLOCK
        return identifiers;
    }();
    return list;
}

DeserializationResult ConfigurationFileData::Refuse(DeserializationResult result, const std::string& reason)
{
    std::ostringstream os;
    os << "Configuration file refused (" << result << "): " << reason;
    lastError = os.str();
    Logger::Log(Logger::Error, lastError);
    return result;
}

DeserializationResult ConfigurationFileData::DeserializeHeader(std::istream& stream)
{
    if (!fileHeader.Deserialize(stream)) {
        return Refuse(DeserializationResult::UnexpectedFileFormat, "the file header is not valid");
    }
    if (fileHeader.SaveType() == ConfigurationFileHeader::Partial) {
        return Refuse(DeserializationResult::PartialConfiguration, "the file holds a partial configuration");
    }
    if (fileHeader.FileVersion().empty()) {
        return Refuse(DeserializationResult::UnsupportedVersion, "the file header has no version");
    }
    if (fileHeader.GetLastSavedApplication() == ConfigurationFileHeader::KeltoEdit) {
        int major = 0;
        int minor = 0;
        int revision = 0;
        if (!fileHeader.TryGetFileVersionIntegers(major, minor, revision)) {
            return Refuse(DeserializationResult::UnsupportedVersion,
                          "the file version \"" + fileHeader.FileVersion() + "\" is not a number");
        }
        if (major < 5) {
            return Refuse(DeserializationResult::UnsupportedVersion,
                          "file version " + fileHeader.FileVersion() + " is older than 5");
        }
    }
    return DeserializationResult::Success;
}

DeserializationResult ConfigurationFileData::Deserialize(std::istream& stream)
{
    lastError.clear();
    // A stream that tells its length is read in place; any other is copied in
    // pieces up to the cap, since it may be endless.
    const auto start = stream.tellg();
    if (start != std::streampos(-1) && stream.seekg(0, std::ios::end)) {
        const auto end = stream.tellg();
        stream.seekg(start);
        if (end != std::streampos(-1) && end >= start && stream) {
            if (static_cast<std::size_t>(end - start) > kMaxFileSize) {
                return RefuseSize();
            }
            return DeserializeBlocks(stream, static_cast<std::size_t>(end - start));
        }
    }
    stream.clear();
    std::string data;
    char piece[64 * 1024];
    while (stream.good() && data.size() <= kMaxFileSize) {
        stream.read(piece, sizeof piece);
        data.append(piece, static_cast<std::size_t>(stream.gcount()));
    }
    return Deserialize(data.data(), data.size());
}

DeserializationResult ConfigurationFileData::RefuseSize()
{
    return Refuse(DeserializationResult::UnexpectedFileFormat,
                  "the file is larger than " + std::to_string(kMaxFileSize) + " bytes");
}

DeserializationResult ConfigurationFileData::Deserialize(const char* data, std::size_t size)
{
    lastError.clear();
    // Every way in is bounded alike: reading costs a multiple of the file's size.
    if (size > kMaxFileSize) {
        return RefuseSize();
    }
    MemoryBuffer buffer(data, size);
    std::istream stream(&buffer);
    return DeserializeBlocks(stream, size);
}

DeserializationResult ConfigurationFileData::DeserializeBlocks(std::istream& stream, std::size_t size)
{
    const DeserializationResult result = DeserializeBlocks(stream);
    // A save of what was read writes about as many bytes.
    if (result == DeserializationResult::Success) {
        lastWrittenSize = size;
    }
    return result;
}

DeserializationResult ConfigurationFileData::DeserializeBlocks(std::istream& stream)
{
    const auto header = DeserializeHeader(stream);
    if (header != DeserializationResult::Success) {
        return header;
    }

    FileReadContext context;
    const LinkedFor<FileReadContext> linked(readContext, &context);

    while (!stream.eof()) {
        const auto offset = static_cast<long long>(stream.tellg());
        auto block = ConfigurationFileBlockFactory::Create(stream);
        if (!block) {
            if (stream.eof()) {
                continue;
            }
            return Refuse(DeserializationResult::UnexpectedFileFormat,
                          "no block marker at offset " + std::to_string(offset));
        }
        // Where a block failed is told only when it fails: a file holds
        // thousands of blocks.
        const auto refuse = [&](const char* cutShort) {
            std::ostringstream where;
            where << *block << " at offset " << offset << ": "
                  << (block->GetError().empty() ? cutShort : block->GetError());
            return Refuse(DeserializationResult::UnexpectedFileFormat, where.str());
        };
        if (!block->DeserializeHeader(stream) || stream.eof()) {
            return refuse("block header cut short");
        }
        LinkToConfig(*block);
        if (!block->DeserializeItems(stream) || stream.eof()) {
            return refuse("records cut short");
        }
        // The factory makes unknown blocks of this one class.
        if (typeid(*block) == typeid(UnknownBlock)) {
            unknownBlocks.push_back(std::move(block));
        }
    }

    // Two-wire settings are dropped only for ports whose connection type is
    // known and not 2-Wire.
    for (const auto& [index, settings] : context.pendingTwoWireSettings) {
        const auto it = intercomModel.ports.find(index);
        const auto& type = it != intercomModel.ports.end() ? &it->second.portAllocation.connectionType : nullptr;
        if (type != nullptr &&
            (!type->IsSet() || type->GetValue() == IntercomDefinitions::PortConnectionType::TwoWire)) {
            it->second.twoWireSetting1 = settings.first;
            it->second.twoWireSetting2 = settings.second;
        }
    }

    const auto outcome = CapabilityUtility::ExecuteChecks(intercomModel.capabilities.GetCapabilities(), false);
    if (outcome.first == CapabilityCheckResult::Failed) {
        return Refuse(DeserializationResult::CapabilityConflict,
                      "the file's capabilities conflict with what this system supports");
    }
    return DeserializationResult::Success;
}

void ConfigurationFileData::LinkToConfig(ConfigurationFileBlock& block)
{
    BlockLinker linker(block);
    auto& m = intercomModel;
    linker.If<ISerializeIntercomConfiguration>([&](auto& b) { b.LinkEntity(&m.configuration); });
    linker.If<ISerializeCapabilities>([&](auto& b) { b.LinkEntity(&m.capabilities); });
    linker.If<ISerializeMatrixes>([&](auto& b) { b.LinkMatrixes(&m.matrices); });
    linker.If<ISerializeFunctions>([&](auto& b) {
        b.LinkFunctions(&m.GetOrCreateMatrix(0).GetOrCreateFunctionList(b.GetSerializedFunctionType()).GetFunctions());
    });
    linker.If<ISerializePorts>([&](auto& b) { b.LinkEntities(&m.ports); });
    linker.If<ISerializeKeypanels>([&](auto& b) { b.LinkKeypanels(&m.ports); });
    linker.If<ISerializeSetupPages>([&](auto& b) { b.LinkSetupPages(&m.ports); });
    linker.If<ISerializePartyLines>([&](auto& b) { b.LinkEntities(&m.partyLines); });
    linker.If<ISerializeSpecialLists>([&](auto& b) { b.LinkEntities(&m.specialLists); });
    linker.If<ISerializeIFBs>([&](auto& b) { b.LinkEntities(&m.ifbs); });
    linker.If<ISerializeIFBSpecialLists>([&](auto& b) { b.LinkEntities(&m.ifbSpecialLists); });
    linker.If<ISerializeAssignmentGroups>([&](auto& b) { b.LinkEntities(&m.assignmentGroups); });
    linker.If<ISerializeISOs>([&](auto& b) { b.LinkEntities(&m.isos); });
    linker.If<ISerializeRelays>([&](auto& b) { b.LinkEntities(&m.relays); });
    linker.If<ISerializeUPLs>([&](auto& b) { b.LinkEntities(&m.upls); });
    linker.If<ISerializeUPLResources>([&](auto& b) { b.LinkEntities(&m.uplResources); });
    linker.If<ISerializeAutoDials>([&](auto& b) { b.LinkEntities(&m.autoDials); });
    linker.If<ISerializeTallies>([&](auto& b) { b.LinkEntities(&m.tallies); });
    linker.If<ISerializeDigitalInputs>([&](auto& b) { b.LinkEntities(&m.digitalInputs); });
    linker.If<ISerializeDIMs>([&](auto& b) { b.LinkEntities(&m.dims); });
    linker.If<ISerializePGMListenSources>([&](auto& b) { b.LinkEntities(&m.pgmListenSources); });
    linker.If<ISerializeXPTFIs>([&](auto& b) { b.LinkEntities(&m.xptfis); });
    linker.If<ISerializeMADIs>([&](auto& b) { b.LinkEntities(&m.madiConfigurations); });
    linker.If<ISerializeGPIO16s>([&](auto& b) { b.LinkEntities(&m.gpio16s); });
    linker.If<ISerializeKeypanelScreensaver>([&](auto& b) { b.LinkEntity(&m.keypanelScreensaver); });
    linker.If<ISerializeKeypanelPasswords>([&](auto& b) { b.LinkEntities(&m.keypanelPasswords); });
    linker.If<ISerializeMIREL6s>([&](auto& b) { b.LinkEntities(&m.mirel6s); });
    linker.If<ISerializeKORV5s>([&](auto& b) { b.LinkEntities(&m.korv5s); });
    linker.If<ISerializeTAV19s>([&](auto& b) { b.LinkEntities(&m.tav19s); });
    linker.If<ISerializeTAV4186s>([&](auto& b) { b.LinkEntities(&m.tav4186s); });
    linker.If<ISerializeTAV4186Map>([&](auto& b) { b.LinkEntity(&m.tav4186Map); });
    linker.If<ISerializeMasterControllerGantrelMap>([&](auto& b) { b.LinkEntity(&m.masterControllerGantrelMap); });
    linker.If<ISerializeReadContext>([&](auto& b) { b.LinkReadContext(readContext); });
    linker.If<ISerializeWriteContext>([&](auto& b) { b.LinkWriteContext(writeContext); });
}

std::vector<BlockSpecificationParameters> ConfigurationFileData::BuildWriteList() const
{
    const auto& m = intercomModel;
    const auto& c = m.configuration;
    auto has = [&](Capability capability) { return IsPresent(m, capability); };
    const bool expanded = c.portCount.GetValue() > 1024;
    const bool tarn = has(Capability::TARN_INTERCOM);
    const bool unicode = has(Capability::UNICODE_ALPHAS);
    const bool dims = c.dimCount.GetValue() != 0;
    // A source may hold IFB special lists or assignment groups without
    // reporting their capability: their records say so, and a save keeps
    // them. Functions alone are no sign (a file's descriptions make them), and
    // would go out as blank names.
    const bool ifbSpecialLists = has(Capability::IFB_SL) || !m.ifbSpecialLists.empty();
    const bool assignmentGroups = has(Capability::ASGN_GRPS) || !m.assignmentGroups.empty();

    std::vector<BlockSpecificationParameters> list;
    list.reserve(145);
    auto add = [&](std::initializer_list<Id> identifiers) {
        for (const auto identifier : identifiers) {
            BlockSpecificationParameters parameters;
            parameters.identifier = identifier;
            list.push_back(parameters);
        }
    };

    if (has(Capability::TWO_GANTRELS) && m.masterControllerGantrelMap.HasOnlineMap()) {
        add({Id::MCToGANTRELMCMappingTable});
    }
    if (!tarn) {
        add({Id::GPIInputs});
    }
    if (dims) {
        add({expanded ? Id::InterPanelDimsOver1024Ports : Id::InterPanelDims});
    }
    add({Id::IFBs, Id::ISOs, Id::Ports});
    // Party lines the model holds go out with their count at 0 too: the
    // party-line gains of every port are sized by them.
    if (c.partyLineCount.GetValue() != 0 || !m.partyLines.empty()) {
        add({expanded ? Id::PartyLinesOver1024Ports : Id::PartyLines});
    }
    add({Id::GPIOutputs});
    add({expanded ? Id::SpecialListsOver1024Ports : Id::SpecialLists});
    if (!tarn) {
        add({expanded ? Id::ForcesInhibitsOver1024Ports : Id::ForcesInhibits});
    }
    add({Id::IFBAlphas, Id::ISOAlphas, Id::PartyLineAlphas});
    if (c.useInputAlphas.GetValue()) {
        add({Id::PortInputAlphas});
    }
    add({Id::GPIOutputAlphas, Id::SpecialListAlphas, Id::PortOutputAlphas});
    add({Id::InputOutputGains, Id::CrosspointGains, Id::PartyLineGains});
    add({Id::PortDescriptions, Id::PartyLineDescriptions, Id::IFBDescriptions, Id::SpecialListDescriptions,
         Id::ISODescriptions, Id::GPIOutputDescriptions, Id::GPIInputDescriptions});
    if (dims) {
        add({Id::InterPanelDimDescriptions});
    }
    add({Id::FileSignatureTable});
    if (has(Capability::MIREL_6)) {
        add({Id::MIREL6s});
    }
    add({Id::UPLStatements, Id::UPLResources, Id::UPLResourceAlphas, Id::UPLResourceDescriptions,
         Id::ExtendedKeypanelData});
    if (has(Capability::KEYPANEL_TYPES)) {
        add({Id::KeypanelTypeInformation});
    }
    if (c.slFunctionCount.GetValue() != 0) {
        add({Id::SpecialListFunctions});
    }
    if (has(Capability::AUTO_DIAL)) {
        add({Id::AutoDials, Id::AutoDialAlphas, Id::AutoDialDescriptions});
    }
    if (has(Capability::KP_SCRN_SAVER)) {
        add({Id::KeypanelScreenSaver});
    }
    if (has(Capability::KP_PASSWORDS)) {
        add({Id::KeypanelPasswords});
    }
    if (unicode) {
        add({Id::UNICODEPortAlphas});
        if (c.useInputAlphas.GetValue()) {
            add({Id::UNICODEPortInputAlphas});
        }
        add({Id::UNICODEPLAlphas, Id::UNICODESLAlphas, Id::UNICODEIFBAlphas, Id::UNICODEISOAlphas,
             Id::UNICODERYAlphas, Id::UNICODEURAlphas});
        if (has(Capability::AUTO_DIAL)) {
            add({Id::UNICODEAutoDialAlphas});
        }
        add({Id::UNICODEPortDescriptions, Id::UNICODEPLDescriptions, Id::UNICODEIFBDescriptions,
             Id::UNICODESLDescriptions, Id::UNICODEISODescriptions, Id::UNICODERYDescriptions,
             Id::UNICODEDIDescriptions});
        if (dims) {
            add({Id::UNICODEDIMDescriptions});
        }
        if (has(Capability::AUTO_DIAL)) {
            add({Id::UNICODEAutoDialDescriptions});
        }
        add({Id::UNICODEURDescriptions});
    }
    if (assignmentGroups) {
        add({Id::AssignmentGroups, Id::AssignmentGroupAlphas, Id::AssignmentGroupDescriptions});
        if (unicode) {
            add({Id::UNICODEAssignmentGroupAlphas, Id::UNICODEAssignmentGroupDescs});
        }
    }
    if (ifbSpecialLists) {
        add({Id::IFBSpecialLists, Id::IFBSpecialListAlphas, Id::IFBSpecialListDescriptions});
        if (unicode) {
            add({Id::UNICODEIFBSpecialListAlphas, Id::UNICODEIFBSpecialListDescs});
        }
    }
    if (has(Capability::CONFIG_TAV19)) {
        add({Id::TAV19s});
    }
    if (has(Capability::VOX)) {
        add({Id::VoxSettings});
    }
    add({Id::IntercomConfiguration});
    if (has(Capability::IO_CARD_DESCS)) {
        add({Id::IOCardDescriptions});
    }
    if (has(Capability::TAV_MIREL_DESCS)) {
        add({Id::TAVAndMIRELDescriptions});
    }
    if (unicode && has(Capability::IO_CARD_DESCS)) {
        add({Id::UNICODEIOCardDescriptions});
    }
    if (unicode && has(Capability::TAV_MIREL_DESCS)) {
        add({Id::UNICODETAVAndMIRELDescriptions});
    }
    if (has(Capability::CONFIG_KORV5)) {
        add({Id::KORV5s});
    }
    if (has(Capability::GPIO_CONFIG)) {
        add({Id::GPIO16s});
    }
    if (has(Capability::PGM_LSTN_SRC)) {
        add({Id::PGMListenSources});
    }
    if (has(Capability::KEYPANEL_COLORS)) {
        add({Id::SpecialFunctionColors, Id::PortColors, Id::PartyLineColors, Id::IFBColors, Id::SpecialListColors,
             Id::GPIOutputColors, Id::ISOColors, Id::UPLResourceColors});
        if (ifbSpecialLists) {
            add({Id::IFBSpecialListColors});
        }
        add({Id::FunctionTypeColors, Id::MiscellaneousColors});
    }
    if (has(Capability::PORT_ALLOCATION) && has(Capability::SKARN_INTERCOM)) {
        add({Id::ExtendedPortAllocationTable2});
    }
    if (has(Capability::MADI)) {
        add({Id::MADICardConfigurations});
    }
    if (has(Capability::PORT_ALLOCATION) && !has(Capability::SKARN_INTERCOM) && !tarn) {
        add({Id::PortAllocationTable});
    }
    if (has(Capability::KEYPANEL_TYPES) && (has(Capability::_128_KEYS) || tarn)) {
        add({Id::ExtendedKeypanelTypeInfo});
    }
    add({Id::EnhancedTallies});
    if (has(Capability::PRIORITY_CALL_VOL)) {
        add({Id::PriorityCallVolumes});
    }
    if (has(Capability::MULTIPLE_SIP_SERVERS)) {
        add({Id::SIPServerDescriptions});
        if (unicode) {
            add({Id::UNICODESIPServerDescriptions});
        }
    }
    if (has(Capability::AUTO_DIAL_64)) {
        add({Id::AutoDials64Character});
    }
    if (has(Capability::ENHANCED_DESCS)) {
        std::vector<FunctionType> types = {
            FunctionType::Port,        FunctionType::PartyLine, FunctionType::IFB,      FunctionType::SpecialList,
            FunctionType::Relay,       FunctionType::ISO,       FunctionType::UPLResource, FunctionType::AutoDial,
            FunctionType::AssignmentGroup, FunctionType::IFBSL, FunctionType::DigitalInput, FunctionType::DIM};
        if (has(Capability::IO_CARD_DESCS)) {
            types.push_back(FunctionType::IO);
        }
        if (has(Capability::MULTIPLE_SIP_SERVERS)) {
            types.push_back(FunctionType::SIP);
        }
        if (has(Capability::TAV_MIREL_DESCS)) {
            types.push_back(FunctionType::TAV);
        }
        const auto matrix = m.matrices.find(0);
        for (const uint32_t kind : {kDescription, kDescription2}) {
            if (matrix == m.matrices.end()) {
                break;
            }
            for (const auto type : types) {
                const auto functionList = matrix->second.functionLists.find(type);
                if (functionList == matrix->second.functionLists.end() || functionList->second.GetFunctions().empty()) {
                    continue;
                }
                // Chunks cover the index range that the list spans, gaps included.
                const std::size_t n = static_cast<std::size_t>(functionList->second.GetFunctions().rbegin()->first) + 1;
                for (std::size_t first = 0; first < n; first += kEnhancedDescriptionChunk) {
                    BlockSpecificationParameters parameters;
                    parameters.identifier = Id::EnhancedDescriptions;
                    parameters.functionType = type;
                    parameters.firstIndex = static_cast<uint32_t>(first);
                    parameters.count = static_cast<uint32_t>(std::min(kEnhancedDescriptionChunk, n - first));
                    parameters.descriptionKind = kind;
                    list.push_back(parameters);
                }
            }
        }
    }
    if (has(Capability::SKARN_INTERCOM) || tarn) {
        add({Id::PELKSettings, Id::QUENZASettings});
    }
    if (has(Capability::TAV_4186)) {
        add({Id::TAV4186MappingTable, Id::TAV4186s});
    }
    std::vector<uint16_t> labelled;
    std::vector<uint16_t> remote;
    for (const auto& [index, port] : m.ports) {
        if (port.keyLabels.GetValue()) {
            labelled.push_back(index);
        }
        if (port.remoteAssignmentGains.GetValue()) {
            remote.push_back(index);
        }
    }
    auto addPerPort = [&](Id identifier, const std::vector<uint16_t>& ports) {
        for (const auto port : ports) {
            BlockSpecificationParameters parameters;
            parameters.identifier = identifier;
            parameters.instance = port;
            list.push_back(parameters);
        }
    };
    addPerPort(Id::KeyLabels, labelled);
    if (unicode && has(Capability::KEY_LABELS)) {
        addPerPort(Id::UNICODEKeyLabels, labelled);
    }
    if (has(Capability::REMOTE_VOLUME_ADJUST)) {
        addPerPort(Id::RemoteAssignmentGains, remote);
    }
    return list;
}

void ConfigurationFileData::CompleteWrittenFamilies(const std::vector<BlockSpecificationParameters>& list)
{
    auto& m = intercomModel;
    // The HALVO allocation table names the ports by their place in it: the
    // ports below the highest are all there, else they read back as others.
    if (Holds(list, Id::ExtendedPortAllocationTable2) && !m.ports.empty()) {
        for (uint16_t index = 0; index < m.ports.rbegin()->first; ++index) {
            m.ports.try_emplace(index, Model::PortModel(index));
        }
    }
    for (const auto& parameters : list) {
        for (const Family& family : kFamilies) {
            if (family.identifier == parameters.identifier) {
                family.complete(m, family.type);
            }
        }
    }
}

void ConfigurationFileData::WriteBlock(std::ostream& stream, ConfigurationFileBlock& block) const
{
    stream.write("XXXX", 4);
    if (!block.Serialize(stream)) {
        writeFailed = true;
        if (lastError.empty()) {
            lastError = block.GetError();
        }
    }
}

void ConfigurationFileData::WriteBlock(std::ostream& stream, const BlockSpecificationParameters& parameters)
{
    for (const auto& unknown : unknownBlocks) {
        if (unknown->GetID() == parameters.identifier) {
            WriteBlock(stream, *unknown);
            writtenUnknown.insert(unknown.get());
            return;
        }
    }
    auto block = ConfigurationFileBlockFactory::Create(parameters);
    LinkToConfig(*block);
    WriteBlock(stream, *block);
}

bool ConfigurationFileData::Serialize(std::ostream& stream)
{
    std::string bytes;
    const bool whole = Serialize(bytes);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return whole && stream.good();
}

bool ConfigurationFileData::Serialize(std::string& bytes)
{
    return SerializeBytes(bytes);
}

bool ConfigurationFileData::Serialize(std::vector<std::byte>& bytes)
{
    return SerializeBytes(bytes);
}

template <typename Bytes>
bool ConfigurationFileData::SerializeBytes(Bytes& bytes)
{
    lastError.clear();
    writeFailed = false;
    // What a family's blocks write reads back as this model; the list is
    // built again after, over the completed function lists.
    CompleteWrittenFamilies(BuildWriteList());
    FillDefaultColors(intercomModel);
    bytes.clear();
    bytes.reserve(OutputReserve(lastWrittenSize));
    AdviseHugePages(bytes.data(), bytes.capacity());
    AppendSink<Bytes> sink(bytes);
    std::ostream stream(&sink);
    fileHeader.Serialize(stream);
    writtenUnknown.clear();
    const auto list = BuildWriteList();
    FileWriteContext context;
    context.connectionTypesWritten = Holds(list, Id::ExtendedPortAllocationTable2);
    const LinkedFor<const FileWriteContext> linked(writeContext, &context);
    for (const auto& parameters : list) {
        if (parameters.identifier == Id::FileSignatureTable) {
            FileSignatureBlock signature;
            signature.SetFileContents(&GetSuppportedBlockList());
            WriteBlock(stream, signature);
        } else {
            WriteBlock(stream, parameters);
        }
    }
    // Blocks this system cannot read go back as they came, after the known
    // ones and in file order, so that saving never drops another editor's data.
    for (const auto& unknown : unknownBlocks) {
        if (writtenUnknown.count(unknown.get()) == 0) {
            WriteBlock(stream, *unknown);
        }
    }
    writtenUnknown.clear();
    lastWrittenSize = bytes.size();
    if (writeFailed) {
        Logger::Log(Logger::Error, "Configuration file not written whole: " + lastError);
    }
    return !writeFailed && stream.good();
}

DeserializationResult ConfigurationFileData::Load(const std::string& path)
{
    lastError.clear();
    FileReadBuffer buffer;
    if (!buffer.Open(path)) {
        return Refuse(DeserializationResult::UnexpectedFileFormat, "cannot open " + path);
    }
    if (static_cast<std::size_t>(buffer.Size()) > kMaxFileSize) {
        return Refuse(DeserializationResult::UnexpectedFileFormat, path + " is too large for a configuration file");
    }
    // Read from the file as it goes: the bytes are not held beside the model.
    std::istream file(&buffer);
    return DeserializeBlocks(file, static_cast<std::size_t>(buffer.Size()));
}

bool ConfigurationFileData::Save(const std::string& path)
{
    std::string bytes;
    if (!Serialize(bytes)) {
        return false;
    }

    auto fail = [&](const std::string& what, int error, const std::string& temporary) {
        lastError = what + " " + path + ": " + std::strerror(error);
        Logger::Log(Logger::Error, "Configuration file not saved: " + lastError);
        if (!temporary.empty()) {
            ::unlink(temporary.c_str());
        }
        return false;
    };

    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return fail("cannot create a temporary file beside", errno, {});
    }
    struct stat existing {};
    const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
    ::fchmod(fd, mode);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const auto n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            return fail("cannot write", error, temporary);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return fail("cannot flush", error, temporary);
    }
    if (::close(fd) != 0) {
        return fail("cannot close", errno, temporary);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail("cannot replace", errno, temporary);
    }
    return true;
}

void ConfigurationFileData::Cleanup()
{
    intercomModel.Clear();
    while (!unknownBlocks.empty()) {
        unknownBlocks.pop_back();
    }
}

} // namespace Kelto::File
