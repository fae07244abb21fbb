#pragma once

#include "EntityEnums.h"

namespace zorvan_desktopclient {

// How a keypanel model's keys sit on the device: its form factor and the
// rows and columns of its key grid. Static and pure.
class DeviceViewService {
public:
    static FormFactorType::Type GetFormFactor(KeyPanelType::Type type);
    static int getRowsFromFormFactor(FormFactorType::Type formFactor);
    static int getColumnsFromFormFactor(FormFactorType::Type formFactor);
};

} // namespace zorvan_desktopclient
