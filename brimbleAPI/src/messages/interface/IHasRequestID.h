#pragma once

#include "IHasValue.h"

namespace BrimbleMessages {
namespace Interface {

// The request id under "requestId", 0 by default.
class IHasRequestID : public IHasValue<int> {
public:
    IHasRequestID() : IHasValue<int>("requestId") {}
    explicit IHasRequestID(const Json::Value* received) : IHasValue<int>("requestId", received) {}

    int GetRequestId() const { return Get(); }
    void SetRequestId(int id) { Set(id); }
};

} // namespace Interface
} // namespace BrimbleMessages
