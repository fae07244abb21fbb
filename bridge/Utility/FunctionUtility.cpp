/*
 * Converts function records of the intercom model to API resources and back, and makes up names
 * for functions that have none. Both directions go field by field and pass on an optional field
 * only when it is set, so a partial change stays partial, while index, matrix and type always
 * travel. A resource can become a record in two ways: one takes over its values, the other looks
 * only at which fields it carries and writes reset values, drawing names from the placeholder
 * generator. The matrix index is returned beside the record as a pair. No state is kept between
 * calls.
 */
#include "Utility/FunctionUtility.h"

#include "Utility/Color.h"

#include <cstdio>
#include <set>

namespace OrvelBridge {

using BrimbleMessages::Data::EnabledBoolState;
using Kelto::Model::FunctionModel;

namespace {

// The loops over names here run through this table, so a size missing from it would be neither
// converted, searched nor reset. A size added here also needs an entry in
// GeneratePlaceholderAlphaStrings, which lists the sizes by hand outside the TARN case; otherwise
// the at() lookups in GenerateDefaultFunction would throw.
constexpr IntercomDefinitions::AlphaSize ALPHA_SIZES[] = {
    IntercomDefinitions::AlphaSize::Four, IntercomDefinitions::AlphaSize::Six, IntercomDefinitions::AlphaSize::Eight,
    IntercomDefinitions::AlphaSize::EightWide};

// The cast carries the number over unchanged, so both enumerations must give the same size the
// same number.
BrimbleAPI::AlphaSize ToBrimble(IntercomDefinitions::AlphaSize size)
{
    return static_cast<BrimbleAPI::AlphaSize>(static_cast<int>(size));
}

// The width is a minimum: 5 at width 3 gives "005", while 10000 at width 4 keeps all five digits.
std::string Number(unsigned value, int width)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*u", width, value);
    return text;
}

// The abbreviation leads on matrix 0; the number leads on the others.
std::string Join(bool numberFirst, const std::string& abbreviation, const std::string& number)
{
    return numberFirst ? number + abbreviation : abbreviation + number;
}

// The set merges sizes that share a name and sorts the rest: "1000" for the first size and "N1000"
// for the other three give {"1000", "N1000"}. A record without usable names gives an empty list.
std::vector<std::string> Pattern(const FunctionModel& record, bool remote)
{
    std::set<std::string> texts; // std::string orders by unsigned byte value
    for (auto size : ALPHA_SIZES) {
        const FunctionModel::Alpha& alpha = remote ? record.GetRemoteAlpha(size) : record.GetAlpha(size);
        if (alpha.IsSet() && !alpha.GetValue().empty())
            texts.insert(alpha.GetValue());
    }
    return {texts.begin(), texts.end()};
}

void ToBrimbleAlphas(BrimbleMessages::Data::Alphas& out, const FunctionModel& record, bool remote)
{
    for (auto size : ALPHA_SIZES) {
        const FunctionModel::Alpha& alpha = remote ? record.GetRemoteAlpha(size) : record.GetAlpha(size);
        auto& target = out.GetAlpha(ToBrimble(size));
        if (alpha.IsSet())
            target = alpha.GetValue();
        // The duplicate marker is tested apart from the text, so a record that holds only the
        // marker still passes it on.
        if (alpha.IsDuplicate().IsSet())
            target.SetDuplicate(alpha.IsDuplicate().GetValue());
    }
}

// Sizes the resource does not carry are left untouched in the record. A carried empty text is
// still copied, since only IsSet is tested.
void FromBrimbleAlphas(FunctionModel& record, const BrimbleMessages::Data::Alphas& alphas, bool remote)
{
    for (auto size : ALPHA_SIZES) {
        const auto& alpha = alphas.GetAlpha(ToBrimble(size));
        if (alpha.IsSet())
            (remote ? record.GetRemoteAlpha(size) : record.GetAlpha(size)) = alpha.GetValue();
    }
}

// Only the on/off half of the state is taken; whether the flag is supported has no place in the
// record and is dropped.
template <typename T>
void TakeFlag(Property<bool>& target, const BrimbleMessages::BrimbleProperty<T>& state)
{
    if (state.IsSet())
        target = state->GetIsSet();
}

// API numbers are narrowed to the model's widths: -1 becomes 0xFF or 0xFFFF.
FunctionModel NewRecord(const BrimbleMessages::Data::Resource& resource, IntercomDefinitions::FunctionType type)
{
    return FunctionModel(type, static_cast<uint16_t>(resource.GetResourceIndex()));
}

IntercomDefinitions::FunctionType TypeOf(const BrimbleMessages::Data::Resource& resource)
{
    return static_cast<IntercomDefinitions::FunctionType>(static_cast<uint8_t>(resource.GetResourceType()));
}

uint8_t MatrixOf(const BrimbleMessages::Data::Resource& resource)
{
    return static_cast<uint8_t>(resource.GetMatrixIndex());
}

} // namespace

FunctionUtility::PlaceholderStrings FunctionUtility::GeneratePlaceholderAlphaStrings(uint8_t matrixIndex,
                                                                                      FunctionType type,
                                                                                      uint16_t index, bool isTARN)
{
    PlaceholderStrings strings;
    // The fixed labels apply to ports of matrix 0 alone, and all four sizes get the same text.
    // Other types and matrices of a TARN fall through to the numbered names.
    if (matrixIndex == 0 && type == FunctionType::Port && isTARN) {
        for (auto size : ALPHA_SIZES)
            strings[size] = GetTARNPortAlpha(index);
        return strings;
    }

    const std::string a4 = GetFunctionTypeAbbreviation(type, AlphaSize::Four);
    const std::string a6 = GetFunctionTypeAbbreviation(type, AlphaSize::Six);
    // Names count from 1 while indexes count from 0. The unsigned sum does not wrap at 16 bits, so
    // index 0xFFFF gives 65536 and not 0.
    const std::string number = Number(index + 1u, index < 999 ? 3 : 4);
    const bool numberFirst = matrixIndex != 0;

    std::string size1;
    std::string size2;
    // From number 1000 on, the smallest size drops the abbreviation and shows the digits alone:
    // party line index 999 on matrix 0 gives "1000" and "PL1000".
    if (index >= 999) {
        size1 = number;
        // Three digits are kept from number 100 on, and for types whose longer abbreviation is one
        // character, which is just the port. Party line index 99 gives "P100" and "PL100"; port
        // index 4 gives "N005" for every size.
        size2 = Join(numberFirst, a6, number);
    } else if (index >= 99 || a6.size() == 1) {
        size1 = Join(numberFirst, a4, number);
        size2 = Join(numberFirst, a6, number);
    } else {
        // Below number 100 the leading zero is cut, which leaves room for the longer abbreviation
        // in the smallest size too: index 4 turns "005" into "05" and gives "PL05", or "05PL" when
        // the number leads.
        size1 = Join(numberFirst, a6, number.substr(number.size() - 2));
        size2 = size1;
    }
    strings[AlphaSize::Four] = size1;
    strings[AlphaSize::Six] = size2;
    strings[AlphaSize::Eight] = size2;
    strings[AlphaSize::EightWide] = size2;
    return strings;
}

FunctionUtility::PlaceholderAlphas FunctionUtility::GeneratePlaceholderAlphas(uint8_t matrixIndex, FunctionType type,
                                                                               uint16_t index, bool isTARN)
{
    PlaceholderAlphas alphas;
    for (const auto& entry : GeneratePlaceholderAlphaStrings(matrixIndex, type, index, isTARN))
        alphas[entry.first] = entry.second;
    return alphas;
}

// Short forms are not unique: ISO and InputAlpha share "I", LookupAlpha and IFBSL share "L". The
// port's single letter in both forms matters, because GeneratePlaceholderAlphaStrings picks its
// digit count by that length. SPCL has no letters, so its placeholders are digits alone.
std::string FunctionUtility::GetFunctionTypeAbbreviation(FunctionType type, AlphaSize size)
{
    const bool shortForm = size == AlphaSize::Four;
    switch (type) {
    case FunctionType::Port:
        return "N";
    case FunctionType::PartyLine:
        return shortForm ? "P" : "PL";
    case FunctionType::IFB:
        return shortForm ? "F" : "IF";
    case FunctionType::SpecialList:
        return shortForm ? "S" : "SL";
    case FunctionType::Relay:
        return shortForm ? "R" : "RY";
    case FunctionType::ISO:
        return shortForm ? "I" : "IS";
    case FunctionType::SPCL:
        return "";
    case FunctionType::MatrixName:
        return "MTX";
    case FunctionType::Group:
        return shortForm ? "G" : "GP";
    case FunctionType::UPLResource:
        return shortForm ? "U" : "UR";
    case FunctionType::InputAlpha:
        return shortForm ? "I" : "IA";
    case FunctionType::LookupAlpha:
        return shortForm ? "L" : "LA";
    case FunctionType::AutoDial:
        return shortForm ? "D" : "AD";
    case FunctionType::AssignmentGroup:
        return shortForm ? "A" : "AG";
    case FunctionType::IFBSL:
        return shortForm ? "L" : "IL";
    default:
        return "???";
    }
}

// The tests run upwards, so each range starts where the one before ended, and each subtraction
// restarts the numbering at 1. Index 39 gives "QX40", 40 gives "PKL1", 47 gives "VRX4" and 63
// gives "TIE8"; from 64 on the result is "ERR".
std::string FunctionUtility::GetTARNPortAlpha(uint16_t portIndex)
{
    if (portIndex < 40)
        return "QX" + Number(portIndex + 1u, 2);
    if (portIndex < 44)
        return "PKL" + std::to_string(portIndex - 39);
    if (portIndex < 48)
        return "VRX" + std::to_string(portIndex - 43);
    if (portIndex == 48)
        return "TARN";
    // Indexes 49 to 52 become the letters A to D: 49 + 16 is 65, the character code of "A".
    if (portIndex < 53)
        return std::string("CH ") + static_cast<char>(portIndex + 16);
    if (portIndex < 55)
        return "PGM" + std::to_string(portIndex - 52);
    if (portIndex == 55)
        return "[SA]";
    if (portIndex < 64)
        return "TIE" + std::to_string(portIndex - 55);
    return "ERR";
}

FunctionUtility::Resource FunctionUtility::GenerateBrimbleResource(uint8_t matrixIndex,
                                                                   const FunctionFeatureSet& features,
                                                                   const FunctionModel& record)
{
    // The model marks an unknown index or matrix with all bits set, while the API uses -1.
    // NewRecord and MatrixOf narrow -1 back to the same patterns, so both values survive a round
    // trip.
    const int index = record.GetIndex() == 0xFFFF ? -1 : record.GetIndex();
    const int matrix = matrixIndex == 0xFF ? -1 : matrixIndex;
    const int type = record.GetFunctionType() == FunctionType::NotSet ? -1 : static_cast<int>(record.GetFunctionType());
    Resource resource(index, matrix, static_cast<BrimbleAPI::ResourceType>(type));
    resource.SetNullified(record.IsNull());

    ToBrimbleAlphas(resource.GetAlphas(), record, false);
    ToBrimbleAlphas(resource.GetTrunkedAlphas(), record, true);

    if (record.GetDescription().IsSet())
        resource.SetDescription(record.GetDescription().GetValue());
    if (record.GetExtendedDescription().IsSet())
        resource.SetDescriptionEx(record.GetExtendedDescription().GetValue());

    // A set flag the list does not support is still sent, with its value and marked as
    // unsupported; an unset flag is left out even where it is supported.
    auto flag = [&](const Property<bool>& value, bool supported, void (Resource::*set)(const EnabledBoolState&)) {
        if (value.IsSet())
            (resource.*set)(EnabledBoolState(supported, value.GetValue()));
    };
    flag(record.IsLocalScrollable(), features.localScroll, &Resource::SetScrollLocal);
    flag(record.IsUniversalScrollable(), features.universalScroll, &Resource::SetScrollTrunk);
    flag(record.IsKeltoScrollable(), features.keltoScroll, &Resource::SetScrollKeltoEdit);
    flag(record.IsTAVScrollable(), features.tavScroll, &Resource::SetScrollTavMirel);
    flag(record.LatchDisable(), features.latchDisable, &Resource::SetLatch);

    // The colour goes out as text: 0x00FF8000 becomes "#FF8000", and the no-colour value becomes
    // "#FFFFFFFF".
    if (record.GetBackgroundColor().IsSet())
        resource.SetBackgroundColor(Color(record.GetBackgroundColor().GetValue()).ToString());
    if (record.GetTextColor().IsSet())
        resource.SetTextColor(Color(record.GetTextColor().GetValue()).ToString());
    return resource;
}

FunctionUtility::MatrixFunction FunctionUtility::GenerateFunction(const Resource& resource)
{
    FunctionModel record = NewRecord(resource, TypeOf(resource));
    record.SetIsNull(resource.GetNullified());
    FromBrimbleAlphas(record, resource.GetAlphas(), false);
    FromBrimbleAlphas(record, resource.GetTrunkedAlphas(), true);

    if (resource.GetDescription().IsSet())
        record.GetDescription() = resource.GetDescription().GetValue();
    if (resource.GetDescriptionEx().IsSet())
        record.GetExtendedDescription() = resource.GetDescriptionEx().GetValue();

    TakeFlag(record.IsLocalScrollable(), resource.GetScrollLocal());
    TakeFlag(record.IsUniversalScrollable(), resource.GetScrollTrunk());
    TakeFlag(record.IsKeltoScrollable(), resource.GetScrollKeltoEdit());
    TakeFlag(record.IsTAVScrollable(), resource.GetScrollTavMirel());
    TakeFlag(record.LatchDisable(), resource.GetLatch());

    // Text that does not have the seven-character form is not rejected but becomes 0xFFFFFFFF.
    // This also brings "#FFFFFFFF", with its nine characters, back to the no-colour value it came
    // from.
    if (resource.GetBackgroundColor().IsSet())
        record.GetBackgroundColor() = Color(resource.GetBackgroundColor().GetValue()).ToIntercomColor();
    if (resource.GetTextColor().IsSet())
        record.GetTextColor() = Color(resource.GetTextColor().GetValue()).ToIntercomColor();
    return {MatrixOf(resource), record};
}

// Gives one entry per resource in the same order; repeated resources are not merged.
std::vector<FunctionUtility::MatrixFunction> FunctionUtility::GenerateFunctions(const std::vector<Resource>& resources)
{
    std::vector<MatrixFunction> functions;
    functions.reserve(resources.size());
    for (const Resource& resource : resources)
        functions.push_back(GenerateFunction(resource));
    return functions;
}

FunctionUtility::MatrixFunction FunctionUtility::GenerateDefaultFunction(const Resource& resource, bool isTARN)
{
    const FunctionType type = TypeOf(resource);
    FunctionModel record = NewRecord(resource, type);

    bool carriesAlpha = false;
    for (auto size : ALPHA_SIZES) {
        carriesAlpha = carriesAlpha || resource.GetAlpha(ToBrimble(size)).IsSet()
            || resource.GetTrunkedAlpha(ToBrimble(size)).IsSet();
    }
    // Placeholders are built only when some name is to be reset. The record itself keeps the type
    // InputAlpha; only the name lookup uses the port type, so input alpha index 4 on matrix 0 gets
    // "N005", or "QX05" on a TARN.
    if (carriesAlpha) {
        // An input alpha is named after its port.
        const FunctionType placeholderType = type == FunctionType::InputAlpha ? FunctionType::Port : type;
        const PlaceholderStrings placeholders =
            GeneratePlaceholderAlphaStrings(MatrixOf(resource), placeholderType, record.GetIndex(), isTARN);
        for (auto size : ALPHA_SIZES) {
            if (resource.GetAlpha(ToBrimble(size)).IsSet())
                record.GetAlpha(size) = placeholders.at(size);
            if (resource.GetTrunkedAlpha(ToBrimble(size)).IsSet())
                record.GetRemoteAlpha(size) = placeholders.at(size);
        }
    }

    // An empty string is assigned, not skipped, so that the field counts as set and the old
    // description is overwritten when the record is applied.
    if (resource.GetDescription().IsSet())
        record.GetDescription() = std::string();
    if (resource.GetDescriptionEx().IsSet())
        record.GetExtendedDescription() = std::string();

    auto reset = [](Property<bool>& target, bool carried) {
        if (carried)
            target = false;
    };
    reset(record.IsLocalScrollable(), resource.GetScrollLocal().IsSet());
    reset(record.IsUniversalScrollable(), resource.GetScrollTrunk().IsSet());
    reset(record.IsKeltoScrollable(), resource.GetScrollKeltoEdit().IsSet());
    reset(record.IsTAVScrollable(), resource.GetScrollTavMirel().IsSet());
    reset(record.LatchDisable(), resource.GetLatch().IsSet());

    // Zero is a colour value of its own here, distinct from the 0xFFFFFFFF that Color reads as no
    // colour.
    if (resource.GetBackgroundColor().IsSet())
        record.GetBackgroundColor() = 0u;
    if (resource.GetTextColor().IsSet())
        record.GetTextColor() = 0u;
    return {MatrixOf(resource), record};
}

std::vector<FunctionUtility::MatrixFunction> FunctionUtility::GenerateDefaultFunctions(
    const std::vector<Resource>& resources, bool isTARN)
{
    std::vector<MatrixFunction> functions;
    functions.reserve(resources.size());
    for (const Resource& resource : resources)
        functions.push_back(GenerateDefaultFunction(resource, isTARN));
    return functions;
}

std::vector<std::string> FunctionUtility::GenerateDuplicateAlphaSearchPattern(const FunctionModel& record)
{
    return Pattern(record, false);
}

std::vector<std::string> FunctionUtility::GenerateDuplicateRemoteAlphaSearchPattern(const FunctionModel& record)
{
    return Pattern(record, true);
}

} // namespace OrvelBridge
