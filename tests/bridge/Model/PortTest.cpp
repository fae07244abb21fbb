/*
 * Tests a port's pending edits over its live port, and the check of setup page requests. The edit
 * tests share a fixture whose live port has received one record; edits go to the derived port,
 * which shows them over the live values until they are cleared or replaced by a snapshot. Changes
 * on either side are raised through one shared events object, which some tests subscribe to. The
 * setup page tests at the end use whole roots instead, because the counts and keypanel types they
 * need arrive there.
 */
#include "Model/Port.h"
#include "Utility/PortChangedEventParameters.h"
#include "Utility/PortUtility.h"

#include <gtest/gtest.h>

using namespace OrvelBridge::Model;
using Kelto::Model::PortModel;
using OrvelBridge::PreviewChangeItem;
using Gain = IntercomDefinitions::Gain;
using ConnectionType = IntercomDefinitions::PortConnectionType;

namespace {

class PortEdits : public testing::Test {
protected:
    static ModelContext FastContext()
    {
        ModelContext fast;
        fast.lock = std::make_shared<ModelLock>();
        fast.lock->SetSecondLength(std::chrono::milliseconds(1));
        return fast;
    }

    // The update gives the derived port data to read. A live port that never gets one makes reads
    // time out, as the silent port in MaskLimitsTheRecord shows.
    PortEdits()
    {
        PortModel received(12);
        received.outputGain = Gain::Zero;
        received.inputGain = Gain::Zero;
        received.toneEnabled = false;
        // The table has gaps on purpose: only 2 and 7 have gains, so tests can tell a missing gain
        // from one of 0.
        received.crosspointGains = std::map<uint16_t, uint8_t>{{2, 10}, {7, 20}};
        received.portAllocation.connectionType = ConnectionType::WAN;
        received.portAllocation.channel = 1;
        received.isTrunk = false;
        received.version = std::string("2.1");
        live.Update(received);
    }

    static PortModel GainMask() { return OrvelBridge::PortUtility::GeneratePortOutputGainMask(); }
    static PortModel HalvoMask() { return OrvelBridge::PortUtility::GenerateHalvoPortAllocationTableMask(); }

    std::vector<PreviewChangeItem> Preview() const
    {
        std::vector<PreviewChangeItem> items;
        derived.GenerateChangeList(items);
        return items;
    }

    // The context and events come before the ports built from them, and live before derived, which
    // takes its address. All four exist before the constructor body updates the live port.
    ModelContext context = FastContext();
    std::shared_ptr<IntercomConfigurationEvents> events = std::make_shared<IntercomConfigurationEvents>();
    Port live{context, events, 12};
    Port derived{context, events, 12, &live};
};

TEST_F(PortEdits, OutputGainIsChangeTypeFiveOthersFour)
{
    Property<Gain> gain;
    gain = Gain::Maximum;
    auto changed = derived.ApplyChanges(gain);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->outputGain.GetValue(), Gain::Maximum);
    // The gain is compared with what the derived port already shows, so a repeat gives no record.
    EXPECT_FALSE(derived.ApplyChanges(gain)); // the same gain again changes nothing

    PortModel edit(12);
    edit.toneEnabled = true;
    derived.ApplyChanges(edit, false);

    // The preview puts the output gain last although it was applied first, so callers cannot rely
    // on the order of the edits.
    const auto items = Preview();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].GetType(), PreviewChangeItem::ChangeType::Port);
    EXPECT_EQ(items[0].GetText(), "Port[13] ToneEnabled \"false\" -> \"true\"");
    EXPECT_EQ(items[1].GetType(), PreviewChangeItem::ChangeType::PortOther);
    // The item index stays zero-based at 12, while the text of the other item shows the same port
    // as 13.
    EXPECT_EQ(items[1].GetItemIndex(), 12);
    EXPECT_EQ(items[1].GetEffectiveFunctionType(), IntercomDefinitions::FunctionType::Port);
    EXPECT_EQ(derived.GetOutputGain(), static_cast<uint8_t>(Gain::Maximum));
    EXPECT_EQ(live.GetOutputGain(), static_cast<uint8_t>(Gain::Zero));
}

TEST_F(PortEdits, EqualValuesAreRecordedWithoutCompareButNotPreviewed)
{
    PortModel edit(12);
    edit.toneEnabled = false;
    // The edit equals the live value false. Without compare it is still recorded and returned;
    // with compare, on the next line, nothing is left to apply.
    EXPECT_TRUE(derived.ApplyChanges(edit, false));
    EXPECT_FALSE(derived.ApplyChanges(edit, true));
    EXPECT_TRUE(Preview().empty());
    // A recorded value equal to the live one is dropped when changes are generated, so it is
    // neither previewed nor sent.
    EXPECT_FALSE(derived.GeneratePortModelChanges());
}

TEST_F(PortEdits, GainApplyAndClearLeaveOtherEditsPending)
{
    PortModel edit(12);
    edit.outputGain = Gain::Minimum;
    edit.keyLabels = true;
    derived.ApplyChanges(edit, false);
    PortModel allocation(12);
    // The allocation keeps its own pending edits, so this one goes in through the allocation
    // rather than through the port record.
    derived.GetPortAllocation().ApplyChanges([] {
        Kelto::Model::PortAllocationModel a;
        a.channel = 4;
        return a;
    }());

    auto gains = derived.GeneratePortModelChanges(GainMask(), false);
    ASSERT_TRUE(gains);
    EXPECT_TRUE(gains->outputGain.IsSet());
    EXPECT_FALSE(gains->keyLabels.IsSet());
    // Only the output gain is cleared. The key labels and the channel must still be pending for
    // the steps below.
    derived.ClearChangeFlags(GainMask(), false, false);
    EXPECT_FALSE(derived.IsChangePresent(GainMask()));

    // Applying all port parameters clears them, but not the allocation edit.
    auto rest = derived.GeneratePortModelChanges();
    ASSERT_TRUE(rest);
    EXPECT_TRUE(rest->keyLabels.IsSet());
    // The clear without a mask covers the port's own parameters. Allocation edits are applied
    // separately, so wiping them here would lose the pending channel 4.
    derived.ClearChangeFlags(false);
    EXPECT_FALSE(derived.GeneratePortModelChanges());
    EXPECT_TRUE(derived.IsChangePresent(HalvoMask()));
    // With false the record holds only what is pending, the channel. With true, further down, it
    // also carries the connection type that the live port supplies.
    auto table = derived.GeneratePortModelChanges(HalvoMask(), false);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->portAllocation.channel.GetValue(), 4);
    EXPECT_FALSE(table->portAllocation.connectionType.IsSet());
    auto whole = derived.GeneratePortModelChanges(HalvoMask(), true);
    EXPECT_EQ(whole->portAllocation.connectionType.GetValue(), ConnectionType::WAN);
}

TEST_F(PortEdits, UndoSnapshotRestoresAndRaises)
{
    // Both copies are taken before the edit. The edit goes to the second one alone, so derived
    // stays unchanged until it is updated from it.
    const Port before = derived;
    Port after = derived;
    PortModel edit(12);
    edit.crosspointGains = std::map<uint16_t, uint8_t>{{7, 30}};
    ASSERT_TRUE(after.ApplyChanges(edit, false));

    int raised = 0;
    // Subscribing after the edit on the copy keeps that edit out of the count, so only the updates
    // below are counted.
    auto subscription = events->portChanged.Subscribe([&](const OrvelBridge::PortChangedEventParameters* p) {
        ++raised;
        EXPECT_TRUE(p->IsAnyParameterSet());
    });
    // Updating from another port takes over that port's pending edits, which is how both redo and
    // undo work here.
    EXPECT_TRUE(derived.Update(after));
    auto record = derived.GenerateModel();
    ASSERT_TRUE(record);
    // A pending gain replaces just its own entry: 7 becomes 30, while 2 still shows the live 10.
    EXPECT_EQ(record->crosspointGains.GetValue(), (std::map<uint16_t, uint8_t>{{2, 10}, {7, 30}}));
    EXPECT_EQ(record->version.GetValue(), "2.1");
    EXPECT_FALSE(derived.Update(after));
    EXPECT_TRUE(derived.Update(before));
    // Three updates ran, but the repeated one changed nothing and raised nothing.
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(derived.GenerateModel()->crosspointGains.GetValue().at(7), 20);
}

// The live port keeps its gains as byte tables; pending gain edits, their
// preview, clear and undo compare against them entry by entry.
TEST_F(PortEdits, GainEditsAgainstTheLiveTables)
{
    PortModel edit(12);
    // 7: a live gain set to 0; 5: a gain the live table lacks; 2: equal to live.
    edit.crosspointGains = std::map<uint16_t, uint8_t>{{2, 10}, {5, 3}, {7, 0}};
    // The same index as a party line gain is another value.
    edit.partyLineGains = std::map<uint16_t, uint8_t>{{7, 9}};
    auto applied = derived.ApplyChanges(edit, true);
    ASSERT_TRUE(applied);
    // Entry 2 equals the live gain and is dropped by the compare. Entry 7 stays, because 0 is a
    // real gain that differs from 20.
    EXPECT_EQ(applied->crosspointGains.GetValue(), (std::map<uint16_t, uint8_t>{{5, 3}, {7, 0}}));

    auto shown = derived.GenerateModel();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->crosspointGains.GetValue(), (std::map<uint16_t, uint8_t>{{2, 10}, {5, 3}, {7, 0}}));
    EXPECT_EQ(shown->partyLineGains.GetValue(), (std::map<uint16_t, uint8_t>{{7, 9}}));
    // The live tables are untouched, and the live port still has no party line gains at all.
    EXPECT_EQ(live.GenerateModel()->crosspointGains.GetValue(), (std::map<uint16_t, uint8_t>{{2, 10}, {7, 20}}));
    EXPECT_FALSE(live.GenerateModel()->partyLineGains.IsSet());

    auto pending = derived.GeneratePortModelChanges();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->crosspointGains.GetValue(), (std::map<uint16_t, uint8_t>{{5, 3}, {7, 0}}));
    EXPECT_EQ(pending->partyLineGains.GetValue(), (std::map<uint16_t, uint8_t>{{7, 9}}));

    std::vector<std::string> lines;
    for (const auto& item : Preview())
        lines.push_back(item.GetText());
    ASSERT_EQ(lines.size(), 3u);
    // Indexes are shown from one, so 5 reads as 6. The live table has no gain there, which gives
    // an empty old value, not "0".
    EXPECT_NE(lines[0].find("CrosspointGain[6] \"\" "), std::string::npos) << lines[0];
    // Entry 7 reads as 8 and changes from "20" to "0", so a pending 0 must appear as a change and
    // not as a removal.
    EXPECT_NE(lines[1].find("CrosspointGain[8] \"20\" "), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("\"0\""), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("PartyLineGain[8] \"\" "), std::string::npos) << lines[2];

    // Undo of the edit (a snapshot from before it) shows the live gains again.
    const Port before(context, events, 12, &live);
    EXPECT_TRUE(derived.Update(before));
    EXPECT_FALSE(derived.GeneratePortModelChanges());

    // Clearing restores exactly the live gains the edits hid.
    derived.ApplyChanges(edit, true);
    Kelto::Model::PortModel restored(12);
    // The handler is added after the edit is applied again, so the record it keeps comes from the
    // clear.
    auto subscription = events->portChanged.Subscribe(
        [&](const OrvelBridge::PortChangedEventParameters* p) { restored = p->GetChangedPortParameters(); });
    derived.ClearChangeFlags(true);
    // The event carries the values that show again. Entry 7 returns to 20, but 5 and the party
    // line gain had no live value underneath, so there is nothing to report for them.
    EXPECT_EQ(restored.crosspointGains.GetValue(), (std::map<uint16_t, uint8_t>{{7, 20}}));
    EXPECT_FALSE(restored.partyLineGains.IsSet());
    EXPECT_EQ(derived.GenerateModel()->crosspointGains.GetValue(), (std::map<uint16_t, uint8_t>{{2, 10}, {7, 20}}));
}

// Received gains merge into the live tables entry by entry; the change
// raised carries only the gains that differ, and a table with gaps comes back
// as it went in.
TEST_F(PortEdits, ReceivedGainsMergeIntoTheLiveTables)
{
    std::vector<Kelto::Model::PortModel> raised;
    auto subscription = events->portChanged.Subscribe(
        [&](const OrvelBridge::PortChangedEventParameters* p) { raised.push_back(p->GetChangedPortParameters()); });

    PortModel same(12);
    same.crosspointGains = std::map<uint16_t, uint8_t>{{2, 10}, {7, 20}};
    EXPECT_FALSE(live.Update(same));

    PortModel partial(12);
    // Entry 2 is overwritten with 0, 9 is new, and 7 is not named and so keeps its 20. The 255
    // checks that the largest byte value is kept as a gain and not read as a missing one.
    partial.crosspointGains = std::map<uint16_t, uint8_t>{{2, 0}, {9, 255}};
    EXPECT_TRUE(live.Update(partial));
    // The single event also proves that the equal table above raised nothing.
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].crosspointGains.GetValue(), (std::map<uint16_t, uint8_t>{{2, 0}, {9, 255}}));
    EXPECT_FALSE(raised[0].outputGain.IsSet());
    EXPECT_EQ(derived.GenerateModel()->crosspointGains.GetValue(),
              (std::map<uint16_t, uint8_t>{{2, 0}, {7, 20}, {9, 255}}));

    // A whole table in index order, into a port that had none.
    Port other(context, events, 3);
    PortModel full(3);
    std::map<uint16_t, uint8_t> table;
    // Indexes run past 255 while gains are bytes, so the values wrap: index 256 gets 0 and index
    // 299 gets 43. The table must still return all 300 entries.
    for (uint16_t k = 0; k < 300; ++k)
        table.emplace(k, static_cast<uint8_t>(k));
    full.crosspointGains = table;
    // A set but empty map differs from an unset one, and that difference must survive storage.
    full.partyLineGains = Kelto::Model::GainMap();
    EXPECT_TRUE(other.Update(full));
    auto record = other.GenerateModel();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->crosspointGains, full.crosspointGains);
    // A table that came empty stays set and empty.
    EXPECT_TRUE(record->partyLineGains.IsSet());
    EXPECT_TRUE(record->partyLineGains.GetValue().empty());
}

TEST_F(PortEdits, MaskLimitsTheRecord)
{
    auto record = derived.GenerateModel(GainMask());
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->outputGain.IsSet());
    // The live port does have a tone value; it is missing from the record only because the mask
    // does not name it.
    EXPECT_FALSE(record->toneEnabled.IsSet());
    EXPECT_FALSE(record->portAllocation.connectionType.IsSet());

    Port silent(context, events, 13);
    Port silentDerived(context, events, 13, &silent);
    EXPECT_FALSE(silentDerived.GenerateModel()); // no data: times out
}

TEST_F(PortEdits, AllocationModelCountsAndWarns)
{
    PortAllocationFrame frame;
    frame.startingPortIndex = 0;
    frame.endingPortIndex = 16;
    // Port 12 is the fixture's own port, with the WAN channel 1 its live side received. Port 3 has
    // the same pair, which makes the duplicate.
    frame.ports = {{3, ConnectionType::WAN, 1}, {12, ConnectionType::WAN, 1}};
    OrvelBridge::Counter<ConnectionType> counter{ConnectionType::WAN};
    auto record = derived.GeneratePortAllocationModel(HalvoMask(), frame, counter, false);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->portAllocation.warning.GetValue(), PortAllocation::Warning::DuplicateChannel);
    EXPECT_FALSE(record->isTrunk.GetValue());
    // Generating the record counted this port as the first WAN, so the next increment returns 2.
    // Callers can thus pass one counter from port to port.
    EXPECT_EQ(counter.Increment(ConnectionType::WAN), 2);
}

} // namespace

#include "Model/IntercomConfiguration.h"

namespace {

struct SetupPageCase {
    const char* name;
    Kelto::KeypanelDefinitions::KeypanelType keypanel0Type;
    std::map<uint8_t, Kelto::Model::KeypanelModel> request;
    // The rows use two results: 1 for a request that fits, and 3 for one with a page or position
    // beyond the counts, or with a page on a 2-wire port.
    int expected;
};

std::ostream& operator<<(std::ostream& os, const SetupPageCase& c) { return os << c.name; }

// A negative page leaves the setup page unset and fills in a configured type instead, so the
// record still asks for something but names no page.
std::map<uint8_t, Kelto::Model::KeypanelModel> Panels(std::initializer_list<std::pair<uint8_t, int>> entries)
{
    std::map<uint8_t, Kelto::Model::KeypanelModel> panels;
    for (const auto& [index, page] : entries) {
        Kelto::Model::KeypanelModel record;
        if (page >= 0) {
            record.setupPageIndex = static_cast<uint8_t>(page);
        } else {
            record.configuredType = Kelto::KeypanelDefinitions::KP_PANEL16_006;
        }
        panels.emplace(index, record);
    }
    return panels;
}

class PortSetupPages : public testing::TestWithParam<SetupPageCase> {};

// A port of a root with 2 keypanel positions and 4 setup pages.
TEST_P(PortSetupPages, ValidatePortUpdate)
{
    const SetupPageCase& c = GetParam();
    IntercomConfiguration live;
    Kelto::Model::IntercomConfigurationModel counts;
    // Two positions allow indexes 0 and 1, and four pages allow 0 to 3. A request for page 4 or
    // for position 2 is therefore just one too far.
    counts.panelsPerPort = 2;
    counts.setupPagesPerPort = 4;
    live.OnConfigurationReceived(&counts);
    Kelto::Model::KeypanelModel detected;
    detected.detectedType = c.keypanel0Type;
    // The type is reported for keypanel 0 of port 5, the same port index that the ports below are
    // built with.
    live.OnKeypanelModelDataReceived(5, 0, &detected);
    IntercomConfiguration client(&live);

    // The counts and the detected type were received by the live root, not by these ports, so each
    // port is given its root as the last argument.
    Port livePort(live.GetContext(), live.GetEvents(), 5, nullptr, &live);
    Port port(client.GetContext(), client.GetEvents(), 5, &livePort, &client);
    EXPECT_EQ(port.ValidatePortUpdate(c.request), c.expected);
}

// The 2-wire rows differ only in naming a page: page 1 lies within the count and still gives 3,
// while a request without a page gives 1.
INSTANTIATE_TEST_SUITE_P(
    Table, PortSetupPages,
    testing::Values(SetupPageCase{"no_setup_page_named", Kelto::KeypanelDefinitions::KP_2W_PORT, Panels({{0, -1}}), 1},
                    SetupPageCase{"panel_maps_a_page", Kelto::KeypanelDefinitions::KP_PANEL16_006, Panels({{1, 3}}), 1},
                    SetupPageCase{"no_setup_page_value", Kelto::KeypanelDefinitions::KP_PANEL16_006,
                                  Panels({{1, Kelto::KeypanelDefinitions::NO_SETUP_PAGE}}), 1},
                    SetupPageCase{"page_beyond_count", Kelto::KeypanelDefinitions::KP_PANEL16_006, Panels({{0, 4}}), 3},
                    SetupPageCase{"keypanel_beyond_count", Kelto::KeypanelDefinitions::KP_PANEL16_006, Panels({{2, 0}}), 3},
                    SetupPageCase{"two_wire_port_maps_nothing", Kelto::KeypanelDefinitions::KP_2W_PORT, Panels({{0, 1}}), 3}),
    [](const testing::TestParamInfo<SetupPageCase>& info) { return std::string(info.param.name); });

} // namespace
