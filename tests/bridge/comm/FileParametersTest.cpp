/*
 * Checks the save step that waits for areas of the store to fill and then copies them into a
 * model. Answers go in through HandleReceivedMessage, the model states how many ISOs to expect,
 * and the result tells whether the copy is complete and, if not, what was missing. The waits are
 * set before each save, because they decide how long it looks before giving up. One test runs the
 * save on a second thread to cancel it.
 */
#include "CopyTestSupport.h"
#include "comm/Intercom.h"

#include "messages/Messages.h"
#include "messages/Messages2.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

using CopyTest::Body;
using OrvelComm::Intercom;
using OrvelComm::IntercomConfiguration;

namespace {

// Waits short enough that a time-out takes milliseconds; the outcome does not
// depend on the machine's speed, only on what the store holds.
IntercomConfiguration::FileParameterWaits QuickWaits()
{
    // The check counts bound the polling: at 1 ms per poll, five checks on an area give up after a
    // few milliseconds.
    IntercomConfiguration::FileParameterWaits waits;
    waits.poll = std::chrono::milliseconds(1);
    waits.settleChecks = 2;
    waits.areaChecks = 5;
    waits.crosspointChecks = 5;
    return waits;
}

// Builds a received answer with one output port per ISO, counted up from start: ISOs(0, {7, 8})
// gives ISO 0 output 7 and ISO 1 output 8.
std::unique_ptr<Kelto::KeltoMessage> ISOs(uint16_t start, const std::vector<uint16_t>& outputs)
{
    Kelto::Message::ISORequestExtended request;
    request.SetRange(start, static_cast<uint16_t>(outputs.size()));
    Body body;
    for (uint16_t output : outputs) {
        body.U16(output);
    }
    return CopyTest::Receive(request, CopyTest::Datagram(Kelto::Message::ISORequestExtended::kMessageType, body));
}

} // namespace

TEST(FileParameters, CompleteAreasAreCopiedWithTheFixedRecordFields)
{
    Intercom intercom(0x0A000005, 27410);
    auto& configuration = intercom.GetConfig();
    configuration.SetFileParameterWaits(QuickWaits());
    CopyTest::Identity identity;
    identity.deviceType = 14;
    identity.frames = 2;
    identity.portsInFrame = {32, 16, 0, 0, 0, 0, 0, 0};
    identity.maxEnhancedTallies = 0;
    identity.digitalInputs = 0;
    identity.dims = 0;
    identity.relays = 0;
    identity.ioCards = 0;
    intercom.HandleReceivedMessage(CopyTest::IdentityAnswer(identity).get());
    // The reset empties the store, so it has to come before the ISO answer; the other way round
    // the save would find no ISOs.
    configuration.ResetUnconfigurableFileParametersDataReady();
    intercom.HandleReceivedMessage(ISOs(0, {7, 8}).get());

    Kelto::Model::IntercomModel model;
    model.configuration.isoCount = 2;
    model.configuration.ipAddressText = std::string("kept");
    const auto result = configuration.PopulateUnconfigurableFileParameters(model, nullptr);
    EXPECT_TRUE(result.complete) << result.missing;
    ASSERT_EQ(model.isos.size(), 2u);
    EXPECT_EQ(*model.isos.at(1).GetOutputPortIndex(), 8);

    const auto& c = model.configuration;
    EXPECT_EQ(*c.connectionName, "NET");
    EXPECT_EQ(*c.ipAddressText, "kept");
    EXPECT_EQ(*c.partnerIPAddressText, "0.0.0.0");
    EXPECT_EQ(*c.storedParameter1, 255);
    EXPECT_EQ(*c.defaultGainA, 192);
    EXPECT_EQ(*c.dimVolumeMaximum, 27);
    EXPECT_TRUE(*c.deviceFlag6); // device type 14: second and fourth device flags
    EXPECT_TRUE(*c.deviceFlag8);
    EXPECT_FALSE(*c.deviceFlag2);
    // With device type 14 the last of the two frames is the cloud frame, hence its 16 ports.
    EXPECT_EQ(*c.cloudFramePortCount, 16);
    // The capacity is not the sum of the frames, which would be 32 + 16 = 48.
    EXPECT_EQ(*c.portCapacity, 64);
    EXPECT_TRUE(c.status.IsSet());
}

TEST(FileParameters, MissingAreasFailAndSayWhatIsMissing)
{
    Intercom intercom(0, 0);
    auto& configuration = intercom.GetConfig();
    configuration.SetFileParameterWaits(QuickWaits());
    intercom.HandleReceivedMessage(ISOs(0, {7}).get());

    Kelto::Model::IntercomModel model;
    model.configuration.isoCount = 3;
    const auto result = configuration.PopulateUnconfigurableFileParameters(model, nullptr);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.missing, "ISOs: 1 of 3");
    // The one ISO that did arrive is not copied either: an incomplete area leaves the model's map
    // empty.
    EXPECT_TRUE(model.isos.empty());

    // After a reset the store starts empty again.
    configuration.ResetUnconfigurableFileParametersDataReady();
    // One ISO was enough to satisfy this count before the reset, so the failure shows that the
    // earlier ISO 0 is gone.
    model.configuration.isoCount = 1;
    EXPECT_FALSE(configuration.PopulateUnconfigurableFileParameters(model));
}

TEST(FileParameters, AWaitIsCancelledAndReleasesTheCopyMeanwhile)
{
    Intercom intercom(0, 0);
    auto& configuration = intercom.GetConfig();
    IntercomConfiguration::FileParameterWaits slow;
    // Longer than the 10 seconds allowed below, so a wait that ends in time was woken and did not
    // just reach its next poll.
    slow.poll = std::chrono::seconds(30);
    slow.settleChecks = 0;
    configuration.SetFileParameterWaits(slow);

    Kelto::Model::IntercomModel model;
    model.configuration.isoCount = 1;
    // The lambda writes to model by reference from the other thread, so the test leaves model
    // alone until the future is ready.
    auto populate = std::async(std::launch::async, [&] {
        return configuration.PopulateUnconfigurableFileParameters(model, nullptr);
    });
    // The copy stays usable by the transport thread while the save waits.
    intercom.HandleReceivedMessage(ISOs(5, {1}).get());
    EXPECT_EQ(configuration.GetKeyCount(), 0);
    configuration.CancelUnconfigurableFileParameters();
    ASSERT_EQ(populate.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const auto result = populate.get();
    // Either the answer arrived before the first look, or the wait was cut short.
    if (!result.complete) {
        // rfind with position 0 matches at the start of the text only, so this checks for the
        // prefix "cancelled".
        EXPECT_EQ(result.missing.rfind("cancelled", 0), 0u) << result.missing;
    }
}
