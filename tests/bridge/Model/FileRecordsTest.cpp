#include "Model/IntercomConfiguration.h"
#include "Utility/PreviewChangeItem.h"
#include "model/records/IntercomModel.h"

#include <gtest/gtest.h>

using namespace OrvelBridge;
using namespace OrvelBridge::Model;
using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;
using Kelto::Model::IntercomModel;

namespace {

IntercomModel SampleFile(const char* alpha, bool tally, const char* label)
{
    IntercomModel file;
    file.Clear();
    file.configuration.portCount = 2;
    file.configuration.partyLineCount = 1;
    Kelto::Model::FunctionModel port(FunctionType::Port, 0);
    port.GetAlpha(AlphaSize::Four) = std::string(alpha);
    file.GetOrCreateMatrix(0).GetOrCreateFunctionList(FunctionType::Port).SetFunction(0, port);
    Kelto::Model::PartyLineModel line(0);
    line.GetLocalTally() = tally;
    file.partyLines.emplace(0, line);
    Kelto::Model::PortModel record(1);
    record.GetOrCreatePage(0).GetOrCreate(2).label = std::string(label);
    file.ports.emplace(1, record);
    return file;
}

} // namespace

// An opened file fills the live root; a merged file becomes pending edits
// where it differs; the file record of the client shows the edits.
TEST(FileRecords, OpenMergeAndSave)
{
    IntercomConfiguration live;
    IntercomConfiguration client(&live);
    live.Update(SampleFile("CAM1", true, "A"));
    EXPECT_EQ(client.GetPartyLineCount(), 1);
    EXPECT_EQ(client.GetPage(1, 0)->GetKey(2).label.GetValue(), "A");

    const auto changed = client.ApplyChange(SampleFile("CAM2", true, "B"), false);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->matrices.at(0).functionLists.at(FunctionType::Port).GetFunctions().size(), 1u);
    EXPECT_TRUE(changed->partyLines.empty()); // same tally: no edit
    ASSERT_EQ(changed->ports.count(1), 1u);
    EXPECT_EQ(changed->ports.at(1).pages.at(0).GetKey(2).label.GetValue(), "B");

    std::vector<PreviewChangeItem> items;
    client.GenerateChangeList(items);
    EXPECT_EQ(items.size(), 2u);

    const auto saved = client.GenerateFileParametersModel();
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved->matrices.at(0).functionLists.at(FunctionType::Port).GetFunction(0).GetAlpha(AlphaSize::Four),
              "CAM2");
    EXPECT_EQ(saved->ports.at(1).pages.at(0).GetKey(2).label.GetValue(), "B");
    EXPECT_TRUE(saved->partyLines.at(0).GetLocalTally().GetValue());
}
