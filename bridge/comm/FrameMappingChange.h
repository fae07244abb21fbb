#pragma once

#include "Change.h"
#include "model/records/FrameModels.h"

#include <cstdint>

namespace OrvelComm {

// The frame table with its redundancy: a test (the matrix checks the table,
// sent at once) or an apply (pending, activated, read back).
class FrameMappingChange : public Change, public INeedsCapabilities {
public:
    enum class Operation : uint32_t {
        Test = 0,
        Apply = 1,
    };

    FrameMappingChange(Operation operation, const Kelto::Model::FrameTableModel& model);

    const Kelto::Model::FrameTableModel& GetModel() const { return _model; }
    Operation GetOperation() const { return _operation; }

    void BuildMessages() override;
    bool IsImmediate() const override { return _operation == Operation::Test; }

protected:
    void BuildFrameMappingSet();

private:
    Operation _operation;
    Kelto::Model::FrameTableModel _model;
};

} // namespace OrvelComm
