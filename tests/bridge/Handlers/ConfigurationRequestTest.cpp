// Intercom configuration reads and edits through the dispatch: option and
// count limits, keys per port stored per keypanel, and apply and clear by
// change type.
#include "ListTestSupport.h"

#include "Handlers/BrimbleClientConfigurationInterface.h"
#include "comm/IntercomSizeModel.h"
#include "core/Capability.h"

namespace ListTest {
namespace {

using namespace BrimbleMessages;
using Data::IntercomConfiguration;
using Data::IntercomOptions;
using Data::IntercomResourceCounts;

// Edits go in as requests through the dispatch, while the pending state is read straight from the
// configuration behind the client.
class ConfigurationRequests : public ListFixture {
protected:
    std::shared_ptr<ConfigurationChangeResponse> Change(const IntercomConfiguration& item)
    {
        return Ask<ConfigurationChangeResponse>(ConfigurationChangeRequest(item));
    }
    // The configuration is read on the worker thread, like the other direct calls in these tests.
    // The returned model has only the edited fields set, and the pointer may be null when nothing
    // is pending, so callers check it first.
    std::unique_ptr<Kelto::Model::IntercomConfigurationModel> Pending()
    {
        return OnWorker([this] { return self->GetConfig()->GenerateStructuralModelChanges(); });
    }
};

// Makes a configuration in which a single field is set. Part decides where the setter is called:
// IntercomOptions goes to the options, any other type to the resource counts. The branch must be
// chosen at compile time, because the setter belongs to just one of the two classes.
template <typename Part, typename Setter>
IntercomConfiguration With(Setter set, int value)
{
    IntercomConfiguration item;
    if constexpr (std::is_same_v<Part, IntercomOptions>)
        (item.GetOptions().*set)(value);
    else
        (item.GetResourceCounts().*set)(value);
    return item;
}

TEST_F(ConfigurationRequests, OptionRangesAndResourceMaxima)
{
    Open(); // no larger-resource capabilities: 127 lists, 120 GPIs
    using O = IntercomOptions;
    using C = IntercomResourceCounts;
    struct Case {
        const char* name;
        IntercomConfiguration item;
        int result;
    };
    // Result 0 is accepted and 4 is refused. Most limits are tried on both sides of an edge. GPI
    // outputs have two rules: 40 is 2 * 16 + 8 and not a whole block, 48 is three blocks, and 128
    // is eight whole blocks but above the maximum of 120.
    const Case cases[] = {
        {"setup pages 3", With<O>(&O::SetSetupPagesPerPort, 3), 4},
        {"setup pages 4", With<O>(&O::SetSetupPagesPerPort, 4), 0},
        {"setup pages 15", With<O>(&O::SetSetupPagesPerPort, 15), 0},
        {"setup pages 16", With<O>(&O::SetSetupPagesPerPort, 16), 4},
        {"talk levels 1", With<O>(&O::SetTalkLevels, 1), 4},
        {"talk levels 2", With<O>(&O::SetTalkLevels, 2), 0},
        {"talk levels 5", With<O>(&O::SetTalkLevels, 5), 4},
        {"IFB priority 0", With<O>(&O::SetMaximumIfbPriority, 0), 4},
        {"IFB priority 8", With<O>(&O::SetMaximumIfbPriority, 8), 0},
        {"panels with key labels 1024", With<O>(&O::SetPanelsWithKeyLabels, 1024), 0},
        {"panels with key labels 1025", With<O>(&O::SetPanelsWithKeyLabels, 1025), 4},
        {"key labels per panel 65", With<O>(&O::SetKeyLabelsPerPanel, 65), 4},
        {"panels with gains 1025", With<O>(&O::SetPanelsWithGains, 1025), 4},
        {"remote volumes 128", With<O>(&O::SetRemoteVolumesPerPort, 128), 0},
        {"remote volumes 129", With<O>(&O::SetRemoteVolumesPerPort, 129), 4},
        {"GPI outputs 40: not a block of 16", With<C>(&C::SetGPIOutputCount, 40), 4},
        {"GPI outputs 48", With<C>(&C::SetGPIOutputCount, 48), 0},
        {"GPI outputs 128: above 120", With<C>(&C::SetGPIOutputCount, 128), 4},
        {"party lines 127", With<C>(&C::SetPartyLineCount, 127), 0},
        {"party lines 128", With<C>(&C::SetPartyLineCount, 128), 4},
        {"UPL statements 2000", With<C>(&C::SetUPLStatementCount, 2000), 0},
        {"UPL statements 2001", With<C>(&C::SetUPLStatementCount, 2001), 4},
    };
    // The cases share one session, so accepted edits pile up and a later one replaces an earlier
    // one: setup pages become 4, then 15, and the refused 16 must not disturb that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto response = Change(c.item);
        ASSERT_TRUE(response);
        EXPECT_EQ(static_cast<int>(response->GetResult()), c.result);
    }
    const auto pending = Pending();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->partyLineCount.GetValue(), 127) << "refused values leave no edit";
    // The GPI output count of the API is the relay count of the model; 48 is the one value that
    // was accepted.
    EXPECT_EQ(pending->relayCount.GetValue(), 48);
    EXPECT_EQ(pending->setupPagesPerPort.GetValue(), 15);
}

TEST_F(ConfigurationRequests, KeysPerPortAreStoredPerKeypanel)
{
    Open(); // 12 keys, 2 keypanels per port
    IntercomConfiguration item;
    // 50 keys divided by 12 keys per keypanel gives 4 keypanels with 2 keys over. The answer
    // reports 4 * 12 = 48.
    item.GetOptions().SetKeysPerPort(50);
    auto response = Change(item);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->GetResult(), BrimbleAPI::ConfigurationChangeResult::Success);
    EXPECT_EQ(response->GetIntercomConfiguration().GetOptions().GetKeysPerPort().GetValue(), 48)
        << "the remainder is lost";
    const auto pending = Pending();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->panelsPerPort.GetValue(), 4);
    // The key count of a keypanel stays at 12; the edit changes only how many keypanels a port
    // has.
    EXPECT_FALSE(pending->keysPerPort.IsSet());
}

TEST_F(ConfigurationRequests, KeysPerPortWithoutAKeyCountAreRefused)
{
    auto model = MakeModel();
    // The key count is the divisor when keys are turned into keypanels, so 0 has to be refused
    // before the conversion.
    model.configuration.keysPerPort = 0;
    Open(model);
    IntercomConfiguration item;
    item.GetOptions().SetKeysPerPort(48);
    // Talk levels 3 would be accepted alone. It is sent along to show that one refused value
    // rejects the whole request.
    item.GetOptions().SetTalkLevels(3);
    auto response = Change(item);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->GetResult(), BrimbleAPI::ConfigurationChangeResult::InvalidParameter);
    const auto pending = Pending();
    EXPECT_TRUE(!pending || !pending->talkLevels.IsSet()) << "nothing of the edit is taken";
    EXPECT_TRUE(home.WaitForLog("keysPerPort cannot be converted while the key count is 0"));
}

TEST_F(ConfigurationRequests, TheReadAnswersTheStructure)
{
    Open();
    auto response = Ask<ConfigurationResponse>(ZorvanMessage(BrimbleAPI::MessageTypes::ConfigurationRequest));
    ASSERT_TRUE(response);
    const auto& item = response->GetIntercomConfiguration();
    EXPECT_EQ(item.GetResourceCounts().GetPartyLineCount().GetValue(), 6);
    EXPECT_EQ(item.GetResourceCounts().GetGPIOutputCount().GetValue(), 16);
    EXPECT_EQ(item.GetOptions().GetKeysPerPort().GetValue(), 24) << "2 keypanels of 12 keys";
    // Take also removes what it returns, so each later call shows only what was sent since the
    // previous one.
    EXPECT_TRUE(Intercom()->Take<OrvelComm::IntercomStructureChange>().empty())
        << "no memory statistics: no sizing";
}

TEST_F(ConfigurationRequests, OnlyItsOwnChangeTypesApplyOrClearTheStructure)
{
    Open();
    IntercomConfiguration item;
    item.GetResourceCounts().SetIFBCount(20);
    ASSERT_TRUE(Change(item));
    // Even types go to the apply handler and odd ones to the clear handler. The handlers run on
    // the worker, and the pending edits are read after the call has finished.
    const auto run = [this](int type) {
        OnWorker([this, type] {
            auto& handler = self->GetBrimbleConfigurationInterface();
            if (type % 2 == 0)
                handler.ProcessApplyChangesRequest(MakeChangeRequest(type));
            else
                handler.ProcessClearChangesRequest(MakeChangeRequest(type));
        });
        return Pending();
    };
    // These types reach the handlers too but do not concern the structure, so the IFB count of 20
    // must stay pending and nothing may be sent.
    for (int type : {0, 1, 2, 3}) {
        SCOPED_TRACE(type);
        auto pending = run(type);
        ASSERT_TRUE(pending);
        EXPECT_EQ(pending->ifbCount.GetValue(), 20);
    }
    EXPECT_TRUE(Intercom()->Take<OrvelComm::IntercomStructureChange>().empty());

    // Type 8 is the structure's apply: the edit is sent once and is no longer pending.
    auto pending = run(8);
    EXPECT_TRUE(!pending || !pending->ifbCount.IsSet());
    auto sent = Intercom()->Take<OrvelComm::IntercomStructureChange>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetOperation(), OrvelComm::IntercomStructureChange::Operation::Apply);
    EXPECT_EQ(sent[0]->GetModel().ifbCount.GetValue(), 20);

    // The apply used up the first edit, so it is made again for type 9, which drops it without
    // sending anything.
    ASSERT_TRUE(Change(item));
    pending = run(9);
    EXPECT_TRUE(!pending || !pending->ifbCount.IsSet());
    EXPECT_TRUE(Intercom()->Take<OrvelComm::IntercomStructureChange>().empty());
}

// A live matrix that sizes structures: the edit is sent for a test at once,
// and the matrix's answer decides the result while the edit stays pending.
TEST_F(ConfigurationRequests, ALiveMatrixSizesTheEditAndItsAnswerIsTheResult)
{
    auto model = MakeModel();
    // This capability makes the matrix check the size of a structure. Without it, as in the tests
    // above, the change is answered without a round trip.
    model.capabilities.Merge({{Kelto::Capability::ICOM_RESIZE, true}});
    Open(model);
    IntercomConfiguration item;
    item.GetResourceCounts().SetPartyLineCount(100);
    // The request is sent without waiting for its answer, which comes only after the size
    // parameters further down. Waiting here would block the test before it could supply them.
    client->Send(Write(ConfigurationChangeRequest(item)));

    std::vector<std::unique_ptr<OrvelComm::IntercomStructureChange>> sent;
    // The change is handed over on another thread, so the test polls for it. Take empties the
    // list, which is why the result is kept in sent for the checks below.
    ASSERT_TRUE(Eventually([&] {
        sent = Intercom()->Take<OrvelComm::IntercomStructureChange>();
        return !sent.empty();
    }));
    EXPECT_EQ(sent[0]->GetOperation(), OrvelComm::IntercomStructureChange::Operation::Test);
    EXPECT_EQ(sent[0]->GetModel().partyLineCount.GetValue(), 100);
    OrvelComm::IntercomSizeModel size;
    // The matrix reports a failure with 5000 required and 4000 available. The answer names the
    // memory shortage and gives the required 5000 as the usage, not the available amount.
    size.errorCode = 1;
    size.ramRequired = 5000u;
    size.ramAvailable = 4000u;
    Intercom()->GetLiveConfig().OnIntercomSizeParametersReceived(&size);

    auto response = NextOf<ConfigurationChangeResponse>();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->GetResult(), BrimbleAPI::ConfigurationChangeResult::InsufficientRAM);
    EXPECT_EQ(response->GetIntercomConfiguration().GetStatistics().GetRamUsage(), 5000);
    EXPECT_EQ(response->GetIntercomConfiguration().GetResourceCounts().GetPartyLineCount().GetValue(), 100);
    auto pending = Pending();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->partyLineCount.GetValue(), 100) << "the edit stays, undoable";
    EXPECT_TRUE(home.WaitForLog("  Error: Intercom sizing check returned failure (ErrorCode=InsufficientRAM)"));

    // Without an answer the edit is kept and the time-out reported.
    SetSecondLength(5ms);
    // With a second shortened to 5 ms, the wait for the matrix ends quickly. No size parameters
    // are supplied this time.
    item.GetResourceCounts().SetPartyLineCount(90);
    client->Send(Write(ConfigurationChangeRequest(item)));
    auto error = NextOf<MessageResponse>();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetStatus(), BrimbleAPI::MessageStatus::NetworkTimeout);
    // The time-out is a message of its own and comes first. The change answer that follows is
    // still a success, because the edit was taken even though its size is unknown.
    response = NextOf<ConfigurationChangeResponse>();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->GetResult(), BrimbleAPI::ConfigurationChangeResult::Success);
    EXPECT_TRUE(home.WaitForLog("  Error: Sizing statistics not yet populated..."));
}

} // namespace
} // namespace ListTest
