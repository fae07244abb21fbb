#pragma once

#include "EnabledBoolState.h"
#include "IFBMember.h"

namespace BrimbleMessages {
namespace Data {

// One IFB special list: which IFBs belong to it, its tally and listen source.
class IFBSpecialMember {
public:
    IFBSpecialMember() = default;
    explicit IFBSpecialMember(int index) : index_(index) {}
    ORVEL_RECORD_IO_DECL(IFBSpecialMember)

    int GetIndex() const { return index_; }
    ORVEL_LIST_ACCESSORS(IFBMember, IFBML, ifbml_)
    ORVEL_PROPERTY_ACCESSORS(EnabledBoolState, RemoteTally, remoteTally_)
    ORVEL_PROPERTY_ACCESSORS(int, ListenSourceIndex, listenSourceIndex_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    int index_ = -1;
    std::vector<IFBMember> ifbml_;
    BrimbleProperty<EnabledBoolState> remoteTally_;
    BrimbleProperty<int> listenSourceIndex_{-1};
};

} // namespace Data
} // namespace BrimbleMessages
