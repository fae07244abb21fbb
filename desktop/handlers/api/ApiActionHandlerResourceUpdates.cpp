#include "handlers/api/ApiActionHandler.h"

#include "AllEntities.h"
#include "dispatch/CallMember.h"
#include "handlers/api/ApiAlphas.h"

#include "messages/ResourceMessages.h"
#include "messages/data/Resource.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>

// One resource changed on the bridge's side: pushed updates (nothing marked)
// and, through the same operation, change responses and merges (marked as
// pending).

namespace zorvan_desktopclient {

namespace {

using Alpha = BrimbleMessages::Data::Alphas::Alpha;

// Setters of the four name sizes, in the order 4, 6, 8, 8U.
template <typename E>
struct Names {
    void (E::*text[4])(const QString&);
    void (E::*changed[4])(bool);
};

template <typename E>
Names<E> alphaSetters()
{
    return {{&E::setAlpha_4, &E::setAlpha_6, &E::setAlpha_8, &E::setAlpha_8U},
            {&E::setAlpha_4_changed, &E::setAlpha_6_changed, &E::setAlpha_8_changed, &E::setAlpha_8U_changed}};
}

void (NameModel::*const rowAlphaDuplicate[4])(bool) = {&NameModel::setAlpha4_isDuplicate, &NameModel::setAlpha6_isDuplicate,
                                                       &NameModel::setAlpha8_isDuplicate, &NameModel::setAlpha8U_isDuplicate};
void (NameModel::*const rowTrunkDuplicate[4])(bool) = {&NameModel::setTrunkAlpha4_isDuplicate, &NameModel::setTrunkAlpha6_isDuplicate,
                                                       &NameModel::setTrunkAlpha8_isDuplicate, &NameModel::setTrunkAlpha8U_isDuplicate};
void (NameModel::*const rowInputDuplicate[4])(bool) = {&NameModel::setInputAlpha4_isDuplicate, &NameModel::setInputAlpha6_isDuplicate,
                                                       &NameModel::setInputAlpha8_isDuplicate, &NameModel::setInputAlpha8U_isDuplicate};
void (AlphaChangeViewModel::*const popupInputChanged[4])(bool) = {
    &AlphaChangeViewModel::setInputAlpha_4_changed, &AlphaChangeViewModel::setInputAlpha_6_changed,
    &AlphaChangeViewModel::setInputAlpha_8_changed, &AlphaChangeViewModel::setInputAlpha_8U_changed};
void (AlphaChangeViewModel::*const popupTrunkedChanged[4])(bool) = {
    &AlphaChangeViewModel::setTrunkedAlpha_4_changed, &AlphaChangeViewModel::setTrunkedAlpha_6_changed,
    &AlphaChangeViewModel::setTrunkedAlpha_8_changed, &AlphaChangeViewModel::setTrunkedAlpha_8U_changed};
void (KeyAssignmentResource::*const trunkedText[4])(const QString&) = {
    &KeyAssignmentResource::setTrunkedAlpha_4, &KeyAssignmentResource::setTrunkedAlpha_6,
    &KeyAssignmentResource::setTrunkedAlpha_8, &KeyAssignmentResource::setTrunkedAlpha_8U};
void (KeyAssignmentResource::*const trunkedChanged[4])(bool) = {
    &KeyAssignmentResource::setTrunkedAlpha_4_changed, &KeyAssignmentResource::setTrunkedAlpha_6_changed,
    &KeyAssignmentResource::setTrunkedAlpha_8_changed, &KeyAssignmentResource::setTrunkedAlpha_8U_changed};

KeyAssignmentResource* rowResource(NameModel* row)
{
    return row->intercomManagerItemViewModel()->keyAssignmentResource().data();
}

bool anyDuplicate(const NameModel& row)
{
    return row.alpha4_isDuplicate() || row.alpha6_isDuplicate() || row.alpha8_isDuplicate() || row.alpha8U_isDuplicate()
        || row.trunkAlpha4_isDuplicate() || row.trunkAlpha6_isDuplicate() || row.trunkAlpha8_isDuplicate()
        || row.trunkAlpha8U_isDuplicate() || row.inputAlpha4_isDuplicate() || row.inputAlpha6_isDuplicate()
        || row.inputAlpha8_isDuplicate() || row.inputAlpha8U_isDuplicate();
}

// A row that gained its first duplicate mark or lost its last one: the
// duplicates table, which shows the marked rows, takes it in or lets it go.
struct DuplicateRowWatch {
    ApplicationState* state;
    NameModel* row;
    bool before;
    DuplicateRowWatch(ApplicationState* s, NameModel* r) : state(s), row(r), before(r != nullptr && anyDuplicate(*r)) {}
    ~DuplicateRowWatch()
    {
        if (state != nullptr && row != nullptr && anyDuplicate(*row) != before)
            state->nameModels()->changed(row);
    }
};

void unknownMatrix(const BrimbleMessages::Data::Resource& resource)
{
    qWarning() << "Warning: Received Resource Update from unknown matrix: ignoring!"
               << "Matrix=" << resource.GetMatrixIndex() << "ResourceType="
               << static_cast<int>(resource.GetResourceType())
               << "ResourceIndex=" << resource.GetResourceIndex();
}

} // namespace

void ApiActionHandler::process(const BrimbleApiClient::ResourceUpdateAction& action) const
{
    if (!action.message || !passes(Guard::Connected, "Received Resource update while not connected to an intercom"))
        return;
    auto resource = action.message->GetResource();
    qDebug() << "Received Resource Update Action"
             << " (Matrix=" << resource.GetMatrixIndex() << ", ResourceType="
             << static_cast<int>(resource.GetResourceType())
             << ", ResourceIndex=" << resource.GetResourceIndex() << ")";
    HandleResourceChange(resource, false);
}

void ApiActionHandler::HandleResourceChange(const BrimbleMessages::Data::Resource& resource, bool pending) const
{
    auto* popup = entityContext_->getByAlias<AlphaChangeViewModel>("alphaChangeVm");
    auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
    const int type = static_cast<int>(resource.GetResourceType());
    const int number = apiNumber(resource.GetResourceIndex());
    const int matrixIndex = resource.GetMatrixIndex();
    const auto& alphas = resource.GetAlphas();

    if (type == 10) {
        auto* input = entityContext_->find<InputAlphaResource>(
            [number](InputAlphaResource* r) { return r->keyAssignmentIndex() == number; });
        auto* row = entityContext_->find<NameModel>(
            [number](NameModel* n) { return rowResource(n)->keyAssignmentIndex() == number; });
        if (row == nullptr) {
            qDebug() << "Couldn't change input resource, index = " << number;
            return;
        }
        const DuplicateRowWatch watch(appState, row);
        for (int n = 0; n < 4; ++n) {
            const auto& duplicate = alphaAt(alphas, n).IsDuplicate();
            if (duplicate.IsSet())
                callMember(row, rowInputDuplicate[n], duplicate.GetValue());
        }
        if (input != nullptr) {
            const auto setters = alphaSetters<InputAlphaResource>();
            for (int n = 0; n < 4; ++n) {
                const auto& alpha = alphaAt(alphas, n);
                if (!alpha.IsSet())
                    continue;
                callMember(input, setters.text[n], receivedAlpha(alpha.GetValue(), n));
                if (pending) {
                    callMember(input, setters.changed[n], true);
                    callMember(popup, popupInputChanged[n], true);
                }
            }
            appState->inputAlphaResources()->changed(input);
            return;
        }
        auto created = entityContext_->build<InputAlphaResource>();
        created->setKeyAssignmentIndex(number);
        const auto setters = alphaSetters<InputAlphaResource>();
        for (int n = 0; n < 4; ++n)
            callMember(created.data(), setters.text[n], receivedAlpha(alphas, n));
        appState->inputAlphaResources()->append(created);
        auto* item = entityContext_->find<IntercomManagerItemViewModel>(
            [number](IntercomManagerItemViewModel* i) { return i->keyAssignmentResource()->keyAssignmentIndex() == number; });
        if (item != nullptr)
            item->setInputAlphaResource(created);
        return;
    }

    if (type == 13) {
        bool resort = false;
        auto* found = entityContext_->find<AssignmentGroupResource>([&](AssignmentGroupResource* g) {
            return g->matrixResource()->matrixIndex() == matrixIndex && g->role() == type && g->keyAssignmentIndex() == number;
        });
        auto* foundRow = entityContext_->find<NameModel>([&](NameModel* n) {
            auto* r = rowResource(n);
            return r->matrixResource()->matrixIndex() == matrixIndex && r->role() == type && r->keyAssignmentIndex() == number;
        });
        const bool isNew = found == nullptr;
        QSharedPointer<AssignmentGroupResource> group;
        QSharedPointer<NameModel> row;
        if (!isNew) {
            group = entityContext_->getSharedPointerById<AssignmentGroupResource>(found->id());
            if (foundRow != nullptr)
                row = entityContext_->getSharedPointerById<NameModel>(foundRow->id());
        } else {
            group = entityContext_->build<AssignmentGroupResource>();
            auto* matrix = entityContext_->find<MatrixResource>(
                [matrixIndex](MatrixResource* m) { return m->matrixIndex() == matrixIndex; });
            if (matrix == nullptr) {
                unknownMatrix(resource);
                entityContext_->detach(group->id());
                return;
            }
            group->setMatrixResource(entityContext_->getSharedPointerById<MatrixResource>(matrix->id()));
            group->setRole(13);
            group->setKeyAssignmentIndex(number);
            row = entityContext_->build<NameModel>();
            BuildNameModel(row, resource);
        }
        // A group without a names row still takes its own changes.
        KeyAssignmentResource* mirror = row ? rowResource(row.data()) : nullptr;
        const auto groupNames = alphaSetters<AssignmentGroupResource>();
        const auto mirrorNames = alphaSetters<KeyAssignmentResource>();
        const auto popupNames = alphaSetters<AlphaChangeViewModel>();
        for (int n = 0; n < 4; ++n) {
            const auto& alpha = alphaAt(alphas, n);
            if (!alpha.IsSet())
                continue;
            const QString text = receivedAlpha(alpha.GetValue(), n);
            callMember(group.data(), groupNames.text[n], text);
            if (mirror)
                callMember(mirror, mirrorNames.text[n], text);
            resort = true;
            if (pending) {
                callMember(group.data(), groupNames.changed[n], true);
                callMember(popup, popupNames.changed[n], true);
                if (mirror)
                    callMember(mirror, mirrorNames.changed[n], true);
            }
        }
        if (resource.GetDescription().IsSet()) {
            const QString text = receivedDescription(resource.GetDescription().GetValue());
            group->setDescription(text);
            if (mirror)
                mirror->setDescription(text);
            if (pending) {
                resort = true;
                group->setDescription_changed(true);
                if (mirror)
                    mirror->setDescription_changed(true);
            }
        }
        if (resource.GetScrollLocal().IsSet()) {
            const auto scroll = resource.GetScrollLocal().GetValue();
            group->setIsScrollLocalSet(scroll.GetIsSet());
            group->setIsScrollLocalEnabled(scroll.GetIsEnabled());
            if (mirror) {
                mirror->setIsScrollLocalSet(scroll.GetIsSet());
                mirror->setIsScrollLocalEnabled(scroll.GetIsEnabled());
            }
            if (pending) {
                resort = true;
                group->setIsScrollLocalSet_changed(true);
                if (mirror)
                    mirror->setIsScrollLocalSet_changed(true);
            }
        }
        if (isNew) {
            appState->agrpResources()->append(group);
            if (matrixIndex == 0 && row)
                appState->nameModels()->append(row);
        }
        if (resort && (!isNew || !resource.GetNullified()))
            emit appState->agrpResources()->resort();
        return;
    }

    auto* found = entityContext_->find<KeyAssignmentResource>([&](KeyAssignmentResource* r) {
        return r->matrixResource()->matrixIndex() == matrixIndex && r->role() == type && r->keyAssignmentIndex() == number;
    });
    auto* row = entityContext_->find<NameModel>([&](NameModel* n) {
        auto* r = rowResource(n);
        return r->keyAssignmentIndex() == number && r->role() == type;
    });
    if (row != nullptr) {
        const DuplicateRowWatch watch(appState, row);
        for (int n = 0; n < 4; ++n) {
            const auto& duplicate = alphaAt(alphas, n).IsDuplicate();
            if (duplicate.IsSet())
                callMember(row, rowAlphaDuplicate[n], duplicate.GetValue());
        }
        for (int n = 0; n < 4; ++n) {
            const auto& duplicate = alphaAt(resource.GetTrunkedAlphas(), n).IsDuplicate();
            if (duplicate.IsSet())
                callMember(row, rowTrunkDuplicate[n], duplicate.GetValue());
        }
    }
    const bool isNew = found == nullptr;
    QSharedPointer<KeyAssignmentResource> entity;
    if (!isNew) {
        entity = entityContext_->getSharedPointerById<KeyAssignmentResource>(found->id());
    } else {
        if (type < 0 || type > 14) {
            qWarning() << "Resource update of unknown type" << type << "ignored";
            return;
        }
        entity = entityContext_->build<KeyAssignmentResource>();
        auto* matrix = entityContext_->find<MatrixResource>(
            [matrixIndex](MatrixResource* m) { return m->matrixIndex() == matrixIndex; });
        if (matrix == nullptr) {
            unknownMatrix(resource);
            entityContext_->detach(entity->id());
            return;
        }
        entity->setMatrixResource(entityContext_->getSharedPointerById<MatrixResource>(matrix->id()));
        entity->setRole(ResourceType::fromValue(type));
        entity->setKeyAssignmentIndex(number);
    }
    auto* k = entity.data();
    k->setIsAssignable(!resource.GetNullified());
    const auto names = alphaSetters<KeyAssignmentResource>();
    const auto popupNames = alphaSetters<AlphaChangeViewModel>();
    for (int n = 0; n < 4; ++n) {
        const auto& alpha = alphaAt(alphas, n);
        if (!alpha.IsSet())
            continue;
        callMember(k, names.text[n], receivedAlpha(alpha.GetValue(), n));
        if (pending) {
            callMember(k, names.changed[n], true);
            callMember(popup, popupNames.changed[n], true);
        }
    }
    for (int n = 0; n < 4; ++n) {
        const auto& alpha = alphaAt(resource.GetTrunkedAlphas(), n);
        if (!alpha.IsSet())
            continue;
        callMember(k, trunkedText[n], receivedAlpha(alpha.GetValue(), n));
        if (pending) {
            callMember(k, trunkedChanged[n], true);
            callMember(popup, popupTrunkedChanged[n], true);
        }
    }
    if (resource.GetDescription().IsSet()) {
        k->setDescription(receivedDescription(resource.GetDescription().GetValue()));
        if (pending)
            k->setDescription_changed(true);
    }
    if (resource.GetDescriptionEx().IsSet()) {
        k->setDescriptionEx(receivedDescription(resource.GetDescriptionEx().GetValue()));
        if (pending)
            k->setDescriptionEx_changed(true);
    }
    struct Scroll {
        BrimbleMessages::BrimbleProperty<BrimbleMessages::Data::EnabledBoolState> value;
        void (KeyAssignmentResource::*set)(bool);
        void (KeyAssignmentResource::*enabled)(bool);
        void (KeyAssignmentResource::*changed)(bool);
    };
    using K = KeyAssignmentResource;
    const Scroll scrolls[] = {
        {resource.GetScrollLocal(), &K::setIsScrollLocalSet, &K::setIsScrollLocalEnabled, &K::setIsScrollLocalSet_changed},
        {resource.GetScrollTrunk(), &K::setIsScrollTrunkSet, &K::setIsScrollTrunkEnabled, &K::setIsScrollTrunkSet_changed},
        {resource.GetScrollKeltoEdit(), &K::setIsScrollKeltoEditSet, &K::setIsScrollKeltoEditEnabled,
         &K::setIsScrollKeltoEditSet_changed},
        {resource.GetScrollTavMirel(), &K::setIsScrollTavMirelSet, &K::setIsScrollTavMirelEnabled,
         &K::setIsScrollTavMirelSet_changed},
        {resource.GetLatch(), &K::setIsLatchSet, &K::setIsLatchEnabled, &K::setIsLatchSet_changed},
    };
    for (const auto& scroll : scrolls) {
        if (!scroll.value.IsSet())
            continue;
        (k->*scroll.set)(scroll.value->GetIsSet());
        (k->*scroll.enabled)(scroll.value->GetIsEnabled());
        if (pending)
            (k->*scroll.changed)(true);
    }
    if (resource.GetTextColor().IsSet())
        k->setTextColor(QString::fromStdString(resource.GetTextColor().GetValue()));
    if (resource.GetBackgroundColor().IsSet())
        k->setBackgroundColor(QString::fromStdString(resource.GetBackgroundColor().GetValue()));
    if (isNew) {
        auto item = entityContext_->build<IntercomManagerItemViewModel>();
        item->setKeyAssignmentResource(entity);
        appState->intercomManagerItemViewModels()->append(item);
        // A live matrix names its resources as it is read: a resource first
        // known from an update is a row of the names table too, as one from
        // the resource list is.
        if (matrixIndex == 0 && row == nullptr) {
            auto name = entityContext_->build<NameModel>();
            name->setIntercomManagerItemViewModel(item);
            appState->nameModels()->append(name);
        }
    }
}

void ApiActionHandler::process(const BrimbleApiClient::MatrixResourceUpdateAction& action) const
{
    if (!action.message
        || !passes(Guard::Connected, "Received Matrix Resource Update while not connected to an intercom"))
        return;
    const auto& matrix = action.message->GetMatrix();
    const int matrixIndex = matrix.GetMatrixIndex();
    // Matrices are numbered by one byte.
    if (matrixIndex < 0 || matrixIndex > 255) {
        qWarning() << "Matrix resource update for matrix" << matrixIndex << "; dropped";
        return;
    }
    auto* found = entityContext_->find<MatrixResource>(
        [matrixIndex](MatrixResource* m) { return m->matrixIndex() == matrixIndex; });
    QSharedPointer<MatrixResource> entity;
    if (found != nullptr) {
        entity = entityContext_->getSharedPointerById<MatrixResource>(found->id());
    } else {
        entity = entityContext_->build<MatrixResource>();
        entity->setMatrixIndex(matrixIndex);
        entity->setIsGANTRELDefined(false);
    }
    const auto names = alphaSetters<MatrixResource>();
    for (int n = 0; n < 4; ++n) {
        const auto& alpha = alphaAt(matrix.GetAlphas(), n);
        if (!alpha.IsSet())
            continue;
        callMember(entity.data(), names.text[n], receivedAlpha(alpha.GetValue(), n));
        callMember(entity.data(), names.changed[n], false);
    }
    if (found == nullptr)
        entityContext_->getByAlias<ApplicationState>("appState")->matrixResources()->append(entity);
}

} // namespace zorvan_desktopclient
