/*
 * Pins the keypanel type table and the functions that classify a type number. Some answers come
 * from a table row, such as key counts, family range and flags, while others are worked out from
 * the type number alone, and the two may disagree. Types without a row share row zero, so lookups
 * always give some row in these tests. The expected numbers are written out here, which makes an
 * accidental edit to the table show up as a failure.
 */
#include "model/definitions/KeypanelDefinitions.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

using namespace Kelto;
using namespace Kelto::KeypanelDefinitions;
using IntercomDefinitions::AlphaSize;

// Allows numbers without an enumerator or a table row, up to 65535.
KeypanelType KT(unsigned v) { return static_cast<KeypanelType>(v); }

TEST(KeypanelTableTest, ShapeOfTheTable)
{
    // The accessor must hand out the global table itself, not a copy, hence the comparison of
    // addresses.
    const auto& table = GetKeypanelTypeInfoTable();
    EXPECT_EQ(&table, &_keypanelTypeInfo);
    ASSERT_EQ(table.size(), 285u);
    EXPECT_EQ(table.front().GetType(), KP_UNKNOWN);
    std::set<unsigned> types;
    for (const auto& row : table) {
        // insert reports false in second when the type is already present, which turns a repeated
        // row into a failure naming its type.
        EXPECT_TRUE(types.insert(row.GetType()).second) << "duplicate row " << row.GetType();
    }
    for (unsigned missing : {51u, 146u, 147u, 148u, 157u, 158u, 159u, 160u, 58u, 254u}) {
        EXPECT_EQ(types.count(missing), 0u) << missing;
    }
}

// Rows that the table must reproduce exactly.
TEST(KeypanelTableTest, NamedRows)
{
    struct Row {
        unsigned type;
        const char* name; // nullptr: not checked
        unsigned keys;
        unsigned start;
        int first;
        int second;
        unsigned flags;
    };
    // The columns first and second form the family range, and flags are compared as raw bits so
    // that a change to any single bit is caught. Only some rows check the description; a null name
    // skips that check alone.
    const Row rows[] = {
        {0, "Unknown", 16, 0, 0, 0, 0x03C7},        {1, "None", 16, 0, -2, 1, 0x03C6},
        {2, "Virtual", 16, 0, 8, 8, 0x03C7},        {3, "Trunk Port", 16, 0, -1, 1, 0x03C9},
        {6, nullptr, 16, 0, -1, 5, 0x0041},         {7, nullptr, 16, 0, 5, 6, 0x0052},
        {8, nullptr, 16, 0, 6, 7, 0x0046},          {9, nullptr, 16, 0, 7, 6, 0x0056},
        {39, nullptr, 8, 8, -1, 19, 0x0061},        {46, "Camera Port", 16, 0, -1, 1, 0x03C1},
        {47, "Non-Data Port", 16, 0, -1, 1, 0x03C1}, {48, "IFB Port", 16, 0, -1, 1, 0x03C1},
        {108, "None", 16, 0, 22, 1, 0x0206},        {256, "Stage Announce", 16, 0, -1, 1, 0x03C9},
        {257, "Program Input", 16, 0, -1, 1, 0x03C9}, {258, "Tie Line", 16, 0, -1, 1, 0x03C9},
        {259, "2-Wire Port", 16, 0, -1, 1, 0x03C9}, {268, nullptr, 4, 0, -1, 1, 0x0041},
        {12, nullptr, 8, 8, -1, 1, 0x0061},         {41, nullptr, 6, 6, -1, 1, 0x00A1},
        {141, nullptr, 2, 0, -1, 1, 0x0041},        {293, nullptr, 9, 0, -1, 1, 0x0041},
        {300, nullptr, 9, 0, -1, 1, 0x0202},        {229, nullptr, 15, 0, -1, 1, 0x03C1},
    };
    for (const Row& r : rows) {
        const KeypanelInfo& info = GetKeypanelInfo(KT(r.type));
        EXPECT_EQ(info.GetType(), r.type);
        if (r.name != nullptr) {
            EXPECT_EQ(info.GetDescription(), r.name) << r.type;
        }
        EXPECT_EQ(info.GetNumberOfKeys(), r.keys) << r.type;
        EXPECT_EQ(info.GetStartKeyIndex(), r.start) << r.type;
        EXPECT_EQ(info.GetFamilyRange(), std::make_pair(r.first, r.second)) << r.type;
        EXPECT_EQ(static_cast<unsigned>(info.GetFlags()), r.flags) << r.type;
    }
}

TEST(KeypanelTableTest, SpecialFamiliesOccurOnceEach)
{
    // A multiset keeps repeats, so a second row with the same negative family value would raise
    // the count to 2; a plain set would hide it.
    std::multiset<int> firsts;
    for (const auto& row : GetKeypanelTypeInfoTable()) {
        firsts.insert(row.GetFamilyRange().first);
    }
    EXPECT_EQ(firsts.count(-2), 1u);
    EXPECT_EQ(firsts.count(-3), 1u);
    EXPECT_EQ(firsts.count(-4), 1u);
    EXPECT_EQ(GetKeypanelInfo(KT(18)).GetFamilyRange().first, -3);
    EXPECT_EQ(GetKeypanelInfo(KT(162)).GetFamilyRange().first, -4);
}

TEST(KeypanelTableTest, TypesWithoutRowGetRowZero)
{
    // A miss is not reported. The caller gets row zero with its 16 keys and has to compare
    // GetType() with the requested type to notice.
    for (unsigned type : {51u, 157u, 301u, 58u, 65535u}) {
        const KeypanelInfo& info = GetKeypanelInfo(KT(type));
        EXPECT_EQ(info.GetType(), KP_UNKNOWN) << type;
        EXPECT_EQ(info.GetNumberOfKeys(), 16) << type;
        EXPECT_EQ(info.GetDescription(), "Unknown") << type;
    }
}

TEST(KeypanelTableTest, MainKeypanels)
{
    // The list holds references, hence get(), and its 141 entries are fewer than the 285 table
    // rows. Its order matters: type 6 directly follows type 0.
    const auto mains = GetMainKeypanels();
    ASSERT_EQ(mains.size(), 141u);
    EXPECT_EQ(mains[0].get().GetType(), KP_UNKNOWN);
    EXPECT_EQ(mains[1].get().GetType(), KT(6));
}

TEST(KeypanelInfoTest, AlphaSizesOfRows)
{
    const KeypanelInfo& unknown = GetKeypanelInfo(KP_UNKNOWN);
    EXPECT_TRUE(unknown.SupportsAllAlphaSizes());
    EXPECT_EQ(unknown.GetDefaultAlphaSize(), AlphaSize::Unknown);

    // Builds rows that differ in their flags only, so the sizes below depend on nothing else.
    auto info = [](unsigned flags) {
        return KeypanelInfo(KP_UNKNOWN, "x", 16, 0, 0, 0, static_cast<KeypanelInfoFlags>(flags));
    };
    // Bit 0x0040 is present in all four sized cases, and one higher bit beside it decides: 0x0080
    // gives Six, 0x0100 gives Eight and 0x0200 gives EightWide. With all four bits, as in row
    // zero's 0x03C7, the default is Unknown and not the widest size. 0x02C0 lacks 0x0100 and so
    // does not support all sizes.
    EXPECT_EQ(info(0x0041).GetDefaultAlphaSize(), AlphaSize::Four);
    EXPECT_EQ(info(0x00C1).GetDefaultAlphaSize(), AlphaSize::Six);
    EXPECT_EQ(info(0x0141).GetDefaultAlphaSize(), AlphaSize::Eight);
    EXPECT_EQ(info(0x0241).GetDefaultAlphaSize(), AlphaSize::EightWide);
    EXPECT_EQ(info(0x0001).GetDefaultAlphaSize(), AlphaSize::Unknown);
    EXPECT_FALSE(info(0x02C0).SupportsAllAlphaSizes());
}

TEST(KeypanelInfoTest, UsageFromFlags)
{
    struct Row {
        unsigned flags;
        KeypanelUsage usage;
    };
    // The low bits are judged together: 0x0006 is an extension, but 0x0004 without 0x0002 is None,
    // and adding 0x0001 to 0x0006 makes it Main.
    for (const Row& r : {Row{0x0007, KeypanelUsage::Main}, Row{0x0006, KeypanelUsage::ExpansionExtension},
                         Row{0x0002, KeypanelUsage::Expansion}, Row{0x0008, KeypanelUsage::None},
                         Row{0x0004, KeypanelUsage::None}}) {
        EXPECT_EQ(GetKeypanelUsage(static_cast<KeypanelInfoFlags>(r.flags)), r.usage) << r.flags;
    }
    // The & of two flags yields another flag value, which test() turns into a bool.
    EXPECT_TRUE(test(static_cast<KeypanelInfoFlags>(0x03C9) & KeypanelInfoFlags::Software));
    EXPECT_FALSE(test(static_cast<KeypanelInfoFlags>(0x03C1) & KeypanelInfoFlags::Hide));
}

TEST(KeypanelTypeTest, AlphaSizeShownByType)
{
    struct Row {
        unsigned type;
        unsigned size;
    };
    // Many entries sit at the edges of runs, such as 29, 30 and 31, which give sizes 1, 0 and 2.
    // The second number is the raw AlphaSize value. Type 167 shows why the row cannot stand in for
    // this function: it gives 4 here, while its row's default is Four, the size with value 1.
    const Row rows[] = {{0, 0},   {5, 0},   {6, 1},   {29, 1},  {30, 0},  {31, 2},  {39, 1},  {41, 2},
                        {43, 3},  {51, 0},  {52, 4},  {58, 0},  {64, 1},  {68, 2},  {72, 3},  {100, 1},
                        {104, 2}, {107, 2}, {108, 0}, {109, 1}, {113, 2}, {121, 1}, {123, 2}, {131, 3},
                        {133, 4}, {134, 0}, {167, 4}, {172, 4}, {173, 1}, {177, 2}, {189, 1}, {190, 2},
                        {200, 4}, {201, 1}, {203, 2}, {209, 1}, {211, 2}, {229, 0}, {230, 1}, {232, 2},
                        {241, 4}, {255, 0}, {260, 1}, {263, 4}, {264, 0}, {275, 4}, {276, 0}, {277, 1},
                        {292, 4}, {293, 1}, {294, 1}, {295, 2}, {300, 4}, {301, 0}, {65535, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(GetAlphaSizeFromKeypanelType(KT(r.type)), static_cast<AlphaSize>(r.size)) << r.type;
    }
    // Independent of the row's alpha bits.
    EXPECT_EQ(GetKeypanelInfo(KT(167)).GetDefaultAlphaSize(), AlphaSize::Four);
}

TEST(KeypanelTypeTest, Classification)
{
    // The loop runs past 300 to cover numbers without a row. Conference types form three blocks of
    // four, and the middle one, 281 to 284, is also inside the TULVA range 277 to 284. Port
    // options are refused for 256 to 259 only, so even a type without a row gets true.
    for (unsigned t = 0; t <= 310; ++t) {
        const bool conference = (t >= 272 && t <= 275) || (t >= 281 && t <= 284) || (t >= 289 && t <= 292);
        EXPECT_EQ(IsConferenceModeDevice(KT(t)), conference) << t;
        EXPECT_EQ(IsTULVADevice(KT(t)), t >= 277 && t <= 284) << t;
        EXPECT_EQ(DoesKeypanelSupportPortOptions(KT(t)), !(t >= 256 && t <= 259)) << t;
    }
    // Passing true narrows the answer: 268 drops out, while 272 and 292, both in the conference
    // blocks, remain. Neither 276 nor 277 counts even with false.
    EXPECT_TRUE(IsDigitalBeltpack(KT(268), false));
    EXPECT_FALSE(IsDigitalBeltpack(KT(268), true));
    EXPECT_TRUE(IsDigitalBeltpack(KT(272), false));
    EXPECT_TRUE(IsDigitalBeltpack(KT(272), true));
    EXPECT_TRUE(IsDigitalBeltpack(KT(285), false));
    EXPECT_TRUE(IsDigitalBeltpack(KT(292), true));
    EXPECT_FALSE(IsDigitalBeltpack(KT(277), false));
    EXPECT_FALSE(IsDigitalBeltpack(KT(276), false));
    EXPECT_FALSE(IsConferenceModeDevice(KT(276)));
}

TEST(KeypanelTypeTest, PrintingAndStepping)
{
    auto print = [](KeypanelType t) {
        std::ostringstream os;
        os << t;
        return os.str();
    };
    EXPECT_EQ(print(KP_NONE), "KP_NONE");
    EXPECT_EQ(print(KP_2W_PORT), "KP_2W_PORT");
    EXPECT_EQ(print(KT(58)), "Unknown");
    EXPECT_EQ(print(KT(301)), "Unknown");
    EXPECT_EQ(GetKeypanelTypeString(KP_NONE_K), "KP_NONE_K");
    // Stepping wraps at sixteen bits, so 65535 is followed by 0.
    KeypanelType t = KT(65535);
    EXPECT_EQ(++t, KT(0));

    // Every named value prints a name of its own.
    std::set<std::string> names;
    unsigned named = 0;
    for (unsigned v = 0; v <= 300; ++v) {
        const std::string text = GetKeypanelTypeString(KT(v));
        // "Unknown" marks a number without a name, except for 0, which is counted whatever it
        // prints.
        if (text != "Unknown" || v == 0) {
            ++named;
            EXPECT_TRUE(names.insert(text).second) << text;
        }
    }
    // Of the 301 numbers tried, 8 have no name. With 293 names and 285 rows, at least 8 named
    // types have no row and fall back to row zero.
    EXPECT_EQ(named, 293u);
}

} // namespace
