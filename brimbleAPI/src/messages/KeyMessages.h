#pragma once

#include "Enumerations.h"
#include "ZorvanMessage.h"
#include "data/Key.h"
#include "data/KeyChange.h"

#include <vector>

namespace BrimbleMessages {

// Changes one or more keys. "force" confirms assignments that the bridge would
// otherwise refuse with NeedsConfirmation.
class KeyChangeRequest : public ZorvanMessage {
public:
    explicit KeyChangeRequest(const std::vector<Data::KeyChange>& keyChanges);
    ORVEL_MESSAGE_IO_DECL(KeyChangeRequest)

    std::vector<Data::KeyChange>& GetKeyChanges() { return keyChanges_; }
    const std::vector<Data::KeyChange>& GetKeyChanges() const { return keyChanges_; }
    bool GetForce() const { return force_; }
    void SetForce(bool force) { force_ = force; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("keyChanges", self.keyChanges_);
        visit("force", self.force_);
    }

    std::vector<Data::KeyChange> keyChanges_;
    bool force_ = false;
};

class KeyChangeResponse : public ZorvanMessage {
public:
    KeyChangeResponse();
    explicit KeyChangeResponse(const KeyChangeRequest* request);
    ORVEL_MESSAGE_IO_DECL(KeyChangeResponse)

    BrimbleAPI::KeyChangeResult GetResult() const { return result_; }
    void SetResult(BrimbleAPI::KeyChangeResult result) { result_ = result; }
    BrimbleAPI::KeyChangeWarning GetWarning() const { return warning_; }
    void SetWarning(BrimbleAPI::KeyChangeWarning warning) { warning_ = warning; }
    std::vector<Data::KeyChange>& GetKeyChanges() { return keyChanges_; }
    const std::vector<Data::KeyChange>& GetKeyChanges() const { return keyChanges_; }
    void SetKeyChanges(const std::vector<Data::KeyChange>& keyChanges) { keyChanges_ = keyChanges; }
    int GetPendingChangeCount() const { return pendingChangeCount_; }
    void SetPendingChangeCount(int count) { pendingChangeCount_ = count; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("result", self.result_);
        visit("keyChanges", self.keyChanges_);
        visit("pendingChangeCount", self.pendingChangeCount_);
        visit("warning", self.warning_);
    }

    BrimbleAPI::KeyChangeResult result_ = BrimbleAPI::KeyChangeResult(13);
    BrimbleAPI::KeyChangeWarning warning_ = BrimbleAPI::KeyChangeWarning(0);
    std::vector<Data::KeyChange> keyChanges_;
    int pendingChangeCount_ = -1;
};

// One key of one setup page of one port changed.
class KeyUpdate : public ZorvanMessage {
public:
    KeyUpdate();
    ORVEL_MESSAGE_IO_DECL(KeyUpdate)

    int GetPortIndex() const { return portIndex_; }
    void SetPortIndex(int index) { portIndex_ = index; }
    int GetPageIndex() const { return pageIndex_; }
    void SetPageIndex(int index) { pageIndex_ = index; }
    Data::Key& GetKey() { return key_; }
    const Data::Key& GetKey() const { return key_; }
    void SetKey(const Data::Key& key) { key_ = key; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("portIndex", self.portIndex_);
        visit("pageIndex", self.pageIndex_);
        visit("key", self.key_);
    }

    int portIndex_ = -1;
    int pageIndex_ = -1;
    Data::Key key_;
};

// Switches the talk (direction 0) or listen side of one key on or off.
class KeyActivityChangeRequest : public ZorvanMessage {
public:
    KeyActivityChangeRequest();
    KeyActivityChangeRequest(int portIndex, int keyPanelIndex, int keyIndex,
        BrimbleAPI::KeyAssignmentLevelDirection direction, bool active);
    ORVEL_MESSAGE_IO_DECL(KeyActivityChangeRequest)

    int GetPortIndex() const { return portIndex_; }
    void SetPortIndex(int index) { portIndex_ = index; }
    int GetKeyPanelIndex() const { return keyPanelIndex_; }
    void SetKeyPanelIndex(int index) { keyPanelIndex_ = index; }
    int GetKeyIndex() const { return keyIndex_; }
    void SetKeyIndex(int index) { keyIndex_ = index; }
    BrimbleAPI::KeyAssignmentLevelDirection GetDirection() const { return direction_; }
    void SetDirection(BrimbleAPI::KeyAssignmentLevelDirection direction) { direction_ = direction; }
    bool IsActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    int GetRequestId() const { return requestId_; }
    void SetRequestId(int id) { requestId_ = id; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("portIndex", self.portIndex_);
        visit("keyPanelIndex", self.keyPanelIndex_);
        visit("keyIndex", self.keyIndex_);
        visit("direction", self.direction_);
        visit("active", self.active_);
        visit("requestId", self.requestId_);
    }

    int portIndex_ = -1;
    int keyPanelIndex_ = -1;
    int keyIndex_ = -1;
    BrimbleAPI::KeyAssignmentLevelDirection direction_ = BrimbleAPI::KeyAssignmentLevelDirection(2);
    bool active_ = false;
    int requestId_ = -1;
};

// Answers a key activity change; its response id travels under "requestId".
class KeyActivityChangeResponse : public ZorvanMessage {
public:
    KeyActivityChangeResponse();
    KeyActivityChangeResponse(int portIndex, int keyPanelIndex, int keyIndex,
        BrimbleAPI::KeyAssignmentLevelDirection direction, BrimbleAPI::KeyActivityChangeResult result);
    KeyActivityChangeResponse(const KeyActivityChangeRequest* request, BrimbleAPI::KeyActivityChangeResult result);
    ORVEL_MESSAGE_IO_DECL(KeyActivityChangeResponse)

    int GetPortIndex() const { return portIndex_; }
    void SetPortIndex(int index) { portIndex_ = index; }
    int GetKeyPanelIndex() const { return keyPanelIndex_; }
    void SetKeyPanelIndex(int index) { keyPanelIndex_ = index; }
    int GetKeyIndex() const { return keyIndex_; }
    void SetKeyIndex(int index) { keyIndex_ = index; }
    BrimbleAPI::KeyAssignmentLevelDirection GetDirection() const { return direction_; }
    void SetDirection(BrimbleAPI::KeyAssignmentLevelDirection direction) { direction_ = direction; }
    BrimbleAPI::KeyActivityChangeResult GetResult() const { return result_; }
    void SetResult(BrimbleAPI::KeyActivityChangeResult result) { result_ = result; }
    int GetResponseId() const { return responseId_; }
    void SetResponseId(int id) { responseId_ = id; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("portIndex", self.portIndex_);
        visit("keyPanelIndex", self.keyPanelIndex_);
        visit("keyIndex", self.keyIndex_);
        visit("direction", self.direction_);
        visit("result", self.result_);
        visit("requestId", self.responseId_);
    }

    int portIndex_ = -1;
    int keyPanelIndex_ = -1;
    int keyIndex_ = -1;
    BrimbleAPI::KeyAssignmentLevelDirection direction_ = BrimbleAPI::KeyAssignmentLevelDirection(2);
    BrimbleAPI::KeyActivityChangeResult result_ = BrimbleAPI::KeyActivityChangeResult(3);
    int responseId_ = -1;
};

} // namespace BrimbleMessages
