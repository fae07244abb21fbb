#pragma once

#include <cstdint>
#include <string>

namespace Kelto::KeltoProtocol {

// The model family by which a matrix identifies itself.
enum DeviceCode : uint8_t {
    DEVICE_NONE = 0,
    DEVICE_FAMILY_1 = 1,
    DEVICE_HESTRA = 2,
    DEVICE_VESK = 3,
    DEVICE_VARDO = 4,
    DEVICE_FAMILY_5 = 5,
    DEVICE_FAMILY_6 = 6,
    DEVICE_FAMILY_7 = 7,
    DEVICE_SKARN = 10,
    DEVICE_SKARN_11 = 11,
    DEVICE_FAMILY_12 = 12,
    DEVICE_TARN = 13,
    DEVICE_HALVO = 14,
    DEVICE_HALVO_SKARN = 15,
};

// Short name of the family (0: empty; unknown: "Unknown device type").
std::string GetDeviceCodeString(DeviceCode code);
// Longer description of the family (0: empty; unknown: "Unknown device type").
std::string GetDeviceCodeDescription(DeviceCode code);
// The code from the identification answer's family tests (vardo, vesk,
// hestra, skarn, tarn) and two flags only configuration files supply; the
// first true flag in the order 5, 7, 4, 1, 2, 3, 6 decides.
DeviceCode GetDeviceTypeFromFlags(bool vardo, bool vesk, bool hestra, bool skarn, bool tarn, bool halvo,
                                  bool halvoSkarn);

} // namespace Kelto::KeltoProtocol
