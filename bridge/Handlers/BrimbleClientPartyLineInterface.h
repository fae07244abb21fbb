#pragma once

#include "Handlers/BrimbleClientListInterface.h"
#include "Handlers/ListAreaTraits.h"

namespace OrvelBridge {

struct PartyLineArea : ListAreaTypes<BrimbleMessages::PartyLineRequest, BrimbleMessages::PartyLineResponse,
                                     BrimbleMessages::PartyLineChangeRequest, BrimbleMessages::PartyLineChangeResponse,
                                     BrimbleMessages::Data::PartyLine, Kelto::Model::PartyLineModel, Model::PartyLine,
                                     OrvelComm::PartyLineChange> {
    ORVEL_LIST_AREA_TRAITS(PartyLineArea)
};

// Party line reads and edits, and their apply and clear.
class BrimbleClientPartyLineInterface : public BrimbleClientListInterface<PartyLineArea> {
public:
    using BrimbleClientListInterface::BrimbleClientListInterface;

    // Members (permanent and, from the active flags, transient) and tallies.
    static std::unique_ptr<BrimbleMessages::Data::PartyLine> GenerateBrimblePartyLine(
        uint16_t index, const Kelto::Model::PartyLineModel* record);
    // The permanent members and the tallies; the transient list is not read.
    static std::pair<uint16_t, std::unique_ptr<Kelto::Model::PartyLineModel>> GeneratePartyLineModel(
        const BrimbleMessages::Data::PartyLine& item);
};

} // namespace OrvelBridge
