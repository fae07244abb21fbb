#include "handlers/configuration/IntercomDefinitions.h"

namespace zorvan_desktopclient {

namespace {
const char* const NoChannel = "<no channel>";
constexpr int TwoWire = 3;
} // namespace

QString IntercomDefinitions::GetConnectionTypeString(int connectionType)
{
    switch (connectionType) {
    case 0: return QStringLiteral("<unallocated>");
    case 1: return QStringLiteral("QUENZA");
    case 2: return QStringLiteral("Test");
    case 3: return QStringLiteral("2W");
    case 4: return QStringLiteral("PELK");
    case 5: return QStringLiteral("VRX");
    case 6: return QStringLiteral("MADI");
    case 7: return QStringLiteral("AES");
    case 9: return QStringLiteral("PGM");
    case 10: return QStringLiteral("SA");
    case 11: return QStringLiteral("TIE");
    case 12: return QStringLiteral("TARN");
    case 13: return QStringLiteral("MAX");
    default: return QStringLiteral("UNKNOWN");
    }
}

QString IntercomDefinitions::GetCloudConnectionTypeString(int cloudConnectionType)
{
    switch (cloudConnectionType) {
    case 3: return QStringLiteral("PELK");
    case 4: return QStringLiteral("Mobile User");
    case 5: return QStringLiteral("NDI");
    default: return QStringLiteral("UNKNOWN");
    }
}

namespace {

// One table for both directions: client value, bridge number.
constexpr struct {
    CloudConnectionType::Type type;
    int bridge;
} CloudConnectionNumbers[] = {
    {CloudConnectionType::PELK, 3}, {CloudConnectionType::MOBILE_USER, 4}, {CloudConnectionType::NDI, 5}};

} // namespace

bool IntercomDefinitions::CloudConnectionTypeFromBridge(int bridgeNumber, CloudConnectionType::Type* type)
{
    for (const auto& row : CloudConnectionNumbers) {
        if (row.bridge == bridgeNumber) {
            *type = row.type;
            return true;
        }
    }
    return false;
}

int IntercomDefinitions::CloudConnectionTypeToBridge(CloudConnectionType::Type type)
{
    for (const auto& row : CloudConnectionNumbers) {
        if (row.type == type)
            return row.bridge;
    }
    return -1;
}

QString IntercomDefinitions::GetPortChannel(int connectionType, int allocationIndex)
{
    if (allocationIndex == -1)
        return QString::fromLatin1(NoChannel);
    if (connectionType == TwoWire)
        return Get2WChannelText(allocationIndex);
    return QString::number(allocationIndex + 1);
}

QString IntercomDefinitions::Get2WChannelText(int allocationIndex)
{
    switch (allocationIndex) {
    case 0: return QStringLiteral("CH A");
    case 1: return QStringLiteral("CH B");
    default: return QString::fromLatin1(NoChannel);
    }
}

QString IntercomDefinitions::GetWarningAsString(int warning)
{
    switch (warning) {
    case 1: return QStringLiteral("Port type is unknown (frame not connected).");
    case 2: return QStringLiteral("Port is unallocated.");
    case 3: return QStringLiteral("Trunk port is unallocated.");
    case 4: return QStringLiteral("No channel assigned.");
    case 5: return QStringLiteral("Port is unlicensed.");
    case 6: return QStringLiteral("Trunk port is unlicensed.");
    case 7: return QStringLiteral("Duplicate channel allocation.");
    case 8: return QStringLiteral("Too many instances of this port type.");
    default: return QString();
    }
}

} // namespace zorvan_desktopclient
