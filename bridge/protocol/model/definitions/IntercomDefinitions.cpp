#include "model/definitions/IntercomDefinitions.h"

#include <array>
#include <ostream>
#include <sstream>

namespace IntercomDefinitions {

namespace {

// "? (n)": the fallback text of the frame, connection and gain printers.
std::string NumberFallback(unsigned value)
{
    return "? (" + std::to_string(value) + ")";
}

struct FunctionTypeTraits {
    bool known = false;
    bool alphas = false;
    bool trunkedAlphas = false;
    bool description = false;
    bool extendedDescription = false;
    bool colors = false;
    bool scrolls = false;
    bool localScroll = false;
    bool universalScroll = false;
    bool keltoScroll = false;
    bool tavScroll = false;
    bool latchDisable = false;
};

constexpr std::array<FunctionTypeTraits, 256> MakeTraitsTable()
{
    std::array<FunctionTypeTraits, 256> table{};
#define FUNCTION_TYPE_TRAITS(type, a, t, d, e, c, s, l, u, k, v, x)                           \
    table[type] = FunctionTypeTraits{true, a != 0, t != 0, d != 0, e != 0, c != 0, s != 0, l != 0, \
                                     u != 0, k != 0, v != 0, x != 0};
#include "model/definitions/FunctionTypeTraits.def"
#undef FUNCTION_TYPE_TRAITS
    return table;
}

constexpr std::array<FunctionTypeTraits, 256> kTraits = MakeTraitsTable();

const FunctionTypeTraits& TraitsOf(FunctionType type)
{
    return kTraits[static_cast<uint8_t>(type)];
}

enum class AllowedDirection { Both, Talk, Listen };

struct SpecialFunctionRow {
    const char* alpha;
    const char* description;
    AllowedDirection direction;
};

constexpr SpecialFunctionRow kSpecialFunctions[SPECIAL_FUNCTION_COUNT] = {
#define SPECIAL_FUNCTION(number, name, alpha, description, direction) \
    {alpha, description, AllowedDirection::direction},
#include "model/definitions/SpecialFunctions.def"
#undef SPECIAL_FUNCTION
};

struct PortLimitRow {
    uint16_t tarn;
    uint16_t halvo;
};

constexpr PortLimitRow kPortLimits[] = {
#define PORT_CONNECTION_TYPE(value, name, text, tarn, halvo) {tarn, halvo},
#include "model/definitions/PortConnectionTypes.def"
#undef PORT_CONNECTION_TYPE
};
constexpr unsigned kPortLimitCount = sizeof(kPortLimits) / sizeof(kPortLimits[0]);

} // namespace

// ---- Function types ---------------------------------------------------------

std::string GetFunctionTypeString(FunctionType type)
{
    switch (type) {
#define FUNCTION_TYPE(value, name, text) \
    case FunctionType::name:             \
        return text;
#include "model/definitions/FunctionTypes.def"
#undef FUNCTION_TYPE
    default:
        return "Unknown";
    }
}

std::ostream& operator<<(std::ostream& os, FunctionType type)
{
    return os << GetFunctionTypeString(type);
}

FunctionType& operator++(FunctionType& type)
{
    type = static_cast<FunctionType>(static_cast<uint8_t>(static_cast<uint8_t>(type) + 1));
    return type;
}

FunctionType& operator--(FunctionType& type)
{
    type = static_cast<FunctionType>(static_cast<uint8_t>(static_cast<uint8_t>(type) - 1));
    return type;
}

std::vector<FunctionType> GetKeyAssignableFunctionTypes()
{
    return {FunctionType::Port,        FunctionType::PartyLine,  FunctionType::IFB,
            FunctionType::SpecialList, FunctionType::Relay,      FunctionType::ISO,
            FunctionType::SPCL,        FunctionType::UPLResource, FunctionType::InputAlpha,
            FunctionType::AssignmentGroup, FunctionType::IFBSL};
}

bool DoesFunctionTypeUseAlphas(FunctionType type) { return TraitsOf(type).alphas; }
bool DoesFunctionTypeUseTrunkedAlphas(FunctionType type) { return TraitsOf(type).trunkedAlphas; }
bool DoesFunctionTypeSupportDescription(FunctionType type) { return TraitsOf(type).description; }
bool DoesFunctionTypeSupportExtendedDescription(FunctionType type)
{
    return TraitsOf(type).extendedDescription;
}
bool DoesFunctionTypeUseColors(FunctionType type) { return TraitsOf(type).colors; }
bool DoesFunctionTypeSupportScrolls(FunctionType type) { return TraitsOf(type).scrolls; }
bool DoesFunctionTypeSupportLocalScroll(FunctionType type) { return TraitsOf(type).localScroll; }
bool DoesFunctionTypeSupportUniversalScroll(FunctionType type) { return TraitsOf(type).universalScroll; }
bool DoesFunctionTypeSupportKeltoScroll(FunctionType type) { return TraitsOf(type).keltoScroll; }
bool DoesFunctionTypeSupportTAVScroll(FunctionType type) { return TraitsOf(type).tavScroll; }
bool DoesFunctionTypeSupportLatchDisable(FunctionType type) { return TraitsOf(type).latchDisable; }

// ---- Alpha sizes ------------------------------------------------------------

uint8_t GetAlphaSize(AlphaSize size)
{
    switch (size) {
    case AlphaSize::Four:
        return 4;
    case AlphaSize::Six:
        return 6;
    case AlphaSize::Eight:
        return 8;
    case AlphaSize::EightWide:
        return 16;
    default:
        return 0;
    }
}

AlphaSize GetEncodedAlphaSize(uint8_t encodedSize)
{
    switch (encodedSize) {
    case 4:
        return AlphaSize::Four;
    case 6:
        return AlphaSize::Six;
    case 8:
        return AlphaSize::Eight;
    case 16:
        return AlphaSize::EightWide;
    default:
        return AlphaSize::Unknown;
    }
}

std::string GetAlphaSizeString(AlphaSize size)
{
    switch (size) {
    case AlphaSize::Default:
        return "Default";
    case AlphaSize::Four:
        return "4";
    case AlphaSize::Six:
        return "6";
    case AlphaSize::Eight:
        return "8";
    case AlphaSize::EightWide:
        return "8W";
    case AlphaSize::Unknown:
        return "Unknown";
    }
    return "Invalid";
}

std::ostream& operator<<(std::ostream& os, AlphaSize size)
{
    return os << GetAlphaSizeString(size);
}

AlphaSize& operator++(AlphaSize& size)
{
    size = static_cast<AlphaSize>(static_cast<uint8_t>(static_cast<uint8_t>(size) + 1));
    return size;
}

AlphaSize& operator--(AlphaSize& size)
{
    size = static_cast<AlphaSize>(static_cast<uint8_t>(static_cast<uint8_t>(size) - 1));
    return size;
}

// ---- Special functions ------------------------------------------------------

std::string GetSpecialFunctionAlpha(SpecialFunctionNumber number)
{
    const auto n = static_cast<uint8_t>(number);
    return n < SPECIAL_FUNCTION_COUNT ? kSpecialFunctions[n].alpha : "????";
}

std::string GetSpecialFunctionDescription(SpecialFunctionNumber number)
{
    const auto n = static_cast<uint8_t>(number);
    return n < SPECIAL_FUNCTION_COUNT ? kSpecialFunctions[n].description : "Invalid";
}

SpecialFunctionNumber& operator++(SpecialFunctionNumber& number)
{
    number = static_cast<SpecialFunctionNumber>(static_cast<uint8_t>(static_cast<uint8_t>(number) + 1));
    return number;
}

std::ostream& operator<<(std::ostream& os, KeypanelLayerDirection direction)
{
    return os << (direction == KeypanelLayerDirection::Talk ? "Talk" : "Listen");
}

bool ValidateSpecialFunctionToKeyAssignmentDirection(SpecialFunctionNumber number,
                                                     KeypanelLayerDirection direction)
{
    const auto n = static_cast<uint8_t>(number);
    if (n >= SPECIAL_FUNCTION_COUNT) {
        return false;
    }
    switch (kSpecialFunctions[n].direction) {
    case AllowedDirection::Both:
        return true;
    case AllowedDirection::Talk:
        return direction == KeypanelLayerDirection::Talk;
    case AllowedDirection::Listen:
        return direction == KeypanelLayerDirection::Listen;
    }
    return false;
}

// ---- Gains ------------------------------------------------------------------

std::string GetGainString(Gain gain)
{
    const auto code = static_cast<uint8_t>(gain);
    if (gain == Gain::NotAvailable) {
        return "<NA>";
    }
    if (!IsValidGain(gain)) {
        return NumberFallback(code);
    }
    std::ostringstream text;
    text << (code - 152) * 0.5 - 20;
    return text.str();
}

std::ostream& operator<<(std::ostream& os, Gain gain)
{
    return os << GetGainString(gain);
}

bool IsValidGain(Gain gain)
{
    const auto code = static_cast<uint8_t>(gain);
    return code >= 152 && code <= 232;
}

std::string GetDIMGainString(DIMGain gain)
{
    switch (gain) {
#define DIM_GAIN(code, name, text) \
    case DIMGain::name:            \
        return text;
#include "model/definitions/DIMGains.def"
#undef DIM_GAIN
    }
    return NumberFallback(static_cast<uint8_t>(gain));
}

std::ostream& operator<<(std::ostream& os, DIMGain gain)
{
    return os << GetDIMGainString(gain);
}

bool IsValidDIMGain(DIMGain gain)
{
    switch (gain) {
#define DIM_GAIN(code, name, text) case DIMGain::name:
#include "model/definitions/DIMGains.def"
#undef DIM_GAIN
        return true;
    }
    return false;
}

// ---- Frames and ports -------------------------------------------------------

std::ostream& operator<<(std::ostream& os, FrameType type)
{
    switch (type) {
#define FRAME_TYPE(value, name, text) \
    case FrameType::name:             \
        return os << text;
#include "model/definitions/FrameTypes.def"
#undef FRAME_TYPE
    }
    return os << NumberFallback(static_cast<uint8_t>(type));
}

std::ostream& operator<<(std::ostream& os, PortConnectionType type)
{
    const char* text = nullptr;
    switch (type) {
#define PORT_CONNECTION_TYPE(value, name, printed, tarn, halvo) \
    case PortConnectionType::name:                              \
        text = printed;                                         \
        break;
#include "model/definitions/PortConnectionTypes.def"
#undef PORT_CONNECTION_TYPE
    }
    if (text == nullptr) {
        return os << NumberFallback(static_cast<uint8_t>(type));
    }
    return os << text;
}

std::ostream& operator<<(std::ostream& os, CloudConnectionType type)
{
    switch (type) {
#define CLOUD_CONNECTION_TYPE(value, name, text) \
    case CloudConnectionType::name:              \
        return os << text;
#include "model/definitions/CloudConnectionTypes.def"
#undef CLOUD_CONNECTION_TYPE
    }
    return os << NumberFallback(static_cast<uint8_t>(type));
}

std::ostream& operator<<(std::ostream& os, PortDefaultViewMode mode)
{
    return os << (mode == PortDefaultViewMode::ByPanelType ? "ByPanelType" : "BySetupPage");
}

uint16_t GetMaxPortsPerType(bool isTARNFrame, PortConnectionType type)
{
    const auto index = static_cast<uint8_t>(type);
    if (index >= kPortLimitCount) {
        return 0;
    }
    return isTARNFrame ? kPortLimits[index].tarn : kPortLimits[index].halvo;
}

TAVMode& operator++(TAVMode& mode)
{
    mode = static_cast<TAVMode>(static_cast<uint8_t>(static_cast<uint8_t>(mode) + 1));
    return mode;
}

KORVMode& operator++(KORVMode& mode)
{
    mode = static_cast<KORVMode>(static_cast<uint8_t>(static_cast<uint8_t>(mode) + 1));
    return mode;
}

} // namespace IntercomDefinitions

namespace ResourceSpecificationDefinitions {

std::string GetResourceTypeString(Type type)
{
    switch (type) {
#define RESOURCE_SPECIFICATION_TYPE(value, name, text) \
    case Type::name:                                   \
        return text;
#include "model/definitions/ResourceSpecificationTypes.def"
#undef RESOURCE_SPECIFICATION_TYPE
    }
    return "Unknown";
}

std::ostream& operator<<(std::ostream& os, Type type)
{
    return os << GetResourceTypeString(type);
}

} // namespace ResourceSpecificationDefinitions

namespace RecordSizeDefinitions {

MIRELModes& operator++(MIRELModes& mode)
{
    mode = static_cast<MIRELModes>(static_cast<uint8_t>(static_cast<uint8_t>(mode) + 1));
    return mode;
}

} // namespace RecordSizeDefinitions

namespace Kelto {
namespace ColorDefinitions {

std::pair<uint32_t, uint32_t> GetDefaultFunctionTypeColor(IntercomDefinitions::FunctionType type)
{
    switch (static_cast<uint8_t>(type)) {
#define DEFAULT_COLOR_ROW(functionType, background, text) \
    case functionType:                                    \
        return {background, text};
#include "model/definitions/DefaultColors.def"
#undef DEFAULT_COLOR_ROW
    default:
        return {0xFFFFFF, 0xFFFFFF};
    }
}

} // namespace ColorDefinitions
} // namespace Kelto
