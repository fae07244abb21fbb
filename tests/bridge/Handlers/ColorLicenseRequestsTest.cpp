/*
 * Checks how colours and frame licences of a live intercom reach a client. A test builds a model,
 * opens it as a recording intercom, sends a plain request and reads the typed answers. It then
 * looks at the subscriptions or queries the intercom recorded. Later changes are fed into the live
 * configuration and must come out as updates without a new request. The last test calls the frame
 * mapping conversion directly, without a connection.
 */
#include "ResourceTestFixture.h"

#include "Handlers/BrimbleClientLicenseInterface.h"
#include "model/records/FrameModels.h"

namespace NamesTest {
namespace {

using Kelto::Model::FrameModel;
using Kelto::Model::FrameTableModel;
using Kelto::Model::RedundantFrameModel;

// The colour numbers hold red, green and blue from the high byte down, so 0xFF8000 is expected as
// the text #FF8000. The colours are filled in even when the capability is off, so that only the
// capability decides the answer.
Kelto::Model::IntercomModel ColoredModel(bool systemColors)
{
    Kelto::Model::IntercomModel model = BaseModel();
    SetCapability(model, Kelto::Capability::SYSTEM_COLORS, systemColors);
    model.configuration.activeTalkColor = 0xFF8000u;
    model.configuration.activeListenColor = 0x00FF00u;
    return model;
}

// Two frames with their licences; redundancy off.
Kelto::Model::IntercomModel FramedModel()
{
    Kelto::Model::IntercomModel model = BaseModel();
    SetCapability(model, Kelto::Capability::REDUND);
    FrameTableModel& table = model.configuration.frameTable;
    table.frameCount = 2;
    table.redundancy = FrameTableModel::RedundancyMode::None;
    // Frame 0 is licensed for 32 * 1 = 32 ports without frame swap, frame 1 for 32 * 2 = 64 ports
    // with it. The differing values show whether an answer mixes up the frames.
    for (uint8_t index : {0, 1}) {
        FrameModel frame(index);
        frame.portCount = 64;
        frame.license.portCount = static_cast<uint16_t>(32 * (index + 1));
        frame.license.frameSwap = index == 1;
        table.frames.push_back(frame);
    }
    // The spare is present although redundancy is None, so an answer without it proves that it was
    // left out by the mode and not for lack of data.
    RedundantFrameModel spare(2);
    spare.license.portCount = 16;
    table.redundantFrames.push_back(spare);
    return model;
}

TEST_F(NamesCore, ColoursAreAnsweredAsTextWhenTheIntercomHasSystemColours)
{
    std::shared_ptr<RecordingIntercom> intercom;
    auto client = OpenIntercom(ColoredModel(true), &intercom);
    ASSERT_TRUE(intercom);
    client->Send(Plain(BrimbleAPI::ColorsRequest));
    auto response = NextAs<BrimbleMessages::ColorResponse>(*client);
    ASSERT_TRUE(response);
    const auto& colors = response->GetIntercomColors().GetSystemColors();
    EXPECT_EQ(colors.GetTalkActiveColor().GetValue(), "#FF8000");
    EXPECT_EQ(colors.GetListenActiveColor().GetValue(), "#00FF00");
    {
        // The inner scope gives the mutex back before the live colours are changed further down.
        std::lock_guard<std::mutex> lock(intercom->mutex);
        ASSERT_FALSE(intercom->subscriptions.empty());
        // rfind with start position 0 can only match at the beginning, so a result of 0 means the
        // text starts with Colors.
        EXPECT_EQ(intercom->subscriptions.back().rfind("Colors", 0), 0u);
    }

    // A later change of the live colours reaches the connection.
    Kelto::Model::IntercomConfigurationModel changed;
    // Only the talk colour is set in this record. The update must carry just that one; the listen
    // colour stays unset instead of being repeated.
    changed.activeTalkColor = 0x100030u;
    intercom->GetLiveConfig().OnConfigurationReceived(&changed);
    auto update = NextAs<BrimbleMessages::ColorUpdate>(*client);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->GetIntercomColors().GetSystemColors().GetTalkActiveColor().GetValue(), "#100030");
    EXPECT_FALSE(update->GetIntercomColors().GetSystemColors().GetListenActiveColor().IsSet());
    EXPECT_TRUE(home.WaitForLog("Sending ColorUpdate "));
}

TEST_F(NamesCore, ColoursWithoutCapabilityOrDataAnswerEmpty)
{
    struct Case {
        const char* name;
        Kelto::Model::IntercomModel model;
        bool timeoutError;
    };
    // This model has the capability but no colours, so the request waits for data until its time
    // runs out. Without the capability there is nothing to wait for and no error is reported.
    Kelto::Model::IntercomModel noData = BaseModel();
    SetCapability(noData, Kelto::Capability::SYSTEM_COLORS);
    const Case cases[] = {
        {"no system colours capability", ColoredModel(false), false},
        {"no colour data within 3 s", noData, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = OpenIntercom(c.model);
        client->Send(Plain(BrimbleAPI::ColorsRequest));
        // All messages are collected before any check, because the number of errors and their
        // place before the answer both matter.
        auto received = Drain(*client);
        const auto errors = OfType<BrimbleMessages::MessageResponse>(received);
        EXPECT_EQ(errors.size(), c.timeoutError ? 1u : 0u);
        const auto answers = OfType<BrimbleMessages::ColorResponse>(received);
        ASSERT_EQ(answers.size(), 1u);
        // Both cases still end in one colour answer, and its colours are unset rather than black.
        EXPECT_FALSE(answers[0]->GetIntercomColors().GetSystemColors().GetTalkActiveColor().IsSet());
        if (c.timeoutError) {
            EXPECT_EQ(received.front()->GetMessageType(), errors[0]->GetMessageType()) << "the error comes first";
        }
    }
}

TEST_F(NamesCore, FrameLicencesListEveryFrameAndNoSpareWhileRedundancyIsOff)
{
    std::shared_ptr<RecordingIntercom> intercom;
    auto client = OpenIntercom(FramedModel(), &intercom);
    ASSERT_TRUE(intercom);
    client->Send(Plain(BrimbleAPI::FrameLicensingRequest));
    auto response = NextAs<BrimbleMessages::FrameLicensingResponse>(*client);
    ASSERT_TRUE(response);
    const auto& mapping = response->GetFrameMapping();
    ASSERT_EQ(mapping.GetFrames().size(), 2u);
    EXPECT_EQ(mapping.GetFrames()[1].GetFrameLicensing().GetValue().GetPortCount().GetValue(), 64);
    EXPECT_TRUE(mapping.GetFrames()[1].GetFrameLicensing().GetValue().GetFrameSwap().GetValue());
    EXPECT_TRUE(mapping.GetRedundancyFrames().empty());
    EXPECT_EQ(mapping.GetRedundancy().GetValue(), BrimbleAPI::IntercomRedundancyMode(0));
    std::lock_guard<std::mutex> lock(intercom->mutex);
    // One request leads to exactly one query to the intercom.
    ASSERT_EQ(intercom->queries.size(), 1u);
    EXPECT_EQ(intercom->queries[0].rfind("FrameLicensing", 0), 0u);
}

TEST_F(NamesCore, FrameLicencesBeforeTheFrameTableArrivesAreNotAnswered)
{
    // The base model lacks the frame table that FramedModel fills in. Unlike the colour request,
    // this one ends in silence.
    auto client = OpenIntercom(BaseModel());
    client->Send(Plain(BrimbleAPI::FrameLicensingRequest));
    EXPECT_TRUE(Drain(*client).empty()) << "no answer and no timeout error";
}

TEST_F(NamesCore, AChangedFrameLicenceIsSentAsAFrameMappingUpdate)
{
    std::shared_ptr<RecordingIntercom> intercom;
    auto client = OpenIntercom(FramedModel(), &intercom);
    ASSERT_TRUE(intercom);
    // A fresh copy of the same table in which only frame 0's licence differs, 48 ports instead of
    // 32. The update still lists both frames, not just the changed one.
    FrameTableModel table = FramedModel().configuration.frameTable;
    table.frames[0].license.portCount = 48;
    intercom->GetLiveConfig().OnFrameDataReceived(&table);
    auto updates = OfType<BrimbleMessages::FrameMappingUpdate>(Drain(*client));
    ASSERT_EQ(updates.size(), 1u);
    ASSERT_EQ(updates[0]->GetFrameMapping().GetFrames().size(), 2u);
    EXPECT_EQ(updates[0]->GetFrameMapping().GetFrames()[0].GetFrameLicensing().GetValue().GetPortCount().GetValue(), 48);
    EXPECT_TRUE(home.WaitForLog("Sending Frame Mapping license update"));
}

TEST(FrameLicenseMapping, RedundantFrameWarningsAndEmptyRecords)
{
    // Both a missing record and one without content give a null mapping, so a caller has to test
    // the pointer before use.
    EXPECT_EQ(OrvelBridge::BrimbleClientLicenseInterface::GenerateBrimbleFrameMapping(nullptr), nullptr);
    FrameTableModel empty;
    EXPECT_EQ(OrvelBridge::BrimbleClientLicenseInterface::GenerateBrimbleFrameMapping(&empty), nullptr)
        << "a record that carries nothing";

    // The redundancy mode is left unset here, and the spare is listed; it is an explicit None that
    // hides spares.
    FrameTableModel table;
    RedundantFrameModel spare(3);
    // The address is read from the high byte down: 0A, 00, 01, 02 gives 10.0.1.2.
    spare.ipAddress = 0x0A000102u;
    spare.warnings.emplace_back(RedundantFrameModel::WarningDetail::Code::GuardsNoFrame, 1);
    table.redundantFrames.push_back(spare);
    auto mapping = OrvelBridge::BrimbleClientLicenseInterface::GenerateBrimbleFrameMapping(&table);
    ASSERT_TRUE(mapping);
    ASSERT_EQ(mapping->GetRedundancyFrames().size(), 1u);
    const auto& frame = mapping->GetRedundancyFrames()[0];
    EXPECT_EQ(frame.GetFrameIndex(), 3);
    EXPECT_EQ(frame.GetFrameIP().GetValue(), "10.0.1.2");
    ASSERT_EQ(frame.GetFrameMappingWarnings().size(), 1u);
    EXPECT_EQ(frame.GetFrameMappingWarnings()[0].GetWarningCode(),
        BrimbleAPI::RedundantFrameMappingTableWarningCode::FrameIsNotGuardingAnyCoreFrames);
    EXPECT_EQ(frame.GetFrameMappingWarnings()[0].GetFrameIndex().GetValue(), 1);
}

} // namespace
} // namespace NamesTest
