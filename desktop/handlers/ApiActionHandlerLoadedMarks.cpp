/*
 * Applies changes to ports, keypanels, keys and IFB special lists in the entity context. Ports
 * come in from the caller, whereas key changes look for each loaded copy of a page, because a port
 * and an editor can hold separate entities for the same one. For keys, values and marks are split:
 * ProcessKeyUpdate writes values and adds levels, UpdateKeyState only sets changed flags. A new
 * level can be marked only once its row exists, so the values have to go first. Optional fields
 * that a message leaves out keep their present state.
 */
#include "handlers/ApiActionHandler.h"
#include "handlers/ApiActionHandlerListPattern.h"

#include "messages/data/IFBMember.h"
#include "messages/data/IFBSpecialMember.h"
#include "messages/data/Key.h"
#include "messages/data/KeyAssignment.h"
#include "messages/data/KeyPanelInfo.h"
#include "messages/data/Port.h"

#include <QDebug>

// What a merged file changes in ports, keypanels and keys that an editor has
// loaded, and the merge routine of IFB special lists.

namespace zorvan_desktopclient {

using namespace listpattern;

namespace {

// Searches by the page's own index, not by its position in the list, and skips null entries. The
// returned pointer owns nothing, so it is for immediate use; null means that the port has no such
// page loaded.
SetupPage* pageOf(Port& port, int setupPageIndex)
{
    for (const auto& page : port.setupPages()->list()) {
        if (page && page->setupPageIndex() == setupPageIndex)
            return page.data();
    }
    return nullptr;
}

// Works like pageOf, with the key's own index. Null tells the callers to pass over this page.
KeyPanelKey* keyOf(SetupPage& page, int keyIndex)
{
    for (const auto& key : page.keyPanelKeys()->list()) {
        if (key && key->keyIndex() == keyIndex)
            return key.data();
    }
    return nullptr;
}

// The pages of one port and page index that are loaded: the port's own and
// the active page of each editor that shows it, when that is another entity.
QList<SetupPage*> loadedPages(velmoclient::EntityContext* context, int apiPortIndex, int setupPageIndex)
{
    // Ports are shifted by one and pages are not: message port 11 is entity port 12, while page
    // index 3 stays 3.
    const int number = apiPortIndex + 1;
    QList<SetupPage*> pages;
    // The list compares pointers, so a page that the port and an editor share is collected once,
    // and separate copies are each collected.
    for (auto* port : context->findAll<Port>([number](Port* p) { return p->portIndex() == number; })) {
        if (auto* page = pageOf(*port, setupPageIndex); page && !pages.contains(page))
            pages.append(page);
    }
    // The active port and active page of an editor are read without a check, so an editor needs
    // both before this runs.
    for (auto* editor : context->findAll<PortEditorViewModel>(
             [number](PortEditorViewModel* e) { return e->activePort()->portIndex() == number; })) {
        auto* page = editor->activeSetupPage().data();
        if (page->setupPageIndex() == setupPageIndex && !pages.contains(page))
            pages.append(page);
    }
    return pages;
}

} // namespace

// Writes value, visibility and changed mark together for each option the message carries, driven
// by a table so that all the switches follow one rule.
void ApiActionHandler::HandlePortChangeIndicators(const BrimbleMessages::Data::Port& data, Port& port) const
{
    using P = Port;
    // One row ties a message property to its three setters. A further switch needs only a new row,
    // but its setters must stand in the order value, visible, changed, since all three have the
    // same type and the compiler cannot tell them apart.
    struct Option {
        BrimbleMessages::BrimbleProperty<BrimbleMessages::Data::EnabledBoolState> value;
        void (P::*set)(bool);
        void (P::*visible)(bool);
        void (P::*changed)(bool);
    };
    const Option options[] = {
        {data.GetSetupPageRestrict(), &P::setSetupPageRestrictEnabled, &P::setSetupPageRestrictEnabled_visible,
         &P::setSetupPageRestrictEnabled_changed},
        {data.GetDoNotInterrupt(), &P::setDoNotInterruptEnabled, &P::setDoNotInterruptEnabled_visible,
         &P::setDoNotInterruptEnabled_changed},
        {data.GetKeyPanelPrivacy(), &P::setKeyPanelPrivacyEnabled, &P::setKeyPanelPrivacyEnabled_visible,
         &P::setKeyPanelPrivacyEnabled_changed},
        {data.GetKeyPanelMirroring(), &P::setKeyPanelMirroringEnabled, &P::setKeyPanelMirroringEnabled_visible,
         &P::setKeyPanelMirroringEnabled_changed},
        {data.GetKeyLabelsEnabled(), &P::setKeyLabelsEnabled, &P::setKeyLabelsEnabled_visible,
         &P::setKeyLabelsEnabled_changed},
        {data.GetRemoteAssignmentGains(), &P::setRemoteAssignmentGainsEnabled, &P::setRemoteAssignmentGainsEnabled_visible,
         &P::setRemoteAssignmentGainsEnabled_changed},
        {data.GetToneEnabled(), &P::setForceTonesEnabled, &P::setForceTonesEnabled_visible, &P::setForceTonesEnabled_changed},
        {data.GetPriorityCallVolume(), &P::setPriorityCallVolumeEnabled, &P::setPriorityCallVolumeEnabled_visible,
         &P::setPriorityCallVolumeEnabled_changed},
        {data.GetPortIsBrask(), &P::setPortIsBraskEnabled, &P::setPortIsBraskEnabled_visible,
         &P::setPortIsBraskEnabled_changed},
        {data.GetBraskDialOutRestrict(), &P::setBraskDialOutRestrictEnabled, &P::setBraskDialOutRestrictEnabled_visible,
         &P::setBraskDialOutRestrictEnabled_changed},
    };
    for (const auto& option : options) {
        // A switch that was not sent keeps its value, its visibility and any earlier mark. One
        // sent as set but not enabled becomes true, hidden and changed.
        if (!option.value.IsSet())
            continue;
        (port.*option.set)(option.value->GetIsSet());
        (port.*option.visible)(option.value->GetIsEnabled());
        (port.*option.changed)(true);
    }
    // The gain and the view mode come as plain values without an enabled state, so their mere
    // presence makes them visible.
    if (data.GetPriorityCallVolumeGain().IsSet()) {
        port.setPriorityCallVolumeLevel(data.GetPriorityCallVolumeGain().GetValue());
        port.setPriorityCallVolumeLevel_visible(true);
        port.setPriorityCallVolumeLevel_changed(true);
    }
    if (data.GetDefaultViewMode().IsSet()) {
        // The mode is carried over by its number, so both enums have to number their modes alike.
        port.setDefaultViewMode(
            static_cast<PortDefaultViewMode::Type>(static_cast<int>(data.GetDefaultViewMode().GetValue())));
        port.setDefaultViewMode_visible(true);
        port.setDefaultViewMode_changed(true);
    }
}

// Marks the keypanel that the message names and, when a page is given, moves it to that page,
// keeping both sides of the link in step: the panel's page and the page's panel index.
void ApiActionHandler::HandleKeyPanelChangeIndicators(const BrimbleMessages::Data::KeyPanelInfo& info, const Port& port) const
{
    for (const auto& keyPanel : port.keyPanels()->list()) {
        if (!keyPanel || keyPanel->keyPanelIndex() != info.GetKeyPanelIndex())
            continue;
        // Set before the page is looked at, so the panel counts as changed even if no page was
        // sent or the page is not loaded; in those cases it keeps its present page.
        keyPanel->setChangedSetupPage(true);
        if (info.GetSetupPageIndex().IsSet()) {
            const int pageIndex = info.GetSetupPageIndex().GetValue();
            for (const auto& page : port.setupPages()->list()) {
                if (page && page->setupPageIndex() == pageIndex) {
                    // The old page is released only if it still names this panel. When panel 1
                    // moves from page 2 to page 4, page 2 gets -1 and page 4 gets 1; had page 2
                    // meanwhile gone to panel 3, it would keep 3.
                    auto previous = keyPanel->setupPage();
                    if (previous != page && previous->assignedKeypanelIndex() == keyPanel->keyPanelIndex())
                        previous->setAssignedKeypanelIndex(-1);
                    keyPanel->setSetupPage(page);
                    page->setAssignedKeypanelIndex(keyPanel->keyPanelIndex());
                    break;
                }
            }
        }
        return;
    }
}

// Writes the sent values into each loaded copy of the key. Changed flags are not touched here.
void ApiActionHandler::ProcessKeyUpdate(int portIndex, int setupPageIndex, const BrimbleMessages::Data::Key& data) const
{
    // Merges levels by level index and removes none. If a key has levels 0 and 1 and the message
    // brings 1 and 2, level 0 stays, level 1 gets the new resource and level 2 is appended.
    auto assign = [&](KeyAssignmentProxyListModel* assignments, const std::vector<BrimbleMessages::Data::KeyAssignment>& levels,
                      KeyAssignmentLevelDirection::Type direction) {
        for (const auto& level : levels) {
            auto resource = resourceAt(entityContext_, level.GetMatrixIndex(), static_cast<int>(level.GetResourceType()),
                                       level.GetResourceIndex() + 1);
            // An unknown resource is replaced by a placeholder with the same type and number, so
            // the level is still written instead of being lost.
            if (!resource)
                resource = placeholderResource(static_cast<int>(level.GetResourceType()), level.GetResourceIndex() + 1);
            auto existing = findMember(assignments, [&](const KeyAssignment& a) { return a.levelIndex() == level.GetLevelIndex(); });
            if (existing) {
                existing->setKeyAssignmentResource(resource);
                continue;
            }
            // Built anew for each page, so two loaded copies of a key do not share an assignment.
            // The direction is set only here; a row that already exists keeps its own.
            auto added = entityContext_->build<KeyAssignment>();
            added->setLevelIndex(level.GetLevelIndex());
            added->setDirection(direction);
            added->setKeyAssignmentResource(resource);
            assignments->append(added);
        }
    };
    for (auto* page : loadedPages(entityContext_, portIndex, setupPageIndex)) {
        auto* key = keyOf(*page, data.GetKeyIndex());
        // One copy of the page may lack the key while another has it, so the loop goes on.
        if (key == nullptr)
            continue;
        if (data.GetLabel().IsSet())
            key->setLabel(QString::fromStdString(data.GetLabel().GetValue()));
        if (data.GetRxLatchDisabled().IsSet())
            key->setIsListenLatchDisabled(data.GetRxLatchDisabled().GetValue());
        if (data.GetRxKeyRestricted().IsSet())
            key->setIsListenKeyRestricted(data.GetRxKeyRestricted().GetValue());
        if (data.GetTxLatchDisabled().IsSet())
            key->setIsTalkLatchDisabled(data.GetTxLatchDisabled().GetValue());
        if (data.GetTxKeyRestricted().IsSet())
            key->setIsTalkKeyRestricted(data.GetTxKeyRestricted().GetValue());
        assign(key->listenAssignments(), data.GetRxKeyAssignments(), KeyAssignmentLevelDirection::LISTEN);
        assign(key->talkAssignments(), data.GetTxKeyAssignments(), KeyAssignmentLevelDirection::TALK);
    }
}

// Sets changed flags for the fields present in the message. It never clears one, so marks from
// earlier messages add up.
void ApiActionHandler::UpdateKeyState(int portIndex, int setupPageIndex, const BrimbleMessages::Data::Key& data) const
{
    auto mark = [](KeyAssignmentProxyListModel* assignments, const std::vector<BrimbleMessages::Data::KeyAssignment>& levels) {
        for (const auto& level : levels) {
            // A level without a row is passed over, as there is nothing to mark.
            if (auto assignment = findMember(assignments,
                                             [&](const KeyAssignment& a) { return a.levelIndex() == level.GetLevelIndex(); }))
                assignment->setAssignmentChanged(true);
        }
    };
    for (auto* page : loadedPages(entityContext_, portIndex, setupPageIndex)) {
        auto* key = keyOf(*page, data.GetKeyIndex());
        if (key == nullptr)
            continue;
        if (data.GetLabel().IsSet())
            key->setLabel_changed(true);
        if (data.GetRxLatchDisabled().IsSet())
            key->setIsListenLatchDisabled_changed(true);
        if (data.GetRxKeyRestricted().IsSet())
            key->setIsListenKeyRestricted_changed(true);
        if (data.GetTxLatchDisabled().IsSet())
            key->setIsTalkLatchDisabled_changed(true);
        if (data.GetTxKeyRestricted().IsSet())
            key->setIsTalkKeyRestricted_changed(true);
        // The flag for the whole list depends only on the message holding levels, so it is set
        // even if none of them has a row.
        if (!data.GetRxKeyAssignments().empty())
            key->setListenAssignments_changed(true);
        if (!data.GetTxKeyAssignments().empty())
            key->setTalkAssignments_changed(true);
        mark(key->listenAssignments(), data.GetRxKeyAssignments());
        mark(key->talkAssignments(), data.GetTxKeyAssignments());
    }
}

void ApiActionHandler::HandleIFBSpecialListMessage(const BrimbleMessages::Data::IFBSpecialMember& list) const
{
    using ApiMember = BrimbleMessages::Data::IFBMember;
    bool built = false;
    auto model = findOrBuildList<IFBSpecialListModel>(entityContext_, list.GetIndex(), &built);
    // A new list needs its tallies before the remote tally is written through them below; a list
    // that was found keeps the ones it has.
    if (built)
        model->setTallies(entityContext_->build<TallyStates>());
    if (const auto tally = list.GetRemoteTally(); tally.IsSet()) {
        model->tallies()->setIsRemoteTallyEnabled(tally.GetValue().GetIsEnabled());
        model->tallies()->setIsRemoteTallySet(tally.GetValue().GetIsSet());
    }
    // Rows match by index alone, because every member is looked up with the same matrix and type.
    // Message index 6 stands for row 7: as a member it is kept or built, and otherwise it is
    // removed, or ignored if there is no such row.
    mergeMembers<ResourceListMember>(
        entityContext_, model->memberLists(), list.GetIFBML(),
        [](const ResourceListMember& m, const ApiMember& api) { return m.resourceIndex() == api.GetIndex() + 1; },
        [](ResourceListMember&, const ApiMember& api) { return api.GetIsMember() ? Found::Keep : Found::Remove; },
        [](const ApiMember& api) { return api.GetIsMember(); },
        [&](const ApiMember& api) -> QSharedPointer<ResourceListMember> {
            auto detail = resourceAt(entityContext_, 0, 2, api.GetIndex() + 1);
            if (!detail) {
                qWarning() << "IFBSL" << list.GetIndex() + 1 << "member IFB" << api.GetIndex() + 1
                           << "has no resource; member skipped";
                return nullptr;
            }
            auto member = entityContext_->build<ResourceListMember>();
            member->setResourceIndex(api.GetIndex() + 1);
            member->setMemberDetail(detail);
            return member;
        });
}

// Has three outcomes: a negative index clears the source, a known port sets it, and an unknown
// port leaves both the source and its flag as they were.
void ApiActionHandler::SetIFBSpecialListListenSource(QSharedPointer<IFBSpecialListModel> list, int listenSourceIndex) const
{
    if (!list)
        return;
    if (listenSourceIndex < 0) {
        // The flag is cleared even if no placeholder can be had, so the list counts as having no
        // source either way.
        if (auto placeholder = GetNullAssignmentResource())
            list->setListenSource(placeholder);
        list->setIsListenSource_set(false);
        return;
    }
    // The lookup takes the index counted from zero, and only the log line adds one.
    auto source = portResource(entityContext_, listenSourceIndex);
    if (!source) {
        qWarning() << "IFBSL" << list->resourceIndex() << "listen source port" << listenSourceIndex + 1
                   << "has no resource";
        return;
    }
    list->setListenSource(source);
    list->setIsListenSource_set(true);
}

} // namespace zorvan_desktopclient
