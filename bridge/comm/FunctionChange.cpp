#include "FunctionChange.h"

#include "ChangeWindows.h"
#include "IntercomCapabilities.h"
#include "messages/AlphaMessages.h"
#include "messages/ColorMessages.h"
#include "messages/DescriptionMessages.h"
#include "messages/FunctionRestrictionMessages.h"
#include "messages/KeyFlagMessages.h"
#include "model/records/FunctionListModel.h"

namespace OrvelComm {

using namespace Kelto::Message;
using Kelto::Model::FunctionModel;
using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::ColorTarget;
using IntercomDefinitions::Restriction;

namespace {

constexpr uint32_t kAlphaWindow = 48;
constexpr uint32_t kDescriptionWindow = 20;
constexpr uint32_t kRestrictionWindow = 512;
constexpr uint32_t kColorWindow = 128;

constexpr AlphaSize kAlphaSizes[] = {AlphaSize::Four, AlphaSize::Six, AlphaSize::Eight, AlphaSize::EightWide};

} // namespace

FunctionChange::FunctionChange(std::unique_ptr<Kelto::Model::FunctionListModel>&& model) : _model(std::move(model)) {}

FunctionChange::~FunctionChange() = default;

void FunctionChange::BuildMessages()
{
    if (!_model) {
        return;
    }
    BuildAlphaChanges();
    BuildRemoteAlphaChanges();
    BuildDescriptionChanges();
    BuildExtendedDescriptionChanges();
    BuildFunctionRestrictChange();
    BuildLatchDisableChange();
    BuildFunctionColorChanges();
}

void FunctionChange::BuildAlphaChanges()
{
    const auto type = _model->GetFunctionType();
    for (const auto size : kAlphaSizes) {
        BuildWindows(
            _model->GetFunctions(), kAlphaWindow, _messages, _postApplyUpdateMessages,
            [size](const FunctionModel& function) { return function.GetAlpha(size).IsSet(); },
            [type, size](uint16_t, const FunctionModel&) {
                auto set = std::make_unique<AlphaSet>();
                set->SetKeyAssignmentFunctionType(type);
                set->SetAlphaSize(size);
                return std::make_pair(std::move(set), std::make_unique<AlphaRequest>(0, type, size));
            },
            [size](AlphaSet& set, uint16_t index, const FunctionModel& function) {
                set.AddAlpha(index, function.GetAlpha(size).GetValue());
            });
    }
}

void FunctionChange::BuildRemoteAlphaChanges()
{
    const auto type = _model->GetFunctionType();
    for (const auto size : kAlphaSizes) {
        BuildWindows(
            _model->GetFunctions(), kAlphaWindow, _messages, _postApplyUpdateMessages,
            [size](const FunctionModel& function) { return function.GetRemoteAlpha(size).IsSet(); },
            [type, size](uint16_t, const FunctionModel&) {
                auto set = std::make_unique<AliasSet>();
                set->SetKeyAssignmentFunctionType(type);
                set->SetAlphaSize(size);
                return std::make_pair(std::move(set), std::make_unique<AliasRequest>(type, size));
            },
            [size](AliasSet& set, uint16_t index, const FunctionModel& function) {
                set.AddAlias(index, function.GetRemoteAlpha(size).GetValue());
            });
    }
}

void FunctionChange::BuildDescriptionChanges()
{
    BuildDescriptions(ResourceSpecificationDefinitions::Type::Description);
}

void FunctionChange::BuildExtendedDescriptionChanges()
{
    BuildDescriptions(ResourceSpecificationDefinitions::Type::Description2);
}

void FunctionChange::BuildDescriptions(ResourceSpecificationDefinitions::Type resourceType)
{
    const bool extended = resourceType == ResourceSpecificationDefinitions::Type::Description2;
    const auto text = [extended](const FunctionModel& function) -> const Property<std::string>& {
        return extended ? function.GetExtendedDescription() : function.GetDescription();
    };
    const auto type = _model->GetFunctionType();
    const bool unicode = _capabilities != nullptr && _capabilities->SupportsUnicodeAlphas();
    const bool enhanced = _capabilities != nullptr && _capabilities->SupportsEnhancedDescriptions();
    BuildWindows(
        _model->GetFunctions(), kDescriptionWindow, _messages, _postApplyUpdateMessages,
        [&text](const FunctionModel& function) { return text(function).IsSet(); },
        [=](uint16_t, const FunctionModel&) {
            auto set = std::make_unique<DescriptionSet>();
            set->UseUnicode(unicode);
            set->SetSupportsEnhancedCapability(enhanced);
            set->SetKeyAssignmentFunctionType(type);
            set->SetResourceType(resourceType);
            // The read-back asks in the text form the set used, so that the
            // answer is read with the field width the matrix writes.
            auto read = std::make_unique<FastDescriptionRequest>();
            read->UseUnicode(unicode);
            read->SetSupportsEnhancedDescriptionsCapability(enhanced);
            read->SetFunctionType(type);
            read->SetResourceType(resourceType);
            return std::make_pair(std::move(set), std::move(read));
        },
        [&text](DescriptionSet& set, uint16_t index, const FunctionModel& function) {
            set.SetDescription(index, text(function).GetValue());
        });
}

std::pair<Restriction, Restriction>
FunctionChange::BuildFunctionRestrictMaskAndValue(const Kelto::Model::FunctionModel& function) const
{
    uint8_t mask = 0;
    uint8_t value = 0x0F;
    const std::pair<const Property<bool>*, Restriction> flags[] = {
        {&function.IsLocalScrollable(), Restriction::LocalScroll},
        {&function.IsUniversalScrollable(), Restriction::UniversalScroll},
        {&function.IsKeltoScrollable(), Restriction::KeltoScroll},
        {&function.IsTAVScrollable(), Restriction::TAVScroll},
    };
    for (const auto& [flag, bit] : flags) {
        if (!flag->IsSet()) {
            continue;
        }
        mask = static_cast<uint8_t>(mask | static_cast<uint8_t>(bit));
        if (flag->GetValue()) {
            value = static_cast<uint8_t>(value & ~static_cast<uint8_t>(bit));
        }
    }
    return {static_cast<Restriction>(mask), static_cast<Restriction>(value)};
}

void FunctionChange::BuildFunctionRestrictChange()
{
    const auto type = _model->GetFunctionType();
    BuildWindows(
        _model->GetFunctions(), kRestrictionWindow, _messages, _postApplyUpdateMessages,
        [](const FunctionModel& function) {
            return function.IsLocalScrollable().IsSet() || function.IsUniversalScrollable().IsSet() ||
                   function.IsKeltoScrollable().IsSet() || function.IsTAVScrollable().IsSet();
        },
        [type](uint16_t, const FunctionModel&) {
            auto set = std::make_unique<FunctionRestrictionSet>();
            set->SetKeyAssignmentFunctionType(type);
            auto read = std::make_unique<FunctionRestrictionRequest>();
            read->SetKeyAssignmentFunctionType(type);
            return std::make_pair(std::move(set), std::move(read));
        },
        [this](FunctionRestrictionSet& set, uint16_t index, const FunctionModel& function) {
            const auto [mask, value] = BuildFunctionRestrictMaskAndValue(function);
            set.SetRestriction(index, mask, value);
        });
}

void FunctionChange::BuildLatchDisableChange()
{
    const auto type = _model->GetFunctionType();
    BuildWindows(
        _model->GetFunctions(), kRestrictionWindow, _messages, _postApplyUpdateMessages,
        [](const FunctionModel& function) { return function.LatchDisable().IsSet(); },
        [type](uint16_t, const FunctionModel&) {
            auto set = std::make_unique<KeyAssignmentLatchDisableSet>();
            set->SetKeyAssignmentFunctionType(type);
            auto read = std::make_unique<KeyAssignmentLatchDisableRequest>();
            read->SetKeyAssignmentFunctionType(type);
            return std::make_pair(std::move(set), std::move(read));
        },
        [](KeyAssignmentLatchDisableSet& set, uint16_t index, const FunctionModel& function) {
            set.SetLatchDisable(index, function.LatchDisable().GetValue());
        });
}

std::unique_ptr<KeyAssignmentColorSet> FunctionChange::BuildFunctionColorChange(uint16_t index,
                                                                               const FunctionModel& function) const
{
    auto set = std::make_unique<KeyAssignmentColorSet>();
    set->SetFunctionType(_model->GetFunctionType());
    set->SetRange(index, 1);
    uint8_t targets = static_cast<uint8_t>(set->GetColorTypes());
    if (function.GetBackgroundColor().IsSet()) {
        targets = static_cast<uint8_t>(targets | static_cast<uint8_t>(ColorTarget::Background));
    }
    if (function.GetTextColor().IsSet()) {
        targets = static_cast<uint8_t>(targets | static_cast<uint8_t>(ColorTarget::Text));
    }
    set->SetColorTypes(static_cast<ColorTarget>(targets));
    return set;
}

std::unique_ptr<KeyAssignmentColorRequest>
FunctionChange::BuildFunctionColorRequest(IntercomDefinitions::FunctionType type,
                                                                                    uint16_t index) const
{
    auto read = std::make_unique<KeyAssignmentColorRequest>();
    read->SetFunctionType(type);
    read->SetRange(index, 1);
    return read;
}

void FunctionChange::BuildFunctionColorChanges()
{
    const auto type = _model->GetFunctionType();
    BuildWindows(
        _model->GetFunctions(), kColorWindow, _messages, _postApplyUpdateMessages,
        [](const FunctionModel& function) {
            return function.GetBackgroundColor().IsSet() || function.GetTextColor().IsSet();
        },
        [this, type](uint16_t index, const FunctionModel& function) {
            return std::make_pair(BuildFunctionColorChange(index, function), BuildFunctionColorRequest(type, index));
        },
        [](KeyAssignmentColorSet& set, uint16_t index, const FunctionModel& function) {
            set.SetColor(index, function.GetBackgroundColor().GetValue(), function.GetTextColor().GetValue());
        });
}

} // namespace OrvelComm
