#pragma once

// Colours of functions (key colours), of whole function types and the
// system colours of a matrix.

#include "messages/MessageBase.h"
#include "messages/ValueRangeFamilies.h"
#include "model/definitions/IntercomDefinitions.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <utility>

namespace Kelto::Message {

class KeyAssignmentColorRequest : public MessageBase<KeyAssignmentColorRequest, MT::KA_COLOR_RQST, IUsesFunctionType,
                                                     IUsesFunctionRange> {
public:
    using MessageBase::MessageBase;
    KeyAssignmentColorRequest() = default;

    void SetColorTypes(IntercomDefinitions::ColorTarget types) { colorTypes_ = types; }
    IntercomDefinitions::ColorTarget GetColorTypes() const { return colorTypes_; }
    // Throws std::out_of_range for a function and colour the answer did not carry.
    uint32_t GetColor(uint16_t function, IntercomDefinitions::ColorTarget color) const
    {
        return colors_.at({function, color});
    }
    const std::map<std::pair<uint16_t, IntercomDefinitions::ColorTarget>, uint32_t>& GetColors() const
    {
        return colors_;
    }

    void Synchronize(const KeltoMessage& request) override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    IntercomDefinitions::ColorTarget colorTypes_ = static_cast<IntercomDefinitions::ColorTarget>(0);
    std::map<std::pair<uint16_t, IntercomDefinitions::ColorTarget>, uint32_t> colors_;
};

class KeyAssignmentColorSet : public NonCloneableMessageBase<KeyAssignmentColorSet, MT::KA_COLOR_SET,
                                                             IUsesFunctionType, IUsesFunctionRange> {
public:
    using NonCloneableMessageBase::NonCloneableMessageBase;
    KeyAssignmentColorSet() = default;

    void SetColorTypes(IntercomDefinitions::ColorTarget types) { colorTypes_ = types; }
    IntercomDefinitions::ColorTarget GetColorTypes() const { return colorTypes_; }
    // Inserts or replaces the background and text colour of a function.
    void SetColor(uint16_t function, uint32_t background, uint32_t text) { colors_[function] = {background, text}; }
    std::pair<uint32_t, uint32_t> GetColor(uint16_t function) const { return colors_.at(function); }

protected:
    void SerializeBody(uint8_t*& cursor) override;

private:
    IntercomDefinitions::ColorTarget colorTypes_ = static_cast<IntercomDefinitions::ColorTarget>(0);
    std::map<uint16_t, std::pair<uint32_t, uint32_t>> colors_;
};

class MatrixFunctionColorRequest : public MessageBase<MatrixFunctionColorRequest, MT::MTX_COLOR_RQST,
                                                      IUsesMatrixIndex, IUsesFunctionTypeRange> {
public:
    // Colour bits: 1 background, 4 text.
    enum ColorType : uint8_t {
        None = 0,
        Background = 1,
        Text = 4,
    };

    MatrixFunctionColorRequest() { SetDefaultRange(); }
    MatrixFunctionColorRequest(const uint8_t* bytes, size_t length) : MessageBase(bytes, length) { SetDefaultRange(); }
    MatrixFunctionColorRequest(const MatrixFunctionColorRequest&) = default;

    void SetColorTypes(ColorType types) { colorTypes_ = types; }
    ColorType GetColorTypes() const { return colorTypes_; }
    void AddRequestedFunctionType(IntercomDefinitions::FunctionType type) { requested_[type] = true; }
    // Every type of the range that has colours.
    void AddDefaultRequestedFunctionTypes();
    const std::map<IntercomDefinitions::FunctionType, bool>& GetRequestedFunctionTypes() const { return requested_; }
    // Throws std::out_of_range for a type and colour the answer did not carry.
    uint32_t GetColor(IntercomDefinitions::FunctionType type, ColorType color) const
    {
        return colors_.at({type, color});
    }
    const std::map<std::pair<IntercomDefinitions::FunctionType, ColorType>, uint32_t>& GetColors() const
    {
        return colors_;
    }

    void Synchronize(const KeltoMessage& request) override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    void SetDefaultRange()
    {
        SetFunctionTypeRange(IntercomDefinitions::FunctionType::Port, static_cast<IntercomDefinitions::FunctionType>(15));
    }

    ColorType colorTypes_ = None;
    std::map<IntercomDefinitions::FunctionType, bool> requested_;
    std::map<std::pair<IntercomDefinitions::FunctionType, ColorType>, uint32_t> colors_;
};

class SystemColorRequest
    : public RangeItemsRequest<MessageBase<SystemColorRequest, MT::SYS_COLOR_RQST, IUsesRange<uint16_t, uint16_t>>,
                               Word32Items<uint32_t>, RangeRefusal::Unset16> {
public:
    SystemColorRequest() { this->SetRange(kUnset16, kUnset16); }
    SystemColorRequest(const uint8_t* bytes, size_t length) : RangeItemsRequest(bytes, length)
    {
        this->SetRange(kUnset16, kUnset16);
    }
    SystemColorRequest(const SystemColorRequest&) = default;

    // Throws std::out_of_range for a number the answer did not carry.
    uint32_t GetColor(int number) const
    {
        if (number < 0 || number > 0xFFFF) {
            throw std::out_of_range("system colour number");
        }
        return GetItem(static_cast<uint16_t>(number));
    }
    const std::map<uint16_t, uint32_t>& GetColors() const { return GetItems(); }
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_Color(X)                                                                              \
    X(KA_COLOR_RQST, KeyAssignmentColorRequest)                                                                     \
    X(KA_COLOR_SET, KeyAssignmentColorSet)                                                                          \
    X(MTX_COLOR_RQST, MatrixFunctionColorRequest)                                                                   \
    X(SYS_COLOR_RQST, SystemColorRequest)
