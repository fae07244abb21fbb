#include "ModelTestSupport.h"

#include "Model/IntercomConfiguration.h"
#include "Utility/KeyChangedEventParameters.h"
#include "Utility/PortChangedEventParameters.h"
#include "messages/data/Resource.h"
#include "Utility/PreviewChangeItem.h"
#include "Utility/ResourceChangedEventParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

using namespace OrvelBridge;
using namespace OrvelBridge::Model;
using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;

namespace {

Kelto::Model::FunctionModel Named(FunctionType type, uint16_t index, const char* alpha, const char* description)
{
    Kelto::Model::FunctionModel function(type, index);
    if (alpha != nullptr)
        function.GetAlpha(AlphaSize::Four) = std::string(alpha);
    if (description != nullptr)
        function.GetDescription() = std::string(description);
    return function;
}

struct Root : ModelTestSupport::LiveAndClient {
    void SetUp() override
    {
        Kelto::Model::IntercomConfigurationModel record;
        record.portCount = 4;
        record.partyLineCount = 2;
        live.OnConfigurationReceived(&record);
        Kelto::Model::FunctionListModel parties(FunctionType::PartyLine);
        parties.SetFunction(0, Named(FunctionType::PartyLine, 0, "PL1", "one"));
        parties.SetFunction(1, Named(FunctionType::PartyLine, 1, "PL2", "two"));
        live.OnFunctionListDataReceived(0, &parties);
        Kelto::Model::PartyLineModel line(0);
        line.GetLocalTally() = true;
        live.OnPartyLineModelDataReceived(0, &line);
    }

    Function& ClientFunction(uint16_t index)
    {
        return client.GetMatrix(0)->GetFunctionList(FunctionType::PartyLine)->CreateOrGetFunction(index);
    }
};

} // namespace

TEST_F(Root, LiveFunctionDataDropsOnlyTheEditedFieldsItChanged)
{
    ApplyFunctionChangeResultModel edit(0, Named(FunctionType::PartyLine, 0, "EDIT", "desc"));
    ClientFunction(0).ApplyChange(edit, true, false, false);
    ASSERT_EQ(ClientFunction(0).GetAlpha(AlphaSize::Four), "EDIT");

    std::vector<int> dropped;
    auto handle = client.GetFunctionListChangedEvent().Subscribe(
        [&](const FunctionList* list, int count, bool) {
            EXPECT_EQ(list->GetFunctionType(), FunctionType::PartyLine);
            dropped.push_back(count);
        });
    // The live alpha changes: the alpha edit goes, the description edit stays.
    Kelto::Model::FunctionListModel answer(FunctionType::PartyLine);
    answer.SetFunction(0, Named(FunctionType::PartyLine, 0, "NEW", nullptr));
    live.OnFunctionListDataReceived(0, &answer);
    EXPECT_EQ(dropped, std::vector<int>{1});
    EXPECT_EQ(ClientFunction(0).GetAlpha(AlphaSize::Four), "NEW");
    EXPECT_EQ(ClientFunction(0).GetDescription(), "desc");

    // The same value again changes nothing and drops nothing.
    live.OnFunctionListDataReceived(0, &answer);
    EXPECT_EQ(dropped, (std::vector<int>{1, 0}));
}

// Edits made before their live values were known (a name size not read yet,
// a party line never read), given back after a refused apply: the first
// arrival of those values keeps them pending; a later change of the name by
// another writer drops the name edit.
TEST_F(Root, AFirstArrivalOfALiveValueKeepsAnEditMadeBeforeIt)
{
    ApplyFunctionChangeResultModel rename(0, Kelto::Model::FunctionModel(FunctionType::PartyLine, 1));
    rename.GetModel().GetAlpha(AlphaSize::Eight) = std::string("EDITED");
    ClientFunction(1).ApplyChange(rename, true, false, false);
    Kelto::Model::PartyLineModel tally(1);
    tally.GetLocalTally() = true;
    client.GetPartyLine(1)->ApplyChange(tally, false, false);

    // The apply takes the edits; the matrix refuses them; they come back.
    const IntercomConfiguration snapshot(client);
    ClientFunction(1).ClearChangeFlags();
    client.GetPartyLine(1)->ClearChangeFlags(false);
    ASSERT_FALSE(client.GetPartyLine(1)->HasChanges());
    client.RestoreEdits(snapshot);
    ASSERT_EQ(ClientFunction(1).GetAlpha(AlphaSize::Eight), "EDITED");
    ASSERT_TRUE(client.GetPartyLine(1)->HasChanges());

    // The read-backs bring the live values for the first time.
    Kelto::Model::FunctionListModel names(FunctionType::PartyLine);
    names.SetFunction(1, Named(FunctionType::PartyLine, 1, "PL2", "two"));
    names.GetFunctions().at(1).GetAlpha(AlphaSize::Eight) = std::string("LIVENAME");
    live.OnFunctionListDataReceived(0, &names);
    Kelto::Model::PartyLineModel line(1);
    line.GetLocalTally() = false;
    live.OnPartyLineModelDataReceived(1, &line);
    EXPECT_EQ(ClientFunction(1).GetAlpha(AlphaSize::Eight), "EDITED");
    auto pending = client.GetPartyLine(1)->GenerateModelChanges();
    ASSERT_TRUE(pending);
    EXPECT_TRUE(pending->GetLocalTally().GetValue());

    // Another writer renames it: that edit gives way.
    names.GetFunctions().at(1).GetAlpha(AlphaSize::Eight) = std::string("OTHER");
    live.OnFunctionListDataReceived(0, &names);
    EXPECT_EQ(ClientFunction(1).GetAlpha(AlphaSize::Eight), "OTHER");
    EXPECT_TRUE(client.GetPartyLine(1)->HasChanges());
}

// The same for the other kinds of edits: one made before its live value was
// known (the port, page or keypanel never read, a configuration value the
// identity did not carry) and given back after a refused apply stays when
// that value first arrives (another connection's apply reads it back); a
// later change of it by another writer drops it.
TEST_F(Root, AFirstArrivalKeepsPortKeyKeypanelAndConfigurationEdits)
{
    using Live = IntercomConfiguration;
    struct Case {
        const char* name;
        std::function<void(IntercomConfiguration&)> edit;
        std::function<void(IntercomConfiguration&)> clear;  // what the apply clears
        std::function<void(Live&, int)> arrive;             // the live value `value`
    };
    const Case cases[] = {
        {"a port parameter",
         [](IntercomConfiguration& c) {
             Kelto::Model::PortModel edit(3);
             edit.priorityCallMinimumVolume = 30;
             c.GetPort(3)->ApplyChanges(edit, false);
         },
         [](IntercomConfiguration& c) { c.GetPort(3)->ClearChangeFlags(false); },
         [](Live& l, int value) {
             Kelto::Model::PortModel record(3);
             record.priorityCallMinimumVolume = static_cast<uint8_t>(value);
             l.OnPortModelDataReceived(3, &record);
         }},
        {"a key",
         [](IntercomConfiguration& c) {
             Kelto::Model::KeyModel edit;
             edit.label = std::string("MINE");
             c.ApplyKeyChange(2, 1, 5, edit, false);
         },
         [](IntercomConfiguration& c) { c.ClearPortKeyChangeFlags(2, false); },
         [](Live& l, int value) {
             Kelto::Model::KeyModel record;
             record.label = std::string("LIVE") + std::to_string(value);
             l.OnKeyModelDataReceived(2, 1, 5, &record);
         }},
        {"a keypanel",
         [](IntercomConfiguration& c) {
             Kelto::Model::KeypanelModel edit;
             edit.setupPageIndex = 3;
             c.ApplyKeypanelChange(1, 0, edit, false);
         },
         [](IntercomConfiguration& c) { c.ClearPortKeyChangeFlags(1, false); },
         [](Live& l, int value) {
             Kelto::Model::KeypanelModel record;
             record.setupPageIndex = static_cast<uint8_t>(value);
             l.OnKeypanelModelDataReceived(1, 0, &record);
         }},
        {"a configuration value",
         [](IntercomConfiguration& c) {
             Kelto::Model::IntercomConfigurationModel edit;
             edit.isoCount = 3;
             c.ApplyChange(edit);
         },
         [](IntercomConfiguration& c) { c.ClearChangeFlags(false); },
         [](Live& l, int value) {
             Kelto::Model::IntercomConfigurationModel record;
             record.isoCount = static_cast<uint16_t>(value);
             l.OnConfigurationReceived(&record);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit(client);
        const auto edited = Lines();
        ASSERT_EQ(edited.size(), 1u);
        const IntercomConfiguration snapshot(client);
        c.clear(client);
        ASSERT_TRUE(Lines().empty()) << "the apply takes the edit";
        client.RestoreEdits(snapshot);
        ASSERT_EQ(Lines().size(), 1u) << "the refusal gives it back";

        c.arrive(live, 1);
        EXPECT_EQ(Lines().size(), 1u) << "the first arrival keeps the edit";
        c.arrive(live, 1);
        EXPECT_EQ(Lines().size(), 1u) << "the same value again changes nothing";
        c.arrive(live, 2);
        EXPECT_TRUE(Lines().empty()) << "another writer's change drops it";
    }
}

// A gain edit towards one party line stays when another writer changes the
// port's gain towards another one.
TEST_F(Root, AnotherWritersGainOfAnotherEntryKeepsAGainEdit)
{
    Kelto::Model::PortModel received(2);
    Kelto::Model::GainMap gains;
    gains.emplace_hint(gains.end(), 0, 10);
    gains.emplace_hint(gains.end(), 1, 10);
    received.partyLineGains = gains;
    live.OnPortModelDataReceived(2, &received);

    Kelto::Model::PortModel edit(2);
    Kelto::Model::GainMap mine;
    mine.emplace_hint(mine.end(), 1, 40);
    edit.partyLineGains = mine;
    client.GetPort(2)->ApplyChanges(edit, true);
    ASSERT_EQ(Lines().size(), 1u);

    gains.insert_or_assign(0, 20);
    received.partyLineGains = gains;
    live.OnPortModelDataReceived(2, &received);
    EXPECT_EQ(Lines().size(), 1u) << "the gain towards party line 1 is still edited";
    gains.insert_or_assign(1, 30);
    received.partyLineGains = gains;
    live.OnPortModelDataReceived(2, &received);
    EXPECT_TRUE(Lines().empty()) << "another writer's gain towards party line 1 drops it";
}

TEST_F(Root, SingleFunctionDataRaisesTheFunctionEventOnEveryRoot)
{
    int liveEvents = 0;
    std::string shown;
    auto liveHandle = live.GetFunctionChangedEvent().Subscribe([&](ResourceChangedEventParameters*) { ++liveEvents; });
    auto handle = client.GetFunctionChangedEvent().Subscribe([&](ResourceChangedEventParameters* parameters) {
        shown = *parameters->GetChangedParameters().GetAlpha(AlphaSize::Four);
    });
    auto function = Named(FunctionType::PartyLine, 1, "PL2B", nullptr);
    live.OnFunctionDataReceived(0, &function);
    EXPECT_EQ(liveEvents, 1);
    EXPECT_EQ(shown, "PL2B");
}

TEST_F(Root, LiveListDataDropsTheEditedCell)
{
    Kelto::Model::PartyLineModel edit(0);
    edit.GetLocalTally() = false;
    edit.GetTrunkTally() = true;
    client.GetPartyLine(0)->ApplyChange(edit, false, false);
    ASSERT_TRUE(client.GetPartyLine(0)->GenerateModelChanges());

    int raised = 0;
    auto handle = client.GetPartyLineChangedEvent().Subscribe([&](uint16_t index, Kelto::Model::PartyLineModel*) {
        EXPECT_EQ(index, 0);
        ++raised;
    });
    Kelto::Model::PartyLineModel answer(0);
    answer.GetLocalTally() = false;
    live.OnPartyLineModelDataReceived(0, &answer);
    EXPECT_EQ(raised, 1);
    auto pending = client.GetPartyLine(0)->GenerateModelChanges();
    ASSERT_TRUE(pending);
    EXPECT_FALSE(pending->GetLocalTally().IsSet());
    EXPECT_TRUE(pending->GetTrunkTally().IsSet());
}

// A member added to a party line before the line was first read stays
// pending when the read arrives, and the change the connection is told of
// shows it as a member, not as the read's non-member.
TEST_F(Root, AFirstReadOfAPartyLineTellsTheMemberAddedBeforeIt)
{
    Kelto::Model::PartyLineModel add(1);
    add.GetPortEntry(3).IsMember() = true;
    add.GetPortEntry(3).IsTalker() = true;
    client.GetPartyLine(1)->ApplyChange(add, false, false);

    std::vector<Kelto::Model::PartyLineModel> told;
    auto handle = client.GetPartyLineChangedEvent().Subscribe(
        [&](uint16_t, Kelto::Model::PartyLineModel* record) { told.push_back(*record); });
    Kelto::Model::PartyLineModel read(1);
    read.GetPortEntry(1).IsMember() = true;
    read.GetPortEntry(3).IsMember() = false;
    read.GetPortEntry(3).IsTalker() = false;
    live.OnPartyLineModelDataReceived(1, &read);

    // "member talker" of a port as a record gives it; "-" when it names none.
    const auto flags = [](const Kelto::Model::PartyLineModel& record, uint16_t port) {
        for (const auto& [index, entry] : record.GetPortEntries())
            if (index == port)
                return std::to_string(entry.IsMember().GetValue()) + " " + std::to_string(entry.IsTalker().GetValue());
        return std::string("-");
    };
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(flags(told.front(), 3), "1 1");
    EXPECT_EQ(flags(told.front(), 1), "1 0");
    auto pending = client.GetPartyLine(1)->GenerateModelChanges();
    ASSERT_TRUE(pending);
    EXPECT_EQ(flags(*pending, 3), "1 1");
}

// A line first read with no members (its absent ports are no members), then
// read again naming every port a non-member: nothing changed, so a member
// added in between stays pending and the connection is told of no change.
TEST_F(Root, AReadThatNamesTheAbsentNonMembersKeepsAnAddedMember)
{
    Kelto::Model::PartyLineModel none(1);
    live.OnPartyLineModelDataReceived(1, &none);
    Kelto::Model::PartyLineModel add(1);
    add.GetPortEntry(2).IsMember() = true;
    add.GetPortEntry(2).IsListener() = true;
    client.GetPartyLine(1)->ApplyChange(add, false, false);
    ASSERT_TRUE(client.GetPartyLine(1)->HasChanges());

    int told = 0;
    auto handle = client.GetPartyLineChangedEvent().Subscribe([&](uint16_t, Kelto::Model::PartyLineModel*) { ++told; });
    Kelto::Model::PartyLineModel read(1);
    for (uint16_t port = 0; port < 4; ++port) {
        read.GetPortEntry(port).IsMember() = false;
        read.GetPortEntry(port).IsTalker() = false;
        read.GetPortEntry(port).IsListener() = false;
    }
    live.OnPartyLineModelDataReceived(1, &read);
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(client.GetPartyLine(1)->HasChanges());
}

// Another writer takes port 3 off the line; this connection adds it back
// after that change arrived but before it was told: the change replaced
// nothing the edit was made over, so the edit stays.
TEST_F(Root, AnEditMadeBeforeALiveChangeIsToldStays)
{
    Kelto::Model::PartyLineModel first(1);
    first.GetPortEntry(3).IsMember() = true;
    first.GetPortEntry(3).IsListener() = true;
    live.OnPartyLineModelDataReceived(1, &first);

    std::unique_ptr<IntercomConfiguration> late;
    auto handle = live.GetPartyLineChangedEvent().Subscribe([&](uint16_t index, Kelto::Model::PartyLineModel*) {
        if (index != 1 || !late)
            return;
        Kelto::Model::PartyLineModel add(1);
        add.GetPortEntry(3).IsMember() = true;
        add.GetPortEntry(3).IsListener() = true;
        late->GetPartyLine(1)->ApplyChange(add, false, false);
    });
    late = std::make_unique<IntercomConfiguration>(&live);
    Kelto::Model::PartyLineModel off(1);
    off.GetPortEntry(3).IsMember() = false;
    off.GetPortEntry(3).IsListener() = false;
    live.OnPartyLineModelDataReceived(1, &off);
    EXPECT_TRUE(late->GetPartyLine(1)->HasChanges());
}

// A line's live change reaches a connection while that connection edits one
// flag of a member (as a client names it): the edit is made in between the
// change's arrival and its telling, or before a later change. The edit stays
// unless the change replaced a value it was made over.
TEST_F(Root, AOneFlagEditOfAMemberStaysUnlessALiveChangeReplacedWhatItWasMadeOver)
{
    // Ports 1 (talks and listens) and 2 (listens); "T L" flags of a port.
    const auto read = [](std::vector<std::pair<uint16_t, const char*>> flags) {
        Kelto::Model::PartyLineModel line(1);
        for (uint16_t port = 0; port < 4; ++port) {
            std::string code = "00";
            for (const auto& [at, given] : flags)
                if (at == port)
                    code = given;
            auto& entry = line.GetPortEntry(port);
            entry.IsTalker() = code[0] == '1';
            entry.IsListener() = code[1] == '1';
            entry.IsMember() = code != "00";
        }
        return line;
    };
    const auto edit = [](IntercomConfiguration& root) {
        Kelto::Model::PartyLineModel talks(1);
        talks.GetPortEntry(2).IsMember() = true;
        talks.GetPortEntry(2).IsTalker() = true;
        root.GetPartyLine(1)->ApplyChange(talks, false, false);
        Kelto::Model::PartyLineModel deaf(1);
        deaf.GetPortEntry(1).IsMember() = true;
        deaf.GetPortEntry(1).IsListener() = false;
        root.GetPartyLine(1)->ApplyChange(deaf, false, false);
    };
    // "T L" of a port in the pending edits; "-" when none is pending.
    const auto pendingFlags = [](IntercomConfiguration& root, uint16_t port) {
        auto pending = root.GetPartyLine(1)->GenerateModelChanges();
        if (pending)
            for (const auto& [index, entry] : pending->GetPortEntries())
                if (index == port)
                    return std::to_string(entry.IsTalker().GetValue()) + " " +
                           std::to_string(entry.IsListener().GetValue());
        return std::string("-");
    };
    struct Case {
        const char* name;
        bool editWhileFirstReadIsTold;
        std::vector<std::pair<uint16_t, const char*>> laterChange; // none: no later change
        const char* port1;
        const char* port2;
    };
    const Case cases[] = {
        {"edited between the first read's arrival and its telling", true, {}, "1 0", "1 1"},
        {"another port's change", false, {{1, "11"}, {2, "01"}, {3, "11"}}, "1 0", "1 1"},
        {"the listen flag the talk edit was made over", false, {{1, "11"}, {2, "00"}}, "1 0", "-"},
        {"the talk flag the listen edit was made over", false, {{1, "01"}, {2, "01"}}, "-", "1 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntercomConfiguration fresh;
        Kelto::Model::IntercomConfigurationModel size;
        size.portCount = 4;
        size.partyLineCount = 2;
        fresh.OnConfigurationReceived(&size);
        // Subscribed before the connection's root, so it runs before that
        // root hears the change.
        std::unique_ptr<IntercomConfiguration> connection;
        bool edited = false;
        auto handle = fresh.GetPartyLineChangedEvent().Subscribe([&](uint16_t index, Kelto::Model::PartyLineModel*) {
            if (index == 1 && connection && c.editWhileFirstReadIsTold && !edited) {
                edited = true;
                edit(*connection);
            }
        });
        connection = std::make_unique<IntercomConfiguration>(&fresh);
        auto first = read({{1, "11"}, {2, "01"}});
        fresh.OnPartyLineModelDataReceived(1, &first);
        if (!c.editWhileFirstReadIsTold)
            edit(*connection);
        if (!c.laterChange.empty()) {
            auto later = read(c.laterChange);
            fresh.OnPartyLineModelDataReceived(1, &later);
        }
        EXPECT_EQ(pendingFlags(*connection, 1), c.port1);
        EXPECT_EQ(pendingFlags(*connection, 2), c.port2);
    }
}

TEST_F(Root, LivePortDataDropsTheEditedParameter)
{
    Kelto::Model::PortModel received(2);
    received.toneEnabled = false;
    received.keyLabels = false;
    live.OnPortModelDataReceived(2, &received);
    Kelto::Model::PortModel edit(2);
    edit.toneEnabled = true;
    edit.keyLabels = true;
    client.GetPort(2)->ApplyChanges(edit, false);

    std::vector<bool> tone;
    auto handle = client.GetPortChangedEvent().Subscribe([&](const PortChangedEventParameters* parameters) {
        tone.push_back(parameters->GetChangedPortParameters().toneEnabled.GetValue());
    });
    Kelto::Model::PortModel answer(2);
    answer.toneEnabled = true;
    live.OnPortModelDataReceived(2, &answer);
    ASSERT_FALSE(tone.empty());
    auto pending = client.GetPort(2)->GeneratePortModelChanges();
    ASSERT_TRUE(pending);
    EXPECT_FALSE(pending->toneEnabled.IsSet());
    EXPECT_TRUE(pending->keyLabels.IsSet());
}

// A port option edited before the port was first read stays pending when the
// read arrives, and the change the connection is told of shows the edit.
TEST_F(Root, AFirstReadOfAPortTellsTheOptionEditedBeforeIt)
{
    Kelto::Model::PortModel edit(2);
    edit.toneEnabled = true;
    client.GetPort(2)->ApplyChanges(edit, false);

    std::vector<Kelto::Model::PortModel> told;
    auto handle = client.GetPortChangedEvent().Subscribe(
        [&](const PortChangedEventParameters* parameters) { told.push_back(parameters->GetChangedPortParameters()); });
    Kelto::Model::PortModel read(2);
    read.toneEnabled = false;
    read.keyLabels = true;
    live.OnPortModelDataReceived(2, &read);

    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told.front().toneEnabled.GetValue());
    EXPECT_TRUE(told.front().keyLabels.GetValue());
    auto pending = client.GetPort(2)->GeneratePortModelChanges();
    ASSERT_TRUE(pending);
    EXPECT_TRUE(pending->toneEnabled.GetValue());
}

// A port record's page of keys is taken whole: the live keys hold it as
// key-by-key answers would, a connection's edit made before the page was
// read stays, and the connection hears each key that changed once.
TEST_F(Root, LivePortPagesDropEditedKeyFieldsAndTellEachChangedKey)
{
    Kelto::Model::KeyModel pending;
    pending.talkRestrict = true;
    pending.label = std::string("MINE");
    client.ApplyKeyChange(4, 1, 2, pending, false);

    std::vector<int> heard;
    auto handle = client.GetKeyChangedEvent().Subscribe(
        [&](KeyChangedEventParameters* parameters) { heard.push_back(parameters->GetKeyIndex()); });
    Kelto::Model::PortModel received(4);
    auto& page = received.GetOrCreatePage(1);
    for (uint8_t index = 0; index < 3; ++index) {
        auto& key = page.GetOrCreate(index);
        key.talkRestrict = false;
        Kelto::Model::KeyAssignmentModel talk(IntercomDefinitions::KeypanelLayerDirection::Talk, 0);
        talk.SetFunctionType(FunctionType::Port);
        talk.SetFunctionIndex(index);
        key.GetKeyAssignments().push_back(talk);
    }
    live.OnPortModelDataReceived(4, &received);
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(live.GetPage(4, 1)->GenerateModel(), page);

    const Kelto::Model::KeyModel shown = client.GetPage(4, 1)->GetKey(2);
    EXPECT_TRUE(shown.talkRestrict.GetValue()) << "the first arrival keeps the edit made before it";
    EXPECT_EQ(shown.label.GetValue(), "MINE") << "a field the matrix did not report stays edited";

    // The same page again changes nothing and tells nobody.
    heard.clear();
    live.OnPortModelDataReceived(4, &received);
    EXPECT_TRUE(heard.empty());
}

TEST_F(Root, ChangeListInModelOrderAndSnapshotRestoresEveryArea)
{
    Kelto::Model::IntercomConfigurationModel counts;
    counts.isoCount = 3;
    client.ApplyChange(counts);
    const IntercomConfiguration snapshot(client);

    ApplyFunctionChangeResultModel edit(0, Named(FunctionType::PartyLine, 1, "EDIT", nullptr));
    ClientFunction(1).ApplyChange(edit, true, false, false);
    Kelto::Model::KeyModel key;
    key.label = std::string("K");
    client.ApplyKeyChange(1, 0, 0, key, false);
    Kelto::Model::PartyLineModel line(1);
    line.GetTrunkTally() = true;
    client.GetPartyLine(1)->ApplyChange(line, false, false);

    std::vector<PreviewChangeItem> items;
    client.GenerateChangeList(items);
    std::vector<PreviewChangeItem::ChangeType> types;
    for (const auto& item : items)
        types.push_back(item.GetType());
    using T = PreviewChangeItem::ChangeType;
    EXPECT_EQ(types, (std::vector<T>{T::Configuration, T::Function, T::Port, T::PartyLine}));

    client.Update(snapshot);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Configuration IsoCount \"0\" -> \"3\""}));
}

// The edits of a refused apply come back; an item edited again since keeps
// its newer edit, and a root with no edits since gets the snapshot as it was.
TEST_F(Root, RefusedEditsReturnUnderNewerOnes)
{
    ApplyFunctionChangeResultModel name(0, Named(FunctionType::PartyLine, 1, "OLD", nullptr));
    ClientFunction(1).ApplyChange(name, true, false, false);
    Kelto::Model::PartyLineModel line(1);
    line.GetTrunkTally() = true;
    client.GetPartyLine(1)->ApplyChange(line, false, false);
    Kelto::Model::KeyModel key;
    key.label = std::string("K");
    client.ApplyKeyChange(1, 0, 0, key, false);
    const IntercomConfiguration applied(client);
    const auto before = Lines();
    ASSERT_EQ(before.size(), 3u);

    // Nothing edited since the apply cleared the edits.
    client.GetPartyLine(1)->ClearChangeFlags(false);
    ClientFunction(1).ClearChangeFlags();
    client.ClearPortKeyChangeFlags(1, false);
    ASSERT_TRUE(Lines().empty());
    EXPECT_TRUE(client.RestoreEdits(applied));
    EXPECT_EQ(Lines(), before);

    // Cleared again, then the name edited anew before the refusal came.
    client.GetPartyLine(1)->ClearChangeFlags(false);
    ClientFunction(1).ClearChangeFlags();
    client.ClearPortKeyChangeFlags(1, false);
    ApplyFunctionChangeResultModel newer(0, Named(FunctionType::PartyLine, 1, "NEW", nullptr));
    ClientFunction(1).ApplyChange(newer, true, false, false);
    EXPECT_TRUE(client.RestoreEdits(applied));
    EXPECT_EQ(ClientFunction(1).GetAlpha(AlphaSize::Four), "NEW");
    EXPECT_EQ(Lines().size(), 3u) << "the list and key edits came back beside the newer name";
    ASSERT_TRUE(client.GetPartyLine(1)->GenerateModelChanges());
}

TEST_F(Root, DuplicateAlphasAndResourceList)
{
    Kelto::Model::FunctionListModel ports(FunctionType::Port);
    ports.SetFunction(0, Named(FunctionType::Port, 0, "PL1", nullptr)); // same text as party line 0
    ports.SetFunction(1, Named(FunctionType::Port, 1, "CAM", nullptr));
    live.OnFunctionListDataReceived(0, &ports);

    struct Case {
        const char* name;
        FunctionType type;
        uint16_t index;
        std::vector<std::string> pattern;
        std::size_t found;
        bool recordFlagged;
    };
    const Case cases[] = {
        {"another list carries the text", FunctionType::PartyLine, 0, {"PL1"}, 1, true},
        {"own function is skipped", FunctionType::Port, 1, {"CAM"}, 0, false},
        {"input alpha of the same port counts as the port", FunctionType::InputAlpha, 1, {"CAM"}, 0, false},
        {"no function carries the text", FunctionType::IFB, 0, {"NONE"}, 0, false},
        {"empty texts never match", FunctionType::IFB, 0, {""}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Kelto::Model::FunctionModel record(c.type, c.index);
        record.GetAlpha(AlphaSize::Four) = c.pattern[0];
        std::vector<Kelto::Model::FunctionModel> found;
        client.FindDuplicateAlphas(found, record, c.pattern);
        EXPECT_EQ(found.size(), c.found);
        EXPECT_EQ(record.GetAlpha(AlphaSize::Four).IsDuplicate().GetValue(), c.recordFlagged);
    }

    const auto resources = client.GenerateBrimbleResourceList();
    EXPECT_EQ(resources.size(), 4u); // two ports, two party lines
}

// The matrix gives its special functions colours only: the resource list
// names all twelve from the definitions, and keeps the colours it was given.
TEST_F(Root, ResourceListNamesTheTwelveSpecialFunctions)
{
    Kelto::Model::FunctionListModel special(FunctionType::SPCL);
    Kelto::Model::FunctionModel first(FunctionType::SPCL, 0);
    first.GetBackgroundColor() = 0x123456u;
    special.SetFunction(0, first);
    live.OnFunctionListDataReceived(0, &special);

    std::vector<BrimbleMessages::Data::Resource> functions;
    for (const auto& resource : client.GenerateBrimbleResourceList())
        if (resource.GetResourceType() == BrimbleAPI::ResourceType::SPCL)
            functions.push_back(resource);
    ASSERT_EQ(functions.size(), 12u);
    const struct {
        int index;
        const char* alpha;
        const char* description;
    } rows[] = {{0, "----", "No Assignment (default for talk)"}, {7, "AT", "Auto Table (default for listen)"},
                {11, "SA", "Stage Announce"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.alpha);
        const auto& resource = functions[static_cast<std::size_t>(row.index)];
        EXPECT_EQ(resource.GetResourceIndex(), row.index);
        EXPECT_EQ(resource.GetAlphas().GetAlpha4().GetValue(), row.alpha);
        EXPECT_EQ(resource.GetAlphas().GetAlpha8().GetValue(), row.alpha);
        EXPECT_EQ(resource.GetDescription().GetValue(), row.description);
    }
    EXPECT_TRUE(functions[0].GetBackgroundColor().IsSet());
}

// A live matrix announces its counts first and sends the names answer by
// answer: the lists are ready only once every asked list holds every name in
// every size, and a list the matrix is never asked to name waits for nothing.
TEST(RootNames, ListsAreReadyOnlyWhenEveryAskedNameArrived)
{
    IntercomConfiguration live;
    IntercomConfiguration client{&live};
    Kelto::Model::IntercomCapabilitiesModel capabilities;
    capabilities.Merge({{Kelto::Capability::UNICODE_ALPHAS, false}});
    live.OnCapabilitiesReceived(&capabilities);
    for (const auto& [type, count] : {std::pair{FunctionType::Port, 3}, std::pair{FunctionType::SPCL, 5},
                                      std::pair{FunctionType::PartyLine, 0}}) {
        Kelto::Model::FunctionListModel announced(type);
        announced.GetExpectedCount() = static_cast<uint16_t>(count);
        live.OnFunctionListDataReceived(0, &announced);
    }
    EXPECT_FALSE(client.WaitForFunctionListsPopulated(0)) << "counts alone are no names";

    const auto name = [&](uint16_t index, AlphaSize size) {
        Kelto::Model::FunctionModel function(FunctionType::Port, index);
        function.GetAlpha(size) = "P" + std::to_string(index);
        live.OnFunctionDataReceived(0, &function);
    };
    for (uint16_t index = 0; index < 3; ++index)
        name(index, AlphaSize::Four);
    EXPECT_FALSE(client.WaitForFunctionListsPopulated(0)) << "one size of three";
    for (uint16_t index = 0; index < 3; ++index)
        name(index, AlphaSize::Six);
    for (uint16_t index = 0; index < 2; ++index)
        name(index, AlphaSize::Eight);
    EXPECT_FALSE(client.WaitForFunctionListsPopulated(0)) << "the last name missing";
    name(2, AlphaSize::Eight);
    EXPECT_TRUE(client.WaitForFunctionListsPopulated(0)) << "SPCL names are never asked for";
}

// A port read counts the port's pending edits from the port's own lines: they
// are exactly the whole list's lines of effective type Port and that index,
// whatever else is edited at the same index.
TEST_F(Root, PortChangeListIsTheWholeListsLinesOfThatPort)
{
    Kelto::Model::FunctionListModel ports(FunctionType::Port);
    for (uint16_t index = 0; index < 4; ++index)
        ports.SetFunction(index, Named(FunctionType::Port, index, "PORT", nullptr));
    live.OnFunctionListDataReceived(0, &ports);
    Kelto::Model::PortModel received(1);
    received.toneEnabled = false;
    live.OnPortModelDataReceived(1, &received);

    // Port 1: a parameter, its output gain, a key and its name; port 2 its
    // name; party line 1 (the same index, another type) a name and a cell.
    Kelto::Model::PortModel edit(1);
    edit.toneEnabled = true;
    client.GetPort(1)->ApplyChanges(edit, false);
    Property<IntercomDefinitions::Gain> gain;
    gain = static_cast<IntercomDefinitions::Gain>(200);
    client.GetPort(1)->ApplyChanges(gain);
    Kelto::Model::KeyModel key;
    key.label = std::string("K");
    client.ApplyKeyChange(1, 0, 0, key, false);
    auto rename = [&](FunctionType type, uint16_t index, const char* alpha) {
        ApplyFunctionChangeResultModel change(0, Named(type, index, alpha, nullptr));
        client.GetMatrix(0)->GetFunctionList(type)->CreateOrGetFunction(index).ApplyChange(change, true, false, false);
    };
    rename(FunctionType::Port, 1, "ONE");
    rename(FunctionType::Port, 2, "TWO");
    rename(FunctionType::PartyLine, 1, "PL");
    Kelto::Model::PartyLineModel line(1);
    line.GetTrunkTally() = true;
    client.GetPartyLine(1)->ApplyChange(line, false, false);

    std::vector<PreviewChangeItem> all;
    client.GenerateChangeList(all);
    for (uint16_t port = 0; port < 4; ++port) {
        std::vector<std::string> expected;
        for (const auto& item : all)
            if (item.GetEffectiveFunctionType() == FunctionType::Port && item.GetItemIndex() == port)
                expected.push_back(item.GetText());
        std::vector<PreviewChangeItem> own;
        client.GeneratePortChangeList(port, own);
        auto texts = PreviewChangeItem::ToStringList(own);
        std::sort(expected.begin(), expected.end());
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(texts, expected) << "port " << port;
    }
    std::vector<PreviewChangeItem> one;
    client.GeneratePortChangeList(1, one);
    EXPECT_EQ(one.size(), 4u) << "parameter, output gain, key and name";
    std::vector<PreviewChangeItem> none;
    live.GeneratePortChangeList(1, none);
    EXPECT_TRUE(none.empty()) << "a live root has no pending edits";
}
