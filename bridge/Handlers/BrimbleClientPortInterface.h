#pragma once

#include "IBrimbleClientInterface.h"
#include "PocoLogger.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace BrimbleMessages {
class ChangeRequest;
class KeyActivityChangeRequest;
class KeyActivityChangeResponse;
class KeyChangeRequest;
class KeyChangeResponse;
class KeyPanelRequest;
class KeyPanelResponse;
class PortChangeRequest;
class PortChangeResponse;
class PortRequest;
class PortResponse;
class SetupPageRequest;
class SetupPageResponse;
namespace Data {
class ChangeStatistics;
class KeyPanelInfo;
class Port;
} // namespace Data
} // namespace BrimbleMessages

namespace Kelto {
namespace Model {
class KeypanelModel;
class PortModel;
} // namespace Model
} // namespace Kelto

namespace OrvelBridge {

// Requests of a keypanel editor about one port: its parameters and
// keypanels, a keypanel with its key activity, a setup page with its keys,
// edits of port parameters, keypanel set-up and keys, momentary key
// activation, and the port part of applying or clearing pending changes.
class BrimbleClientPortInterface : public IBrimbleClientInterface, private PocoLogger {
public:
    explicit BrimbleClientPortInterface(BrimbleClient* client);

    std::unique_ptr<BrimbleMessages::PortResponse> ProcessRequest(const BrimbleMessages::PortRequest& request);
    std::unique_ptr<BrimbleMessages::KeyPanelResponse> ProcessRequest(const BrimbleMessages::KeyPanelRequest& request);
    std::unique_ptr<BrimbleMessages::SetupPageResponse>
    ProcessRequest(const BrimbleMessages::SetupPageRequest& request);
    std::unique_ptr<BrimbleMessages::PortChangeResponse> ProcessRequest(BrimbleMessages::PortChangeRequest& request);
    std::unique_ptr<BrimbleMessages::KeyChangeResponse> ProcessRequest(BrimbleMessages::KeyChangeRequest& request);
    std::unique_ptr<BrimbleMessages::KeyActivityChangeResponse>
    ProcessRequest(const BrimbleMessages::KeyActivityChangeRequest& request);

    // The port part of an apply or clear of pending changes.
    void ProcessApplyChangesRequest(BrimbleMessages::Data::ChangeStatistics& statistics,
                                    const BrimbleMessages::ChangeRequest& request);
    void ProcessClearChangesRequest(BrimbleMessages::Data::ChangeStatistics& statistics,
                                    const BrimbleMessages::ChangeRequest& request);

private:
    using KeypanelRecords = std::map<uint8_t, Kelto::Model::KeypanelModel>;

    // Indexes are checked as the API sent them, before any narrowing, so a
    // value beyond the model's width never wraps onto a valid index.
    bool ValidatePortIndex(int port) const;
    bool ValidateKeypanelIndex(int keypanel) const;
    bool ValidatePageIndex(int page) const;
    bool ValidateKeyIndex(int key) const;
    int ValidateRequest(int port, const KeypanelRecords& keypanels) const;
    // The pending changes of the port: the change list's lines of that port.
    int GetPortChangeCount(uint16_t port) const;
    void PopulateChangeCounts(uint16_t port, BrimbleMessages::PortChangeResponse& response) const;
    Kelto::Model::PortModel GeneratePortAndKeypanelModels(const BrimbleMessages::Data::Port& port) const;
    Kelto::Model::PortModel GeneratePortModel(const BrimbleMessages::Data::Port& port) const;
    Kelto::Model::KeypanelModel GenerateKeypanelModel(const BrimbleMessages::Data::KeyPanelInfo& info) const;
};

} // namespace OrvelBridge
