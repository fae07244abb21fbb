#pragma once

// Requests that read one parameter of every port at once. Used by the
// complete read-out, by the port file parameters and, for the index 65535
// (all ports), by the scheduler's per-port requests. Builds only; appends to
// the list and never sends.

#include "MessageList.h"

#include <cstdint>

namespace OrvelComm {

class IntercomConfiguration;
class QueryConfiguration;

class PortParameterQueryMessageBuilder {
public:
    // Every port parameter request, in the read-out's order.
    static void GeneratePortMessages(MessageList& messages, const QueryConfiguration& configuration);
    static void GeneratePortMessages(MessageList& messages, const IntercomConfiguration& configuration);

    static void RequestSetupPageMapping(MessageList& messages, uint16_t portCount);
    static void RequestKeypanelTypes(MessageList& messages, const QueryConfiguration& configuration);
    // The keypanel types of the ports (first, count), in chunks of 64 from
    // first; the configured types, the detected types or both (configured
    // first within each chunk). Nothing without the keypanel type capability.
    static void RequestKeypanelTypes(MessageList& messages, const QueryConfiguration& configuration, uint16_t first,
                                     uint16_t count, bool configured, bool detected);
    static void RequestKeyAssignments(MessageList& messages, const QueryConfiguration& configuration);
    static void RequestKeyLatchDisable(MessageList& messages, uint16_t portCount);
    static void RequestKeyRestricts(MessageList& messages, uint16_t portCount);
    static void RequestKeyLabels(MessageList& messages, const QueryConfiguration& configuration);
    static void RequestCrosspointVolumes(MessageList& messages, uint16_t portCount);
    static void RequestPartyLineVolumes(MessageList& messages, const QueryConfiguration& configuration);
    static void RequestDefaultView(MessageList& messages, uint16_t portCount);
    static void RequestSetupPageRestrict(MessageList& messages, uint16_t portCount);
    static void RequestIFBPriority(MessageList& messages, uint16_t portCount);
    static void RequestTrunkIFBPriority(MessageList& messages, uint16_t portCount);
    static void RequestTrunkPriority(MessageList& messages, uint16_t portCount);
    static void RequestIFBListenDestinations(MessageList& messages, uint16_t portCount);
    static void RequestEnableTone(MessageList& messages, uint16_t portCount);
    static void RequestPortIsBRASK(MessageList& messages, uint16_t portCount);
    static void RequestBRASKDialoutRestrict(MessageList& messages, const QueryConfiguration& configuration);
    static void RequestKeypanelPrivacy(MessageList& messages, uint16_t portCount);
    static void RequestDoNotInterrupt(MessageList& messages, uint16_t portCount);
    static void RequestPriorityCallEnableAndVolumes(MessageList& messages, const QueryConfiguration& configuration);
    static void RequestMirrorSupervisor(MessageList& messages, const QueryConfiguration& configuration);
    static void RequestRemoteVolumeEnableAndVolumes(MessageList& messages, const QueryConfiguration& configuration);
    static void RequestTestTone(MessageList& messages, const QueryConfiguration& configuration);
    static void RequestPortIsTrunk(MessageList& messages, const QueryConfiguration& configuration);
    static void RequestTrims(MessageList& messages, uint16_t portCount);
    static void RequestVoxParameters(MessageList& messages, const QueryConfiguration& configuration);
    static void RequestPollDelays(MessageList& messages, uint16_t portCount);
    static void RequestSkarnWANAndQUENZA(MessageList& messages, const QueryConfiguration& configuration);
};

} // namespace OrvelComm
