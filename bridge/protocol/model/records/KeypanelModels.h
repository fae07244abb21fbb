#pragma once

#include "core/Property.h"
#include "model/definitions/IntercomDefinitions.h"
#include "model/definitions/KeypanelDefinitions.h"
#include "model/records/FlatMap.h"
#include "model/records/RecordEquality.h"
#include "model/records/SharedValue.h"
#include "model/records/ShortText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace Kelto {
namespace Model {

// One panel position of a port: its configured and detected type and setup page.
struct KeypanelModel {
    Property<uint8_t> setupPageIndex{0};
    Property<KeypanelDefinitions::KeypanelType> configuredType{KeypanelDefinitions::KP_NONE};
    Property<KeypanelDefinitions::KeypanelType> detectedType{KeypanelDefinitions::KP_UNKNOWN};

    void Update(const KeypanelModel& other);
    bool IsAnyParameterSet() const;

    auto Tie() const { return std::tie(setupPageIndex, configuredType, detectedType); }
    ORVEL_MODEL_EQUALITY(KeypanelModel)
};

// One assignment of one key level; direction and level identify it.
class KeyAssignmentModel {
public:
    KeyAssignmentModel(IntercomDefinitions::KeypanelLayerDirection direction, uint8_t levelIndex)
        : direction_(static_cast<uint8_t>(direction)), levelIndex_(levelIndex)
    {
    }

    IntercomDefinitions::KeypanelLayerDirection GetDirection() const
    {
        return static_cast<IntercomDefinitions::KeypanelLayerDirection>(direction_);
    }
    uint8_t GetLevelIndex() const { return levelIndex_; }
    uint8_t GetMatrixIndex() const { return matrixIndex_; }
    IntercomDefinitions::FunctionType GetFunctionType() const { return functionType_; }
    uint16_t GetFunctionIndex() const { return functionIndex_; }

    void SetMatrixIndex(uint8_t matrixIndex) { matrixIndex_ = matrixIndex; }
    void SetFunctionType(IntercomDefinitions::FunctionType functionType) { functionType_ = functionType; }
    void SetFunctionIndex(uint16_t functionIndex) { functionIndex_ = functionIndex; }

    // Takes the other's content; direction and level stay.
    void Update(const KeyAssignmentModel& other);

    auto Tie() const { return std::tie(direction_, levelIndex_, matrixIndex_, functionType_, functionIndex_); }
    ORVEL_MODEL_EQUALITY(KeyAssignmentModel)

private:
    // Six bytes in all: every key of a configuration holds one per level.
    uint8_t direction_;
    uint8_t levelIndex_;
    uint8_t matrixIndex_ = 0;
    IntercomDefinitions::FunctionType functionType_ = IntercomDefinitions::FunctionType::NotSet;
    uint16_t functionIndex_ = 0;
};

// A key's assignments, in the order they were added. A key has one per talk
// and listen level, three on most intercoms, and a configuration holds tens
// of thousands of keys: up to three are held in place, only more take the heap.
class KeyAssignmentList {
public:
    using value_type = KeyAssignmentModel;
    using size_type = std::size_t;
    using reference = KeyAssignmentModel&;
    using const_reference = const KeyAssignmentModel&;
    using iterator = KeyAssignmentModel*;
    using const_iterator = const KeyAssignmentModel*;

    // The bytes are written as items arrive; nothing reads them before.
    KeyAssignmentList() noexcept {}
    KeyAssignmentList(std::initializer_list<KeyAssignmentModel> items);
    KeyAssignmentList(const KeyAssignmentList& other);
    KeyAssignmentList(KeyAssignmentList&& other) noexcept;
    KeyAssignmentList& operator=(const KeyAssignmentList& other);
    KeyAssignmentList& operator=(KeyAssignmentList&& other) noexcept;
    ~KeyAssignmentList();

    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    size_type size() const { return size_; }
    size_type capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }

    KeyAssignmentModel& operator[](size_type index) { return data()[index]; }
    const KeyAssignmentModel& operator[](size_type index) const { return data()[index]; }
    KeyAssignmentModel& front() { return data()[0]; }
    const KeyAssignmentModel& front() const { return data()[0]; }
    KeyAssignmentModel& back() { return data()[size_ - 1]; }
    const KeyAssignmentModel& back() const { return data()[size_ - 1]; }
    KeyAssignmentModel* data() { return IsInPlace() ? InPlace() : Heap(); }
    const KeyAssignmentModel* data() const { return IsInPlace() ? InPlace() : Heap(); }

    void reserve(size_type count);
    // Inline while there is room (every key is filled that way); growing
    // copies out of line.
    void push_back(const KeyAssignmentModel& item)
    {
        if (size_ == capacity_) {
            GrowAndPush(item);
            return;
        }
        new (data() + size_) KeyAssignmentModel(item);
        ++size_;
    }
    template <typename... Args>
    KeyAssignmentModel& emplace_back(Args&&... args)
    {
        push_back(KeyAssignmentModel(std::forward<Args>(args)...));
        return back();
    }
    iterator erase(const_iterator position) { return erase(position, position + 1); }
    iterator erase(const_iterator first, const_iterator last);
    void clear() { size_ = 0; }

    friend bool operator==(const KeyAssignmentList& a, const KeyAssignmentList& b)
    {
        return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator!=(const KeyAssignmentList& a, const KeyAssignmentList& b) { return !(a == b); }

private:
    static constexpr uint16_t kInPlace = 3;
    static constexpr std::size_t kBytes = kInPlace * sizeof(KeyAssignmentModel);

    bool IsInPlace() const { return capacity_ <= kInPlace; }
    KeyAssignmentModel* InPlace() { return reinterpret_cast<KeyAssignmentModel*>(bytes_); }
    const KeyAssignmentModel* InPlace() const { return reinterpret_cast<const KeyAssignmentModel*>(bytes_); }
    KeyAssignmentModel* Heap() const
    {
        KeyAssignmentModel* items = nullptr;
        std::memcpy(&items, bytes_, sizeof items);
        return items;
    }
    void Release();
    void GrowAndPush(const KeyAssignmentModel& item);

    // The items in place, or the heap address; no pointer member, so the
    // list packs with the key's small fields.
    alignas(KeyAssignmentModel) unsigned char bytes_[kBytes > sizeof(void*) ? kBytes : sizeof(void*)];
    uint16_t size_ = 0;
    uint16_t capacity_ = kInPlace;
};

class KeyModel {
    // First, so that the small fields below pack with it ahead of the label.
    KeyAssignmentList keyAssignments_;

public:
    using Assignments = KeyAssignmentList;

    Assignments& GetKeyAssignments() { return keyAssignments_; }
    const Assignments& GetKeyAssignments() const { return keyAssignments_; }

    // Assignments are matched by direction and level and never removed.
    void Update(const KeyModel& other);
    bool IsAnyParameterSet() const;

    Property<bool> talkLatchDisabled{false};
    Property<bool> listenLatchDisabled{false};
    Property<bool> talkRestrict{false};
    Property<bool> listenRestrict{false};
    Property<uint8_t> extraValue{0};
    Property<ShortText> label;

    template <int N = 0> // the tuple is built only where a record is compared or walked
    auto Tie() const
    {
        return DeferredTie<N>(talkLatchDisabled, listenLatchDisabled, talkRestrict, listenRestrict, extraValue, label,
                              keyAssignments_);
    }
    ORVEL_MODEL_EQUALITY(KeyModel)
};

class PageModel {
public:
    // One sorted vector (a std::map interface): a page's keys are read and
    // written together, so a node each is wasted. Creating or erasing a key
    // moves the others: references to keys hold only until then. Copies of a
    // page share its keys until one of them changes a key (any non-const
    // access), so a file's pages and the live ones start out as one; a
    // reference to a key holds only until its page is copied.
    using KeyMap = FlatMap<uint8_t, KeyModel>;

    explicit PageModel(uint8_t pageIndex) : pageIndex_(pageIndex) {}

    uint8_t GetPageIndex() const { return pageIndex_; }

    // An absent key throws std::out_of_range; fillers use GetOrCreate.
    KeyModel& GetKey(uint8_t keyIndex) { return keys_.Mutable().at(keyIndex); }
    const KeyModel& GetKey(uint8_t keyIndex) const { return keys_.Get().at(keyIndex); }
    KeyModel& GetOrCreate(uint8_t keyIndex) { return keys_.Mutable()[keyIndex]; }
    void SetKey(uint8_t keyIndex, const KeyModel& key) { keys_.Mutable()[keyIndex] = key; }

    KeyMap& GetKeys() { return keys_.Mutable(); }
    const KeyMap& GetKeys() const { return keys_.Get(); }
    // Holds the other page's keys, shared until either changes one.
    void ShareKeys(const PageModel& other) { keys_ = other.keys_; }
    // True when both hold the same keys object (for tests of the sharing).
    bool SharesKeysWith(const PageModel& other) const { return keys_.SharesWith(other.keys_); }
    Property<uint8_t>& GetMiscFlags() { return miscFlags_; }
    const Property<uint8_t>& GetMiscFlags() const { return miscFlags_; }

    // Merges the other's keys into those held here (an index this page
    // lacks throws std::out_of_range); the misc flags are not merged.
    void Update(const PageModel& other);
    bool IsAnyParameterSet() const;

    auto Tie() const { return std::tie(pageIndex_, GetKeys(), miscFlags_); }
    ORVEL_MODEL_EQUALITY(PageModel)

private:
    uint8_t pageIndex_;
    SharedValue<KeyMap> keys_;
    Property<uint8_t> miscFlags_{0};
};

class KeypanelPasswordModel {
public:
    KeypanelPasswordModel() = default;
    explicit KeypanelPasswordModel(uint16_t portIndex) { portIndex_ = portIndex; }

    const Property<uint16_t>& GetPortIndex() const { return portIndex_; }
    Property<std::string>& GetPassword() { return password_; }
    const Property<std::string>& GetPassword() const { return password_; }

    bool IsAnyParameterSet() const { return password_.IsSet(); }

    auto Tie() const { return std::tie(portIndex_, password_); }
    ORVEL_MODEL_EQUALITY(KeypanelPasswordModel)

private:
    Property<uint16_t> portIndex_{0};
    Property<std::string> password_;
};

class KeypanelScreensaverModel {
public:
    using Lines = std::array<Property<std::string>, 2>;

    Lines& GetLines() { return lines_; }
    const Lines& GetLines() const { return lines_; }

    bool IsAnyParameterSet() const { return lines_[0].IsSet() || lines_[1].IsSet(); }
    // Marks both lines unset; their texts stay.
    void Clear()
    {
        lines_[0].ClearIsSet();
        lines_[1].ClearIsSet();
    }

    auto Tie() const { return std::tie(lines_); }
    ORVEL_MODEL_EQUALITY(KeypanelScreensaverModel)

private:
    Lines lines_;
};

} // namespace Model
} // namespace Kelto
