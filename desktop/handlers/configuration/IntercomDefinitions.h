#pragma once

#include <QString>

namespace zorvan_desktopclient {

// Display texts of port allocation values: connection types, cloud
// connection types, channels and allocation warnings.
class IntercomDefinitions {
public:
    static QString GetConnectionTypeString(int connectionType);
    // Takes the bridge's own cloud connection numbers.
    static QString GetCloudConnectionTypeString(int cloudConnectionType);
    static QString GetPortChannel(int connectionType, int allocationIndex);
    static QString Get2WChannelText(int allocationIndex);
    static QString GetWarningAsString(int warning);
};

} // namespace zorvan_desktopclient
