#pragma once

#include "MemberEntry.h"

namespace BrimbleMessages {
namespace Data {

// A port entry of a special list.
class PortMember : public MemberEntry {
public:
    using MemberEntry::MemberEntry;
    PortMember() = default;
};

} // namespace Data
} // namespace BrimbleMessages
