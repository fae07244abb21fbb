#pragma once

#include "Model/BridgeMatrix.h"
#include "Model/ChangeLines.h"
#include "Model/ColorConfiguration.h"
#include "Model/ConfigurationMatrixHost.h"
#include "Model/ConfigurationEntity.h"
#include "Model/ConfigurationOptions.h"
#include "Model/ConfigurationSizeStatistics.h"
#include "Model/Definitions.h"
#include "Model/FrameTable.h"
#include "Model/IntercomCapabilities.h"
#include "Model/IntercomConfigurationEvents.h"
#include "Model/Keypanel.h"
#include "Model/ListEntities.h"
#include "Model/ListMap.h"
#include "Model/Page.h"
#include "Model/PortConfiguration.h"
#include "model/records/IntercomConfigurationModel.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Kelto {
namespace Model {
class IntercomModel;
class IntercomCapabilitiesModel;
} // namespace Model
} // namespace Kelto

namespace OrvelComm {
struct KeyActivityModel;
struct IntercomSizeModel;
class Change;
} // namespace OrvelComm

namespace BrimbleMessages {
namespace Data {
class Resource;
}
class KeyChangeRequest;
class KeyChangeResponse;
} // namespace BrimbleMessages

namespace OrvelBridge {
class PreviewChangeItem;

namespace Model {

// The bridge's model of one intercom configuration. A data source holds the
// live root (default-constructed) and feeds it through the On...Received
// handlers; each connection holds a root derived from it (constructed over
// the live root) whose set fields are that connection's pending edits. Both
// share the live root's model lock. The copy constructor is the undo snapshot:
// a full copy of the pending edits over the same live root.
//
// Threads: live data arrives on a matrix session's transport thread, requests
// run on the bridge worker. Every operation takes the model lock; events are
// raised after it is released.
class IntercomConfiguration : public ICancellationSource,
                              public IDerivedConfiguration<IntercomConfiguration>,
                              public IWaitableConfigurationEntity {
public:
    static constexpr int INITIAL_CONFIG_WAIT_SECONDS = 30;
    static constexpr int STRUCTURE_WAIT_SECONDS = 30;
    static constexpr int SHORT_WAIT_SECONDS = 3;
    // A port read on a live matrix waits this long for the port's keypanels.
    static constexpr int KEYPANEL_WAIT_SECONDS = 5;

    using KeypanelKey = std::pair<uint16_t, uint8_t>;
    using KeypanelMap = std::map<KeypanelKey, Keypanel>;
    using PageMap = std::map<KeypanelKey, Page>;

    // A live root.
    IntercomConfiguration();
    // A root derived from a live root; the live root must outlive it. (A
    // pointer, so that copying a non-const root is never taken for this.)
    explicit IntercomConfiguration(IntercomConfiguration* live);
    // The undo snapshot: the same pending edits over the same live root. It
    // is not kept up to date by live data and raises no events of its own.
    IntercomConfiguration(const IntercomConfiguration& other);
    IntercomConfiguration& operator=(const IntercomConfiguration&) = delete;
    ~IntercomConfiguration() override;

    // ---- Events --------------------------------------------------------------
    Event<void()>& GetConfigStructureChangedEvent() { return _events->configStructureChanged; }
    Event<void()>& GetCapabilitiesChangedEvent() { return _events->capabilitiesChanged; }
    Event<void(const PortChangedEventParameters*)>& GetPortChangedEvent() { return _events->portChanged; }
    Event<void(BrimbleMessages::KeyPanelUpdate*)>& GetKeypanelChangedEvent() { return _events->keypanelChanged; }
    Event<void(KeyChangedEventParameters*)>& GetKeyChangedEvent() { return _events->keyChanged; }
    Event<void(const FunctionList*, int, bool)>& GetFunctionListChangedEvent() { return _events->functionListChanged; }
    Event<void(ResourceChangedEventParameters*)>& GetFunctionChangedEvent() { return _events->functionChanged; }
    Event<void(uint16_t, Kelto::Model::PartyLineModel*)>& GetPartyLineChangedEvent() { return _events->partyLineChanged; }
    Event<void(uint16_t, Kelto::Model::SpecialListModel*)>& GetSpecialListChangedEvent()
    {
        return _events->specialListChanged;
    }
    Event<void(uint16_t, Kelto::Model::IFBSpecialListModel*)>& GetIFBSpecialListChangedEvent()
    {
        return _events->ifbSpecialListChanged;
    }
    Event<void(uint16_t, Kelto::Model::AssignmentGroupModel*)>& GetAssignmentGroupChangedEvent()
    {
        return _events->assignmentGroupChanged;
    }
    Event<void(IFBChangedEventParameters*)>& GetIFBChangedEvent() { return _events->ifbChanged; }
    Event<void(const IntercomColorModel&)>& GetColorChangedEvent() { return _events->colorChanged; }
    Event<void(const Kelto::Model::FrameTableModel&)>& GetFrameLicenseChangedEvent()
    {
        return _events->frameLicenseChanged;
    }
    // The events object itself, for entities that raise after the lock is released.
    std::shared_ptr<IntercomConfigurationEvents> GetEvents() const { return _events; }

    // ---- Cancellation and data-ready -------------------------------------------
    bool AreOperationsCancelled() const override { return _cancelled.load(); }
    // Ends every wait of this root at once (any thread); later waits return at
    // once until ResetDataReady.
    void CancelAllOperations();
    // Clears the data-ready state of the root and its entities so that later
    // requests wait for fresh data, and re-arms the waits after a cancellation.
    void ResetDataReady();
    // Re-arms the waits after a cancellation and leaves the data-ready state
    // as it is (a cancel with nothing to wait for changes nothing).
    void ResumeOperations();
    void ResetFrameTableDataReady();
    void ResetFileParametersDataReady();
    bool IsFileParametersDataReady() const;
    // Live side: the file parameters arrived.
    void SetFileParametersDataReady();

    void SetConfigurationSource(IntercomConfigurationSource source);
    IntercomConfigurationSource GetConfigurationSource() const;

    // ---- Parts -----------------------------------------------------------------
    ConfigurationOptions& GetOptions() { return _options; }
    const ConfigurationOptions& GetOptions() const { return _options; }
    ConfigurationResources& GetResources() { return _resources; }
    const ConfigurationResources& GetResources() const { return _resources; }
    ConfigurationSizeStatistics& GetStatistics() { return _statistics; }
    const ConfigurationSizeStatistics& GetStatistics() const { return _statistics; }
    // The capability set of the live source (a derived root has none of its own).
    const IntercomCapabilities& GetCapabilities() const;
    FrameTable& GetFrameTable() { return _frameTable; }
    const FrameTable& GetFrameTable() const { return _frameTable; }
    ColorConfiguration& GetColorConfiguration() { return _colors; }
    const ColorConfiguration& GetColorConfiguration() const { return _colors; }

    // The keypanel or page of a port, created on first use (with its live
    // counterpart on a derived root). Pointers stay valid while the root lives.
    Keypanel* GetKeypanel(uint16_t port, uint8_t index);
    Page* GetPage(uint16_t port, uint8_t page);
    // The keypanels of a port that exist, by index.
    std::map<uint8_t, Keypanel*> GetKeypanels(uint16_t port);
    // The keypanel records of a port (as shown), by keypanel index.
    std::map<uint8_t, Kelto::Model::KeypanelModel> GenerateKeypanelModels(uint16_t port) const;
    // Waits until the live source holds every keypanel position of the port
    // as its read-out asks it of the matrix (setup page; configured and
    // detected types where the matrix reports them). True at once for a
    // source that has all its data at once; false on time-out or cancellation.
    bool WaitForKeypanelsPopulated(uint16_t port, int seconds) const;

    // ---- Matrices, ports and lists ------------------------------------------------
    // The matrix of that index, or none (a derived root has the matrices its
    // live root has).
    BridgeMatrix* GetMatrix(uint8_t index);
    // The matrices by index.
    std::map<uint8_t, BridgeMatrix*> GetMatrixes();
    PortConfiguration& GetPortConfiguration() { return *_ports; }
    // Callers pass indexes below the counts; the entity is created on first use.
    Port* GetPort(uint16_t index);
    // The ports below the port count, by ascending index.
    std::map<uint16_t, Port*> GetPorts();
    PartyLine* GetPartyLine(uint16_t index);
    IFB* GetIFB(uint16_t index);
    SpecialList* GetSpecialList(uint16_t index);
    IFBSpecialList* GetIFBSpecialList(uint16_t index);
    AssignmentGroup* GetAssignmentGroup(uint16_t index);

    std::vector<IntercomDefinitions::FunctionType> GetDuplicateCheckableFunctionTypes() const;
    static std::vector<IntercomDefinitions::FunctionType> GetDuplicateCheckableFunctionTypesRemote();
    // Waits until the live source's function lists are populated; true when they are.
    bool WaitForFunctionListsPopulated(int seconds) const;
    // Waits up to 30 s for the live MatrixName list of matrix 0; true when populated.
    bool WaitForMatrixAlphasPopulated() const;
    // Whether the source reads the names of `type` on matrix 0, given the
    // matrix's supported function types.
    bool AreNamesAsked(IntercomDefinitions::FunctionType type,
                       const std::vector<IntercomDefinitions::FunctionType>& supported) const;
    // Per supported alpha size, the name of function 0 of matrix 0's
    // MatrixName list; none without a source.
    std::unique_ptr<Kelto::Model::IntercomConfigurationModel> GenerateNameModel();
    // The sizes whose pending name differs from the source's; none when none does.
    std::unique_ptr<Kelto::Model::IntercomConfigurationModel> GenerateNameModelChanges();
    // Drops the pending edits of the intercom name (function 0 of matrix 0's
    // MatrixName list); notify raises the function changed event.
    void ClearIntercomNameChangeFlags(bool notify);

    // Every existing function of the supported lists of each matrix, in
    // matrix, type and index order, as the clients' resources.
    std::vector<BrimbleMessages::Data::Resource> GenerateBrimbleResourceList();
    // On matrix 0, the functions of the (remote) duplicate-checkable lists
    // other than the record's own whose non-empty (remote) alpha of some size
    // equals a pattern text: appended to found with the duplicate flag on
    // each matching size; the record's alphas with such a text are flagged too.
    void FindDuplicateAlphas(std::vector<Kelto::Model::FunctionModel>& found, Kelto::Model::FunctionModel& record,
                             const std::vector<std::string>& pattern);
    void FindDuplicateRemoteAlphas(std::vector<Kelto::Model::FunctionModel>& found,
                                   Kelto::Model::FunctionModel& record, const std::vector<std::string>& pattern);

    // ---- Plain reads ----------------------------------------------------------
    std::string GetIntercomName() const;
    std::string GetIntercomDescription() const;
    Kelto::KeltoProtocol::DeviceCode GetDeviceType() const;
    uint32_t GetPartnerIP() const;
    uint16_t GetPortCount() const;
    uint16_t GetPartyLineCount() const;
    uint16_t GetIFBCount() const;
    uint16_t GetSpecialListCount() const;
    uint16_t GetIFBSpecialListCount() const;
    uint16_t GetAssignmentGroupCount() const;
    bool IsTrunkingActive() const;
    bool IsIntercomNameChangeAllowed() const;
    // The configuration record as this root shows it (pending edits over live).
    Kelto::Model::IntercomConfigurationModel GetConfigurationView() const;

    // ---- Waits and generators ------------------------------------------------
    // Waits up to 30 s for the initial configuration; false on time-out or cancellation.
    bool WaitForInitialConfigPopulated() const;
    std::unique_ptr<Kelto::Model::IntercomConfigurationModel> GenerateInitialConfigModel() const;
    // The structural record (frame table, counts, options, flags) after
    // waiting up to 30 s; none on time-out or cancellation.
    std::unique_ptr<Kelto::Model::IntercomConfigurationModel> GenerateStructuralModel() const;
    // The pending structural edits that differ from the live values; present
    // whenever the root has a source, none on a live root.
    std::unique_ptr<Kelto::Model::IntercomConfigurationModel> GenerateStructuralModelChanges() const;

    // Appends one preview line per pending edit, in model order: the
    // configuration record, the frame table, then per port its keypanels and pages.
    void GenerateChangeList(std::vector<PreviewChangeItem>& items) const;
    // The lines of GenerateChangeList that belong to one port (effective
    // function type Port, that index): its parameters, allocation, keypanels
    // and pages, and its name on every matrix. A port read needs only these.
    void GeneratePortChangeList(uint16_t port, std::vector<PreviewChangeItem>& items) const;

    // ---- Edits (derived side) -------------------------------------------------
    // Takes the record's set counts, options, flags and frame table edits as
    // pending edits; returns what changed (nothing set when nothing did).
    std::unique_ptr<Kelto::Model::IntercomConfigurationModel>
    ApplyChange(const Kelto::Model::IntercomConfigurationModel& change);
    // Applies a complete record (a merged file) as pending edits: functions,
    // ports with their keypanels and keys, and list entries that the live
    // source has, each only where it differs; with notify the change events
    // are raised. Returns, per area, the records of what changed.
    std::unique_ptr<Kelto::Model::IntercomModel> ApplyChange(const Kelto::Model::IntercomModel& model, bool notify);
    // Waits for the file parameters (up to 30 s; a time-out keeps what
    // arrived), then the configuration as a complete record for a file; none
    // when the operations were cancelled.
    std::unique_ptr<Kelto::Model::IntercomModel> GenerateFileParametersModel();
    // Restores every pending edit of this root's own parts from a snapshot;
    // raises the change events of what changed; true when anything did.
    bool Update(const IntercomConfiguration& snapshot);
    // Puts back the pending edits of an apply the matrix refused (the
    // snapshot taken before it): every edit returns, except on an item this
    // root has edited since (the newer edit stays). Raises the change events;
    // true when anything changed.
    bool RestoreEdits(const IntercomConfiguration& snapshot);
    // Drops the pending count and option edits and the frame table's edits.
    void ClearChangeFlags(bool notify);
    // Key edit: the key record's set fields and assignments become pending
    // edits of that page; raises the key changed event when notify is set.
    std::unique_ptr<Kelto::Model::KeyModel> ApplyKeyChange(uint16_t port, uint8_t page, uint8_t key,
                                                           const Kelto::Model::KeyModel& change, bool notify);
    // Keypanel edit (configured type, setup page); raises the keypanel changed
    // event when notify is set.
    std::unique_ptr<Kelto::Model::KeypanelModel> ApplyKeypanelChange(uint16_t port, uint8_t index,
                                                                     const Kelto::Model::KeypanelModel& change,
                                                                     bool notify);
    // The undo copy of a key change: the pages of the ports the request names.
    // Restoring it (Update) puts back only those pages.
    std::unique_ptr<IntercomConfiguration> CreateTargetedConfigCopy(const BrimbleMessages::KeyChangeRequest* request) const;
    // Applies the request's key changes as pending edits (raising the key
    // changed events); the response lists the keys as shown afterwards.
    std::unique_ptr<BrimbleMessages::KeyChangeResponse> Update(const BrimbleMessages::KeyChangeRequest* request);
    // Drops the keypanel and page edits of one port; true when there were any.
    bool ClearPortKeyChangeFlags(uint16_t port, bool notify);

    // Checks one key assignment against the configuration: the rule code and
    // the warning bits. Warnings without force answer NeedsConfirmation.
    std::pair<Definitions::KeyAssignmentResult, Definitions::KeyAssignmentValidationWarning>
    ValidateAndGenerateWarningsForKeyAssignment(const Kelto::Model::KeyAssignmentModel& assignment, uint16_t port,
                                                uint8_t page, uint8_t key, bool force) const;

    // Facts about a destination port that the key assignment check needs;
    // the port part of the model answers them.
    struct PortFacts {
        bool isTrunk = false;
        bool isTAV4186 = false;
    };
    using PortFactsProvider = std::function<PortFacts(uint16_t port)>;
    void SetPortFactsProvider(PortFactsProvider provider);

    // ---- Live data handlers (the configuration copy's events) ------------------
    void OnConfigurationReceived(Kelto::Model::IntercomConfigurationModel* record);
    void OnFrameDataReceived(const Kelto::Model::FrameTableModel* record);
    void OnCapabilitiesReceived(Kelto::Model::IntercomCapabilitiesModel* record);
    void OnKeypanelModelDataReceived(uint16_t port, uint8_t keypanel, const Kelto::Model::KeypanelModel* record);
    // The configuration copy's record carries a talk and a listen state.
    void OnKeyActivityDataReceived(uint16_t port, uint8_t keypanel, uint8_t key,
                                   const OrvelComm::KeyActivityModel* record);
    // The same with the two states taken out of the record.
    void OnKeyActivityDataReceived(uint16_t port, uint8_t keypanel, uint8_t key, const Property<bool>& talk,
                                   const Property<bool>& listen);
    // Key records arrive per port and setup page.
    void OnKeyModelDataReceived(uint16_t port, uint8_t page, uint8_t key, Kelto::Model::KeyModel* record);
    void OnIntercomSizeParametersReceived(OrvelComm::IntercomSizeModel* record);
    void OnPortModelDataReceived(uint16_t port, Kelto::Model::PortModel* record);
    void OnFunctionListDataReceived(uint8_t matrix, Kelto::Model::FunctionListModel* record);
    void OnFunctionDataReceived(uint8_t matrix, Kelto::Model::FunctionModel* record);
    void OnPartyLineModelDataReceived(uint16_t index, Kelto::Model::PartyLineModel* record);
    void OnIFBModelDataReceived(uint16_t index, Kelto::Model::IFBModel* record);
    void OnSpecialListModelDataReceived(uint16_t index, Kelto::Model::SpecialListModel* record);
    void OnIFBSpecialListModelDataReceived(uint16_t index, Kelto::Model::IFBSpecialListModel* record);
    void OnAssignmentGroupModelDataReceived(uint16_t index, Kelto::Model::AssignmentGroupModel* record);
    // Takes over a complete configuration record (an opened file): the
    // configuration, capabilities, frame table, matrices, ports with their
    // keypanels and pages, and the lists.
    void Update(const Kelto::Model::IntercomModel& model);
    // Applies one change record as if the matrix had confirmed it (a data
    // source without a matrix). False for a kind that carries no
    // configuration edit (a test, key activity) or that is not known.
    bool Update(const OrvelComm::Change& change);

private:
    // The lines of one port's pending keypanels and pages.
    void AppendPanelAndPageLines(uint16_t port, std::vector<PreviewChangeItem>& items) const;
    using Raise = std::function<void()>;
    using Raises = std::vector<Raise>;

    static void RunRaises(Raises& raises);
    static Raise MakeKeypanelRaise(const std::shared_ptr<IntercomConfigurationEvents>& events,
                                   const Keypanel& keypanel);
    void RebindParts();
    // The live data handlers' work on a record read in place. `fromFile`: the
    // record is a page of a file's model, whose keys a page that has none yet
    // shares instead of copying them.
    void ReceivePort(uint16_t port, const Kelto::Model::PortModel& record, bool fromFile = false);
    void ReceiveKey(uint16_t port, uint8_t page, uint8_t key, const Kelto::Model::KeyModel& record);
    // A whole page's keys; `heard` as KeysHeardLocked tells for `viewers`.
    void ReceivePageLocked(uint16_t port, uint8_t page, const Kelto::Model::PageModel& record, bool fromFile,
                           const std::vector<IntercomConfiguration*>& viewers, bool heard, Raises& raises);
    void ReceiveKeypanelLocked(uint16_t port, uint8_t index, const Kelto::Model::KeypanelModel& record,
                               const std::vector<IntercomConfiguration*>& viewers, Raises& raises);
    // Whether anyone hears a key's change: a derived root or a subscriber.
    bool KeysHeardLocked(const std::vector<IntercomConfiguration*>& viewers) const;
    void ReceiveKeyLocked(Page& live, const std::vector<IntercomConfiguration*>& viewers, bool heard, uint16_t port,
                          uint8_t page, uint8_t key, const Kelto::Model::KeyModel& record, Raises& raises);
    void ReceiveFunctionList(uint8_t matrix, const Kelto::Model::FunctionListModel& record);
    // The roots that see live changes: this live root and every derived root.
    std::vector<IntercomConfiguration*> ViewersLocked();
    const Kelto::Model::IntercomConfigurationModel& LiveConfigurationLocked() const
    {
        return IsDerived() ? GetSource()->_configuration : _configuration;
    }
    Kelto::Model::IntercomConfigurationModel ConfigurationViewLocked() const;
    Keypanel* GetKeypanelLocked(uint16_t port, uint8_t index);
    Page* GetPageLocked(uint16_t port, uint8_t page);
    void AppendConfigurationLines(ChangeLines& lines) const;
    void ReceiveConfigurationLocked(const Kelto::Model::IntercomConfigurationModel& record, Raises& raises);
    void ReceiveFrameTableLocked(const Kelto::Model::FrameTableModel& record, Raises& raises);

    IntercomConfiguration(const IntercomConfiguration& other, const std::set<uint16_t>& ports);
    // What both snapshot copies take from the original; each fills in the rest.
    struct SnapshotBase {};
    IntercomConfiguration(SnapshotBase, const IntercomConfiguration& other,
                          std::optional<std::set<uint16_t>> targetPorts);
    bool RestorePages(const IntercomConfiguration& snapshot, const std::set<uint16_t>& ports);
    void CreateEntityParts();
    void SubscribeToLive();
    BridgeMatrix* GetMatrixLocked(uint8_t index, bool create);
    void CopyEntityEdits(IntercomConfiguration& target, IntercomConfiguration& from, bool restoring);
    // RestoreEdits on a root with edits of its own: item by item, only where
    // the root has none.
    bool MergeRefusedEdits(const IntercomConfiguration& snapshot);
    // Drops a derived function's pending fields that live data changed;
    // returns how many were dropped.
    void FindDuplicates(bool remote, std::vector<Kelto::Model::FunctionModel>& found,
                        Kelto::Model::FunctionModel& record, const std::vector<std::string>& pattern);
    static int DropFunctionEdits(Function& derived, const Kelto::Model::FunctionModel& changed);
    void ReceiveFunctionLocked(uint8_t matrix, const Kelto::Model::FunctionModel& record, bool single, Raises& raises,
                               std::map<IntercomConfiguration*, int>& dropped);
    template <typename Entity, typename Record>
    static bool DropListEdits(ListMap<Entity>& derived, ListMap<Entity>& live, uint16_t index, const Record& changed,
                              const ModelContext& context, const std::shared_ptr<IntercomConfigurationEvents>& events);

    friend class ConfigurationOptions;
    friend class ConfigurationResources;

    std::shared_ptr<IntercomConfigurationEvents> _events;
    std::atomic<bool> _cancelled{false};
    std::atomic<int> _source{static_cast<int>(IntercomConfigurationSource::None)};
    bool _registered = false;
    std::vector<IntercomConfiguration*> _derived;

    Kelto::Model::IntercomConfigurationModel _configuration;
    IntercomCapabilities _capabilities;
    ConfigurationOptions _options;
    ConfigurationResources _resources;
    ConfigurationSizeStatistics _statistics;
    FrameTable _frameTable;
    ColorConfiguration _colors;
    IWaitableConfigurationEntity _fileParameters;
    KeypanelMap _keypanels;
    PageMap _pages;
    PortFactsProvider _portFacts;
    std::unique_ptr<ConfigurationMatrixHost> _matrixHost;
    std::map<uint8_t, std::unique_ptr<BridgeMatrix>> _matrixes;
    std::unique_ptr<PortConfiguration> _ports;
    std::unique_ptr<ListMap<PartyLine>> _partyLines;
    std::unique_ptr<ListMap<IFB>> _ifbs;
    std::unique_ptr<ListMap<SpecialList>> _specialLists;
    std::unique_ptr<ListMap<IFBSpecialList>> _ifbSpecialLists;
    std::unique_ptr<ListMap<AssignmentGroup>> _assignmentGroups;
    struct AliveGuard {
        std::mutex mutex;
        bool alive = true;
    };
    mutable std::atomic<std::size_t> _lastChangeListSize{0};
    // Set on a targeted copy: the ports whose pages it holds.
    std::optional<std::set<uint16_t>> _targetPorts;
    std::shared_ptr<AliveGuard> _alive = std::make_shared<AliveGuard>();
    EventSubscriptions _liveSubscriptions;
};

} // namespace Model
} // namespace OrvelBridge
