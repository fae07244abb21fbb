#pragma once

// Key labels of keypanel pages, the key-label switch of ports, and key states.

#include "messages/MessageBase.h"
#include "messages/RangeFamilies.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace Kelto::Message {

class KeyLabelRequest : public MessageBase<KeyLabelRequest, MT::KEYLABEL_RQST, IUsesPortNumber, IUsesPageIndex,
                                           IUsesRange<uint8_t, uint8_t>> {
public:
    static constexpr unsigned int kLabelWidth = 8;

    KeyLabelRequest() { Unset(); }
    KeyLabelRequest(const uint8_t* bytes, size_t length) : MessageBase(bytes, length) { Unset(); }
    KeyLabelRequest(const KeyLabelRequest&) = default;

    void SetSupportsUnicodeAlphas(bool supports) { supportsUnicode_ = supports; }
    // True when the key lies in the requested range and the answer labelled it.
    bool HasLabel(uint8_t key) const;
    // The label, or empty outside the range or without one.
    std::string GetLabel(uint8_t key) const;

    void Synchronize(const KeltoMessage& request) override;
    std::string ToString() const override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    bool InRange(uint8_t key) const;
    void Unset()
    {
        SetRangeStart(kUnset8);
        SetRangeCount(kUnset8);
    }

    bool supportsUnicode_ = false;
    std::map<uint8_t, std::string> labels_;
};

class KeyLabelSet
    : public MessageBase<KeyLabelSet, MT::KEYLABEL_SET, IUsesPortNumber, IUsesPageIndex, IUsesKeyRange> {
public:
    using MessageBase::MessageBase;
    KeyLabelSet() = default;

    void SetSupportsUnicodeAlphas(bool supports) { supportsUnicode_ = supports; }
    void SetIsAdd(bool add) { add_ = add; }
    // Texts longer than 8 characters are cut to 8.
    void SetLabel(uint8_t key, bool hasText, const std::string& text) { labels_[key] = {hasText, text}; }
    bool HasAnyChanges() const { return !labels_.empty(); }
    uint8_t GetResponse() const { return response_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    bool supportsUnicode_ = false;
    bool add_ = true;
    std::map<uint8_t, std::pair<bool, std::string>> labels_;
    uint8_t response_ = 0;
};

class KeyLabelStateRequest
    : public RangeFlagsRequest<MessageBase<KeyLabelStateRequest, MT::KEYLABEL_STATE_RQST, IUsesPortRange>> {
public:
    using RangeFlagsRequest::RangeFlagsRequest;
    bool GetKeyLabelsEnabled(uint16_t port) const { return GetFlag(port); }
    const std::map<uint16_t, bool>& GetKeyLabelsEnabledStates() const { return GetFlags(); }
};

class KeyLabelStateSet
    : public RangeFlagsSet<MessageBase<KeyLabelStateSet, MT::KEYLABEL_STATE_SET, IUsesPortRange>> {
public:
    using RangeFlagsSet::RangeFlagsSet;
    void SetKeyLabelsEnabled(uint16_t port, bool enabled) { SetFlag(port, enabled); }
    bool GetKeyLabelsEnabled(uint16_t port) const { return GetFlag(port); }

protected:
    // The acknowledgement carries its own range and the inverted flags.
    bool DeserializeBody(const uint8_t*& cursor) override;
};

class KeyStateRequest : public MessageBase<KeyStateRequest, MT::KEY_STATE_RQST, IUsesPortNumber,
                                           IUsesRange<uint8_t, uint16_t>> {
public:
    using MessageBase::MessageBase;
    KeyStateRequest() = default;

    // Throw std::out_of_range for a key the answer did not carry.
    bool GetTxKeyState(uint16_t key) const { return talk_.at(key); }
    bool GetRxKeyState(uint16_t key) const { return listen_.at(key); }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::map<uint16_t, bool> talk_;
    std::map<uint16_t, bool> listen_;
};

class KeyStateSet : public MessageBase<KeyStateSet, MT::KEY_STATE_SET, IUsesPortNumber, IUsesKeypanelIndex,
                                       IUsesKeyIndex, IUsesKeyCount> {
public:
    using MessageBase::MessageBase;
    KeyStateSet() = default;

    void SetTalkState(bool on)
    {
        talkState_ = on;
        talkChanged_ = true;
    }
    void SetListenState(bool on)
    {
        listenState_ = on;
        listenChanged_ = true;
    }
    // Only clears the changed flag; true leaves it as it is.
    void SetTalkStateChanged(bool changed) { talkChanged_ = talkChanged_ && changed; }
    void SetListenStateChanged(bool changed) { listenChanged_ = listenChanged_ && changed; }

protected:
    void SerializeBody(uint8_t*& cursor) override;

private:
    bool talkState_ = false;
    bool talkChanged_ = false;
    bool listenState_ = false;
    bool listenChanged_ = false;
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_KeyLabel(X)                                                                           \
    X(KEYLABEL_RQST, KeyLabelRequest)                                                                               \
    X(KEYLABEL_SET, KeyLabelSet)                                                                                    \
    X(KEYLABEL_STATE_RQST, KeyLabelStateRequest)                                                                    \
    X(KEYLABEL_STATE_SET, KeyLabelStateSet)                                                                         \
    X(KEY_STATE_RQST, KeyStateRequest)                                                                              \
    X(KEY_STATE_SET, KeyStateSet)
