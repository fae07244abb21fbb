#pragma once

#include "MemberEntry.h"

namespace BrimbleMessages {
namespace Data {

// An IFB entry of an IFB special list.
class IFBMember : public MemberEntry {
public:
    using MemberEntry::MemberEntry;
    IFBMember() = default;
};

} // namespace Data
} // namespace BrimbleMessages
