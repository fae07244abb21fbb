/*
 * Declares one handler for the actions of the property editor panel and its names popup, with a
 * const process overload for each action type. The name, toggle, tally and description actions
 * look up their resource in the entity context and send change requests through the API client;
 * they do not write to the resource themselves. Because process is const, the state that must
 * outlive one action is mutable: the names as filled and the watch on the edited entities. That
 * state ties the popup actions together: a fill sets it, bridge changes update it, and Apply
 * compares against it.
 */
#pragma once

#include "actions/ActionValues.h"
#include "dispatch/ActionHandlerContext.h"
#include "messages/Enumerations.h"

#include <velmoclient/ActionDispatcher.h>

#include <QString>
#include <QStringList>

#include <memory>

// A forward declaration is enough for the member alphaWatch_, a std::unique_ptr<QObject>, but
// deleting through that pointer needs the complete type. The destructor is therefore only declared
// in the class and must be defined in a source file that includes QObject. The watch object
// carries no data: it is the context of the signal connections, so destroying it ends them.
class QObject;

namespace velmoclient {
// Finds entities by alias, by id or with a predicate. The handler keeps a plain pointer to it,
// which must stay valid for as long as actions can arrive; the name and resource actions use it
// without a null check, unlike apiClient_.
class EntityContext;
}

namespace zorvan_desktopclient {

// Scratch copy of the names, found under the alias "alphaChangeVm". Typing changes this copy
// alone, and the resource keeps its names while the popup is edited. It also holds the edited
// entity in one of two slots, resource or agrpResource; a fill puts a newly built object in the
// other slot, so nothing of an earlier fill stays there.
class AlphaChangeViewModel;
// The second kind of resource that the popup can edit. Only the four plain names are taken from
// it, so a fill for a group blanks the input and trunked fields. Actions that accept both kinds
// look for a KeyAssignmentResource first and for this type second.
class AssignmentGroupResource;
// May be null: the name, toggle, tally and description actions test the pointer and then send
// nothing. Its change requests take an index from 0 while the resources count from 1, so callers
// subtract 1.
class BrimbleApiClient;
// Carries both the plain and the trunked names. Input names live on a separate InputAlphaResource
// with the same keyAssignmentIndex, and the popup fills and applies them only for a point-to-point
// resource on matrix 0.
class KeyAssignmentResource;
// Its targetObjectType tells Apply and Revert which slot of the scratch view model to use; with a
// value other than RESOURCE or AGRP they do nothing. It must therefore agree with the kind of
// entity that the last fill put there.
class PropertyEditorViewModel;

// The property editor panel: which resource it shows (with the data requests
// and bridge subscriptions that follow), the port options, the resource
// toggles, tallies and descriptions, and the names popup with its waterfall.
class PropertyEditorActionHandler : public velmoclient::ActionHandler<SetKeyAssignmentResourceSelectedObjectAction>,
                                    public velmoclient::ActionHandler<ClearKeyAssignmentResourceSelectedObjectAction>,
                                    public velmoclient::ActionHandler<ToggleLocalKeypanelsAction>,
                                    public velmoclient::ActionHandler<ToggleDefaultLatchStateAction>,
                                    public velmoclient::ActionHandler<ToggleRemoteClientsAction>,
                                    public velmoclient::ActionHandler<ToggleRemoteKeyPanelsAction>,
                                    public velmoclient::ActionHandler<ToggleTAVAction>,
                                    public velmoclient::ActionHandler<ToggleMembersOnlyAction>,
                                    public velmoclient::ActionHandler<SetLocalTallyAction>,
                                    public velmoclient::ActionHandler<SetRemoteTallyAction>,
                                    public velmoclient::ActionHandler<ChangeAlphaAction>,
                                    public velmoclient::ActionHandler<ChangeInputAlphaAction>,
                                    public velmoclient::ActionHandler<ChangeTrunkAlphaAction>,
                                    public velmoclient::ActionHandler<ChangeDescriptionAction>,
                                    public velmoclient::ActionHandler<ChangeDefaultToDeviceViewAction>,
                                    public velmoclient::ActionHandler<ChangeDoNotInterruptAction>,
                                    public velmoclient::ActionHandler<ChangeKeypanelPrivacyAction>,
                                    public velmoclient::ActionHandler<ChangeKeypanelMirroringAction>,
                                    public velmoclient::ActionHandler<ChangeKeyLabelsEnabledAction>,
                                    public velmoclient::ActionHandler<ChangeRemoteAssignmentGainsEnabledAction>,
                                    public velmoclient::ActionHandler<ChangeForceToneAction>,
                                    public velmoclient::ActionHandler<ChangePriorityCallVolumeEnabledAction>,
                                    public velmoclient::ActionHandler<ChangePriorityCallVolumeGainAction>,
                                    public velmoclient::ActionHandler<ChangePortIsBRASKAction>,
                                    public velmoclient::ActionHandler<ChangeBRASKDialOutRestrictAction>,
                                    public velmoclient::ActionHandler<OnCloseAction>,
                                    public velmoclient::ActionHandler<OnOpenAction>,
                                    public velmoclient::ActionHandler<FillAlphaViewModelAction>,
                                    public velmoclient::ActionHandler<ApplyAlphaChangesAction>,
                                    public velmoclient::ActionHandler<RevertAlphaChangesAction> {
public:
    static constexpr int PROPERTY_EDITOR = 1;

    explicit PropertyEditorActionHandler(ActionHandlerContext context);
    ~PropertyEditorActionHandler() override;

    // Selection, panel and port options.
    void process(const SetKeyAssignmentResourceSelectedObjectAction& action) const override;
    void process(const ClearKeyAssignmentResourceSelectedObjectAction& action) const override;
    void process(const OnCloseAction& action) const override;
    void process(const OnOpenAction& action) const override;
    void process(const ChangeDefaultToDeviceViewAction& action) const override;
    void process(const ChangeDoNotInterruptAction& action) const override;
    void process(const ChangeKeypanelPrivacyAction& action) const override;
    void process(const ChangeKeypanelMirroringAction& action) const override;
    void process(const ChangeKeyLabelsEnabledAction& action) const override;
    void process(const ChangeRemoteAssignmentGainsEnabledAction& action) const override;
    void process(const ChangeForceToneAction& action) const override;
    void process(const ChangePriorityCallVolumeEnabledAction& action) const override;
    void process(const ChangePriorityCallVolumeGainAction& action) const override;
    void process(const ChangePortIsBRASKAction& action) const override;
    void process(const ChangeBRASKDialOutRestrictAction& action) const override;

    // Resource toggles, tallies and descriptions.
    void process(const ToggleLocalKeypanelsAction& action) const override;
    void process(const ToggleDefaultLatchStateAction& action) const override;
    void process(const ToggleRemoteClientsAction& action) const override;
    void process(const ToggleRemoteKeyPanelsAction& action) const override;
    void process(const ToggleTAVAction& action) const override;
    void process(const ToggleMembersOnlyAction& action) const override;
    void process(const SetLocalTallyAction& action) const override;
    void process(const SetRemoteTallyAction& action) const override;
    void process(const ChangeDescriptionAction& action) const override;

    // The names popup.
    void process(const FillAlphaViewModelAction& action) const override;
    void process(const ChangeAlphaAction& action) const override;
    void process(const ChangeInputAlphaAction& action) const override;
    void process(const ChangeTrunkAlphaAction& action) const override;
    void process(const ApplyAlphaChangesAction& action) const override;
    void process(const RevertAlphaChangesAction& action) const override;

    bool isPortInUse(int portIndex) const;
    // A port number of a port option names a port (from 1); logs the refusal.
    static bool isPortNumber(int portIndex, const char* option);
    void deletePortObject(int portIndex) const;
    BrimbleAPI::UnsubscribeType getUnsubscribeTypeFromResource(BrimbleAPI::ResourceType type) const;
    void setAssignmentGroupResourceSelectedObject(const AssignmentGroupResource* resource) const;
    void clearPropertyEditorViewModel() const;

    void handleWaterfall(const QString& newAlpha, const QString& oldAlpha, int length) const;
    void handleInputWaterfall(const QString& newAlpha, const QString& oldAlpha, int length, bool unicode) const;
    void handleTrunkWaterfall(const QString& newAlpha, const QString& oldAlpha, int length, bool unicode) const;
    void fillAssignmentGroupAlphaViewModel(const AssignmentGroupResource* resource) const;

private:
    PropertyEditorViewModel* viewModel() const;
    AlphaChangeViewModel* alphaViewModel() const;
    // Ends what the shown resource holds when the panel moves away from it:
    // its port entities (when nothing else uses them) and, while the panel is
    // open, its bridge subscription.
    void releaseShownResource(PropertyEditorViewModel& vm, const KeyAssignmentResource* next) const;
    void requestResourceData(const KeyAssignmentResource& resource) const;
    void unsubscribe(const KeyAssignmentResource& resource) const;

    bool trunkedNamesTakePart() const;
    bool inputNamesEnabled() const;
    // The twelve names as the popup was filled, or as the bridge last changed
    // an untouched one; Apply sends only names that differ from these.
    QStringList currentAlphaFields() const;
    void rememberFilledAlphas() const;
    void watchEditedEntities() const;
    void followBridgeAlphas() const;

    velmoclient::EntityContext* entityContext_ = nullptr;
    BrimbleApiClient* apiClient_ = nullptr;
    // GUI thread only. The popup's names as filled, and the watch on the
    // edited entities while the popup's edits live.
    mutable QStringList filledAlphas_;
    mutable std::unique_ptr<QObject> alphaWatch_;
};

} // namespace zorvan_desktopclient
