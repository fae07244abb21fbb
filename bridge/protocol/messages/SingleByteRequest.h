#pragma once

#include "messages/BodyReader.h"
#include "messages/MessageBase.h"
#include "model/definitions/IntercomDefinitions.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace Kelto::Message {

// Identification (and keepalive, and disconnect): a one-byte request whose
// identification answer describes the whole intercom.
class SingleByteRequest : public MessageBase<SingleByteRequest, MT::SINGLE_BYTE_RQST> {
public:
    enum Operation : uint8_t {
        Unspecified = 0,
        Disconnect = 26,
        IDRequest = 158,
        ZombieIDRequest = 165,
        NewIDRequest = 173,
    };

    static constexpr int kFrameSlots = 10;
    static constexpr int kSIPServerSlots = 8;

    SingleByteRequest() = default;
    explicit SingleByteRequest(Operation operation) { operation_ = operation; }
    SingleByteRequest(const uint8_t* bytes, size_t length) : MessageBase(bytes, length) {}
    SingleByteRequest(const SingleByteRequest&) = default;
    ~SingleByteRequest() override = default;

    static std::string GetOperationString(Operation operation);

    Operation GetOperation() const { return operation_; }
    void SetOperation(Operation operation) { operation_ = operation; }
    uint16_t GetStatus() const { return status_; }
    uint16_t GetVersion() const { return version_; }
    IntercomDefinitions::ConfigFlags GetConfigFlags() const { return configFlags_; }
    bool IsAccepted() const { return accepted_; }

    bool IsFirstContact() const { return Bit(0); }
    bool IsLogMessageWaiting() const { return Bit(1); }
    bool HasCapabilities() const { return Bit(2); }
    bool IsFileRequested() const { return Bit(3); }
    bool SupportsNewIDRequest() const { return Bit(4); }
    bool CanConfigureLogging() const { return Bit(5); }
    bool HasMasterControllerCrashInfo() const { return Bit(8); }
    bool HasKeypanelCrashInfo() const { return Bit(9); }
    bool HasCrashDumpInfo() const { return Bit(8) || Bit(9); }
    bool HasLogTokenAvailable() const { return Bit(10); }
    bool HasLogTokenHeld() const { return Bit(11); }
    bool SupportsSecureLogin() const { return Bit(12); }

    // The count of one resource type; 0 for a type without a count.
    uint16_t GetFunctionCount(IntercomDefinitions::FunctionType type) const;

    virtual uint16_t GetPorts() const { return ports_; }
    virtual uint16_t GetPartyLines() const { return partyLines_; }
    virtual uint16_t GetIFBs() const { return ifbs_; }
    virtual uint16_t GetSpecialLists() const { return specialLists_; }
    virtual uint16_t GetRelays() const { return relays_; }
    virtual uint16_t GetISOs() const { return isos_; }
    virtual uint16_t GetGroups() const { return groups_; }
    virtual uint16_t GetUPLResources() const { return uplResources_; }
    virtual uint16_t GetSpecialFunctions() const { return specialFunctions_; }
    virtual uint16_t GetDigitalInputs() const { return digitalInputs_; }
    virtual uint16_t GetBlockInhibits() const { return blockInhibits_; }
    virtual uint16_t GetUPLStatements() const { return uplStatements_; }
    virtual uint16_t GetDIMs() const { return dims_; }
    virtual uint16_t GetSLFunctions() const { return slFunctions_; }
    virtual uint16_t GetFrames() const { return frames_; }
    virtual uint16_t GetIOCards() const { return ioCards_; }
    virtual uint16_t GetTAVs() const { return tavs_; }
    virtual uint16_t GetPanelsPerPort() const { return panelsPerPort_; }
    virtual uint16_t GetSetupPagesPerPort() const { return setupPagesPerPort_; }
    virtual uint16_t GetKeys() const { return keys_; }
    virtual uint16_t GetTalkLevels() const { return talkLevels_; }
    virtual uint16_t GetListenLevels() const { return listenLevels_; }
    virtual uint16_t GetUIOs() const { return uios_; }
    virtual uint16_t GetAutoDials() const { return autoDials_; }
    virtual uint16_t GetAlphaSize() const { return alphaSize_; }
    // 0 for a size that the answer did not carry (the matrix decides which it
    // sends); HasAlphaChangeCounter tells the two apart.
    virtual uint16_t GetAlphaChangeCounter(IntercomDefinitions::AlphaSize size) const
    {
        const auto found = alphaChangeCounters_.find(size);
        return found == alphaChangeCounters_.end() ? 0 : found->second;
    }
    bool HasAlphaChangeCounter(IntercomDefinitions::AlphaSize size) const
    {
        return alphaChangeCounters_.count(size) != 0;
    }
    virtual uint16_t GetMaxMatricesOld() const { return maxMatricesOld_; }
    virtual uint16_t GetAssignmentGroups() const { return assignmentGroups_; }
    virtual uint16_t GetIFBSpecialLists() const { return ifbSpecialLists_; }
    virtual uint16_t GetPortsInFrame(int frame) const { return FrameEntry(portsInFrame_, frame); }
    virtual uint16_t GetPortsWithLabels() const { return portsWithLabels_; }
    virtual uint16_t GetMaxLabelsPerPort() const { return maxLabelsPerPort_; }
    virtual std::string GetIntercomName() const { return intercomName_; }
    virtual uint16_t GetMyFrameID() const { return myFrameID_; }
    virtual uint16_t GetNewAlarmCounter() const { return newAlarmCounter_; }
    virtual uint16_t GetChangedAlarmCounter() const { return changedAlarmCounter_; }
    virtual uint8_t GetFrameType(int frame) const { return FrameEntry(frameType_, frame); }
    virtual uint16_t GetSlotsInFrame(int frame) const { return FrameEntry(slotsInFrame_, frame); }
    virtual uint16_t GetMaxMatricesNew() const { return maxMatricesNew_; }
    virtual uint16_t GetSIPServers() const { return sipServers_; }
    virtual uint16_t GetSIPPorts(int server) const { return FrameEntry(sipPorts_, server); }
    virtual uint16_t GetSIPNameCounter() const { return sipNameCounter_; }
    virtual uint16_t GetMaxEnhancedTallies() const { return maxEnhancedTallies_; }
    virtual uint16_t GetMaxFixedTallies() const { return maxFixedTallies_; }
    virtual uint16_t GetDescriptionCounter() const { return descriptionCounter_; }
    virtual uint16_t GetTAV4186() const { return tav4186_; }
    virtual uint16_t GetTAV4186Pages() const { return tav4186Pages_; }
    virtual uint16_t GetPortsWithRemoteVols() const { return portsWithRemoteVols_; }
    virtual uint16_t GetRemoteVolsPerPort() const { return remoteVolsPerPort_; }
    virtual uint16_t GetMaxMatrices() const { return maxMatricesNew_ != 0 ? maxMatricesNew_ : maxMatricesOld_; }
    virtual uint16_t GetPGMs() const { return pgms_; }
    virtual uint32_t GetSFBitmap() const { return sfBitmap_; }
    virtual uint16_t GetINs() const { return ins_; }
    virtual uint16_t GetOuts() const { return outs_; }
    virtual bool IsValidIntercom() const;
    virtual bool IsPelmar() const { return GetPGMs() != 0; }
    virtual bool IsTARN() const { return GetSLFunctions() == 0; }
    virtual bool IsSkarn() const;
    virtual bool IsVardo() const;
    virtual bool IsVesk() const;
    virtual bool IsHestra() const;
    virtual uint8_t GetDeviceType() const;
    virtual bool IsSlave() const { return IsVesk() && GetPorts() == 0; }
    virtual bool IsMaster() const { return !IsSlave(); }

    std::string ToString() const override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    bool Bit(int bit) const { return (status_ >> bit) & 1U; }
    template <typename T, size_t N>
    static T FrameEntry(const std::array<T, N>& entries, int index)
    {
        return index >= 0 && static_cast<size_t>(index) < N ? entries[static_cast<size_t>(index)] : T(0);
    }
    bool ReadOldForm(BodyReader& reader);
    bool ReadNewForm(BodyReader& reader);
    void SetLaterFieldsToDefaults();
    void ComputeUIOs();

    Operation operation_ = Unspecified;
    uint16_t status_ = 0;
    uint16_t version_ = 0;
    uint16_t ports_ = 0, partyLines_ = 0, ifbs_ = 0, specialLists_ = 0, relays_ = 0, isos_ = 0, groups_ = 0,
             uplResources_ = 0, specialFunctions_ = 0, digitalInputs_ = 0, blockInhibits_ = 0, uplStatements_ = 0,
             dims_ = 0, slFunctions_ = 0, frames_ = 0, ioCards_ = 0, tavs_ = 0, panelsPerPort_ = 0,
             setupPagesPerPort_ = 0, keys_ = 0, talkLevels_ = 0, listenLevels_ = 0;
    uint16_t ins_ = 0, outs_ = 0, pgms_ = 0;
    IntercomDefinitions::ConfigFlags configFlags_ = 0;
    uint16_t autoDials_ = 0;
    uint32_t sfBitmap_ = 0;
    uint16_t uios_ = 0;
    uint16_t alphaSize_ = 0;
    std::map<IntercomDefinitions::AlphaSize, uint16_t> alphaChangeCounters_;
    uint16_t maxMatricesOld_ = 0, maxMatricesNew_ = 0;
    uint16_t assignmentGroups_ = 0, ifbSpecialLists_ = 0;
    std::array<uint16_t, kFrameSlots> portsInFrame_{};
    std::array<uint16_t, kFrameSlots> slotsInFrame_{};
    std::array<uint8_t, kFrameSlots> frameType_{};
    uint16_t portsWithLabels_ = 0, maxLabelsPerPort_ = 0;
    std::string intercomName_;
    uint16_t myFrameID_ = 0, newAlarmCounter_ = 0, changedAlarmCounter_ = 0;
    uint16_t sipServers_ = 0;
    std::array<uint16_t, kSIPServerSlots> sipPorts_{};
    uint16_t sipNameCounter_ = 0, maxEnhancedTallies_ = 0, maxFixedTallies_ = 0, descriptionCounter_ = 0;
    uint16_t tav4186_ = 0, tav4186Pages_ = 0, portsWithRemoteVols_ = 0, remoteVolsPerPort_ = 0;
    uint8_t deviceType_ = 0;
    bool accepted_ = false;
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_SingleByte(X)                                                                         \
    X(SINGLE_BYTE_RQST, SingleByteRequest)
