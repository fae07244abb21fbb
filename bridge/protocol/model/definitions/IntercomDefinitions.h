#pragma once

// Value vocabulary shared by the matrix protocol, the configuration file and
// the protocol model. The numbers travel unchanged in messages and files.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace IntercomDefinitions {

// ---- Function types -------------------------------------------------------

enum class FunctionType : uint8_t {
#define FUNCTION_TYPE(value, name, text) name = value,
#include "model/definitions/FunctionTypes.def"
#undef FUNCTION_TYPE
    // Values that exist on the wire without a printed text.
    Reserved42 = 42,
    Reserved66 = 66,
    Reserved77 = 77,
    // No function (an empty key level, a default address).
    NotSet = 0xFF,
};

std::string GetFunctionTypeString(FunctionType type);
std::ostream& operator<<(std::ostream& os, FunctionType type);
// Step by one, modulo 256; unnamed values are not skipped.
FunctionType& operator++(FunctionType& type);
FunctionType& operator--(FunctionType& type);

std::vector<FunctionType> GetKeyAssignableFunctionTypes();

bool DoesFunctionTypeUseAlphas(FunctionType type);
bool DoesFunctionTypeUseTrunkedAlphas(FunctionType type);
bool DoesFunctionTypeSupportDescription(FunctionType type);
bool DoesFunctionTypeSupportExtendedDescription(FunctionType type);
bool DoesFunctionTypeUseColors(FunctionType type);
bool DoesFunctionTypeSupportScrolls(FunctionType type);
bool DoesFunctionTypeSupportLocalScroll(FunctionType type);
bool DoesFunctionTypeSupportUniversalScroll(FunctionType type);
bool DoesFunctionTypeSupportKeltoScroll(FunctionType type);
bool DoesFunctionTypeSupportTAVScroll(FunctionType type);
bool DoesFunctionTypeSupportLatchDisable(FunctionType type);

// ---- Alpha sizes ------------------------------------------------------------

enum class AlphaSize : uint8_t {
    Default = 0,
    Four = 1,
    Six = 2,
    Eight = 3,
    EightWide = 4,
    Unknown = 255,
};

// Encoded size (4, 6, 8, 16) of a named size; 0 for every other value.
uint8_t GetAlphaSize(AlphaSize size);
// Size from its encoded byte; 255 (Unknown) for every byte without one.
AlphaSize GetEncodedAlphaSize(uint8_t encodedSize);
std::string GetAlphaSizeString(AlphaSize size);
std::ostream& operator<<(std::ostream& os, AlphaSize size);
AlphaSize& operator++(AlphaSize& size);
AlphaSize& operator--(AlphaSize& size);

// ---- Special functions ----------------------------------------------------

enum class SpecialFunctionNumber : uint8_t {
#define SPECIAL_FUNCTION(number, name, alpha, description, direction) name = number,
#include "model/definitions/SpecialFunctions.def"
#undef SPECIAL_FUNCTION
};

constexpr uint8_t SPECIAL_FUNCTION_COUNT = 12;

std::string GetSpecialFunctionAlpha(SpecialFunctionNumber number);
std::string GetSpecialFunctionDescription(SpecialFunctionNumber number);
SpecialFunctionNumber& operator++(SpecialFunctionNumber& number);

// ---- Keys and restrictions ------------------------------------------------

enum class KeypanelLayerDirection : uint32_t {
    Talk = 0,
    Listen = 1,
};

std::ostream& operator<<(std::ostream& os, KeypanelLayerDirection direction);

bool ValidateSpecialFunctionToKeyAssignmentDirection(SpecialFunctionNumber number,
                                                     KeypanelLayerDirection direction);

// Scroll restrictions of a function; a set bit keeps it out of that list.
enum class Restriction : uint8_t {
    None = 0,
    LocalScroll = 1,
    UniversalScroll = 2,
    KeltoScroll = 4,
    TAVScroll = 8,
};

constexpr Restriction operator|(Restriction a, Restriction b)
{
    return static_cast<Restriction>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr Restriction operator&(Restriction a, Restriction b)
{
    return static_cast<Restriction>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr bool HasRestriction(Restriction set, Restriction bit)
{
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(bit)) != 0;
}

// Colour bits of the function colour messages.
enum class ColorTarget : uint8_t {
    Background = 1,
    Text = 4,
};

enum class VolumeType : uint8_t {
    NotSet = 0,
    Crosspoint = 1,
    PartyLine = 2,
};

// Configuration flag bits of an intercom (two 16-bit halves on the wire).
using ConfigFlags = uint32_t;

// ---- Gains ------------------------------------------------------------------

// Gain code: 152..232 are -20..+20 dB in 0.5 dB steps, 255 is no gain.
enum class Gain : uint8_t {
    Minimum = 152,
    Zero = 192,
    Maximum = 232,
    NotAvailable = 255,
};

std::string GetGainString(Gain gain);
std::ostream& operator<<(std::ostream& os, Gain gain);
bool IsValidGain(Gain gain);

enum class DIMGain : uint8_t {
#define DIM_GAIN(code, name, text) name = code,
#include "model/definitions/DIMGains.def"
#undef DIM_GAIN
};

std::string GetDIMGainString(DIMGain gain);
std::ostream& operator<<(std::ostream& os, DIMGain gain);
bool IsValidDIMGain(DIMGain gain);

// ---- Frames and ports -------------------------------------------------------

enum class FrameType : uint8_t {
#define FRAME_TYPE(value, name, text) name = value,
#include "model/definitions/FrameTypes.def"
#undef FRAME_TYPE
};

std::ostream& operator<<(std::ostream& os, FrameType type);

enum class PortConnectionType : uint8_t {
#define PORT_CONNECTION_TYPE(value, name, text, tarn, halvo) name = value,
#include "model/definitions/PortConnectionTypes.def"
#undef PORT_CONNECTION_TYPE
};

std::ostream& operator<<(std::ostream& os, PortConnectionType type);

enum class CloudConnectionType : uint8_t {
#define CLOUD_CONNECTION_TYPE(value, name, text) name = value,
#include "model/definitions/CloudConnectionTypes.def"
#undef CLOUD_CONNECTION_TYPE
};

std::ostream& operator<<(std::ostream& os, CloudConnectionType type);

enum class PortDefaultViewMode : uint32_t {
    BySetupPage = 0,
    ByPanelType = 1,
};

std::ostream& operator<<(std::ostream& os, PortDefaultViewMode mode);

// Most ports of one connection type in a frame; 0 where the type has none.
uint16_t GetMaxPortsPerType(bool isTARNFrame, PortConnectionType type);

// Result code of a frame mapping set request, passed through unchanged.
enum class FrameTableSetResultCode : uint8_t {
    NotReceived = 255,
};

constexpr uint16_t MAX_TAV4186 = 64;

enum class TAVMode : uint8_t {
    Mode0 = 0,
    Mode1 = 1,
};
TAVMode& operator++(TAVMode& mode);

enum class KORVMode : uint8_t {
    Mode0 = 0,
    Mode1 = 1,
};
KORVMode& operator++(KORVMode& mode);

// ---- Colours ----------------------------------------------------------------

// A colour that is not given: use the default of its function type.
constexpr uint32_t DEFAULT_COLOR = 0xFFFFFFFF;

} // namespace IntercomDefinitions

namespace ResourceSpecificationDefinitions {

enum class Type : uint32_t {
#define RESOURCE_SPECIFICATION_TYPE(value, name, text) name = value,
#include "model/definitions/ResourceSpecificationTypes.def"
#undef RESOURCE_SPECIFICATION_TYPE
};

std::string GetResourceTypeString(Type type);
std::ostream& operator<<(std::ostream& os, Type type);

} // namespace ResourceSpecificationDefinitions

namespace RecordSizeDefinitions {

// Modes of the listen-control panels of the MIREL family (0, 1, 2).
enum class MIRELModes : uint8_t {
    Mode0 = 0,
    Mode1 = 1,
    Mode2 = 2,
};
constexpr uint8_t MIREL_MODE_COUNT = 3;

MIRELModes& operator++(MIRELModes& mode);

} // namespace RecordSizeDefinitions

namespace Kelto {
namespace ColorDefinitions {

// Default (background, text) colour pair of a function type; white on white
// for a type without one.
std::pair<uint32_t, uint32_t> GetDefaultFunctionTypeColor(IntercomDefinitions::FunctionType type);

} // namespace ColorDefinitions
} // namespace Kelto
