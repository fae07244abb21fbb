#include "../HandlerFixture.h"

#include <string>

using namespace zorvan_desktopclient;

namespace {

std::string mapping(int type, const std::string& body, const std::string& extra = std::string())
{
    return R"({"messageType":)" + std::to_string(type) + R"(,"frameMapping":{)" + body + "}" + extra + "}";
}

constexpr int PortAllocationTableResponse = 87;
constexpr int PortAllocationChangeResponse = 89;
constexpr int FrameMappingResponse = 91;
constexpr int FrameMappingChangeResponse = 93;
constexpr int FrameLicensingResponse = 96;

} // namespace

class FrameTest : public HandlerFixture {
protected:
    ApplicationState* appState() const { return alias<ApplicationState>("appState"); }
    IntercomFrameSetupViewModel* setup() const
    {
        return alias<IntercomFrameSetupViewModel>("intercomFrameSetupVm");
    }
    IntercomFrameViewModel* frameVm() const { return alias<IntercomFrameViewModel>("intercomFrameVm"); }
    QList<IntercomFrameModel*> frames() const
    {
        QList<IntercomFrameModel*> out;
        for (const auto& f : appState()->intercomFrameModels()->list())
            out.append(f.data());
        return out;
    }
    PortAllocationTablePort* port(int portIndex) const
    {
        return context.find<PortAllocationTablePort>(
            [portIndex](PortAllocationTablePort* p) { return p->portIndex() == portIndex; });
    }
};

TEST_F(FrameTest, RebuildNumbersPortsAndBuildsAllocationEntries)
{
    active()->setIntercomType(IntercomDeviceType::HESTRA);
    auto resource = context.build<KeyAssignmentResource>();
    resource->setKeyAssignmentIndex(2);
    resource->setRole(1);  // compared by number alone
    ASSERT_TRUE(receive(mapping(
        PortAllocationTableResponse,
        R"("frames":[{"frameIndex":0,"type":1,"portCount":32,"frameIP":"10.1.1.1","frameMAC":"aa",)"
        R"("availableConnectionTypes":[1,3],)"
        R"("portAllocationTable":[{"portIndex":0,"connection":3,"allocationIndex":1},)"
        R"({"portIndex":1,"connection":5,"allocationIndex":4,"warning":2}]},)"
        R"({"frameIndex":1,"type":0,"portCount":64,"portAllocationTable":[{"portIndex":32,"connection":1,"warning":0}]},)"
        R"({"frameIndex":2,"type":12,"portCount":0,"isCloud":true,"availableCloudConnectionTypes":[3,4,1],)"
        R"("portAllocationTable":[{"portIndex":96,"cloudConnection":4,"reserve":true},)"
        R"({"portIndex":97,"cloudConnection":1}]}],"frameIndex":2)")));

    const auto list = frames();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0]->startingPortIndex(), 1);
    EXPECT_EQ(list[0]->endingPortIndex(), 32);
    EXPECT_EQ(list[1]->startingPortIndex(), 33);
    EXPECT_EQ(list[1]->endingPortIndex(), 96);
    EXPECT_EQ(list[2]->startingPortIndex(), 97);
    EXPECT_EQ(list[2]->endingPortIndex(), 96);
    EXPECT_EQ(list[0]->intercomType(), 3);
    EXPECT_EQ(list[1]->intercomType(), IntercomDeviceType::HESTRA);
    EXPECT_EQ(list[2]->intercomType(), IntercomDeviceType::UNKNOWN);
    EXPECT_EQ(list[0]->connectionString(), "10.1.1.1");
    EXPECT_TRUE(list[0]->hasWarning());
    EXPECT_FALSE(list[1]->hasWarning());
    EXPECT_EQ(setup()->intercomFrameModels()->list().size(), 3);

    auto* twoWire = port(1);
    ASSERT_NE(twoWire, nullptr);
    EXPECT_EQ(twoWire->connectionType(), "2W");
    EXPECT_EQ(twoWire->channel(), "CH B");
    EXPECT_FALSE(twoWire->hasWarning());
    EXPECT_TRUE(twoWire->warningText().isEmpty());
    const auto& channels2W = twoWire->channel2WList()->channelModel2Ws()->list();
    ASSERT_EQ(channels2W.size(), 3);
    EXPECT_EQ(channels2W[0]->channelName(), "CH A");
    EXPECT_EQ(channels2W[2]->channelIndex(), -1);
    EXPECT_EQ(twoWire->channelList()->channelModels()->list().size(), 17);
    EXPECT_EQ(twoWire->channelList()->channelModels()->list().at(15)->channelName(), "16");

    auto* warned = port(2);
    ASSERT_NE(warned, nullptr);
    EXPECT_EQ(warned->channel(), "5");
    EXPECT_TRUE(warned->hasWarning());
    EXPECT_FALSE(warned->hasBlockingWarning());
    EXPECT_EQ(warned->warningText(), "Port is unallocated.");
    EXPECT_EQ(warned->portDetail()->id(), resource->id());

    auto* cloud = port(97);
    ASSERT_NE(cloud, nullptr);
    // The bridge numbers cloud types otherwise: its 4 is the client's mobile
    // user; a number the client has no value for is shown, never stored.
    EXPECT_EQ(cloud->connectionType(), "Mobile User");
    EXPECT_EQ(cloud->cloudConnectionIndex(), CloudConnectionType::MOBILE_USER);
    EXPECT_TRUE(cloud->isReserve());
    EXPECT_TRUE(cloud->channel().isEmpty());
    auto* unknownCloud = port(98);
    ASSERT_NE(unknownCloud, nullptr);
    EXPECT_EQ(unknownCloud->connectionType(), "UNKNOWN");
    EXPECT_EQ(unknownCloud->cloudConnectionIndex(), CloudConnectionType::MOBILE_USER);
    // Offered 3, 4 and 1: the last has no client value and is not offered.
    const auto& options = list[2]->connectionTypeOptions()->list();
    ASSERT_EQ(options.size(), 2);
    EXPECT_EQ(options.at(0)->connectionType(), "PELK");
    EXPECT_EQ(options.at(0)->cloudConnectionTypeEnum(), CloudConnectionType::PELK);
    EXPECT_EQ(options.at(1)->cloudConnectionTypeEnum(), CloudConnectionType::MOBILE_USER);

    EXPECT_TRUE(frameVm()->isCloud());
    EXPECT_EQ(frameVm()->selectedFrameIndex(), 2);
    EXPECT_TRUE(setup()->isValidPortAllocation());
    EXPECT_FALSE(setup()->isValidConfiguration());
    EXPECT_FALSE(setup()->redundancyModeEnabled());
}

TEST_F(FrameTest, EmptyMappingReplacesChannelListsAndKeepsFrames)
{
    ASSERT_TRUE(receive(mapping(PortAllocationTableResponse,
                                R"("frames":[{"frameIndex":0,"portCount":8,"portAllocationTable":[{"portIndex":0}]}],)"
                                R"("redundancy":2,"isBehindNat":true)")));
    ASSERT_NE(port(1), nullptr);
    EXPECT_TRUE(setup()->redundancyModeEnabled());
    EXPECT_TRUE(setup()->isBehindNatEnabled());
    setup()->setIsValidConfiguration(true);

    ASSERT_TRUE(receive(mapping(FrameMappingResponse, "", R"(,"result":2)")));
    EXPECT_EQ(frames().size(), 1);
    EXPECT_EQ(port(1), nullptr);  // detached although the frame's list keeps it
    EXPECT_EQ(context.findAll<ChannelList>([](ChannelList*) { return true; }).size(), 1);
    EXPECT_FALSE(setup()->redundancyModeEnabled());
    EXPECT_EQ(setup()->redundancyMode(), IntercomRedundancy::OFF);
    EXPECT_FALSE(setup()->isBehindNatEnabled());
    EXPECT_TRUE(setup()->isBehindNat());
    EXPECT_FALSE(setup()->isValidConfiguration());
    EXPECT_EQ(setup()->testResult(), FrameMappingChangeResult::PREVIEW_SUCCESS_INTERCOM_NEEDS_REBOOT);
    // One row and no frame index: row 0 is the last row.
    EXPECT_TRUE(frameVm()->isCloud());
    EXPECT_EQ(frameVm()->selectedFrameIndex(), 0);
}

TEST_F(FrameTest, RedundancyWarningsSetErrorFlagsByCode)
{
    ASSERT_TRUE(receive(mapping(
        FrameMappingResponse,
        R"("redundancyFrames":[{"frameIndex":0,"guardBitmap":3,"frameIP":"10.2.2.2","frameMappingWarnings":[{"warningCode":2,"frameIndex":1}]},)"
        R"({"frameIndex":1,"frameMappingWarnings":[{"warningCode":1},{"warningCode":0}]}])")));
    const auto& redundant = appState()->redundantFrameModels()->list();
    ASSERT_EQ(redundant.size(), 2);
    EXPECT_TRUE(redundant[0]->frameError());
    EXPECT_FALSE(redundant[0]->guardError());
    EXPECT_EQ(redundant[0]->guardInt(), 3);
    EXPECT_TRUE(redundant[1]->guardError());
    EXPECT_FALSE(redundant[1]->frameError());
    EXPECT_EQ(setup()->redundantFrameWarnings()->list().size(), 3);
    EXPECT_EQ(setup()->redundantFrameWarnings()->list().at(0)->coreFrameIndex(), 1);

    // An update without warnings for a frame in error drops its rows and flags.
    ASSERT_TRUE(receive(mapping(FrameMappingChangeResponse,
                                R"("redundancyFrames":[{"frameIndex":1,"guardBitmap":7,"frameMappingWarnings":[]}])",
                                R"(,"result":0)")));
    EXPECT_FALSE(redundant[1]->guardError());
    EXPECT_TRUE(redundant[1]->guard_changed());
    EXPECT_EQ(redundant[1]->guardInt(), 7);
    EXPECT_EQ(setup()->redundantFrameWarnings()->list().size(), 1);
}

TEST_F(FrameTest, UpdateAppliesWarningsAndRecomputesValidity)
{
    ASSERT_TRUE(receive(mapping(PortAllocationTableResponse,
                                R"("frames":[{"frameIndex":0,"portCount":8,"portAllocationTable":[{"portIndex":0},{"portIndex":1}]}])")));
    struct Case {
        int warning;
        bool hasWarning;
        bool blocking;
        bool valid;
    };
    for (const Case& c : {Case{2, true, false, true}, Case{4, true, true, false}, Case{0, false, false, true}}) {
        ASSERT_TRUE(receive(mapping(PortAllocationChangeResponse,
                                    R"("frames":[{"frameIndex":0,"portAllocationTable":[{"portIndex":1,"warning":)"
                                        + std::to_string(c.warning) + "}]}]",
                                    R"(,"result":3)")));
        EXPECT_EQ(port(2)->hasWarning(), c.hasWarning) << c.warning;
        EXPECT_EQ(port(2)->hasBlockingWarning(), c.blocking) << c.warning;
        EXPECT_EQ(frames()[0]->hasWarning(), c.hasWarning) << c.warning;
        EXPECT_EQ(setup()->isValidPortAllocation(), c.valid) << c.warning;
    }
    // The allocation change response leaves the test result alone.
    EXPECT_EQ(setup()->testResult(), FrameMappingChangeResult::SUCCESS);

    // Only the redundancy mode: indicator set, enabled flag untouched.
    ASSERT_TRUE(receive(mapping(94, R"("redundancy":1,"frames":[{"frameIndex":5,"frameIP":"x"}])")));
    EXPECT_EQ(setup()->redundancyMode(), IntercomRedundancy::ONE_TO_ONE);
    EXPECT_TRUE(setup()->redundancyMode_changed());
    EXPECT_FALSE(setup()->redundancyModeEnabled());
}

TEST_F(FrameTest, ConfigurationChangeResizesAddsAndRemovesFrames)
{
    ASSERT_TRUE(receive(mapping(PortAllocationTableResponse,
                                R"("frames":[{"frameIndex":0,"portCount":32},{"frameIndex":1,"portCount":32},)"
                                R"({"frameIndex":2,"portCount":32}])")));
    ASSERT_TRUE(receive(R"({"messageType":70,"intercomConfiguration":{"frameMapping":{"frames":[)"
                        R"({"frameIndex":1,"portCount":16},{"frameIndex":2,"portCount":0},{"frameIndex":3,"portCount":8}]}},"result":0})"));
    const auto list = frames();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0]->endingPortIndex(), 32);
    EXPECT_EQ(list[1]->startingPortIndex(), 33);
    EXPECT_EQ(list[1]->endingPortIndex(), 48);
    EXPECT_EQ(list[2]->frameIndex(), 3);
    EXPECT_EQ(list[2]->connectionString(), "0.0.0.0");
    EXPECT_EQ(list[2]->intercomType(), 10);
    EXPECT_EQ(list[2]->endingPortIndex(), 56);
}

TEST_F(FrameTest, LicenceResponseFillsKnownFramesAndAddsStandbyFrames)
{
    ASSERT_TRUE(receive(mapping(PortAllocationTableResponse, R"("frames":[{"frameIndex":0,"portCount":32}])")));
    auto* licence = alias<FrameLicenseViewModel>("frameLicenseVm");
    licence->setRedundancyMode(IntercomRedundancy::INTELLIGENT);
    licence->setRedundancyModeEnabled(true);
    ASSERT_TRUE(receive(mapping(
        FrameLicensingResponse,
        R"("frames":[{"frameIndex":0,"frameLicensing":{"portCount":64}},{"frameIndex":9}],)"
        R"("redundancyFrames":[{"frameIndex":4,"frameIP":"10.9.9.9","guardBitmap":5,"frameLicensing":{"frameSwap":true}}])")));
    auto* frame = frames()[0];
    EXPECT_TRUE(frame->isPortLicenseCountCapable());
    EXPECT_EQ(frame->portLicenseCount(), 64);
    EXPECT_FALSE(frame->isPelkPortLicenseCapable());
    EXPECT_FALSE(frame->isFrameSwapLicenseCapable());
    EXPECT_FALSE(frame->isIntelligentRedundancyLicenseCapable());
    EXPECT_FALSE(licence->redundancyModeEnabled());
    EXPECT_EQ(licence->redundancyMode(), IntercomRedundancy::OFF);
    ASSERT_EQ(appState()->redundantFrameModels()->list().size(), 1);
    auto standby = appState()->redundantFrameModels()->list().at(0);
    EXPECT_EQ(standby->connectionString(), "10.9.9.9");
    EXPECT_EQ(standby->guardInt(), 5);
    EXPECT_TRUE(standby->isFrameSwapLicenseCapable());
    EXPECT_TRUE(standby->isFrameSwapLicenseEnabled());
    EXPECT_EQ(setup()->redundantFrameModels()->list().size(), 1);
}
