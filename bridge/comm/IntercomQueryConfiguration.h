#pragma once

#include "QueryConfiguration.h"

namespace OrvelComm {

class IntercomConfiguration;

// The request builders' view of the session's configuration copy. Every
// getter reads the copy at the moment it is called.
class IntercomQueryConfiguration : public QueryConfiguration {
public:
    explicit IntercomQueryConfiguration(const IntercomConfiguration& configuration);
    // The simulated port allocation table is the only write.
    explicit IntercomQueryConfiguration(IntercomConfiguration& configuration);

    uint16_t GetFunctionTypeCount(FunctionType type) const override;
    uint16_t GetRelays() const override;
    uint16_t GetISOCount() const override;
    uint16_t GetUPLStatementCount() const override;
    uint16_t GetUPLResourceCount() const override;
    uint16_t GetAssignmentGroupCount() const override;
    uint16_t GetAutoDials() const override;
    uint16_t GetDIMCount() const override;
    uint16_t GetDICount() const override;
    uint16_t GetGPIOCount() const override;
    uint16_t GetSystemColorCount() const override;
    uint16_t GetMaxMatrixCount() const override;
    uint16_t GetMIRELCount() const override;
    uint16_t GetKORVCount() const override;
    uint16_t GetTAVs() const override;
    uint16_t GetTAV4186Count() const override;
    uint16_t GetTAV4186PageCount() const override;
    uint16_t GetSIPServerCount() const override;
    uint8_t GetPageCount() const override;

    uint16_t GetPortCount() const override;
    size_t GetFrameCount() const override;
    size_t GetNonFENDAFrameCount() const override;
    uint16_t GetCardCount() const override;
    std::optional<CloudFrame> GetCloudFrame() const override;

    std::map<uint16_t, bool> GetPortsConfiguredForKeypanels() const override;
    std::map<uint16_t, bool> GetPortsConfiguredForRemoteAssignmentGains() const override;
    bool SupportsKeyLabels() const override;
    bool SupportsRemoteAssignmentGains() const override;

    std::vector<uint8_t> GetValidMatrixIndexes() const override;
    bool CanReadAlphaType(uint8_t matrix, FunctionType type) const override;
    std::vector<AlphaSize> GetSupportedAlphaSizes() const override;
    std::vector<std::pair<FunctionType, uint16_t>> GetSupportedRemoteAlphaFunctionTypes() const override;
    std::vector<FunctionType> GetSupportedDescriptionFunctionTypes() const override;

    bool Supports(Kelto::Capability capability) const override;
    bool IsTARN() const override;
    bool IsHalvo() const override;
    bool IsVESK() const override;
    bool SupportsTrunking() const override;
    bool IsPartyLineTallySupported() const override;
    bool IsIFBTrunkTallySupported() const override;
    bool IsIFBListenSourceSupported() const override;
    bool IsSpecialListGenericFunctionsSupported() const override;
    bool IsIFBSpecialListTrunkTallySupported() const override;
    bool IsIFBSpecialListListenSourceSupported() const override;
    bool SupportsRedundancy() const override;
    bool SupportsHalvoFramesBehindNAT() const override;
    bool SupportsEnhancedDescriptions() const override;
    bool SupportsTAV4186s() const override;
    std::vector<ResourceSpecificationDefinitions::Type> GetSupportedDescriptionTypes() const override;

    void SimulateTARNPortAllocationTable() override;

private:
    const IntercomConfiguration& configuration_;
    IntercomConfiguration* writable_ = nullptr;
};

} // namespace OrvelComm
