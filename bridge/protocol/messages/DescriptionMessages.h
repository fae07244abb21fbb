#pragma once

// Descriptions and extended descriptions of functions, their change
// counters, and the intercom name in every alpha size.

#include "messages/MessageBase.h"
#include "model/definitions/IntercomDefinitions.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace Kelto::Message {

// Text field of a description: 24 or 32 characters, 8-bit or UTF-16.
struct DescriptionField {
    static constexpr unsigned int kWidth = 24;
    static constexpr unsigned int kEnhancedWidth = 32;

    bool unicode = false;
    bool enhanced = false;

    // The enhanced form is always UTF-16.
    bool IsUnicode() const { return unicode || enhanced; }
    unsigned int Width() const { return enhanced ? kEnhancedWidth : kWidth; }
    // Bytes on the wire before escaping.
    size_t Size() const { return IsUnicode() ? 2 * Width() : Width(); }
};

class FastDescriptionRequest : public MessageBase<FastDescriptionRequest, MT::FAST_DESC_RQST, IUsesFunctionType,
                                                  IUsesFunctionRange, ICanRequestNextRange> {
public:
    using MessageBase::MessageBase;
    FastDescriptionRequest() = default;

    void UseUnicode(bool unicode) { field_.unicode = unicode; }
    void SetSupportsEnhancedDescriptionsCapability(bool enhanced) { field_.enhanced = enhanced; }
    void SetResourceType(ResourceSpecificationDefinitions::Type type) { resourceType_ = type; }
    ResourceSpecificationDefinitions::Type GetResourceType() const { return resourceType_; }
    // Empty for a number outside the range or without a text.
    std::string GetDescription(int function) const;
    const std::map<int, std::string>& GetDescriptions() const { return descriptions_; }

    void Synchronize(const KeltoMessage& request) override;
    std::string ToString() const override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    DescriptionField field_;
    ResourceSpecificationDefinitions::Type resourceType_ = ResourceSpecificationDefinitions::Type::Description;
    std::map<int, std::string> descriptions_;
};

class DescriptionCounterRequest
    : public MessageBase<DescriptionCounterRequest, MT::DESC_CNTR_RQST, IUsesFunctionTypeRange> {
public:
    DescriptionCounterRequest() { SetDefaultRange(); }
    DescriptionCounterRequest(const uint8_t* bytes, size_t length) : MessageBase(bytes, length) { SetDefaultRange(); }
    DescriptionCounterRequest(const DescriptionCounterRequest&) = default;

    // Throws std::out_of_range for a pair the answer did not carry.
    uint16_t GetCounter(IntercomDefinitions::FunctionType type, ResourceSpecificationDefinitions::Type resource) const
    {
        return counters_.at({type, resource});
    }

    std::string ToString() const override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    void SetDefaultRange()
    {
        SetFunctionTypeRange(IntercomDefinitions::FunctionType::Port, static_cast<IntercomDefinitions::FunctionType>(65));
    }

    std::map<std::pair<IntercomDefinitions::FunctionType, ResourceSpecificationDefinitions::Type>, uint16_t> counters_;
};

class DescriptionSet
    : public MessageBase<DescriptionSet, MT::DESC_SET, IUsesKeyAssignmentFunctionType, IUsesFunctionRange> {
public:
    using MessageBase::MessageBase;
    DescriptionSet() = default;

    void UseUnicode(bool unicode) { field_.unicode = unicode; }
    void SetSupportsEnhancedCapability(bool enhanced) { field_.enhanced = enhanced; }
    void SetResourceType(ResourceSpecificationDefinitions::Type type) { resourceType_ = type; }
    ResourceSpecificationDefinitions::Type GetResourceType() const { return resourceType_; }
    // Inserts or replaces.
    void SetDescription(int function, std::string_view text) { descriptions_[function] = std::string(text); }
    // Throws std::out_of_range for a number not held.
    const std::string& GetDescription(int function) const { return descriptions_.at(function); }

protected:
    void SerializeBody(uint8_t*& cursor) override;

private:
    DescriptionField field_;
    ResourceSpecificationDefinitions::Type resourceType_ = ResourceSpecificationDefinitions::Type::Description;
    std::map<int, std::string> descriptions_;
};

class IntercomNameSet : public MessageBase<IntercomNameSet, MT::ICOM_NAME_SET> {
public:
    static constexpr uint8_t kNoResult = 255;

    using MessageBase::MessageBase;
    IntercomNameSet() = default;

    // Inserts or replaces.
    void SetName(IntercomDefinitions::AlphaSize size, std::string_view name) { names_[size] = std::string(name); }
    uint8_t GetResult() const { return result_; }

    std::string ToString() const override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::map<IntercomDefinitions::AlphaSize, std::string> names_;
    uint8_t result_ = kNoResult;
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_Description(X)                                                                        \
    X(FAST_DESC_RQST, FastDescriptionRequest)                                                                       \
    X(DESC_CNTR_RQST, DescriptionCounterRequest)                                                                    \
    X(DESC_SET, DescriptionSet)                                                                                     \
    X(ICOM_NAME_SET, IntercomNameSet)
