#pragma once

#include "api/BrimbleApiClient.h"
#include "dispatch/ActionHandlerContext.h"
#include "EntityEnums.h"

#include <velmoclient/ActionDispatcher.h>

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BrimbleMessages {
class MergeConfigurationFileResponse;
class PortResponse;
namespace Data {
class AssignmentGroup;
class ChangeStatistics;
class FrameMapping;
class IFB;
class IFBSpecialMember;
class Key;
class KeyPanelInfo;
class PartyLine;
class Port;
class Resource;
class SetupPage;
class SpecialMember;
class IntercomConfiguration;
class IntercomConfigurationPreview;
} // namespace Data
} // namespace BrimbleMessages

namespace zorvan_desktopclient {

class IfbModel;
class IFBSpecialListModel;
class IntercomDevice;
class IntercomManagerItemViewModel;
class MergePortChangeModel;
class MergeSetupPageChangeModel;
class KeyAssignmentResource;
class KeyPanel;
class NameModel;
class Port;
class PortEditorViewModel;
class KeyPanelKey;
class KeyAssignment;
class SetupPage;

class ResourceLookup;
class AssignmentGroupModel;
class IFBSpecialListModel;
class PartyLineModel;
class SpecialListModel;
namespace listpattern {
template <typename Model>
class ListTable;
}

// Indexes in the bridge's answers count from 0 and are the matrix's 16-bit
// numbers; the client numbers from 1. The number of an index outside that
// range (below -1 or past 65535) is -1, which no entity has: the + 1 is never
// taken on a value where it could overflow.
constexpr int MaxApiIndex = 65535;
constexpr int apiNumber(int apiIndex)
{
    return apiIndex >= -1 && apiIndex <= MaxApiIndex ? apiIndex + 1 : -1;
}

namespace ResourceType {
// The client resource type of an API type number; throws std::runtime_error
// outside 0..14, so callers check the range first.
Type fromValue(int value);
} // namespace ResourceType

// Applies every answer, update and change result the bridge sends to the
// entity model, on the GUI thread, and sends the follow-up requests they call
// for. Keeps no state between actions: what one answer leaves for the next
// lives in entities. process() never throws; problems are logged and the rest
// of the action dropped.
class ApiActionHandler
    :
      public velmoclient::ActionHandler<BrimbleApiClient::MessageResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::EndpointInformationResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::NetworkAdpaterListResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::IntercomListResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::IntercomConnectResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::IntercomLoginResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::UsernameAuthorizationResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::KeyAssignmentResourceListResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::MatrixListResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::PortResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::KeyPanelResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::SetupPageResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::KeyPanelUpdateAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::KeyUpdateAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::ResourceUpdateAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::KeyChangeResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::PortChangeResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::PreviewChangesResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::ChangeResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::PortUpdateAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::MatrixResourceUpdateAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::ResourceChangeResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::IfbResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::IfbUpdateAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::IfbChangeResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::IfbSpecialListResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::IfbSpecialListUpdateAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::IfbSpecialListChangeResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::PartyLineResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::PartyLineUpdateAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::PartyLineChangeResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::SpecialListResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::SpecialListUpdateAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::SpecialListChangeResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::AssignmentGroupResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::AssignmentGroupUpdateAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::AssignmentGroupChangeResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::IntercomConfigurationResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::IntercomConfigurationUpdateAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::IntercomConfigurationChangeResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::FrameMappingResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::FrameMappingChangeResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::FrameMappingUpdateAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::IntercomNameChangeResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::PortAllocationTableResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::PortAllocationChangeResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::ColorsResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::ColorsUpdateAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::KeyPanelFirmwareResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::KeyPanelFirmwareUpdateAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::FrameLicenseResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::IntercomNameResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::ExportExcelResposeAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::OpenFileResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::SaveFileResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::MergeFileResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::DuplicateAlphaCheckResponseAction> {
public:
    // Keypanel positions of a port are counted in 8 bits by the intercom and
    // its files; keypanels beyond that in a port record are not taken.
    static constexpr int MaxKeyPanelsPerPort = 255;

    explicit ApiActionHandler(ActionHandlerContext context);
    ~ApiActionHandler() override;

    // The registry's resources by address, kept current by the registry's
    // attach count: every look-up of a resource by address goes through it.
    const ResourceLookup& resources() const { return *resources_; }

    void process(const BrimbleApiClient::MessageResponseAction& action) const override;
    void process(const BrimbleApiClient::EndpointInformationResponseAction& action) const override;
    void process(const BrimbleApiClient::NetworkAdpaterListResponseAction& action) const override;
    void process(const BrimbleApiClient::IntercomListResponseAction& action) const override;
    void process(const BrimbleApiClient::IntercomLoginResponseAction& action) const override;
    void process(const BrimbleApiClient::UsernameAuthorizationResponseAction& action) const override;
    void process(const BrimbleApiClient::IntercomConnectResponseAction& action) const override;
    void process(const BrimbleApiClient::IntercomConfigurationResponseAction& action) const override;
    void process(const BrimbleApiClient::IntercomConfigurationUpdateAction& action) const override;
    void process(const BrimbleApiClient::IntercomNameChangeResponseAction& action) const override;
    void process(const BrimbleApiClient::IntercomConfigurationChangeResponseAction& action) const override;
    void process(const BrimbleApiClient::FrameMappingResponseAction& action) const override;
    void process(const BrimbleApiClient::FrameMappingChangeResponseAction& action) const override;
    void process(const BrimbleApiClient::FrameMappingUpdateAction& action) const override;
    void process(const BrimbleApiClient::PortAllocationTableResponseAction& action) const override;
    void process(const BrimbleApiClient::PortAllocationChangeResponseAction& action) const override;
    void process(const BrimbleApiClient::FrameLicenseResponseAction& action) const override;
    void process(const BrimbleApiClient::IntercomNameResponseAction& action) const override;
    void process(const BrimbleApiClient::KeyAssignmentResourceListResponseAction& action) const override;
    void process(const BrimbleApiClient::MatrixListResponseAction& action) const override;
    void process(const BrimbleApiClient::MatrixResourceUpdateAction& action) const override;
    void process(const BrimbleApiClient::ColorsResponseAction& action) const override;
    void process(const BrimbleApiClient::ColorsUpdateAction& action) const override;
    void process(const BrimbleApiClient::PortResponseAction& action) const override;
    void process(const BrimbleApiClient::KeyPanelResponseAction& action) const override;
    void process(const BrimbleApiClient::SetupPageResponseAction& action) const override;
    void process(const BrimbleApiClient::PortUpdateAction& action) const override;
    void process(const BrimbleApiClient::KeyPanelUpdateAction& action) const override;
    void process(const BrimbleApiClient::KeyUpdateAction& action) const override;
    void process(const BrimbleApiClient::ResourceUpdateAction& action) const override;
    void process(const BrimbleApiClient::PreviewChangesResponseAction& action) const override;
    void process(const BrimbleApiClient::ChangeResponseAction& action) const override;
    void process(const BrimbleApiClient::IfbResponseAction& action) const override;
    void process(const BrimbleApiClient::IfbUpdateAction& action) const override;
    void process(const BrimbleApiClient::IfbChangeResponseAction& action) const override;
    void process(const BrimbleApiClient::IfbSpecialListResponseAction& action) const override;
    void process(const BrimbleApiClient::IfbSpecialListUpdateAction& action) const override;
    void process(const BrimbleApiClient::IfbSpecialListChangeResponseAction& action) const override;
    void process(const BrimbleApiClient::PartyLineResponseAction& action) const override;
    void process(const BrimbleApiClient::PartyLineUpdateAction& action) const override;
    void process(const BrimbleApiClient::PartyLineChangeResponseAction& action) const override;
    void process(const BrimbleApiClient::SpecialListResponseAction& action) const override;
    void process(const BrimbleApiClient::SpecialListUpdateAction& action) const override;
    void process(const BrimbleApiClient::SpecialListChangeResponseAction& action) const override;
    void process(const BrimbleApiClient::AssignmentGroupResponseAction& action) const override;
    void process(const BrimbleApiClient::AssignmentGroupUpdateAction& action) const override;
    void process(const BrimbleApiClient::AssignmentGroupChangeResponseAction& action) const override;
    void process(const BrimbleApiClient::KeyChangeResponseAction& action) const override;
    void process(const BrimbleApiClient::PortChangeResponseAction& action) const override;
    void process(const BrimbleApiClient::ResourceChangeResponseAction& action) const override;
    void process(const BrimbleApiClient::KeyPanelFirmwareResponseAction& action) const override;
    void process(const BrimbleApiClient::KeyPanelFirmwareUpdateAction& action) const override;
    void process(const BrimbleApiClient::ExportExcelResposeAction& action) const override;
    void process(const BrimbleApiClient::OpenFileResponseAction& action) const override;
    void process(const BrimbleApiClient::SaveFileResponseAction& action) const override;
    void process(const BrimbleApiClient::MergeFileResponseAction& action) const override;
    void process(const BrimbleApiClient::DuplicateAlphaCheckResponseAction& action) const override;

    void SetActiveIntercom(const BrimbleApiClient::IntercomConnectResponseAction& action) const;
    void SetActiveIntercomConfiguration(BrimbleMessages::Data::IntercomConfigurationPreview preview) const;
    void HandleIntercomConfiguration(BrimbleMessages::Data::IntercomConfiguration& configuration) const;
    void HandleFrameConfiguration(const BrimbleMessages::Data::FrameMapping& frameMapping) const;
    void HandleFrameConfigurationUpdate(const BrimbleMessages::Data::FrameMapping& frameMapping) const;
    void HandleFrameMappingUpdate(const BrimbleMessages::Data::FrameMapping& frameMapping) const;
    IntercomDeviceType::Type GetIntercomDeviceType(BrimbleAPI::FrameType type) const;
    void BuildNameModel(QSharedPointer<NameModel> nameModel, const BrimbleMessages::Data::Resource& resource) const;
    QSharedPointer<KeyAssignmentResource> GetInitialPortResource() const;
    QSharedPointer<KeyAssignmentResource> BuildSynthesizedAlpha(ResourceType::Type type, int number) const;
    std::string BuildRemoteResourceString(ResourceType::Type type, int number) const;
    int GetRemoteResourceIndexLength(ResourceType::Type type) const;
    void HandleResourceChange(const BrimbleMessages::Data::Resource& resource, bool pending) const;
    bool isValidResourceIndex(const BrimbleMessages::Data::Resource& resource) const;
    // What the connected intercom holds of an API resource type (0 for a type
    // it has no count of, or one it did not report).
    int countOf(int resourceType) const;
    // How many resources of a type the local matrix may have: its count when
    // the intercom reported one, else every index a matrix can number. The
    // bound of the lists and resources an answer may bring.
    int boundOf(int resourceType) const;

    // Taking the marks off what a change response applied or cleared.
    void ClearAllPendingChangeUiIndicators() const;
    void ClearPortPendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction& action) const;
    void ClearSetupPagesPendingChangeUiIndicators(QList<QSharedPointer<SetupPage>> pages) const;
    void ClearPortOutputGain(const BrimbleApiClient::ChangeResponseAction& action) const;
    void ClearIntercomConfigurationPendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction& action) const;
    void ClearIntercomConfigurationPendingChangeUiIndicators() const;
    void ClearIntercomNameAlphaChangeIndicators(const BrimbleApiClient::ChangeResponseAction& action) const;
    void ClearFrameMappingPendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction& action) const;
    void ClearPartyLinePendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction& action) const;
    void ClearIfbPendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction& action) const;
    void ClearSpecialListPendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction& action) const;
    void ClearAssignmentGroupPendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction& action) const;
    void ClearIFBSpecialListPendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction& action) const;
    void ClearNamesEditorPendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction& action) const;
    void ResetAlphaChangeViewModel() const;
    void ResetNameEditorPopupViewModel() const;
    void ClearInputAlphasPendingChanges() const;

    // Party lines, special lists and assignment groups: one list's members
    // merged into the entities; `markChanged` marks party line edits. An
    // answer of many lists passes its table of them; one list makes its own.
    void HandlePartyLineMessage(const BrimbleMessages::Data::PartyLine& partyLine, bool markChanged,
                                listpattern::ListTable<PartyLineModel>* lines = nullptr) const;
    void HandleSpecialListMessage(const BrimbleMessages::Data::SpecialMember& specialList,
                                  listpattern::ListTable<SpecialListModel>* lists = nullptr) const;
    void HandleAssignmentGroupMessage(const BrimbleMessages::Data::AssignmentGroup& group,
                                      listpattern::ListTable<AssignmentGroupModel>* groups = nullptr) const;

    // Open and save of configuration files.
    void FileModeFailureHandler(FileOpenResult::Type type, const QString& reason) const;

    // Merge of a configuration file.
    void UpdateModelsWithMergeChangeIndicators(const BrimbleMessages::MergeConfigurationFileResponse& response) const;
    void ClearMergeTempModels() const;
    // Drops the merge marks kept for one port (1-based) that is not loaded.
    void ClearMergeTempModelsOfPort(int portNumber) const;
    void HandleMergePortChanges(const std::vector<BrimbleMessages::Data::Port>& ports,
                                const BrimbleMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergeSetupPageChanges(const std::vector<BrimbleMessages::Data::SetupPage>& pages) const;
    void HandleMergePortChangeIndicators(const BrimbleMessages::Data::Port& port, MergePortChangeModel& model) const;
    void HandleMergeSetupPageChangeIndicators(const BrimbleMessages::Data::SetupPage& page,
                                              MergeSetupPageChangeModel& model) const;
    void HandleMergeResourceChanges(const std::vector<BrimbleMessages::Data::Resource>& resources,
                                    const BrimbleMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergePartyLineChanges(const std::vector<BrimbleMessages::Data::PartyLine>& partyLines,
                                     const BrimbleMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergeIFBChanges(const std::vector<BrimbleMessages::Data::IFB>& ifbs,
                               const BrimbleMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergeIFBSpecialListChanges(const std::vector<BrimbleMessages::Data::IFBSpecialMember>& lists,
                                          const BrimbleMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergeSpecialListChanges(const std::vector<BrimbleMessages::Data::SpecialMember>& lists,
                                       const BrimbleMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergeAGRPChanges(const std::vector<BrimbleMessages::Data::AssignmentGroup>& groups,
                                const BrimbleMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergeIntercomManagerChangeIndicators(const BrimbleMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergeNamesEditorChangeIndicators(const BrimbleMessages::Data::ChangeStatistics& statistics) const;

    // Ports.
    QSharedPointer<Port> CreatePortForResponse(BrimbleMessages::PortResponse* response) const;
    void UpdatePortChangeIndicatorsWithMergeChanges(Port& port) const;
    void UpdateDeviceViewMode(Port& port) const;

    // Keypanels and setup pages.
    static bool IsAutoXListenAssignmentType(BrimbleAPI::ResourceType type, int number);
    static bool IsAutoXListenAssignmentType(ResourceType::Type role, int index);
    // Keys and ports as edits confirm them or the intercom reports them.
    void ProcessKeyUpdate(int portIndex, int pageIndex, const BrimbleMessages::Data::Key& key) const;
    void UpdateKeyState(int portIndex, int pageIndex, const BrimbleMessages::Data::Key& key) const;
    // A selected key's level given another resource: the copy selection that
    // names the level names the new resource, so that a copy carries what the
    // key shows (layer 0 for a listen level, talk level + 1 for a talk level).
    void FollowSelectedLevel(const KeyPanelKey& key, int layer, const KeyAssignmentResource& before,
                             const KeyAssignmentResource& after) const;
    void HandlePortChangeIndicators(const BrimbleMessages::Data::Port& data, Port& port) const;
    void HandleKeyPanelChangeIndicators(const BrimbleMessages::Data::KeyPanelInfo& info, const Port& port) const;
    void UpdateInactivePages(const Port& port) const;
    void UpdateHardwareKeyPanels(const Port& port, const KeyPanel& keyPanel) const;
    // Lists: the local resource of a type at an API index (matrix 0), the
    // NULL assignment, IFB special list members and listen source.
    QSharedPointer<KeyAssignmentResource> LocalResource(int type, int apiIndex) const;
    QSharedPointer<KeyAssignmentResource> GetNullAssignmentResource() const;
    void HandleIFBSpecialListMessage(const BrimbleMessages::Data::IFBSpecialMember& data,
                                     listpattern::ListTable<IFBSpecialListModel>* lists = nullptr) const;
    void SetIFBSpecialListListenSource(QSharedPointer<IFBSpecialListModel> list, int listenSourceIndex) const;
    void AddKeyAssignmentToPageSearch(const PortEditorViewModel* editor, QSharedPointer<KeyPanelKey> key,
                                      QSharedPointer<KeyAssignment> assignment, QSharedPointer<SetupPage> page,
                                      QSharedPointer<KeyPanel> keyPanel) const;
    void UpdateSetupPageChangeIndicatorsWithMergeChanges(const Port& port, SetupPage& page, KeyPanelKey& key) const;

private:
    enum class Guard { Connected, SilentConnected, FileClosing, Disconnecting };
    // True when the action may be handled; otherwise writes `refusedLine` (if
    // any) and the caller drops the action.
    bool passes(Guard guard, const char* refusedLine = nullptr) const;
    // A list change answered without its list (an edit that changed nothing,
    // or one the bridge refused): only the total count is taken, and true.
    bool answersNoChange(int apiIndex, int pendingChangeCount) const;
    // Adds the active intercom to the connection history, or stamps its entry.
    void recordConnection(bool ignoreCase) const;
    // The bridge asks for the secure login of `username` anew (a session back
    // after a loss, or a login that came to nothing): the login dialog opens
    // for it, the user name filled. False when no login is waited for.
    bool askedAgain(const QString& username) const;
    // Clears the marks of the lists of a type that an answer names, their
    // details and manager rows; the editor is passed when it shows the list.
    template <typename Editor, typename Model>
    void clearNamedLists(const BrimbleApiClient::ChangeResponseAction& action, int resourceType,
                         QSharedPointer<Model> (Editor::*active)() const,
                         const std::function<void(Editor*, Model&)>& clearOwnMarks) const;
    // The intercom manager row of a port; null when there is none.
    IntercomManagerItemViewModel* intercomManagerItemOf(const Port& port) const;
    IntercomManagerItemViewModel* intercomManagerItemOf(const QUuid& resourceId) const;
    // A port's resource at an API index, or the NULL assignment.
    QSharedPointer<KeyAssignmentResource> portReference(int apiIndex) const;
    void applyIfbFields(const BrimbleMessages::Data::IFB& data, IfbModel& ifb, bool markChanged) const;
    // Pairs a keypanel's key activities with the keys of its page by row.
    void bindKeyActivities(KeyPanel& keyPanel) const;
    // A registered page standing for a missing page on that keypanel.
    QSharedPointer<SetupPage> placeholderPage(int keyPanelIndex) const;
    // The placeholder of a resource without an entity; one per name.
    QSharedPointer<KeyAssignmentResource> placeholderResource(int type, int number) const;
    // A port's page count from an answer or update, bounded by the intercom's.
    int boundedPageCount(const BrimbleMessages::Data::Port& data) const;
    // A keypanel of a port record, appended to the port's keypanels.
    QSharedPointer<KeyPanel> buildKeyPanel(Port& port, const BrimbleMessages::Data::KeyPanelInfo& info) const;
    // Hardware keypanels for the main panels among keyPanels, then their expansions.
    void pairHardwareKeyPanels(Port& port, const QList<QSharedPointer<KeyPanel>>& keyPanels) const;
    // The pages and keypanels a port record lists that a port built earlier
    // lacks (a live matrix lists keypanels only once their types arrived);
    // returns the keypanels built. What the port has is left as it is.
    QList<QSharedPointer<KeyPanel>> takeInKeyPanels(Port& port, const BrimbleMessages::Data::Port& data) const;
    // Hands a port to an editor and asks for its pages and keypanels; false
    // (nothing done) while the port has no keypanel.
    bool showPortInEditor(const QSharedPointer<Port>& port, PortEditorViewModel& editor) const;
    // The same for every editor that asked for the port and shows another one.
    void showPortInWaitingEditors(const QSharedPointer<Port>& port, const PortEditorViewModel* except) const;
    // A new port request for an editor, unless one for the port is outstanding.
    bool askForPortAgain(Port& port, int widgetId) const;

    velmoclient::EntityContext* entityContext_ = nullptr;
    BrimbleApiClient* apiClient_ = nullptr;
    std::unique_ptr<ResourceLookup> resources_;
    // The tokens of the secure login answer taken last (its login sent, or
    // the user asked): the same answer again (a repeated token request's) is
    // no new question. Until the login's answer or a new connect answer.
    mutable std::string loginTokensTaken_;
};

} // namespace zorvan_desktopclient
