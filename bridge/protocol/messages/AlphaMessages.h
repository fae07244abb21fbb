#pragma once

// Alphas and aliases of functions in the four alpha sizes, and the alpha
// change counters of the matrix.

#include "core/ISerializable.h"
#include "messages/MessageBase.h"
#include "model/definitions/IntercomDefinitions.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kelto::Message {

class BodyReader;

// One received alpha or alias.
class AlphaRequestAlpha : public ISerializable, public IUsesFunctionType {
public:
    AlphaRequestAlpha(IntercomDefinitions::AlphaSize size, IntercomDefinitions::FunctionType type);

    std::string GetValue() const { return value_; }
    void SetValue(std::string_view value) { value_ = std::string(value); }
    bool IsNull() const { return null_; }
    uint16_t GetIndex() const { return index_; }
    void SetIndex(uint16_t index) { index_ = index; }
    IntercomDefinitions::AlphaSize GetAlphaSize() const { return alphaSize_; }

    // Bytes of one field of the size on the wire (0 for an unknown size).
    static size_t FieldWidth(IntercomDefinitions::AlphaSize size);

    // Received only: writes nothing.
    void Serialize(uint8_t*& cursor) const override;
    // An empty field (zero first byte, or two for the wide size) is stepped
    // over as raw bytes and marks the record null.
    bool Deserialize(const uint8_t*& cursor) override;
    // Deserialize bounded by the reader: false, with a log line, when the
    // field does not fit in what is left of the body.
    bool Read(BodyReader& reader, const uint8_t*& cursor);

private:
    bool IsNullField(const uint8_t* cursor, size_t rawLeft) const;

    IntercomDefinitions::AlphaSize alphaSize_;
    uint16_t index_ = 0;
    std::string value_;
    bool null_ = false;
};

// Alphas and aliases: u16 available count, then one field per function.
template <class Base>
class AlphaReadBase : public Base {
public:
    using Base::Base;

    // Start, and the smaller of end - start and the cap of the alpha size.
    void CalculateRange(uint16_t start, uint16_t end)
    {
        this->SetRangeStart(start);
        this->SetRangeCount(std::min<uint16_t>(static_cast<uint16_t>(end - start), Cap(this->GetAlphaSize())));
    }

    uint16_t GetAvailableCount() const { return availableCount_; }

    static uint16_t Cap(IntercomDefinitions::AlphaSize size)
    {
        switch (size) {
        case IntercomDefinitions::AlphaSize::Four:
            return 144;
        case IntercomDefinitions::AlphaSize::Six:
            return 96;
        default:
            return 48;
        }
    }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool IsRefused() const;
    // Reads records until limit of them are held or the body ends.
    bool ReadRecords(BodyReader& reader, const uint8_t*& cursor, uint16_t limit);

    uint16_t availableCount_ = 0;
    std::vector<AlphaRequestAlpha> alphas_;
};

class AlphaRequest
    : public AlphaReadBase<MessageBase<AlphaRequest, MT::ALPHA_RQST, IUsesMatrixIndex, IUsesFunctionType,
                                       IUsesAlphaSize, IUsesFunctionRange, ICanRequestNextRange>> {
public:
    using AlphaReadBase::AlphaReadBase;
    AlphaRequest() = default;
    AlphaRequest(uint8_t matrix, IntercomDefinitions::FunctionType type, IntercomDefinitions::AlphaSize size);

    const std::vector<AlphaRequestAlpha>& GetAlphas() const { return alphas_; }

    std::string ToString() const override;

protected:
    bool DeserializeBody(const uint8_t*& cursor) override;
};

class AliasRequest : public AlphaReadBase<MessageBase<AliasRequest, MT::ALIAS_RQST, IUsesMatrixIndex,
                                                      IUsesFunctionType, IUsesFunctionRange, IUsesAlphaSize>> {
public:
    using AlphaReadBase::AlphaReadBase;
    // Addresses the local matrix unless told otherwise.
    AliasRequest() { SetMatrixIndex(0); }
    AliasRequest(IntercomDefinitions::FunctionType type, IntercomDefinitions::AlphaSize size);

    const std::vector<AlphaRequestAlpha>& GetAliases() const { return alphas_; }

    std::string ToString() const override;

protected:
    bool DeserializeBody(const uint8_t*& cursor) override;
};

// Writes names of one function type and size: presence field over the range,
// then one field per name inside the range. The acknowledgement is unread.
template <class Base>
class AlphaWriteBase : public Base {
public:
    using Base::Base;

    const std::map<uint16_t, std::string>& GetTexts() const { return texts_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;

    std::map<uint16_t, std::string> texts_;
};

class AlphaSet : public AlphaWriteBase<MessageBase<AlphaSet, MT::ALPHA_SET, IUsesKeyAssignmentFunctionType,
                                                   IUsesAlphaSize, IUsesFunctionRange>> {
public:
    using AlphaWriteBase::AlphaWriteBase;
    AlphaSet() = default;

    // Inserts or replaces.
    void AddAlpha(uint16_t function, std::string_view text) { texts_[function] = std::string(text); }
};

class AliasSet : public AlphaWriteBase<MessageBase<AliasSet, MT::ALIAS_SET, IUsesKeyAssignmentFunctionType,
                                                   IUsesAlphaSize, IUsesFunctionRange>> {
public:
    using AlphaWriteBase::AlphaWriteBase;
    AliasSet() = default;

    void AddAlias(uint16_t function, std::string_view text) { texts_[function] = std::string(text); }
};

class AlphaCounterRequest
    : public MessageBase<AlphaCounterRequest, MT::ALPHA_CNTR_RQST, IUsesAlphaSize, IUsesMatrixRange> {
public:
    using MessageBase::MessageBase;
    AlphaCounterRequest() = default;

    uint16_t GetFunctionTypeCount() const { return functionTypeCount_; }
    // 0 for a pair the answer did not carry.
    uint16_t GetChangeCounter(uint16_t matrix, IntercomDefinitions::FunctionType type) const;

    std::string ToString() const override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    uint16_t functionTypeCount_ = 0;
    std::map<std::pair<uint16_t, IntercomDefinitions::FunctionType>, uint16_t> counters_;
};

class AlphaCounterRequestExtended
    : public MessageBase<AlphaCounterRequestExtended, MT::ALPHA_CNTR_RQST_EX, IUsesAlphaSize, IUsesMatrixRange> {
public:
    using MessageBase::MessageBase;
    AlphaCounterRequestExtended() = default;

    // 0 for a matrix the answer did not carry.
    uint16_t GetChangeCounter(uint16_t matrix) const;

    std::string ToString() const override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::map<uint16_t, uint16_t> counters_;
};

} // namespace Kelto::Message

namespace Kelto::Message {

// Defined with the classes, in AlphaMessages.cpp.
extern template class AlphaReadBase<
    MessageBase<AlphaRequest, MT::ALPHA_RQST, IUsesMatrixIndex, IUsesFunctionType, IUsesAlphaSize,
                IUsesFunctionRange, ICanRequestNextRange>>;
extern template class AlphaReadBase<
    MessageBase<AliasRequest, MT::ALIAS_RQST, IUsesMatrixIndex, IUsesFunctionType, IUsesFunctionRange, IUsesAlphaSize>>;
extern template class AlphaWriteBase<
    MessageBase<AlphaSet, MT::ALPHA_SET, IUsesKeyAssignmentFunctionType, IUsesAlphaSize, IUsesFunctionRange>>;
extern template class AlphaWriteBase<
    MessageBase<AliasSet, MT::ALIAS_SET, IUsesKeyAssignmentFunctionType, IUsesAlphaSize, IUsesFunctionRange>>;

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_Alpha(X)                                                                              \
    X(ALPHA_RQST, AlphaRequest)                                                                                     \
    X(ALPHA_SET, AlphaSet)                                                                                          \
    X(ALIAS_RQST, AliasRequest)                                                                                     \
    X(ALIAS_SET, AliasSet)                                                                                          \
    X(ALPHA_CNTR_RQST, AlphaCounterRequest)                                                                         \
    X(ALPHA_CNTR_RQST_EX, AlphaCounterRequestExtended)
