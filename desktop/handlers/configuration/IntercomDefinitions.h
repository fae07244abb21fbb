#pragma once

#include "EntityEnums.h"

#include <QString>

namespace zorvan_desktopclient {

// Display texts of port allocation values: connection types, cloud
// connection types, channels and allocation warnings.
class IntercomDefinitions {
public:
    static QString GetConnectionTypeString(int connectionType);
    // Takes the bridge's own cloud connection numbers.
    static QString GetCloudConnectionTypeString(int cloudConnectionType);
    // The bridge numbers cloud connection types otherwise than the client's
    // enumeration (3 PELK, 4 mobile user, 5 NDI); its other numbers have no
    // client value, and false is returned for them.
    static bool CloudConnectionTypeFromBridge(int bridgeNumber, CloudConnectionType::Type* type);
    static int CloudConnectionTypeToBridge(CloudConnectionType::Type type);
    static QString GetPortChannel(int connectionType, int allocationIndex);
    static QString Get2WChannelText(int allocationIndex);
    static QString GetWarningAsString(int warning);
};

} // namespace zorvan_desktopclient
