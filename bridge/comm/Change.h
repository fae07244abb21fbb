#pragma once

#include "MessageList.h"

#include <vector>

namespace Kelto::Message {
class ResizeParameters;
}
namespace Kelto::Model {
class FrameModel;
}

namespace OrvelComm {

class IntercomCapabilities;

// One accepted edit for a live matrix: its set requests (change messages) and
// the read requests that fetch the changed values back after activation
// (post-apply update messages). Both lists are filled by BuildMessages, which
// runs at most once per change; whoever sends the messages moves them out.
class Change {
public:
    Change() = default;
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;
    virtual ~Change() = default;

    virtual void BuildMessages() = 0;
    virtual MessageList& GetMessages() { return _messages; }
    virtual MessageList& GetPostApplyUpdateMessages() { return _postApplyUpdateMessages; }
    virtual bool RequiresActivate() const { return true; }
    virtual bool RequiresReplicate() const { return false; }
    // Sent at once instead of waiting in the pending list for an apply.
    virtual bool IsImmediate() const { return false; }

protected:
    MessageList _messages;
    MessageList _postApplyUpdateMessages;
};

// Changes that read the matrix's capabilities while building their messages;
// the copy fills the pointer right before BuildMessages.
class INeedsCapabilities {
public:
    virtual ~INeedsCapabilities() = default;
    void SetCapabilities(const IntercomCapabilities* capabilities) { _capabilities = capabilities; }
    const IntercomCapabilities* GetCapabilities() const { return _capabilities; }

protected:
    const IntercomCapabilities* _capabilities = nullptr;
};

// Structure changes: given the matrix's current structure before building.
class INeedsResizeParameters {
public:
    virtual ~INeedsResizeParameters() = default;
    virtual void SetResizeParameters(const Kelto::Message::ResizeParameters& parameters) = 0;
};

// Port allocation changes: given the current frame records before building.
class INeedsFrameModels {
public:
    virtual ~INeedsFrameModels() = default;
    virtual void SetFrameModels(const std::vector<Kelto::Model::FrameModel>& frames) = 0;
};

} // namespace OrvelComm
