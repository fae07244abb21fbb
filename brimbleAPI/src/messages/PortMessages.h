/*
 * Declares the messages that ask for, report and change ports, setup pages and keypanels. Requests
 * and plain responses list their own fields, and that list serves both reading and writing.
 * Updates, change messages and firmware messages instead take their record or list from a shared
 * template and add named accessors over it. A response's id is not taken from a request by its
 * constructors, so the sender sets it before serializing.
 */
#pragma once

#include "Enumerations.h"
#include "RecordMessages.h"
#include "ZorvanMessage.h"
#include "data/Key.h"
#include "data/KeyPanel.h"
#include "data/Port.h"

#include <vector>

namespace BrimbleMessages {

// Asks for one port; the bridge also keeps that port's data current.
class PortRequest : public ZorvanMessage {
public:
    explicit PortRequest(int portIndex = -1);
    ORVEL_MESSAGE_IO_DECL(PortRequest)

    int GetPortIndex() const { return portIndex_; }
    void SetPortIndex(int index) { portIndex_ = index; }
    int GetRequestId() const { return requestId_; }
    void SetRequestId(int id) { requestId_ = id; }

private:
    // The single list for both directions: a member left out here is neither read nor written, and
    // renaming a key changes it for sender and receiver alike.
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("portIndex", self.portIndex_);
        visit("requestId", self.requestId_);
    }

    // This initialiser matters to the JSON constructor, which sets no member before reading: a
    // received value that is null or not an object leaves -1.
    int portIndex_ = -1;
    int requestId_ = -1;
};

// Asks for the keys of one setup page of a port.
class SetupPageRequest : public ZorvanMessage {
public:
    // Not explicit, so a lone int converts to a request: 4 gives port index 4 and page index -1.
    SetupPageRequest(int portIndex = -1, int pageIndex = -1);
    ORVEL_MESSAGE_IO_DECL(SetupPageRequest)

    int GetPortIndex() const { return portIndex_; }
    void SetPortIndex(int index) { portIndex_ = index; }
    int GetPageIndex() const { return pageIndex_; }
    void SetPageIndex(int index) { pageIndex_ = index; }
    int GetRequestId() const { return requestId_; }
    void SetRequestId(int id) { requestId_ = id; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("portIndex", self.portIndex_);
        visit("pageIndex", self.pageIndex_);
        visit("requestId", self.requestId_);
    }

    int portIndex_ = -1;
    int pageIndex_ = -1;
    int requestId_ = -1;
};

// Asks for the live state of one keypanel of a port.
class KeyPanelRequest : public ZorvanMessage {
public:
    KeyPanelRequest(int portIndex = -1, int keyPanelIndex = -1);
    ORVEL_MESSAGE_IO_DECL(KeyPanelRequest)

    int GetPortIndex() const { return portIndex_; }
    void SetPortIndex(int index) { portIndex_ = index; }
    int GetKeyPanelIndex() const { return keyPanelIndex_; }
    void SetKeyPanelIndex(int index) { keyPanelIndex_ = index; }
    int GetRequestId() const { return requestId_; }
    void SetRequestId(int id) { requestId_ = id; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("portIndex", self.portIndex_);
        visit("keyPanelIndex", self.keyPanelIndex_);
        visit("requestId", self.requestId_);
    }

    int portIndex_ = -1;
    int keyPanelIndex_ = -1;
    int requestId_ = -1;
};

namespace Keys {
// These arrays are template arguments, where a string literal is not allowed. The address is part
// of the type, so inline is needed: it gives every .cpp file the same array, and thus the same
// base class that PortMessages.cpp instantiates.
inline constexpr char Port[] = "port";
inline constexpr char Ports[] = "ports";
inline constexpr char KeyPanel[] = "keyPanel";
} // namespace Keys

// Everything the bridge knows of one port, with its pending change count.
class PortResponse : public ZorvanMessage {
public:
    // The default is 0 here, not -1 as in the requests: a response built without an argument holds
    // Data::Port(0).
    explicit PortResponse(int portIndex = 0);
    ORVEL_MESSAGE_IO_DECL(PortResponse)

    Data::Port& GetPort() { return port_; }
    // Replaces the whole record, including the index given to the constructor.
    void SetPort(const Data::Port& port) { port_ = port; }
    int GetPendingPortChangeCount() const { return pendingPortChangeCount_; }
    void SetPendingPortChangeCount(int count) { pendingPortChangeCount_ = count; }
    int GetResponseId() const { return responseId_; }
    void SetResponseId(int id) { responseId_ = id; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("port", self.port_);
        visit("pendingPortChangeCount", self.pendingPortChangeCount_);
        visit("responseId", self.responseId_);
    }

    Data::Port port_;
    // Written even when never set, so -1 on the wire is distinct from a port with 0 pending
    // changes.
    int pendingPortChangeCount_ = -1;
    int responseId_ = -1;
};

// The keys of one setup page.
class SetupPageResponse : public ZorvanMessage {
public:
    SetupPageResponse(int portIndex = -1, int setupPageIndex = -1);
    ORVEL_MESSAGE_IO_DECL(SetupPageResponse)

    int GetPortIndex() const { return portIndex_; }
    void SetPortIndex(int index) { portIndex_ = index; }
    int GetSetupPageIndex() const { return setupPageIndex_; }
    void SetSetupPageIndex(int index) { setupPageIndex_ = index; }
    const std::vector<Data::Key>& GetKeys() const { return keys_; }
    void SetKeys(const std::vector<Data::Key>& keys) { keys_ = keys; }
    int GetResponseId() const { return responseId_; }
    void SetResponseId(int id) { responseId_ = id; }

private:
    // The list travels under the singular "key", though the member and its accessors are plural.
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("portIndex", self.portIndex_);
        visit("setupPageIndex", self.setupPageIndex_);
        visit("key", self.keys_);
        visit("responseId", self.responseId_);
    }

    int portIndex_ = -1;
    int setupPageIndex_ = -1;
    // Reading appends to this list; it starts empty in the JSON constructor, so it ends up with
    // the received entries alone.
    std::vector<Data::Key> keys_;
    int responseId_ = -1;
};

// One keypanel and a response id. It has no index members of its own, so the caller fills the
// record through GetKeyPanel or SetKeyPanel.
class KeyPanelResponse : public ZorvanMessage {
public:
    KeyPanelResponse();
    ORVEL_MESSAGE_IO_DECL(KeyPanelResponse)

    Data::KeyPanel& GetKeyPanel() { return keyPanel_; }
    const Data::KeyPanel& GetKeyPanel() const { return keyPanel_; }
    void SetKeyPanel(const Data::KeyPanel& keyPanel) { keyPanel_ = keyPanel; }
    int GetResponseId() const { return responseId_; }
    void SetResponseId(int id) { responseId_ = id; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("keyPanel", self.keyPanel_);
        visit("responseId", self.responseId_);
    }

    Data::KeyPanel keyPanel_;
    int responseId_ = -1;
};

// A keypanel with its two indexes and only what changed.
class KeyPanelUpdate
    : public RecordMessage<BrimbleAPI::MessageTypes::KeyPanelUpdate, Data::KeyPanel, Keys::KeyPanel> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::KeyPanel, KeyPanel)
};

// A port with its index and only the members that changed.
class PortUpdate : public RecordMessage<BrimbleAPI::MessageTypes::PortUpdate, Data::Port, Keys::Port> {
public:
    // Starts from a port that has just its index; the caller then sets the members that changed.
    // Declared by hand because the inherited constructors take a whole record, not an index.
    explicit PortUpdate(int portIndex = 0) : RecordMessage(Data::Port(portIndex)) {}
    explicit PortUpdate(const Json::Value* received) : RecordMessage(received) {}
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::Port, Port)
};

// A port with its index and only the members to change.
class PortChangeRequest : public RecordMessage<BrimbleAPI::MessageTypes::PortChangeRequest, Data::Port, Keys::Port> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::Port, Port)
};

// The answer to a port change: the port, a result that starts at 0, and the change statistics, in
// which this port's own pending count is kept as a counter.
class PortChangeResponse : public ChangeResultMessage<BrimbleAPI::MessageTypes::PortChangeResponse, Data::Port,
                               Keys::Port, BrimbleAPI::PortChangeResult, 0> {
public:
    // Copies the port out of the request, which need not outlive the response; a null request
    // gives a default port. A bare nullptr fits both constructors and does not compile, so pass a
    // typed pointer.
    explicit PortChangeResponse(const PortChangeRequest* request)
        : ChangeResultMessage(request != nullptr ? request->GetPort() : Data::Port())
    {
    }
    explicit PortChangeResponse(const Json::Value* received) : ChangeResultMessage(received) {}
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::Port, Port)

    // The counter of the port that the response holds at the time of the call.
    int GetPendingPortChangeCount() const { return CounterOf(BrimbleAPI::ResourceType(0), Record().GetPortIndex()); }
    // Set the port before the count, since the counter is found by the port's current index and
    // created when absent. With port 3, a count of 2 goes to counter 3; if the port is then
    // replaced by port 5, the getter returns 0 and counter 3 keeps its 2.
    void SetPendingPortChangeCount(int count)
    {
        SetCounterOf(BrimbleAPI::ResourceType(0), Record().GetPortIndex(), count);
    }
};

// The online status and firmware of the devices on the ports.
class KeyPanelFirmwareResponse
    : public RecordListMessage<BrimbleAPI::MessageTypes::KeyPanelFirmwareResponse, Data::Port, Keys::Ports> {
public:
    using RecordListMessage::RecordListMessage;
    ORVEL_MESSAGE_LIST_ACCESSORS(Data::Port, Ports)
};

// Has the same body as PortUpdate, one port under "port"; the message type alone tells the two
// apart.
class KeyPanelFirmwareUpdate
    : public RecordMessage<BrimbleAPI::MessageTypes::KeyPanelFirmwareUpdate, Data::Port, Keys::Port> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::Port, Port)
};

} // namespace BrimbleMessages
