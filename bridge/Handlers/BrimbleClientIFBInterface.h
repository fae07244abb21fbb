#pragma once

#include "Handlers/BrimbleClientListInterface.h"
#include "Handlers/ListAreaTraits.h"

#include "core/Property.h"

#include <optional>

namespace IntercomDefinitions {
enum class Gain : uint8_t;
}

namespace OrvelBridge {

struct IFBArea : ListAreaTypes<BrimbleMessages::IFBRequest, BrimbleMessages::IFBResponse,
                               BrimbleMessages::IFBChangeRequest, BrimbleMessages::IFBChangeResponse,
                               BrimbleMessages::Data::IFB, Kelto::Model::IFBModel, Model::IFB, OrvelComm::IFBChange> {
    ORVEL_LIST_AREA_TRAITS(IFBArea)
};

// IFB reads and edits. An IFB's output gain is its output port's gain: a read
// carries that port's gain, a gain edit is an edit of that port, and the
// change response counts that port's pending changes.
class BrimbleClientIFBInterface : public BrimbleClientListInterface<IFBArea> {
public:
    using GainProperty = Property<IntercomDefinitions::Gain>;

    using BrimbleClientListInterface::BrimbleClientListInterface;
    using BrimbleClientListInterface::ProcessRequest;

    std::unique_ptr<BrimbleMessages::IFBChangeResponse> ProcessRequest(const BrimbleMessages::IFBChangeRequest& request);
    bool ValidateRequest(uint16_t index, const Kelto::Model::IFBModel& record, const GainProperty& gain);
    void PopulateChangeCounts(uint16_t index, BrimbleMessages::IFBChangeResponse& response);

    // One IFB with its output port's gain, waiting up to the IFB's wait;
    // null when its data did not arrive (logged and reported unless cancelled).
    std::unique_ptr<BrimbleMessages::Data::IFB> GenerateBrimbleIFB(uint16_t index);
    std::unique_ptr<BrimbleMessages::Data::IFB> GenerateBrimbleIFB(uint16_t index, Deadline deadline);
    // The gain of a port (255, not set, when there is none or it did not arrive).
    GainProperty GetOutputGain(const Property<uint16_t>& port, Deadline deadline);

    static std::unique_ptr<BrimbleMessages::Data::IFB> GenerateBrimbleIFB(uint16_t index,
                                                                           const Kelto::Model::IFBModel* record,
                                                                           const GainProperty* gain);
    static std::pair<std::unique_ptr<Kelto::Model::IFBModel>, GainProperty> GenerateIFBModel(
        const BrimbleMessages::Data::IFB& item);
};

} // namespace OrvelBridge
