/*
 * Pins down how a preview item turns its change type into a printed name and an effective function
 * type, what its constructors leave in fields they are not given, and how a list of items becomes
 * strings. A parameterised test runs once per table row and builds its item from a raw integer, so
 * values such as -3 can be tried too. The plain tests build their own items, and no state passes
 * between tests.
 */
#include "Utility/PreviewChangeItem.h"

#include <gtest/gtest.h>

#include <sstream>

using IntercomDefinitions::FunctionType;
using OrvelBridge::PreviewChangeItem;
using ChangeType = PreviewChangeItem::ChangeType;

namespace {

// Plain integers tie the table to the numeric values of both enums, so renumbering an enumerator
// makes a row fail.
struct TypeRow {
    int type;
    const char* printed;
    int effectiveFunctionType; // for an item stored with function type 9
};

class ChangeTypeTable : public ::testing::TestWithParam<TypeRow> {};

TEST_P(ChangeTypeTable, PrintedNameAndEffectiveFunctionType)
{
    const TypeRow& row = GetParam();
    // Each row stores the same function type, so an expected 9 means the stored value came
    // through, and another number means the change type decided: type 6 yields 1 although 9 is
    // stored.
    const PreviewChangeItem item(static_cast<ChangeType>(row.type), FunctionType::UPLResource, 3, "x");
    std::ostringstream printed;
    printed << item.GetType();
    EXPECT_EQ(printed.str(), row.printed);
    EXPECT_EQ(static_cast<int>(item.GetEffectiveFunctionType()), row.effectiveFunctionType);
}

// Types 1 to 3 share one name and keep the stored function type. Type 11 has its own name but
// still yields 255, like the rows printed as Unspecified.
INSTANTIATE_TEST_SUITE_P(AllTypes, ChangeTypeTable,
                         ::testing::Values(TypeRow{0, "Unspecified", 255}, TypeRow{1, "Function", 9},
                                           TypeRow{2, "Function", 9}, TypeRow{3, "Function", 9},
                                           TypeRow{4, "Port", 0}, TypeRow{5, "Port", 0},
                                           TypeRow{6, "PartyLine", 1}, TypeRow{7, "IFB", 2},
                                           TypeRow{8, "SL", 3}, TypeRow{9, "IFBSL", 14}, TypeRow{10, "AG", 13},
                                           TypeRow{11, "Configuration", 255}, TypeRow{12, "Unspecified", 255},
                                           TypeRow{13, "Unspecified", 255}, TypeRow{14, "Unspecified", 255},
                                           TypeRow{-3, "Unspecified", 255}),
                         [](const auto& info) {
                             // GoogleTest wants unique names without signs such as a minus, so the
                             // row's position is used: the row for -3 is Type15.
                             return "Type" + std::to_string(info.index);
                         });

TEST(PreviewChangeItem, ConstructorsFillWhatTheyAreNotGivenWithNone)
{
    const PreviewChangeItem plain(ChangeType::Configuration, "a");
    EXPECT_EQ(plain.GetFunctionType(), FunctionType::NotSet);
    EXPECT_EQ(plain.GetItemIndex(), -1);
    EXPECT_EQ(plain.GetPageIndex(), 255);
    EXPECT_EQ(plain.GetText(), "a");

    const PreviewChangeItem indexed(ChangeType::PartyLine, 7, "b");
    EXPECT_EQ(indexed.GetItemIndex(), 7);
    EXPECT_EQ(indexed.GetFunctionType(), FunctionType::NotSet);
    EXPECT_EQ(indexed.GetPageIndex(), 255);

    const PreviewChangeItem function(ChangeType::Function, FunctionType::IFB, 2, "c");
    EXPECT_EQ(function.GetFunctionType(), FunctionType::IFB);
    EXPECT_EQ(function.GetItemIndex(), 2);
    EXPECT_EQ(function.GetPageIndex(), 255);

    // The explicit uint8_t makes the 3 a page index; the fields not passed must still read as
    // unset.
    const PreviewChangeItem paged(ChangeType::Port, 4, uint8_t{3}, "d");
    EXPECT_EQ(paged.GetItemIndex(), 4);
    EXPECT_EQ(paged.GetPageIndex(), 3);
    EXPECT_EQ(paged.GetFunctionType(), FunctionType::NotSet);
}

TEST(PreviewChangeItem, ToStringListKeepsTheItemsOrder)
{
    // The order z, a, m is neither ascending nor descending, so a conversion that sorted would be
    // noticed.
    const std::vector<PreviewChangeItem> items{{ChangeType::Port, 1, "z"},
                                               {ChangeType::Configuration, "a"},
                                               {ChangeType::IFB, 0, "m"}};
    EXPECT_EQ(PreviewChangeItem::ToStringList(items), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_TRUE(PreviewChangeItem::ToStringList({}).empty());
}

} // namespace
