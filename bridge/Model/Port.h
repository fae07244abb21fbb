#pragma once

#include "Model/Cells.h"
#include "Model/ConfigurationEntity.h"
#include "Model/IntercomConfigurationEvents.h"
#include "Model/Keypanel.h"
#include "Model/PortAllocation.h"
#include "Utility/Counter.h"
#include "Utility/PreviewChangeItem.h"
#include "model/records/PortModel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace OrvelBridge {
namespace Model {

class IntercomConfiguration;
class Page;

// One matrix port: its editable parameters (cells, as the lists keep them),
// its port allocation and the status values the matrix reports. A derived
// port holds one connection's pending edits; the port allocation's edits are
// applied and cleared only through the allocation masks, never by the plain
// apply and clear of the port's parameters. The port's keypanels and setup
// pages belong to the configuration root; the port reaches them through it.
class Port : public IDerivedConfiguration<Port>, public IWaitableConfigurationEntity {
public:
    using Gain = IntercomDefinitions::Gain;
    using Events = std::shared_ptr<IntercomConfigurationEvents>;
    using PortModel = Kelto::Model::PortModel;

    static constexpr int WAIT_SECONDS = 30;

    Port(const ModelContext& context, Events events, uint16_t index, const Port* source = nullptr,
         IntercomConfiguration* root = nullptr);
    // The undo snapshot: also copies the port's keypanels as they are now.
    Port(const Port& other);
    Port& operator=(const Port&) = delete;

    uint16_t GetIndex() const { return index_; }

    // Waits for the port's data; then its complete record (none on time-out
    // or cancellation).
    std::unique_ptr<PortModel> GenerateModel() const;
    // The same, limited to the fields set in mask.
    std::unique_ptr<PortModel> GenerateModel(const PortModel& mask) const;

    // Pending edits of all port parameters that differ from the live values;
    // none when there are none.
    std::unique_ptr<PortModel> GeneratePortModelChanges() const;
    // The same for the mask's fields; with includeConnection the connection
    // type and channel are always given.
    std::unique_ptr<PortModel> GeneratePortModelChanges(const PortModel& mask, bool includeConnection) const;
    bool IsChangePresent(const PortModel& mask) const;

    // Drops the pending edits of all port parameters, keypanels and pages
    // (the allocation edits stay); notify raises the changed events.
    void ClearChangeFlags(bool notify);
    // Drops the pending edits of the mask's fields. The middle flag is kept
    // for the callers' shape; nothing else is cleared.
    void ClearChangeFlags(const PortModel& mask, bool unused, bool notify);
    // Derived side: drops the pending edits of the cells a live change
    // replaced (another writer's change); an edit made before its live value
    // was known stays when that value first arrives.
    void DropLiveChanges(const PortModel& changed);
    // A live change as this connection sees it: the edits that stood hide
    // the live values they were made over. None when no edit stands there.
    std::optional<PortModel> ShownOf(const PortModel& liveChange) const;

    // Applies the set parameters and keypanel records; with compare a value
    // equal to the current one is skipped. Returns the record of what was
    // applied (none when nothing was).
    std::unique_ptr<PortModel> ApplyChanges(const PortModel& change, bool compare);
    // Applies an output gain other than the current one.
    std::unique_ptr<PortModel> ApplyChanges(const Property<Gain>& outputGain);

    // Restores from a copy (undo/redo); raises the changed event and returns
    // true when anything changed.
    bool Update(const Port& copy);
    // Live side: takes over a received record and marks the data ready.
    bool Update(const PortModel& received);

    // The allocation part for the mask, after counting and warning this port.
    std::unique_ptr<PortModel> GeneratePortAllocationModel(const PortModel& mask, const PortAllocationFrame& frame,
                                                           Counter<IntercomDefinitions::PortConnectionType>& counter,
                                                           bool isTARN);
    PortAllocation& GetPortAllocation() { return allocation_; }
    const PortAllocation& GetPortAllocation() const { return allocation_; }

    // The keypanel and setup page of an index from the root, created on first
    // use; null without a root.
    Keypanel* GetKeypanel(uint8_t index) const;
    Page* GetPage(uint8_t index) const;
    // The keypanels as shown, by keypanel index.
    std::map<uint8_t, Kelto::Model::KeypanelModel> GenerateKeypanelModels() const;
    // Pending keypanel edits by keypanel index; pending key edits per page.
    std::map<uint8_t, Kelto::Model::KeypanelModel> GenerateKeypanelModelChanges() const;
    std::vector<Kelto::Model::PageModel> GeneratePageModelChanges() const;

    // 1 when no record carries a setup page; 3 when one does and keypanel 0
    // cannot map setup pages (its type offers no port options) or a record
    // names a keypanel at or beyond keypanelCount or a setup page at or
    // beyond pageCount (other than "none").
    int ValidatePortUpdate(const std::map<uint8_t, Kelto::Model::KeypanelModel>& keypanels, uint8_t keypanelCount,
                           uint8_t pageCount) const;
    // The same with the root's keypanel and page counts.
    int ValidatePortUpdate(const std::map<uint8_t, Kelto::Model::KeypanelModel>& keypanels) const;

    // The output gain as held (255 when unknown).
    uint8_t GetOutputGain() const;

    void SetConfigurableParametersReady(bool ready);
    bool WaitForConfigurableParametersReady() const;

    // One preview line per pending parameter and allocation edit; the output
    // gain is change type 5, everything else 4. (The root lists the
    // keypanel and page edits.)
    void GenerateChangeList(std::vector<PreviewChangeItem>& items) const;

private:
    const Port& Live() const { return IsDerived() ? *GetSource() : *this; }
    // Of the live port: the value it holds for a cell, if any.
    std::optional<int64_t> LiveValue(const CellKey& key) const;
    // The value shown for a cell (own, else live).
    std::optional<int64_t> Find(const CellKey& key) const;
    // Writes the values shown for the groups into record: the live gain
    // tables, then the cells over them.
    void WriteShown(PortModel& record, const std::bitset<256>& groups) const;
    Cells PendingChanges() const;
    // Drops the own cells of the groups; returns the live cells they hid.
    Cells DropOwn(const std::bitset<256>& groups);
    // Takes the cells over what is held (a live port's gains into its tables).
    void Store(const Cells& cells);
    void Raise(const PortModel& changed) const;

    Events events_;
    uint16_t index_;
    // A derived port's pending edits, gains included; a live port's values
    // apart from its gains.
    Cells own_;
    // A derived port's edited cells whose live value was not known when they
    // were edited.
    std::set<CellKey> unseen_;
    // A live port's gains towards every port and party line: a byte per gain
    // rather than a cell each (a large intercom has millions). A derived port
    // keeps none here.
    Kelto::Model::GainMap gains_[2];
    PortAllocation allocation_;
    PortModel received_;
    bool configurableReady_ = false;
    IntercomConfiguration* root_;
    // Only in an undo snapshot: the keypanels as they were.
    std::map<uint8_t, Keypanel> keypanelSnapshot_;
};

} // namespace Model
} // namespace OrvelBridge
