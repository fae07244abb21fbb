#pragma once

// For every area of a matrix configuration, the requests that read it out
// completely: which messages, which ranges and chunks, under which
// capabilities. GenerateMessages is the whole read-out a file save needs; the
// areas serve the scheduler's file-parameter and all-lists views on their
// own. Builds only; appends to the list and never sends.

#include "MessageList.h"

namespace OrvelComm {

class IntercomConfiguration;
class QueryConfiguration;

class FileConfigurationQueryMessageBuilder {
public:
    using Configuration = QueryConfiguration;

    static void GenerateMessages(MessageList& messages, const Configuration& configuration);
    static void GenerateMessages(MessageList& messages, const IntercomConfiguration& configuration);

    static void GenerateConfigurationMessages(MessageList& messages, const Configuration& configuration);
    static void GenerateGantrelMessages(MessageList& messages, const Configuration& configuration);
    static void GeneratePortAllocationTableMessages(MessageList& messages, const Configuration& configuration);
    // Names, aliases, colours, restrictions, latch disables and descriptions.
    static void GenerateFunctionMessages(MessageList& messages, const Configuration& configuration);
    static void GeneratePortMessages(MessageList& messages, const Configuration& configuration);
    static void GeneratePartyLineMessages(MessageList& messages, const Configuration& configuration);
    static void GenerateIFBMessages(MessageList& messages, const Configuration& configuration);
    static void GenerateSpecialListMessages(MessageList& messages, const Configuration& configuration);
    static void GenerateIFBSpecialListMessages(MessageList& messages, const Configuration& configuration);
    static void GenerateAssignmentGroupMessages(MessageList& messages, const Configuration& configuration);
    static void GenerateRelayMessages(MessageList& messages, const Configuration& configuration);
    static void GenerateISOMessages(MessageList& messages, const Configuration& configuration);
    static void GenerateUPLMessage(MessageList& messages, const Configuration& configuration);
    static void GenerateUPLResourceMessage(MessageList& messages, const Configuration& configuration);
    static void GenerateKeypanelScreensaverMessage(MessageList& messages, const Configuration& configuration);
    static void GenerateKeypanelPasswordMessage(MessageList& messages, const Configuration& configuration);
    static void GenerateGPIO16Message(MessageList& messages, const Configuration& configuration);
    static void GenerateTallyMessage(MessageList& messages);
    static void GenerateDigitalInputMessage(MessageList& messages, const Configuration& configuration);
    static void GenerateDIMMessages(MessageList& messages, const Configuration& configuration);
    static void GenerateAutoDialMessages(MessageList& messages, const Configuration& configuration);
    static void GenerateMIREL6Messages(MessageList& messages, const Configuration& configuration);
    static void GenerateKORV5Messages(MessageList& messages, const Configuration& configuration);
    static void GenerateTAV19Messages(MessageList& messages, const Configuration& configuration);
    static void GenerateTAV4186Messages(MessageList& messages, const Configuration& configuration);
    static void GenerateCrosspatchForceInhibitSourceMessages(MessageList& messages, const Configuration& configuration);
    static void GenerateProgramListenSourceMessages(MessageList& messages, const Configuration& configuration);
    static void GenerateMADISourceMessages(MessageList& messages, const Configuration& configuration);
};

} // namespace OrvelComm
