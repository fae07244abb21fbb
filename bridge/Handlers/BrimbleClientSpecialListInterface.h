#pragma once

#include "Handlers/BrimbleClientListInterface.h"
#include "Handlers/ListAreaTraits.h"

namespace OrvelBridge {

struct SpecialListArea
    : ListAreaTypes<BrimbleMessages::SpecialListRequest, BrimbleMessages::SpecialListResponse,
                    BrimbleMessages::SpecialListChangeRequest, BrimbleMessages::SpecialListChangeResponse,
                    BrimbleMessages::Data::SpecialMember, Kelto::Model::SpecialListModel, Model::SpecialList,
                    OrvelComm::SpecialListChange> {
    ORVEL_LIST_AREA_TRAITS(SpecialListArea)
};

// Special list reads and edits: port members and generic functions (relays
// and the SPCL function).
class BrimbleClientSpecialListInterface : public BrimbleClientListInterface<SpecialListArea> {
public:
    using BrimbleClientListInterface::BrimbleClientListInterface;

    static std::unique_ptr<BrimbleMessages::Data::SpecialMember> GenerateBrimbleSpecialList(
        uint16_t index, const Kelto::Model::SpecialListModel* record);
    static std::pair<uint16_t, std::unique_ptr<Kelto::Model::SpecialListModel>> GenerateSpecialListModel(
        const BrimbleMessages::Data::SpecialMember& item);
};

} // namespace OrvelBridge
