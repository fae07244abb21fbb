// The login password field in both forms, with its Base64 and SHA-1 helpers.

#include "MessageTestSupport.h"
#include "messages/LoginMessages.h"
#include "utilities/Base64.h"
#include "utilities/BoostSHA.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace BrimbleMessages;
using namespace BrimbleUtilities;

namespace {

std::vector<unsigned char> Unscramble(const LoginRequest& request)
{
    std::vector<unsigned char> bytes = request.GetDecodedPassword();
    const uint32_t key = LoginRequest::GetScrambleKey();
    for (std::size_t j = 0; j < bytes.size(); ++j)
        bytes[j] ^= static_cast<unsigned char>((key >> (8 * (j % 4))) & 0xFF);
    return bytes;
}

std::string Hex(const unsigned char* data, std::size_t length)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text.push_back(digits[data[i] >> 4]);
        text.push_back(digits[data[i] & 0xF]);
    }
    return text;
}

TEST(Base64, KnownTextsAndStops)
{
    struct Case {
        std::string bytes;
        std::string text;
    };
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
             Case{"foob", "Zm9vYg=="}, Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}}) {
        const std::vector<unsigned char> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(Base64::Encode(bytes), c.text);
        EXPECT_EQ(Base64::Decode(c.text), bytes) << c.text;
    }
    // Reading stops at "=", a blank or any other character outside the alphabet.
    EXPECT_EQ(Base64::Decode("Zm9v Yg=="), (std::vector<unsigned char>{'f', 'o', 'o'}));
    EXPECT_EQ(Base64::Decode("Zm 9v"), (std::vector<unsigned char>{'f'}));
    EXPECT_EQ(Base64::Decode("Z"), std::vector<unsigned char>{});
    EXPECT_EQ(Base64::Decode(std::string("Zm9v\0Yg==", 9)), (std::vector<unsigned char>{'f', 'o', 'o'}));
    // Bytes above 127 stop a whole group at every place in it.
    for (const Case& c : {Case{"foo", "Zm9v\x80m9v"}, Case{"foo", "Zm9vZ\xffv"}, Case{"foof", "Zm9vZm\xc3v"},
                          Case{"foofo", "Zm9vZm9\xfe"}})
        EXPECT_EQ(Base64::Decode(c.text), std::vector<unsigned char>(c.bytes.begin(), c.bytes.end())) << c.bytes;

    std::vector<unsigned char> all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<unsigned char>(i));
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);

    // Every length, against the encoding written out bit by bit: long texts
    // are encoded in groups of six bytes, their ends three or fewer at a time.
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t length = 0; length <= 40; ++length) {
        std::vector<unsigned char> bytes;
        for (std::size_t i = 0; i < length; ++i)
            bytes.push_back(static_cast<unsigned char>(i * 97 + 211));
        std::string expected;
        for (std::size_t bit = 0; bit < length * 8; bit += 6) {
            unsigned value = 0;
            for (std::size_t b = bit; b < bit + 6; ++b)
                value = value << 1 | (b < length * 8 ? (bytes[b / 8] >> (7 - b % 8)) & 1u : 0u);
            expected.push_back(alphabet[value]);
        }
        expected.append((4 - expected.size() % 4) % 4, '=');
        std::string appended = "x";
        Base64::AppendEncoded(bytes.data(), bytes.size(), appended);
        EXPECT_EQ(appended, "x" + expected) << length;
    }
}

TEST(BoostSHA, StandardVectors)
{
    struct Case {
        std::string input;
        const char* digest;
    };
    for (const Case& c : {Case{"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
             Case{"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
             Case{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                 "84983e441c3bd26ebaae4aa1f95129e5e54670f1"}}) {
        BoostSHA sha;
        sha.Update(reinterpret_cast<const unsigned char*>(c.input.data()), static_cast<unsigned int>(c.input.size()));
        unsigned char digest[BoostSHA::DigestSize];
        sha.Finalize(digest);
        EXPECT_EQ(Hex(digest, sizeof digest), c.digest) << c.input;
    }
}

TEST(LoginPassword, PlainFormHoldsThePasswordOverAPad)
{
    for (const std::string& password : {std::string("secret"), std::string(), std::string(80, 'x'),
             std::string(95, 'y'), std::string(79, 'z')}) {
        LoginRequest request(false);
        request.SetPassword(password);
        EXPECT_EQ(request.GetPassword().size(), 108u) << password;
        EXPECT_EQ(request.GetPassword().back(), '=');
        const std::vector<unsigned char> bytes = Unscramble(request);
        ASSERT_EQ(bytes.size(), 80u);
        const std::size_t kept = std::min<std::size_t>(password.size(), 80);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + kept), password.substr(0, kept));
        if (password.size() < 80) {
            EXPECT_EQ(bytes[password.size()], 0) << "terminating zero";
        }
    }
}

TEST(LoginPassword, SecureFormIsTheDigestOfTheCredentials)
{
    LoginRequest request(true);
    request.SetPassword("user", "", "", "pass");
    // SHA-1("userpass")
    BoostSHA sha;
    const std::string text = "userpass";
    sha.Update(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned int>(text.size()));
    unsigned char digest[BoostSHA::DigestSize];
    sha.Finalize(digest);
    EXPECT_EQ(request.GetPassword(), Base64::Encode(digest, sizeof digest));
    EXPECT_EQ(request.GetPassword().size(), 28u);
    EXPECT_EQ(request.GetDecodedPassword().size(), 20u);

    // Tokens are decoded and taken in the order user, client token, password, login token.
    LoginRequest withTokens(true);
    withTokens.SetPassword("u", Base64::Encode(std::vector<unsigned char>{'L'}),
        Base64::Encode(std::vector<unsigned char>{'C'}), "p");
    BoostSHA expected;
    const std::string joined = "uCpL";
    expected.Update(reinterpret_cast<const unsigned char*>(joined.data()), 4);
    expected.Finalize(digest);
    EXPECT_EQ(withTokens.GetPassword(), Base64::Encode(digest, sizeof digest));
}

TEST(LoginPassword, FormMustMatchTheSecureFlag)
{
    LoginRequest secure(true);
    secure.SetPassword("secret");
    EXPECT_EQ(secure.GetPassword(), "");
    LoginRequest plain(false);
    plain.SetPassword("user", "", "", "secret");
    EXPECT_EQ(plain.GetPassword(), "");
}

TEST(LoginPassword, ScrambleKeyIsSettable)
{
    const uint32_t original = LoginRequest::GetScrambleKey();
    LoginRequest::SetScrambleKey(0);
    LoginRequest request(false);
    request.SetPassword("abc");
    const auto bytes = request.GetDecodedPassword();
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), std::string("abc\0", 4));
    LoginRequest::SetScrambleKey(original);
}

TEST(LoginPassword, PrinterLeavesOutThePassword)
{
    LoginRequest request(false);
    request.SetUsername("operator");
    request.SetIntercomIP("10.0.0.1");
    request.SetPassword("hunter2");
    std::ostringstream os;
    os << request;
    EXPECT_NE(os.str().find("operator"), std::string::npos);
    EXPECT_EQ(os.str().find(request.GetPassword()), std::string::npos);
    EXPECT_EQ(os.str().find("assword"), std::string::npos);
}

TEST(LoginMessages, ReceivedDefaults)
{
    const auto endpoint = MessageTest::FromText(R"({"messageType":37})");
    ASSERT_NE(endpoint, nullptr);
    EXPECT_EQ(static_cast<EndpointInformationResponse&>(*endpoint).GetBrimbleAPIVersion(), "0.86.14");

    const auto unsubscribe = MessageTest::FromText(R"({"messageType":17})");
    ASSERT_NE(unsubscribe, nullptr);
    const auto& request = static_cast<UnsubscribeRequest&>(*unsubscribe);
    EXPECT_EQ(request.GetIndex(), -1);
    EXPECT_EQ(static_cast<int>(request.GetType()), 255);
}

} // namespace
