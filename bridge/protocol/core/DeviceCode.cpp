#include "core/DeviceCode.h"

namespace Kelto::KeltoProtocol {

namespace {

struct DeviceTexts {
    const char* name;
    const char* description;
};

bool Lookup(DeviceCode code, DeviceTexts& texts)
{
    switch (code) {
    case DEVICE_NONE:
        texts = {"", ""};
        return true;
    case DEVICE_FAMILY_1:
        texts = {"KELTO-1", "Kelto first generation matrix"};
        return true;
    case DEVICE_HESTRA:
        texts = {"HESTRA", "Hestra matrix"};
        return true;
    case DEVICE_VESK:
        texts = {"VESK", "Vesk matrix"};
        return true;
    case DEVICE_VARDO:
        texts = {"VARDO", "Vardo matrix"};
        return true;
    case DEVICE_FAMILY_5:
        texts = {"KELTO-5", "Kelto family 5 matrix"};
        return true;
    case DEVICE_FAMILY_6:
        texts = {"KELTO-6", "Kelto family 6 matrix"};
        return true;
    case DEVICE_FAMILY_7:
        texts = {"KELTO-7", "Kelto family 7 matrix"};
        return true;
    case DEVICE_SKARN:
    case DEVICE_SKARN_11:
        texts = {"SKARN", "Skarn matrix"};
        return true;
    case DEVICE_FAMILY_12:
        texts = {"KELTO-12", "Kelto family 12 matrix"};
        return true;
    case DEVICE_TARN:
        texts = {"TARN", "Tarn matrix"};
        return true;
    case DEVICE_HALVO:
        texts = {"HALVO", "Halvo matrix"};
        return true;
    case DEVICE_HALVO_SKARN:
        texts = {"HALVO/SKARN", "Halvo matrix with Skarn frames"};
        return true;
    }
    return false;
}

constexpr const char* kUnknown = "Unknown device type";

} // namespace

std::string GetDeviceCodeString(DeviceCode code)
{
    DeviceTexts texts{};
    return Lookup(code, texts) ? texts.name : kUnknown;
}

std::string GetDeviceCodeDescription(DeviceCode code)
{
    DeviceTexts texts{};
    return Lookup(code, texts) ? texts.description : kUnknown;
}

DeviceCode GetDeviceTypeFromFlags(bool vardo, bool vesk, bool hestra, bool skarn, bool tarn, bool halvo,
                                  bool halvoSkarn)
{
    if (tarn) {
        return DEVICE_TARN;
    }
    if (halvoSkarn) {
        return DEVICE_HALVO_SKARN;
    }
    if (skarn) {
        return DEVICE_SKARN;
    }
    if (vardo) {
        return DEVICE_VARDO;
    }
    if (vesk) {
        return DEVICE_VESK;
    }
    if (hestra) {
        return DEVICE_HESTRA;
    }
    if (halvo) {
        return DEVICE_HALVO;
    }
    return DEVICE_NONE;
}

} // namespace Kelto::KeltoProtocol
