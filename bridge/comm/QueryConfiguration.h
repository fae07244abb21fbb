#pragma once

// What the request builders read of the session's matrix copy: counts,
// frames, keypanel maps, alpha sizes, function-type lists and capabilities.
// Read afresh at every evaluation, never cached. IntercomQueryConfiguration
// reads it from the configuration copy; tests hand in plain values.

#include "core/Capability.h"
#include "model/definitions/IntercomDefinitions.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace OrvelComm {

class QueryConfiguration {
public:
    using FunctionType = IntercomDefinitions::FunctionType;
    using AlphaSize = IntercomDefinitions::AlphaSize;

    struct CloudFrame {
        uint16_t startingPortIndex = 0;
        uint16_t portCount = 0;
    };

    virtual ~QueryConfiguration() = default;

    // ---- counts (matrix 0 unless said)
    virtual uint16_t GetFunctionTypeCount(FunctionType type) const = 0;
    virtual uint16_t GetRelays() const = 0;
    virtual uint16_t GetISOCount() const = 0;
    virtual uint16_t GetUPLStatementCount() const = 0;
    virtual uint16_t GetUPLResourceCount() const = 0;
    virtual uint16_t GetAssignmentGroupCount() const = 0;
    virtual uint16_t GetAutoDials() const = 0;
    virtual uint16_t GetDIMCount() const = 0;
    virtual uint16_t GetDICount() const = 0;
    virtual uint16_t GetGPIOCount() const = 0;
    virtual uint16_t GetSystemColorCount() const = 0;
    virtual uint16_t GetMaxMatrixCount() const = 0;
    virtual uint16_t GetMIRELCount() const = 0;
    virtual uint16_t GetKORVCount() const = 0;
    virtual uint16_t GetTAVs() const = 0;
    virtual uint16_t GetTAV4186Count() const = 0;
    virtual uint16_t GetTAV4186PageCount() const = 0;
    virtual uint16_t GetSIPServerCount() const = 0;
    virtual uint8_t GetPageCount() const = 0;

    // ---- frames and ports
    virtual uint16_t GetPortCount() const = 0;
    virtual size_t GetFrameCount() const = 0;
    virtual size_t GetNonFENDAFrameCount() const = 0;
    virtual uint16_t GetCardCount() const = 0;
    virtual std::optional<CloudFrame> GetCloudFrame() const = 0;

    // ---- ports configured for keypanels (key-labels flag) and for remote
    // assignment gains, by port
    virtual std::map<uint16_t, bool> GetPortsConfiguredForKeypanels() const = 0;
    virtual std::map<uint16_t, bool> GetPortsConfiguredForRemoteAssignmentGains() const = 0;
    virtual bool SupportsKeyLabels() const = 0;
    virtual bool SupportsRemoteAssignmentGains() const = 0;

    // ---- names and descriptions
    // Indexes of the valid matrices, ascending.
    virtual std::vector<uint8_t> GetValidMatrixIndexes() const = 0;
    virtual bool CanReadAlphaType(uint8_t matrix, FunctionType type) const = 0;
    virtual std::vector<AlphaSize> GetSupportedAlphaSizes() const = 0;
    virtual std::vector<std::pair<FunctionType, uint16_t>> GetSupportedRemoteAlphaFunctionTypes() const = 0;
    virtual std::vector<FunctionType> GetSupportedDescriptionFunctionTypes() const = 0;

    // ---- capabilities: true only when the matrix reports the capability
    // supported; unknown and not supported are both false
    virtual bool Supports(Kelto::Capability capability) const = 0;
    virtual bool IsTARN() const = 0;
    virtual bool IsHalvo() const = 0;
    virtual bool IsVESK() const = 0;
    virtual bool SupportsTrunking() const = 0;
    virtual bool IsPartyLineTallySupported() const = 0;
    virtual bool IsIFBTrunkTallySupported() const = 0;
    virtual bool IsIFBListenSourceSupported() const = 0;
    virtual bool IsSpecialListGenericFunctionsSupported() const = 0;
    virtual bool IsIFBSpecialListTrunkTallySupported() const = 0;
    virtual bool IsIFBSpecialListListenSourceSupported() const = 0;
    virtual bool SupportsRedundancy() const = 0;
    virtual bool SupportsHalvoFramesBehindNAT() const = 0;
    virtual bool SupportsEnhancedDescriptions() const = 0;
    virtual bool SupportsTAV4186s() const = 0;
    virtual std::vector<ResourceSpecificationDefinitions::Type> GetSupportedDescriptionTypes() const = 0;

    // ---- actions
    // The TARN matrices have no port allocation table to read: the copy makes one up.
    virtual void SimulateTARNPortAllocationTable() = 0;
};

} // namespace OrvelComm
