#include "model/records/FunctionModel.h"

#include "model/ModelLog.h"

namespace Kelto {
namespace Model {

using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::Restriction;

namespace {

// Alpha size n is held at element n - 1; sizes 0 and 255 fall outside.
std::size_t AlphaSlot(AlphaSize size) { return static_cast<std::size_t>(static_cast<uint8_t>(size)) - 1; }

} // namespace

FunctionModel::FunctionModel(IntercomDefinitions::FunctionType functionType, uint16_t index)
    : functionType_(functionType),
      index_(index),
      alphas_{Alpha(""), Alpha(""), Alpha(""), Alpha("")},
      remoteAlphas_{Alpha(""), Alpha(""), Alpha(""), Alpha("")}
{
}

FunctionModel::Alpha& FunctionModel::GetAlpha(AlphaSize size) { return alphas_.at(AlphaSlot(size)); }

const FunctionModel::Alpha& FunctionModel::GetAlpha(AlphaSize size) const { return alphas_.at(AlphaSlot(size)); }

FunctionModel::Alpha& FunctionModel::GetRemoteAlpha(AlphaSize size) { return remoteAlphas_.at(AlphaSlot(size)); }

const FunctionModel::Alpha& FunctionModel::GetRemoteAlpha(AlphaSize size) const
{
    return remoteAlphas_.at(AlphaSlot(size));
}

FunctionModel::Alpha* FunctionModel::FindAlpha(AlphaSize size)
{
    const std::size_t slot = AlphaSlot(size);
    if (slot >= ALPHA_SIZE_COUNT) {
        LogIndexRefused("alpha size", static_cast<uint8_t>(size), ALPHA_SIZE_COUNT);
        return nullptr;
    }
    return &alphas_[slot];
}

FunctionModel::Alpha* FunctionModel::FindRemoteAlpha(AlphaSize size)
{
    const std::size_t slot = AlphaSlot(size);
    if (slot >= ALPHA_SIZE_COUNT) {
        LogIndexRefused("remote alpha size", static_cast<uint8_t>(size), ALPHA_SIZE_COUNT);
        return nullptr;
    }
    return &remoteAlphas_[slot];
}

void FunctionModel::SetScrollables(Restriction restrictions, Restriction mask)
{
    const std::pair<Restriction, Property<bool>*> permissions[] = {
        {Restriction::LocalScroll, &localScrollable_},
        {Restriction::UniversalScroll, &universalScrollable_},
        {Restriction::KeltoScroll, &keltoScrollable_},
        {Restriction::TAVScroll, &tavScrollable_},
    };
    for (const auto& [bit, permission] : permissions) {
        if (IntercomDefinitions::HasRestriction(mask, bit)) {
            *permission = !IntercomDefinitions::HasRestriction(restrictions, bit);
        }
    }
}

void FunctionModel::Update(const FunctionModel& other)
{
    for (std::size_t i = 0; i < ALPHA_SIZE_COUNT; ++i) {
        alphas_[i].Set(other.alphas_[i].Text());
        remoteAlphas_[i].Set(other.remoteAlphas_[i].Text());
    }
    description_.Set(other.description_);
    enhancedDescription_.Set(other.enhancedDescription_);
    extendedDescription_.Set(other.extendedDescription_);
    localScrollable_.Set(other.localScrollable_);
    universalScrollable_.Set(other.universalScrollable_);
    keltoScrollable_.Set(other.keltoScrollable_);
    tavScrollable_.Set(other.tavScrollable_);
    latchDisable_.Set(other.latchDisable_);
    backgroundColor_.Set(other.backgroundColor_);
    textColor_.Set(other.textColor_);
}

void FunctionModel::ClearParameters()
{
    const Alpha empty("");
    for (std::size_t i = 0; i < ALPHA_SIZE_COUNT; ++i) {
        alphas_[i].Synchronize(empty);
        remoteAlphas_[i].Synchronize(empty);
    }
    description_ = Property<std::string>();
    enhancedDescription_ = Property<std::string>();
    extendedDescription_ = Property<std::string>();
    localScrollable_ = Property<bool>(false);
    universalScrollable_ = Property<bool>(false);
    keltoScrollable_ = Property<bool>(false);
    tavScrollable_ = Property<bool>(false);
    latchDisable_ = Property<bool>(false);
    backgroundColor_ = Property<uint32_t>(0);
    textColor_ = Property<uint32_t>(0);
    isNull_ = false;
}

ORVEL_MODEL_EQUALITY_DEFINITION(FunctionModel)

} // namespace Model
} // namespace Kelto
