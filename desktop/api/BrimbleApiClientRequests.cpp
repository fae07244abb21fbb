// Request operations on connection, login, ports, keys, resources, pending
// changes, workbooks and files. Each one: no connection, nothing at all;
// otherwise build the message as a local object and send it.

#include "api/BrimbleApiClient.h"

#include "api/WebsocketClient.h"
#include "messages/Messages.h"

#include <QDebug>


namespace zorvan_desktopclient {

using namespace BrimbleMessages;

namespace {

// Copied as they are, without zero-filling megabytes first.
std::vector<std::byte> toBytes(QByteArray const& bytes)
{
    const auto* begin = reinterpret_cast<const std::byte*>(bytes.constData());
    return std::vector<std::byte>(begin, begin + bytes.size());
}

} // namespace

Data::Resource BrimbleApiClient::CreateResource(int resourceIndex, int resourceType, int matrixIndex) const
{
    Data::Resource resource;
    resource.SetResourceIndex(resourceIndex);
    resource.SetResourceType(static_cast<BrimbleAPI::ResourceType>(resourceType));
    resource.SetMatrixIndex(matrixIndex);
    return resource;
}

Data::EnabledBoolState BrimbleApiClient::CreateEnabledBoolState(bool state) const
{
    return Data::EnabledBoolState(true, state);
}

void BrimbleApiClient::sendBare(BrimbleAPI::MessageTypes type, const char* logText)
{
    auto client = currentClient();
    if (!client)
        return;
    if (logText != nullptr)
        qDebug() << logText;
    send(client, ZorvanMessage(type));
}

void BrimbleApiClient::RequestEndpointInformation()
{
    sendBare(BrimbleAPI::MessageTypes::RequestEndpointInformation, "Requesting Brimble endpoint information");
}

void BrimbleApiClient::StartIntercomQuery()
{
    sendBare(BrimbleAPI::MessageTypes::IntercomQueryStart, "Starting query of available intercoms");
}

void BrimbleApiClient::StopIntercomQuery()
{
    sendBare(BrimbleAPI::MessageTypes::IntercomQueryStop, "Stopping query of available Intercoms");
}

void BrimbleApiClient::IntercomConnect(std::string const& intercomIp)
{
    auto client = currentClient();
    if (!client)
        return;
    forgetSpecialAssignment();
    // The bridge drops a connection's subscriptions with its intercom.
    subscriptionsOn(client).Clear();
    qDebug() << "Sending Intercom connect to " << intercomIp.c_str();
    SetIntercomRequest request;
    request.SetIntercomIP(intercomIp);
    send(client, request);
}

void BrimbleApiClient::IntercomDisconnect()
{
    auto client = currentClient();
    if (!client)
        return;
    forgetSpecialAssignment();
    subscriptionsOn(client).Clear();
    qDebug() << "Sending Intercom disconnect";
    send(client, ZorvanMessage(BrimbleAPI::MessageTypes::DisconnectIntercom));
}

void BrimbleApiClient::SetUsernameAuthorization(std::string const& username)
{
    auto client = currentClient();
    if (!client)
        return;
    qDebug() << "Sending Username Authorization for user " << username.c_str();
    SetUsernameAuthorizationRequest request;
    request.SetUsername(username);
    send(client, request);
}

void BrimbleApiClient::UnsecureLoginToIntercom(std::string const& intercomIp, std::string const& username,
                                               std::string const& password)
{
    auto client = currentClient();
    if (!client)
        return;
    qDebug() << "Sending Log In attempt for user " << username.c_str();
    LoginRequest request(false);
    request.SetIntercomIP(intercomIp);
    request.SetUsername(username);
    request.SetPassword(password);
    send(client, request);
}

void BrimbleApiClient::SecureLoginToIntercom(std::string const& intercomIp, std::string const& username,
                                             std::string const& password, std::string const& loginToken,
                                             std::string const& clientLoginToken)
{
    auto client = currentClient();
    if (!client)
        return;
    qDebug() << "Sending Log In attempt for user " << username.c_str();
    LoginRequest request(true);
    request.SetIntercomIP(intercomIp);
    request.SetUsername(username);
    request.SetPassword(username, loginToken, clientLoginToken, password);
    send(client, request);
}

void BrimbleApiClient::RequestKeyAssignmentResourceList()
{
    sendBare(BrimbleAPI::MessageTypes::ResourceListRequest, "Sending Key Assignment Resource List Request");
}

void BrimbleApiClient::RequestMatrixList()
{
    sendBare(BrimbleAPI::MessageTypes::MatrixListRequest, "Sending Matrix List Request");
}

void BrimbleApiClient::RequestColors()
{
    sendBare(BrimbleAPI::MessageTypes::ColorsRequest, "Sending Colors Request");
}

void BrimbleApiClient::GetPortByIndex(int portIndex, int requestId)
{
    auto client = currentClient();
    if (!client)
        return;
    PortRequest request(portIndex);
    request.SetRequestId(requestId);
    send(client, request);
    held(client, BrimbleAPI::UnsubscribeType::Port, portIndex, requestId);
}

void BrimbleApiClient::GetKeyPanelByIndex(int portIndex, int keyPanelIndex, int requestId)
{
    auto client = currentClient();
    if (!client)
        return;
    KeyPanelRequest request(portIndex, keyPanelIndex);
    request.SetRequestId(requestId);
    send(client, request);
}

void BrimbleApiClient::GetSetupPageByIndex(int portIndex, int pageIndex, int requestId)
{
    auto client = currentClient();
    if (!client)
        return;
    SetupPageRequest request(portIndex, pageIndex);
    request.SetRequestId(requestId);
    send(client, request);
}

void BrimbleApiClient::RequestLabelChange(std::string const& label, int portIndex, int pageIndex, int keyIndex)
{
    auto client = currentClient();
    if (!client)
        return;
    Data::Key key(keyIndex);
    key.SetLabel(label);
    KeyChangeRequest request({Data::KeyChange(portIndex, pageIndex, key)});
    send(client, request);
}

void BrimbleApiClient::sendKeyChange(std::vector<Data::KeyChange> const& keyChanges, bool log)
{
    auto client = currentClient();
    if (!client)
        return;
    KeyChangeRequest request(keyChanges);
    specialAssignmentCache_ = std::make_unique<KeyChangeRequest>(request.GetKeyChanges());
    if (log)
        qDebug() << "RequestKeyChange::";
    send(client, request);
}

void BrimbleApiClient::RequestKeyChange(Data::KeyAssignment const& assignment, int portIndex, int pageIndex,
                                        int keyIndex, BrimbleAPI::KeyAssignmentLevelDirection direction)
{
    Data::Key key(keyIndex);
    if (static_cast<int>(direction) == 0)
        key.SetTxKeyAssignments({assignment});
    else
        key.SetRxKeyAssignments({assignment});
    sendKeyChange({Data::KeyChange(portIndex, pageIndex, key)}, false);
}

void BrimbleApiClient::RequestKeyChange(std::vector<Data::KeyChange> const& keyChanges)
{
    sendKeyChange(keyChanges, true);
}

void BrimbleApiClient::RequestKeyChange(Data::KeyChange const& keyChange)
{
    sendKeyChange({keyChange}, true);
}

void BrimbleApiClient::SendSpecialAssignmentCache()
{
    auto client = currentClient();
    if (!client || !specialAssignmentCache_)
        return;
    specialAssignmentCache_->SetForce(true);
    send(client, *specialAssignmentCache_);
}

void BrimbleApiClient::TurnKeyOnOff(int portIndex, int keyPanelIndex, int keyIndex,
                                    BrimbleAPI::KeyAssignmentLevelDirection direction, bool active)
{
    auto client = currentClient();
    if (!client)
        return;
    KeyActivityChangeRequest request(portIndex, keyPanelIndex, keyIndex, direction, active);
    send(client, request);
}

void BrimbleApiClient::UpdateKeyAssignment(KeyUpdate const& update)
{
    auto client = currentClient();
    if (!client)
        return;
    send(client, update);
}

void BrimbleApiClient::RequestPortModelPropertyChange(Data::Port const& port)
{
    auto client = currentClient();
    if (!client)
        return;
    PortChangeRequest request(port);
    send(client, request);
}

void BrimbleApiClient::RequestSetupPageAssignmentChange(int keyPanelIndex, int setupPageIndex, int portIndex)
{
    if (!currentClient())
        return;
    Data::KeyPanelInfo info(keyPanelIndex);
    info.SetSetupPageIndex(setupPageIndex);
    Data::Port port(portIndex);
    port.SetKeyPanelInfo({info});
    RequestPortModelPropertyChange(port);
}

void BrimbleApiClient::sendPortField(int portIndex, void (*set)(Data::Port&, bool), bool state)
{
    Data::Port port(portIndex);
    set(port, state);
    RequestPortModelPropertyChange(port);
}

// On/off port settings: one field of a Port record, sent as an enabled state.
#define ORVEL_PORT_SWITCH(Operation, Setter)                                                    \
    void BrimbleApiClient::Operation(int portIndex, bool state)                                 \
    {                                                                                           \
        sendPortField(portIndex, [](Data::Port& port, bool on) {                               \
            port.Setter(Data::EnabledBoolState(true, on));                                      \
        }, state);                                                                              \
    }
ORVEL_PORT_SWITCH(RequestForceToneChange, SetToneEnabled)
ORVEL_PORT_SWITCH(RequestKeypanelPrivacyChange, SetKeyPanelPrivacy)
ORVEL_PORT_SWITCH(RequestPortIsBRASKChange, SetPortIsBrask)
ORVEL_PORT_SWITCH(RequestBRASKDialOutRestrictChange, SetBraskDialOutRestrict)
ORVEL_PORT_SWITCH(RequestKeyLabelsEnabledChange, SetKeyLabelsEnabled)
ORVEL_PORT_SWITCH(RequestDoNotInterruptChange, SetDoNotInterrupt)
ORVEL_PORT_SWITCH(RequestPriorityCallMinimumVolumeEnabledChange, SetPriorityCallVolume)
ORVEL_PORT_SWITCH(RequestKeypanelMirroringChange, SetKeyPanelMirroring)
ORVEL_PORT_SWITCH(RequestRemoteAssignmentGainsEnabledChange, SetRemoteAssignmentGains)
#undef ORVEL_PORT_SWITCH

void BrimbleApiClient::RequestSetupPageRestrictedChange(bool state, int portIndex)
{
    Data::Port port(portIndex);
    port.SetSetupPageRestrict(CreateEnabledBoolState(state));
    RequestPortModelPropertyChange(port);
}

void BrimbleApiClient::RequestDefaultViewMode(int portIndex, BrimbleAPI::PortDefaultViewMode mode)
{
    Data::Port port(portIndex);
    port.SetDefaultViewMode(mode);
    RequestPortModelPropertyChange(port);
}

void BrimbleApiClient::RequestPriorityCallMinimumVolumeGainChange(int portIndex, int gain)
{
    Data::Port port(portIndex);
    port.SetPriorityCallVolumeGain(gain);
    RequestPortModelPropertyChange(port);
}

void BrimbleApiClient::sendResourceChange(Data::Resource const& resource)
{
    RequestResourceNameListChange({resource});
}

// On/off resource settings: one field of a Resource record.
#define ORVEL_RESOURCE_SWITCH(Operation, Setter)                                                 \
    void BrimbleApiClient::Operation(bool state, int resourceIndex, int resourceType, int matrixIndex) \
    {                                                                                            \
        Data::Resource resource = CreateResource(resourceIndex, resourceType, matrixIndex);      \
        resource.Setter(CreateEnabledBoolState(state));                                          \
        sendResourceChange(resource);                                                            \
    }
ORVEL_RESOURCE_SWITCH(RequestLocalKeypanelsChange, SetScrollLocal)
ORVEL_RESOURCE_SWITCH(RequestDefaultLatchChange, SetLatch)
ORVEL_RESOURCE_SWITCH(RequestRemoteClientsChange, SetScrollKeltoEdit)
ORVEL_RESOURCE_SWITCH(RequestRemoteKeyPanelsChange, SetScrollTrunk)
ORVEL_RESOURCE_SWITCH(RequestTAVChange, SetScrollTavMirel)
#undef ORVEL_RESOURCE_SWITCH

void BrimbleApiClient::sendAlphaChange(const char* operation, QString const& text, int alphaLength, bool unicode,
                                       Data::Resource resource, bool trunked)
{
    if (!currentClient())
        return;
    const std::string name = text.toStdString();
    Data::Alphas alphas;
    bool valid = true;
    switch (alphaLength) {
    case 4:
        alphas.SetAlpha4(name);
        break;
    case 6:
        alphas.SetAlpha6(name);
        break;
    case 8:
        if (unicode)
            alphas.SetAlpha8U(name);
        else
            alphas.SetAlpha8(name);
        break;
    default:
        valid = false;
        qDebug() << "Invalid Alpha Length parameter for" << operation;
        break;
    }
    if (valid) {
        if (trunked)
            resource.SetTrunkedAlphas(alphas);
        else
            resource.SetAlphas(alphas);
    }
    sendResourceChange(resource);
}

void BrimbleApiClient::RequestAlphaChange(QString const& text, int alphaLength, bool unicode, int resourceIndex,
                                          int resourceType, int matrixIndex)
{
    sendAlphaChange("RequestAlphaChange", text, alphaLength, unicode,
                    CreateResource(resourceIndex, resourceType, matrixIndex), false);
}

void BrimbleApiClient::RequestInputAlphaChange(QString const& text, int alphaLength, bool unicode,
                                               int resourceIndex)
{
    sendAlphaChange("RequestInputAlphaChange", text, alphaLength, unicode,
                    CreateResource(resourceIndex, static_cast<int>(BrimbleAPI::ResourceType::InputAlpha), 0), false);
}

void BrimbleApiClient::RequestTrunkAlphaChange(QString const& text, int alphaLength, bool unicode,
                                               int resourceIndex, int resourceType, int matrixIndex)
{
    sendAlphaChange("RequestTrunkAlphaChange", text, alphaLength, unicode,
                    CreateResource(resourceIndex, resourceType, matrixIndex), true);
}

void BrimbleApiClient::RequestDescriptionChange(QString const& text, int resourceIndex, int resourceType,
                                                int matrixIndex, bool extended)
{
    Data::Resource resource = CreateResource(resourceIndex, resourceType, matrixIndex);
    if (extended)
        resource.SetDescriptionEx(text.toStdString());
    else
        resource.SetDescription(text.toStdString());
    sendResourceChange(resource);
}

void BrimbleApiClient::RequestResourceNameListChange(std::vector<Data::Resource> const& resources)
{
    auto client = currentClient();
    if (!client)
        return;
    ResourceChangeRequest request;
    request.SetResources(resources);
    send(client, request);
}

void BrimbleApiClient::RequestResetResourceToDefault(std::vector<Data::Resource> const& resources)
{
    auto client = currentClient();
    if (!client)
        return;
    ResourceResetRequest request;
    request.SetResources(resources);
    send(client, request);
}

void BrimbleApiClient::RequestGlobalDuplicateAlphaCheck()
{
    auto client = currentClient();
    if (!client)
        return;
    send(client, DuplicateAlphaCheckRequest());
}

void BrimbleApiClient::RequestResourceDuplicateAlphaCheck(Data::Resource const& resource)
{
    auto client = currentClient();
    if (!client)
        return;
    DuplicateAlphaCheckRequest request;
    request.SetResource(resource);
    send(client, request);
}

void BrimbleApiClient::RequestExcelExport()
{
    auto client = currentClient();
    if (!client)
        return;
    send(client, ExportExcelRequest());
}

void BrimbleApiClient::ImportExcel(QByteArray const& workbook, bool forceAsciiToUppercase,
                                   bool forceUnicodeToUppercase)
{
    auto client = currentClient();
    if (!client)
        return;
    // The workbook is shared, not copied, until the connection's thread builds the message.
    sendBuilt(client, [workbook, forceAsciiToUppercase, forceUnicodeToUppercase] {
        auto request = std::make_shared<ImportExcelRequest>();
        request->SetFileContents(toBytes(workbook));
        request->SetForceASCIIToUppercase(forceAsciiToUppercase);
        request->SetForceUnicodeToUppercase(forceUnicodeToUppercase);
        return request;
    });
}

void BrimbleApiClient::PreviewChanges()
{
    sendBare(BrimbleAPI::MessageTypes::PreviewChanges);
}

void BrimbleApiClient::sendChange(BrimbleAPI::ChangeType type)
{
    auto client = currentClient();
    if (!client)
        return;
    send(client, ChangeRequest(type));
}

void BrimbleApiClient::sendChange(BrimbleAPI::ChangeType type, BrimbleAPI::ResourceType resourceType,
                                  QList<int> const& indexes)
{
    auto client = currentClient();
    if (!client)
        return;
    ChangeRequest request(type);
    for (int index : indexes)
        request.GetResources().emplace_back(resourceType, index);
    send(client, request);
}

using CT = BrimbleAPI::ChangeType;
using RT = BrimbleAPI::ResourceType;

void BrimbleApiClient::ApplyAllChanges() { sendChange(CT::AllChanges); }
void BrimbleApiClient::ClearChanges() { sendChange(CT::ClearAll); }
void BrimbleApiClient::RequestPendingChangeCounts() { sendChange(CT::ClearResourceSpecific); }
void BrimbleApiClient::ApplyChanges(RT type, QList<int> const& indexes) { sendChange(CT::ResourceSpecific, type, indexes); }
void BrimbleApiClient::RequestClearResourceChanges(RT type, QList<int> const& indexes)
{
    sendChange(CT::ClearResourceSpecific, type, indexes);
}
void BrimbleApiClient::ClearPortChanges(QList<int> const& indexes) { RequestClearResourceChanges(RT::PointToPoint, indexes); }
void BrimbleApiClient::ClearPartyLineChanges(QList<int> const& indexes) { RequestClearResourceChanges(RT::PartyLine, indexes); }
void BrimbleApiClient::ClearIfbChanges(QList<int> const& indexes) { RequestClearResourceChanges(RT::IFB, indexes); }
void BrimbleApiClient::ClearSpecialListChanges(QList<int> const& indexes) { RequestClearResourceChanges(RT::SpecialList, indexes); }
void BrimbleApiClient::ClearAssignmentGroupChanges(QList<int> const& indexes) { RequestClearResourceChanges(RT::AGRP, indexes); }
void BrimbleApiClient::ClearIFBSpecialListChanges(QList<int> const& indexes) { RequestClearResourceChanges(RT::IFBSL, indexes); }
void BrimbleApiClient::ApplyNamesEditorChanges() { sendChange(CT::ResourceSpecificNames); }

void BrimbleApiClient::ClearNamesEditorChanges(std::vector<Data::ResourceAddress> const& addresses)
{
    auto client = currentClient();
    if (!client)
        return;
    ChangeRequest request(CT::ClearResourceSpecificNames);
    request.SetResources(addresses);
    send(client, request);
}

void BrimbleApiClient::ApplyPortOutputChanges(QList<int> const& portIndexes) { sendChange(CT::PortOutputGain, RT::PointToPoint, portIndexes); }
void BrimbleApiClient::ClearOutputGainChanges(QList<int> const& portIndexes) { sendChange(CT::PortOutputGainClear, RT::PointToPoint, portIndexes); }
void BrimbleApiClient::ApplyConfigurationChanges() { sendChange(CT::IntercomConfiguration); }
void BrimbleApiClient::ClearConfigurationChanges() { sendChange(CT::IntercomConfigurationClear); }
void BrimbleApiClient::ApplyIntercomNameChanges() { sendChange(CT::IntercomName); }
void BrimbleApiClient::ClearIntercomNameChanges() { sendChange(CT::IntercomNameClear); }
void BrimbleApiClient::ApplyPortAllocationChanges() { sendChange(CT::PortAllocation); }
void BrimbleApiClient::ClearPortAllocationChanges() { sendChange(CT::PortAllocationClear); }
void BrimbleApiClient::ApplyFrameMappingChanges() { sendChange(CT::FrameMapping); }
void BrimbleApiClient::ClearFrameMappingChanges() { sendChange(CT::FrameMappingClear); }

void BrimbleApiClient::OpenFileRequest(std::string const& fileName, QByteArray const& contents)
{
    OpenFileRequest(fileName, [contents]() -> std::optional<std::vector<std::byte>> { return toBytes(contents); });
}

void BrimbleApiClient::OpenFileRequest(std::string const& fileName, FileBytesReader read)
{
    auto client = currentClient();
    if (!client || !read)
        return;
    sendBuilt(client, [fileName, read = std::move(read)]() -> std::shared_ptr<const ZorvanMessage> {
        std::optional<std::vector<std::byte>> bytes = read();
        if (!bytes)
            return nullptr;
        auto request = std::make_shared<BrimbleMessages::OpenFileRequest>();
        request->SetFilename(fileName);
        request->GetData() = std::move(*bytes);
        return request;
    });
}

void BrimbleApiClient::SaveFileRequest(const QString& target)
{
    auto client = currentClient();
    if (!client)
        return;
    saveTargets_.push_back(target);
    send(client, BrimbleMessages::SaveFileRequest());
}

QString BrimbleApiClient::takeSaveTarget()
{
    if (saveTargets_.empty())
        return QString();
    QString target = saveTargets_.front();
    saveTargets_.pop_front();
    return target;
}

void BrimbleApiClient::MergeFileRequest(std::string const& fileName, QByteArray const& contents, bool forceMerge,
                                        int requestId)
{
    auto client = currentClient();
    if (!client)
        return;
    sendBuilt(client, [fileName, contents, forceMerge, requestId] {
        auto request = std::make_shared<MergeConfigurationFileRequest>();
        request->SetRequestId(requestId);
        request->SetFilename(fileName);
        request->GetData() = toBytes(contents);
        request->SetForceMerge(forceMerge);
        return request;
    });
}

void BrimbleApiClient::CancelOperationRequest()
{
    sendBare(BrimbleAPI::MessageTypes::CancelOperation);
}

} // namespace zorvan_desktopclient
