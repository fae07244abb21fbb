#pragma once

// Telephone-interface flags of a range of ports: whether a port is a
// telephone-interface port, whether it may dial out, and a status bit.

#include "messages/MessageBase.h"
#include "messages/RangeFamilies.h"

namespace Kelto::Message {

// A class built on a family template: the family writes and reads the body,
// the class names its getters.
class BRASKPortRequest
    : public RangeFlagsRequest<MessageBase<BRASKPortRequest, MT::BRASK_PORT_RQST, IUsesPortRange>> {
public:
    using RangeFlagsRequest::RangeFlagsRequest;
    bool IsPortBRASK(uint16_t port) const { return GetFlag(port); }
    const std::map<uint16_t, bool>& GetPortIsBRASK() const { return GetFlags(); }
};

class BRASKRestrictionRequest
    : public RangeFlagsRequest<MessageBase<BRASKRestrictionRequest, MT::BRASK_RES_RQST, IUsesPortRange>> {
public:
    using RangeFlagsRequest::RangeFlagsRequest;
    bool IsPortBRASKRestricted(uint16_t port) const { return GetFlag(port); }
    const std::map<uint16_t, bool>& GetPortBRASKRestricted() const { return GetFlags(); }
};

class BRASKStatusRequest
    : public RangeFlagsRequest<MessageBase<BRASKStatusRequest, MT::BRASK_STAT_RQST, IUsesPortRange>> {
public:
    using RangeFlagsRequest::RangeFlagsRequest;
    bool GetStatus(uint16_t port) const { return GetFlag(port); }
};

class BRASKPortSet : public RangeFlagsSet<MessageBase<BRASKPortSet, MT::BRASK_PORT_SET, IUsesPortRange>> {
public:
    using RangeFlagsSet::RangeFlagsSet;
    void SetPortAsBRASK(uint16_t port, bool value) { SetFlag(port, value); }
    bool IsPortBRASK(uint16_t port) const { return GetFlag(port); }
};

class BRASKRestrictionSet
    : public RangeFlagsSet<MessageBase<BRASKRestrictionSet, MT::BRASK_RES_SET, IUsesPortRange>> {
public:
    using RangeFlagsSet::RangeFlagsSet;
    void SetBRASKDialOutRestrict(uint16_t port, bool value) { SetFlag(port, value); }
    bool GetBRASKDialOutRestrict(uint16_t port) const { return GetFlag(port); }
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_TelephoneInterface(X)                                                                 \
    X(BRASK_RES_RQST, BRASKRestrictionRequest)                                                                      \
    X(BRASK_RES_SET, BRASKRestrictionSet)                                                                           \
    X(BRASK_PORT_RQST, BRASKPortRequest)                                                                            \
    X(BRASK_PORT_SET, BRASKPortSet)                                                                                 \
    X(BRASK_STAT_RQST, BRASKStatusRequest)
