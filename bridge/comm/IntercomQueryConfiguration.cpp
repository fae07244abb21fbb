#include "IntercomQueryConfiguration.h"

#include "IntercomConfiguration.h"

namespace OrvelComm {

IntercomQueryConfiguration::IntercomQueryConfiguration(const IntercomConfiguration& configuration)
    : configuration_(configuration)
{
}

IntercomQueryConfiguration::IntercomQueryConfiguration(IntercomConfiguration& configuration)
    : configuration_(configuration), writable_(&configuration)
{
}

uint16_t IntercomQueryConfiguration::GetFunctionTypeCount(FunctionType type) const
{
    return configuration_.GetFunctionTypeCount(type);
}
uint16_t IntercomQueryConfiguration::GetRelays() const { return configuration_.GetRelays(); }
uint16_t IntercomQueryConfiguration::GetISOCount() const { return configuration_.GetISOCount(); }
uint16_t IntercomQueryConfiguration::GetUPLStatementCount() const { return configuration_.GetUPLStatementCount(); }
uint16_t IntercomQueryConfiguration::GetUPLResourceCount() const { return configuration_.GetUPLResourceCount(); }
uint16_t IntercomQueryConfiguration::GetAssignmentGroupCount() const { return configuration_.GetAssignmentGroupCount(); }
uint16_t IntercomQueryConfiguration::GetAutoDials() const { return configuration_.GetAutoDials(); }
uint16_t IntercomQueryConfiguration::GetDIMCount() const { return configuration_.GetDIMCount(); }
uint16_t IntercomQueryConfiguration::GetDICount() const { return configuration_.GetDICount(); }
uint16_t IntercomQueryConfiguration::GetGPIOCount() const { return configuration_.GetGPIOCount(); }
uint16_t IntercomQueryConfiguration::GetSystemColorCount() const { return configuration_.GetSystemColorCount(); }
uint16_t IntercomQueryConfiguration::GetMaxMatrixCount() const { return configuration_.GetMaxMatrixCount(); }
uint16_t IntercomQueryConfiguration::GetMIRELCount() const { return configuration_.GetMIRELCount(); }
uint16_t IntercomQueryConfiguration::GetKORVCount() const { return configuration_.GetKORVCount(); }
uint16_t IntercomQueryConfiguration::GetTAVs() const { return configuration_.GetTAVs(); }
uint16_t IntercomQueryConfiguration::GetTAV4186Count() const { return configuration_.GetTAV4186Count(); }
uint16_t IntercomQueryConfiguration::GetTAV4186PageCount() const { return configuration_.GetTAV4186PageCount(); }
uint16_t IntercomQueryConfiguration::GetSIPServerCount() const { return configuration_.GetSIPServerCount(); }
// Setup pages per port travel as an 8-bit page index.
uint8_t IntercomQueryConfiguration::GetPageCount() const { return static_cast<uint8_t>(configuration_.GetPageCount()); }

uint16_t IntercomQueryConfiguration::GetPortCount() const
{
    return configuration_.GetFrameAndPortMapping().GetPortCount();
}
size_t IntercomQueryConfiguration::GetFrameCount() const
{
    return configuration_.GetFrameAndPortMapping().GetFrameCount();
}
size_t IntercomQueryConfiguration::GetNonFENDAFrameCount() const
{
    return configuration_.GetFrameAndPortMapping().GetNonFENDAFrameCount();
}
uint16_t IntercomQueryConfiguration::GetCardCount() const
{
    return configuration_.GetFrameAndPortMapping().GetCardCount();
}
std::optional<QueryConfiguration::CloudFrame> IntercomQueryConfiguration::GetCloudFrame() const
{
    const auto frame = configuration_.GetFrameAndPortMapping().GetCloudFrame();
    if (!frame) {
        return std::nullopt;
    }
    return CloudFrame{frame->GetStartingPortIndex(), frame->GetPortCount()};
}

std::map<uint16_t, bool> IntercomQueryConfiguration::GetPortsConfiguredForKeypanels() const
{
    const auto ports = configuration_.GetPortsConfiguredForKeypanels();
    return {ports.begin(), ports.end()};
}
std::map<uint16_t, bool> IntercomQueryConfiguration::GetPortsConfiguredForRemoteAssignmentGains() const
{
    const auto ports = configuration_.GetPortsConfiguredForRemoteAssignmentGains();
    return {ports.begin(), ports.end()};
}
bool IntercomQueryConfiguration::SupportsKeyLabels() const { return configuration_.SupportsKeyLabels(); }
bool IntercomQueryConfiguration::SupportsRemoteAssignmentGains() const
{
    return configuration_.SupportsRemoteAssignmentGains();
}

std::vector<uint8_t> IntercomQueryConfiguration::GetValidMatrixIndexes() const
{
    std::vector<uint8_t> valid;
    for (int index : configuration_.GetMatrixIndexes()) {
        if (index >= 0 && index <= 255 && configuration_.IsMatrixValid(index)) {
            valid.push_back(static_cast<uint8_t>(index));
        }
    }
    return valid;
}
bool IntercomQueryConfiguration::CanReadAlphaType(uint8_t matrix, FunctionType type) const
{
    return configuration_.CanReadAlphaType(matrix, type);
}
std::vector<QueryConfiguration::AlphaSize> IntercomQueryConfiguration::GetSupportedAlphaSizes() const
{
    return configuration_.GetSupportedAlphaSizes();
}
std::vector<std::pair<QueryConfiguration::FunctionType, uint16_t>>
IntercomQueryConfiguration::GetSupportedRemoteAlphaFunctionTypes() const
{
    return configuration_.GetSupportedRemoteAlphaFunctionTypes();
}
std::vector<QueryConfiguration::FunctionType> IntercomQueryConfiguration::GetSupportedDescriptionFunctionTypes() const
{
    return configuration_.GetSupportedDescriptionFunctionTypes();
}

bool IntercomQueryConfiguration::Supports(Kelto::Capability capability) const
{
    return configuration_.GetCapabilities().Supports(capability) == Kelto::CapabilityState::Present;
}
bool IntercomQueryConfiguration::IsTARN() const { return configuration_.GetCapabilities().IsTARN(); }
bool IntercomQueryConfiguration::IsHalvo() const { return configuration_.GetCapabilities().IsHalvo(); }
bool IntercomQueryConfiguration::IsVESK() const { return configuration_.GetCapabilities().IsVESK(); }
bool IntercomQueryConfiguration::SupportsTrunking() const { return configuration_.GetCapabilities().SupportsTrunking(); }
bool IntercomQueryConfiguration::IsPartyLineTallySupported() const
{
    return configuration_.GetCapabilities().IsPartyLineTallySupported();
}
bool IntercomQueryConfiguration::IsIFBTrunkTallySupported() const
{
    return configuration_.GetCapabilities().IsIFBTrunkTallySupported();
}
bool IntercomQueryConfiguration::IsIFBListenSourceSupported() const
{
    return configuration_.GetCapabilities().IsIFBListenSourceSupported();
}
bool IntercomQueryConfiguration::IsSpecialListGenericFunctionsSupported() const
{
    return configuration_.GetCapabilities().IsSpecialListGenericFunctionsSupported();
}
bool IntercomQueryConfiguration::IsIFBSpecialListTrunkTallySupported() const
{
    return configuration_.GetCapabilities().IsIFBSpecialListTrunkTallySupported();
}
bool IntercomQueryConfiguration::IsIFBSpecialListListenSourceSupported() const
{
    return configuration_.GetCapabilities().IsIFBSpecialListListenSourceSupported();
}
bool IntercomQueryConfiguration::SupportsRedundancy() const
{
    return configuration_.GetCapabilities().SupportsRedundancy();
}
bool IntercomQueryConfiguration::SupportsHalvoFramesBehindNAT() const
{
    return configuration_.GetCapabilities().SupportsHalvoFramesBehindNAT();
}
bool IntercomQueryConfiguration::SupportsEnhancedDescriptions() const
{
    return configuration_.GetCapabilities().SupportsEnhancedDescriptions();
}
bool IntercomQueryConfiguration::SupportsTAV4186s() const { return configuration_.GetCapabilities().SupportsTAV4186s(); }
std::vector<ResourceSpecificationDefinitions::Type> IntercomQueryConfiguration::GetSupportedDescriptionTypes() const
{
    return configuration_.GetCapabilities().GetSupportedDescriptionTypes();
}

void IntercomQueryConfiguration::SimulateTARNPortAllocationTable()
{
    // Read-only views (the file read-outs) never simulate.
    if (writable_) {
        writable_->SimulateTARNPortAllocationTable();
    }
}

} // namespace OrvelComm
