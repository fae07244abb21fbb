#pragma once

// Scroll-list restrictions of functions and the telephone numbers of the
// auto-dial entries.

#include "messages/MessageBase.h"
#include "messages/ValueRangeFamilies.h"
#include "model/definitions/IntercomDefinitions.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace Kelto::Message {

class FunctionRestrictionRequest : public MessageBase<FunctionRestrictionRequest, MT::FUNC_RES_RQST,
                                                      IUsesKeyAssignmentFunctionType, IUsesFunctionRange> {
public:
    using MessageBase::MessageBase;
    FunctionRestrictionRequest() = default;

    // Throws std::out_of_range for a function the answer did not carry.
    IntercomDefinitions::Restriction GetRestrictions(uint16_t function) const { return restrictions_.at(function); }
    const std::map<uint16_t, IntercomDefinitions::Restriction>& GetAllRestrictions() const { return restrictions_; }

    std::string ToString() const override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::map<uint16_t, IntercomDefinitions::Restriction> restrictions_;
};

class FunctionRestrictionSet : public MessageBase<FunctionRestrictionSet, MT::FUNC_RES_SET,
                                                  IUsesKeyAssignmentFunctionType, IUsesFunctionRange> {
public:
    using Restrictions = std::pair<IntercomDefinitions::Restriction, IntercomDefinitions::Restriction>;

    using MessageBase::MessageBase;
    FunctionRestrictionSet() = default;

    // Mask (bits to change) and value; inserts or replaces.
    void SetRestriction(uint16_t function, IntercomDefinitions::Restriction mask, IntercomDefinitions::Restriction value)
    {
        restrictions_[function] = {mask, value};
    }
    Restrictions GetRestriction(uint16_t function) const { return restrictions_.at(function); }

protected:
    void SerializeBody(uint8_t*& cursor) override;

private:
    std::map<uint16_t, Restrictions> restrictions_;
};

// Read: u16 first entry, u16 count; answer: one Width-byte text per entry.
template <class Base, unsigned int Width>
class AutoDialNumberRequest : public Base {
public:
    static constexpr unsigned int kNumberWidth = Width;

    using Base::Base;

    const std::map<uint16_t, std::string>& GetPhoneNumbers() const { return numbers_; }

protected:
    void SerializeBody(uint8_t*& cursor) override { WriteRange16(cursor, this->GetRangeStart(), this->GetRangeCount()); }

    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::map<uint16_t, std::string> numbers_;
};

class AutoDialPhoneNumberRequest
    : public AutoDialNumberRequest<MessageBase<AutoDialPhoneNumberRequest, MT::AD_PHONE_NUM_RQST, IUsesFunctionRange>, 32> {
public:
    using AutoDialNumberRequest::AutoDialNumberRequest;
};

class AutoDialPhoneNumberRequestExtended
    : public AutoDialNumberRequest<
          MessageBase<AutoDialPhoneNumberRequestExtended, MT::AD_PHONENUM_RQST_EX, IUsesFunctionRange>, 64> {
public:
    using AutoDialNumberRequest::AutoDialNumberRequest;
};

extern template class AutoDialNumberRequest<
    MessageBase<AutoDialPhoneNumberRequest, MT::AD_PHONE_NUM_RQST, IUsesFunctionRange>, 32>;
extern template class AutoDialNumberRequest<
    MessageBase<AutoDialPhoneNumberRequestExtended, MT::AD_PHONENUM_RQST_EX, IUsesFunctionRange>, 64>;

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_FunctionRestriction(X)                                                                \
    X(FUNC_RES_RQST, FunctionRestrictionRequest)                                                                    \
    X(FUNC_RES_SET, FunctionRestrictionSet)                                                                         \
    X(AD_PHONE_NUM_RQST, AutoDialPhoneNumberRequest)                                                                \
    X(AD_PHONENUM_RQST_EX, AutoDialPhoneNumberRequestExtended)
