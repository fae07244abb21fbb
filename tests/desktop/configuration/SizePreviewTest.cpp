#include "ConfigurationFixture.h"

#include <tuple>
#include <vector>

using namespace zorvan_desktopclient;

namespace {

// start, end, size, cloud
using Range = std::tuple<int, int, int, bool>;

} // namespace

class SizePreviewTest : public ConfigurationFixture {
protected:
    IntercomFrameViewModel* vm() const { return alias<IntercomFrameViewModel>("intercomFrameVm"); }

    std::vector<Range> preview() const
    {
        std::vector<Range> out;
        for (const auto& f : vm()->intercomFrameModels()->list())
            out.emplace_back(f->startingPortIndex(), f->endingPortIndex(), f->frameSize(), f->isCloud());
        return out;
    }

    IntercomFrameModel* previewFrame(int position) const { return vm()->intercomFrameModels()->list()[position].data(); }

    void load(IntercomDeviceType::Type type) { dispatcher.dispatch(LoadLiveFramesAction{type}); }
    void resize(int frames, IntercomDeviceType::Type type) { dispatcher.dispatch(ResizeFrameCountAction{frames, type}); }
    void ports(int size, int frame) { dispatcher.dispatch(ChangePortIndexAction{size, frame}); }
};

TEST_F(SizePreviewTest, LoadTakesTheFramesOfTheType)
{
    addLiveFrame(0, 1, 128);
    addLiveFrame(1, 129, 128);
    addLiveFrame(2, 257, 128);
    addLiveFrame(3, 385, 300, true);
    struct Case {
        IntercomDeviceType::Type type;
        std::vector<Range> expected;
        int ports;
    };
    const std::vector<Case> cases = {
        {IntercomDeviceType::PLOVA, {{385, 684, 300, true}}, 300},
        {IntercomDeviceType::HALVO, {{1, 128, 128, false}, {129, 256, 128, false}, {257, 384, 128, false}}, 384},
        {IntercomDeviceType::PLOVA_HYBRID,
         {{1, 128, 128, false}, {129, 256, 128, false}, {257, 384, 128, false}, {385, 684, 300, true}},
         684},
    };
    for (const Case& c : cases) {
        vm()->setFrameSize_changed(true);
        load(c.type);
        EXPECT_EQ(preview(), c.expected) << c.type;
        EXPECT_EQ(vm()->previousFrameSize(), static_cast<int>(c.expected.size()));
        EXPECT_EQ(vm()->newFrameSize(), static_cast<int>(c.expected.size()));
        EXPECT_EQ(vm()->previousPortSize(), c.ports);
        EXPECT_EQ(vm()->newPortSize(), c.ports);
        EXPECT_FALSE(vm()->frameSize_changed());
    }
    // The cloud frame loaded alone keeps its live frame index.
    load(IntercomDeviceType::PLOVA);
    EXPECT_EQ(previewFrame(0)->frameIndex(), 3);
}

TEST_F(SizePreviewTest, ResizeAddsAndRemovesHardwareFramesAtTheEnd)
{
    addLiveFrame(0, 1, 128);
    addLiveFrame(1, 129, 128);
    load(IntercomDeviceType::HALVO);
    resize(4, IntercomDeviceType::HALVO);
    EXPECT_EQ(preview(), (std::vector<Range>{{1, 128, 128, false}, {129, 256, 128, false}, {257, 384, 128, false},
                                             {385, 512, 128, false}}));
    EXPECT_EQ(previewFrame(3)->frameIndex(), 3);
    EXPECT_EQ(previewFrame(3)->intercomType(), IntercomDeviceType::HALVO);
    EXPECT_EQ(vm()->newFrameSize(), 4);
    EXPECT_EQ(vm()->newPortSize(), 512);
    EXPECT_TRUE(vm()->frameSize_changed());

    ports(64, 0);
    resize(2, IntercomDeviceType::HALVO);
    EXPECT_EQ(preview(), (std::vector<Range>{{1, 64, 64, false}, {65, 192, 128, false}}));
    EXPECT_EQ(vm()->newPortSize(), 192);
}

TEST_F(SizePreviewTest, HybridCarriesTheCloudFrameBehindTheHardwareFrames)
{
    addLiveFrame(0, 1, 128);
    addLiveFrame(1, 129, 128);
    IntercomFrameModel* cloud = addLiveFrame(2, 257, 300, true);
    cloud->setConnectionString(QStringLiteral("cloud.example"));
    cloud->setMacAddress(QStringLiteral("00:11"));
    load(IntercomDeviceType::PLOVA_HYBRID);
    previewFrame(2)->setConnectionString(QStringLiteral("cloud.example"));
    previewFrame(2)->setMacAddress(QStringLiteral("00:11"));
    previewFrame(2)->setIntercomType(IntercomDeviceType::PLOVA);

    resize(3, IntercomDeviceType::PLOVA_HYBRID);
    EXPECT_EQ(preview(), (std::vector<Range>{{1, 128, 128, false}, {129, 256, 128, false}, {257, 384, 128, false},
                                             {385, 684, 300, true}}));
    EXPECT_EQ(previewFrame(3)->frameIndex(), 3);
    EXPECT_EQ(previewFrame(3)->connectionString(), "cloud.example");
    EXPECT_EQ(previewFrame(3)->macAddress(), "00:11");
    EXPECT_EQ(previewFrame(3)->intercomType(), IntercomDeviceType::PLOVA);
    EXPECT_EQ(vm()->newFrameSize(), 4);
    EXPECT_EQ(vm()->newPortSize(), 684);

    // A large cloud frame behind eight hardware frames ends at port 2400.
    previewFrame(3)->setFrameSize(2000);
    resize(8, IntercomDeviceType::PLOVA_HYBRID);
    EXPECT_EQ(preview().back(), (Range{1025, 2400, 1376, true}));
    EXPECT_EQ(vm()->newPortSize(), 2400);
}

TEST_F(SizePreviewTest, ChangingPortsMovesTheLaterRanges)
{
    addLiveFrame(0, 1, 128);
    addLiveFrame(1, 129, 128);
    addLiveFrame(2, 257, 128);
    load(IntercomDeviceType::HALVO);
    ports(64, 0);
    EXPECT_EQ(preview(), (std::vector<Range>{{1, 64, 64, false}, {65, 192, 128, false}, {193, 320, 128, false}}));
    EXPECT_EQ(vm()->newPortSize(), 320);
    EXPECT_TRUE(previewFrame(0)->frameSize_changed());
    EXPECT_FALSE(previewFrame(1)->frameSize_changed());
    ports(128, 0);
    EXPECT_EQ(preview(), (std::vector<Range>{{1, 128, 128, false}, {129, 256, 128, false}, {257, 384, 128, false}}));
    // The same size again marks the frame but moves nothing.
    previewFrame(2)->setFrameSize_changed(false);
    ports(128, 2);
    EXPECT_TRUE(previewFrame(2)->frameSize_changed());
    EXPECT_EQ(vm()->newPortSize(), 384);
    // No frame at the position: the preview stays as it is.
    ports(16, 7);
    EXPECT_EQ(vm()->newPortSize(), 384);
}

TEST_F(SizePreviewTest, GrowingAFrameCutsTheCloudFrameAtTheLastPort)
{
    addLiveFrame(0, 1, 128);
    addLiveFrame(1, 129, 2200, true);
    load(IntercomDeviceType::PLOVA_HYBRID);
    ports(256, 0);
    EXPECT_EQ(preview(), (std::vector<Range>{{1, 256, 256, false}, {257, 2400, 2144, true}}));
    EXPECT_EQ(vm()->newPortSize(), 2400);
}
