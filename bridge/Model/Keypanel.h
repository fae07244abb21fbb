#pragma once

#include "Model/ChangeLines.h"
#include "Model/ConfigurationEntity.h"
#include "model/records/KeypanelModels.h"

#include <cstdint>
#include <map>
#include <memory>

namespace OrvelBridge {
namespace Model {

// Talk and listen state of one key, as the matrix reports it (never edited).
struct KeyActivity {
    Property<bool> talk{false};
    Property<bool> listen{false};

    friend bool operator==(const KeyActivity& a, const KeyActivity& b)
    {
        return a.talk == b.talk && a.listen == b.listen;
    }
};

// One keypanel position of a port: configured type and setup page (editable),
// detected type and key activity (live only).
class Keypanel : public IDerivedConfiguration<Keypanel>, public IWaitableConfigurationEntity {
public:
    static constexpr int DATA_WAIT_SECONDS = 30;

    Keypanel(const ModelContext& context, uint16_t portIndex, uint8_t index, const Keypanel* source);

    uint16_t GetPortIndex() const { return _portIndex; }
    uint8_t GetIndex() const { return _index; }

    // The keypanel as this configuration shows it.
    Kelto::Model::KeypanelModel GetView() const;
    // Waits for the keypanel's data; none on time-out or cancellation.
    std::unique_ptr<Kelto::Model::KeypanelModel> GenerateModel() const;
    // Key index to talk and listen state.
    std::map<uint8_t, KeyActivity> GenerateKeyActivityModels() const;
    // Pending edits that differ from the live values; none when nothing.
    std::unique_ptr<Kelto::Model::KeypanelModel> GenerateModelChanges() const;
    bool HasChanges() const;

    // Derived side: the record's set fields become pending edits; returns the
    // fields whose shown value changed.
    Kelto::Model::KeypanelModel ApplyChange(const Kelto::Model::KeypanelModel& change);
    bool Update(const Keypanel& snapshot);
    // Drops every pending edit; returns the restored live values of the
    // dropped fields (nothing set when there were none).
    Kelto::Model::KeypanelModel ClearChangeFlags();

    // Live side: stores a received record; returns the fields that changed.
    Kelto::Model::KeypanelModel Receive(const Kelto::Model::KeypanelModel& received);
    // Live side: true when the state changed.
    bool ReceiveKeyActivity(uint8_t key, const Property<bool>& talk, const Property<bool>& listen);
    int DropLiveChanges(const Kelto::Model::KeypanelModel& changed);

    void AppendChangeLines(ChangeLines& lines) const;

private:
    const Kelto::Model::KeypanelModel& LiveLocked() const { return IsDerived() ? GetSource()->_own : _own; }

    uint16_t _portIndex;
    uint8_t _index;
    Kelto::Model::KeypanelModel _own;
    std::map<uint8_t, KeyActivity> _activity;
};

} // namespace Model
} // namespace OrvelBridge
