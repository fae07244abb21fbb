// Audio levels and port states: the four per-port body forms and the classes
// with bodies of their own.

#include "ReadAnswer.h"

#include "messages/AudioLevelMessages.h"
#include "messages/PortStateMessages.h"

#include <gtest/gtest.h>

using namespace Kelto::Message;
using namespace MessageTest;
using IntercomDefinitions::FunctionType;
using IntercomDefinitions::Gain;
using IntercomDefinitions::VolumeType;

namespace {

using MessageTest::Ranged;

VolumeRequest Volumes(uint16_t port, VolumeType type, uint16_t first, uint16_t count)
{
    VolumeRequest request;
    request.SetPortNumber(port);
    request.SetVolumeType(type);
    request.SetRange(first, count);
    return request;
}

} // namespace

TEST(AudioLevelMessages, RequestBodies)
{
    ExpectBodies({
        {"tone read", [] { return Body(Ranged<ToneRequest>(8, 10)); }, "00 08 00 0A"},
        {"tone on", [] { auto m = Ranged<ToneSet>(5, 1); m.SetToneState(5, true); return Body(m); }, "00 05 00 01 01 01"},
        {"tone off", [] { auto m = Ranged<ToneSet>(5, 1); m.SetToneState(5, false); return Body(m); }, "00 05 00 01 01 00"},
        {"minimum volume set", [] {
             auto m = Ranged<VolumePriorityMinimumSet>(3, 2);
             m.SetPriorityCallMinimumVolume(3, 10);
             m.SetPriorityCallMinimumVolume(4, 0);
             return Body(m);
         }, "00 03 00 02 03 0A 00"},
        {"trims set", [] {
             auto m = Ranged<TrimSetSave>(7, 1);
             m.SetGains(7, static_cast<Gain>(0xC0), static_cast<Gain>(0xC8));
             return Body(m);
         }, "00 07 00 01 01 C0 C8"},
        {"priority volume enable set", [] {
             auto m = Ranged<VolumePriorityEnabledSet>(1, 1);
             m.SetPriorityCallVolumeEnabled(1, true);
             return Body(m);
         }, "00 01 00 01 01 01"},
        {"volume read", [] { return Body(Volumes(4, VolumeType::Crosspoint, 0, 256)); }, "00 04 01 00 00 01 00"},
        {"gain table read", [] { return Body(VolumeTableRequest()); }, ""},
        {"remote volume read", [] { RemoteVolumeQuery m; m.SetPortNumber(9); return Body(m); }, "00 09"},
        {"DNI set", [] { auto m = Ranged<DoNotInterruptSet>(20, 1); m.SetDNI(20, true); return Body(m); }, "00 14 00 01 01 01"},
        {"mirror set", [] { auto m = Ranged<MirrorSupervisorSet>(2, 1); m.SetMirror(2, false); return Body(m); }, "00 02 00 01 01 00"},
        {"crosspoint read", [] {
             auto m = Ranged<CrosspointForceInhibitInputRequest>(0, 10);
             m.SetPortNumber(3);
             return Body(m);
         }, "00 03 00 00 00 0A"},
        {"mirror status read", [] {
             auto m = Ranged<MirrorStatusRequest>(0, 3);
             m.SetDestination(static_cast<MirrorStatusRequest::Destination>(0));
             return Body(m);
         }, "00 00 00 03 00"},
        {"mute read", [] { return Body(Ranged<MicMuteRequest>(1, 2)); }, "00 01 00 02"},
    });
}

TEST(AudioLevelMessages, PerPortAnswers)
{
    const auto [tones, tone] = ReadAnswer(Ranged<ToneRequest>(8, 10), "00 02");
    ASSERT_TRUE(tones);
    EXPECT_EQ(tone.GetToneEnabledStates().size(), 10u);
    EXPECT_TRUE(tone.GetState(17));
    EXPECT_FALSE(tone.GetState(16));
    EXPECT_THROW(tone.GetState(18), std::out_of_range);

    const auto [trims, trim] = ReadAnswer(Ranged<TrimRequest>(0, 2), "C0 C0 B8 C8");
    ASSERT_TRUE(trims);
    EXPECT_EQ(trim.GetInputTrims(), (std::map<uint16_t, uint8_t>{{0, 0xC0}, {1, 0xB8}}));
    EXPECT_EQ(trim.GetOutputTrims(), (std::map<uint16_t, uint8_t>{{0, 0xC0}, {1, 0xC8}}));

    const auto [enabled, priority] = ReadAnswer(Ranged<VolumePriorityEnabledRequest>(0, 2), "02");
    ASSERT_TRUE(enabled);
    EXPECT_FALSE(priority.IsEnabled(0));
    EXPECT_TRUE(priority.IsEnabled(1));

    const auto [holds, hold] = ReadAnswer(Ranged<VoxHoldTimeRequest>(30, 2), "05 06");
    ASSERT_TRUE(holds);
    EXPECT_EQ(hold.GetHoldTimes(), (std::map<uint16_t, uint8_t>{{30, 5}, {31, 6}}));

    const auto [crosspoints, crosspoint] = ReadAnswer(
        [] {
            auto m = Ranged<CrosspointForceInhibitOutputRequest>(4, 2);
            m.SetPortNumber(3);
            return m;
        }(),
        "02 01");
    ASSERT_TRUE(crosspoints);
    // Keyed by position in the range, not by port.
    EXPECT_EQ(crosspoint.GetForce(), (std::map<uint16_t, bool>{{0, false}, {1, true}}));
    EXPECT_EQ(crosspoint.GetInhibits(), (std::map<uint16_t, bool>{{0, true}, {1, false}}));

    const auto [sips, sip] = ReadAnswer(Ranged<SIPPortRequestExtended>(10, 2), "00 07 00 01 12 34 FF FF");
    ASSERT_TRUE(sips);
    EXPECT_EQ(sip.GetSIPNumbers().at(10), (std::pair<uint16_t, uint16_t>(7, 1)));
    EXPECT_EQ(sip.GetSIPNumbers().at(11), (std::pair<uint16_t, uint16_t>(0xFFFF, 0xFFFF)));

    // The acknowledgement of a remote volume set carries its own range.
    const auto [acknowledged, set] = ReadAnswer(Ranged<RemoteVolumeEnableSet>(1, 1), "00 04 00 03 05");
    ASSERT_TRUE(acknowledged);
    EXPECT_EQ(set.GetRangeStart(), 4);
    EXPECT_TRUE(set.IsRemoteVolumeEnabled(6));
    EXPECT_FALSE(set.IsRemoteVolumeEnabled(5));
}

TEST(AudioLevelMessages, VolumesAndGainTable)
{
    const auto [read, volumes] = ReadAnswer(Volumes(4, VolumeType::PartyLine, 3, 2), "10 20");
    ASSERT_TRUE(read);
    EXPECT_EQ(volumes.GetVolume(4), 0x20);
    EXPECT_EQ(volumes.GetVolume(5), 0);
    EXPECT_EQ(volumes.GetVolume(300), 0);
    EXPECT_EQ(volumes.ToString(), "VOL_RQST{PortIndex=4, Type=PartyLine}");
    EXPECT_EQ(Volumes(12, VolumeType::NotSet, 0, 0).ToString(), "VOL_RQST{PortIndex=12, Type=Unknown}");

    VolumeTableRequest table;
    table.SetAlphaSizeConfigurationCapability(false);
    table.SetMultiAlphaSize(false);
    const auto [tableRead, gains] = ReadAnswer(table, "00 01 00 10 2D 36 00 00");
    ASSERT_TRUE(tableRead);
    ASSERT_EQ(gains.GetTable().size(), 1u);
    EXPECT_EQ(gains.GetTable()[0].GetIndex(), 0);
    EXPECT_EQ(gains.GetTable()[0].GetMixerMultiplier(), 16);
    EXPECT_EQ(gains.GetTable()[0].GetGainAlpha(), "-6");

    RemoteVolumeQuery remote;
    remote.SetPortNumber(2);
    const auto [remoteRead, gainsByFunction] = ReadAnswer(remote, "00 02 00 10 05 0B 00 10 05 0C");
    ASSERT_TRUE(remoteRead);
    ASSERT_EQ(gainsByFunction.GetRemoteGains().size(), 1u);
    // The first entry of an address that comes twice is kept.
    EXPECT_EQ(gainsByFunction.GetRemoteGains().at(Kelto::Model::FunctionAddressModel(0, FunctionType::PartyLine, 5)),
              static_cast<IntercomDefinitions::DIMGain>(11));
}

TEST(AudioLevelMessages, MicMuteReadsTheWholeBodyOnConstruction)
{
    const auto frame = Frame(MicMuteRequest::kMessageType, Bytes("05 80"));
    MicMuteRequest mute(frame.data(), frame.size());
    std::vector<bool> expected(16, false);
    expected[0] = expected[2] = expected[15] = true;
    EXPECT_EQ(mute.GetStatus(), expected);
    EXPECT_TRUE(mute.Deserialize());
    EXPECT_EQ(mute.GetStatus(), expected);
    const auto empty = Frame(MicMuteRequest::kMessageType, {});
    EXPECT_TRUE(MicMuteRequest(empty.data(), empty.size()).GetStatus().empty());
}

TEST(AudioLevelMessages, Refusals)
{
    struct Row {
        const char* what;
        std::function<bool()> read;
        bool accepted;
    };
    const std::vector<Row> rows = {
        {"flags count 0", [] { return ReadAnswer(Ranged<VoxEnableRequest>(3, 0), "").first; }, true},
        {"flags unset", [] { return ReadAnswer(ToneStatusRequest(), "FF").first; }, false},
        {"bytes unset", [] { return ReadAnswer(VoxThresholdRequest(), "FF").first; }, false},
        {"bytes cut short", [] { return ReadAnswer(Ranged<VolumePriorityMinimumRequest>(0, 3), "01 02").first; }, false},
        {"trims cut short", [] { return ReadAnswer(Ranged<TrimRequest>(0, 2), "C0 C0 B8").first; }, false},
        {"volume first 0 count 0", [] { return ReadAnswer(Volumes(4, VolumeType::Crosspoint, 0, 0), "").first; }, false},
        {"volume first 3 count 0", [] { return ReadAnswer(Volumes(4, VolumeType::Crosspoint, 3, 0), "").first; }, true},
        {"volume type unset", [] { return ReadAnswer(Volumes(4, VolumeType::NotSet, 0, 2), "01 02").first; }, false},
        {"gain table, one flag", [] {
             VolumeTableRequest m;
             m.SetMultiAlphaSize(true);
             return ReadAnswer(m, "00 00").first;
         }, false},
        {"gain table cut short", [] {
             VolumeTableRequest m;
             m.SetMultiAlphaSize(true);
             m.SetAlphaSizeConfigurationCapability(true);
             return ReadAnswer(m, "00 02 00 10 2D 36 00 00").first;
         }, false},
        {"remote volume port unset", [] { return ReadAnswer(RemoteVolumeQuery(), "00 00").first; }, false},
        {"mirror destination unset", [] { return ReadAnswer(Ranged<MirrorStatusRequest>(0, 3), "00").first; }, false},
        {"crosspoint count 0", [] {
             auto m = Ranged<CrosspointForceInhibitInputRequest>(0, 0);
             m.SetPortNumber(1);
             return ReadAnswer(m, "").first;
         }, true},
        {"SIP cut short", [] { return ReadAnswer(Ranged<SIPPortRequestExtended>(0, 1), "00 07 00").first; }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.read(), row.accepted);
    }
    auto crosspoint = Ranged<CrosspointForceInhibitInputRequest>(0, 1);
    crosspoint.SetPortNumber(7);
    EXPECT_EQ(crosspoint.ToString(), "XPTFI_I_RQST{PortIndex=7}");
    EXPECT_EQ(CrosspointForceInhibitOutputRequest().ToString(), "XPTFI_O_RQST");
}
