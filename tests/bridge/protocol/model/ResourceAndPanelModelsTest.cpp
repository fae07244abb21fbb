#include "model/records/PanelModels.h"
#include "model/records/ResourceModels.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace Kelto::Model;

struct ResourceCase {
    const char* name;
    std::function<bool()> isAnyParameterSet;
    bool expected;
};

class ResourceIsAnyParameterSetTest : public testing::TestWithParam<ResourceCase> {};

TEST_P(ResourceIsAnyParameterSetTest, Cases)
{
    EXPECT_EQ(GetParam().isAnyParameterSet(), GetParam().expected);
}

template <typename Record, typename Setter>
std::function<bool()> RecordWith(Setter set)
{
    return [set] {
        Record record(1);
        set(record);
        return record.IsAnyParameterSet();
    };
}

INSTANTIATE_TEST_SUITE_P(
    Records, ResourceIsAnyParameterSetTest,
    testing::Values(
        ResourceCase{"TallyNew", RecordWith<TallyModel>([](TallyModel&) {}), false},
        ResourceCase{"TallyIconDutyCycle", RecordWith<TallyModel>([](TallyModel& t) { t.GetIconDutyCycle() = uint8_t(1); }),
                     true},
        ResourceCase{"TallyAltText", RecordWith<TallyModel>([](TallyModel& t) { t.GetAltText() = std::string(); }), true},
        ResourceCase{"ISONew", RecordWith<ISOModel>([](ISOModel&) {}), false},
        ResourceCase{"ISOSelf", RecordWith<ISOModel>([](ISOModel& i) { i.GetSelfISO() = true; }), true},
        ResourceCase{"UPLRawDataOnly",
                     RecordWith<UPLModel>([](UPLModel& u) {
                         u.GetInputs().GetData()[0] = 1;
                         u.GetInputArray()[1].GetData()[4] = 2;
                         u.GetOutput().GetData()[13] = 3;
                     }),
                     false},
        ResourceCase{"UPLComment", RecordWith<UPLModel>([](UPLModel& u) { u.GetComment() = std::string("c"); }), true},
        ResourceCase{"UPLResourceReciprocal",
                     RecordWith<UPLResourceModel>([](UPLResourceModel& u) { u.GetReciprocal() = false; }), true},
        ResourceCase{"UPLResourceNew", RecordWith<UPLResourceModel>([](UPLResourceModel&) {}), false},
        ResourceCase{"GPIONew", RecordWith<GPIO16Model>([](GPIO16Model&) {}), false},
        ResourceCase{"GPIOIP", RecordWith<GPIO16Model>([](GPIO16Model& g) { g.GetIP() = 0x7F000001u; }), true}),
    [](const testing::TestParamInfo<ResourceCase>& info) { return std::string(info.param.name); });

TEST(ResourceModelsTest, DefaultsAndCopies)
{
    const PGMListenSourceModel pgm(4);
    EXPECT_EQ(pgm.listenSource.GetValue(), 0xFFFF);
    EXPECT_FALSE(pgm.listenSource.IsSet());
    EXPECT_TRUE(pgm.GetFunctionIndexProperty().IsSet());

    XPTFIModel xpt;
    EXPECT_EQ(xpt.force.count() + xpt.inhibit.count(), 0u);
    EXPECT_EQ(xpt.force.size() + xpt.inhibit.size(), 4800u);

    UPLModel upl(2);
    upl.GetOutput().GetData()[0] = 9;
    UPLModel copy = upl;
    EXPECT_EQ(copy, upl);
    copy.GetOutput().GetData()[0] = 8;
    EXPECT_NE(copy, upl);
}

TEST(ResourceModelsTest, OutsideIndexesAreRefused)
{
    XPTFIModel xpt;
    EXPECT_TRUE(xpt.SetForce(2399, true));
    EXPECT_TRUE(xpt.IsForced(2399));
    EXPECT_FALSE(xpt.SetForce(2400, true));
    EXPECT_FALSE(xpt.SetInhibit(65535, true));
    EXPECT_FALSE(xpt.IsInhibited(65535));
    EXPECT_EQ(xpt.force.count(), 1u);

    MADIConfigurationModel madi;
    ASSERT_NE(madi.FindChannelValue(63), nullptr);
    EXPECT_EQ(madi.FindChannelValue(64), nullptr);
    EXPECT_EQ(madi.FindChannelFlag(1000), nullptr);
    EXPECT_FALSE(madi.channelFlags[0].GetValue());
}

template <typename Panel>
void SetEverything(Panel& panel)
{
    for (auto& setup : panel.setupPages) {
        setup = uint8_t(1);
    }
    for (auto* pages : {&panel.mode1Pages, &panel.mode0Pages}) {
        for (auto& page : *pages) {
            page.keyRestricts = typename decltype(page.keyRestricts)::ValueType();
            page.pageLock = false;
            for (auto& key : page.keys) {
                key = FunctionAddressModel();
            }
        }
    }
}

template <typename Panel>
void CheckAreAllParametersSet()
{
    Panel panel(3);
    EXPECT_FALSE(panel.AreAllParametersSet());
    SetEverything(panel);
    EXPECT_TRUE(panel.AreAllParametersSet());
    panel.mode0Pages.back().keys.back().ClearIsSet();
    EXPECT_FALSE(panel.AreAllParametersSet());
    SetEverything(panel);
    panel.setupPages[0].ClearIsSet();
    EXPECT_FALSE(panel.AreAllParametersSet());
    SetEverything(panel);
    panel.mode1Pages[0].pageLock.ClearIsSet();
    EXPECT_FALSE(panel.AreAllParametersSet());
}

TEST(PanelModelsTest, AccessoryPanelsAreAllParametersSet)
{
    CheckAreAllParametersSet<TAV19Model>();
    CheckAreAllParametersSet<KORV5Model>();
    CheckAreAllParametersSet<TAV4186Model>();
    EXPECT_EQ(TAV4186Model::SLOT_COUNT * 2, 16u);
    EXPECT_EQ(TAV4186Model::PAGES_PER_MODE, 32u);
    EXPECT_EQ(TAV4186Model::KEYS_PER_PAGE, 8u);
}

TEST(PanelModelsTest, AccessoryPanelModeSelectionAndBounds)
{
    TAV19Model panel(1);
    EXPECT_EQ(panel.FindSetupPage(0, 1), &panel.setupPages[0]);
    EXPECT_EQ(panel.FindSetupPage(0, 0), &panel.setupPages[1]);
    EXPECT_EQ(panel.FindSetupPage(3, 7), &panel.setupPages[7]);
    EXPECT_EQ(panel.FindSetupPage(4, 0), nullptr);
    EXPECT_EQ(panel.FindPage(1, 2), &panel.mode1Pages[2]);
    EXPECT_EQ(panel.FindPage(5, 2), &panel.mode0Pages[2]);
    EXPECT_EQ(panel.FindPage(0, 8), nullptr);
    EXPECT_EQ(panel.mode0Pages[1].FindKey(15), &panel.mode0Pages[1].keys[15]);
    EXPECT_EQ(panel.mode0Pages[1].FindKey(16), nullptr);
    TAV4186Model tav4186;
    EXPECT_EQ(tav4186.mode1Pages[31].FindKey(8), nullptr);
    EXPECT_EQ(panel.mode1Pages[0].keys[0].GetValue(), FunctionAddressModel());
}

TEST(PanelModelsTest, MIREL6)
{
    MIREL6Model panel(2);
    EXPECT_EQ(panel.recordValue, 1);
    EXPECT_FALSE(panel.AreAllParametersSet());
    panel.modeRestricts = std::bitset<3>();
    EXPECT_FALSE(panel.AreAllParametersSet());
    for (auto& mode : panel.modes) {
        mode.activePage = uint8_t(0);
        for (auto& key : mode.keys) {
            key = MIREL6Model::NO_KEY;
        }
    }
    EXPECT_TRUE(panel.AreAllParametersSet());
    panel.modes[2].keys[63].ClearIsSet();
    EXPECT_FALSE(panel.AreAllParametersSet());

    EXPECT_EQ(panel.FindKey(1, 2, 3), &panel.modes[1].keys[35]);
    EXPECT_EQ(panel.FindKey(3, 0, 0), nullptr);
    EXPECT_EQ(panel.FindKey(0, 4, 0), nullptr);
    EXPECT_EQ(panel.FindKey(0, 0, 16), nullptr);
}

TEST(PanelModelsTest, MasterControllerMap)
{
    MasterControllerGantrelMapModel map;
    EXPECT_FALSE(map.HasOnlineMap());
    map.entries.emplace_back(false, 1, 2);
    EXPECT_TRUE(map.HasOnlineMap());
    EXPECT_EQ(map.entries[0].matrixNumber, 2);
}

} // namespace
