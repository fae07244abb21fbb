#include "PeerCheck.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct PeerCase {
    const char* address;
    bool allowRemote;
    bool accepted;
};

std::ostream& operator<<(std::ostream& os, const PeerCase& c)
{
    return os << c.address << (c.allowRemote ? " (remote allowed)" : "");
}

class PeerCheck : public testing::TestWithParam<PeerCase> {};

TEST_P(PeerCheck, AcceptsLoopbackOnlyUnlessRemoteAllowed)
{
    const PeerCase& c = GetParam();
    EXPECT_EQ(BrimbleServer::IsAcceptedPeer(asio::ip::make_address(c.address), c.allowRemote), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Table, PeerCheck,
    testing::Values(PeerCase{"127.0.0.1", false, true}, PeerCase{"::1", false, true},
        PeerCase{"::ffff:127.0.0.1", false, true},
        // The rest of 127.0.0.0/8 and everything else is refused.
        PeerCase{"127.0.0.2", false, false}, PeerCase{"127.255.255.254", false, false},
        PeerCase{"10.0.0.1", false, false}, PeerCase{"192.168.1.20", false, false},
        PeerCase{"0.0.0.0", false, false}, PeerCase{"255.255.255.255", false, false},
        PeerCase{"::ffff:10.0.0.1", false, false}, PeerCase{"::ffff:127.0.0.2", false, false},
        PeerCase{"::127.0.0.1", false, false}, PeerCase{"::", false, false},
        PeerCase{"fe80::1", false, false}, PeerCase{"2001:db8::1", false, false},
        PeerCase{"::2", false, false},
        // Allowing remote peers accepts any of them.
        PeerCase{"10.0.0.1", true, true}, PeerCase{"::ffff:10.0.0.1", true, true},
        PeerCase{"2001:db8::1", true, true}, PeerCase{"127.0.0.1", true, true}));

} // namespace
