#pragma once

// Talk and listen flags of every key of every page of keypanel ports (key
// restrictions, digital locks), and the latch-disable flag of functions.

#include "messages/MessageBase.h"
#include "messages/RangeFamilies.h"

#include <algorithm>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Kelto::Message {

// Read: per port of the range and per page, a talk and a listen bit field of
// key-count bits.
template <class Base>
class KeyFlagsRequest : public Base {
public:
    using Base::Base;

    using PortPage = std::pair<uint16_t, uint8_t>;

    // One flag per key; std::out_of_range for a port and page the answer did not carry.
    const std::vector<bool>& GetTalkFlags(uint16_t port, uint8_t page) const { return talk_.at({port, page}); }
    const std::vector<bool>& GetListenFlags(uint16_t port, uint8_t page) const { return listen_.at({port, page}); }

protected:
    void SerializeBody(uint8_t*& cursor) override
    {
        WriteRange16(cursor, this->GetRangeStart(), this->GetRangeCount());
    }

    bool DeserializeBody(const uint8_t*& cursor) override
    {
        if (this->GetRangeStart() == kUnset16 || this->GetRangeCount() == kUnset16 ||
            this->GetPageCount() == kUnset8 || this->GetKeyCount() == kUnset16) {
            return false;
        }
        talk_.clear();
        listen_.clear();
        BodyReader reader(cursor, *this);
        for (uint32_t i = 0; i < this->GetRangeCount(); ++i) {
            const auto port = static_cast<uint16_t>(this->GetRangeStart() + i);
            for (unsigned int page = 0; page < this->GetPageCount(); ++page) {
                std::vector<bool> talk;
                std::vector<bool> listen;
                if (!(reader.Bits(talk, this->GetKeyCount()) && reader.Bits(listen, this->GetKeyCount()))) {
                    return false;
                }
                talk_[{port, static_cast<uint8_t>(page)}] = std::move(talk);
                listen_[{port, static_cast<uint8_t>(page)}] = std::move(listen);
            }
        }
        return true;
    }

private:
    std::map<PortPage, std::vector<bool>> talk_;
    std::map<PortPage, std::vector<bool>> listen_;
};

// Write: a presence field over the ports of the range, then, for each present
// port, the talk and listen fields of every page. The matrix replaces every
// flag of a present port, so keys without an entry take the port's current
// flags (SetCurrentFlags, as last read from the matrix), or 0 without them.
template <class Base, uint16_t MaxKeys>
class KeyFlagsSet : public Base {
public:
    using Base::Base;

    using Entry = std::tuple<uint16_t, uint8_t, uint8_t>;

    void SetTalkFlag(uint16_t port, uint16_t page, uint8_t key, bool value)
    {
        talk_[{port, static_cast<uint8_t>(page), key}] = value;
    }
    void SetListenFlag(uint16_t port, uint16_t page, uint8_t key, bool value)
    {
        listen_[{port, static_cast<uint8_t>(page), key}] = value;
    }
    // std::out_of_range for an entry not set.
    bool GetTalkFlag(uint16_t port, uint16_t page, uint8_t key) const
    {
        return talk_.at({port, static_cast<uint8_t>(page), key});
    }
    bool GetListenFlag(uint16_t port, uint16_t page, uint8_t key) const
    {
        return listen_.at({port, static_cast<uint8_t>(page), key});
    }
    // The flags the matrix holds for one port and page (one per key).
    void SetCurrentFlags(uint16_t port, uint8_t page, const std::vector<bool>& talk, const std::vector<bool>& listen)
    {
        currentTalk_[{port, page}] = talk;
        currentListen_[{port, page}] = listen;
    }

protected:
    void SerializeBody(uint8_t*& cursor) override
    {
        const uint16_t start = this->GetRangeStart();
        const uint16_t count = this->GetRangeCount();
        const unsigned int pages = this->GetPageCount() == kUnset8 ? 0 : this->GetPageCount();
        // Keys beyond what the message carries are cut off.
        const unsigned int keys = std::min<unsigned int>(this->GetKeyCount(), MaxKeys);
        const unsigned int bytes = (keys + 7) / 8;
        WriteRange16(cursor, start, count);
        Kelto::IndexedBitField presence(count);
        for (uint32_t i = 0; i < count; ++i) {
            presence.Set(static_cast<int>(i), IsPresent(static_cast<uint16_t>(start + i), pages, keys));
        }
        presence.Serialize(cursor);
        for (uint32_t i = 0; i < count; ++i) {
            const auto port = static_cast<uint16_t>(start + i);
            if (!presence.IsSet(static_cast<int>(i))) {
                continue;
            }
            for (unsigned int page = 0; page < pages; ++page) {
                WriteKeys(cursor, talk_, currentTalk_, port, static_cast<uint8_t>(page), bytes * 8);
                WriteKeys(cursor, listen_, currentListen_, port, static_cast<uint8_t>(page), bytes * 8);
            }
        }
    }

private:
    using Flags = std::map<Entry, bool>;
    using Current = std::map<std::pair<uint16_t, uint8_t>, std::vector<bool>>;

    bool IsPresent(uint16_t port, unsigned int pages, unsigned int keys) const
    {
        for (const Flags* flags : {&talk_, &listen_}) {
            for (auto it = flags->lower_bound({port, 0, 0}); it != flags->end() && std::get<0>(it->first) == port;
                 ++it) {
                if (std::get<1>(it->first) < pages && std::get<2>(it->first) < keys) {
                    return true;
                }
            }
        }
        return false;
    }

    static void WriteKeys(uint8_t*& cursor, const Flags& flags, const Current& current, uint16_t port, uint8_t page,
                          unsigned int keys)
    {
        Kelto::IndexedBitField field(keys);
        const auto known = current.find({port, page});
        for (unsigned int key = 0; key < keys; ++key) {
            bool value = known != current.end() && key < known->second.size() && known->second[key];
            const auto entry = flags.find({port, page, static_cast<uint8_t>(key)});
            if (entry != flags.end()) {
                value = entry->second;
            }
            field.Set(static_cast<int>(key), value);
        }
        field.Serialize(cursor);
    }

    Flags talk_;
    Flags listen_;
    Current currentTalk_;
    Current currentListen_;
};

class KeyRestrictedRequest
    : public KeyFlagsRequest<MessageBase<KeyRestrictedRequest, MT::KEY_RES_RQST, IUsesPortRange, IUsesPageCount,
                                         IUsesKeyCount>> {
public:
    // Most items one answer carries.
    static constexpr uint16_t kMaxCount = 16;
    void CalculateRange(uint16_t start, uint16_t end) { Kelto::Message::CalculateRange(*this, start, end, kMaxCount); }

    using KeyFlagsRequest::KeyFlagsRequest;
    const std::vector<bool>& GetTalkRestrict(uint16_t port, uint8_t page) const { return GetTalkFlags(port, page); }
    const std::vector<bool>& GetListenRestrict(uint16_t port, uint8_t page) const
    {
        return GetListenFlags(port, page);
    }
};

class DigitalLockRequest
    : public KeyFlagsRequest<MessageBase<DigitalLockRequest, MT::DIGI_LOCK_RQST, IUsesPortRange, IUsesPageCount,
                                         IUsesKeyCount>> {
public:
    // Most items one answer carries.
    static constexpr uint16_t kMaxCount = 16;
    void CalculateRange(uint16_t start, uint16_t end) { Kelto::Message::CalculateRange(*this, start, end, kMaxCount); }

    using KeyFlagsRequest::KeyFlagsRequest;
    const std::vector<bool>& GetTalkKeyLock(uint16_t port, uint8_t page) const { return GetTalkFlags(port, page); }
    const std::vector<bool>& GetListenKeyLock(uint16_t port, uint8_t page) const { return GetListenFlags(port, page); }
};

class KeyRestrictedSet
    : public KeyFlagsSet<MessageBase<KeyRestrictedSet, MT::KEY_RES_SET, IUsesPortRange, IUsesPageCount, IUsesKeyCount>,
                         256> {
public:
    using KeyFlagsSet::KeyFlagsSet;
    void SetTalkRestrict(uint16_t port, uint16_t page, uint8_t key, bool value) { SetTalkFlag(port, page, key, value); }
    void SetListenRestrict(uint16_t port, uint16_t page, uint8_t key, bool value)
    {
        SetListenFlag(port, page, key, value);
    }
    bool GetTalkRestrict(uint16_t port, uint16_t page, uint8_t key) const { return GetTalkFlag(port, page, key); }
    bool GetListenRestrict(uint16_t port, uint16_t page, uint8_t key) const { return GetListenFlag(port, page, key); }
};

class DigitalLockSet
    : public KeyFlagsSet<MessageBase<DigitalLockSet, MT::DIGI_LOCK_SET, IUsesPortRange, IUsesPageCount, IUsesKeyCount>,
                         248> {
public:
    using KeyFlagsSet::KeyFlagsSet;
    void SetTalkKeyLock(uint16_t port, uint16_t page, uint8_t key, bool value) { SetTalkFlag(port, page, key, value); }
    void SetListenKeyLock(uint16_t port, uint16_t page, uint8_t key, bool value)
    {
        SetListenFlag(port, page, key, value);
    }
    bool GetTalkKeyLock(uint16_t port, uint16_t page, uint8_t key) const { return GetTalkFlag(port, page, key); }
    bool GetListenKeyLock(uint16_t port, uint16_t page, uint8_t key) const { return GetListenFlag(port, page, key); }
};

// Latch disable of a range of functions of one type (for ports, port numbers).
class KeyAssignmentLatchDisableRequest
    : public MessageBase<KeyAssignmentLatchDisableRequest, MT::KA_LATCH_DIS_RQST, IUsesPortRange,
                         IUsesKeyAssignmentFunctionType> {
public:
    // Most items one answer carries.
    static constexpr uint16_t kMaxCount = 512;
    void CalculateRange(uint16_t start, uint16_t end) { Kelto::Message::CalculateRange(*this, start, end, kMaxCount); }

    using MessageBase::MessageBase;
    KeyAssignmentLatchDisableRequest() = default;

    // std::out_of_range for a function the answer did not carry.
    bool GetLatchState(uint16_t function) const { return flags_.at(function); }

    std::string ToString() const override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::map<uint16_t, bool> flags_;
};

class KeyAssignmentLatchDisableSet
    : public MessageBase<KeyAssignmentLatchDisableSet, MT::KA_LATCH_DIS_SET, IUsesKeyAssignmentFunctionType,
                         IUsesFunctionRange> {
public:
    using MessageBase::MessageBase;
    KeyAssignmentLatchDisableSet() = default;

    void SetLatchDisable(uint16_t function, bool disabled) { flags_[function] = disabled; }
    // std::out_of_range for a function not set.
    bool GetLatchDisable(uint16_t function) const { return flags_.at(function); }

protected:
    void SerializeBody(uint8_t*& cursor) override;

private:
    std::map<uint16_t, bool> flags_;
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_KeyFlag(X)                                                                            \
    X(KEY_RES_RQST, KeyRestrictedRequest)                                                                           \
    X(KEY_RES_SET, KeyRestrictedSet)                                                                                \
    X(DIGI_LOCK_RQST, DigitalLockRequest)                                                                           \
    X(DIGI_LOCK_SET, DigitalLockSet)                                                                                \
    X(KA_LATCH_DIS_RQST, KeyAssignmentLatchDisableRequest)                                                          \
    X(KA_LATCH_DIS_SET, KeyAssignmentLatchDisableSet)
