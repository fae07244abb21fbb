#include "ActionTracker.h"
#include "ChangeActions.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using OrvelBridge::ActionTracker;
using OrvelBridge::IAction;

// Changes one named value of a shared record; reports whether it did.
class SetValue : public IAction {
public:
    SetValue(std::map<std::string, int>& values, std::string key, int value)
        : values_(values), key_(std::move(key)), value_(value), before_(values[key_])
    {
    }
    bool Execute(bool redo) override
    {
        redos += redo ? 1 : 0;
        const bool changed = values_[key_] != value_;
        values_[key_] = value_;
        return changed;
    }
    bool Revert(bool) override
    {
        values_[key_] = before_;
        return true;
    }
    int redos = 0;

private:
    std::map<std::string, int>& values_;
    std::string key_;
    int value_;
    int before_;
};

TEST(ActionTracker, UndoRedoAndANewActionEmptyingRedo)
{
    std::map<std::string, int> values;
    ActionTracker tracker;
    tracker.Execute(std::make_shared<SetValue>(values, "a", 1));
    tracker.Execute(std::make_shared<SetValue>(values, "b", 2));
    EXPECT_TRUE(tracker.Undo()) << "A remains";
    EXPECT_EQ(values["b"], 0);
    EXPECT_FALSE(tracker.Undo());
    EXPECT_EQ(values["a"], 0);
    EXPECT_FALSE(tracker.Undo()) << "an empty undo stack changes nothing";

    EXPECT_TRUE(tracker.Redo()) << "B remains to redo";
    EXPECT_EQ(values["a"], 1);
    tracker.Execute(std::make_shared<SetValue>(values, "c", 3));
    EXPECT_FALSE(tracker.CanRedo()) << "a new recorded action empties redo";
    EXPECT_FALSE(tracker.Redo());
    EXPECT_EQ(values["b"], 0);
}

TEST(ActionTracker, AnActionThatChangesNothingLeavesNoTrace)
{
    std::map<std::string, int> values{{"a", 5}};
    ActionTracker tracker;
    tracker.Execute(std::make_shared<SetValue>(values, "b", 1));
    tracker.Undo();
    ASSERT_TRUE(tracker.CanRedo());
    tracker.Execute(std::make_shared<SetValue>(values, "a", 5)); // already 5: not done
    EXPECT_TRUE(tracker.CanRedo()) << "redo stays as it was";
    EXPECT_FALSE(tracker.CanUndo());
    tracker.Execute(nullptr);
    EXPECT_FALSE(tracker.CanUndo());
}

TEST(ActionTracker, RedoRunsTheActionAgainAsARedoAndResetEmptiesBoth)
{
    std::map<std::string, int> values;
    ActionTracker tracker;
    auto action = std::make_shared<SetValue>(values, "a", 1);
    tracker.Execute(action);
    tracker.Undo();
    tracker.Redo();
    EXPECT_EQ(action->redos, 1);
    tracker.Undo();
    tracker.Reset();
    EXPECT_FALSE(tracker.Undo());
    EXPECT_FALSE(tracker.Redo());
}

// ---- the three action patterns over small stand-in entities ----

struct ListRecord {
    std::map<int, int> members;
};

// A list entity with the operations the targeted-copy actions use.
struct ListEntity {
    std::map<int, int> members;
    int changedEvents = 0;

    std::unique_ptr<ListEntity> CreateTargetedConfigCopy(const ListRecord& request) const
    {
        auto copy = std::make_unique<ListEntity>();
        for (const auto& entry : request.members) {
            auto found = members.find(entry.first);
            if (found != members.end())
                copy->members.insert(*found);
        }
        return copy;
    }
    std::unique_ptr<ListRecord> ApplyChange(const ListRecord& request, bool notify, bool)
    {
        auto changed = std::make_unique<ListRecord>();
        for (const auto& entry : request.members) {
            if (members[entry.first] != entry.second) {
                members[entry.first] = entry.second;
                changed->members.insert(entry);
            }
        }
        if (notify && !changed->members.empty())
            ++changedEvents;
        return changed;
    }
    bool Update(const ListEntity& copy)
    {
        bool changed = false;
        for (const auto& entry : copy.members) {
            changed = changed || members[entry.first] != entry.second;
            members[entry.first] = entry.second;
        }
        return changed;
    }
};

using ListChangeAction = OrvelBridge::TargetedCopyChangeAction<ListEntity, ListRecord>;

TEST(ChangeActions, TargetedCopyIsAlwaysRecordedAndARedoNotifies)
{
    ListEntity entity;
    entity.members = {{1, 10}, {2, 20}};
    ActionTracker tracker;
    auto action = std::make_shared<ListChangeAction>(entity, ListRecord{{{1, 11}}});
    tracker.Execute(action);
    EXPECT_EQ(entity.members[1], 11);
    EXPECT_EQ(action->GetChangedParameters()->members.size(), 1u);
    EXPECT_EQ(entity.changedEvents, 0) << "the first run is reported by the response";

    tracker.Undo();
    EXPECT_EQ(entity.members[1], 10);
    tracker.Redo();
    EXPECT_EQ(entity.members[1], 11);
    EXPECT_EQ(entity.changedEvents, 1) << "a redo tells the connection";

    // A change that changes nothing is still recorded, and its undo changes nothing.
    auto nothing = std::make_shared<ListChangeAction>(entity, ListRecord{{{2, 20}}});
    tracker.Execute(nothing);
    EXPECT_TRUE(nothing->GetChangedParameters()->members.empty());
    EXPECT_TRUE(tracker.CanUndo());
    tracker.Undo();
    EXPECT_EQ(entity.members, (std::map<int, int>{{1, 11}, {2, 20}}));
}

// A whole entity that is copied as the undo snapshot.
struct Options {
    int keys = 24;
    int pages = 4;
    std::unique_ptr<ListRecord> ApplyChange(const ListRecord& request)
    {
        auto found = request.members.find(0);
        if (found != request.members.end())
            keys = found->second;
        return std::make_unique<ListRecord>(request);
    }
    bool Update(const Options& copy)
    {
        const bool changed = keys != copy.keys || pages != copy.pages;
        *this = copy;
        return changed;
    }
};

TEST(ChangeActions, WholeCopyRestoresTheSnapshot)
{
    Options options;
    ActionTracker tracker;
    tracker.Execute(std::make_shared<OrvelBridge::WholeCopyChangeAction<Options, ListRecord>>(options, ListRecord{{{0, 32}}}));
    EXPECT_EQ(options.keys, 32);
    options.pages = 8; // the snapshot covers the whole entity
    tracker.Undo();
    EXPECT_EQ(options.keys, 24);
    EXPECT_EQ(options.pages, 4);
}

// A port with before/after copies.
struct PortRecord {
    std::map<int, int> fields;
};
struct GainProperty {
    int value = 0;
    bool set = false;
    bool IsSet() const { return set; }
};
struct PortEntity {
    std::map<int, int> fields;
    int gain = 0;
    std::unique_ptr<PortRecord> ApplyChanges(const PortRecord& request, bool)
    {
        auto changed = std::make_unique<PortRecord>();
        for (const auto& entry : request.fields) {
            if (fields[entry.first] != entry.second)
                changed->fields.insert(entry);
            fields[entry.first] = entry.second;
        }
        return changed;
    }
    std::unique_ptr<PortRecord> ApplyChanges(const GainProperty& outputGain)
    {
        auto changed = std::make_unique<PortRecord>();
        if (outputGain.IsSet() && gain != outputGain.value) {
            gain = outputGain.value;
            changed->fields[99] = gain;
        }
        return changed;
    }
    bool Update(const PortEntity& copy)
    {
        const bool changed = fields != copy.fields || gain != copy.gain;
        *this = copy;
        return changed;
    }
};

using PortAction = OrvelBridge::BasicPortChangeAction<PortEntity, PortRecord>;

TEST(ChangeActions, BeforeAfterWorksAtConstructionAndANoOpIsNotRecorded)
{
    PortEntity port;
    port.fields = {{1, 0}};
    ActionTracker tracker;

    auto unchanged = std::make_shared<PortAction>(port, PortRecord{{{1, 0}}});
    EXPECT_TRUE(unchanged->GetChangedPortParametersConst()->fields.empty());
    tracker.Execute(unchanged);
    EXPECT_FALSE(tracker.CanUndo()) << "setting a value to itself is no step";

    auto change = std::make_shared<PortAction>(port, PortRecord{{{1, 5}}});
    EXPECT_EQ(port.fields[1], 0) << "only the private copy changed so far";
    EXPECT_EQ(change->GetChangedPortParametersConst()->fields.at(1), 5);
    tracker.Execute(change);
    EXPECT_EQ(port.fields[1], 5);

    auto gain = std::make_shared<PortAction>(port, GainProperty{40, true});
    tracker.Execute(gain);
    EXPECT_EQ(port.gain, 40);
    tracker.Undo();
    EXPECT_EQ(port.gain, 0);
    EXPECT_EQ(port.fields[1], 5);
    tracker.Undo();
    EXPECT_EQ(port.fields[1], 0);
}

// Key changes: the response is handed over once.
struct KeyRequest {
    int key;
};
struct KeyResponse {
    int applied;
};
struct KeyConfiguration {
    std::map<int, bool> keys;
    std::unique_ptr<KeyConfiguration> CreateTargetedConfigCopy(KeyRequest* request) const
    {
        auto copy = std::make_unique<KeyConfiguration>();
        copy->keys[request->key] = keys.count(request->key) ? keys.at(request->key) : false;
        return copy;
    }
    std::unique_ptr<KeyResponse> Update(KeyRequest* request)
    {
        keys[request->key] = true;
        return std::make_unique<KeyResponse>(KeyResponse{request->key});
    }
    bool Update(const KeyConfiguration& copy)
    {
        bool changed = false;
        for (const auto& entry : copy.keys) {
            changed = changed || keys[entry.first] != entry.second;
            keys[entry.first] = entry.second;
        }
        return changed;
    }
};

TEST(ChangeActions, KeyChangeHandsItsResponseOverOnce)
{
    KeyConfiguration configuration;
    KeyRequest request{7};
    ActionTracker tracker;
    auto action = std::make_shared<OrvelBridge::BasicKeyChangeAction<KeyConfiguration, KeyRequest, KeyResponse>>(
        configuration, &request);
    tracker.Execute(action);
    EXPECT_TRUE(configuration.keys[7]);
    auto response = action->GetChangedParameters();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->applied, 7);
    EXPECT_FALSE(action->GetChangedParameters());
    tracker.Undo();
    EXPECT_FALSE(configuration.keys[7]);
}

} // namespace
