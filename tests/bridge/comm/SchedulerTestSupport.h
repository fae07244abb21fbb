/*
 * Lets scheduler tests state their input as plain fields and their expected output as strings.
 * Count, With or a direct assignment fills the fake configuration, which answers the scheduler's
 * questions from those fields with almost no logic of its own. The built messages then go through
 * Describe, which probes each one for the selection interfaces it implements, and OfType narrows
 * the resulting texts to one request type. The wording and field order that Describe produces are
 * part of the expected strings in the tests, so a change there touches many of them.
 */
#pragma once

// A configuration of plain values for the request builders, and a text form
// of a built request (type name and selection) so that expected request
// sequences read as tables.

#include "comm/MessageList.h"
#include "comm/QueryConfiguration.h"
#include "core/KeltoProtocol.h"
#include "core/MessageDataInterfaces.h"

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace OrvelTest {

// Most fields start at zero, false or empty, so a test gets only the requests whose conditions it
// turns on. The fields are read at the moment of each call, which lets a test change them halfway
// and see the effect in the next request list.
class FakeQueryConfiguration : public OrvelComm::QueryConfiguration {
public:
    // A type without an entry counts as 0, so tests name only the types they need.
    std::map<FunctionType, uint16_t> counts;
    // The colour and matrix limits are the only two values here that do not start at 0; a system
    // colour request covers (0,2) unless a test changes it.
    uint16_t relays = 0, isos = 0, uplStatements = 0, uplResources = 0, assignmentGroups = 0, autoDials = 0, dims = 0,
             digitalInputs = 0, gpios = 0, systemColors = 2, maxMatrices = 31, mirels = 0, korvs = 0, tavs = 0,
             tav4186s = 0, tav4186Pages = 0, sipServers = 0, ports = 0, cards = 0;
    // With 0 pages the key assignment requests, which go out once per page, vanish altogether.
    uint8_t pages = 0;
    size_t frames = 1, nonFENDAFrames = 1;
    // Empty until a test sets it. An empty value and a set one lead to different request lists
    // even when the capabilities are the same.
    std::optional<CloudFrame> cloud;
    std::map<uint16_t, bool> keypanelPorts, remoteGainPorts;
    bool keyLabels = false, remoteGains = false;
    // Matrix 0 alone is present by default, so names are requested for the local matrix only.
    std::vector<uint8_t> validMatrices{0};
    // Holds the exceptions: an empty set means every type can be read on every matrix. The matrix
    // comes first in each pair.
    std::set<std::pair<uint8_t, FunctionType>> unreadableAlphas;
    std::vector<AlphaSize> alphaSizes{AlphaSize::Four};
    std::vector<std::pair<FunctionType, uint16_t>> remoteAlphas;
    std::vector<FunctionType> descriptionTypes;
    std::set<Kelto::Capability> capabilities;
    // These switches are independent of the capabilities set above. A test that needs both a
    // switch and a capability has to set each of them.
    bool tarn = false, halvo = false, vesk = false, trunking = false, plTally = false, ifbTrunkTally = false,
         ifbListenSource = false, slGeneric = false, ifbslTrunkTally = false, ifbslListenSource = false,
         redundancy = false, behindNAT = false, enhancedDescriptions = false, tav4186Support = false;
    std::vector<ResourceSpecificationDefinitions::Type> descriptionResourceTypes{
        ResourceSpecificationDefinitions::Type::Description};
    // Counts calls, since the simulated table produces no message a test could look at.
    int simulatedTables = 0;

    // Replaces an earlier count for the type. Returning the object allows chains such as
    // Count(Port, 300).Count(IFB, 2).
    FakeQueryConfiguration& Count(FunctionType type, uint16_t count)
    {
        counts[type] = count;
        return *this;
    }
    // Adding the same capability twice changes nothing, and there is no call to take one away; a
    // test would erase it from the set.
    FakeQueryConfiguration& With(Kelto::Capability capability)
    {
        capabilities.insert(capability);
        return *this;
    }

    uint16_t GetFunctionTypeCount(FunctionType type) const override
    {
        // Uses find because the method is const and operator[] would insert an entry for each type
        // asked about.
        const auto found = counts.find(type);
        return found == counts.end() ? 0 : found->second;
    }
    uint16_t GetRelays() const override { return relays; }
    uint16_t GetISOCount() const override { return isos; }
    uint16_t GetUPLStatementCount() const override { return uplStatements; }
    uint16_t GetUPLResourceCount() const override { return uplResources; }
    uint16_t GetAssignmentGroupCount() const override { return assignmentGroups; }
    uint16_t GetAutoDials() const override { return autoDials; }
    uint16_t GetDIMCount() const override { return dims; }
    uint16_t GetDICount() const override { return digitalInputs; }
    uint16_t GetGPIOCount() const override { return gpios; }
    uint16_t GetSystemColorCount() const override { return systemColors; }
    uint16_t GetMaxMatrixCount() const override { return maxMatrices; }
    uint16_t GetMIRELCount() const override { return mirels; }
    uint16_t GetKORVCount() const override { return korvs; }
    uint16_t GetTAVs() const override { return tavs; }
    uint16_t GetTAV4186Count() const override { return tav4186s; }
    uint16_t GetTAV4186PageCount() const override { return tav4186Pages; }
    uint16_t GetSIPServerCount() const override { return sipServers; }
    uint8_t GetPageCount() const override { return pages; }
    uint16_t GetPortCount() const override { return ports; }
    size_t GetFrameCount() const override { return frames; }
    size_t GetNonFENDAFrameCount() const override { return nonFENDAFrames; }
    uint16_t GetCardCount() const override { return cards; }
    std::optional<CloudFrame> GetCloudFrame() const override { return cloud; }
    std::map<uint16_t, bool> GetPortsConfiguredForKeypanels() const override { return keypanelPorts; }
    std::map<uint16_t, bool> GetPortsConfiguredForRemoteAssignmentGains() const override { return remoteGainPorts; }
    bool SupportsKeyLabels() const override { return keyLabels; }
    bool SupportsRemoteAssignmentGains() const override { return remoteGains; }
    std::vector<uint8_t> GetValidMatrixIndexes() const override { return validMatrices; }
    bool CanReadAlphaType(uint8_t matrix, FunctionType type) const override
    {
        // Readable means not listed, the reverse of the capability lookup below.
        return unreadableAlphas.count({matrix, type}) == 0;
    }
    std::vector<AlphaSize> GetSupportedAlphaSizes() const override { return alphaSizes; }
    std::vector<std::pair<FunctionType, uint16_t>> GetSupportedRemoteAlphaFunctionTypes() const override
    {
        return remoteAlphas;
    }
    std::vector<FunctionType> GetSupportedDescriptionFunctionTypes() const override { return descriptionTypes; }
    bool Supports(Kelto::Capability capability) const override { return capabilities.count(capability) != 0; }
    bool IsTARN() const override { return tarn; }
    bool IsHalvo() const override { return halvo; }
    bool IsVESK() const override { return vesk; }
    bool SupportsTrunking() const override { return trunking; }
    bool IsPartyLineTallySupported() const override { return plTally; }
    bool IsIFBTrunkTallySupported() const override { return ifbTrunkTally; }
    bool IsIFBListenSourceSupported() const override { return ifbListenSource; }
    bool IsSpecialListGenericFunctionsSupported() const override { return slGeneric; }
    bool IsIFBSpecialListTrunkTallySupported() const override { return ifbslTrunkTally; }
    bool IsIFBSpecialListListenSourceSupported() const override { return ifbslListenSource; }
    bool SupportsRedundancy() const override { return redundancy; }
    bool SupportsHalvoFramesBehindNAT() const override { return behindNAT; }
    bool SupportsEnhancedDescriptions() const override { return enhancedDescriptions; }
    bool SupportsTAV4186s() const override { return tav4186Support; }
    std::vector<ResourceSpecificationDefinitions::Type> GetSupportedDescriptionTypes() const override
    {
        return descriptionResourceTypes;
    }
    void SimulateTARNPortAllocationTable() override { ++simulatedTables; }
};

// "TYPE_NAME p12 pg0 i3 t2 m1 a1 (0,128) next": the message type and the
// selection fields it carries that are set.
inline std::string Describe(const Kelto::KeltoMessage& message)
{
    // Each probe below is a dynamic_cast that gives null when the message lacks the interface, so
    // one message can print several fields and a message with none prints just its name. The order
    // of the probes is the order in the text: port before page gives "KEY_ASSN_RQST_EX p12 pg3".
    std::ostringstream text;
    // Some printed type names carry a leading blank.
    std::string name = Kelto::KeltoProtocol::GetMessageTypeString(message.GetMessageType());
    // For a name without a leading blank the position found is 0 and nothing is erased.
    name.erase(0, name.find_first_not_of(' '));
    text << name;
    // All bits set stands for "no port chosen" and is left out, while port 0 is printed as p0.
    if (auto* m = dynamic_cast<const IUsesPortNumber*>(&message); m && m->GetPortNumber() != 0xFFFF) {
        text << " p" << m->GetPortNumber();
    }
    // The conversion to int, here and below, keeps a byte-sized value from being streamed as a
    // character.
    if (auto* m = dynamic_cast<const IUsesPageIndex*>(&message); m && m->GetPageIndex() != 0xFF) {
        text << " pg" << int(m->GetPageIndex());
    }
    // Asks the property whether it is set instead of comparing with a marker value, so index 0
    // appears as i0.
    if (auto* m = dynamic_cast<const IUsesFunctionIndex*>(&message); m && m->GetFunctionIndexProperty().IsSet()) {
        text << " i" << m->GetFunctionIndex();
    }
    if (auto* m = dynamic_cast<const IUsesDIMIndex*>(&message); m && m->GetDIMIndex() != 0xFFFF) {
        text << " dim" << m->GetDIMIndex();
    }
    if (auto* m = dynamic_cast<const IUsesFunctionType*>(&message); m && int(m->GetFunctionType()) != 0xFF) {
        text << " t" << int(m->GetFunctionType());
    }
    // Uses the same letter t as the plain function type above, so the expected strings do not show
    // which of the two interfaces supplied the number.
    if (auto* m = dynamic_cast<const IUsesKeyAssignmentFunctionType*>(&message);
        m && int(m->GetKeyAssignmentFunctionType()) != 0xFF) {
        text << " t" << int(m->GetKeyAssignmentFunctionType());
    }
    // Matrix 0 is a real selection and is printed as m0 once it has been set.
    if (auto* m = dynamic_cast<const IUsesMatrixIndex*>(&message); m && m->IsMatrixIndexSet()) {
        text << " m" << int(m->GetMatrixIndex());
    }
    if (auto* m = dynamic_cast<const IUsesAlphaSize*>(&message); m && int(m->GetAlphaSize()) != 0) {
        text << " a" << int(m->GetAlphaSize());
    }
    if (auto* m = dynamic_cast<const IUsesFrameIndex*>(&message); m && m->GetFrameIndex() != 0xFF) {
        text << " f" << int(m->GetFrameIndex());
    }
    // Printed as a number, so the expected strings read mt2 or mt5.
    if (auto* m = dynamic_cast<const IUsesMachineType*>(&message);
        m && m->GetMachineType() != Kelto::MachineDefinitions::MachineType::NotSet) {
        text << " mt" << static_cast<uint32_t>(m->GetMachineType());
    }
    if (auto* m = dynamic_cast<const IUsesMIRELIndex*>(&message); m && m->IsMIRELIndexSet()) {
        text << " panel" << int(m->GetMIRELIndex());
    }
    if (auto* m = dynamic_cast<const IUsesMIRELMode*>(&message); m && m->IsMIRELModeSet()) {
        text << " mode" << int(m->GetMIRELMode());
    }
    // A range has no unset state here: a message that implements the interface prints it even as
    // (0,0).
    if (auto* m = dynamic_cast<const IUsesMIRELRange*>(&message)) {
        text << " (" << int(m->GetRangeStart()) << "," << int(m->GetRangeCount()) << ")";
    }
    // Matches only ranges whose start and count are both 16 bits wide. A message using the
    // template with other types prints no range.
    if (auto* m = dynamic_cast<const IUsesRange<uint16_t, uint16_t>*>(&message)) {
        text << " (" << m->GetRangeStart() << "," << m->GetRangeCount() << ")";
    }
    // Comes last, so a request that leaves further chunks to the session differs from a plain one
    // only at the end of its text.
    if (auto* m = dynamic_cast<const ICanRequestNextRange*>(&message); m && m->GetRequestNextRange()) {
        text << " next";
    }
    return text.str();
}

inline std::vector<std::string> Describe(const OrvelComm::MessageList& messages)
{
    std::vector<std::string> texts;
    // Keeps the order of the list, which the tests compare as well. Each entry is dereferenced, so
    // the list must not hold null pointers.
    for (const auto& message : messages) {
        texts.push_back(Describe(*message));
    }
    return texts;
}

// Only the requests whose text starts with the type name.
inline std::vector<std::string> OfType(const std::vector<std::string>& texts, const std::string& type)
{
    std::vector<std::string> selected;
    for (const auto& text : texts) {
        // The blank after the name stops a short name from matching a longer one: "SOFT_RQST" does
        // not select "SOFT_RQST_EX (5,1)". The second test catches requests without any field,
        // such as "LICENSED_PORT_RQST", whose text ends with the name. A text shorter than the
        // pattern simply compares unequal.
        if (text.compare(0, type.size() + 1, type + " ") == 0 || text == type) {
            selected.push_back(text);
        }
    }
    return selected;
}

} // namespace OrvelTest
