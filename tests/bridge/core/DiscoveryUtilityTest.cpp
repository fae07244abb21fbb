// A discovery answer of a matrix frame turned into the API record that the
// clients watching discovery receive.
#include "BrimbleDiscoveryUtility.h"

#include <gtest/gtest.h>

namespace {

// Create runs twice on the same data, first with two fields set and then with the others filled
// in, so both the absent and the present case of a field are seen.
TEST(BrimbleDiscoveryUtility, CopiesOnlyWhatTheAnswerCarries)
{
    OrvelComm::FrameDiscoveryData data;
    data.IP = 0x0A000105u;
    data.DeviceType = static_cast<Kelto::KeltoProtocol::DeviceCode>(7);
    const auto sparse = OrvelBridge::BrimbleDiscoveryUtility::Create(data);
    // Absent fields are compared with a default-constructed record, so the test holds whatever
    // those defaults are.
    const BrimbleMessages::Data::DetectedDevice defaults;
    EXPECT_EQ(sparse.GetIpAddress(), "10.0.1.5");
    EXPECT_EQ(static_cast<int>(sparse.GetDeviceType()), 7);
    EXPECT_EQ(sparse.GetActive(), defaults.GetActive());
    EXPECT_EQ(sparse.GetMaxSessions(), defaults.GetMaxSessions());
    EXPECT_EQ(sparse.GetPartnerIpAddress(), defaults.GetPartnerIpAddress());
    EXPECT_EQ(sparse.GetName(), defaults.GetName());
    EXPECT_EQ(sparse.GetFrameId(), defaults.GetFrameId());

    data.IsActive = true;
    data.Name = "Frame A";
    data.Description = "Studio";
    data.FrameID = uint8_t{2};
    data.FrameCount = uint8_t{3};
    data.PartnerIP = 0xC0A80001u;
    data.MaxSessions = uint16_t{8};
    data.AvailableSessions = uint16_t{5};
    const auto full = OrvelBridge::BrimbleDiscoveryUtility::Create(data);
    EXPECT_TRUE(full.GetActive());
    EXPECT_EQ(full.GetName(), "Frame A");
    EXPECT_EQ(full.GetDescription(), "Studio");
    EXPECT_EQ(full.GetFrameId(), 2);
    EXPECT_EQ(full.GetFrameCount(), 3);
    EXPECT_EQ(full.GetPartnerIpAddress(), "192.168.0.1");
    EXPECT_EQ(full.GetMaxSessions(), 8);
    EXPECT_EQ(full.GetAvailableSessions(), 5);
    // None of the assignments above concerns this flag, so it stays false even in the full record.
    EXPECT_FALSE(full.GetSupported());
}

} // namespace
