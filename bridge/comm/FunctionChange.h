#pragma once

#include "Change.h"
#include "model/definitions/IntercomDefinitions.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Kelto::Model {
class FunctionListModel;
class FunctionModel;
} // namespace Kelto::Model
namespace Kelto::Message {
class KeyAssignmentColorSet;
class KeyAssignmentColorRequest;
} // namespace Kelto::Message

namespace OrvelComm {

// Names, remote names, descriptions, scroll restrictions, latch disables and
// colours of the functions of one type. Consecutive edited functions share
// one set message per window of indexes; each set message has a read request
// over the same range.
class FunctionChange : public Change, public INeedsCapabilities {
public:
    explicit FunctionChange(std::unique_ptr<Kelto::Model::FunctionListModel>&& model);
    ~FunctionChange() override;

    const Kelto::Model::FunctionListModel* GetModel() const { return _model.get(); }

    void BuildMessages() override;

    // Mask: the scroll flags that are set; value: 1 (restricted) for every
    // flag not set to true.
    std::pair<IntercomDefinitions::Restriction, IntercomDefinitions::Restriction>
    BuildFunctionRestrictMaskAndValue(const Kelto::Model::FunctionModel& function) const;

protected:
    void BuildAlphaChanges();
    void BuildRemoteAlphaChanges();
    void BuildDescriptionChanges();
    void BuildExtendedDescriptionChanges();
    void BuildFunctionRestrictChange();
    void BuildLatchDisableChange();
    void BuildFunctionColorChanges();

    std::unique_ptr<Kelto::Message::KeyAssignmentColorSet>
    BuildFunctionColorChange(uint16_t index, const Kelto::Model::FunctionModel& function) const;
    std::unique_ptr<Kelto::Message::KeyAssignmentColorRequest>
    BuildFunctionColorRequest(IntercomDefinitions::FunctionType type, uint16_t index) const;

private:
    void BuildDescriptions(ResourceSpecificationDefinitions::Type resourceType);

    std::unique_ptr<Kelto::Model::FunctionListModel> _model;
};

} // namespace OrvelComm
