#include "FakeMatrixHost.h"
#include "Model/BridgeMatrix.h"

#include <gtest/gtest.h>

#include <thread>

using namespace OrvelBridge::Model;
using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;
using Kelto::Model::FunctionModel;
using Testing::FakeMatrixHost;

namespace {

// Live matrix 0 with names given per (type, index): alpha size 1 text.
class BridgeMatrixDuplicates : public testing::Test {
protected:
    void Name(FunctionType type, uint16_t index, const std::string& alpha4, const std::string& remote4 = "")
    {
        FunctionModel record(type, index);
        record.GetAlpha(AlphaSize::Four) = alpha4;
        if (!remote4.empty()) {
            record.GetRemoteAlpha(AlphaSize::Four) = remote4;
        }
        live.CreateOrGetFunctionList(type).Update(&record);
    }

    // Rename on the derived matrix the way the resource handler does.
    std::vector<FunctionModel> Rename(FunctionType type, uint16_t index, const std::string& alpha4)
    {
        Function& function = derived.GetFunctionList(type)->CreateOrGetFunction(index);
        const std::vector<std::string> old{function.GetAlpha(AlphaSize::Four)};
        FunctionModel edit(type, index);
        edit.GetAlpha(AlphaSize::Four) = alpha4;
        ApplyFunctionChangeResultModel change(0, edit);
        function.ApplyChange(change, false, false, false);
        std::vector<FunctionModel> found;
        derived.UpdateAllDuplicateAlphas(found, function, change.GetModel(), old, {alpha4});
        lastChange = change.GetModel();
        return found;
    }

    bool Flag(FunctionType type, uint16_t index)
    {
        const auto& flag = derived.GetFunctionList(type)->GetFunction(index)->GetAlphaDuplicate(AlphaSize::Four);
        return flag.IsSet() && flag.GetValue();
    }

    FakeMatrixHost host;
    BridgeMatrix live{0, &host};
    BridgeMatrix derived{0, &host, &live};
    FunctionModel lastChange{FunctionType::NotSet, 0};
};

std::vector<std::pair<FunctionType, uint16_t>> Addresses(const std::vector<FunctionModel>& records)
{
    std::vector<std::pair<FunctionType, uint16_t>> addresses;
    for (const auto& r : records) {
        addresses.emplace_back(r.GetFunctionType(), r.GetIndex());
    }
    return addresses;
}

TEST_F(BridgeMatrixDuplicates, GlobalCheckListsEachFunctionThenItsLaterMatches)
{
    Name(FunctionType::Port, 1, "AAAA");
    Name(FunctionType::Port, 2, "BB");
    Name(FunctionType::PartyLine, 0, "AAAA");
    Name(FunctionType::IFB, 7, "AAAA");

    const auto result = derived.ExecuteGlobalDuplicateCheck();
    using P = std::pair<FunctionType, uint16_t>;
    // IFB 7 was flagged by port 1's pass, so the party line's pass finds nothing new.
    EXPECT_EQ(Addresses(result), (std::vector<P>{{FunctionType::Port, 1}, {FunctionType::PartyLine, 0},
                                                 {FunctionType::IFB, 7}}));
    EXPECT_TRUE(Flag(FunctionType::Port, 1));
    EXPECT_TRUE(Flag(FunctionType::PartyLine, 0));
    EXPECT_TRUE(Flag(FunctionType::IFB, 7));
    EXPECT_FALSE(Flag(FunctionType::Port, 2));
    EXPECT_TRUE(derived.GetFunctionList(FunctionType::Port)->GetFunction(2)->GetAlphaDuplicate(AlphaSize::Four).IsSet());
}

TEST_F(BridgeMatrixDuplicates, PortAndInputAlphaOfOneIndexAreOneResource)
{
    host.inputAlphas = true;
    Name(FunctionType::Port, 3, "MIC");
    Name(FunctionType::InputAlpha, 3, "MIC");
    EXPECT_TRUE(derived.ExecuteGlobalDuplicateCheck().empty());
    EXPECT_FALSE(derived.HasDuplicateAlpha(FunctionType::Port, 3, "MIC"));
    Name(FunctionType::InputAlpha, 4, "MIC");
    EXPECT_TRUE(derived.HasDuplicateAlpha(FunctionType::Port, 3, "MIC"));
}

TEST_F(BridgeMatrixDuplicates, RemoteAlphasOnlyWithTrunkInspection)
{
    Name(FunctionType::Port, 1, "A", "RX");
    Name(FunctionType::Port, 2, "B", "RX");
    EXPECT_TRUE(derived.ExecuteGlobalDuplicateCheck().empty());
    host.trunkInspect = true;
    EXPECT_EQ(derived.ExecuteGlobalDuplicateCheck().size(), 2u);
}

TEST_F(BridgeMatrixDuplicates, RenameMovesFlagsAndReportsOthersWhoseFlagsChanged)
{
    Name(FunctionType::Port, 1, "AAAA");
    Name(FunctionType::Port, 2, "BB");
    Name(FunctionType::PartyLine, 0, "AAAA");
    derived.ExecuteGlobalDuplicateCheck();

    const auto found = Rename(FunctionType::PartyLine, 0, "BB");
    using P = std::pair<FunctionType, uint16_t>;
    EXPECT_EQ(Addresses(found), (std::vector<P>{{FunctionType::Port, 1}, {FunctionType::Port, 2}}));
    EXPECT_FALSE(Flag(FunctionType::Port, 1));
    EXPECT_TRUE(Flag(FunctionType::Port, 2));
    EXPECT_TRUE(Flag(FunctionType::PartyLine, 0));
    EXPECT_TRUE(lastChange.GetAlpha(AlphaSize::Four).IsDuplicate().GetValue());
    // The live functions keep their names.
    EXPECT_EQ(live.GetFunctionList(FunctionType::PartyLine)->GetFunction(0)->GetAlpha(AlphaSize::Four), "AAAA");
}

TEST_F(BridgeMatrixDuplicates, OldTextStillSharedByAThirdFunctionKeepsItsFlag)
{
    Name(FunctionType::Port, 1, "AAAA");
    Name(FunctionType::Port, 2, "AAAA");
    Name(FunctionType::PartyLine, 0, "AAAA");
    derived.ExecuteGlobalDuplicateCheck();

    EXPECT_TRUE(Rename(FunctionType::PartyLine, 0, "ZZ").empty());
    EXPECT_TRUE(Flag(FunctionType::Port, 1));
    EXPECT_FALSE(Flag(FunctionType::PartyLine, 0));
    EXPECT_FALSE(lastChange.GetAlpha(AlphaSize::Four).IsDuplicate().GetValue());
}

TEST(BridgeMatrixTypes, SupportedFunctionTypesPerMatrix)
{
    FakeMatrixHost host;
    BridgeMatrix zero(0, &host);
    BridgeMatrix other(1, &host);
    auto has = [](const std::vector<FunctionType>& types, FunctionType type) {
        return std::find(types.begin(), types.end(), type) != types.end();
    };
    EXPECT_FALSE(has(zero.GetSupportedFunctionTypes(), FunctionType::InputAlpha));
    EXPECT_TRUE(has(zero.GetSupportedFunctionTypes(), FunctionType::SPCL));
    host.inputAlphas = true;
    EXPECT_TRUE(has(zero.GetSupportedFunctionTypes(), FunctionType::InputAlpha));
    EXPECT_FALSE(has(other.GetSupportedFunctionTypes(), FunctionType::InputAlpha));
    EXPECT_FALSE(has(other.GetSupportedFunctionTypes(), FunctionType::SPCL));
    EXPECT_TRUE(has(other.GetSupportedFunctionTypes(), FunctionType::AssignmentGroup));
}

TEST(FunctionListEdits, ApplyAndClearCoverOnlySelectedFunctions)
{
    FakeMatrixHost host;
    BridgeMatrix live(0, &host);
    BridgeMatrix derived(0, &host, &live);
    for (uint16_t i = 0; i < 3; ++i) {
        FunctionModel record(FunctionType::Relay, i);
        record.GetAlpha(AlphaSize::Four) = std::string("R") + std::to_string(i);
        live.CreateOrGetFunctionList(FunctionType::Relay).Update(&record);
    }
    FunctionList& list = *derived.GetFunctionList(FunctionType::Relay);
    EXPECT_EQ(list.GetCount(), 3);
    for (uint16_t i : {0, 2}) {
        FunctionModel edit(FunctionType::Relay, i);
        edit.GetAlpha(AlphaSize::Four) = std::string("X");
        ApplyFunctionChangeResultModel change(0, edit);
        list.CreateOrGetFunction(i).ApplyChange(change, false, false, false);
    }
    std::vector<OrvelBridge::PreviewChangeItem> items;
    derived.GenerateChangeList(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].GetText(), "Function[1] Alpha4 \"R0\" -> \"X\"");
    EXPECT_EQ(items[1].GetItemIndex(), 2);

    FunctionSelection onlyTwo;
    onlyTwo.addresses.insert({0, FunctionType::Relay, 2});
    const auto changes = list.GenerateFunctionListModelChanges(onlyTwo);
    ASSERT_TRUE(changes);
    EXPECT_EQ(changes->GetFunctions().size(), 1u);
    list.ClearChangeFlags(onlyTwo);
    // Function 0's pending edit survives the clear of function 2.
    EXPECT_EQ(list.GetFunction(0)->GetAlpha(AlphaSize::Four), "X");
    EXPECT_EQ(list.GetFunction(2)->GetAlpha(AlphaSize::Four), "R2");
    EXPECT_FALSE(list.GenerateFunctionListModelChanges(onlyTwo));
    EXPECT_TRUE(list.GenerateFunctionListModelChanges(FunctionSelection::All()));
}

} // namespace

namespace {

// Matrix answers arrive on a session thread while the worker reads and edits
// the derived functions: the shared model lock serialises them.
TEST(FunctionListThreads, LiveUpdatesWhileAConnectionEdits)
{
    FakeMatrixHost host;
    OrvelBridge::Model::ModelLock lock;
    BridgeMatrix live(0, &host, nullptr, &lock);
    BridgeMatrix derived(0, &host, &live, &lock);
    live.CreateOrGetFunctionList(FunctionType::Port);
    std::thread session([&] {
        for (int i = 0; i < 200; ++i) {
            FunctionModel record(FunctionType::Port, static_cast<uint16_t>(i % 8));
            record.GetAlpha(AlphaSize::Four) = std::string("P") + std::to_string(i);
            live.GetFunctionList(FunctionType::Port)->Update(&record);
        }
    });
    for (int i = 0; i < 200; ++i) {
        Function& function = derived.GetFunctionList(FunctionType::Port)->CreateOrGetFunction(static_cast<uint16_t>(i % 8));
        FunctionModel edit(FunctionType::Port, function.GetIndex());
        edit.GetAlpha(AlphaSize::Six) = std::string("E");
        ApplyFunctionChangeResultModel change(0, edit);
        function.ApplyChange(change, true, false, false);
        (void)function.GetAlpha(AlphaSize::Four);
        (void)derived.ExecuteGlobalDuplicateCheck();
    }
    session.join();
    EXPECT_EQ(derived.GetFunctionList(FunctionType::Port)->GetCount(), 8);
}

} // namespace
