/*
 * Drives the frame setup action handlers through a dispatcher and checks the JSON requests they
 * emit, along with the marks they leave on the view model. Each test fills the core and redundant
 * frame lists, dispatches an action and reads the captured requests through mapping(). Captured
 * requests pile up within a test, so they are cleared before a step that counts them or reads the
 * first one. The edits go out as requests while the addresses and guards in the models stay as
 * built, which lets several cases run from the same starting frames.
 */
#include "ConfigurationFixture.h"

#include <functional>
#include <vector>

using namespace zorvan_desktopclient;

class FrameSetupTest : public ConfigurationFixture {
protected:
    IntercomFrameSetupViewModel* setup() const { return alias<IntercomFrameSetupViewModel>("intercomFrameSetupVm"); }

    // The frame is built in the context and then appended to the view model's list. The local
    // handle ends with this function, so the returned raw pointer relies on those holders and must
    // not be used once the frame is removed.
    IntercomFrameModel* core(int index, const char* ip, const char* mac, bool cloud = false)
    {
        auto frame = context.build<IntercomFrameModel>();
        frame->setFrameIndex(index);
        frame->setConnectionString(QString::fromLatin1(ip));
        frame->setMacAddress(QString::fromLatin1(mac));
        frame->setIsCloud(cloud);
        setup()->intercomFrameModels()->append(frame);
        setup()->intercomFrameModels()->updateSync();
        return frame.data();
    }
    // Same steps as core(), but for the redundant list. The guard is a bitmap, not a frame number:
    // 5 means bits 0 and 2 are set.
    RedundantFrameModel* redundant(int index, const char* ip, const char* mac, int guard)
    {
        auto frame = context.build<RedundantFrameModel>();
        frame->setFrameIndex(index);
        frame->setConnectionString(QString::fromLatin1(ip));
        frame->setMacAddress(QString::fromLatin1(mac));
        frame->setGuardInt(guard);
        setup()->redundantFrameModels()->append(frame);
        setup()->redundantFrameModels()->updateSync();
        return frame.data();
    }
    // Reads request i with at(), so a request that was never sent throws and fails the test
    // instead of reading past the end.
    Json::Value mapping(size_t i = 0) const { return requests.at(i)["frameMapping"]; }
};

// The positions stay and the addresses move: entry 0 keeps frameIndex 0 but carries the IP and MAC
// that were built at position 1, and the reverse for entry 1. The last action field is false for
// the core list and true for the redundant one.
TEST_F(FrameSetupTest, MovingAFrameExchangesTheAddressesOfTwoPositions)
{
    IntercomFrameModel* a = core(0, "10.0.0.1", "aa");
    IntercomFrameModel* b = core(1, "10.0.0.2", "bb");
    core(2, "cloud", "cc", true);
    dispatcher.dispatch(ReorderFramesAction{1, 0, false});
    const Json::Value frames = mapping()["frames"];
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]["frameIndex"].asInt(), 0);
    EXPECT_EQ(frames[0]["frameIP"].asString(), "10.0.0.2");
    EXPECT_EQ(frames[0]["frameMAC"].asString(), "bb");
    EXPECT_EQ(frames[1]["frameIndex"].asInt(), 1);
    EXPECT_EQ(frames[1]["frameIP"].asString(), "10.0.0.1");
    EXPECT_TRUE(a->frameIndex_changed());
    EXPECT_TRUE(b->frameIndex_changed());

    // Onto the cloud frame, or past the end: the request goes out without frames.
    requests.clear();
    dispatcher.dispatch(ReorderFramesAction{1, 2, false});
    dispatcher.dispatch(ReorderFramesAction{1, 5, false});
    ASSERT_EQ(requests.size(), 2u);
    // size() is 0 for a missing key as well as for an empty array, so these lines accept either
    // shape of request.
    EXPECT_EQ(mapping(0)["frames"].size(), 0u);
    EXPECT_EQ(mapping(1)["frames"].size(), 0u);
}

TEST_F(FrameSetupTest, AMovedRedundantFrameTakesItsGuardOnlyInIntelligentMode)
{
    redundant(0, "10.0.1.1", "ra", 1);
    redundant(1, "10.0.1.2", "rb", 6);
    for (auto [mode, guards] : {std::pair{IntercomRedundancy::INTELLIGENT, true}, std::pair{IntercomRedundancy::ONE_TO_ONE, false}}) {
        requests.clear();
        setup()->setRedundancyMode(mode);
        dispatcher.dispatch(ReorderFramesAction{0, 1, true});
        const Json::Value frames = mapping()["redundancyFrames"];
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0]["frameIP"].asString(), "10.0.1.2");
        EXPECT_EQ(frames[0].isMember("guardBitmap"), guards);
        if (guards) {
            // The guard travels with its frame: 6 was built at position 1 and now arrives at index
            // 0, while 1 goes the other way.
            EXPECT_EQ(frames[0]["guardBitmap"].asInt(), 6);
            EXPECT_EQ(frames[1]["guardBitmap"].asInt(), 1);
        }
    }
}

TEST_F(FrameSetupTest, GuardTogglesOneBitAndMarksATestDue)
{
    redundant(0, "10.0.1.1", "ra", 5);
    struct Case {
        int guard;
        int bitmap;
    };
    // Guard n toggles bit n-1 of the bitmap 5 (binary 101): guard 3 clears bit 2 and gives 1,
    // guard 2 sets bit 1 and gives 7, guard 1 clears bit 0 and gives 4. Guard 33 gives 4 as well,
    // the same as guard 1. Each case starts from 5 again because the dispatch does not write the
    // new bitmap to the model.
    for (const Case& c : {Case{3, 1}, Case{2, 7}, Case{1, 4}, Case{33, 4}}) {
        requests.clear();
        // Starts from a finished test, so that UNKNOWN afterwards can only come from the action.
        setup()->setTestResult(FrameMappingChangeResult::SUCCESS);
        dispatcher.dispatch(ChangeGuardAction{c.guard, 0});
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(mapping()["redundancyFrames"][0]["guardBitmap"].asInt(), c.bitmap) << c.guard;
        EXPECT_EQ(mapping()["redundancyFrames"][0]["frameIndex"].asInt(), 0);
        EXPECT_EQ(setup()->testResult(), FrameMappingChangeResult::UNKNOWN);
    }
    // No redundant frame at the position: nothing is sent.
    requests.clear();
    dispatcher.dispatch(ChangeGuardAction{1, 4});
    EXPECT_TRUE(requests.empty());
}

TEST_F(FrameSetupTest, SwapExchangesACoreAndARedundantFrame)
{
    IntercomFrameModel* c = core(0, "10.0.0.1", "aa");
    RedundantFrameModel* r = redundant(0, "10.0.1.1", "ra", 1);
    // Both lists have a frame at position 0 only. The core entry must come back with the redundant
    // frame's address and the redundant entry with the core frame's.
    dispatcher.dispatch(SwapFramesAction{0, 0});
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(mapping()["frames"][0]["frameIP"].asString(), "10.0.1.1");
    EXPECT_EQ(mapping()["redundancyFrames"][0]["frameMAC"].asString(), "aa");
    EXPECT_TRUE(c->frameIndex_changed());
    EXPECT_TRUE(r->frameIndex_changed());
    requests.clear();
    // Neither list has a position 3. Unlike a reorder with a bad target, which still sends a
    // request without frames, a swap that lacks a frame sends nothing.
    dispatcher.dispatch(SwapFramesAction{3, 0});
    EXPECT_TRUE(requests.empty());
}

TEST_F(FrameSetupTest, WhichEditsMarkATestDue)
{
    struct Case {
        const char* name;
        std::function<void(velmoclient::ActionDispatcher&)> edit;
        bool due;
    };
    const std::vector<Case> cases = {
        {"address", [](auto& d) { d.dispatch(ChangeConnectionStringAction{QStringLiteral("10.0.0.5"), 1, true}); }, true},
        {"redundancy", [](auto& d) { d.dispatch(ChangeRedundancyModeAction{IntercomRedundancy::INTELLIGENT}); }, true},
        {"fail-over", [](auto& d) { d.dispatch(ChangeFailOverModeAction{IntercomFailOver::AUTOMATIC}); }, true},
        {"NAT", [](auto& d) { d.dispatch(ChangeIsBehindNatAction{true}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests.clear();
        // Any value other than UNKNOWN would do here: a test is due when the edit resets the
        // result to UNKNOWN, and an edit that needs no test must leave this failure in place.
        setup()->setTestResult(FrameMappingChangeResult::PREVIEW_FAILURE_CORE_FRAME_NOT_GUARDED);
        c.edit(dispatcher);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]["messageType"].asInt(), 92);
        EXPECT_EQ(setup()->testResult() == FrameMappingChangeResult::UNKNOWN, c.due);
    }
    // Reads the request left by the last case, so the NAT edit has to stay at the end of the
    // table.
    EXPECT_TRUE(mapping()["isBehindNat"].asBool());
}

TEST_F(FrameSetupTest, TestResultGatesApply)
{
    // 255: the bridge made no test. A file has nothing to test against;
    // live, the test did not come back.
    const auto noTest = FrameMappingChangeResult::NO_TEST_RUN;
    struct Case {
        FrameMappingChangeResult::Type result;
        bool fileMode;
        bool valid;
        size_t sent;
    };
    // A known result settles validity without traffic. UNKNOWN leaves the configuration invalid
    // and sends one request to ask for a test. NO_TEST_RUN is the one result in this table whose
    // verdict depends on the mode: invalid when live, valid for a file.
    for (const Case& c : {Case{FrameMappingChangeResult::SUCCESS, false, true, 0},
                          Case{FrameMappingChangeResult::PREVIEW_SUCCESS_INTERCOM_NEEDS_REBOOT, false, true, 0},
                          Case{FrameMappingChangeResult::PREVIEW_FAILURE_REDUNDANT_FRAME_NO_INTELLIGENT_LICENSE, false, false, 0},
                          Case{FrameMappingChangeResult::UNKNOWN, false, false, 1},
                          Case{noTest, false, false, 0},
                          Case{noTest, true, true, 0},
                          Case{FrameMappingChangeResult::PREVIEW_FAILURE_CORE_FRAME_NOT_GUARDED, true, false, 0},
                          Case{FrameMappingChangeResult::UNKNOWN, true, false, 1}}) {
        SCOPED_TRACE(testing::Message() << c.result << (c.fileMode ? " in file mode" : " live"));
        requests.clear();
        alias<FileModeModel>("fileModeModel")->setIsInFileMode(c.fileMode);
        // Reset for each case, otherwise a true left by an earlier case would hide a handler that
        // sets nothing.
        setup()->setIsValidConfiguration(false);
        setup()->setTestResult(c.result);
        dispatcher.dispatch(CheckTestResultAction{});
        EXPECT_EQ(setup()->isValidConfiguration(), c.valid);
        ASSERT_EQ(requests.size(), c.sent);
        if (c.sent) {
            // The request for a test carries no mapping, which tells it apart from the edits
            // above.
            EXPECT_FALSE(requests[0].isMember("frameMapping")) << requests[0].toStyledString();
        }
    }

    requests.clear();
    setup()->setIsValidConfiguration(false);
    // This first apply must be dropped because the configuration is invalid. Three dispatches
    // therefore give two requests: the clear with type 15, then the second apply with type 14.
    dispatcher.dispatch(ApplyFrameMappingChangesAction{});
    dispatcher.dispatch(ClearFrameMappingChangesAction{});
    setup()->setIsValidConfiguration(true);
    dispatcher.dispatch(ApplyFrameMappingChangesAction{});
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["type"].asInt(), 15);
    EXPECT_EQ(requests[1]["type"].asInt(), 14);
}

TEST_F(FrameSetupTest, RedundantWarningsGoWithTheLeftIntercom)
{
    // Builds the warning in the context and returns its id, so a test can check later whether the
    // entity itself is gone and not just its place in the list.
    auto addWarning = [this] {
        auto warning = context.build<RedundantFrameWarning>();
        warning->setRedundantWarning(RedundantFrameWarningCode::Type(1));
        setup()->redundantFrameWarnings()->append(warning);
        setup()->redundantFrameWarnings()->updateSync();
        return warning->getId();
    };
    // Still connected with its redundant frames: the warnings stay.
    redundant(0, "10.0.1.1", "ra", 0);
    addWarning();
    dispatcher.dispatch(BrimbleApiClient::ChangeResponseAction{});
    EXPECT_EQ(setup()->redundantFrameWarnings()->list().size(), 1);

    // Torn down: no frames, so no warnings either.
    setup()->redundantFrameModels()->clear();
    setup()->redundantFrameModels()->updateSync();
    // The list now holds two warnings, since the one added before the change response was kept.
    // The disconnect has to remove both.
    const QUuid id = addWarning();
    dispatcher.dispatch(IntercomDisconnectAction{});
    EXPECT_TRUE(setup()->redundantFrameWarnings()->list().isEmpty());
    EXPECT_EQ(setup()->redundantFrameWarnings()->count(), 0);
    // Emptying the list is not enough: the warning must also have left the context, or it would
    // linger there without an owner in the view model.
    EXPECT_TRUE(context.getById(id).isNull());

    addWarning();
    // Losing the bridge clears the warnings just as a disconnect does, again with no redundant
    // frames left.
    dispatcher.dispatch(BrimbleApiClient::BridgeConnectionStatusChangedAction{false});
    EXPECT_TRUE(setup()->redundantFrameWarnings()->list().isEmpty());
}
