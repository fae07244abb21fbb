// The simulated intercom's names: matrices, function lists with their colour
// ramps, input alphas and the alphas of the second matrix.
#include "DataSources/MockVirtualIntercomClient.h"

#include "Model/IntercomConfiguration.h"
#include "Utility/Color.h"
#include "Utility/FunctionUtility.h"

#include "model/records/FunctionListModel.h"

namespace OrvelBridge {

using FunctionType = IntercomDefinitions::FunctionType;
using AlphaSize = IntercomDefinitions::AlphaSize;
using Kelto::Model::FunctionListModel;
using Kelto::Model::FunctionModel;

namespace {

// PopulateFunctionLists derives a remote alpha for exactly these sizes; a size missing here gets
// no remote alpha from that step.
constexpr AlphaSize AlphaSizes[] = {AlphaSize::Four, AlphaSize::Six, AlphaSize::Eight, AlphaSize::EightWide};

// The colour range of one list type. Entry 0 gets the first colour exactly, while the last one is
// a bound that is approached: with n entries the final step is (n-1)/n of the way. For four ports
// the green channel runs 128, 159, 191, 223 and stops short of 255.
struct Ramp {
    FunctionType type;
    Color first;
    Color last;
};

// Writes one generated name for each alpha size the generator returns, into either the remote or
// the local set, and leaves the other set alone. The function's type and index must be set
// beforehand because the names are built from them.
void SetPlaceholders(FunctionModel& function, uint8_t matrix, bool remote, bool isTARN)
{
    const auto names =
        FunctionUtility::GeneratePlaceholderAlphaStrings(matrix, function.GetFunctionType(), function.GetIndex(), isTARN);
    for (const auto& name : names)
        (remote ? function.GetRemoteAlpha(name.first) : function.GetAlpha(name.first)) = name.second;
}

// first + (last - first) * (i / n), the product cut to its integer part
// (towards zero, so a falling ramp never passes below its last value).
uint8_t Channel(uint8_t first, uint8_t last, uint16_t i, uint16_t n)
{
    // Both operands are widened first: i / n in integers would be 0 for every entry, and the
    // difference may be negative. From 255 to 95 with i = 1 and n = 3 the product is -53.33, cut
    // to -53, giving 202. n must not be zero; the caller's loop only runs when there is at least
    // one entry.
    const double product = (static_cast<double>(last) - first) * (static_cast<double>(i) / n);
    return static_cast<uint8_t>(first + static_cast<int>(product));
}

} // namespace

void MockVirtualIntercomClient::PopulateMatrixes()
{
    // The names of all matrices travel in one list addressed to matrix 0; the entry index tells
    // which matrix a name belongs to.
    FunctionListModel list(FunctionType::MatrixName);
    list.GetExpectedCount() = _matrixCount;
    for (uint16_t i = 0; i < _matrixCount; ++i) {
        FunctionModel function(FunctionType::MatrixName, i);
        SetPlaceholders(function, 0, false, false);
        function.GetDescription() = std::string("MatrixDescription");
        function.GetExtendedDescription() = std::string("MatrixExtendedDescription");
        list.SetFunction(i, function);
    }
    GetLiveConfig().OnFunctionListDataReceived(0, &list);
}

void MockVirtualIntercomClient::PopulateMatrixFunctionListColors()
{
    for (uint16_t matrix = 0; matrix < _matrixCount; ++matrix)
        for (int type = 0; type <= 14; ++type) {
            // The types are walked by numeric value, so this relies on the enumerators from 0 to
            // 14 being the wanted ones. Each list carries colours only, with no expected count and
            // no functions.
            FunctionListModel list(static_cast<FunctionType>(type));
            list.GetBackgroundColor() = 0u;
            list.GetTextColor() = 0u;
            GetLiveConfig().OnFunctionListDataReceived(static_cast<uint8_t>(matrix), &list);
        }
}

void MockVirtualIntercomClient::PopulateSPCLColors()
{
    FunctionListModel list(FunctionType::SPCL);
    list.GetBackgroundColor() = Color(255, 255, 160).ToIntercomColor();
    list.GetTextColor() = Color(0, 0, 0).ToIntercomColor();
    // Entry 0 gets a background of its own besides the list's; its text colour is not set here.
    FunctionModel first(FunctionType::SPCL, 0);
    first.GetBackgroundColor() = Color(128, 192, 255).ToIntercomColor();
    list.SetFunction(0, first);
    GetLiveConfig().OnFunctionListDataReceived(0, &list);
}

void MockVirtualIntercomClient::PopulateFunctionLists()
{
    // A type listed here also needs a case in GetResourceCount, otherwise its count is 0 and its
    // list goes out without functions. Equal ends, as for the special lists, give every entry the
    // same colour.
    const Ramp ramps[] = {
        {FunctionType::Port, Color(0, 128, 128), Color(0, 255, 128)},
        {FunctionType::PartyLine, Color(255, 120, 255), Color(95, 14, 120)},
        {FunctionType::SpecialList, Color(179, 255, 102), Color(179, 255, 102)},
        {FunctionType::IFB, Color(255, 80, 80), Color(225, 147, 111)},
        {FunctionType::IFBSL, Color(192, 96, 0), Color(220, 176, 144)},
        {FunctionType::AssignmentGroup, Color(0, 0, 0), Color(64, 64, 64)},
        {FunctionType::Relay, Color(184, 0, 184), Color(184, 255, 184)},
        {FunctionType::ISO, Color(192, 192, 0), Color(255, 255, 152)},
        {FunctionType::UPLResource, Color(128, 128, 192), Color(128, 199, 241)},
    };
    // The flag comes from the live configuration and changes the generated names, so the
    // capabilities have to be in place before this step.
    const bool isTARN = GetLiveConfig().GetCapabilities().IsTARNConfig();
    for (const Ramp& ramp : ramps) {
        const uint16_t count = GetResourceCount(ramp.type);
        // First the list alone (type and count), then with its functions.
        FunctionListModel empty(ramp.type);
        empty.GetExpectedCount() = count;
        GetLiveConfig().OnFunctionListDataReceived(0, &empty);

        FunctionListModel list(ramp.type);
        list.GetExpectedCount() = count;
        for (uint16_t i = 0; i < count; ++i) {
            FunctionModel function(ramp.type, i);
            SetPlaceholders(function, 0, false, isTARN);
            for (AlphaSize size : AlphaSizes) {
                // The remote alpha is the local one with its first character replaced, so "ABCD"
                // would become "RBCD". This must follow SetPlaceholders, which fills the local
                // alphas. An empty alpha stays empty, as it has no first character to overwrite.
                std::string remote = function.GetAlpha(size).GetValue();
                if (!remote.empty())
                    remote[0] = 'R';
                function.GetRemoteAlpha(size) = remote;
            }
            const std::string name = function.GetAlpha(AlphaSize::Eight).GetValue();
            function.GetDescription() = name + "Desc";
            function.GetExtendedDescription() = name + "ExtDesc";
            function.IsLocalScrollable() = false;
            function.IsKeltoScrollable() = false;
            function.IsTAVScrollable() = false;
            function.IsUniversalScrollable() = false;
            function.LatchDisable() = false;
            const Color background(Channel(ramp.first.Red(), ramp.last.Red(), i, count),
                                   Channel(ramp.first.Green(), ramp.last.Green(), i, count),
                                   Channel(ramp.first.Blue(), ramp.last.Blue(), i, count));
            // Only the red channel decides the contrast: below 128 the text is light, from 128 up
            // it is dark. Ports with red 0 get light text, UPL resources with red exactly 128 get
            // dark text.
            const Color text = background.Red() < 128 ? Color(249, 249, 249) : Color(16, 16, 16);
            function.GetBackgroundColor() = background.ToIntercomColor();
            function.GetTextColor() = text.ToIntercomColor();
            list.SetFunction(i, function);
        }
        GetLiveConfig().OnFunctionListDataReceived(0, &list);
    }
}

// Sends the port list with remote placeholders and scroll flags only; local alphas, descriptions
// and colours are left unset in these records. Unlike the entries built in PopulateFunctionLists,
// these ports are local and Kelto scrollable.
void MockVirtualIntercomClient::PopulatePortFunctionLists()
{
    const bool isTARN = GetLiveConfig().GetCapabilities().IsTARNConfig();
    FunctionListModel list(FunctionType::Port);
    list.GetExpectedCount() = GetPortCount();
    for (uint16_t i = 0; i < GetPortCount(); ++i) {
        FunctionModel port(FunctionType::Port, i);
        SetPlaceholders(port, 0, true, isTARN);
        port.IsLocalScrollable() = true;
        port.IsKeltoScrollable() = true;
        port.IsTAVScrollable() = false;
        port.IsUniversalScrollable() = false;
        port.LatchDisable() = false;
        list.SetFunction(i, port);
    }
    GetLiveConfig().OnFunctionListDataReceived(0, &list);
}

void MockVirtualIntercomClient::PopulateInputAlphas()
{
    Model::BridgeMatrix* matrix = GetLiveConfig().GetMatrix(0);
    if (matrix == nullptr)
        return;
    // The entries are written straight into the matrix's own list, one per port, instead of going
    // through OnFunctionListDataReceived. Matrix 0 therefore has to exist already; without it the
    // step does nothing.
    Model::FunctionList& inputs = matrix->CreateOrGetFunctionList(FunctionType::InputAlpha);
    for (uint16_t i = 0; i < GetPortCount(); ++i) {
        // The input alphas' own placeholders ("IA01"), not the port's names.
        FunctionModel input(FunctionType::InputAlpha, i);
        SetPlaceholders(input, 0, false, false);
        inputs.Update(&input);
    }
}

// Gives every matrix after the first ten named entries for each of eight types, 80 in all,
// whatever the resource counts say. With a single matrix the loop body never runs.
void MockVirtualIntercomClient::PopulateTrunkFunctionAlphas()
{
    constexpr FunctionType types[] = {FunctionType::Port,  FunctionType::PartyLine, FunctionType::SpecialList,
                                      FunctionType::IFB,   FunctionType::IFBSL,     FunctionType::ISO,
                                      FunctionType::Relay, FunctionType::UPLResource};
    // The counter is wider than the 8-bit matrix index, so the loop still ends if the count
    // exceeds 255.
    for (uint16_t index = 1; index < _matrixCount; ++index) {
        const auto matrixIndex = static_cast<uint8_t>(index);
        Model::BridgeMatrix* matrix = GetLiveConfig().GetMatrix(matrixIndex);
        if (matrix == nullptr)
            continue;
        for (FunctionType type : types) {
            Model::FunctionList& list = matrix->CreateOrGetFunctionList(type);
            for (uint16_t i = 0; i < 10; ++i) {
                FunctionModel function(type, i);
                // The matrix index goes into the name generation here, where the other steps pass
                // 0.
                SetPlaceholders(function, matrixIndex, false, false);
                list.Update(&function);
            }
        }
    }
}

// Reads the simulation's own structure record, not the live configuration, so the counts must be
// set before any list is populated. The result sizes the lists and is the divisor of the colour
// ramp.
uint16_t MockVirtualIntercomClient::GetResourceCount(FunctionType type) const
{
    switch (type) {
    case FunctionType::Port:
        return _configuration.portCount.GetValue();
    case FunctionType::PartyLine:
        return _configuration.partyLineCount.GetValue();
    case FunctionType::SpecialList:
        return _configuration.specialListCount.GetValue();
    case FunctionType::IFB:
        return _configuration.ifbCount.GetValue();
    case FunctionType::IFBSL:
        return _configuration.ifbSpecialListCount.GetValue();
    case FunctionType::AssignmentGroup:
        return _configuration.assignmentGroupCount.GetValue();
    case FunctionType::Relay:
        return _configuration.relayCount.GetValue();
    case FunctionType::ISO:
        return _configuration.isoCount.GetValue();
    case FunctionType::UPLResource:
        return _configuration.uplResourceCount.GetValue();
    default:
        return 0;
    }
}

} // namespace OrvelBridge
