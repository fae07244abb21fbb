#pragma once

#include "core/IUsesFunctionIndex.h"
#include "core/Property.h"
#include "model/definitions/IntercomDefinitions.h"
#include "model/records/ListModels.h"

#include <cstdint>

namespace OrvelBridge {

// Payload of an IFB changed event: the IFB's changed fields and, apart from
// them, its output port's gain (set by the raiser when it changed). The record
// is the raiser's and is valid only during the raise.
class IFBChangedEventParameters : public IUsesFunctionIndex {
public:
    explicit IFBChangedEventParameters(uint16_t ifbIndex) : IUsesFunctionIndex(ifbIndex) {}
    IFBChangedEventParameters(uint16_t ifbIndex, Kelto::Model::IFBModel* changed)
        : IUsesFunctionIndex(ifbIndex), changed_(changed)
    {
    }

    Kelto::Model::IFBModel* GetChangedParameters() const { return changed_; }
    Property<IntercomDefinitions::Gain>& GetOutputGain() { return outputGain_; }
    const Property<IntercomDefinitions::Gain>& GetOutputGain() const { return outputGain_; }

    bool IsAnyParameterSet() const
    {
        return (changed_ != nullptr && changed_->IsAnyParameterSet()) || outputGain_.IsSet();
    }

private:
    Kelto::Model::IFBModel* changed_ = nullptr;
    Property<IntercomDefinitions::Gain> outputGain_{IntercomDefinitions::Gain::NotAvailable};
};

namespace Model {
using ::OrvelBridge::IFBChangedEventParameters;
}

} // namespace OrvelBridge
