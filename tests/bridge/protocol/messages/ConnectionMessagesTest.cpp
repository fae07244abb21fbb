#include "MessageTestSupport.h"

#include "messages/ConnectionMessages.h"

#include <gtest/gtest.h>

using namespace Kelto::Message;
using MessageTest::BodyBuilder;
using MessageTest::BodyHex;
using MessageTest::ReceivedRaw;

namespace {

BodyBuilder Discovery(bool partner)
{
    BodyBuilder body;
    body.U8(4).U8(1).U8(2).U8(3).U8(4).Text("AB").U8(0).U8('C');
    body.U8(0x00).U8(0x1A).U8(0x2B).U8(0x3C).U8(0x4D).U8(0x5E).U32(0x0A000001);
    body.U8(partner ? 1 : 0).U8(1).U8(2).U8(3).U8(4).U8(5).U8(6).U32(0x0A000002).U8(1);
    return body;
}

} // namespace

TEST(ConnectionMessages, DiscoveryAnswer)
{
    const auto plain = ReceivedRaw<NORKADiscovery>(Discovery(false).Raw());
    EXPECT_EQ(plain.GetDeviceType(), 4);
    EXPECT_TRUE(plain.IsActive());
    EXPECT_EQ(plain.GetFrameID(), 2);
    EXPECT_EQ(plain.GetFrameCount(), 3);
    EXPECT_EQ(plain.GetName(), std::string("AB\0\0", 4));
    EXPECT_EQ(plain.GetMAC().ToString(), "00:1a:2b:3c:4d:5e");
    EXPECT_EQ(plain.GetIP(), 0x0A000001u);
    EXPECT_FALSE(plain.GetPartnerMAC().has_value());
    EXPECT_FALSE(plain.GetPartnerIP().has_value());
    EXPECT_TRUE(plain.IsDefinitive());
    EXPECT_FALSE(plain.GetPortCount().has_value());
    EXPECT_FALSE(plain.IsLicensed().has_value());

    auto extended = Discovery(true);
    extended.U8(64).U8(1);
    const auto full = ReceivedRaw<NORKADiscovery>(extended.Raw());
    EXPECT_EQ(full.GetPartnerIP().value_or(0), 0x0A000002u);
    EXPECT_EQ(full.GetPortCount().value_or(0), 64);
    EXPECT_TRUE(full.IsLicensed().value_or(false));
}

TEST(ConnectionMessages, ShortDiscoveryAnswersAreAcceptedWithTheirRowsMissing)
{
    // Older matrices send fewer rows: the answer is kept, the rows it lacks stay unset.
    auto cutName = ReceivedRaw<NORKADiscovery>(MessageTest::Bytes("04 01 02 03 C8 41 42"));
    EXPECT_TRUE(cutName.Deserialize());
    EXPECT_EQ(cutName.GetDeviceType(), 4);
    EXPECT_EQ(cutName.GetFrameCount(), 3);
    EXPECT_EQ(cutName.GetName(), "");

    const auto full = Discovery(true).Raw();
    const size_t partnerMACEnd = full.size() - 5; // partner IP and definitive missing
    const auto noPartnerIP = ReceivedRaw<NORKADiscovery>(std::vector<uint8_t>(full.begin(), full.begin() + partnerMACEnd));
    EXPECT_EQ(noPartnerIP.GetIP(), 0x0A000001u);
    EXPECT_TRUE(noPartnerIP.GetPartnerMAC().has_value());
    EXPECT_FALSE(noPartnerIP.GetPartnerIP().has_value());
    EXPECT_FALSE(noPartnerIP.IsDefinitive());

    // A port count without its licence byte.
    auto oneMore = Discovery(false);
    oneMore.U8(64);
    auto portsOnly = ReceivedRaw<NORKADiscovery>(oneMore.Raw());
    EXPECT_TRUE(portsOnly.IsDefinitive());
    EXPECT_FALSE(portsOnly.GetPortCount().has_value());
}

TEST(ConnectionMessages, ShortBroadcastAnswerKeepsItsLeadingFields)
{
    BodyBuilder body;
    body.U8(2).U8(3).U16(8).U16(5).U32(0xC0A80001).U8(3).Text("AB");
    auto answer = ReceivedRaw<NetworkBroadcast>(body.Raw());
    EXPECT_TRUE(answer.Deserialize());
    EXPECT_EQ(answer.GetAvailableSessions(), 5);
    EXPECT_EQ(answer.GetIPPartner(), 0xC0A80001u);
    EXPECT_EQ(answer.GetName(), "");
    EXPECT_EQ(answer.GetFrameCount(), 0);
}

TEST(ConnectionMessages, BroadcastAnswer)
{
    BodyBuilder body;
    body.U8(2).U8(3).U16(8).U16(5).U32(0xC0A80001).U8(3).Text("ABC").U8(2).Text("D").U8(0).U8(1).U8(2);
    const auto answer = ReceivedRaw<NetworkBroadcast>(body.Raw());
    EXPECT_EQ(answer.GetDeviceType(), 2);
    EXPECT_TRUE(answer.IsActive());
    EXPECT_EQ(answer.GetMaxSessions(), 8);
    EXPECT_EQ(answer.GetAvailableSessions(), 5);
    EXPECT_EQ(answer.GetIPPartner(), 0xC0A80001u);
    EXPECT_EQ(answer.GetName(), "ABC");
    EXPECT_EQ(answer.GetDescription(), "D");
    EXPECT_EQ(answer.GetFrameID(), 1);
    EXPECT_EQ(answer.GetFrameCount(), 2);
    EXPECT_EQ(answer.Clone(), nullptr);
}

TEST(ConnectionMessages, ConnectionsList)
{
    BodyBuilder body;
    body.U8(2);
    for (int user = 0; user < 2; ++user) {
        body.Text(user == 0 ? "admin" : "op").Repeat16(0, 0);
        for (size_t pad = user == 0 ? 5 : 2; pad < 24; ++pad) {
            body.U8(0);
        }
        body.U8(0x77).U16(static_cast<uint16_t>(0x10 + user)).U32(0x0A000000u + static_cast<uint32_t>(user));
    }
    auto answer = ReceivedRaw<ConnectionsRequest>(body.Raw());
    ASSERT_EQ(answer.GetConnections().size(), 2u);
    EXPECT_EQ(answer.GetConnections()[0].GetUser(), "admin");
    EXPECT_EQ(answer.GetConnections()[1].GetUser(), "op");
    EXPECT_EQ(answer.GetConnections()[1].GetFlags(), 0x11);
    EXPECT_EQ(answer.GetConnections()[1].GetIP(), 0x0A000001u);
    // Parsing the same frame again gives the same list, not a doubled one.
    ASSERT_TRUE(answer.Deserialize());
    EXPECT_EQ(answer.GetConnections().size(), 2u);

    // A count beyond the records that the body holds keeps the whole records.
    auto claimsMore = ReceivedRaw<ConnectionsRequest>(body.Truncated(3));
    EXPECT_TRUE(claimsMore.Deserialize());
    ASSERT_EQ(claimsMore.GetConnections().size(), 1u);
    EXPECT_EQ(claimsMore.GetConnections()[0].GetUser(), "admin");
    auto none = ReceivedRaw<ConnectionsRequest>(MessageTest::Bytes("00"));
    EXPECT_TRUE(none.Deserialize());
    EXPECT_TRUE(none.GetConnections().empty());

    ConnectionsRequest request;
    request.SetFrame(3);
    answer.Synchronize(request);
    EXPECT_EQ(answer.GetFrame(), 3);
}

TEST(ConnectionMessages, LoginBodies)
{
    auto name = [](BodyBuilder& body) {
        body.Text("op");
        for (int i = 2; i < 25; ++i) {
            body.U8(0);
        }
    };
    LoginLogout plain;
    plain.SetOperation(LoginLogout::Login);
    plain.SetUseSecureLogon(false);
    plain.SetUsername("op");
    plain.SetScrambledPassword(std::vector<uint8_t>(10, 0x11));
    BodyBuilder plainBody;
    plainBody.U8(1);
    name(plainBody);
    for (int i = 0; i < 25; ++i) {
        plainBody.U8(i < 10 ? 0x11 : 0x00);
    }
    EXPECT_EQ(BodyHex(plain), MessageTest::Hex(plainBody.Raw()));

    LoginLogout token;
    token.SetOperation(LoginLogout::GetToken);
    token.SetUsername("op");
    BodyBuilder tokenBody;
    tokenBody.U8(0xFF);
    name(tokenBody);
    EXPECT_EQ(BodyHex(token), MessageTest::Hex(tokenBody.Raw()));

    LoginLogout secure;
    secure.SetOperation(LoginLogout::Login);
    secure.SetUsername("op");
    secure.SetClientLoginToken(std::vector<uint8_t>(24, 0x22));
    secure.SetLoginToken({0x01, 0xD5});
    secure.SetSecureDigest({0x33, 0x44});
    BodyBuilder secureBody;
    secureBody.U8(1);
    name(secureBody);
    secureBody.U8(24);
    for (int i = 0; i < 24; ++i) {
        secureBody.U8(0x22);
    }
    secureBody.U8(2).U8(0x01).U8(0xD5).U8(0x33).U8(0x44);
    EXPECT_EQ(BodyHex(secure), MessageTest::Hex(secureBody.Raw()));
}

TEST(ConnectionMessages, LoginAnswersAndLogText)
{
    LoginLogout request;
    request.SetOperation(LoginLogout::Login);
    request.SetClientLoginToken(std::vector<uint8_t>(24, 0x22));
    request.SetSecureDigest({0x01});
    EXPECT_EQ(request.ToString(), "LOGIN_LOGOUT{Operation=SecureLogin}");

    auto answer = ReceivedRaw<LoginLogout>(MessageTest::Bytes("01 01 00"));
    answer.Synchronize(request);
    ASSERT_TRUE(answer.Deserialize());
    EXPECT_TRUE(answer.IsLoginSuccessful());
    EXPECT_TRUE(answer.IsAdministrator());
    EXPECT_FALSE(answer.IsRestrictionFileRequired());
    EXPECT_EQ(answer.ToString(), "LOGIN_LOGOUT{Operation=SecureLogin Success IsAdmin}");
    EXPECT_EQ(LoginLogout().ToString(), "LOGIN_LOGOUT");

    // A result byte alone is a login answer without its two flags.
    auto resultOnly = ReceivedRaw<LoginLogout>(MessageTest::Bytes("01"));
    resultOnly.Synchronize(request);
    ASSERT_TRUE(resultOnly.Deserialize());
    EXPECT_TRUE(resultOnly.IsLoginSuccessful());
    EXPECT_FALSE(resultOnly.IsAdministrator());

    LoginLogout plainRequest;
    plainRequest.SetOperation(LoginLogout::GetToken);
    plainRequest.SetUseSecureLogon(false);
    auto refused = ReceivedRaw<LoginLogout>(MessageTest::Bytes("14 01"));
    refused.Synchronize(plainRequest);
    EXPECT_FALSE(refused.Deserialize());

    LoginLogout tokenRequest;
    tokenRequest.SetOperation(LoginLogout::GetToken);
    BodyBuilder tokenBody;
    tokenBody.U8(20);
    for (uint8_t i = 0; i < 20; ++i) {
        tokenBody.U8(i);
    }
    auto tokenAnswer = ReceivedRaw<LoginLogout>(tokenBody.Raw());
    tokenAnswer.Synchronize(tokenRequest);
    ASSERT_TRUE(tokenAnswer.Deserialize());
    EXPECT_EQ(tokenAnswer.GetLoginToken().size(), 20u);
    EXPECT_EQ(tokenAnswer.ToString(), "LOGIN_LOGOUT{Operation=GetToken}");
    auto shortToken = ReceivedRaw<LoginLogout>(tokenBody.Truncated(3));
    shortToken.Synchronize(tokenRequest);
    EXPECT_FALSE(shortToken.Deserialize());
    auto noToken = ReceivedRaw<LoginLogout>(MessageTest::Bytes("10"));
    noToken.Synchronize(tokenRequest);
    EXPECT_TRUE(noToken.Deserialize());
    EXPECT_TRUE(noToken.GetLoginToken().empty());
}

TEST(ConnectionMessages, CredentialsAreNeverPrinted)
{
    LoginLogout login;
    login.SetOperation(LoginLogout::Login);
    login.SetUsername("secretuser");
    login.SetClientLoginToken(std::vector<uint8_t>(24, 'Q'));
    login.SetLoginToken(std::vector<uint8_t>(20, 'T'));
    login.SetSecureDigest(std::vector<uint8_t>(32, 'D'));
    const std::string text = login.ToString();
    EXPECT_EQ(text.find("QQ"), std::string::npos);
    EXPECT_EQ(text.find("TT"), std::string::npos);
    EXPECT_EQ(text.find("DD"), std::string::npos);
    login.SetUseSecureLogon(false);
    login.SetScrambledPassword(std::vector<uint8_t>(25, 'P'));
    EXPECT_EQ(login.ToString().find("PP"), std::string::npos);
}

TEST(ConnectionMessages, EstablishConnectionPrintsItsSession)
{
    EstablishConnection message;
    message.SetSession(0x2A);
    EXPECT_EQ(message.ToString(), "ESTABLISH_CONNECT{Session=002a}");
}
