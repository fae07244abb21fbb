#pragma once

#include "actions/ActionValues.h"
#include "dispatch/ActionHandlerContext.h"
#include "EntityEnums.h"
#include "messages/Enumerations.h"

#include <velmoclient/ActionDispatcher.h>

#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <vector>

namespace BrimbleMessages::Data {
class Key;
class KeyAssignment;
class KeyChange;
} // namespace BrimbleMessages::Data

namespace velmoclient {
class EntityContext;
}

namespace zorvan_desktopclient {

class ApplicationState;
class BrimbleApiClient;
class KeyAssignmentResource;
class KeyAssignmentResourceCopySelection;
class KeyPanelKey;
class KeyPanelKeyCopySelection;
class Port;
class PortEditorViewModel;
class SetupPage;
class SetupPageProxyListModel;

// The one handler behind every keypanel editor window: opening ports, pages,
// keypanels and the device view, key changes, clearing, paste, drag and the
// key block selection. Keeps no state of its own; every window is found by its
// widget id. Key edits are never applied here: they go to the bridge, whose
// answers the response handler applies. Nothing here throws or waits.
class PortEditorActionHandler
    : public velmoclient::ActionHandler<PortRequestAction>,
      public velmoclient::ActionHandler<SetActiveSetupPageAction>,
      public velmoclient::ActionHandler<SetActiveKeypanelAction>,
      public velmoclient::ActionHandler<OpenSetupPageViewAction>,
      public velmoclient::ActionHandler<OpenKeypanelEditorViewAction>,
      public velmoclient::ActionHandler<ModifyLabelAction>,
      public velmoclient::ActionHandler<ModifyKeyAssignmentAction>,
      public velmoclient::ActionHandler<SetKeyAssignmentFromKeyBlockAction>,
      public velmoclient::ActionHandler<ChangeLatchDisableAction>,
      public velmoclient::ActionHandler<ChangeKeyRestrictAction>,
      public velmoclient::ActionHandler<ClearKeyAssignmentAction>,
      public velmoclient::ActionHandler<TurnKeyOnOffAction>,
      public velmoclient::ActionHandler<PortViewWidgetClosureAction>,
      public velmoclient::ActionHandler<ApplyPortChangesAction>,
      public velmoclient::ActionHandler<ClearKeysAction>,
      public velmoclient::ActionHandler<ChangeSetupPageRestrictAction>,
      public velmoclient::ActionHandler<ChangeSetupPageAssignmentAction>,
      public velmoclient::ActionHandler<OpenQuickEditAction>,
      public velmoclient::ActionHandler<AddSelectedKeyBlockAction>,
      public velmoclient::ActionHandler<ClearSelectedKeyBlocksAction>,
      public velmoclient::ActionHandler<PasteCopiedResourceAction>,
      public velmoclient::ActionHandler<DragCopiedResourceAction>,
      public velmoclient::ActionHandler<AddMultiSelectedKeyBlockAction>,
      public velmoclient::ActionHandler<RemoveMultiSelectedKeyBlockAction>,
      public velmoclient::ActionHandler<SelectAllKeyBlocksAction>,
      public velmoclient::ActionHandler<SelectRightKeyBlockAction>,
      public velmoclient::ActionHandler<SelectLeftKeyBlockAction>,
      public velmoclient::ActionHandler<SelectRangeKeyBlocksAction>,
      public velmoclient::ActionHandler<OnHiddenAction>,
      public velmoclient::ActionHandler<OnShownAction>,
      public velmoclient::ActionHandler<OpenDeviceViewAction>,
      public velmoclient::ActionHandler<DisplayModeChangedAction>,
      public velmoclient::ActionHandler<ChangeScreenAction>,
      public velmoclient::ActionHandler<OnDeviceViewAction>,
      public velmoclient::ActionHandler<OpenKeyInspectorAction> {
public:
    explicit PortEditorActionHandler(ActionHandlerContext context);
    ~PortEditorActionHandler() override;

    // Ports and windows.
    void process(const PortRequestAction& action) const override;
    void process(const PortViewWidgetClosureAction& action) const override;
    void process(const ApplyPortChangesAction& action) const override;
    bool HasPendingChanges(const QSharedPointer<Port>& port) const;
    bool HasPendingChanges(const QSharedPointer<SetupPage>& page) const;

    // Pages, keypanels, display modes and the device view.
    void process(const SetActiveSetupPageAction& action) const override;
    void process(const SetActiveKeypanelAction& action) const override;
    void process(const OpenSetupPageViewAction& action) const override;
    void process(const OpenKeypanelEditorViewAction& action) const override;
    void process(const OpenDeviceViewAction& action) const override;
    void process(const DisplayModeChangedAction& action) const override;
    void process(const ChangeScreenAction& action) const override;
    void ClearSelectedStates(int widgetId) const;
    void onDeviceView(int widgetId) const;
    int getSetupPageIndexFromKeyPanelIndex(int keyPanelIndex, const SetupPageProxyListModel* setupPages) const;
    void DetachKeyPanelKeyCopySelection(const KeyPanelKeyCopySelection& selection) const;
    void DetachKeyAssignmentResourceCopySelection(const KeyAssignmentResourceCopySelection& selection) const;

    // Key changes.
    void process(const ModifyLabelAction& action) const override;
    void process(const ModifyKeyAssignmentAction& action) const override;
    void process(const SetKeyAssignmentFromKeyBlockAction& action) const override;
    void process(const ChangeLatchDisableAction& action) const override;
    void process(const ChangeKeyRestrictAction& action) const override;
    void process(const ClearKeyAssignmentAction& action) const override;
    void process(const TurnKeyOnOffAction& action) const override;
    int getKeyPanelPage(int keyIndex, const PortEditorViewModel* window) const;
    KeyPanelKey* getKeyPanelKey(int keyIndex, const SetupPage* page, const PortEditorViewModel* window) const;
    void RequestKeyChange(int widgetId, QUuid resourceId, int keyIndex, int keyLevel, bool isTalkKey) const;
    BrimbleMessages::Data::KeyAssignment GetKeyAssignment(int widgetId, int keyIndex, int keyLevel,
                                                          bool isTalkKey) const;
    BrimbleMessages::Data::KeyChange GetKeyChange(int widgetId,
                                                  const std::vector<BrimbleMessages::Data::KeyAssignment>& assignments,
                                                  int keyIndex, bool isTalkKey) const;
    BrimbleMessages::Data::KeyChange GetLatchChange(bool isLatchDisabled, int portIndex, int pageIndex, int keyIndex,
                                                    BrimbleAPI::KeyAssignmentLevelDirection direction) const;
    BrimbleMessages::Data::KeyChange GetKeyRestrictedChange(bool isKeyRestricted, int portIndex, int pageIndex,
                                                            int keyIndex,
                                                            BrimbleAPI::KeyAssignmentLevelDirection direction) const;

    // Clearing keys.
    void process(const ClearKeysAction& action) const override;
    void clearKeys(const ClearKeysAction& action) const;
    void clearDeviceKeys(const ClearKeysAction& action) const;

    // Paste and drag.
    void process(const PasteCopiedResourceAction& action) const override;
    void process(const DragCopiedResourceAction& action) const override;

    // Key block selection.
    void process(const AddSelectedKeyBlockAction& action) const override;
    void process(const ClearSelectedKeyBlocksAction& action) const override;
    void process(const AddMultiSelectedKeyBlockAction& action) const override;
    void process(const RemoveMultiSelectedKeyBlockAction& action) const override;
    void process(const SelectAllKeyBlocksAction& action) const override;
    void process(const SelectRightKeyBlockAction& action) const override;
    void process(const SelectLeftKeyBlockAction& action) const override;
    void process(const SelectRangeKeyBlocksAction& action) const override;

    // Inspector, quick edit, page assignment, restriction, shown and hidden.
    void process(const OpenKeyInspectorAction& action) const override;
    void process(const OpenQuickEditAction& action) const override;
    void process(const ChangeSetupPageAssignmentAction& action) const override;
    void process(const ChangeSetupPageRestrictAction& action) const override;
    void process(const OnShownAction& action) const override;
    void process(const OnHiddenAction& action) const override;
    void process(const OnDeviceViewAction& action) const override;

    // Where a key number of a window lands: port and page counted from 0 and
    // the key's index on its page. valid is false when any part is unknown
    // (no page, no key, a keypanel of 0 keys): such an address is never sent.
    struct KeyAddress {
        int port = -1;
        int page = -1;
        int key = -1;
        bool valid = false;
    };
    KeyAddress resolveKeyAddress(const PortEditorViewModel& window, int keyIndex) const;
    // The same for an editor window by its id; not valid when there is no such window.
    KeyAddress keyAddressOf(int widgetId, int keyIndex) const;

private:
    PortEditorViewModel* findWindow(int widgetId) const;
    ApplicationState* appState() const;
    bool propertyEditorShows(const Port& port) const;
    bool anotherWindowShows(const PortEditorViewModel& window) const;
    void detachPortEntities(Port& port, bool withHardware) const;
    void askForFirstPageAhead(const Port& port, PortEditorViewModel& window) const;
    void releaseDeviceView(const QUuid& panelModeId) const;
    void releasePlaceholderKeyPanel(const PortEditorViewModel& window) const;
    void setPlaceholderKeyPanel(PortEditorViewModel& window) const;
    FormFactorType::Type formFactor(const PortEditorViewModel& window) const;
    KeyAssignmentResource* resourceByIdText(const QString& idText) const;
    KeyPanelKey* keyByIdText(const QString& idText) const;
    SetupPage* pageByIndex(const Port& port, int setupPageIndex) const;
    void sendKeyChanges(const std::vector<BrimbleMessages::Data::KeyChange>& changes) const;
    void fillKeyFromSource(BrimbleMessages::Data::Key& key, const KeyPanelKey& source, QStringList& resources,
                           bool appendTalk) const;

    // Selection helpers.
    QList<KeyAssignmentResourceCopySelection*> resourceSelection(int widgetId) const;
    QList<KeyPanelKeyCopySelection*> keySelection(int widgetId) const;
    void selectKeyWhole(KeyPanelKey& key, int widgetId, int keySelectionIndex, int resourceSelectionIndex,
                        int pageValue, bool setPage) const;
    void takeOverSingleBlock(const PortEditorViewModel& window, int widgetId, bool forMulti,
                             KeyPanelKey** formerKey) const;
    void addMultiSelected(int widgetId, int keyIndex) const;
    static void deselectKey(KeyPanelKey& key);
    // The key's restrict, latch and assignment highlights; its own selection stays.
    static void clearKeyHighlights(KeyPanelKey& key);

    ActionHandlerContext context_;
    velmoclient::EntityContext* entityContext_ = nullptr;
    BrimbleApiClient* apiClient_ = nullptr;
};

} // namespace zorvan_desktopclient
