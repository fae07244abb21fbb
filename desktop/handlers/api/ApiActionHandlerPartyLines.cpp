#include "handlers/api/ApiActionHandler.h"
#include "handlers/api/ApiActionHandlerListPattern.h"

#include "messages/ListMessages.h"
#include "messages/data/PartyLine.h"
#include "messages/data/PartyLineMember.h"

#include <QDebug>

// Party line updates and change responses: members, tallies and the editor's
// talker and listener counts.

namespace zorvan_desktopclient {

using namespace listpattern;

void ApiActionHandler::HandlePartyLineMessage(const BrimbleMessages::Data::PartyLine& partyLine, bool markChanged,
                                              ListTable<PartyLineModel>* lines) const
{
    using ApiMember = BrimbleMessages::Data::PartyLineMember;
    auto* editor = entityContext_->find<PartyLineEditorViewModel>([](PartyLineEditorViewModel*) { return true; });

    bool built = false;
    auto own = listsOf<PartyLineModel>(*this, entityContext_);
    auto model = (lines ? *lines : own).findOrBuild(partyLine.GetIndex(), &built);
    if (!model)
        return;
    if (built)
        model->setTallies(entityContext_->build<TallyStates>());
    auto tallies = model->tallies();
    if (const auto local = partyLine.GetLocalTally(); local.IsSet()) {
        tallies->setIsLocalTallyEnabled(local.GetValue().GetIsEnabled());
        tallies->setIsLocalTallySet(local.GetValue().GetIsSet());
        if (markChanged)
            tallies->setIsLocalTally_changed(true);
    }
    if (const auto trunk = partyLine.GetTrunkTally(); trunk.IsSet()) {
        tallies->setIsRemoteTallyEnabled(trunk.GetValue().GetIsEnabled());
        tallies->setIsRemoteTallySet(trunk.GetValue().GetIsSet());
        if (markChanged)
            tallies->setIsRemoteTally_changed(true);
    }

    // Party line members keep the API port index, unlike the other lists.
    auto memberIndex = [](const PartyLineMember& m) { return m.resourceIndex(); };
    auto apiIndex = [](const ApiMember& api) { return api.GetIndex(); };
    // A member whose port resource is missing is not added: a member without
    // its port would show as an empty row that no edit can reach.
    auto buildMember = [&](const ApiMember& api, bool mark) -> QSharedPointer<PartyLineMember> {
        auto port = LocalResource(0, api.GetIndex());
        if (!port) {
            qWarning() << "Party line" << apiNumber(partyLine.GetIndex()) << "member port" << apiNumber(api.GetIndex())
                       << "has no resource; member skipped";
            return nullptr;
        }
        auto member = entityContext_->build<PartyLineMember>();
        member->setResourceIndex(api.GetIndex());
        member->setMemberDetail(port);
        member->setIsListener(api.GetIsListener().GetValue());
        member->setIsTalker(api.GetIsTalker().GetValue());
        if (mark) {
            member->setIsListener_changed(member->isListener());
            member->setIsTalker_changed(member->isTalker());
            member->setHasChanged(true);
            model->setIsPermanentMemberList_changed(true);
        }
        return member;
    };

    mergeMembers<PartyLineMember>(
        entityContext_, model->permanentMemberLists(), partyLine.GetPartyLineMemberList(), memberIndex, apiIndex,
        [&](PartyLineMember& member, const ApiMember& api) {
            if (api.GetIsListener().IsSet()) {
                member.setIsListener(api.GetIsListener().GetValue());
                if (markChanged) {
                    member.setIsListener_changed(true);
                    if (editor)
                        editor->setPermanentListenersCount_changed(true);
                }
            }
            if (api.GetIsTalker().IsSet()) {
                member.setIsTalker(api.GetIsTalker().GetValue());
                if (markChanged) {
                    member.setIsTalker_changed(true);
                    if (editor)
                        editor->setPermanentTalkersCount_changed(true);
                }
            }
            if (api.GetIsMember().IsSet() && !api.GetIsMember().GetValue()) {
                if (markChanged)
                    model->setIsPermanentMemberList_changed(true);
                return Found::Remove;
            }
            // A join whose row is still here (its marks taken off by an
            // apply that was refused) is marked as a new member is.
            if (markChanged && api.GetIsMember().IsSet()) {
                member.setHasChanged(true);
                model->setIsPermanentMemberList_changed(true);
            }
            return Found::Keep;
        },
        [](const ApiMember& api) { return api.GetIsMember().GetValue(); },
        [&](const ApiMember& api) { return buildMember(api, markChanged); });

    // Transient members never carry marks.
    mergeMembers<PartyLineMember>(
        entityContext_, model->transientMemberLists(), partyLine.GetTransientPartyLineMemberList(), memberIndex, apiIndex,
        [](PartyLineMember& member, const ApiMember& api) {
            if (api.GetIsListener().IsSet())
                member.setIsListener(api.GetIsListener().GetValue());
            if (api.GetIsTalker().IsSet())
                member.setIsTalker(api.GetIsTalker().GetValue());
            return member.isTalker() || member.isListener() ? Found::Keep : Found::Remove;
        },
        [](const ApiMember&) { return true; }, [&](const ApiMember& api) { return buildMember(api, false); });

    if (editor == nullptr)
        return;
    int talkers = 0;
    int listeners = 0;
    bool talkersChanged = false;
    bool listenersChanged = false;
    for (const auto& member : model->permanentMemberLists()->list()) {
        if (!member)
            continue;
        talkers += member->isTalker() ? 1 : 0;
        listeners += member->isListener() ? 1 : 0;
        talkersChanged = talkersChanged || member->isTalker_changed();
        listenersChanged = listenersChanged || member->isListener_changed();
    }
    editor->setPermanentTalkersCount(talkers);
    editor->setPermanentListenersCount(listeners);
    editor->setPermanentTalkersCount_changed(talkersChanged);
    editor->setPermanentListenersCount_changed(listenersChanged);
}

void ApiActionHandler::process(const BrimbleApiClient::PartyLineUpdateAction& action) const
{
    if (!action.message || !passes(Guard::SilentConnected))
        return;
    HandlePartyLineMessage(action.message->GetPartyLine(), false);
}

void ApiActionHandler::process(const BrimbleApiClient::PartyLineChangeResponseAction& action) const
{
    if (!action.message)
        return;
    const auto& response = *action.message;
    const auto& partyLine = response.GetPartyLine();
    auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    if (answersNoChange(partyLine.GetIndex(), response.GetPendingChangeCount()))
        return;
    HandlePartyLineMessage(partyLine, true);

    auto* editor = entityContext_->find<PartyLineEditorViewModel>([](PartyLineEditorViewModel*) { return true; });
    const int count = response.GetPendingPartyLineChangeCount();
    const int number = apiNumber(partyLine.GetIndex());

    // The count goes to the party line the response names, whichever party
    // line the editors show.
    auto active = editor ? editor->activePL() : QSharedPointer<PartyLineModel>();
    const bool activeIsAnswered = active && active->resourceIndex() == number;
    PartyLineModel* answered = activeIsAnswered ? active.data() : nullptr;
    if (answered == nullptr)
        answered = entityContext_->find<PartyLineModel>([number](PartyLineModel* m) { return m->resourceIndex() == number; });
    if (answered != nullptr)
        answered->setPendingChangesCount(count);
    app->setPendingChangesCount(response.GetPendingChangeCount());

    // The manager row of the answered party line's resource.
    auto resource = LocalResource(1, number - 1);
    if (auto* row = resource ? intercomManagerItemOf(resource->id()) : nullptr)
        row->setChangeCount(count);
    else
        qWarning() << "Party line" << number << "has no intercom manager row for its change count";

    const auto& members = partyLine.GetPartyLineMemberList();
    if (!members.empty() && editor != nullptr && activeIsAnswered) {
        const int changedNumber = apiNumber(members.front().GetIndex());
        selectChangedMember<PartyLineMember>(active->permanentMemberLists(), editor, [&](const PartyLineMember& m) {
            return m.memberDetail()->keyAssignmentIndex() == changedNumber;
        });
    }
}

} // namespace zorvan_desktopclient
