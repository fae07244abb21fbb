#pragma once

// Records of the key assignment messages: one level of a key, one key, one
// page of keys, and the address of one function.

#include "core/ISerializable.h"
#include "core/MessageDataInterfaces.h"
#include "model/definitions/IntercomDefinitions.h"

#include <cstdint>
#include <vector>

namespace Kelto::Message {

// One level of one key (3 bytes): matrix, function type in the high nibble
// with function index bits 11-8 in the low nibble, index bits 7-0. Direction
// and level come from the constructor, never from the wire.
class KeyLevelAssignment : public ISerializable, public IUsesKeyAssignmentFunctionType {
public:
    static constexpr size_t kSize = 3;

    KeyLevelAssignment(IntercomDefinitions::KeypanelLayerDirection direction, uint8_t level)
        : direction_(direction), level_(level)
    {
    }

    IntercomDefinitions::KeypanelLayerDirection GetDirection() const { return direction_; }
    uint8_t GetLevel() const { return level_; }
    uint8_t GetMatrixNumber() const { return matrixNumber_; }
    void SetMatrixNumber(uint8_t matrix) { matrixNumber_ = matrix; }
    uint16_t GetFunctionIndex() const { return functionIndex_; }
    void SetFunctionIndex(uint16_t index) { functionIndex_ = index; }
    KeyLevelAssignment Clone() const { return *this; }

    void Serialize(uint8_t*& cursor) const override;
    bool Deserialize(const uint8_t*& cursor) override;

private:
    IntercomDefinitions::KeypanelLayerDirection direction_;
    uint8_t level_;
    uint8_t matrixNumber_ = 0;
    uint16_t functionIndex_ = 0;
};

// One key: its talk levels, then its listen levels.
class KeyAssignment : public ISerializable {
public:
    KeyAssignment(uint8_t key, uint8_t talkLevels, uint8_t listenLevels)
        : key_(key), talkLevels_(talkLevels), listenLevels_(listenLevels)
    {
    }

    uint8_t GetKey() const { return key_; }
    const std::vector<KeyLevelAssignment>& GetLevels() const { return levels_; }
    // Bytes that Deserialize reads.
    size_t GetSize() const { return (static_cast<size_t>(talkLevels_) + listenLevels_) * KeyLevelAssignment::kSize; }

    // Writes nothing: keys are sent level by level (KeyAssignmentSetExtended).
    void Serialize(uint8_t*& cursor) const override;
    bool Deserialize(const uint8_t*& cursor) override;

private:
    uint8_t key_;
    uint8_t talkLevels_;
    uint8_t listenLevels_;
    std::vector<KeyLevelAssignment> levels_;
};

// The keypanel layout of the old message forms, which name none: four pages
// of 16 keys with two talk levels and one listen level each.
namespace OldFormLayout {
constexpr uint8_t kPages = 4;
constexpr uint8_t kKeys = 16;
constexpr uint8_t kTalkLevels = 2;
constexpr uint8_t kListenLevels = 1;
} // namespace OldFormLayout

// One setup page of keys.
class KeyAssignmentPage : public ISerializable {
public:
    KeyAssignmentPage(uint8_t page, uint8_t keyCount, uint8_t talkLevels, uint8_t listenLevels)
        : page_(page), keyCount_(keyCount), talkLevels_(talkLevels), listenLevels_(listenLevels)
    {
    }

    uint8_t GetPage() const { return page_; }
    const std::vector<KeyAssignment>& GetKeyAssignments() const { return keys_; }
    size_t GetSize() const { return static_cast<size_t>(keyCount_) * KeyAssignment(0, talkLevels_, listenLevels_).GetSize(); }

    void Serialize(uint8_t*& cursor) const override;
    // False, reading nothing, for a page of no keys.
    bool Deserialize(const uint8_t*& cursor) override;

private:
    uint8_t page_;
    uint8_t keyCount_;
    uint8_t talkLevels_;
    uint8_t listenLevels_;
    std::vector<KeyAssignment> keys_;
};

// The address of one function (3 bytes, the layout of a key level).
class FunctionAddress : public ISerializable,
                        public IUsesMatrixIndex,
                        public IUsesFunctionType,
                        public IUsesFunctionIndex {
public:
    static constexpr size_t kSize = 3;

    FunctionAddress() = default;
    FunctionAddress(uint8_t matrix, IntercomDefinitions::FunctionType type, uint16_t index)
    {
        SetMatrixIndex(matrix);
        SetFunctionType(type);
        SetFunctionIndex(index);
    }

    void Serialize(uint8_t*& cursor) const override;
    bool Deserialize(const uint8_t*& cursor) override;
};

// The three bytes of a function address: matrix, type nibble with index bits
// 11-8, index bits 7-0.
void WriteFunctionAddressBytes(uint8_t*& cursor, uint8_t matrix, IntercomDefinitions::FunctionType type,
                               uint16_t index);

} // namespace Kelto::Message
