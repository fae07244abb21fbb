#pragma once

#include "Change.h"
#include "messages/ResizeRecords.h"
#include "model/records/IntercomConfigurationModel.h"

#include <cstdint>

namespace OrvelComm {

// New dimensions and options of the intercom: a test (the matrix answers what
// they would need, sent at once) or an apply (pending, activated). The
// matrix's present dimensions come in before building; the edited values
// overwrite them.
class IntercomStructureChange : public Change, public INeedsResizeParameters {
public:
    enum class Operation : uint32_t {
        Test = 0,
        Apply = 1,
    };

    IntercomStructureChange(Operation operation, const Kelto::Model::IntercomConfigurationModel& model);

    const Kelto::Model::IntercomConfigurationModel& GetModel() const { return _model; }
    Operation GetOperation() const { return _operation; }
    void SetResizeParameters(const Kelto::Message::ResizeParameters& parameters) override;
    const Kelto::Message::ResizeParameters& GetResizeParameters() const { return _parameters; }

    void BuildMessages() override;
    bool IsImmediate() const override { return _operation == Operation::Test; }

protected:
    void BuildFrameAndResourceCountChanges();

private:
    Operation _operation;
    Kelto::Model::IntercomConfigurationModel _model;
    Kelto::Message::ResizeParameters _parameters;
};

} // namespace OrvelComm
