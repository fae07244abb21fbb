/*
 * Applies a client's key changes to the configuration and can put the affected pages back
 * afterwards. Update turns each change into a key record, applies it and answers with what differs
 * from the key as it stood before. CreateTargetedConfigCopy takes a snapshot limited to the ports
 * a request names; it has to be taken before Update if RestorePages is to bring back the earlier
 * state. RestorePages collects its key events under the model lock and raises them after releasing
 * it.
 */
#include "Model/IntercomConfiguration.h"

#include "Model/RecordFields.h"

#include "Utility/KeyChangedEventParameters.h"
#include "Utility/KeyUtility.h"
#include "messages/KeyMessages.h"

#include <algorithm>

namespace OrvelBridge {
namespace Model {

using IntercomDefinitions::KeypanelLayerDirection;
using Kelto::Model::KeyAssignmentModel;
using Kelto::Model::KeyModel;

namespace {

// The key record a key change asks for: its assignments per direction and
// the flags and label it sets.
KeyModel GenerateKeyModel(const BrimbleMessages::Data::Key& key)
{
    KeyModel record;
    for (const auto& assignment : key.GetTxKeyAssignments())
        record.GetKeyAssignments().push_back(
            KeyUtility::GenerateKeyAssignmentModel(KeypanelLayerDirection::Talk, assignment));
    for (const auto& assignment : key.GetRxKeyAssignments())
        record.GetKeyAssignments().push_back(
            KeyUtility::GenerateKeyAssignmentModel(KeypanelLayerDirection::Listen, assignment));
    // Fields the client left unset are not written, so the record carries only what the request
    // states.
    if (key.GetLabel().IsSet())
        record.label = key.GetLabel().GetValue();
    if (key.GetTxLatchDisabled().IsSet())
        record.talkLatchDisabled = key.GetTxLatchDisabled().GetValue();
    if (key.GetRxLatchDisabled().IsSet())
        record.listenLatchDisabled = key.GetRxLatchDisabled().GetValue();
    if (key.GetTxKeyRestricted().IsSet())
        record.talkRestrict = key.GetTxKeyRestricted().GetValue();
    if (key.GetRxKeyRestricted().IsSet())
        record.listenRestrict = key.GetRxKeyRestricted().GetValue();
    return record;
}

// What a change gave a new value: the fields and the levels that differ
// from the key before it. The client marks every field it is sent as
// pending, so an answer with the whole key would mark untouched fields.
KeyModel ChangedFields(const KeyModel& before, const KeyModel& after)
{
    // The argument order matters: the result holds values from after, picked where they differ
    // from before.
    KeyModel changed = RecordFields::PendingEdits(after, before);
    auto& levels = changed.GetKeyAssignments();
    // Levels are paired by direction and level index. If talk level 0 held port 5 and still does,
    // while talk level 1 is new, only talk level 1 stays in the answer.
    levels.erase(std::remove_if(levels.begin(), levels.end(),
                                [&before](const KeyAssignmentModel& level) {
                                    for (const auto& old : before.GetKeyAssignments())
                                        if (old.GetDirection() == level.GetDirection() &&
                                            old.GetLevelIndex() == level.GetLevelIndex())
                                            return old == level;
                                    // No counterpart in the earlier key means the level is new, so
                                    // it is kept.
                                    return false;
                                }),
                 levels.end());
    return changed;
}

} // namespace

IntercomConfiguration::IntercomConfiguration(const IntercomConfiguration& other, const std::set<uint16_t>& ports)
    : IntercomConfiguration(SnapshotBase{}, other, ports)
{
    ModelLockGuard hold(GetLock());
    // Page keys are pairs of port and page index, so this takes over every page the source holds
    // for a listed port and leaves the other ports out.
    for (const auto& entry : other._pages)
        if (ports.count(entry.first.first) != 0)
            _pages.emplace(entry.first, entry.second);
    RebindParts();
    CreateEntityParts();
}

std::unique_ptr<IntercomConfiguration>
IntercomConfiguration::CreateTargetedConfigCopy(const BrimbleMessages::KeyChangeRequest* request) const
{
    // A set, so a port named by several changes counts once. A null request leaves it empty and no
    // page is copied.
    std::set<uint16_t> ports;
    if (request != nullptr)
        for (const auto& change : request->GetKeyChanges())
            ports.insert(static_cast<uint16_t>(change.GetPortIndex()));
    return std::unique_ptr<IntercomConfiguration>(new IntercomConfiguration(*this, ports));
}

bool IntercomConfiguration::RestorePages(const IntercomConfiguration& snapshot, const std::set<uint16_t>& ports)
{
    bool anything = false;
    Raises raises;
    {
        ModelLockGuard hold(GetLock());
        auto events = _events;
        std::set<KeypanelKey> pages;
        // The union of both sides is visited because a page may have come into being since the
        // snapshot. If the snapshot holds page 0 of a port and the configuration now has pages 0
        // and 1, page 0 is updated from the snapshot and page 1 loses its pending edits.
        for (const auto& entry : _pages)
            if (ports.count(entry.first.first) != 0)
                pages.insert(entry.first);
        for (const auto& entry : snapshot._pages)
            pages.insert(entry.first);
        for (const KeypanelKey& key : pages) {
            Page* page = GetPageLocked(key.first, key.second);
            // Taken before the page is altered, as the comparison below needs the old keys to
            // raise events only for those that really changed.
            const Kelto::Model::PageModel before = page->GenerateModel();
            const auto other = snapshot._pages.find(key);
            const bool changed =
                other != snapshot._pages.end() ? page->Update(other->second) : !page->ClearChangeFlags().empty();
            if (!changed)
                continue;
            anything = true;
            const Kelto::Model::PageModel after = page->GenerateModel();
            for (const auto& shown : after.GetKeys()) {
                const auto old = before.GetKeys().find(shown.first);
                if (old != before.GetKeys().end() && old->second == shown.second)
                    continue;
                // The raise runs after this loop has ended, so it shares ownership of the record;
                // the event parameters receive just a raw pointer to it.
                auto record = std::make_shared<KeyModel>(shown.second);
                const uint16_t port = key.first;
                const uint8_t pageIndex = key.second;
                const uint8_t keyIndex = shown.first;
                raises.push_back([events, port, pageIndex, keyIndex, record] {
                    KeyChangedEventParameters parameters(port, pageIndex, keyIndex, record.get());
                    events->keyChanged(&parameters);
                });
            }
        }
    }
    // Outside the locked block, so handlers do not run under the lock taken above.
    RunRaises(raises);
    return anything;
}

std::unique_ptr<BrimbleMessages::KeyChangeResponse>
IntercomConfiguration::Update(const BrimbleMessages::KeyChangeRequest* request)
{
    auto response = std::make_unique<BrimbleMessages::KeyChangeResponse>();
    response->SetResult(BrimbleAPI::KeyChangeResult(0));
    if (request == nullptr)
        return response;
    std::vector<BrimbleMessages::Data::KeyChange> changed;
    for (const auto& change : request->GetKeyChanges()) {
        const auto port = static_cast<uint16_t>(change.GetPortIndex());
        const auto page = static_cast<uint8_t>(change.GetPageIndex());
        const auto keyIndex = static_cast<uint8_t>(change.GetKey().GetKeyIndex());
        // Has to be read before the change is applied, since the answer is the difference between
        // the two. When a request changes the same key twice, the second change is compared with
        // the outcome of the first.
        const KeyModel before = GetPage(port, page)->GetKey(keyIndex);
        auto shown = ApplyKeyChange(port, page, keyIndex, GenerateKeyModel(change.GetKey()), true);
        // A change that yields no record is left out of the answer; the remaining changes are
        // still applied.
        if (shown)
            changed.emplace_back(port, page, KeyUtility::GenerateBrimbleKey(keyIndex, ChangedFields(before, *shown)));
    }
    response->SetKeyChanges(changed);
    return response;
}

} // namespace Model
} // namespace OrvelBridge
