#pragma once

#include "Change.h"
#include "model/records/IntercomConfigurationModel.h"

namespace OrvelComm {

// The intercom's name in every alpha size given; sent at once, no activation.
class IntercomConfigurationChange : public Change {
public:
    explicit IntercomConfigurationChange(const Kelto::Model::IntercomConfigurationModel& model);

    const Kelto::Model::IntercomConfigurationModel& GetModel() const { return _model; }

    void BuildMessages() override;
    bool IsImmediate() const override { return true; }
    bool RequiresActivate() const override { return false; }

protected:
    void BuildIntercomNameMessages();

private:
    Kelto::Model::IntercomConfigurationModel _model;
};

} // namespace OrvelComm
