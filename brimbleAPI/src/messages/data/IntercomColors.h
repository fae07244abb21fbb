#pragma once

#include "SystemColor.h"

namespace BrimbleMessages {
namespace Data {

// The intercom's colours, carried under "intercomColors".
class IntercomColors {
public:
    IntercomColors() = default;
    explicit IntercomColors(const SystemColor& systemColors) : systemColors_(systemColors) {}
    ORVEL_RECORD_IO_DECL(IntercomColors)

    SystemColor& GetSystemColors() { return systemColors_; }
    const SystemColor& GetSystemColors() const { return systemColors_; }
    void SetSystemColors(const SystemColor& value) { systemColors_ = value; }

private:
    ORVEL_RECORD_FIELDS_DECL;

    SystemColor systemColors_;
};

} // namespace Data
} // namespace BrimbleMessages
