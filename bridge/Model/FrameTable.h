#pragma once

#include "Model/ChangeLines.h"
#include "Model/ConfigurationEntity.h"
#include "model/records/FrameModels.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace OrvelComm {
struct FrameDiscoveryData;
}

namespace OrvelBridge {
namespace Model {

class IntercomCapabilities;

// One frame as the frame table shows it: its ports are the contiguous range
// after the ports of the frames before it.
class Frame {
public:
    Frame(const Kelto::Model::FrameModel& record, uint16_t startingPortIndex)
        : _record(record), _startingPortIndex(startingPortIndex)
    {
    }

    uint8_t GetIndex() const { return _record.GetIndex(); }
    uint16_t GetStartingPortIndex() const { return _startingPortIndex; }
    // One past the frame's last port.
    uint16_t GetEndingPortIndex() const
    {
        return static_cast<uint16_t>(_startingPortIndex + _record.portCount.GetValue());
    }
    uint16_t GetPortCount() const { return _record.portCount.GetValue(); }
    bool IsCloudFrame() const { return _record.isCloud.GetValue(); }
    bool IsFENDAFrame() const
    {
        return _record.frameType.GetValue() == IntercomDefinitions::FrameType::FENDAEngine;
    }
    bool ContainsPort(uint16_t port) const { return port >= _startingPortIndex && port < GetEndingPortIndex(); }
    const Kelto::Model::FrameModel& GetModel() const { return _record; }
    // What the port allocation table shows of the frame: index, port count,
    // and type and cloud flag as far as they are known.
    Kelto::Model::FrameModel GeneratePortAllocationModel() const;

private:
    Kelto::Model::FrameModel _record;
    uint16_t _startingPortIndex;
};

// The frames and redundant frames of the intercom. Live: what the matrix (or
// the file) reported; derived: pending frame mapping edits over it.
class FrameTable : public IDerivedConfiguration<FrameTable>, public IWaitableConfigurationEntity {
public:
    static constexpr uint8_t NO_TEST_RESULT = 255;

    FrameTable(const ModelContext& context, const FrameTable* source, const IntercomCapabilities* capabilities);
    FrameTable(const FrameTable& other);
    FrameTable& operator=(const FrameTable&) = delete;

    // The frame table as this configuration shows it (pending edits over live).
    Kelto::Model::FrameTableModel GetView() const;

    uint16_t GetFrameCount() const;
    std::optional<Frame> GetFrame(uint8_t index) const;
    std::optional<Frame> GetFrameFromPortIndex(uint16_t port) const;
    std::vector<Frame> GetFrames() const;
    uint16_t GetNonFENDAFrameCount() const;
    std::optional<Frame> GetFENDAFrame() const;
    // Sum of the frames' port counts.
    uint16_t GetPortCount() const;
    bool IsPortInCloudFrame(uint16_t port) const;

    // Waits up to 3 s for the table; none when it did not arrive.
    std::unique_ptr<Kelto::Model::FrameTableModel> GenerateFrameMappingModel(bool omitLastRedundantFrame) const;
    std::unique_ptr<Kelto::Model::FrameTableModel> GenerateLicenseModels() const;
    // Waits up to 3 s for the table; then one port allocation record per frame
    // (none on time-out).
    std::unique_ptr<Kelto::Model::FrameTableModel> GeneratePortAllocationModels() const;
    // The pending frame mapping edits that differ from the live table; none when nothing.
    std::unique_ptr<Kelto::Model::FrameTableModel> GenerateModelChanges() const;

    void ResetFrameTableTestResult();
    // Waits up to 3 s for the matrix's answer to a frame table test; 255 on time-out.
    uint8_t GetFrameTableTestResult() const;

    // Derived side: takes the record's set fields as pending edits; returns what changed.
    std::unique_ptr<Kelto::Model::FrameTableModel> ApplyChange(const Kelto::Model::FrameTableModel& change);
    // Restores the pending edits from a copy; true when anything changed.
    bool Update(const FrameTable& snapshot);
    // Drops every pending edit; true when there was one.
    bool ClearChangeFlags(bool notify);
    bool HasChanges() const;

    // Live side: stores a received table; returns the fields that changed and
    // tells whether a frame licence changed.
    Kelto::Model::FrameTableModel Receive(const Kelto::Model::FrameTableModel& received,
                                          bool* licenseChanged = nullptr);
    // Drops pending edits of fields that live data changed; returns how many.
    int DropLiveChanges(const Kelto::Model::FrameTableModel& changed);

    // A discovery reply that names a frame (frame id and address): the frame
    // or redundant frame shown at that address takes the reply's MAC, active
    // flag, port count and licence flag. These are facts about the hardware,
    // never pending edits. A changed redundant frame is reported through the
    // licence raiser with its licence warnings. True when anything changed.
    bool Update(const OrvelComm::FrameDiscoveryData& data);
    void SetLicenseChangedRaiser(std::function<void(const Kelto::Model::FrameTableModel&)> raiser)
    {
        _raiseLicense = std::move(raiser);
    }

    // One line per pending edit that differs from the live value.
    void AppendChangeLines(ChangeLines& lines) const;

    void SetCapabilities(const IntercomCapabilities* capabilities) { _capabilities = capabilities; }
    // Reads the intercom's device type (the last redundant frame of device
    // types 14 and 15 is left out of the frame mapping on request).
    void SetDeviceTypeReader(std::function<int()> reader) { _deviceType = std::move(reader); }

private:
    Kelto::Model::FrameTableModel ViewLocked() const;
    const Kelto::Model::FrameTableModel& LiveLocked() const { return IsDerived() ? GetSource()->_own : _own; }

    Kelto::Model::FrameTableModel _own;
    // What discovery replies told about frames of this table, shown over the view.
    std::vector<Kelto::Model::FrameModel> _discoveredFrames;
    std::vector<Kelto::Model::RedundantFrameModel> _discoveredRedundantFrames;
    std::function<void(const Kelto::Model::FrameTableModel&)> _raiseLicense;
    const IntercomCapabilities* _capabilities;
    std::function<int()> _deviceType;
    IWaitableConfigurationEntity _testReady;
};

} // namespace Model
} // namespace OrvelBridge
