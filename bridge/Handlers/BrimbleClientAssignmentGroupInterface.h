#pragma once

#include "Handlers/BrimbleClientListInterface.h"
#include "Handlers/ListAreaTraits.h"

namespace OrvelBridge {

struct AssignmentGroupArea
    : ListAreaTypes<BrimbleMessages::AssignmentGroupRequest, BrimbleMessages::AssignmentGroupResponse,
                    BrimbleMessages::AssignmentGroupChangeRequest, BrimbleMessages::AssignmentGroupChangeResponse,
                    BrimbleMessages::Data::AssignmentGroup, Kelto::Model::AssignmentGroupModel, Model::AssignmentGroup,
                    OrvelComm::AssignmentGroupChange> {
    ORVEL_LIST_AREA_TRAITS(AssignmentGroupArea)
};

// Assignment group reads and edits: members of any matrix added or removed,
// and the member-only scroll option. A read that built no group is not answered.
class BrimbleClientAssignmentGroupInterface : public BrimbleClientListInterface<AssignmentGroupArea> {
public:
    using BrimbleClientListInterface::BrimbleClientListInterface;

    // One group for an answer, or null when its data did not arrive (logged
    // and reported as a time-out unless cancelled).
    std::unique_ptr<BrimbleMessages::Data::AssignmentGroup> GetAssignmentGroup(uint16_t index);
    bool ValidateIndex(uint16_t index);

    static std::unique_ptr<BrimbleMessages::Data::AssignmentGroup> GenerateBrimbleAssignmentGroup(
        uint16_t index, const Kelto::Model::AssignmentGroupModel* record);
    static std::pair<uint16_t, std::unique_ptr<Kelto::Model::AssignmentGroupModel>> GenerateAssignmentGroupModel(
        const BrimbleMessages::Data::AssignmentGroup& item);
    // The member check of a change on this configuration.
    static bool ValidateMember(Model::IntercomConfiguration& config, const Kelto::Model::FunctionAddressModel& member);
};

} // namespace OrvelBridge
