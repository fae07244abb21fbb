/*
 * Decides whether one assignment may be placed on a key, and which warnings need confirming first.
 * The checks run in a fixed order and the first refusal ends them, so the result names the
 * earliest rule that failed: level range, assignable type, existence of the function, beltpack
 * limits, then the rules for special functions. Warnings are gathered only once every refusal has
 * been passed. The assignment itself is not stored here; it is judged against the options,
 * resource counts, capabilities, keypanel and page that the configuration currently shows.
 */
#include "Model/IntercomConfiguration.h"

#include "model/definitions/KeypanelDefinitions.h"

#include <algorithm>

namespace OrvelBridge {
namespace Model {

using Definitions::KeyAssignmentResult;
using Definitions::KeyAssignmentValidationWarning;
using IntercomDefinitions::FunctionType;
using IntercomDefinitions::KeypanelLayerDirection;
using IntercomDefinitions::SpecialFunctionNumber;

namespace {

// Special functions accepted only on level 0; the validation below refuses them on any higher
// level.
bool IsTalkOnlySpecial(SpecialFunctionNumber number)
{
    switch (number) {
    case SpecialFunctionNumber::AllCall:
    case SpecialFunctionNumber::PanelPartyLine:
    case SpecialFunctionNumber::PanelPartyLineWithInhibit:
    case SpecialFunctionNumber::CallSignal:
    case SpecialFunctionNumber::StageAnnounce:
        return true;
    default:
        return false;
    }
}

// A number without a case counts as supported, so a special function that depends on a capability
// needs its own case here or it passes on every configuration.
bool IsSupportedSpecial(SpecialFunctionNumber number, const IntercomCapabilities& capabilities)
{
    switch (number) {
    case SpecialFunctionNumber::AutoTable: return capabilities.IsAutotableSupported();
    case SpecialFunctionNumber::PanelPartyLine: return capabilities.IsPPLKeyAssignmentSupported();
    case SpecialFunctionNumber::PanelPartyLineWithInhibit: return capabilities.IsPPLIKeyAssignmentSupported();
    case SpecialFunctionNumber::CallSignal: return capabilities.IsCallKeyAssignmentSupported();
    case SpecialFunctionNumber::StageAnnounce: return capabilities.IsStageAnnounceSupported();
    default: return true;
    }
}

// Function types a digital beltpack can carry on its keys.
bool IsBeltpackFunction(FunctionType type)
{
    return type == FunctionType::Port || type == FunctionType::PartyLine || type == FunctionType::IFB ||
           type == FunctionType::SpecialList || type == FunctionType::SPCL;
}

} // namespace

std::pair<KeyAssignmentResult, KeyAssignmentValidationWarning>
IntercomConfiguration::ValidateAndGenerateWarningsForKeyAssignment(const Kelto::Model::KeyAssignmentModel& assignment,
                                                                   uint16_t port, uint8_t page, uint8_t key,
                                                                   bool force) const
{
    auto* self = const_cast<IntercomConfiguration*>(this);
    const auto fail = [](KeyAssignmentResult result) {
        return std::make_pair(result, KeyAssignmentValidationWarning::None);
    };
    const FunctionType type = assignment.GetFunctionType();
    if (type == FunctionType::NotSet)
        return fail(KeyAssignmentResult::Success); // an emptied level

    const bool talk = assignment.GetDirection() == KeypanelLayerDirection::Talk;
    // Any direction other than talk is measured against the listen count. Level indexes start at
    // 0: with two talk levels, index 1 passes and index 2 is refused. A count of 0 switches the
    // check off.
    const uint16_t levels = talk ? _options.GetTalkLevelCount() : _options.GetListenLevelCount();
    if (levels != 0 && assignment.GetLevelIndex() >= levels)
        return fail(KeyAssignmentResult::LevelBeyondConfiguredLevels);

    const auto assignable = IntercomDefinitions::GetKeyAssignableFunctionTypes();
    if (std::find(assignable.begin(), assignable.end(), type) == assignable.end())
        return fail(KeyAssignmentResult::FunctionNotSupported);

    if (assignment.GetMatrixIndex() != 0) {
        // Another matrix's names are known only over an active trunk.
        if (!IsTrunkingActive())
            return fail(KeyAssignmentResult::AlphaNotFound);
    } else if (type != FunctionType::SPCL) {
        if (type == FunctionType::InputAlpha && !_options.UseInputAlphas())
            return fail(KeyAssignmentResult::FunctionNotSupported);
        // With a count of 10, index 9 is the last one accepted. Special functions skip this test
        // because they have their own range check further down.
        if (assignment.GetFunctionIndex() >= _resources.GetCount(type))
            return fail(KeyAssignmentResult::UnableToAssignUnknownFunction);
    }

    // Only the keypanel at position 0 is consulted. While its configured type is unset, the
    // beltpack limits do not apply.
    const auto mainPanel = self->GetKeypanel(port, 0)->GetView();
    if (mainPanel.configuredType.IsSet() &&
        Kelto::KeypanelDefinitions::IsDigitalBeltpack(mainPanel.configuredType.GetValue(), false) &&
        !IsBeltpackFunction(type))
        return fail(KeyAssignmentResult::FunctionNotSupportedOnDigitalBeltPack);

    if (type == FunctionType::SPCL) {
        // The range is tested before the cast, so the checks below do not work on a number past
        // StageAnnounce.
        if (assignment.GetFunctionIndex() > static_cast<uint16_t>(SpecialFunctionNumber::StageAnnounce))
            return fail(KeyAssignmentResult::UnableToAssignUnknownFunction);
        const auto number = static_cast<SpecialFunctionNumber>(assignment.GetFunctionIndex());
        if (!IntercomDefinitions::ValidateSpecialFunctionToKeyAssignmentDirection(number, assignment.GetDirection()))
            return fail(KeyAssignmentResult::FunctionCannotBeMappedToDirection);
        if (!IsSupportedSpecial(number, GetCapabilities()))
            return fail(KeyAssignmentResult::FunctionNotSupported);
        if (IsTalkOnlySpecial(number) && assignment.GetLevelIndex() != 0)
            return fail(KeyAssignmentResult::SpecialFunctionCanOnlyBeAssignedToLevel0);
        if ((number == SpecialFunctionNumber::PanelPartyLine ||
             number == SpecialFunctionNumber::PanelPartyLineWithInhibit) &&
            key == 0)
            return fail(KeyAssignmentResult::SpecialFunctionCannotBeAssignedToKey0);
        if (number == SpecialFunctionNumber::DimAudio) {
            if (assignment.GetLevelIndex() != 1)
                return fail(KeyAssignmentResult::SpecialFunctionCanOnlyBeAssignedToLevel1);
            // Dimming needs the point-to-point or special list it dims on talk level 0.
            const auto shown = self->GetPage(port, page)->GetKey(key);
            // Judged on the key as the configuration shows it now, so a port or special list meant
            // for talk level 0 has to be applied before dimming is validated. An empty level 0
            // leaves this false.
            bool dimmable = false;
            for (const auto& level : shown.GetKeyAssignments())
                if (level.GetDirection() == KeypanelLayerDirection::Talk && level.GetLevelIndex() == 0)
                    dimmable = level.GetFunctionType() == FunctionType::Port ||
                               level.GetFunctionType() == FunctionType::SpecialList;
            if (!dimmable)
                return fail(KeyAssignmentResult::SpecialFunctionDIMNeedsPPOrSLOnLevel0);
        }
    }

    KeyAssignmentValidationWarning warnings = KeyAssignmentValidationWarning::None;
    if (type == FunctionType::Port && assignment.GetMatrixIndex() == 0) {
        PortFactsProvider facts;
        {
            // The lock covers just the copy of the provider, which is called after the release. A
            // derived configuration without its own provider uses its source's; without either, no
            // warnings arise.
            ModelLockGuard hold(GetLock());
            facts = _portFacts ? _portFacts : (IsDerived() ? GetSource()->_portFacts : PortFactsProvider());
        }
        if (facts) {
            const PortFacts destination = facts(assignment.GetFunctionIndex());
            if (destination.isTrunk)
                warnings |= KeyAssignmentValidationWarning::DestinationIsTrunkPort;
            if (destination.isTAV4186)
                warnings |= KeyAssignmentValidationWarning::DestinationIsTAV4186Port;
        }
    }
    // Forcing keeps the flags: a trunk destination gives NeedsConfirmation without force and
    // Success with it, both times with DestinationIsTrunkPort set.
    if (Definitions::Any(warnings) && !force)
        return {KeyAssignmentResult::NeedsConfirmation, warnings};
    return {KeyAssignmentResult::Success, warnings};
}

} // namespace Model
} // namespace OrvelBridge
