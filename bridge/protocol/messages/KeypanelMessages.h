#pragma once

// Keypanel types of every panel position, default views, privacy,
// passwords and screensaver text.

#include "messages/MessageBase.h"
#include "messages/RangeFamilies.h"
#include "model/definitions/KeypanelDefinitions.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace Kelto::Message {

// Read of the keypanel type of every position of a range of ports; types
// travel in TypeBytes bytes. Reads 64 ports from port 0 until told otherwise.
template <class Base, int TypeBytes>
class KeypanelTypeRequestFamily : public Base {
public:
    using Key = std::pair<uint16_t, uint8_t>;

    // Most ports one answer carries.
    static constexpr uint16_t kMaxCount = 64;
    void CalculateRange(uint16_t start, uint16_t end) { Kelto::Message::CalculateRange(*this, start, end, kMaxCount); }

    KeypanelTypeRequestFamily() { DefaultRange(); }
    KeypanelTypeRequestFamily(const uint8_t* bytes, size_t length) : Base(bytes, length) { DefaultRange(); }

    const std::map<Key, KeypanelDefinitions::KeypanelType>& GetKeypanelTypes() const { return types_; }
    // std::out_of_range for a port and position the answer did not carry.
    KeypanelDefinitions::KeypanelType GetKeypanelType(uint16_t port, uint8_t position) const
    {
        return types_.at({port, position});
    }

protected:
    void SerializeBody(uint8_t*& cursor) override
    {
        WriteRange16(cursor, this->GetRangeStart(), this->GetRangeCount());
    }

    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    void DefaultRange()
    {
        this->SetRangeStart(0);
        this->SetRangeCount(kMaxCount);
    }

    std::map<Key, KeypanelDefinitions::KeypanelType> types_;
};

// The empty-position rule: behind a main panel of the one family with its
// own empty type, an empty position (type 1) is recorded as that type.
bool ReadKeypanelTypes(BodyReader& reader, uint16_t start, uint16_t count, uint8_t positions, int typeBytes,
                       std::map<std::pair<uint16_t, uint8_t>, KeypanelDefinitions::KeypanelType>& types);

template <class Base, int TypeBytes>
bool KeypanelTypeRequestFamily<Base, TypeBytes>::DeserializeBody(const uint8_t*& cursor)
{
    if (this->GetRangeStart() == kUnset16 || this->GetRangeCount() == kUnset16 ||
        this->GetKeypanelCount() == kUnset8) {
        return false;
    }
    types_.clear();
    BodyReader reader(cursor, *this);
    return ReadKeypanelTypes(reader, this->GetRangeStart(), this->GetRangeCount(), this->GetKeypanelCount(),
                             TypeBytes, types_);
}

class KeypanelTypeRequestExtended
    : public KeypanelTypeRequestFamily<MessageBase<KeypanelTypeRequestExtended, MT::KP_SOFT_TYP_RQST_EX,
                                                   IUsesPortRange, IUsesKeypanelCount>,
                                       1> {
public:
    using KeypanelTypeRequestFamily::KeypanelTypeRequestFamily;
};

class KeypanelTypeRequestExtended2
    : public KeypanelTypeRequestFamily<MessageBase<KeypanelTypeRequestExtended2, MT::KP_SOFT_TYP_RQST_EX2,
                                                   IUsesPortRange, IUsesKeypanelCount>,
                                       2> {
public:
    using KeypanelTypeRequestFamily::KeypanelTypeRequestFamily;
};

class ConfigurableKeypanelTypeRequestExtended
    : public KeypanelTypeRequestFamily<MessageBase<ConfigurableKeypanelTypeRequestExtended, MT::KP_HARD_TYP_RQST_EX,
                                                   IUsesPortRange, IUsesKeypanelCount>,
                                       1> {
public:
    using KeypanelTypeRequestFamily::KeypanelTypeRequestFamily;
};

class ConfigurableKeypanelTypeRequestExtended2
    : public KeypanelTypeRequestFamily<MessageBase<ConfigurableKeypanelTypeRequestExtended2,
                                                   MT::KP_HARD_TYP_RQST_EX2, IUsesPortRange, IUsesKeypanelCount>,
                                       2> {
public:
    using KeypanelTypeRequestFamily::KeypanelTypeRequestFamily;
};

// Sets the configured keypanel types of ports; parsed on construction.
class ConfigurableKeypanelTypeSetExtended2
    : public NonCloneableMessageBase<ConfigurableKeypanelTypeSetExtended2, MT::KP_HARD_TYP_SET_EX2, IUsesPortRange,
                                     IUsesKeypanelCount> {
public:
    ConfigurableKeypanelTypeSetExtended2() = default;
    ConfigurableKeypanelTypeSetExtended2(const uint8_t* bytes, size_t length);

    void SetKeypanelType(uint16_t port, uint8_t position, KeypanelDefinitions::KeypanelType type)
    {
        types_[port][position] = type;
    }
    const std::map<uint16_t, std::map<uint8_t, KeypanelDefinitions::KeypanelType>>& GetKeypanelTypes() const
    {
        return types_;
    }

protected:
    // Every port must hold every position below the keypanel count: a missing
    // one throws std::out_of_range before anything is written.
    void SerializeBody(uint8_t*& cursor) override;

private:
    std::map<uint16_t, std::map<uint8_t, KeypanelDefinitions::KeypanelType>> types_;
};

class KeypanelDisplayOptionRequest
    : public RangeFlagsRequest<MessageBase<KeypanelDisplayOptionRequest, MT::KP_DISP_OPT_RQST, IUsesPortRange>,
                               IntercomDefinitions::PortDefaultViewMode> {
public:
    using RangeFlagsRequest::RangeFlagsRequest;
    IntercomDefinitions::PortDefaultViewMode GetDefaultView(uint16_t port) const { return GetFlag(port); }
    const std::map<uint16_t, IntercomDefinitions::PortDefaultViewMode>& GetDefaultViews() const { return GetFlags(); }
};

class KeypanelDisplayOptionSet
    : public RangeFlagsSet<MessageBase<KeypanelDisplayOptionSet, MT::KP_DISP_OPT_SET, IUsesPortRange>,
                           IntercomDefinitions::PortDefaultViewMode> {
public:
    using RangeFlagsSet::RangeFlagsSet;
    void SetDefaultView(uint16_t port, IntercomDefinitions::PortDefaultViewMode view) { SetFlag(port, view); }
    IntercomDefinitions::PortDefaultViewMode GetDefaultView(uint16_t port) const { return GetFlag(port); }
};

class KeypanelPrivacyRequest
    : public RangeFlagsRequest<MessageBase<KeypanelPrivacyRequest, MT::KP_PRIV_RQST, IUsesPortRange>> {
public:
    using RangeFlagsRequest::RangeFlagsRequest;
    bool GetPrivacyMode(uint16_t port) const { return GetFlag(port); }
    const std::map<uint16_t, bool>& GetPortPrivacyModes() const { return GetFlags(); }
};

class KeypanelPrivacySet
    : public RangeFlagsSet<MessageBase<KeypanelPrivacySet, MT::KP_PRIV_SET, IUsesPortRange>> {
public:
    using RangeFlagsSet::RangeFlagsSet;
    void SetPrivacy(uint16_t port, bool on) { SetFlag(port, on); }
    bool GetPrivacy(uint16_t port) const { return GetFlag(port); }
};

// The stored keypanel passwords, 32 bytes each; never printed.
class KeypanelPasswordRequest
    : public MessageBase<KeypanelPasswordRequest, MT::KP_PASSWORD_RQST, IUsesRange<uint16_t, uint16_t>> {
public:
    static constexpr size_t kPasswordSize = 32;

    KeypanelPasswordRequest() { DefaultRange(); }
    KeypanelPasswordRequest(const uint8_t* bytes, size_t length) : MessageBase(bytes, length) { DefaultRange(); }
    KeypanelPasswordRequest(const KeypanelPasswordRequest&) = default;

    const std::map<uint16_t, std::string>& GetPasswords() const { return passwords_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    void DefaultRange()
    {
        SetRangeStart(0);
        SetRangeCount(2);
    }

    std::map<uint16_t, std::string> passwords_;
};

class KeypanelScreensaverRequest
    : public MessageBase<KeypanelScreensaverRequest, MT::KP_SCRN_SAV_RQST, IUsesRange<uint16_t, uint16_t>> {
public:
    // The widest line the UTF-16 reader holds.
    static constexpr uint8_t kMaxUnicodeWidth = 40;

    KeypanelScreensaverRequest() { DefaultRange(); }
    KeypanelScreensaverRequest(const uint8_t* bytes, size_t length) : MessageBase(bytes, length) { DefaultRange(); }
    KeypanelScreensaverRequest(const KeypanelScreensaverRequest&) = default;

    void SetUnicode(bool unicode)
    {
        unicode_ = unicode;
        unicodeSet_ = true;
    }
    bool IsUnicodeSupported() const { return unicode_; }
    const std::map<uint16_t, std::string>& GetLines() const { return lines_; }

    void Synchronize(const KeltoMessage& request) override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    void DefaultRange()
    {
        SetRangeStart(0);
        SetRangeCount(1);
    }

    bool unicode_ = false;
    bool unicodeSet_ = false;
    std::map<uint16_t, std::string> lines_;
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_Keypanel(X)                                                                           \
    X(KP_SOFT_TYP_RQST_EX, KeypanelTypeRequestExtended)                                                             \
    X(KP_SOFT_TYP_RQST_EX2, KeypanelTypeRequestExtended2)                                                           \
    X(KP_HARD_TYP_RQST_EX, ConfigurableKeypanelTypeRequestExtended)                                                 \
    X(KP_HARD_TYP_RQST_EX2, ConfigurableKeypanelTypeRequestExtended2)                                               \
    X(KP_HARD_TYP_SET_EX2, ConfigurableKeypanelTypeSetExtended2)                                                    \
    X(KP_DISP_OPT_RQST, KeypanelDisplayOptionRequest)                                                               \
    X(KP_DISP_OPT_SET, KeypanelDisplayOptionSet)                                                                    \
    X(KP_PRIV_RQST, KeypanelPrivacyRequest)                                                                         \
    X(KP_PRIV_SET, KeypanelPrivacySet)                                                                              \
    X(KP_PASSWORD_RQST, KeypanelPasswordRequest)                                                                    \
    X(KP_SCRN_SAV_RQST, KeypanelScreensaverRequest)
