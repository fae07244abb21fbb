#include "model/records/KeypanelModels.h"

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace Kelto {
namespace Model {

void KeypanelModel::Update(const KeypanelModel& other)
{
    setupPageIndex.Set(other.setupPageIndex);
    configuredType.Set(other.configuredType);
    detectedType.Set(other.detectedType);
}

bool KeypanelModel::IsAnyParameterSet() const
{
    return setupPageIndex.IsSet() || configuredType.IsSet() || detectedType.IsSet();
}

void KeyAssignmentModel::Update(const KeyAssignmentModel& other)
{
    matrixIndex_ = other.matrixIndex_;
    functionType_ = other.functionType_;
    functionIndex_ = other.functionIndex_;
}

// Items are copied as bytes and never destroyed one by one.
static_assert(std::is_trivially_copyable_v<KeyAssignmentModel> && std::is_trivially_destructible_v<KeyAssignmentModel>);
static_assert(sizeof(KeyAssignmentModel) == 6);

KeyAssignmentList::KeyAssignmentList(std::initializer_list<KeyAssignmentModel> items)
{
    reserve(items.size());
    for (const auto& item : items) {
        push_back(item);
    }
}

KeyAssignmentList::KeyAssignmentList(const KeyAssignmentList& other)
{
    reserve(other.size_);
    std::uninitialized_copy(other.begin(), other.end(), data());
    size_ = other.size_;
}

KeyAssignmentList::KeyAssignmentList(KeyAssignmentList&& other) noexcept
{
    // Takes the items in place or the heap address alike.
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    size_ = other.size_;
    capacity_ = other.capacity_;
    other.size_ = 0;
    other.capacity_ = kInPlace;
}

KeyAssignmentList& KeyAssignmentList::operator=(const KeyAssignmentList& other)
{
    if (this != &other) {
        clear();
        reserve(other.size_);
        std::uninitialized_copy(other.begin(), other.end(), data());
        size_ = other.size_;
    }
    return *this;
}

KeyAssignmentList& KeyAssignmentList::operator=(KeyAssignmentList&& other) noexcept
{
    if (this != &other) {
        Release();
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        size_ = other.size_;
        capacity_ = other.capacity_;
        other.size_ = 0;
        other.capacity_ = kInPlace;
    }
    return *this;
}

KeyAssignmentList::~KeyAssignmentList()
{
    Release();
}

void KeyAssignmentList::Release()
{
    if (!IsInPlace()) {
        ::operator delete(Heap());
    }
    size_ = 0;
    capacity_ = kInPlace;
}

void KeyAssignmentList::reserve(size_type count)
{
    if (count <= capacity_) {
        return;
    }
    if (count > 0xFFFF) {
        throw std::length_error("a key holds at most 65535 assignments");
    }
    auto* items = static_cast<KeyAssignmentModel*>(::operator new(count * sizeof(KeyAssignmentModel)));
    std::uninitialized_copy(begin(), end(), items);
    if (!IsInPlace()) {
        ::operator delete(Heap());
    }
    std::memcpy(bytes_, &items, sizeof items);
    capacity_ = static_cast<uint16_t>(count);
}

void KeyAssignmentList::GrowAndPush(const KeyAssignmentModel& item)
{
    const KeyAssignmentModel copy = item; // the item may be one of this list's own
    reserve(std::min<size_type>(0xFFFF, std::max<size_type>(capacity_ * 2U, size_ + 1U)));
    new (data() + size_) KeyAssignmentModel(copy);
    ++size_;
}

KeyAssignmentList::iterator KeyAssignmentList::erase(const_iterator first, const_iterator last)
{
    const auto from = static_cast<std::size_t>(first - begin());
    const auto count = static_cast<std::size_t>(last - first);
    std::copy(begin() + from + count, end(), begin() + from);
    size_ = static_cast<uint16_t>(size_ - count);
    return begin() + from;
}

void KeyModel::Update(const KeyModel& other)
{
    for (const KeyAssignmentModel& incoming : other.keyAssignments_) {
        auto match = std::find_if(keyAssignments_.begin(), keyAssignments_.end(), [&](const KeyAssignmentModel& own) {
            return own.GetDirection() == incoming.GetDirection() && own.GetLevelIndex() == incoming.GetLevelIndex();
        });
        if (match != keyAssignments_.end()) {
            match->Update(incoming);
        } else {
            keyAssignments_.push_back(incoming);
        }
    }
    talkLatchDisabled.Set(other.talkLatchDisabled);
    listenLatchDisabled.Set(other.listenLatchDisabled);
    talkRestrict.Set(other.talkRestrict);
    listenRestrict.Set(other.listenRestrict);
    extraValue.Set(other.extraValue);
    label.Set(other.label);
}

bool KeyModel::IsAnyParameterSet() const
{
    return talkLatchDisabled.IsSet() || listenLatchDisabled.IsSet() || talkRestrict.IsSet() ||
           listenRestrict.IsSet() || extraValue.IsSet() || label.IsSet() || !keyAssignments_.empty();
}

void PageModel::Update(const PageModel& other)
{
    if (keys_.SharesWith(other.keys_)) {
        return; // the same keys: nothing to merge
    }
    KeyMap& keys = keys_.Mutable();
    for (const auto& [keyIndex, key] : other.keys_.Get()) {
        keys.at(keyIndex).Update(key);
    }
}

bool PageModel::IsAnyParameterSet() const
{
    if (miscFlags_.IsSet()) {
        return true;
    }
    const KeyMap& keys = keys_.Get();
    return std::any_of(keys.begin(), keys.end(), [](const auto& entry) { return entry.second.IsAnyParameterSet(); });
}

ORVEL_MODEL_EQUALITY_DEFINITION(KeypanelModel)
ORVEL_MODEL_EQUALITY_DEFINITION(KeyAssignmentModel)
ORVEL_MODEL_EQUALITY_DEFINITION(KeyModel)
ORVEL_MODEL_EQUALITY_DEFINITION(PageModel)
ORVEL_MODEL_EQUALITY_DEFINITION(KeypanelPasswordModel)
ORVEL_MODEL_EQUALITY_DEFINITION(KeypanelScreensaverModel)

} // namespace Model
} // namespace Kelto
