// IFB reads and edits through the dispatch: the output port's gain, the
// whole-list read that stops at the first missing IFB, and edits whose gain
// becomes an edit of the output port.
#include "ListTestSupport.h"

#include "Utility/IFBChangedEventParameters.h"

namespace ListTest {
namespace {

using namespace BrimbleMessages;
using IntercomDefinitions::Gain;

class IFBRequests : public ListFixture {
protected:
    // The gain is read on the worker thread, where the requests change the configuration. It gives
    // -1 both when the port has no pending changes and when its changes leave the gain alone. The
    // port must exist in the configuration, since the result of GetPort is used directly.
    int PendingPortGain(uint16_t port)
    {
        return OnWorker([this, port] {
            auto changes = self->GetConfig()->GetPort(port)->GeneratePortModelChanges();
            return changes && changes->outputGain.IsSet() ? static_cast<int>(changes->outputGain.GetValue()) : -1;
        });
    }
};

TEST_F(IFBRequests, ReadsCarryTheOutputPortGainAndStopAtTheFirstMissingIFB)
{
    auto model = MakeModel(); // IFB i: input i+1, output 10+i; ports at gain 192
    // Port 11 is the output of IFB 1 (10 + 1). Its 200 differs from the 192 of the other ports, so
    // a gain taken from the wrong port would show.
    model.ports[11].outputGain = Gain(200);
    // IFB 3 stays in the model behind this gap, which tells a read that stops at the gap from one
    // that skips it.
    model.ifbs.erase(2);
    Open(model);
    // The read of the missing IFB 2 has to time out before it is answered, so model time is made
    // to run fast.
    SetSecondLength(5ms);

    IFBRequest one(1);
    auto single = Ask<IFBResponse>(one);
    ASSERT_TRUE(single);
    ASSERT_EQ(single->GetIFBs().size(), 1u);
    const auto& ifb = single->GetIFBs()[0];
    EXPECT_EQ(ifb.GetOutputPort().GetValue(), 11);
    EXPECT_EQ(ifb.GetInputPort().GetValue(), 2);
    EXPECT_EQ(ifb.GetOutputGain().GetValue(), 200);

    // A request without an index asks for the whole list. The error is expected before the
    // shortened list, so the two are read in that order.
    client->Send(Write(IFBRequest()));
    auto error = NextAs<MessageResponse>(*client);
    ASSERT_TRUE(error) << "one time-out error, for IFB 2";
    auto all = NextAs<IFBResponse>(*client);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->GetIFBs().size(), 2u) << "IFBs 0 and 1; IFB 3 is not read";
    EXPECT_TRUE(home.WaitForLog("  Error: IFB[2] data not yet populated..."));
    EXPECT_EQ(CountOf(home.Log(), "data not yet populated"), 1u);
}

TEST_F(IFBRequests, EditsAndTheirGainAndCounts)
{
    Open();
    // The rows share one connection and nothing is cleared between them, so the gain edit of the
    // third row is still pending in the later ones. They expect no counted gain all the same: the
    // count belongs to the IFB in the request, not to the connection.
    struct Case {
        const char* name;
        int index;
        std::optional<int> outputPort;
        std::optional<int> outputGain;
        std::optional<int> dimLevel;
        int result;
        std::optional<int> shownGain; // the response's gain, when set
        int portGainEdit;             // pending gain of the output port, -1 none
        bool gainCounted;             // the pending gain count is at least 1
    };
    // Limits are tried from both sides: gain 232 passes and 233 does not, DIM level 7 passes and 6
    // does not. Output port 32 and IFB 4 are each the first index past the end. In the first row
    // no port is left to hold the gain, so the edit succeeds, but the response shows 255 instead
    // of the 200 sent.
    const Case cases[] = {
        {"output port none with a gain: no port edit", 0, -1, 200, std::nullopt, 1, 255, -1, false},
        {"gain above the gain range", 1, std::nullopt, 233, std::nullopt, 2, std::nullopt, -1, false},
        {"gain at the top of the range", 1, std::nullopt, 232, std::nullopt, 1, 232, 232, true},
        {"DIM level 6", 2, std::nullopt, std::nullopt, 6, 2, std::nullopt, -1, false},
        {"DIM level 7", 2, std::nullopt, std::nullopt, 7, 1, std::nullopt, -1, false},
        {"DIM level 26", 2, std::nullopt, std::nullopt, 26, 1, std::nullopt, -1, false},
        {"DIM level 255", 2, std::nullopt, std::nullopt, 255, 1, std::nullopt, -1, false},
        {"new output port shows its gain", 3, 20, std::nullopt, std::nullopt, 1, 192, -1, false},
        {"output port at the port count", 3, 32, std::nullopt, std::nullopt, 2, std::nullopt, -1, false},
        {"index equal to the IFB count", 4, std::nullopt, 200, std::nullopt, 2, std::nullopt, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::IFB item(c.index);
        // An optional without a value leaves the field unset, so the handler sees it as not
        // edited.
        if (c.outputPort)
            item.SetOutputPort(*c.outputPort);
        if (c.outputGain)
            item.SetOutputGain(*c.outputGain);
        if (c.dimLevel)
            item.SetDimLevel(*c.dimLevel);
        auto response = Ask<IFBChangeResponse>(IFBChangeRequest(item));
        ASSERT_TRUE(response);
        EXPECT_EQ(static_cast<int>(response->GetResult()), c.result);
        EXPECT_EQ(response->GetIFB().GetOutputGain().IsSet(), c.shownGain.has_value());
        if (c.shownGain) {
            EXPECT_EQ(response->GetIFB().GetOutputGain().GetValue(), *c.shownGain);
        }
        // Without a requested port the IFB keeps its model output: for IFB 1 in the third row that
        // is port 11, where the 232 must be pending.
        const int outputPort = c.outputPort.value_or(10 + c.index);
        // Rows that name no existing port or IFB are passed over. IFB 4 needs its own test,
        // because 10 + 4 would give port 14, a real port that has nothing to do with the row.
        if (c.index < 4 && outputPort >= 0 && outputPort < 32) {
            EXPECT_EQ(PendingPortGain(static_cast<uint16_t>(outputPort)), c.portGainEdit);
        }
        EXPECT_EQ(response->GetPendingOutputPortGainChangeCount() >= 1, c.gainCounted);
        if (c.gainCounted) {
            // One gain edit is counted twice over: for IFB 1 there must be a counter for the IFB
            // itself and one for port 11.
            EXPECT_GE(response->GetPendingOutputPortChangeCount(), 1);
            EXPECT_NE(response->GetChangeStatistics().FindResourceCounter(BrimbleAPI::ResourceType::IFB, c.index),
                      nullptr);
            EXPECT_NE(response->GetChangeStatistics().FindResourceCounter(BrimbleAPI::ResourceType::PointToPoint,
                                                                          outputPort),
                      nullptr);
        }
        if (c.index == 4) {
            EXPECT_EQ(response->GetPendingOutputPortChangeCount(), 0);
            EXPECT_EQ(response->GetPendingOutputPortGainChangeCount(), 0);
        }
    }
    // The gain edit was a second undoable action, on the port.
    EXPECT_TRUE(OnWorker([this] { return self->GetActionTracker().CanUndo(); }));
}

TEST_F(IFBRequests, AChangedIFBReachesTheClientWithItsGain)
{
    Open();
    OrvelBridge::IFBChangedEventParameters parameters(3);
    // Only the gain is filled in, so the update must leave the output port unset and not send a
    // made-up value.
    parameters.GetOutputGain() = Gain(196);
    self->GetIFBChangedEvent()(self.get(), &parameters);
    auto update = NextAs<IFBUpdate>(*client);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->GetIFB().GetIndex(), 3);
    EXPECT_EQ(update->GetIFB().GetOutputGain().GetValue(), 196);
    EXPECT_FALSE(update->GetIFB().GetOutputPort().IsSet());
    EXPECT_TRUE(home.WaitForLog("Sending IFBUpdate {Index=3}"));
}

} // namespace
} // namespace ListTest
