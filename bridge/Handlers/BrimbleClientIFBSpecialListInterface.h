/*
 * Joins the special list's message, record and model types into one area and builds its handler on
 * the shared list class. The handler adds just two static conversions, which the area's own
 * functions call, so the conversions need no client or handler object.
 */
#pragma once

#include "Handlers/BrimbleClientListInterface.h"
#include "Handlers/ListAreaTraits.h"

namespace OrvelBridge {

struct IFBSpecialListArea
    : ListAreaTypes<BrimbleMessages::IFBSpecialListRequest, BrimbleMessages::IFBSpecialListResponse,
                    BrimbleMessages::IFBSpecialListChangeRequest, BrimbleMessages::IFBSpecialListChangeResponse,
                    BrimbleMessages::Data::IFBSpecialMember, Kelto::Model::IFBSpecialListModel, Model::IFBSpecialList,
                    OrvelComm::IFBSpecialListChange> {
    // Declares the static members that the source file defines for this area.
    ORVEL_LIST_AREA_TRAITS(IFBSpecialListArea)
};

// IFB special list reads and edits: IFB members, remote tally, listen source.
class BrimbleClientIFBSpecialListInterface : public BrimbleClientListInterface<IFBSpecialListArea> {
public:
    using BrimbleClientListInterface::BrimbleClientListInterface;

    static std::unique_ptr<BrimbleMessages::Data::IFBSpecialMember> GenerateBrimbleIFBSpecialList(
        uint16_t index, const Kelto::Model::IFBSpecialListModel* record);
    static std::pair<uint16_t, std::unique_ptr<Kelto::Model::IFBSpecialListModel>> GenerateIFBSpecialListModel(
        const BrimbleMessages::Data::IFBSpecialMember& item);
};

} // namespace OrvelBridge
