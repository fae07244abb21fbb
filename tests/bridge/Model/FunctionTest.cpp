#include "FakeMatrixHost.h"
#include "Model/Function.h"

#include "../../support/NameTextCases.h"

#include <gtest/gtest.h>

#include <functional>

using namespace OrvelBridge::Model;
using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;
using Kelto::Model::FunctionModel;
using Testing::FakeMatrixHost;

namespace {

using Result = ApplyFunctionChangeResultModel::Result;
using Edit = std::function<void(FunctionModel&)>;

struct ApplyCase {
    const char* name;
    bool unicode;
    bool skipUnchanged;
    bool asciiUpper;
    bool unicodeUpper;
    Edit edit;
    bool changed;
    // What the connection sees afterwards, per alpha size 1 to 4.
    std::array<std::string, 4> view;
    // The change record's alphas afterwards ("-" for unset).
    std::array<std::string, 4> record;
    std::vector<Result> results;
};

std::ostream& operator<<(std::ostream& os, const ApplyCase& c) { return os << c.name; }

// Live names: "LIVE", "LIVE06", "LIVE0008", "Live8W".
FunctionModel LiveRecord()
{
    FunctionModel record(FunctionType::PartyLine, 4);
    record.GetAlpha(AlphaSize::Four) = std::string("LIVE");
    record.GetAlpha(AlphaSize::Six) = std::string("LIVE06");
    record.GetAlpha(AlphaSize::Eight) = std::string("LIVE0008");
    record.GetAlpha(AlphaSize::EightWide) = std::string("Live8W");
    record.GetDescription() = std::string("desc");
    return record;
}

const AlphaSize kSizes[] = {AlphaSize::Four, AlphaSize::Six, AlphaSize::Eight, AlphaSize::EightWide};

class FunctionApplyChange : public testing::TestWithParam<ApplyCase> {};

TEST_P(FunctionApplyChange, DerivedViewRecordAndResults)
{
    const ApplyCase& c = GetParam();
    FakeMatrixHost host;
    host.unicode = c.unicode;
    Function live(0, FunctionType::PartyLine, 4, &host);
    live.Update(LiveRecord());
    Function derived(0, FunctionType::PartyLine, 4, &host, &live);

    FunctionModel edit(FunctionType::PartyLine, 4);
    c.edit(edit);
    ApplyFunctionChangeResultModel change(0, edit);
    EXPECT_EQ(derived.ApplyChange(change, c.skipUnchanged, c.asciiUpper, c.unicodeUpper), c.changed);

    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(derived.GetAlpha(kSizes[i]), c.view[i]) << "view of size " << i + 1;
        const auto& alpha = change.GetModel().GetAlpha(kSizes[i]);
        EXPECT_EQ(alpha.IsSet() ? alpha.GetValue() : std::string("-"), c.record[i]) << "record of size " << i + 1;
    }
    EXPECT_EQ(change.GetResults(), c.results);
    // The live function never sees a derived edit.
    EXPECT_EQ(live.GetAlpha(AlphaSize::Four), "LIVE");
}

Edit Alphas(std::array<const char*, 4> texts)
{
    return [texts](FunctionModel& m) {
        for (std::size_t i = 0; i < 4; ++i) {
            if (texts[i] != nullptr) {
                m.GetAlpha(kSizes[i]) = std::string(texts[i]);
            }
        }
    };
}

constexpr auto P = [](FunctionParameter p, FunctionChangeResult r) { return Result{p, r}; };
using FP = FunctionParameter;
using FR = FunctionChangeResult;

// "\xC3\xA9" is e-acute; "\xF0\x9F\x98\x80" a character outside the BMP.
INSTANTIATE_TEST_SUITE_P(
    Table, FunctionApplyChange,
    testing::Values(
        ApplyCase{"plain_rename", true, false, false, false, Alphas({"AB", nullptr, nullptr, nullptr}), true,
                  {"AB", "LIVE06", "LIVE0008", "Live8W"}, {"AB", "-", "-", "-"}, {}},
        ApplyCase{"too_long_alphas_cut_with_warning", true, false, false, false,
                  Alphas({"ABCDE", "ABCDEFG", "ABCDEFGHI", nullptr}), true,
                  {"ABCD", "ABCDEF", "ABCDEFGH", "Live8W"}, {"ABCD", "ABCDEF", "ABCDEFGH", "-"},
                  {P(FP::Alpha4, FR::Warning_Trimmed), P(FP::Alpha6, FR::Warning_Trimmed),
                   P(FP::Alpha8, FR::Warning_Trimmed)}},
        ApplyCase{"ascii_upper_only_sizes_1_to_3", true, false, true, false,
                  Alphas({"ab", "cd", "ef", "gh\xC3\xA9"}), true, {"AB", "CD", "EF", "gh\xC3\xA9"},
                  {"AB", "CD", "EF", "gh\xC3\xA9"}, {}},
        ApplyCase{"unicode_upper_wide_only", true, false, false, true, Alphas({"ab", nullptr, nullptr, "gh\xC3\xA9"}),
                  true, {"ab", "LIVE06", "LIVE0008", "GH\xC3\x89"}, {"ab", "-", "-", "GH\xC3\x89"}, {}},
        ApplyCase{"wide_refused_without_unicode", false, false, false, false,
                  Alphas({nullptr, nullptr, nullptr, "NEW"}), false, {"LIVE", "LIVE06", "LIVE0008", "Live8W"},
                  {"-", "-", "-", "-"}, {P(FP::Alpha8W, FR::Failure_NotSupported)}},
        ApplyCase{"wide_cut_to_eight_units_keeps_pair_whole", true, false, false, false,
                  Alphas({nullptr, nullptr, nullptr, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xF0\x9F\x98\x80"}),
                  true, {"LIVE", "LIVE06", "LIVE0008", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
                  {"-", "-", "-", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
                  {P(FP::Alpha8W, FR::Warning_Trimmed)}},
        // 12 ASCII characters are only 12 UTF-8 bytes, but do not fit 8 UTF-16 units.
        ApplyCase{"wide_of_twelve_ascii_cut", true, false, false, false,
                  Alphas({nullptr, nullptr, nullptr, "ABCDEFGHIJKL"}), true, {"LIVE", "LIVE06", "LIVE0008", "ABCDEFGH"},
                  {"-", "-", "-", "ABCDEFGH"}, {P(FP::Alpha8W, FR::Warning_Trimmed)}},
        // Eight CJK characters take 24 UTF-8 bytes and fit exactly: no warning.
        ApplyCase{"wide_of_eight_han_kept", true, false, false, false,
                  Alphas({nullptr, nullptr, nullptr,
                          "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD"}),
                  true,
                  {"LIVE", "LIVE06", "LIVE0008",
                   "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD"},
                  {"-", "-", "-",
                   "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD"},
                  {}},
        ApplyCase{"skip_unchanged_drops_equal_value", true, true, false, false, Alphas({"LIVE", "NEW6", nullptr, nullptr}),
                  true, {"LIVE", "NEW6", "LIVE0008", "Live8W"}, {"-", "NEW6", "-", "-"}, {}},
        ApplyCase{"skip_unchanged_after_cut_compares_cut_text", true, true, false, false,
                  Alphas({"LIVEX", nullptr, nullptr, nullptr}), false, {"LIVE", "LIVE06", "LIVE0008", "Live8W"},
                  {"-", "-", "-", "-"}, {P(FP::Alpha4, FR::Warning_Trimmed)}},
        ApplyCase{"equal_value_applied_without_skip", true, false, false, false, Alphas({"LIVE", nullptr, nullptr, nullptr}),
                  true, {"LIVE", "LIVE06", "LIVE0008", "Live8W"}, {"LIVE", "-", "-", "-"}, {}}),
    [](const testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

// Every name an edit, an import or a merge sets keeps what its field holds,
// by the rule the client's fields keep too, and the results say what was
// left out and what was cut; trunked names alike.
class FunctionNameRule : public testing::TestWithParam<NameTextTest::Case> {};

TEST_P(FunctionNameRule, AnAppliedNameKeepsWhatItsFieldHolds)
{
    const NameTextTest::Case& c = GetParam();
    const AlphaSize size = c.unicode ? AlphaSize::EightWide
        : c.length == 4             ? AlphaSize::Four
        : c.length == 6             ? AlphaSize::Six
                                    : AlphaSize::Eight;
    const auto first = static_cast<uint8_t>(FP::Alpha4) + static_cast<uint8_t>(size) - 1;
    for (const bool remote : {false, true}) {
        SCOPED_TRACE(remote ? "trunked" : "name");
        FakeMatrixHost host;
        host.unicode = true;
        Function live(0, FunctionType::Port, 0, &host);
        Function derived(0, FunctionType::Port, 0, &host, &live);
        FunctionModel edit(FunctionType::Port, 0);
        (remote ? edit.GetRemoteAlpha(size) : edit.GetAlpha(size)) = std::string(c.text);
        ApplyFunctionChangeResultModel change(0, edit);
        derived.ApplyChange(change, false, false, false);
        EXPECT_EQ(remote ? derived.GetRemoteAlpha(size) : derived.GetAlpha(size), c.kept);
        const auto parameter = static_cast<FunctionParameter>(first + (remote ? 4 : 0));
        std::vector<Result> expected;
        if (*c.leftOut != '\0')
            expected.push_back(P(parameter, FR::Warning_UnicodeAlphaIgnored));
        if (c.hidden || c.cut)
            expected.push_back(P(parameter, FR::Warning_Trimmed));
        EXPECT_EQ(change.GetResults(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FunctionNameRule, testing::ValuesIn(NameTextTest::kCases),
                         [](const testing::TestParamInfo<NameTextTest::Case>& info) { return std::string(info.param.name); });

class FunctionEdits : public testing::Test {
protected:
    FunctionEdits() { live.Update(LiveRecord()); }

    FakeMatrixHost host;
    Function live{0, FunctionType::PartyLine, 4, &host};
    Function derived{0, FunctionType::PartyLine, 4, &host, &live};
};

TEST_F(FunctionEdits, ChangesListOnlyWhatDiffersFromLive)
{
    FunctionModel edit(FunctionType::PartyLine, 4);
    edit.GetAlpha(AlphaSize::Four) = std::string("LIVE");
    edit.GetDescription() = std::string("other");
    edit.LatchDisable() = true;
    ApplyFunctionChangeResultModel change(0, edit);
    derived.ApplyChange(change, false, false, false);

    const auto changes = derived.GenerateModelChanges();
    ASSERT_TRUE(changes.has_value());
    EXPECT_FALSE(changes->GetAlpha(AlphaSize::Four).IsSet());
    EXPECT_EQ(changes->GetDescription().GetValue(), "other");
    EXPECT_TRUE(changes->LatchDisable().IsSet());
    EXPECT_FALSE(live.GenerateModelChanges().has_value());
}

TEST_F(FunctionEdits, ClearRestoresLiveValuesOfPendingFieldsOnly)
{
    FunctionModel edit(FunctionType::PartyLine, 4);
    edit.GetAlpha(AlphaSize::Six) = std::string("NEW6");
    edit.GetDescription() = std::string("other");
    ApplyFunctionChangeResultModel change(0, edit);
    derived.ApplyChange(change, false, false, false);

    const FunctionModel restored = derived.ClearChangeFlags();
    EXPECT_EQ(restored.GetIndex(), 4);
    EXPECT_EQ(restored.GetAlpha(AlphaSize::Six).GetValue(), "LIVE06");
    EXPECT_EQ(restored.GetDescription().GetValue(), "desc");
    EXPECT_FALSE(restored.GetAlpha(AlphaSize::Four).IsSet());
    EXPECT_FALSE(restored.LatchDisable().IsSet());
    EXPECT_EQ(derived.GetAlpha(AlphaSize::Six), "LIVE06");
    EXPECT_FALSE(derived.GenerateModelChanges().has_value());
}

TEST_F(FunctionEdits, CopyIsAnUndoSnapshot)
{
    const Function before = derived;
    FunctionModel edit(FunctionType::PartyLine, 4);
    edit.GetAlpha(AlphaSize::Four) = std::string("NEW");
    ApplyFunctionChangeResultModel change(0, edit);
    Function after = derived;
    ASSERT_TRUE(after.ApplyChange(change, false, false, false));

    EXPECT_TRUE(derived.Update(after));
    EXPECT_EQ(derived.GetAlpha(AlphaSize::Four), "NEW");
    EXPECT_FALSE(derived.Update(after));
    EXPECT_TRUE(derived.Update(before));
    EXPECT_EQ(derived.GetAlpha(AlphaSize::Four), "LIVE");
}

TEST_F(FunctionEdits, AnyAlphaSetAndNotEmpty)
{
    EXPECT_TRUE(derived.IsAnyAlphaSetAndNotEmpty());
    Function empty(0, FunctionType::PartyLine, 5, &host);
    EXPECT_FALSE(empty.IsAnyAlphaSetAndNotEmpty());
}

} // namespace

namespace {

TEST(FunctionPlaceholders, NullFunctionShowsPlaceholderUntilNamed)
{
    FakeMatrixHost host;
    Function live(0, FunctionType::PartyLine, 4, &host);
    FunctionModel record(FunctionType::PartyLine, 4);
    record.SetIsNull(true);
    live.Update(record);
    Function derived(0, FunctionType::PartyLine, 4, &host, &live);
    EXPECT_EQ(derived.GetAlpha(AlphaSize::Four), "PL05");
    EXPECT_EQ(derived.GetAlpha(AlphaSize::EightWide), "PL05");

    host.tarn = true;
    Function port(0, FunctionType::Port, 48, &host);
    FunctionModel portRecord(FunctionType::Port, 48);
    portRecord.SetIsNull(true);
    port.Update(portRecord);
    EXPECT_EQ(port.GetAlpha(AlphaSize::Six), "TARN");
    // A placeholder is not a name.
    EXPECT_FALSE(derived.IsAnyAlphaSetAndNotEmpty());

    FunctionModel named(FunctionType::PartyLine, 4);
    named.GetAlpha(AlphaSize::Four) = std::string("CAM");
    live.Update(named);
    EXPECT_EQ(derived.GetAlpha(AlphaSize::Four), "CAM");
    EXPECT_TRUE(derived.IsAnyAlphaSetAndNotEmpty());
    // An edit to empty text hides the live name.
    FunctionModel cleared(FunctionType::PartyLine, 4);
    cleared.GetAlpha(AlphaSize::Four) = std::string();
    ApplyFunctionChangeResultModel change(0, cleared);
    derived.ApplyChange(change, false, false, false);
    EXPECT_FALSE(derived.IsAnyAlphaSetAndNotEmpty());
}

} // namespace
