// Activation, logging and device information messages.

#include "MessageTestSupport.h"

#include "messages/DeviceInfoMessages.h"
#include "messages/SystemCommandMessages.h"

#include <gtest/gtest.h>

using namespace Kelto;
using namespace Kelto::Message;
using MessageTest::Answer;
using MessageTest::BodyBuilder;
using MessageTest::BodyHex;
using MessageTest::Received;
using MessageTest::ReceivedRaw;

TEST(SystemCommandMessages, RequestBodies)
{
    ActivateAll plain;
    plain.SetSaveToFlash(true);
    EXPECT_EQ(BodyHex(plain), "");
    ActivateAll enhanced;
    enhanced.SetSupportsEnhancedActivate(true);
    enhanced.SetSaveToFlash(true);
    EXPECT_EQ(BodyHex(enhanced), "01");

    LogDTSet clock;
    clock.SetDateAndTime(Poco::DateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(BodyHex(clock), "7C 03 05 0E 07 09");

    LoggingStatusSet status;
    EXPECT_EQ(BodyHex(status), "FF");
    status.SetLoggingStatus(Kelto::KeltoProtocol::LoggingStatus{3});
    EXPECT_EQ(BodyHex(status), "03");
}

TEST(SystemCommandMessages, Answers)
{
    const std::vector<std::pair<std::string, uint32_t>> activation = {
        {"", 4}, {"00", 1}, {"01", 1}, {"02", 3}, {"03", 2}, {"09", 3}};
    for (const auto& [body, status] : activation) {
        auto answer = Received<ActivateQuery>(body);
        ASSERT_TRUE(answer.Deserialize()) << body;
        EXPECT_EQ(answer.GetStatus(), status) << body;
    }
    auto logging = Received<LoggingStatusRequest>("FE");
    ASSERT_TRUE(logging.Deserialize());
    EXPECT_EQ(logging.GetLoggingStatus(), -2);
    EXPECT_EQ(LoggingStatusRequest().GetLoggingStatus(), -1);
}

TEST(DeviceInfoMessages, CapabilityBits)
{
    CapabilityRequest fresh;
    EXPECT_FALSE(fresh.HasVESKCapability(201));
    fresh.SetVESKCapability(201, true);
    EXPECT_EQ(fresh.GetCapabilityCount(), 202);
    EXPECT_TRUE(fresh.HasVESKCapability(201));
    fresh.SetVESKCapability(240, true);
    EXPECT_FALSE(fresh.HasVESKCapability(240));

    const std::vector<std::pair<size_t, uint16_t>> sizes = {{26, 208}, {20, 201}, {40, 240}};
    for (const auto& [bytes, count] : sizes) {
        auto answer = ReceivedRaw<CapabilityRequest>(std::vector<uint8_t>(bytes, 0x01));
        ASSERT_TRUE(answer.Deserialize());
        EXPECT_EQ(answer.GetCapabilityCount(), count) << bytes;
        EXPECT_TRUE(answer.HasVESKCapability(8));
        EXPECT_FALSE(answer.HasVESKCapability(9));
    }
}

TEST(DeviceInfoMessages, MachineStatusAndVersion)
{
    MachineStatusRequest request;
    EXPECT_EQ(BodyHex(request), "");
    request.SetMachineType(MachineDefinitions::MachineType::PortDevice);
    request.SetRange(4, 2);
    EXPECT_EQ(BodyHex(request), "02 00 04 00 02");
    auto answer = Received<MachineStatusRequest>("85 03");
    ASSERT_TRUE(Answer(answer, request));
    EXPECT_TRUE(answer.GetStatus(4).IsConnected());
    EXPECT_EQ(answer.GetStatus(4).GetStatus(), 5);
    EXPECT_FALSE(answer.GetStatus(5).IsConnected());
    EXPECT_THROW(answer.GetStatus(6), std::out_of_range);
    auto shortAnswer = Received<MachineStatusRequest>("85");
    ASSERT_TRUE(Answer(shortAnswer, request));
    EXPECT_TRUE(shortAnswer.GetStatus(4).IsConnected());
    EXPECT_THROW(shortAnswer.GetStatus(5), std::out_of_range);
    auto unset = Received<MachineStatusRequest>("85 03");
    EXPECT_FALSE(Answer(unset, MachineStatusRequest()));

    MachineVersionRequest version;
    version.SetMachineType(MachineDefinitions::MachineType::Frame);
    version.SetFunctionIndex(0x1A);
    EXPECT_EQ(BodyHex(version), "00 00 DA 1A");
    auto text = Received<MachineVersionRequest>("31 2E 32 00 58");
    ASSERT_TRUE(Answer(text, version));
    EXPECT_EQ(text.GetVersion(), "1.2");
    // Synchronize marks the index set; the machine type can stay unset.
    auto noType = Received<MachineVersionRequest>("31");
    EXPECT_FALSE(Answer(noType, MachineVersionRequest()));
    auto neverSynchronized = Received<MachineVersionRequest>("31");
    EXPECT_FALSE(neverSynchronized.Deserialize());
}

TEST(DeviceInfoMessages, LicenceInformation)
{
    LicenseInfoRequest request;
    request.SetFrameIndex(3);
    request.SetIsStandby(true);
    EXPECT_EQ(BodyHex(request), "83");

    auto both = Received<LicenseInfoRequest>("00 09 00 40 00 10");
    ASSERT_TRUE(Answer(both, request));
    EXPECT_EQ(both.GetLicensedPorts().value_or(0), 64);
    EXPECT_EQ(both.GetLicensedPELK64Ports().value_or(0), 16);
    EXPECT_FALSE(LicenseInfoRequest().SupportsFrameSwap().has_value());

    auto none = Received<LicenseInfoRequest>("00 00 00 40");
    ASSERT_TRUE(Answer(none, request));
    EXPECT_FALSE(none.GetLicensedPorts().has_value());
    EXPECT_EQ(none.SupportsFrameSwap(), std::optional<bool>(false));

    auto empty = Received<LicenseInfoRequest>("");
    ASSERT_TRUE(Answer(empty, request));
    EXPECT_FALSE(empty.GetFeatureFlags().has_value());

    auto withoutStandby = Received<LicenseInfoRequest>("00 09");
    LicenseInfoRequest unset;
    unset.SetFrameIndex(1);
    EXPECT_FALSE(Answer(withoutStandby, unset));

    // Older firmware: trailing values missing are left unset.
    auto truncated = Received<LicenseInfoRequest>("00 09 00 40 00");
    ASSERT_TRUE(Answer(truncated, request));
    EXPECT_EQ(truncated.GetLicensedPorts().value_or(0), 64);
    EXPECT_FALSE(truncated.GetLicensedPELK64Ports().has_value());
    auto flagsOnly = Received<LicenseInfoRequest>("00 09");
    ASSERT_TRUE(Answer(flagsOnly, request));
    EXPECT_EQ(flagsOnly.GetFeatureFlags().value_or(0), 9);
    EXPECT_FALSE(flagsOnly.GetLicensedPorts().has_value());
}

TEST(DeviceInfoMessages, LicensedPortsPerFrame)
{
    LicensedPortRequest pelk;
    pelk.SetIncludePELKPortCounts(true);
    EXPECT_EQ(BodyHex(pelk), "01");
    auto withPELK = Received<LicensedPortRequest>("00 01 00 02 00 03 00 04 00 05 00 06");
    ASSERT_TRUE(Answer(withPELK, pelk));
    EXPECT_EQ(withPELK.GetFrameCount(), 3u);
    EXPECT_EQ(withPELK.GetPortsByFrame(2), 3);
    EXPECT_EQ(withPELK.GetPELKPortsByFrame(0), 4);
    EXPECT_EQ(withPELK.GetPELKPortsByFrame(3), 0);

    LicensedPortRequest plain;
    plain.SetIncludePELKPortCounts(false);
    auto withoutPELK = Received<LicensedPortRequest>("00 01 00 02 00 03 00 04 00 05 00 06");
    ASSERT_TRUE(Answer(withoutPELK, plain));
    EXPECT_EQ(withoutPELK.GetFrameCount(), 6u);

    // Escape bytes are not data: an escaped count adds no phantom frame.
    auto escaped = Received<LicensedPortRequest>("00 DA D5 00 02");
    ASSERT_TRUE(Answer(escaped, plain));
    EXPECT_EQ(escaped.GetFrameCount(), 2u);
    EXPECT_EQ(escaped.GetPortsByFrame(0), 0xD5);

    auto unset = Received<LicensedPortRequest>("00 01");
    EXPECT_FALSE(Answer(unset, LicensedPortRequest()));
}

TEST(DeviceInfoMessages, MADIRecords)
{
    MADIConfigRequest request;
    request.SetFunctionIndex(2);
    EXPECT_EQ(BodyHex(request), "00 02");
    // tag 9 skipped whole; tag 0 with length 2 takes one byte; tag 3 a u16;
    // tag 4 of 66 entries keeps 64 and steps over the rest; tag 6 of 10 bits.
    BodyBuilder body;
    body.U8(5).U8(9).U8(3).U8(1).U8(2).U8(3).U8(0).U8(2).U8(7).U8(3).U8(2).U16(0x1234);
    body.U8(4).U8(66);
    for (int i = 0; i < 66; ++i) {
        body.U8(static_cast<uint8_t>(i));
    }
    body.U8(6).U8(10).U8(0x05).U8(0x02);
    auto answer = ReceivedRaw<MADIConfigRequest>(body.Raw());
    ASSERT_TRUE(Answer(answer, request));
    const auto& model = answer.GetModel();
    EXPECT_EQ(*model.tag0Value, 7);
    EXPECT_EQ(*model.tag3Value, 0x1234);
    EXPECT_FALSE(model.tag1Value.IsSet());
    EXPECT_EQ(*model.channelValues[63], 63);
    EXPECT_TRUE(*model.channelFlags[0]);
    EXPECT_TRUE(*model.channelFlags[9]);
    EXPECT_FALSE(*model.channelFlags[1]);
    EXPECT_FALSE(model.channelFlags[10].IsSet());

    // The records before a cut one are kept.
    auto truncated = ReceivedRaw<MADIConfigRequest>(body.Truncated(1));
    ASSERT_TRUE(Answer(truncated, request));
    EXPECT_EQ(*truncated.GetModel().channelValues[63], 63);
    EXPECT_FALSE(truncated.GetModel().channelFlags[0].IsSet());
    auto neverSynchronized = ReceivedRaw<MADIConfigRequest>(body.Raw());
    EXPECT_FALSE(neverSynchronized.Deserialize());
}

TEST(DeviceInfoMessages, GantrelMapAndVersions)
{
    MasterControllerToGantrelMapRequest empty;
    auto refused = Received<MasterControllerToGantrelMapRequest>("");
    EXPECT_FALSE(Answer(refused, empty));
    MasterControllerToGantrelMapRequest startOnly;
    startOnly.SetRange(2, 0);
    auto accepted = Received<MasterControllerToGantrelMapRequest>("");
    EXPECT_TRUE(Answer(accepted, startOnly));

    MasterControllerToGantrelMapRequest request;
    request.SetRange(254, 5);
    EXPECT_EQ(BodyHex(request), "FE 05");
    auto entries = Received<MasterControllerToGantrelMapRequest>("01 02 03 04");
    ASSERT_TRUE(Answer(entries, request));
    EXPECT_EQ(entries.GetMapEntries().size(), 2u);
    EXPECT_EQ(entries.GetMapEntries().at(255), std::make_pair(uint8_t{3}, uint8_t{4}));

    HalvoVersionInspect inspect;
    inspect.SetFrameIndex(2);
    inspect.SetIsStandby(false);
    EXPECT_EQ(BodyHex(inspect), "02");
    auto versions = Received<HalvoVersionInspect>("01 31 2E 30 00 02 32 00");
    ASSERT_TRUE(Answer(versions, inspect));
    EXPECT_EQ(versions.GetVersions().at(1), "1.0");
    EXPECT_EQ(versions.GetVersions().at(2), "2");
    auto unterminated = Received<HalvoVersionInspect>("01 31 2E 30 00 02 32");
    ASSERT_TRUE(Answer(unterminated, inspect));
    EXPECT_EQ(unterminated.GetVersions().size(), 1u);
    auto shortMap = Received<MasterControllerToGantrelMapRequest>("01 02 03");
    ASSERT_TRUE(Answer(shortMap, request));
    EXPECT_EQ(shortMap.GetMapEntries().size(), 1u);
}

TEST(DeviceInfoMessages, NetworkAdapters)
{
    BodyBuilder body;
    body.U8(0x03);
    for (int adapter = 0; adapter < 2; ++adapter) {
        body.U8(static_cast<uint8_t>(adapter)).U32(0xC0A80001 + adapter).U32(0xFFFFFF00).U32(0xC0A800FE).U16(5000);
        body.U8(0).U8(1).U8(2).U8(3).U8(4).U8(static_cast<uint8_t>(adapter));
    }
    auto answer = ReceivedRaw<IPParametersRequest>(body.Raw());
    ASSERT_TRUE(answer.Deserialize());
    EXPECT_TRUE(answer.IsLeftAdapterValid());
    EXPECT_TRUE(answer.IsRightAdapterValid());
    EXPECT_FALSE(answer.GetLeftOrOnlyAdapter().UseDHCP());
    EXPECT_TRUE(answer.GetRightAdapter().UseDHCP());
    EXPECT_EQ(answer.GetRightAdapter().GetIP(), 0xC0A80002u);
    EXPECT_EQ(answer.GetRightAdapter().GetPort(), 5000);
    EXPECT_EQ(answer.GetRightAdapter().GetMAC().ToString(), "00:01:02:03:04:01");
    auto truncated = ReceivedRaw<IPParametersRequest>(body.Truncated(12));
    ASSERT_TRUE(truncated.Deserialize());
    EXPECT_EQ(truncated.GetRightAdapter().GetIP(), 0xC0A80002u);
    EXPECT_EQ(truncated.GetRightAdapter().GetPort(), 0);
}
