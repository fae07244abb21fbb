#include "model/records/FunctionAddressModel.h"
#include "model/records/FunctionListModel.h"
#include "model/records/FunctionModel.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Kelto::Model;
using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;
using IntercomDefinitions::Restriction;

FunctionType FT(unsigned v) { return static_cast<FunctionType>(v); }

bool AnythingSet(const FunctionModel& f)
{
    bool set = f.GetDescription().IsSet() || f.GetEnhancedDescription().IsSet() ||
               f.GetExtendedDescription().IsSet() || f.IsLocalScrollable().IsSet() ||
               f.IsUniversalScrollable().IsSet() || f.IsKeltoScrollable().IsSet() || f.IsTAVScrollable().IsSet() ||
               f.LatchDisable().IsSet() || f.GetBackgroundColor().IsSet() || f.GetTextColor().IsSet();
    for (AlphaSize s = AlphaSize::Four; s <= AlphaSize::EightWide; ++s) {
        set = set || f.GetAlpha(s).IsSet() || f.GetRemoteAlpha(s).IsSet() || f.GetAlpha(s).IsDuplicate().IsSet();
    }
    return set;
}

TEST(FunctionModelTest, NewRecordHasNothingSet)
{
    FunctionModel f(FunctionType::Port, 7);
    EXPECT_EQ(f.GetFunctionType(), FunctionType::Port);
    EXPECT_EQ(f.GetIndex(), 7);
    EXPECT_FALSE(AnythingSet(f));
    EXPECT_FALSE(f.IsNull());
    EXPECT_EQ(*f.GetAlpha(AlphaSize::Four), "");
}

TEST(FunctionModelTest, AlphaSizeOutsideOneToFourThrows)
{
    FunctionModel f(FunctionType::Port, 0);
    EXPECT_THROW(f.GetAlpha(AlphaSize::Default), std::out_of_range);
    EXPECT_THROW(f.GetAlpha(AlphaSize::Unknown), std::out_of_range);
    EXPECT_THROW(f.GetRemoteAlpha(static_cast<AlphaSize>(5)), std::out_of_range);
    EXPECT_NO_THROW(f.GetRemoteAlpha(AlphaSize::EightWide));

    // Sizes from outside are refused without an exception.
    EXPECT_EQ(f.FindAlpha(AlphaSize::Default), nullptr);
    EXPECT_EQ(f.FindRemoteAlpha(AlphaSize::Unknown), nullptr);
    EXPECT_EQ(f.FindAlpha(AlphaSize::Six), &f.GetAlpha(AlphaSize::Six));
    EXPECT_EQ(f.FindRemoteAlpha(AlphaSize::Four), &f.GetRemoteAlpha(AlphaSize::Four));
}

TEST(FunctionModelTest, SetScrollables)
{
    struct Case {
        unsigned restrictions;
        unsigned mask;
        // -1 untouched (not set), 0 false, 1 true: local, universal, Kelto, TAV
        int expected[4];
    };
    const Case cases[] = {
        {0x05, 0x0F, {0, 1, 0, 1}},
        {0x05, 0x02, {-1, 1, -1, -1}},
        {0x0F, 0x05, {0, -1, 0, -1}},
        {0x00, 0x00, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        FunctionModel f(FunctionType::Port, 0);
        f.LatchDisable() = true;
        f.SetScrollables(static_cast<Restriction>(c.restrictions), static_cast<Restriction>(c.mask));
        const Property<bool>* permissions[] = {&f.IsLocalScrollable(), &f.IsUniversalScrollable(),
                                               &f.IsKeltoScrollable(), &f.IsTAVScrollable()};
        for (int i = 0; i < 4; ++i) {
            if (c.expected[i] < 0) {
                EXPECT_FALSE(permissions[i]->IsSet()) << c.restrictions << "/" << c.mask << " " << i;
            } else {
                EXPECT_TRUE(permissions[i]->IsSet()) << c.restrictions << "/" << c.mask << " " << i;
                EXPECT_EQ(permissions[i]->GetValue(), c.expected[i] == 1) << c.restrictions << "/" << c.mask << " " << i;
            }
        }
        EXPECT_TRUE(f.LatchDisable().GetValue());
    }
}

TEST(FunctionModelTest, UpdateCopiesOnlySetFields)
{
    FunctionModel own(FunctionType::IFB, 3);
    own.GetAlpha(AlphaSize::Four) = std::string("OLD");
    own.GetAlpha(AlphaSize::Four).SetDuplicate(true);
    own.GetDescription() = std::string("kept");
    own.GetTextColor() = 0x112233u;

    FunctionModel other(FunctionType::Port, 9);
    other.GetAlpha(AlphaSize::Four) = std::string("NEW");
    other.GetRemoteAlpha(AlphaSize::Eight) = std::string("REMOTE");
    other.IsTAVScrollable() = false;
    other.GetBackgroundColor() = 0xABCDEFu;
    other.SetIsNull(true);

    own.Update(other);
    EXPECT_EQ(*own.GetAlpha(AlphaSize::Four), "NEW");
    EXPECT_TRUE(own.GetAlpha(AlphaSize::Four).IsDuplicate().GetValue());
    EXPECT_EQ(*own.GetRemoteAlpha(AlphaSize::Eight), "REMOTE");
    EXPECT_FALSE(own.GetAlpha(AlphaSize::Six).IsSet());
    EXPECT_EQ(own.GetDescription().GetValue(), "kept");
    EXPECT_TRUE(own.GetDescription().IsSet());
    EXPECT_TRUE(own.IsTAVScrollable().IsSet());
    EXPECT_EQ(own.GetBackgroundColor().GetValue(), 0xABCDEFu);
    EXPECT_EQ(own.GetTextColor().GetValue(), 0x112233u);
    EXPECT_EQ(own.GetFunctionType(), FunctionType::IFB);
    EXPECT_EQ(own.GetIndex(), 3);
    EXPECT_FALSE(own.IsNull());
}

TEST(FunctionModelTest, ClearParametersUnsetsEverything)
{
    FunctionModel f(FunctionType::Port, 4);
    for (AlphaSize s = AlphaSize::Four; s <= AlphaSize::EightWide; ++s) {
        f.GetAlpha(s) = std::string("A");
        f.GetAlpha(s).SetDuplicate(true);
        f.GetRemoteAlpha(s) = std::string("B");
    }
    f.GetDescription() = std::string("d");
    f.GetExtendedDescription() = std::string("e");
    f.SetScrollables(Restriction::None, static_cast<Restriction>(0x0F));
    f.LatchDisable() = true;
    f.GetBackgroundColor() = 5u;
    f.SetIsNull(true);

    f.ClearParameters();
    EXPECT_FALSE(AnythingSet(f));
    EXPECT_EQ(*f.GetAlpha(AlphaSize::Six), "");
    EXPECT_FALSE(f.GetAlpha(AlphaSize::Six).IsDuplicate().GetValue());
    EXPECT_FALSE(f.IsLocalScrollable().GetValue());
    EXPECT_EQ(f.GetBackgroundColor().GetValue(), 0u);
    EXPECT_FALSE(f.IsNull());
    EXPECT_EQ(f, FunctionModel(FunctionType::Port, 4));
}

TEST(FunctionListModelTest, SetFunctionKeepsExistingRecord)
{
    FunctionListModel list(FunctionType::Port);
    FunctionModel first(FunctionType::Port, 1);
    first.GetDescription() = std::string("first");
    EXPECT_TRUE(list.SetFunction(1, first).second);
    FunctionModel second(FunctionType::Port, 1);
    second.GetDescription() = std::string("second");
    const auto result = list.SetFunction(1, second);
    EXPECT_FALSE(result.second);
    EXPECT_EQ(result.first->second.GetDescription().GetValue(), "first");
    EXPECT_THROW(list.GetFunction(2), std::out_of_range);
}

TEST(FunctionListModelTest, UpdateMergesFunctionsAndColours)
{
    FunctionListModel own(FunctionType::Port);
    own.SetFunction(0, FunctionModel(FunctionType::Port, 0));
    own.SetFunction(1, FunctionModel(FunctionType::Port, 1));
    own.GetExpectedCount() = uint16_t(2);

    FunctionListModel other(FunctionType::IFB);
    FunctionModel change(FunctionType::Port, 1);
    change.GetAlpha(AlphaSize::Four) = std::string("P1");
    other.SetFunction(1, change);
    other.GetTextColor() = 0xFFu;

    own.Update(other);
    EXPECT_EQ(*own.GetFunction(1).GetAlpha(AlphaSize::Four), "P1");
    EXPECT_FALSE(own.GetFunction(0).GetAlpha(AlphaSize::Four).IsSet());
    EXPECT_EQ(own.GetTextColor().GetValue(), 0xFFu);
    EXPECT_FALSE(own.GetBackgroundColor().IsSet());
    EXPECT_EQ(own.GetExpectedCount().GetValue(), 2);
    EXPECT_EQ(own.GetFunctionType(), FunctionType::Port);
}

TEST(FunctionListModelTest, UpdateWithAbsentIndexStopsThere)
{
    FunctionListModel own(FunctionType::Port);
    own.SetFunction(0, FunctionModel(FunctionType::Port, 0));
    FunctionListModel other(FunctionType::Port);
    FunctionModel known(FunctionType::Port, 0);
    known.GetDescription() = std::string("merged");
    other.SetFunction(0, known);
    other.SetFunction(5, FunctionModel(FunctionType::Port, 5));
    other.GetTextColor() = 1u;
    EXPECT_THROW(own.Update(other), std::out_of_range);
    EXPECT_EQ(own.GetFunction(0).GetDescription().GetValue(), "merged");
    EXPECT_FALSE(own.GetTextColor().IsSet());
}

TEST(MatrixModelTest, GetOrCreateFunctionListKeepsExisting)
{
    MatrixModel matrix;
    FunctionListModel& list = matrix.GetOrCreateFunctionList(FunctionType::IFB);
    list.SetFunction(3, FunctionModel(FunctionType::IFB, 3));
    list.GetBackgroundColor() = 7u;
    FunctionListModel& again = matrix.GetOrCreateFunctionList(FunctionType::IFB);
    EXPECT_EQ(&list, &again);
    EXPECT_EQ(again.GetFunctions().size(), 1u);
    EXPECT_EQ(again.GetBackgroundColor().GetValue(), 7u);
    EXPECT_EQ(again.GetFunctionType(), FunctionType::IFB);

    MatrixModel copy = matrix;
    EXPECT_EQ(copy, matrix);
    copy.GetOrCreateFunctionList(FunctionType::IFB).GetFunction(3).SetIsNull(true);
    EXPECT_NE(copy, matrix);
}

TEST(FunctionAddressModelTest, OrderAndEquality)
{
    const FunctionAddressModel a(0, FT(0), 1);
    const FunctionAddressModel b(0, FT(255), 0);
    const FunctionAddressModel c(1, FT(0), 0);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_LT(a, c);
    EXPECT_FALSE(b < a);
    EXPECT_NE(FunctionAddressModel(0, FT(1), 5), FunctionAddressModel(0, FT(1), 6));
    EXPECT_EQ(FunctionAddressModel(), FunctionAddressModel(0, FT(255), 0));
}

} // namespace
