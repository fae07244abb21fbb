/*
 * Answers questions about sizes, option flags and resource limits by reading the configuration
 * root at each call. Nothing is cached here, so a pending edit or new live data shows in the next
 * answer. Both classes hold only a pointer to the root, which must be valid whenever they are
 * asked.
 */
#include "Model/ConfigurationOptions.h"

#include "Model/IntercomConfiguration.h"
#include "model/property/PropertyUtility.h"

#include <algorithm>

namespace OrvelBridge {
namespace Model {

using Kelto::Model::IntercomConfigurationModel;
using FunctionType = IntercomDefinitions::FunctionType;

namespace {

// The root's own value, else its source's, else the fallback.
template <typename T>
T Read(const IntercomConfiguration* root, Property<T> IntercomConfigurationModel::*field, const T& fallback)
{
    // The view is a local copy that the reference below points into, so the value has to be
    // returned by value.
    const Kelto::Model::IntercomConfigurationModel view = root->GetConfigurationView();
    const Property<T>& shown = view.*field;
    return shown.IsSet() ? shown.GetValue() : fallback;
}

} // namespace

// The typed zero lets T be deduced alike from the field and the fallback; a plain 0 would deduce
// int and not compile.
uint16_t ConfigurationOptions::GetPageCount() const { return Read(_root, &IntercomConfigurationModel::setupPagesPerPort, uint16_t{0}); }
uint16_t ConfigurationOptions::GetKeypanelCount() const { return Read(_root, &IntercomConfigurationModel::panelsPerPort, uint16_t{0}); }
uint16_t ConfigurationOptions::GetKeyCount() const { return Read(_root, &IntercomConfigurationModel::keysPerPort, uint16_t{0}); }
uint16_t ConfigurationOptions::GetTalkLevelCount() const { return Read(_root, &IntercomConfigurationModel::talkLevels, uint16_t{0}); }
uint16_t ConfigurationOptions::GetListenLevelCount() const
{
    return Read(_root, &IntercomConfigurationModel::listenLevels, uint16_t{0});
}
bool ConfigurationOptions::UseInputAlphas() const { return Read(_root, &IntercomConfigurationModel::useInputAlphas, false); }
bool ConfigurationOptions::UseUnicodeAlphas() const
{
    return Read(_root, &IntercomConfigurationModel::enableUnicodeAlphas, false);
}

uint16_t ConfigurationResources::GetCount(FunctionType type) const
{
    const IntercomConfigurationModel view = _root->GetConfigurationView();
    switch (type) {
    // Input alphas are counted as ports.
    case FunctionType::Port:
    case FunctionType::InputAlpha:
        return _root->GetPortCount();
    // These counts are read without the fallback that Read applies to an unset field.
    case FunctionType::PartyLine: return view.partyLineCount.GetValue();
    case FunctionType::IFB: return view.ifbCount.GetValue();
    case FunctionType::SpecialList: return view.specialListCount.GetValue();
    case FunctionType::Relay: return view.relayCount.GetValue();
    case FunctionType::ISO: return view.isoCount.GetValue();
    case FunctionType::SPCL: return view.specialFunctionCount.GetValue();
    case FunctionType::UPLResource: return view.uplResourceCount.GetValue();
    case FunctionType::AutoDial: return view.autoDialCount.GetValue();
    case FunctionType::AssignmentGroup: return view.assignmentGroupCount.GetValue();
    case FunctionType::IFBSL: return view.ifbSpecialListCount.GetValue();
    case FunctionType::DIM: return view.dimCount.GetValue();
    case FunctionType::DigitalInput: return view.digitalInputCount.GetValue();
    default: return 0;
    }
}

// Limits depend on the type and, for some types, on the capabilities; a type not listed gets 0.
uint16_t ConfigurationResources::GetMaximumConfigurableResourceCount(FunctionType type) const
{
    const IntercomCapabilities& capabilities = _root->GetCapabilities();
    const bool more = capabilities.SupportsMoreResources() || capabilities.SupportsMoreThan2000Resources();
    // The cases are the numeric values of FunctionType, so renumbering that enum would silently
    // move the limits. Type 1 gives 999 when either capability is present and 127 otherwise, while
    // type 0 gives 2400 in both cases.
    switch (static_cast<int>(type)) {
    case 0: return 2400;
    case 1: case 2: case 3: case 5: case 9: case 12: case 13: case 14: case 32:
        return more ? 999 : 127;
    case 4: case 33:
        return more ? 256 : 120;
    case 42: return 2000;
    // The frame table's ports set the limit up to the constant. The explicit type lets both
    // arguments convert to uint16_t.
    case 66: return std::min<uint16_t>(_root->GetFrameTable().GetPortCount(), IntercomDefinitions::MAX_TAV4186);
    default: return 0;
    }
}

} // namespace Model
} // namespace OrvelBridge
