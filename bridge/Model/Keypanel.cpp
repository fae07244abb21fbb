/*
 * Keeps one keypanel's settings, either as live values or, when built over a source, as pending
 * edits laid over the source's live values. The same record serves both roles, so its set fields
 * mean received data on the live side and edits on the derived side. Receive fills the live record
 * and then releases those waiting in GenerateModel, while ApplyChange adds edits that
 * ClearChangeFlags, DropLiveChanges or Update can remove.
 */
#include "Model/Keypanel.h"

namespace OrvelBridge {
namespace Model {

using Kelto::Model::KeypanelModel;

namespace {
const char* const kKeypanelFieldNames[] = {"SetupPage", "ConfiguredType", "DetectedType"};
}

Keypanel::Keypanel(const ModelContext& context, uint16_t portIndex, uint8_t index, const Keypanel* source)
    : IDerivedConfiguration(source), IWaitableConfigurationEntity(context, source), _portIndex(portIndex), _index(index)
{
    // With no field set, the overlay shows the source's values until an edit is made.
    if (source != nullptr)
        RecordFields::ClearAll(_own);
}

KeypanelModel Keypanel::GetView() const
{
    ModelLockGuard hold(GetLock());
    return IsDerived() ? RecordFields::Overlay(LiveLocked(), _own) : _own;
}

std::unique_ptr<KeypanelModel> Keypanel::GenerateModel() const
{
    // The wait comes before GetView takes the lock, so this method does not hold it while waiting.
    if (!WaitForDataReady(DATA_WAIT_SECONDS))
        return nullptr;
    return std::make_unique<KeypanelModel>(GetView());
}

std::map<uint8_t, KeyActivity> Keypanel::GenerateKeyActivityModels() const
{
    ModelLockGuard hold(GetLock());
    return IsDerived() ? GetSource()->_activity : _activity;
}

std::unique_ptr<KeypanelModel> Keypanel::GenerateModelChanges() const
{
    ModelLockGuard hold(GetLock());
    if (!IsDerived())
        return nullptr;
    auto pending = std::make_unique<KeypanelModel>(RecordFields::PendingEdits(_own, LiveLocked()));
    if (RecordFields::Count(*pending) == 0)
        return nullptr;
    return pending;
}

bool Keypanel::HasChanges() const { return GenerateModelChanges() != nullptr; }

KeypanelModel Keypanel::ApplyChange(const KeypanelModel& change)
{
    ModelLockGuard hold(GetLock());
    // Compared with the shown value, not the live one. With live setup page 3 and pending 5, a
    // change to 3 is stored, and GenerateModelChanges then leaves it out as equal to live.
    const KeypanelModel before = IsDerived() ? RecordFields::Overlay(LiveLocked(), _own) : _own;
    KeypanelModel changed = change;
    RecordFields::ZipRead(changed, before, [](auto& field, const auto& shown) {
        if (field.IsSet() && shown.IsSet() && field.GetValue() == shown.GetValue())
            field.ClearIsSet();
    });
    // A value equal to the shown one is no edit: it would stay pending.
    RecordFields::Take(_own, changed);
    return changed;
}

bool Keypanel::Update(const Keypanel& snapshot)
{
    ModelLockGuard hold(GetLock());
    if (_own == snapshot._own)
        return false;
    _own = snapshot._own;
    return true;
}

KeypanelModel Keypanel::ClearChangeFlags()
{
    ModelLockGuard hold(GetLock());
    if (!IsDerived())
        return KeypanelModel();
    // The live value of every field that had a pending edit.
    KeypanelModel restored = LiveLocked();
    RecordFields::ClearAll(restored);
    // Needs the edits still in place to know which fields to mark, so they are cleared only
    // afterwards.
    RecordFields::ZipRead(restored, _own, [](auto& out, const auto& own) {
        if (own.IsSet())
            out.SetIsSet();
    });
    RecordFields::ClearAll(_own);
    return restored;
}

KeypanelModel Keypanel::Receive(const KeypanelModel& received)
{
    KeypanelModel changed;
    {
        ModelLockGuard hold(GetLock());
        changed = RecordFields::Receive(_own, received);
    }
    // Signalled after the record is stored, so a woken waiter finds the data.
    SetDataReady();
    return changed;
}

bool Keypanel::ReceiveKeyActivity(uint8_t key, const Property<bool>& talk, const Property<bool>& listen)
{
    ModelLockGuard hold(GetLock());
    KeyActivity& state = _activity[key];
    const KeyActivity before = state;
    state.talk.Set(talk);
    state.listen.Set(listen);
    return !(before == state);
}

int Keypanel::DropLiveChanges(const KeypanelModel& changed)
{
    ModelLockGuard hold(GetLock());
    return RecordFields::Drop(_own, changed);
}

void Keypanel::AppendChangeLines(ChangeLines& lines) const
{
    ModelLockGuard hold(GetLock());
    if (!IsDerived())
        return;
    // Positions count from 0 but are printed from 1: index 0 appears as Keypanel[1].
    ChangeText::AppendFieldChanges(lines, "Keypanel[" + std::to_string(_index + 1) + "].", _own, LiveLocked(),
                                   kKeypanelFieldNames);
}

} // namespace Model
} // namespace OrvelBridge
