#include "Model/Page.h"

#include "model/definitions/IntercomDefinitions.h"

#include <algorithm>
#include <utility>

namespace OrvelBridge {
namespace Model {

using Kelto::Model::KeyAssignmentModel;
using Kelto::Model::KeyModel;
using Kelto::Model::PageModel;

namespace {

const char* const kKeyFieldNames[] = {"TalkLatchDisabled", "ListenLatchDisabled", "TalkRestrict", "ListenRestrict",
                                      "ExtraValue", "Label"};

bool SameLevel(const KeyAssignmentModel& a, const KeyAssignmentModel& b)
{
    return a.GetDirection() == b.GetDirection() && a.GetLevelIndex() == b.GetLevelIndex();
}

KeyAssignmentModel* FindLevel(KeyModel::Assignments& list, const KeyAssignmentModel& level)
{
    for (auto& entry : list)
        if (SameLevel(entry, level))
            return &entry;
    return nullptr;
}

const KeyAssignmentModel* FindLevel(const KeyModel::Assignments& list, const KeyAssignmentModel& level)
{
    for (const auto& entry : list)
        if (SameLevel(entry, level))
            return &entry;
    return nullptr;
}

// Sets or adds the level's assignment; true when the list changed.
bool PutLevel(KeyModel::Assignments& list, const KeyAssignmentModel& assignment)
{
    if (auto* existing = FindLevel(list, assignment)) {
        if (*existing == assignment)
            return false;
        existing->Update(assignment);
        return true;
    }
    list.push_back(assignment);
    return true;
}

KeyModel Overlay(const KeyModel& live, const KeyModel& own)
{
    KeyModel view = RecordFields::Overlay(live, own);
    for (const auto& assignment : own.GetKeyAssignments())
        PutLevel(view.GetKeyAssignments(), assignment);
    return view;
}

bool IsEmptyEdit(const KeyModel& own) { return RecordFields::Count(own) == 0 && own.GetKeyAssignments().empty(); }

std::string FormatAssignment(const KeyAssignmentModel* assignment)
{
    if (assignment == nullptr || assignment->GetFunctionType() == IntercomDefinitions::FunctionType::NotSet)
        return "None";
    std::string text;
    if (assignment->GetMatrixIndex() != 0)
        text = "Matrix " + std::to_string(assignment->GetMatrixIndex() + 1) + " ";
    return text + IntercomDefinitions::GetFunctionTypeString(assignment->GetFunctionType()) + " " +
           std::to_string(assignment->GetFunctionIndex() + 1);
}

std::string LevelName(const KeyAssignmentModel& assignment)
{
    const bool talk = assignment.GetDirection() == IntercomDefinitions::KeypanelLayerDirection::Talk;
    return std::string(talk ? "Talk[" : "Listen[") + std::to_string(assignment.GetLevelIndex() + 1) + "]";
}

} // namespace

Page::Page(const ModelContext& context, uint16_t portIndex, uint8_t pageIndex, const Page* source)
    : IDerivedConfiguration(source), _context(context), _portIndex(portIndex), _own(pageIndex)
{
}

KeyModel Page::KeyViewLocked(uint8_t keyIndex) const
{
    const auto& liveKeys = LiveLocked().GetKeys();
    const auto live = liveKeys.find(keyIndex);
    const KeyModel liveKey = live != liveKeys.end() ? live->second : KeyModel();
    if (!IsDerived())
        return liveKey;
    const auto own = _own.GetKeys().find(keyIndex);
    return own != _own.GetKeys().end() ? Overlay(liveKey, own->second) : liveKey;
}

PageModel Page::GenerateModel() const
{
    ModelLockGuard hold(GetLock());
    if (!IsDerived())
        return _own;
    PageModel view = LiveLocked();
    for (const auto& entry : _own.GetKeys())
        view.SetKey(entry.first, KeyViewLocked(entry.first));
    return view;
}

KeyModel Page::GetKey(uint8_t keyIndex) const
{
    ModelLockGuard hold(GetLock());
    return KeyViewLocked(keyIndex);
}

std::unique_ptr<PageModel> Page::GenerateModelChanges() const
{
    ModelLockGuard hold(GetLock());
    if (!IsDerived())
        return nullptr;
    auto pending = std::make_unique<PageModel>(_own.GetPageIndex());
    const auto& liveKeys = LiveLocked().GetKeys();
    for (const auto& entry : _own.GetKeys()) {
        const auto live = liveKeys.find(entry.first);
        const KeyModel liveKey = live != liveKeys.end() ? live->second : KeyModel();
        KeyModel diff = RecordFields::PendingEdits(entry.second, liveKey);
        auto& assignments = diff.GetKeyAssignments();
        assignments.erase(std::remove_if(assignments.begin(), assignments.end(),
                                         [&](const KeyAssignmentModel& assignment) {
                                             const auto* source = FindLevel(liveKey.GetKeyAssignments(), assignment);
                                             return source != nullptr && *source == assignment;
                                         }),
                          assignments.end());
        if (!IsEmptyEdit(diff))
            pending->SetKey(entry.first, diff);
    }
    if (pending->GetKeys().empty())
        return nullptr;
    return pending;
}

bool Page::HasChanges() const { return GenerateModelChanges() != nullptr; }

std::unique_ptr<KeyModel> Page::ApplyKeyChange(uint8_t keyIndex, const KeyModel& change)
{
    ModelLockGuard hold(GetLock());
    const KeyModel before = KeyViewLocked(keyIndex);
    KeyModel& own = _own.GetOrCreate(keyIndex);
    RecordFields::Take(own, change);
    for (const auto& assignment : change.GetKeyAssignments())
        PutLevel(own.GetKeyAssignments(), assignment);
    KeyModel after = KeyViewLocked(keyIndex);
    if (after == before)
        return nullptr;
    return std::make_unique<KeyModel>(std::move(after));
}

bool Page::Update(const Page& snapshot)
{
    ModelLockGuard hold(GetLock());
    if (_own == snapshot._own)
        return false;
    _own = snapshot._own;
    return true;
}

std::vector<uint8_t> Page::ClearChangeFlags()
{
    ModelLockGuard hold(GetLock());
    std::vector<uint8_t> restored;
    if (!IsDerived())
        return restored;
    for (const auto& entry : _own.GetKeys())
        restored.push_back(entry.first);
    _own = PageModel(_own.GetPageIndex());
    return restored;
}

void Page::ReserveKeys(std::size_t count)
{
    ModelLockGuard hold(GetLock());
    auto& keys = _own.GetKeys();
    keys.reserve(std::max(keys.size(), count));
}

bool Page::ShareKeysLocked(const PageModel& record)
{
    if (IsDerived() || !std::as_const(_own).GetKeys().empty())
        return false;
    _own.ShareKeys(record);
    return true;
}

void Page::StoreReceivedKeyLocked(uint8_t keyIndex, const KeyModel& received)
{
    KeyModel& live = _own.GetOrCreate(keyIndex);
    RecordFields::Take(live, received);
    for (const auto& assignment : received.GetKeyAssignments())
        PutLevel(live.GetKeyAssignments(), assignment);
}

std::unique_ptr<KeyModel> Page::ReceiveKey(uint8_t keyIndex, const KeyModel& received, KeyModel* replacing)
{
    ModelLockGuard hold(GetLock());
    KeyModel& live = _own.GetOrCreate(keyIndex);
    if (replacing != nullptr) {
        *replacing = RecordFields::Replacing(live, received);
        replacing->GetKeyAssignments().clear();
        for (const auto& assignment : received.GetKeyAssignments()) {
            const KeyAssignmentModel* held = FindLevel(live.GetKeyAssignments(), assignment);
            if (held != nullptr && !(*held == assignment))
                replacing->GetKeyAssignments().push_back(assignment);
        }
    }
    auto changed = std::make_unique<KeyModel>(RecordFields::Receive(live, received));
    changed->GetKeyAssignments().clear();
    for (const auto& assignment : received.GetKeyAssignments())
        if (PutLevel(live.GetKeyAssignments(), assignment))
            changed->GetKeyAssignments().push_back(assignment);
    if (IsEmptyEdit(*changed))
        return nullptr;
    return changed;
}

bool Page::HasKeyEdit(uint8_t keyIndex) const
{
    ModelLockGuard hold(GetLock());
    return IsDerived() && _own.GetKeys().find(keyIndex) != _own.GetKeys().end();
}

int Page::DropLiveChanges(uint8_t keyIndex, const KeyModel& changed)
{
    ModelLockGuard hold(GetLock());
    auto& keys = _own.GetKeys();
    const auto own = keys.find(keyIndex);
    if (own == keys.end())
        return 0;
    int dropped = RecordFields::Drop(own->second, changed);
    auto& assignments = own->second.GetKeyAssignments();
    const auto before = assignments.size();
    assignments.erase(std::remove_if(assignments.begin(), assignments.end(),
                                     [&](const KeyAssignmentModel& assignment) {
                                         return FindLevel(changed.GetKeyAssignments(), assignment) != nullptr;
                                     }),
                      assignments.end());
    dropped += static_cast<int>(before - assignments.size());
    if (IsEmptyEdit(own->second))
        keys.erase(own);
    return dropped;
}

void Page::AppendChangeLines(ChangeLines& lines) const
{
    ModelLockGuard hold(GetLock());
    if (!IsDerived())
        return;
    const auto& liveKeys = LiveLocked().GetKeys();
    static const KeyModel noKey;
    for (const auto& entry : _own.GetKeys()) {
        const auto live = liveKeys.find(entry.first);
        const KeyModel& liveKey = live != liveKeys.end() ? live->second : noKey;
        const std::string prefix =
            "Page[" + std::to_string(GetIndex() + 1) + "].Key[" + std::to_string(entry.first + 1) + "].";
        ChangeText::AppendFieldChanges(lines, prefix, entry.second, liveKey, kKeyFieldNames);
        for (const auto& assignment : entry.second.GetKeyAssignments()) {
            const auto* source = FindLevel(liveKey.GetKeyAssignments(), assignment);
            if (source != nullptr && *source == assignment)
                continue;
            lines.push_back({prefix + LevelName(assignment), FormatAssignment(source), FormatAssignment(&assignment)});
        }
    }
}

} // namespace Model
} // namespace OrvelBridge
