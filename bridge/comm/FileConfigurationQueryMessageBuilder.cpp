#include "FileConfigurationQueryMessageBuilder.h"

#include "FunctionRequests.h"
#include "IntercomQueryConfiguration.h"
#include "PortParameterQueryMessageBuilder.h"
#include "QueryConfiguration.h"
#include "RequestBuilding.h"
#include "messages/Messages.h"
#include "messages/Messages2.h"

#include <algorithm>

namespace OrvelComm {

using namespace Kelto::Message;
using namespace RequestBuilding;
using namespace FunctionRequests;
using Kelto::Capability;
using FunctionType = IntercomDefinitions::FunctionType;

namespace {

constexpr uint32_t kIFBChunk = 128;
constexpr uint32_t kListenSourceChunk = 256;
constexpr uint32_t kIFBDIMChunk = 256;
constexpr uint32_t kRelayChunk = 128;
constexpr uint32_t kISOChunk = 256;
constexpr uint32_t kUPLChunk = 10;
constexpr uint32_t kUPLResourceChunk = 128;
constexpr uint32_t kDigitalInputChunk = 128;
constexpr uint32_t kAutoDialChunk = 16;
constexpr uint32_t kProgramListenSourceChunk = 256;

// 8-bit counts and indexes: a count above 255 is asked as 255 (not as its low
// byte, which could be 0), and indexes above 255 are not addressed.
uint8_t Count8(uint32_t count) { return static_cast<uint8_t>(std::min<uint32_t>(count, 255)); }
uint32_t IndexEnd8(uint32_t count) { return std::min<uint32_t>(count, 256); }

// The three key-panel models share one read-out; they differ in message
// classes, mix-in names and three constants. The assignment read of one model
// counts its keys with another model's mix-in, hence AssignmentKeyCount.
#define ORVEL_PANEL_FAMILY(Name, Prefix, Index, Mode, AssignmentKeyCount, KeyCount, PageCount, PanelCount)   \
    struct Name {                                                                                             \
        using Assignment = Prefix##AssignmentRequest;                                                         \
        using KeyRestrict = Prefix##KeyRestrictRequest;                                                       \
        using PageLock = Prefix##PageLockRequest;                                                             \
        using PageMap = Prefix##PageMapRequest;                                                               \
        static void SetAssignment(Assignment& m, uint16_t panel, uint8_t mode, uint8_t pages, uint8_t keys) \
        {                                                                                                     \
            m.Set##Index(panel);                                                                              \
            m.Set##Mode(mode);                                                                                \
            m.SetRange(0, pages);                                                                             \
            m.Set##AssignmentKeyCount(keys);                                                                  \
        }                                                                                                     \
        static void SetKeyRestrict(KeyRestrict& m, uint8_t mode, uint8_t pages, uint8_t keys)                 \
        {                                                                                                     \
            m.Set##Mode(mode);                                                                                \
            m.Set##PageCount(pages);                                                                          \
            m.Set##KeyCount(keys);                                                                            \
        }                                                                                                     \
        static void SetPageLock(PageLock& m, uint8_t mode, uint8_t pages)                                     \
        {                                                                                                     \
            m.Set##Mode(mode);                                                                                \
            m.Set##PageCount(pages);                                                                          \
        }                                                                                                     \
        static void SetPageMap(PageMap& m, uint8_t mode, uint8_t panels)                                      \
        {                                                                                                     \
            m.Set##Mode(mode);                                                                                \
            m.Set##PanelCount(panels);                                                                        \
        }                                                                                                     \
    };

ORVEL_PANEL_FAMILY(KORVFamily, KORV5, KORV5Index, KORV5Mode, KORV5KeyCount, KORV5KeyCount, KORV5PageCount,
                   KORV5PanelCount)
ORVEL_PANEL_FAMILY(TAV19Family, TAV19, TAV19Index, TAVMode, TAV19KeyCount, TAV19KeyCount, TAV19PageCount,
                   TAV19PanelCount)
ORVEL_PANEL_FAMILY(TAV4186Family, TAV4186, TAV19Index, TAVMode, TAV19KeyCount, TAV4186KeyCount, TAV4186PageCount,
                   TAV19PanelCount)

#undef ORVEL_PANEL_FAMILY

// Assignments of every panel in modes 0 and 1, then per mode the key
// restrictions, page locks and page maps of all panels.
template <class Family>
void AppendPanelFamily(MessageList& messages, uint16_t panels, uint8_t pages, uint8_t keys, uint8_t mapPanels)
{
    constexpr uint8_t kModes = 2;
    for (uint32_t panel = 0; panel < panels; ++panel) {
        for (uint8_t mode = 0; mode < kModes; ++mode) {
            Append<typename Family::Assignment>(messages, [&](typename Family::Assignment& m) {
                Family::SetAssignment(m, static_cast<uint16_t>(panel), mode, pages, keys);
            });
        }
    }
    if (panels == 0) {
        return;
    }
    for (uint8_t mode = 0; mode < kModes; ++mode) {
        Append<typename Family::KeyRestrict>(messages, [&](typename Family::KeyRestrict& m) {
            m.SetRange(0, panels);
            Family::SetKeyRestrict(m, mode, pages, keys);
        });
        Append<typename Family::PageLock>(messages, [&](typename Family::PageLock& m) {
            m.SetRange(0, panels);
            Family::SetPageLock(m, mode, pages);
        });
        Append<typename Family::PageMap>(messages, [&](typename Family::PageMap& m) {
            m.SetRange(0, panels);
            Family::SetPageMap(m, mode, mapPanels);
        });
    }
}

using Entries = std::vector<std::pair<FunctionType, uint16_t>>;

// The function types of the name and alias phases with their counts.
Entries AlphaEntries(const QueryConfiguration& c, bool withInputAlphas)
{
    Entries entries{
        {FunctionType::Port, c.GetPortCount()},
        {FunctionType::PartyLine, c.GetFunctionTypeCount(FunctionType::PartyLine)},
        {FunctionType::IFB, c.GetFunctionTypeCount(FunctionType::IFB)},
        {FunctionType::SpecialList, c.GetFunctionTypeCount(FunctionType::SpecialList)},
        {FunctionType::Relay, c.GetRelays()},
        {FunctionType::ISO, c.GetISOCount()},
        {FunctionType::UPLResource, c.GetUPLResourceCount()},
    };
    if (withInputAlphas) {
        entries.emplace_back(FunctionType::InputAlpha, c.GetFunctionTypeCount(FunctionType::InputAlpha));
    }
    entries.emplace_back(FunctionType::AutoDial, c.GetAutoDials());
    entries.emplace_back(FunctionType::AssignmentGroup, c.GetAssignmentGroupCount());
    entries.emplace_back(FunctionType::IFBSL, c.GetFunctionTypeCount(FunctionType::IFBSL));
    return entries;
}

// The function types of the restriction and enhanced description phases.
Entries RestrictionEntries(const QueryConfiguration& c)
{
    return {
        {FunctionType::Port, c.GetPortCount()},
        {FunctionType::PartyLine, c.GetFunctionTypeCount(FunctionType::PartyLine)},
        {FunctionType::IFB, c.GetFunctionTypeCount(FunctionType::IFB)},
        {FunctionType::SpecialList, c.GetFunctionTypeCount(FunctionType::SpecialList)},
        {FunctionType::Relay, c.GetFunctionTypeCount(FunctionType::Relay)},
        {FunctionType::ISO, c.GetFunctionTypeCount(FunctionType::ISO)},
        {FunctionType::UPLResource, c.GetFunctionTypeCount(FunctionType::UPLResource)},
        {FunctionType::AutoDial, c.GetAutoDials()},
        {FunctionType::AssignmentGroup, c.GetFunctionTypeCount(FunctionType::AssignmentGroup)},
        {FunctionType::IFBSL, c.GetFunctionTypeCount(FunctionType::IFBSL)},
    };
}

Entries LatchDisableEntries(const QueryConfiguration& c)
{
    Entries entries;
    for (const auto& entry : RestrictionEntries(c)) {
        if (entry.first != FunctionType::AutoDial && entry.first != FunctionType::AssignmentGroup) {
            entries.push_back(entry);
        }
    }
    return entries;
}

Entries DescriptionEntries(const QueryConfiguration& c)
{
    Entries entries = RestrictionEntries(c);
    entries.emplace_back(FunctionType::DIM, c.GetDIMCount());
    entries.emplace_back(FunctionType::DigitalInput, c.GetDICount());
    entries.emplace_back(FunctionType::TAV, c.GetTAVs());
    entries.emplace_back(FunctionType::IO, c.GetCardCount());
    entries.emplace_back(FunctionType::SIP, c.GetSIPServerCount());
    return entries;
}

template <class Request>
void AppendNameRequests(MessageList& messages, const QueryConfiguration& c, const Entries& entries)
{
    for (const auto& [type, count] : entries) {
        if (count == 0) {
            continue;
        }
        // The alpha sizes are read again for every entry.
        for (const auto size : c.GetSupportedAlphaSizes()) {
            ForEachSelfCappedChunk(count, [&, type = type, count = count](uint16_t start) {
                auto request = std::make_unique<Request>();
                request->SetMatrixIndex(0);
                request->SetFunctionType(type);
                request->SetAlphaSize(size);
                request->CalculateRange(start, count);
                const uint16_t received = request->GetRangeCount();
                messages.push_back(std::move(request));
                return received;
            });
        }
    }
}

void AppendDescriptionRequests(MessageList& messages, const Entries& entries,
                               ResourceSpecificationDefinitions::Type resource)
{
    for (const auto& [type, count] : entries) {
        AppendChunked<FastDescriptionRequest>(messages, 0, count, kDescriptionChunk,
                                              [&, type = type](FastDescriptionRequest& m) {
                                                  m.SetFunctionType(type);
                                                  m.SetResourceType(resource);
                                              });
    }
}

} // namespace

void FileConfigurationQueryMessageBuilder::GenerateMessages(MessageList& messages,
                                                            const IntercomConfiguration& configuration)
{
    GenerateMessages(messages, IntercomQueryConfiguration(configuration));
}

void FileConfigurationQueryMessageBuilder::GenerateMessages(MessageList& messages, const Configuration& configuration)
{
    GenerateConfigurationMessages(messages, configuration);
    GenerateGantrelMessages(messages, configuration);
    GeneratePortAllocationTableMessages(messages, configuration);
    GenerateFunctionMessages(messages, configuration);
    PortParameterQueryMessageBuilder::GeneratePortMessages(messages, configuration);
    GeneratePartyLineMessages(messages, configuration);
    GenerateIFBMessages(messages, configuration);
    GenerateSpecialListMessages(messages, configuration);
    GenerateIFBSpecialListMessages(messages, configuration);
    GenerateAssignmentGroupMessages(messages, configuration);
    GenerateRelayMessages(messages, configuration);
    GenerateISOMessages(messages, configuration);
    GenerateUPLMessage(messages, configuration);
    GenerateUPLResourceMessage(messages, configuration);
    GenerateKeypanelScreensaverMessage(messages, configuration);
    GenerateKeypanelPasswordMessage(messages, configuration);
    GenerateGPIO16Message(messages, configuration);
    GenerateTallyMessage(messages);
    GenerateDigitalInputMessage(messages, configuration);
    GenerateDIMMessages(messages, configuration);
    GenerateAutoDialMessages(messages, configuration);
    GenerateMIREL6Messages(messages, configuration);
    GenerateKORV5Messages(messages, configuration);
    GenerateTAV19Messages(messages, configuration);
    GenerateTAV4186Messages(messages, configuration);
    GenerateCrosspatchForceInhibitSourceMessages(messages, configuration);
    GenerateProgramListenSourceMessages(messages, configuration);
    GenerateMADISourceMessages(messages, configuration);
}

void FileConfigurationQueryMessageBuilder::GenerateConfigurationMessages(MessageList& messages,
                                                                         const Configuration& configuration)
{
    Append<PriorityRangeRequest>(messages);
    if (configuration.Supports(Capability::SYSTEM_COLORS)) {
        AppendWholeRange<SystemColorRequest>(messages, configuration.GetSystemColorCount());
    }
}

void FileConfigurationQueryMessageBuilder::GenerateGantrelMessages(MessageList& messages,
                                                                   const Configuration& configuration)
{
    if (configuration.Supports(Capability::TWO_GANTRELS)) {
        const uint8_t count = Count8(configuration.GetMaxMatrixCount());
        Append<MasterControllerToGantrelMapRequest>(messages,
                                                    [&](MasterControllerToGantrelMapRequest& m) { m.SetRange(0, count); });
    }
}

void FileConfigurationQueryMessageBuilder::GeneratePortAllocationTableMessages(MessageList& messages,
                                                                               const Configuration& configuration)
{
    const auto cloud = configuration.GetCloudFrame();
    if (cloud && configuration.Supports(Capability::PORT_ALLOC_CLOUD)) {
        // A cloud frame without ports has nothing to read.
        const uint16_t count = CountWithinIndexes(cloud->startingPortIndex, cloud->portCount);
        if (count == 0) {
            return;
        }
        Append<PortAllocationCloudRequest>(messages, [&](PortAllocationCloudRequest& m) {
            m.SetRange(cloud->startingPortIndex, count);
            m.SetCloudFrameStartingPortIndex(cloud->startingPortIndex);
        });
    } else if (configuration.Supports(Capability::PORT_ALLOCATION)) {
        if (configuration.Supports(Capability::SKARN_INTERCOM)) {
            Append<SkarnPortAllocationTableRequest>(messages);
        } else {
            Append<PortAllocationRequest>(messages);
        }
    }
}

void FileConfigurationQueryMessageBuilder::GenerateFunctionMessages(MessageList& messages,
                                                                    const Configuration& configuration)
{
    AppendNameRequests<AlphaRequest>(messages, configuration, AlphaEntries(configuration, true));
    AppendNameRequests<AliasRequest>(messages, configuration, AlphaEntries(configuration, false));

    if (configuration.Supports(Capability::KEYPANEL_COLORS)) {
        for (const uint8_t matrix : configuration.GetValidMatrixIndexes()) {
            Append<MatrixFunctionColorRequest>(messages,
                                               [&](MatrixFunctionColorRequest& m) { m.SetMatrixIndex(matrix); });
        }
        // SPCL is asked twice, as the matrix's own read-out does.
        AppendKeyAssignmentColors(messages, configuration,
                                  {FunctionType::SPCL, FunctionType::Port, FunctionType::PartyLine, FunctionType::IFB,
                                   FunctionType::SPCL, FunctionType::SpecialList, FunctionType::Relay,
                                   FunctionType::ISO, FunctionType::UPLResource, FunctionType::IFBSL});
    }

    for (const auto& [type, count] : RestrictionEntries(configuration)) {
        AppendChunked<FunctionRestrictionRequest>(messages, 0, count, kRestrictionChunk,
                                                  [type = type](FunctionRestrictionRequest& m) {
                                                      m.SetKeyAssignmentFunctionType(type);
                                                  });
    }
    if (configuration.Supports(Capability::LATCH_DISABLE_PER_KA)) {
        for (const auto& [type, count] : LatchDisableEntries(configuration)) {
            AppendChunked<KeyAssignmentLatchDisableRequest>(messages, 0, count, kRestrictionChunk,
                                                            [type = type](KeyAssignmentLatchDisableRequest& m) {
                                                                m.SetKeyAssignmentFunctionType(type);
                                                            });
        }
    }
    AppendDescriptionRequests(messages, DescriptionEntries(configuration),
                              ResourceSpecificationDefinitions::Type::Description);
    if (configuration.SupportsEnhancedDescriptions() && !configuration.IsTARN()) {
        AppendDescriptionRequests(messages, RestrictionEntries(configuration),
                                  ResourceSpecificationDefinitions::Type::Description2);
    }
}

void FileConfigurationQueryMessageBuilder::GeneratePortMessages(MessageList& messages,
                                                                const Configuration& configuration)
{
    PortParameterQueryMessageBuilder::GeneratePortMessages(messages, configuration);
}

void FileConfigurationQueryMessageBuilder::GeneratePartyLineMessages(MessageList& messages,
                                                                     const Configuration& configuration)
{
    const uint16_t n = configuration.GetFunctionTypeCount(FunctionType::PartyLine);
    const uint16_t ports = configuration.GetPortCount();
    for (uint32_t line = 0; line < n; ++line) {
        Append<PartyLineRequestExtended>(messages, [&](PartyLineRequestExtended& m) {
            m.SetFunctionIndex(static_cast<uint16_t>(line));
            m.SetRange(0, ports);
        });
    }
    if (n != 0 && configuration.IsPartyLineTallySupported()) {
        AppendWholeRange<PartyLineLocalTallyRequest>(messages, n);
        AppendWholeRange<PartyLineTrunkTallyRequest>(messages, n);
    }
}

void FileConfigurationQueryMessageBuilder::GenerateIFBMessages(MessageList& messages, const Configuration& configuration)
{
    const uint16_t n = configuration.GetFunctionTypeCount(FunctionType::IFB);
    if (n == 0) {
        return;
    }
    AppendChunked<IFBRequestExtended>(messages, n, kIFBChunk);
    if (configuration.IsIFBListenSourceSupported()) {
        AppendChunked<IFBListenSourceRequest>(messages, n, kListenSourceChunk);
    }
    AppendChunked<IFBDIMRequest>(messages, n, kIFBDIMChunk);
    if (configuration.IsIFBTrunkTallySupported()) {
        AppendWholeRange<IFBTrunkTallyRequest>(messages, n);
    }
}

void FileConfigurationQueryMessageBuilder::GenerateSpecialListMessages(MessageList& messages,
                                                                       const Configuration& configuration)
{
    const uint16_t n = configuration.GetFunctionTypeCount(FunctionType::SpecialList);
    const uint16_t ports = configuration.GetPortCount();
    for (uint32_t list = 0; list < n; ++list) {
        Append<SpecialListRequestExtended>(messages, [&](SpecialListRequestExtended& m) {
            m.SetFunctionIndex(static_cast<uint16_t>(list));
            m.SetRange(0, ports);
        });
    }
    if (configuration.IsSpecialListGenericFunctionsSupported()) {
        for (uint32_t list = 0; list < n; ++list) {
            Append<SpecialListGeneralFunctionRequestExtended>(
                messages, [&](SpecialListGeneralFunctionRequestExtended& m) { m.SetFunctionIndex(static_cast<uint16_t>(list)); });
        }
    }
}

void FileConfigurationQueryMessageBuilder::GenerateIFBSpecialListMessages(MessageList& messages,
                                                                          const Configuration& configuration)
{
    const uint16_t n = configuration.GetFunctionTypeCount(FunctionType::IFBSL);
    if (n == 0) {
        return;
    }
    const uint16_t ifbs = configuration.GetFunctionTypeCount(FunctionType::IFB);
    for (uint32_t list = 0; list < n; ++list) {
        Append<IFBSpecialListRequest>(messages, [&](IFBSpecialListRequest& m) {
            m.SetFunctionIndex(static_cast<uint16_t>(list));
            m.SetRange(0, ifbs);
        });
    }
    if (configuration.IsIFBSpecialListTrunkTallySupported()) {
        AppendWholeRange<IFBSpecialListTrunkTallyRequest>(messages, n);
    }
    if (configuration.IsIFBSpecialListListenSourceSupported()) {
        AppendChunked<IFBSpecialListListenSourceRequest>(messages, n, kListenSourceChunk);
    }
}

void FileConfigurationQueryMessageBuilder::GenerateAssignmentGroupMessages(MessageList& messages,
                                                                           const Configuration& configuration)
{
    const uint16_t n = configuration.GetAssignmentGroupCount();
    if (n == 0) {
        return;
    }
    for (uint32_t group = 0; group < n; ++group) {
        Append<AssignmentGroupRequest>(messages,
                                       [&](AssignmentGroupRequest& m) { m.SetFunctionIndex(static_cast<uint16_t>(group)); });
    }
    AppendWholeRange<AssignmentGroupSelfRequest>(messages, n);
}

void FileConfigurationQueryMessageBuilder::GenerateRelayMessages(MessageList& messages,
                                                                 const Configuration& configuration)
{
    AppendChunked<RelayRequestExtended>(messages, configuration.GetRelays(), kRelayChunk);
}

void FileConfigurationQueryMessageBuilder::GenerateISOMessages(MessageList& messages, const Configuration& configuration)
{
    const uint16_t n = configuration.GetISOCount();
    if (n == 0) {
        return;
    }
    AppendChunked<ISORequestExtended>(messages, n, kISOChunk);
    AppendWholeRange<ISOSelfRequestExtended>(messages, n);
}

void FileConfigurationQueryMessageBuilder::GenerateUPLMessage(MessageList& messages, const Configuration& configuration)
{
    AppendChunked<UPLRequest>(messages, configuration.GetUPLStatementCount(), kUPLChunk);
}

void FileConfigurationQueryMessageBuilder::GenerateUPLResourceMessage(MessageList& messages,
                                                                      const Configuration& configuration)
{
    AppendChunked<UPLResourceRequest>(messages, configuration.GetUPLResourceCount(), kUPLResourceChunk);
}

void FileConfigurationQueryMessageBuilder::GenerateKeypanelScreensaverMessage(MessageList& messages,
                                                                              const Configuration& configuration)
{
    if (configuration.Supports(Capability::KP_SCRN_SAVER)) {
        Append<KeypanelScreensaverRequest>(messages, [](KeypanelScreensaverRequest& m) { m.SetUnicode(false); });
    }
}

void FileConfigurationQueryMessageBuilder::GenerateKeypanelPasswordMessage(MessageList& messages,
                                                                           const Configuration& configuration)
{
    if (configuration.Supports(Capability::KP_PASSWORDS)) {
        Append<KeypanelPasswordRequest>(messages);
    }
}

void FileConfigurationQueryMessageBuilder::GenerateGPIO16Message(MessageList& messages,
                                                                 const Configuration& configuration)
{
    const uint16_t n = configuration.GetGPIOCount();
    if (n != 0) {
        AppendWholeRange<GPIOConfigRequest>(messages, n);
    }
}

void FileConfigurationQueryMessageBuilder::GenerateTallyMessage(MessageList& messages)
{
    Append<TallyDefinitionRequest>(messages);
}

void FileConfigurationQueryMessageBuilder::GenerateDigitalInputMessage(MessageList& messages,
                                                                       const Configuration& configuration)
{
    AppendChunked<DigitalInputRequestExtended>(messages, configuration.GetDICount(), kDigitalInputChunk);
}

void FileConfigurationQueryMessageBuilder::GenerateDIMMessages(MessageList& messages, const Configuration& configuration)
{
    const uint16_t n = configuration.GetDIMCount();
    const uint16_t ports = configuration.GetPortCount();
    for (uint32_t dim = 0; dim < n; ++dim) {
        Append<DIMMembershipRequestExtended>(messages, [&](DIMMembershipRequestExtended& m) {
            m.SetDIMIndex(static_cast<uint16_t>(dim));
            m.SetRange(0, ports);
        });
    }
    for (uint32_t dim = 0; dim < n; ++dim) {
        Append<DIMNameRequestExtended>(messages,
                                       [&](DIMNameRequestExtended& m) { m.SetDIMIndex(static_cast<uint16_t>(dim)); });
    }
    for (uint32_t dim = 0; dim < n; ++dim) {
        Append<DIMVolumeRequestExtended>(messages,
                                         [&](DIMVolumeRequestExtended& m) { m.SetDIMIndex(static_cast<uint16_t>(dim)); });
    }
}

void FileConfigurationQueryMessageBuilder::GenerateAutoDialMessages(MessageList& messages,
                                                                    const Configuration& configuration)
{
    if (configuration.Supports(Capability::AUTO_DIAL_64)) {
        AppendChunked<AutoDialPhoneNumberRequestExtended>(messages, configuration.GetAutoDials(), kAutoDialChunk);
    } else {
        AppendChunked<AutoDialPhoneNumberRequest>(messages, configuration.GetAutoDials(), kAutoDialChunk);
    }
}

void FileConfigurationQueryMessageBuilder::GenerateMIREL6Messages(MessageList& messages,
                                                                  const Configuration& configuration)
{
    constexpr uint8_t kModes = 3;
    const uint16_t n = configuration.GetMIRELCount();
    for (uint32_t panel = 0; panel < IndexEnd8(n); ++panel) {
        for (uint8_t mode = 0; mode < kModes; ++mode) {
            Append<MIREL6AssignmentRequest>(messages, [&](MIREL6AssignmentRequest& m) {
                m.SetMIRELIndex(static_cast<uint8_t>(panel));
                m.SetMIRELMode(mode);
            });
        }
    }
    if (n == 0) {
        return;
    }
    for (uint8_t mode = 0; mode < kModes; ++mode) {
        Append<MIREL6SetupRequest>(messages, [&](MIREL6SetupRequest& m) {
            m.SetRange(0, Count8(n));
            m.SetMIRELMode(mode);
        });
    }
    Append<MIRELModeRestrictRequest>(messages, [&](MIRELModeRestrictRequest& m) { m.SetRange(0, Count8(n)); });
}

void FileConfigurationQueryMessageBuilder::GenerateKORV5Messages(MessageList& messages,
                                                                 const Configuration& configuration)
{
    if (configuration.Supports(Capability::CONFIG_KORV5)) {
        AppendPanelFamily<KORVFamily>(messages, configuration.GetKORVCount(), 8, 16, 4);
    }
}

void FileConfigurationQueryMessageBuilder::GenerateTAV19Messages(MessageList& messages,
                                                                 const Configuration& configuration)
{
    if (configuration.Supports(Capability::CONFIG_TAV19)) {
        AppendPanelFamily<TAV19Family>(messages, configuration.GetTAVs(), 8, 16, 4);
    }
}

void FileConfigurationQueryMessageBuilder::GenerateTAV4186Messages(MessageList& messages,
                                                                   const Configuration& configuration)
{
    const uint16_t n = configuration.GetTAV4186Count();
    if (n == 0 || !configuration.SupportsTAV4186s()) {
        return;
    }
    Append<TAV4186TableRequest>(messages);
    AppendPanelFamily<TAV4186Family>(messages, n, static_cast<uint8_t>(configuration.GetTAV4186PageCount()), 8, 8);
}

void FileConfigurationQueryMessageBuilder::GenerateCrosspatchForceInhibitSourceMessages(
    MessageList& messages, const Configuration& configuration)
{
    if (!configuration.Supports(Capability::XPT_INSPECT)) {
        return;
    }
    const uint16_t n = configuration.GetPortCount();
    for (uint32_t port = 0; port < n; ++port) {
        Append<CrosspointForceInhibitInputRequest>(messages, [&](CrosspointForceInhibitInputRequest& m) {
            m.SetPortNumber(static_cast<uint16_t>(port));
            m.SetRange(0, n);
        });
    }
}

void FileConfigurationQueryMessageBuilder::GenerateProgramListenSourceMessages(MessageList& messages,
                                                                               const Configuration& configuration)
{
    if (configuration.Supports(Capability::PGM_LSTN_SRC)) {
        // One more entry than there are ports.
        AppendChunked<ProgramListenSourceRequest>(messages, uint32_t(configuration.GetPortCount()) + 1,
                                                  kProgramListenSourceChunk);
    }
}

void FileConfigurationQueryMessageBuilder::GenerateMADISourceMessages(MessageList& messages,
                                                                      const Configuration& configuration)
{
    const uint16_t n = configuration.GetCardCount();
    for (uint32_t card = 0; card < n; ++card) {
        Append<MADIConfigRequest>(messages, [&](MADIConfigRequest& m) { m.SetFunctionIndex(static_cast<uint16_t>(card)); });
    }
}

} // namespace OrvelComm
