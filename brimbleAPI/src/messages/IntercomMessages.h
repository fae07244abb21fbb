#pragma once

#include "Enumerations.h"
#include "ZorvanMessage.h"
#include "data/DetectedDevice.h"
#include "data/IntercomConfigurationPreview.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace BrimbleMessages {

// Chooses the intercom that the connection works on.
class SetIntercomRequest : public ZorvanMessage {
public:
    SetIntercomRequest();
    ORVEL_MESSAGE_IO_DECL(SetIntercomRequest)

    std::string GetIntercomIP() const { return intercomIP_; }
    void SetIntercomIP(std::string_view address) { intercomIP_ = address; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("intercomIP", self.intercomIP_);
    }

    std::string intercomIP_;
};

// The state of the connection to the chosen intercom, with a preview of its configuration.
class SetIntercomResponse : public ZorvanMessage {
public:
    SetIntercomResponse();
    ORVEL_MESSAGE_IO_DECL(SetIntercomResponse)

    BrimbleAPI::IntercomStatus GetStatus() const { return status_; }
    void SetStatus(BrimbleAPI::IntercomStatus status) { status_ = status; }
    Data::IntercomConfigurationPreview& GetPreview() { return preview_; }
    const Data::IntercomConfigurationPreview& GetPreview() const { return preview_; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("status", self.status_);
        visit("data", self.preview_);
    }

    BrimbleAPI::IntercomStatus status_ = static_cast<BrimbleAPI::IntercomStatus>(0);
    Data::IntercomConfigurationPreview preview_;
};

// One discovery reply: the device found.
class IntercomQueryResponse : public ZorvanMessage {
public:
    IntercomQueryResponse();
    ORVEL_MESSAGE_IO_DECL(IntercomQueryResponse)

    std::vector<Data::DetectedDevice> GetDetectedDevices() const { return detectedDevices_; }
    void SetDetectedDevices(const std::vector<Data::DetectedDevice>& devices) { detectedDevices_ = devices; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("detectedDevices", self.detectedDevices_);
    }

    std::vector<Data::DetectedDevice> detectedDevices_;
};

// The intercom session's connection or authorisation state changed.
class IntercomStatusChanged : public ZorvanMessage {
public:
    IntercomStatusChanged();
    ORVEL_MESSAGE_IO_DECL(IntercomStatusChanged)

    BrimbleAPI::IntercomStatus GetStatus() const { return status_; }
    void SetStatus(BrimbleAPI::IntercomStatus status) { status_ = status; }
    bool GetConfigStructureChanged() const { return configStructureChanged_; }
    void SetConfigStructureChanged(bool changed) { configStructureChanged_ = changed; }
    bool GetCapabilitiesChanged() const { return capabilitiesChanged_; }
    void SetCapabilitiesChanged(bool changed) { capabilitiesChanged_ = changed; }
    bool GetPendingChangesPresent() const { return pendingChangesPresent_; }
    void SetPendingChangesPresent(bool present) { pendingChangesPresent_ = present; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("status", self.status_);
        visit("configStructureChanged", self.configStructureChanged_);
        visit("capabilitiesChanged", self.capabilitiesChanged_);
        visit("pendingChangesPresent", self.pendingChangesPresent_);
    }

    BrimbleAPI::IntercomStatus status_ = static_cast<BrimbleAPI::IntercomStatus>(0);
    bool configStructureChanged_ = false;
    bool capabilitiesChanged_ = false;
    bool pendingChangesPresent_ = false;
};

// Asks for the tokens of the secure login of one user.
class SetUsernameAuthorizationRequest : public ZorvanMessage {
public:
    SetUsernameAuthorizationRequest();
    ORVEL_MESSAGE_IO_DECL(SetUsernameAuthorizationRequest)

    std::string GetUsername() const { return username_; }
    void SetUsername(std::string_view username) { username_ = username; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("username", self.username_);
    }

    std::string username_;
};

// The tokens of the secure login, as Base64 text.
class SetUsernameAuthorizationResponse : public ZorvanMessage {
public:
    SetUsernameAuthorizationResponse();
    ORVEL_MESSAGE_IO_DECL(SetUsernameAuthorizationResponse)

    std::string GetLoginToken() const { return loginToken_; }
    void SetLoginToken(std::string_view base64) { loginToken_ = base64; }
    void SetLoginToken(const std::vector<unsigned char>& bytes);
    std::string GetClientLoginToken() const { return clientLoginToken_; }
    void SetClientLoginToken(std::string_view base64) { clientLoginToken_ = base64; }
    void SetClientLoginToken(const std::vector<unsigned char>& bytes);
    std::string GetUsername() const { return username_; }
    void SetUsername(std::string_view username) { username_ = username; }
    std::string GetIntercomIP() const { return intercomIP_; }
    void SetIntercomIP(std::string_view address) { intercomIP_ = address; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("username", self.username_);
        visit("token", self.loginToken_);
        visit("clientLoginToken", self.clientLoginToken_);
        visit("intercomIP", self.intercomIP_);
    }

    std::string loginToken_;
    std::string clientLoginToken_;
    std::string username_;
    std::string intercomIP_;
};

// The machine's network adapters, name to address text.
class NetworkAdaptersResponse : public ZorvanMessage {
public:
    NetworkAdaptersResponse();
    ORVEL_MESSAGE_IO_DECL(NetworkAdaptersResponse)

    std::string GetSelectedAdapter() const { return selectedAdapter_; }
    void SetSelectedAdapter(std::string_view name) { selectedAdapter_ = name; }
    const std::map<std::string, std::string>& GetAdapters() const { return adapters_; }
    void SetAdapters(const std::map<std::string, std::string>& adapters) { adapters_ = adapters; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("selectedAdapter", self.selectedAdapter_);
    }

    std::string selectedAdapter_;
    std::map<std::string, std::string> adapters_;
};

// Picks the network adapter for discovery.
class SetNetworkAdapter : public ZorvanMessage {
public:
    SetNetworkAdapter();
    ORVEL_MESSAGE_IO_DECL(SetNetworkAdapter)

    std::string GetAdapterName() const { return adapterName_; }
    void SetAdapterName(std::string_view name) { adapterName_ = name; }
    std::string GetAdapterIP() const { return adapterIP_; }
    void SetAdapterIP(std::string_view address) { adapterIP_ = address; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("adapterName", self.adapterName_);
        visit("adapterIP", self.adapterIP_);
    }

    std::string adapterName_;
    std::string adapterIP_;
};

} // namespace BrimbleMessages
