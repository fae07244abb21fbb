#include "model/records/FrameModels.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace {

using namespace Kelto::Model;

struct FrameCase {
    const char* name;
    std::function<bool()> isAnyParameterSet;
    bool expected;
};

class FrameIsAnyParameterSetTest : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameIsAnyParameterSetTest, Cases)
{
    EXPECT_EQ(GetParam().isAnyParameterSet(), GetParam().expected);
}

template <typename Frame, typename Setter>
std::function<bool()> FrameWith(Setter set)
{
    return [set] {
        Frame frame(2);
        set(frame);
        // Through the base, as the bridge reads a mixed list.
        const FrameModelBase& base = frame;
        return base.IsAnyParameterSet();
    };
}

INSTANTIATE_TEST_SUITE_P(
    Records, FrameIsAnyParameterSetTest,
    testing::Values(
        FrameCase{"FrameNew", FrameWith<FrameModel>([](FrameModel&) {}), false},
        FrameCase{"FrameSlotsOnly", FrameWith<FrameModel>([](FrameModel& f) { f.slots = uint16_t(4); }), false},
        FrameCase{"FrameConnectedOnly", FrameWith<FrameModel>([](FrameModel& f) { f.connected = true; }), false},
        FrameCase{"FrameMac", FrameWith<FrameModel>([](FrameModel& f) { f.mac = Kelto::MACAddress(); }), true},
        FrameCase{"FrameBase16", FrameWith<FrameModel>([](FrameModel& f) { f.base16 = uint8_t(1); }), true},
        FrameCase{"FrameLicencePelk64",
                  FrameWith<FrameModel>([](FrameModel& f) { f.license.pelk64PortCount = uint16_t(64); }), true},
        FrameCase{"FrameComponentVersion",
                  FrameWith<FrameModel>([](FrameModel& f) {
                      f.versions.componentVersions[static_cast<Kelto::HalvoDefinitions::Component>(1)] = "1.2";
                  }),
                  true},
        FrameCase{"RedundantNew", FrameWith<RedundantFrameModel>([](RedundantFrameModel&) {}), false},
        FrameCase{"RedundantConnectedOnly",
                  FrameWith<RedundantFrameModel>([](RedundantFrameModel& f) { f.connected = true; }), false},
        FrameCase{"RedundantWarningOnly",
                  FrameWith<RedundantFrameModel>([](RedundantFrameModel& f) {
                      f.warnings.emplace_back(RedundantFrameModel::WarningDetail::Code::GuardsNoFrame);
                  }),
                  true},
        FrameCase{"RedundantGuardBitmap",
                  FrameWith<RedundantFrameModel>([](RedundantFrameModel& f) { f.guardBitmap = uint8_t(0); }), true},
        FrameCase{"RedundantIp", FrameWith<RedundantFrameModel>([](RedundantFrameModel& f) { f.ipAddress = 1u; }), true}),
    [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST(FrameTableModelTest, StructuralParameters)
{
    FrameTableModel table;
    EXPECT_FALSE(table.IsAnyStructuralParameterSet());
    table.redundancy = FrameTableModel::RedundancyMode::Intelligent;
    table.redundantFrames.emplace_back(0);
    EXPECT_FALSE(table.IsAnyStructuralParameterSet());
    table.frames.emplace_back(0);
    EXPECT_TRUE(table.IsAnyStructuralParameterSet());
    FrameTableModel counted;
    counted.frameCount = uint16_t(0);
    EXPECT_TRUE(counted.IsAnyStructuralParameterSet());
    EXPECT_EQ(FrameTableModel().setResult.GetValue(), IntercomDefinitions::FrameTableSetResultCode::NotReceived);
}

TEST(FrameTableModelTest, RedundancyPrinters)
{
    auto print = [](auto value) {
        std::ostringstream os;
        os << value;
        return os.str();
    };
    EXPECT_EQ(print(FrameTableModel::RedundancyMode::None), "None");
    EXPECT_EQ(print(FrameTableModel::RedundancyMode::OneToOne), "1-to-1");
    EXPECT_EQ(print(FrameTableModel::RedundancyMode::Intelligent), "Intelligent");
    EXPECT_EQ(print(static_cast<FrameTableModel::RedundancyMode>(200)), "Unknown(200)");
    EXPECT_EQ(print(FrameTableModel::RedundancyFailoverMode::Auto), "Auto");
    EXPECT_EQ(print(static_cast<FrameTableModel::RedundancyFailoverMode>(2)), "Unknown(2)");
}

TEST(FrameModelTest, CopiesKeepIndexAndCompare)
{
    FrameModel frame(5);
    frame.license.frameSwap = true;
    frame.versions.version = std::string("2.0");
    FrameModel copy = frame;
    EXPECT_EQ(copy.GetIndex(), 5);
    EXPECT_EQ(copy, frame);
    EXPECT_NE(FrameModel(4), FrameModel(5));
    copy.license.frameSwap.ClearIsSet();
    EXPECT_NE(copy, frame);

    const RedundantFrameModel::WarningDetail plain(RedundantFrameModel::WarningDetail::Code::GuardsNoFrame);
    const RedundantFrameModel::WarningDetail withFrame(RedundantFrameModel::WarningDetail::Code::GuardsNoFrame, 3);
    EXPECT_FALSE(plain.frameIndex.IsSet());
    EXPECT_TRUE(withFrame.frameIndex.IsSet());
    EXPECT_NE(plain, withFrame);
}

TEST(FrameLicenseModelTest, UpdateCopiesSetFields)
{
    FrameLicenseModel own;
    own.portCount = uint16_t(32);
    FrameLicenseModel change;
    change.presumedPortCount = uint16_t(64);
    own.Update(change);
    EXPECT_EQ(own.portCount.GetValue(), 32);
    EXPECT_EQ(own.presumedPortCount.GetValue(), 64);
    EXPECT_FALSE(own.intelligentRedundancy.IsSet());
}

TEST(CardTableModelTest, FixedTableAndRefusedIndexes)
{
    CardTableModel table;
    EXPECT_EQ(table.cards.size(), 170u);
    table.cardCount = uint16_t(3);
    ASSERT_NE(table.FindCard(169), nullptr);
    EXPECT_EQ(table.FindCard(170), nullptr);
    EXPECT_EQ(table.FindCard(65535), nullptr);
    CardModel* card = table.FindCard(2);
    card->groups[3].portCount = uint16_t(8);
    const CardTableModel& view = table;
    EXPECT_EQ(view.FindCard(2)->groups[3].portCount.GetValue(), 8);
    EXPECT_FALSE(view.FindCard(3)->groups[3].portCount.IsSet());
}

} // namespace
