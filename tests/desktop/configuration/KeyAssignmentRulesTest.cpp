/*
 * Checks the rules that decide which assignment fits which key, and the keypanel layout lookups,
 * by calling them directly with plain numbers. No dispatcher, context or bridge takes part: the
 * entities are built on the spot and handed to the validators as raw pointers. Most tests are
 * tables in which neighbouring rows differ in one input, so a changed rule shows up as one named
 * row.
 */
#include "AllEntities.h"
#include "handlers/porteditor/DeviceViewService.h"
#include "view/KeyAssignmentRules.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zorvan_desktopclient;
using view::KeyAssignmentValidator;
using view::KeypanelValidator;

namespace {

// Role numbers as passed to setRole(). They must match the values the validators compare against.
constexpr int PointToPoint = 0;
constexpr int PartyLine = 1;
constexpr int SpecialList = 3;
constexpr int Special = 6;

// Returns the owning pointer. A call such as resource(...).data() inside an expectation is valid
// only until that full expression ends; keep the result in a variable to use it longer.
QSharedPointer<KeyAssignmentResource> resource(int role, int number)
{
    auto r = KeyAssignmentResource::build();
    r->setRole(role);
    r->setKeyAssignmentIndex(number);
    return r;
}

} // namespace

TEST(KeyAssignmentRulesTest, SpecialFunctionsByKeyPositionAndLevel)
{
    struct Case {
        int function;
        bool talk;
        int key;
        int level;
        bool valid;
    };
    // Position, level and direction each matter for some functions. Function 2 on talk is refused
    // on key 0, accepted on key 3 at level 0 and refused there at level 1. Function 7 is the
    // reverse for levels: refused at 0, accepted at 1. On listen, 8 and 6 pass while 2 does not.
    for (const Case& c : {Case{2, true, 0, 0, false}, Case{2, true, 3, 0, true}, Case{2, true, 3, 1, false},
                          Case{1, true, 0, 2, true}, Case{7, true, 1, 0, false}, Case{7, true, 1, 1, true},
                          Case{9, true, 1, -1, true}, Case{12, true, 1, 1, false}, Case{3, true, 1, 0, false},
                          Case{8, false, 1, 0, true}, Case{2, false, 1, 0, false}, Case{6, false, 1, 0, true}}) {
        auto r = resource(Special, c.function);
        EXPECT_EQ(KeyAssignmentValidator::IsAssignmentValid(r.data(), c.talk, c.key, c.level), c.valid)
            << c.function << (c.talk ? " talk" : " listen") << " key " << c.key << " level " << c.level;
    }
    // Every other resource type fits every key.
    EXPECT_TRUE(KeyAssignmentValidator::IsAssignmentValid(resource(PartyLine, 99).data(), false, 0, 0));
}

TEST(KeyAssignmentRulesTest, ConferenceHardwareTakesFewAssignments)
{
    constexpr int Conference = 273;
    constexpr int Other = 276;
    EXPECT_FALSE(KeyAssignmentValidator::IsConferenceKeypanelType(Other));
    EXPECT_TRUE(KeyAssignmentValidator::IsConferenceKeypanelType(289));
    auto pl = resource(PartyLine, 1);
    auto autoTable = resource(Special, 8);
    auto allCall = resource(Special, 2);
    // The last argument turns the verdict around: the party line passes with true and fails with
    // false, while special function 8 does the opposite.
    EXPECT_TRUE(KeyAssignmentValidator::IsAssignmentValidByHardwareTypes(pl.data(), Conference, true));
    EXPECT_FALSE(KeyAssignmentValidator::IsAssignmentValidByHardwareTypes(pl.data(), Conference, false));
    EXPECT_FALSE(KeyAssignmentValidator::IsAssignmentValidByHardwareTypes(autoTable.data(), Conference, true));
    EXPECT_TRUE(KeyAssignmentValidator::IsAssignmentValidByHardwareTypes(autoTable.data(), Conference, false));
    EXPECT_TRUE(KeyAssignmentValidator::IsAssignmentValidByHardwareTypes(allCall.data(), Conference, true));
    EXPECT_FALSE(KeyAssignmentValidator::IsAssignmentValidByHardwareTypes(resource(PointToPoint, 1).data(), Conference, true));
    // The same pair that type 273 refused above is accepted here, so the limits apply to
    // conference types alone.
    EXPECT_TRUE(KeyAssignmentValidator::IsAssignmentValidByHardwareTypes(pl.data(), Other, false));
}

TEST(KeyAssignmentRulesTest, DimUnderASpecialListNeedsLeaveListenActive)
{
    auto dim = resource(Special, 7);
    // The second argument is the role of the parent assignment. The flag matters under a special
    // list, but a party line parent refuses function 7 even with the flag set. Function 8 passes
    // under that parent, so the restriction belongs to function 7.
    EXPECT_TRUE(KeyAssignmentValidator::IsDIMAssignmentValid(dim.data(), PointToPoint, false));
    EXPECT_TRUE(KeyAssignmentValidator::IsDIMAssignmentValid(dim.data(), SpecialList, true));
    EXPECT_FALSE(KeyAssignmentValidator::IsDIMAssignmentValid(dim.data(), SpecialList, false));
    EXPECT_FALSE(KeyAssignmentValidator::IsDIMAssignmentValid(dim.data(), PartyLine, true));
    EXPECT_TRUE(KeyAssignmentValidator::IsDIMAssignmentValid(resource(Special, 8).data(), PartyLine, false));
}

TEST(KeyAssignmentRulesTest, TheFilterProxiesAskTheValidatorFromTheStart)
{
    const auto& rules = view::keyAssignmentRules();
    auto allCall = resource(Special, 2);
    // Both expectations are refusals, so rules that simply accepted everything until someone
    // installed the validator would fail here.
    EXPECT_FALSE(rules.isAssignmentValid(allCall.data(), true, 0, 0));
    EXPECT_FALSE(rules.isAssignmentValidByHardwareTypes(resource(Special, 3).data(), 274, true));
}

TEST(KeyAssignmentRulesTest, SetupPages)
{
    // Neither argument decides alone: a second argument of 0 gives true for 5 but false for 258.
    EXPECT_TRUE(KeypanelValidator::HasSetupPages(5, 0));
    EXPECT_FALSE(KeypanelValidator::HasSetupPages(5, 3));
    EXPECT_FALSE(KeypanelValidator::HasSetupPages(258, 0));
    EXPECT_TRUE(KeypanelValidator::HasSetupPages(258, 5));
}

TEST(DeviceViewServiceTest, FormFactorsAndSupportedModels)
{
    struct Case {
        int model;
        int rows;
        int columns;
        bool supported;
    };
    // Having a form factor does not imply support: model 57 has 2 rows and 2 columns, yet device
    // view is refused. Models without a form factor report 0 by 0.
    for (const Case& c : {Case{209, 2, 8, true}, Case{57, 2, 2, false}, Case{295, 3, 3, true}, Case{0, 0, 0, false},
                          Case{276, 0, 0, false}, Case{226, 1, 4, true}}) {
        const auto formFactor = DeviceViewService::GetFormFactor(static_cast<KeyPanelType::Type>(c.model));
        EXPECT_EQ(DeviceViewService::getRowsFromFormFactor(formFactor), c.rows) << c.model;
        EXPECT_EQ(DeviceViewService::getColumnsFromFormFactor(formFactor), c.columns) << c.model;
        EXPECT_EQ(DeviceViewService::IsDeviceViewModeSupported(static_cast<KeyPanelType::Type>(c.model)), c.supported) << c.model;
    }
    EXPECT_FALSE(KeyAssignmentValidator::IsConferenceKeypanelType(276));
}

TEST(DeviceViewServiceTest, SparseSetupPages)
{
    struct Case {
        std::vector<int> pages;  // setup page index of each keypanel, -1 for none
        bool sparse;
    };
    // A page is sparse when a keypanel without one comes before a keypanel that has one. {0, -1,
    // 2} has such a gap and {-1, -1, 3} starts with one, while the trailing -1 in {0, 1, -1}
    // leaves no gap. An empty port is not sparse.
    for (const Case& c : {Case{{}, false}, Case{{0, -1, 2}, true}, Case{{0, 1, -1}, false}, Case{{0, 1}, false},
                          Case{{-1, -1, 3}, true}}) {
        auto port = Port::build();
        for (int index : c.pages) {
            auto keyPanel = KeyPanel::build();
            // A keypanel without a page still gets a SetupPage object, with index -1, so this
            // table does not cover a null page.
            auto page = SetupPage::build();
            page->setSetupPageIndex(index);
            keyPanel->setSetupPage(page);
            port->keyPanels()->append(keyPanel);
        }
        EXPECT_EQ(DeviceViewService::HasSparseSetupPageConfiguration(*port), c.sparse) << ::testing::PrintToString(c.pages);
    }
}
