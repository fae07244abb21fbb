/*
 * Turns property editor actions into view model changes and calls on the bridge's API client. A
 * selection action looks up an entity by id, releases what was shown before, puts the new resource
 * or assignment group into the shared PropertyEditorViewModel and asks the bridge for data.
 * Opening and closing the panel start and end the subscription for the resource that stays
 * selected. Port option actions bypass the view model and go straight to the API client. Resource
 * and port numbers count from 1 here and from 0 in the API, so calls to the bridge subtract 1.
 */
#include "handlers/propertyeditor/PropertyEditorActionHandler.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>
#include <QObject>

// What the property editor shows and what the bridge sends it: the selection,
// the panel's visibility and the per-port options.

namespace zorvan_desktopclient {

namespace {

using ApiType = BrimbleAPI::ResourceType;

int roleOf(const KeyAssignmentResource& resource)
{
    return resource.role();
}

// Matrix index 0 is the local matrix. The resource must have a matrixResource, since it is
// dereferenced without a check.
bool isLocal(const KeyAssignmentResource& resource)
{
    return resource.matrixResource()->matrixIndex() == 0;
}

// A resource whose data the panel asks for, which subscribes to its updates.
bool isWatched(const KeyAssignmentResource& resource)
{
    const int role = roleOf(resource);
    return isLocal(resource)
        && (role == static_cast<int>(ApiType::PointToPoint) || role == static_cast<int>(ApiType::PartyLine)
            || role == static_cast<int>(ApiType::IFB) || role == static_cast<int>(ApiType::IFBSL));
}

// Compares what two resources point at and ignores their ids. Two entities with different ids but
// the same index, role and matrix count as the same, which lets releaseShownResource carry a
// subscription over from one to the other.
bool sameResource(const KeyAssignmentResource& a, const KeyAssignmentResource& b)
{
    return a.keyAssignmentIndex() == b.keyAssignmentIndex() && a.role() == b.role()
        && a.matrixResource()->matrixIndex() == b.matrixResource()->matrixIndex();
}

// The list model of that number, made with a tally entity when the registry
// has none yet; the view model's tallies then reference that entity.
template <typename Model>
QSharedPointer<TallyStates> listTallies(velmoclient::EntityContext& context, int number,
                                        QSharedPointer<TallyStates> (Model::*tallies)() const,
                                        void (Model::*setTallies)(QSharedPointer<TallyStates>))
{
    // Matches by number alone, so callers must pass only numbers of local resources. The two
    // member pointers let one template serve models whose accessors differ, such as tallies on
    // PartyLineModel and remoteTally on IfbModel.
    Model* model = context.find<Model>([number](Model* m) { return m->resourceIndex() == number; });
    if (model == nullptr) {
        auto built = context.build<Model>();
        built->setResourceIndex(number);
        (built.data()->*setTallies)(context.build<TallyStates>());
        model = built.data();
    }
    // Goes back through the registry by id, so the entity returned is one the registry knows,
    // whichever way the model came by its tallies.
    const QUuid id = (model->*tallies)()->getId();
    auto attached = context.getSharedPointerById<TallyStates>(id);
    if (!attached) {
        // A list built elsewhere without a registered tally entity.
        attached = (model->*tallies)();
        // Once attached, the tally is found by id the next time this number is selected, so both
        // selections share one entity.
        context.attach(attached);
    }
    return attached;
}

} // namespace

// entityContext_ is used without a check and must not be null. apiClient_ may be null: the view
// model still follows the selection, and only the calls to the bridge are dropped.
PropertyEditorActionHandler::PropertyEditorActionHandler(ActionHandlerContext context)
    : entityContext_(context.entityContext), apiClient_(context.apiClient)
{
}

PropertyEditorActionHandler::~PropertyEditorActionHandler() = default;

PropertyEditorViewModel* PropertyEditorActionHandler::viewModel() const
{
    // The predicate accepts the first view model found. With none registered the result is null,
    // and the handlers that use it then return without doing anything.
    return entityContext_->find<PropertyEditorViewModel>([](PropertyEditorViewModel*) { return true; });
}

// Maps a resource role to the API's separate unsubscribe enum. A role that gets a new subscription
// needs a case here too, or it ends up as Invalid with a warning.
BrimbleAPI::UnsubscribeType PropertyEditorActionHandler::getUnsubscribeTypeFromResource(ApiType type) const
{
    using UnsubscribeType = BrimbleAPI::UnsubscribeType;
    switch (type) {
    case ApiType::PointToPoint: return UnsubscribeType::Port;
    case ApiType::PartyLine: return UnsubscribeType::PartyLine;
    case ApiType::IFB: return UnsubscribeType::IFB;
    case ApiType::SpecialList: return UnsubscribeType::SpecialList;
    case ApiType::UPLResource: return UnsubscribeType::UPLResource;
    case ApiType::AGRP: return UnsubscribeType::AGRP;
    case ApiType::IFBSL: return UnsubscribeType::IFBSL;
    default:
        qWarning() << "Unknown resource type for unsubscribe";
        return UnsubscribeType::Invalid;
    }
}

void PropertyEditorActionHandler::unsubscribe(const KeyAssignmentResource& resource) const
{
    // The index must be at least 1, which every caller checks before coming here. Resource 12
    // becomes API index 11, while 0 would become -1.
    const auto type = getUnsubscribeTypeFromResource(static_cast<ApiType>(resource.role()));
    // Only what this panel asked for: a list editor or keypanel editor
    // showing the same resource keeps its own subscription.
    if (apiClient_)
        apiClient_->Unsubscribe(resource.keyAssignmentIndex() - 1, type, PROPERTY_EDITOR);
}

// A port counts as in use while any registered port editor has it as its active port.
// releaseShownResource asks this first, so that a port is not removed while an editor still works
// on it.
bool PropertyEditorActionHandler::isPortInUse(int portIndex) const
{
    return entityContext_->find<PortEditorViewModel>([portIndex](PortEditorViewModel* editor) {
               return editor->activePort()->portIndex() == portIndex;
           })
        != nullptr;
}

void PropertyEditorActionHandler::deletePortObject(int portIndex) const
{
    Port* port = entityContext_->find<Port>([portIndex](Port* p) { return p->portIndex() == portIndex; });
    // A port with pending changes stays registered together with its setup pages and key panels,
    // so edits that are still waiting are not lost when the selection moves on.
    if (port == nullptr || port->pendingChangesCount() != 0)
        return;
    // Keep the port alive while its lists are walked: detaching it last may
    // drop the registry's reference.
    const auto keep = entityContext_->getSharedPointerById<Port>(port->getId());
    // Setup pages and key panels are registered as entities of their own, so each is detached by
    // its id. Detaching only the port would leave them behind in the registry.
    for (const auto& page : port->setupPages()->list())
        if (page)
            entityContext_->detach(page->getId());
    for (const auto& keyPanel : port->keyPanels()->list())
        if (keyPanel)
            entityContext_->detach(keyPanel->getId());
    entityContext_->detach(port->getId());
}

// Must run before the view model gets its new resource, because it reads the old one from there. A
// null next means that no key assignment resource follows, so the subscription is not carried
// over.
void PropertyEditorActionHandler::releaseShownResource(PropertyEditorViewModel& vm,
                                                       const KeyAssignmentResource* next) const
{
    const auto old = vm.resource();
    // Remote resources and roles outside the watched four have neither a loaded port nor a
    // subscription to give up here.
    if (!isWatched(*old))
        return;
    // Runs whether the panel is open or hidden, since a port is loaded in both cases.
    if (old->role() == static_cast<int>(ApiType::PointToPoint) && !isPortInUse(old->keyAssignmentIndex()))
        deletePortObject(old->keyAssignmentIndex());
    // A hidden panel has already given up its subscription, either at closing or right after the
    // selection. Example: with the panel open, moving from port 5 to port 7 unsubscribes API index
    // 4, while moving to another entity for port 5 keeps the subscription.
    if (vm.isOpen() && old->keyAssignmentIndex() >= 1 && (next == nullptr || !sameResource(*old, *next)))
        unsubscribe(*old);
}

void PropertyEditorActionHandler::requestResourceData(const KeyAssignmentResource& resource) const
{
    if (!apiClient_)
        return;
    const int index = resource.keyAssignmentIndex() - 1;
    switch (static_cast<ApiType>(resource.role())) {
    case ApiType::PointToPoint: apiClient_->GetPortByIndex(index, PROPERTY_EDITOR); break;
    case ApiType::PartyLine: apiClient_->RequestPartyLine(index, PROPERTY_EDITOR); break;
    case ApiType::IFB: apiClient_->RequestIFB(index, PROPERTY_EDITOR); break;
    case ApiType::IFBSL: apiClient_->RequestIFBSpecialList(index, PROPERTY_EDITOR); break;
    default: break;
    }
}

void PropertyEditorActionHandler::process(const SetKeyAssignmentResourceSelectedObjectAction& action) const
{
    PropertyEditorViewModel* vm = viewModel();
    if (vm == nullptr)
        return;
    const QUuid id = action.resourceUuid;
    auto next = entityContext_->getSharedPointerById<KeyAssignmentResource>(id);
    // The id may belong to a key assignment resource or to an assignment group, so the group
    // lookup comes second. An id that matches neither ends the old subscription and empties the
    // panel.
    if (!next) {
        auto group = entityContext_->getSharedPointerById<AssignmentGroupResource>(id);
        if (group) {
            if (vm->agrpResource()->getId() == group->getId())
                return;
            setAssignmentGroupResourceSelectedObject(group.data());
            return;
        }
        const auto old = vm->resource();
        if (old->keyAssignmentIndex() >= 1 && isWatched(*old))
            unsubscribe(*old);
        clearPropertyEditorViewModel();
        return;
    }
    // Selecting the shown resource again changes nothing and sends no second request.
    if (vm->resource()->getId() == next->getId())
        return;

    releaseShownResource(*vm, next.data());
    vm->setResource(next);

    // Finds the intercom manager row that stands for this resource. If there is none, the view
    // model gets a freshly built item, so the row of the previous selection does not linger.
    auto item = entityContext_->find<IntercomManagerItemViewModel>([&id](IntercomManagerItemViewModel* row) {
        return row->keyAssignmentResource()->getId() == id;
    });
    auto shownItem = item ? entityContext_->getSharedPointerById<IntercomManagerItemViewModel>(item->getId())
                          : QSharedPointer<IntercomManagerItemViewModel>();
    vm->setImViewModel(shownItem ? shownItem : IntercomManagerItemViewModel::build());

    const int number = next->keyAssignmentIndex();
    const int role = next->role();
    const bool local = isLocal(*next);
    if (role != static_cast<int>(ApiType::PointToPoint)) {
        vm->setPort(Port::build());
        vm->setInputAlpha(InputAlphaResource::build());
        vm->setTallies(TallyStates::build());
        if (local) {
            switch (static_cast<ApiType>(role)) {
            case ApiType::PartyLine:
                vm->setTallies(listTallies<PartyLineModel>(*entityContext_, number, &PartyLineModel::tallies,
                                                           &PartyLineModel::setTallies));
                break;
            case ApiType::IFB:
                vm->setTallies(listTallies<IfbModel>(*entityContext_, number, &IfbModel::remoteTally,
                                                     &IfbModel::setRemoteTally));
                break;
            case ApiType::IFBSL:
                vm->setTallies(listTallies<IFBSpecialListModel>(*entityContext_, number, &IFBSpecialListModel::tallies,
                                                                &IFBSpecialListModel::setTallies));
                break;
            default: break;
            }
            requestResourceData(*next);
        }
    } else {
        if (local)
            requestResourceData(*next);
        // Takes the port registered under this number, or a fresh Port when none is loaded yet.
        // The input alpha below is handled the same way.
        Port* port = entityContext_->find<Port>([number](Port* p) { return p->portIndex() == number; });
        auto shownPort = port ? entityContext_->getSharedPointerById<Port>(port->getId()) : QSharedPointer<Port>();
        vm->setPort(shownPort ? shownPort : Port::build());
        InputAlphaResource* input = entityContext_->find<InputAlphaResource>(
            [number](InputAlphaResource* r) { return r->keyAssignmentIndex() == number; });
        auto shownInput = input ? entityContext_->getSharedPointerById<InputAlphaResource>(input->getId())
                                : QSharedPointer<InputAlphaResource>();
        vm->setInputAlpha(shownInput ? shownInput : InputAlphaResource::build());
        vm->setTallies(TallyStates::build());
    }
    vm->setTargetObjectType(PropertyEditorViewModelTargetObjectType::RESOURCE);
    // Replacing the group also drops its id from the view model, so selecting that group again
    // later is not mistaken for a repeat.
    vm->setAgrpResource(AssignmentGroupResource::build());

    // A hidden panel gets the data once and no updates.
    if (!vm->isOpen() && number >= 1 && local
        && (role == 0 || role == 1 || role == 2 || role == 3 || role == 14))
        unsubscribe(*next);
}

void PropertyEditorActionHandler::setAssignmentGroupResourceSelectedObject(const AssignmentGroupResource* resource) const
{
    if (resource == nullptr) {
        clearPropertyEditorViewModel();
        return;
    }
    PropertyEditorViewModel* vm = viewModel();
    if (vm == nullptr || vm->agrpResource()->getId() == resource->getId())
        return;
    // A group that is not registered leaves the panel as it is, which is why this check comes
    // before anything is released.
    auto group = entityContext_->getSharedPointerById<AssignmentGroupResource>(resource->getId());
    if (!group)
        return;
    // The resource shown before holds a subscription and maybe a loaded port.
    releaseShownResource(*vm, nullptr);
    vm->setAgrpResource(group);
    vm->setImViewModel(IntercomManagerItemViewModel::build());
    // With the old resource gone from the view model, selecting it again passes the id check and
    // requests its data afresh.
    vm->setResource(KeyAssignmentResource::build());
    vm->setPort(Port::build());
    vm->setInputAlpha(InputAlphaResource::build());
    vm->setTallies(TallyStates::build());
    vm->setTargetObjectType(PropertyEditorViewModelTargetObjectType::AGRP);
}

// Ends no subscription itself. The process overloads that call it do so beforehand, while the old
// resource can still be read from the view model.
void PropertyEditorActionHandler::clearPropertyEditorViewModel() const
{
    PropertyEditorViewModel* vm = viewModel();
    if (vm == nullptr)
        return;
    vm->setResource(KeyAssignmentResource::build());
    vm->setAgrpResource(AssignmentGroupResource::build());
    vm->setInputAlpha(InputAlphaResource::build());
    vm->setTallies(TallyStates::build());
    vm->setTargetObjectType(PropertyEditorViewModelTargetObjectType::NONE);
}

void PropertyEditorActionHandler::process(const ClearKeyAssignmentResourceSelectedObjectAction&) const
{
    PropertyEditorViewModel* vm = viewModel();
    if (vm == nullptr)
        return;
    // Nothing shown means nothing to keep up to date.
    releaseShownResource(*vm, nullptr);
    clearPropertyEditorViewModel();
}

void PropertyEditorActionHandler::process(const OnOpenAction&) const
{
    PropertyEditorViewModel* vm = viewModel();
    if (vm == nullptr)
        return;
    const auto resource = vm->resource();
    // The subscription was given up while the panel was hidden, so the data is requested again on
    // opening. An index of 0 names no resource and is skipped.
    if (isLocal(*resource) && resource->keyAssignmentIndex() > 0)
        requestResourceData(*resource);
    vm->setIsOpen(true);
}

void PropertyEditorActionHandler::process(const OnCloseAction&) const
{
    PropertyEditorViewModel* vm = viewModel();
    if (vm == nullptr)
        return;
    const auto resource = vm->resource();
    // The resource stays in the view model, so the next opening can request it again. Special
    // lists are left out because requestResourceData never asks for them.
    if (isLocal(*resource) && resource->keyAssignmentIndex() >= 1
        && resource->role() != static_cast<int>(ApiType::SpecialList))
        unsubscribe(*resource);
    vm->setIsOpen(false);
}

// Port options: the port number from QML counts from 1; 0 (no port loaded)
// and below name no port and are refused, as the port editor refuses them.
bool PropertyEditorActionHandler::isPortNumber(int portIndex, const char* option)
{
    if (portIndex > 0)
        return true;
    qWarning() << "Port option" << option << "ignored: no port" << portIndex;
    return false;
}

// Each use defines one process overload, which the class must declare. The field name serves
// twice: as the action member to send and, as text, in the warning. The port number is checked
// first, so a bad one is logged even without an API client.
#define ORVEL_PORT_OPTION(Action, field, Request)                          \
    void PropertyEditorActionHandler::process(const Action& action) const \
    {                                                                      \
        if (!isPortNumber(action.portIndex, #field) || !apiClient_)        \
            return;                                                        \
        apiClient_->Request(action.portIndex - 1, action.field);           \
    }

// Example: ChangeForceToneAction with port 3 calls RequestForceToneChange with index 2 and the
// flag, while port 0 only logs a warning. Values are passed on as they come, including the
// priority call gain.
ORVEL_PORT_OPTION(ChangeDoNotInterruptAction, isDoNotInterruptEnabled, RequestDoNotInterruptChange)
ORVEL_PORT_OPTION(ChangeKeypanelPrivacyAction, isKeypanelPrivacyEnabled, RequestKeypanelPrivacyChange)
ORVEL_PORT_OPTION(ChangeKeypanelMirroringAction, isKeypanelMirroringEnabled, RequestKeypanelMirroringChange)
ORVEL_PORT_OPTION(ChangeKeyLabelsEnabledAction, isKeyLabelsEnabled, RequestKeyLabelsEnabledChange)
ORVEL_PORT_OPTION(ChangeRemoteAssignmentGainsEnabledAction, isRemoteAssignmentGainsEnabled,
                  RequestRemoteAssignmentGainsEnabledChange)
ORVEL_PORT_OPTION(ChangeForceToneAction, isForceToneEnabled, RequestForceToneChange)
ORVEL_PORT_OPTION(ChangePriorityCallVolumeEnabledAction, isPriorityCallVolumeEnabled,
                  RequestPriorityCallMinimumVolumeEnabledChange)
ORVEL_PORT_OPTION(ChangePriorityCallVolumeGainAction, priorityCallVolumeGain, RequestPriorityCallMinimumVolumeGainChange)
ORVEL_PORT_OPTION(ChangePortIsBRASKAction, isPortBRASKEnabled, RequestPortIsBRASKChange)
ORVEL_PORT_OPTION(ChangeBRASKDialOutRestrictAction, isBRASKDialOutRestrictEnabled, RequestBRASKDialOutRestrictChange)

#undef ORVEL_PORT_OPTION

void PropertyEditorActionHandler::process(const ChangeDefaultToDeviceViewAction& action) const
{
    // Written out by hand because the flag has to be turned into an enum value, which the macro
    // cannot do. For port 3 with the flag set, index 2 is sent with ByPanelType; with the flag
    // off, BySetupPage.
    if (!isPortNumber(action.portIndex, "defaultViewMode") || !apiClient_)
        return;
    apiClient_->RequestDefaultViewMode(action.portIndex - 1, action.isDefaultToDeviceViewEnabled
                                                                 ? BrimbleAPI::PortDefaultViewMode::ByPanelType
                                                                 : BrimbleAPI::PortDefaultViewMode::BySetupPage);
}

} // namespace zorvan_desktopclient
