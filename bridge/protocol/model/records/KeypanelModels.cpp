#include "model/records/KeypanelModels.h"

#include <algorithm>

namespace Kelto {
namespace Model {

void KeypanelModel::Update(const KeypanelModel& other)
{
    setupPageIndex.Set(other.setupPageIndex);
    configuredType.Set(other.configuredType);
    detectedType.Set(other.detectedType);
}

bool KeypanelModel::IsAnyParameterSet() const
{
    return setupPageIndex.IsSet() || configuredType.IsSet() || detectedType.IsSet();
}

void KeyAssignmentModel::Update(const KeyAssignmentModel& other)
{
    matrixIndex_ = other.matrixIndex_;
    functionType_ = other.functionType_;
    functionIndex_ = other.functionIndex_;
}

void KeyModel::Update(const KeyModel& other)
{
    for (const KeyAssignmentModel& incoming : other.keyAssignments_) {
        auto match = std::find_if(keyAssignments_.begin(), keyAssignments_.end(), [&](const KeyAssignmentModel& own) {
            return own.GetDirection() == incoming.GetDirection() && own.GetLevelIndex() == incoming.GetLevelIndex();
        });
        if (match != keyAssignments_.end()) {
            match->Update(incoming);
        } else {
            keyAssignments_.push_back(incoming);
        }
    }
    talkLatchDisabled.Set(other.talkLatchDisabled);
    listenLatchDisabled.Set(other.listenLatchDisabled);
    talkRestrict.Set(other.talkRestrict);
    listenRestrict.Set(other.listenRestrict);
    extraValue.Set(other.extraValue);
    label.Set(other.label);
}

bool KeyModel::IsAnyParameterSet() const
{
    return talkLatchDisabled.IsSet() || listenLatchDisabled.IsSet() || talkRestrict.IsSet() ||
           listenRestrict.IsSet() || extraValue.IsSet() || label.IsSet() || !keyAssignments_.empty();
}

void PageModel::Update(const PageModel& other)
{
    for (const auto& [keyIndex, key] : other.keys_) {
        keys_.at(keyIndex).Update(key);
    }
}

bool PageModel::IsAnyParameterSet() const
{
    if (miscFlags_.IsSet()) {
        return true;
    }
    return std::any_of(keys_.begin(), keys_.end(), [](const auto& entry) { return entry.second.IsAnyParameterSet(); });
}

} // namespace Model
} // namespace Kelto
