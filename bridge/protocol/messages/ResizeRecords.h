#pragma once

// Records of the intercom resize messages.

#include "messages/BodyReader.h"
#include "model/definitions/IntercomDefinitions.h"

#include <array>
#include <cstdint>

namespace Kelto::Message {

// The new counts of every resource type, as the reconfigure request carries
// them. One field list (VisitLayout) drives both writing and reading.
class ResizeParameters {
public:
    using Flags = uint32_t;
    static constexpr int kFrames = 10;

    Flags GetFlags() const { return flags_; }
    void SetFlags(Flags flags) { flags_ = flags; }
    uint32_t GetMessageVersion() const { return messageVersion_; }
    void SetMessageVersion(uint32_t version) { messageVersion_ = version; }
    // Version 2 with the newest configuration revision, 1 with either older
    // extension, else 0.
    void SetMessageVersionFromCapabilities(bool configRevision3, bool vrx16, bool keyLabels)
    {
        messageVersion_ = configRevision3 ? 2 : (vrx16 || keyLabels) ? 1 : 0;
    }
    void SetSupports9Frames(bool supports) { supports9Frames_ = supports; }
    void SetSupportsAlphaSizeConfig(bool supports) { supportsAlphaSizeConfig_ = supports; }

#define ORVEL_RESIZE_COUNT(Name, member)             \
    uint16_t Get##Name() const { return member; }    \
    void Set##Name(uint16_t value) { member = value; }
    ORVEL_RESIZE_COUNT(ScrollableFunctions, scrollableFunctions_)
    ORVEL_RESIZE_COUNT(PartyLines, partyLines_)
    ORVEL_RESIZE_COUNT(IFBs, ifbs_)
    ORVEL_RESIZE_COUNT(SpecialLists, specialLists_)
    ORVEL_RESIZE_COUNT(Relays, relays_)
    ORVEL_RESIZE_COUNT(ISOs, isos_)
    ORVEL_RESIZE_COUNT(UPLResources, uplResources_)
    ORVEL_RESIZE_COUNT(Groups, groups_)
    ORVEL_RESIZE_COUNT(AssignmentGroups, assignmentGroups_)
    ORVEL_RESIZE_COUNT(IFBSpecialLists, ifbSpecialLists_)
    ORVEL_RESIZE_COUNT(SpecialFunctions, specialFunctions_)
    ORVEL_RESIZE_COUNT(DigitalInputs, digitalInputs_)
    ORVEL_RESIZE_COUNT(BlockInhibits, blockInhibits_)
    ORVEL_RESIZE_COUNT(UPLStatements, uplStatements_)
    ORVEL_RESIZE_COUNT(DIMs, dims_)
    ORVEL_RESIZE_COUNT(AutoDials, autoDials_)
    ORVEL_RESIZE_COUNT(TAV4186s, tav4186s_)
    ORVEL_RESIZE_COUNT(TAV4186Pages, tav4186Pages_)
    ORVEL_RESIZE_COUNT(PortsWithRemoteVolumes, portsWithRemoteVolumes_)
    ORVEL_RESIZE_COUNT(RemoteVolumesPerPort, remoteVolumesPerPort_)
    ORVEL_RESIZE_COUNT(SLFunctions, slFunctions_)
    ORVEL_RESIZE_COUNT(PGMs, pgms_)
    ORVEL_RESIZE_COUNT(Frames, frames_)
    ORVEL_RESIZE_COUNT(PanelsPerPort, panelsPerPort_)
    ORVEL_RESIZE_COUNT(SetupPagesPerPort, setupPagesPerPort_)
    ORVEL_RESIZE_COUNT(TalkLevels, talkLevels_)
    ORVEL_RESIZE_COUNT(ListenLevels, listenLevels_)
    ORVEL_RESIZE_COUNT(CallWaitingWindowStackSize, callWaitingWindowStackSize_)
    ORVEL_RESIZE_COUNT(IFBPriorities, ifbPriorities_)
    ORVEL_RESIZE_COUNT(PortsWithLabels, portsWithLabels_)
    ORVEL_RESIZE_COUNT(LabelsPerPort, labelsPerPort_)
#undef ORVEL_RESIZE_COUNT

    uint16_t GetPorts() const { return ports_; }
    // Also sets the three port copies and the port bytes (ports / 8).
    void SetPorts(uint16_t ports);
    uint16_t GetKeys() const { return keys_; }
    // Also sets the key bytes (keys / 8).
    void SetKeys(uint16_t keys);
    IntercomDefinitions::AlphaSize GetAlphaSize() const { return alphaSize_; }
    void SetAlphaSize(IntercomDefinitions::AlphaSize size) { alphaSize_ = size; }
    IntercomDefinitions::ConfigFlags GetConfigFlags() const
    {
        return (static_cast<uint32_t>(configFlagsHigh_) << 16) | configFlagsLow_;
    }
    void SetConfigFlags(IntercomDefinitions::ConfigFlags flags)
    {
        configFlagsLow_ = static_cast<uint16_t>(flags & 0xFFFF);
        configFlagsHigh_ = static_cast<uint16_t>(flags >> 16);
    }
    // Frames 0 to 9; 0 for any other frame, which SetFramePortCount ignores.
    uint16_t GetFramePortCount(int frame) const;
    void SetFramePortCount(int frame, uint16_t count);

    void Serialize(uint8_t*& cursor) const;
    // Reads the layout of the stored message version back.
    bool Deserialize(BodyReader& reader, unsigned int unused, bool supports9Frames);

private:
    template <class Visitor>
    void VisitLayout(Visitor& visitor);

    Flags flags_ = 0;
    uint32_t messageVersion_ = 0;
    bool supports9Frames_ = false;
    bool supportsAlphaSizeConfig_ = false;
    uint16_t scrollableFunctions_ = 8;
    uint16_t ports_ = 272;
    uint16_t partyLines_ = 96;
    uint16_t ifbs_ = 64;
    uint16_t specialLists_ = 64;
    uint16_t relays_ = 96;
    uint16_t isos_ = 64;
    uint16_t uplResources_ = 120;
    uint16_t groups_ = 0;
    uint16_t assignmentGroups_ = 32;
    uint16_t ifbSpecialLists_ = 32;
    uint16_t specialFunctions_ = 12;
    uint16_t digitalInputs_ = 96;
    uint16_t blockInhibits_ = 0;
    uint16_t uplStatements_ = 256;
    uint16_t dims_ = 32;
    uint16_t autoDials_ = 64;
    uint16_t tav4186s_ = 8;
    uint16_t tav4186Pages_ = 8;
    uint16_t portsWithRemoteVolumes_ = 0;
    uint16_t remoteVolumesPerPort_ = 0;
    uint16_t slFunctions_ = 4;
    uint16_t pgms_ = 0;
    uint16_t frames_ = 1;
    uint16_t panelsPerPort_ = 4;
    uint16_t setupPagesPerPort_ = 4;
    uint16_t keys_ = 16;
    uint16_t talkLevels_ = 2;
    uint16_t listenLevels_ = 1;
    uint16_t callWaitingWindowStackSize_ = 4;
    uint16_t ifbPriorities_ = 3;
    IntercomDefinitions::AlphaSize alphaSize_ = IntercomDefinitions::AlphaSize::Four;
    uint16_t portsWithLabels_ = 0;
    uint16_t labelsPerPort_ = 0;
    uint16_t configFlagsLow_ = 0;
    uint16_t configFlagsHigh_ = 0;
    std::array<uint16_t, kFrames> framePortCounts_{272, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::array<uint16_t, 3> portCopies_{272, 272, 272};
    uint16_t portBytes_ = 34;
    uint16_t keyBytes_ = 2;
};

// What the matrix answers to a reconfigure request: the memory the new size
// needs and has.
class ResizeResponse {
public:
    uint8_t GetErrorCode() const { return errorCode_; }
    uint32_t GetRAMRequired() const { return ramRequired_; }
    uint32_t GetRAMAvailable() const { return ramAvailable_; }
    uint32_t GetFlashRequired() const { return flashRequired_; }
    uint32_t GetFlashAvailable() const { return flashAvailable_; }
    bool HasAlphaInfo() const { return hasAlphaInfo_; }
    uint8_t GetCurrentDynamic() const { return currentDynamic_; }
    uint8_t GetNewDynamic() const { return newDynamic_; }
    uint32_t GetCurrentPoolSize() const { return currentPoolSize_; }
    uint32_t GetNewPoolSize() const { return newPoolSize_; }
    uint32_t GetCurrentAllocated() const { return currentAllocated_; }

    // Fields beyond the received body stay 0.
    void Deserialize(BodyReader& reader, unsigned int bodySize);

private:
    uint8_t errorCode_ = 0;
    uint32_t ramRequired_ = 0;
    uint32_t ramAvailable_ = 0;
    uint32_t flashRequired_ = 0;
    uint32_t flashAvailable_ = 0;
    bool hasAlphaInfo_ = false;
    uint8_t currentDynamic_ = 0;
    uint8_t newDynamic_ = 0;
    uint32_t currentPoolSize_ = 0;
    uint32_t newPoolSize_ = 0;
    uint32_t currentAllocated_ = 0;
};

} // namespace Kelto::Message
