/*
 * Feeds hand-built answers to an Intercom with no real link and checks two outputs: what the
 * configuration publishes to subscribers as each answer arrives, and what a later save copies out
 * of its store. The tests pair a request, whose range says which records are meant, with body
 * bytes in the same order. A save comes last, since it copies what the earlier answers left
 * behind.
 */
#include "CommLogCapture.h"
#include "CopyTestSupport.h"
#include "comm/Intercom.h"

#include "messages/Messages.h"
#include "messages/Messages2.h"

#include <gtest/gtest.h>

using CopyTest::Body;
using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;
using OrvelComm::Intercom;
using OrvelComm::IntercomConfiguration;

namespace {

using CopyTest::Answer;

// Runs a save with waits of about a millisecond. The save's result is dropped, so callers judge it
// by the returned model. isoCount is the number of ISOs the save waits for, not a highest index:
// one ISO at index 2 satisfies a count of 1.
Kelto::Model::IntercomModel Populate(IntercomConfiguration& configuration, uint16_t isoCount)
{
    IntercomConfiguration::FileParameterWaits waits;
    waits.poll = std::chrono::milliseconds(1);
    waits.settleChecks = 1;
    configuration.SetFileParameterWaits(waits);
    Kelto::Model::IntercomModel model;
    model.configuration.isoCount = isoCount;
    configuration.PopulateUnconfigurableFileParameters(model);
    return model;
}

} // namespace

TEST(FileData, ISOAnswersPublishTheirOwnFieldAndMergeInTheStore)
{
    Intercom intercom(0, 0);
    auto& configuration = intercom.GetConfig();
    std::vector<std::string> published;
    auto handle = configuration.GetISODataReceived().Subscribe([&](unsigned short index, const Kelto::Model::ISOModel& iso) {
        published.push_back(std::to_string(index) + (iso.GetOutputPortIndex().IsSet() ? " output" : "") +
                            (iso.GetSelfISO().IsSet() ? " self" : ""));
    });
    Kelto::Message::ISORequestExtended outputs;
    outputs.SetRange(2, 1);
    intercom.HandleReceivedMessage(Answer(outputs, Body().U16(40)).get());
    Kelto::Message::ISOSelfRequestExtended selfs;
    selfs.SetRange(2, 1);
    intercom.HandleReceivedMessage(Answer(selfs, Body().U8(0xFF)).get());
    // Each publication carries just the field of its own answer; the merged record is seen in the
    // store, through the save below.
    EXPECT_EQ(published, (std::vector<std::string>{"2 output", "2 self"}));

    const auto model = Populate(configuration, 1);
    ASSERT_EQ(model.isos.count(2), 1u);
    EXPECT_EQ(*model.isos.at(2).GetOutputPortIndex(), 40);
    EXPECT_TRUE(model.isos.at(2).GetSelfISO().IsSet());
}

TEST(FileData, MasterControllerFlagNeedsAKnownMatrix)
{
    // The same map bytes are sent in both rows. They name matrix 3, which lies outside a matrix
    // count of 2, so active reads false there and true with 3.
    for (const auto& [matrixCount, flag] : std::vector<std::pair<uint16_t, bool>>{{2, false}, {3, true}}) {
        SCOPED_TRACE(matrixCount);
        Intercom intercom(0, 0);
        auto& configuration = intercom.GetConfig();
        Kelto::Message::AlphaRequest names(0, FunctionType::MatrixName, AlphaSize::Four);
        names.SetRange(0, 1);
        intercom.HandleReceivedMessage(Answer(names, Body().U16(matrixCount).Text("ME", 4)).get());
        EXPECT_EQ(configuration.GetMatrixCount(), matrixCount);

        Kelto::Message::MasterControllerToGantrelMapRequest map;
        map.SetRange(0, 1);
        // 0x81 holds link 1 in its low bits with the top bit set; the second byte is the matrix
        // number.
        intercom.HandleReceivedMessage(Answer(map, Body().U8(0x81).U8(3)).get());
        const auto model = Populate(configuration, 0);
        ASSERT_EQ(model.masterControllerGantrelMap.entries.size(), 1u);
        const auto& entry = model.masterControllerGantrelMap.entries[0];
        EXPECT_EQ(entry.active, flag);
        EXPECT_EQ(entry.linkIndex, 1);
        EXPECT_EQ(entry.matrixNumber, 3);
    }
}

TEST(FileData, KeypanelPasswordsAreKeptButNeverLogged)
{
    // Created before the Intercom, so the capture spans everything the test does with it.
    OrvelTest::CommLogCapture log;
    Intercom intercom(0, 0);
    auto& configuration = intercom.GetConfig();
    std::vector<std::string> published;
    auto handle = configuration.GetKeypanelPasswordDataReceived().Subscribe(
        [&](unsigned short, const Kelto::Model::KeypanelPasswordModel& password) {
            published.push_back(*password.GetPassword());
        });
    Kelto::Message::KeypanelPasswordRequest request;
    request.SetRange(0, 2);
    Body body;
    for (const std::string secret : {"hunter2", "opensesame"}) {
        body.Text(secret, secret.size());
        // Each password fills a 32-byte field: "hunter2" takes 7 bytes and 25 zeros. Without the
        // padding the second password would start at the wrong offset.
        for (std::size_t pad = secret.size(); pad < 32; ++pad) {
            body.U8(0);
        }
    }
    intercom.HandleReceivedMessage(Answer(request, body).get());
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[0].substr(0, 7), "hunter2");

    // Capability 55: the save waits for (and copies) at least two passwords.
    intercom.HandleReceivedMessage(CopyTest::CapabilityAnswer({55}).get());
    const auto model = Populate(configuration, 0);
    EXPECT_EQ(model.keypanelPasswords.size(), 2u);
    EXPECT_EQ(log.Count("hunter2") + log.Count("opensesame"), 0u);
}
