#include "FramePayload.h"

#include <websocketpp/frame.hpp>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The payload cut into pieces as reads deliver it: the key carried from
// piece to piece gives the library's unmasked bytes whatever the cuts.
TEST(FramePayload, UnmasksAsTheLibraryDoesAcrossAnyCuts)
{
    std::mt19937 random(58);
    websocketpp::frame::masking_key_type key;
    key.i = 0xA1B2C3D4u;
    for (int round = 0; round < 50; ++round) {
        std::vector<uint8_t> payload(1 + random() % 300);
        for (auto& byte : payload)
            byte = static_cast<uint8_t>(random());
        std::vector<uint8_t> ours = payload;
        std::vector<uint8_t> theirs = payload;
        std::size_t ourKey = websocketpp::frame::prepare_masking_key(key);
        std::size_t theirKey = ourKey;
        for (std::size_t at = 0; at < payload.size();) {
            const std::size_t piece = std::min<std::size_t>(payload.size() - at, 1 + random() % 23);
            ourKey = BrimbleServer::Unmask(ours.data() + at, piece, ourKey);
            theirKey = websocketpp::frame::byte_mask_circ(theirs.data() + at, piece, theirKey);
            EXPECT_EQ(ourKey, theirKey);
            at += piece;
        }
        EXPECT_EQ(ours, theirs) << "round " << round;
    }
}

struct TextCase {
    const char* name;
    std::string text;
};

std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.name; }

// Long ASCII runs, characters of every length, characters cut between
// pieces, and malformed bytes after ASCII runs: the same verdict and the same
// end state as the library's byte-wise check.
TEST(FramePayload, ChecksUtf8AsTheLibraryDoesAcrossAnyCuts)
{
    const std::string ascii(37, 'a');
    const TextCase cases[] = {
        {"ascii", ascii + ascii},
        {"every length", ascii + "\xC3\xA9" + ascii + "\xE2\x82\xAC" + "ab" + "\xF0\x9F\x8E\xB5" + ascii},
        {"stray continuation", ascii + "\x80" + ascii},
        {"overlong", ascii + "\xC0\xAF"},
        {"surrogate", ascii + "\xED\xA0\x80" + ascii},
        {"cut at the end", ascii + "\xE2\x82"},
        {"invalid byte", ascii + ascii + "\xFF"},
    };
    std::mt19937 random(7);
    for (const TextCase& c : cases) {
        for (int round = 0; round < 20; ++round) {
            websocketpp::utf8_validator::validator ours;
            websocketpp::utf8_validator::validator theirs;
            bool ourVerdict = true;
            bool theirVerdict = true;
            for (std::size_t at = 0; at < c.text.size() && ourVerdict && theirVerdict;) {
                const std::size_t piece = std::min<std::size_t>(c.text.size() - at, 1 + random() % 19);
                ourVerdict = BrimbleServer::ValidateUtf8(ours, c.text.data() + at, piece);
                theirVerdict = theirs.decode(c.text.begin() + static_cast<std::ptrdiff_t>(at),
                                             c.text.begin() + static_cast<std::ptrdiff_t>(at + piece));
                at += piece;
            }
            EXPECT_EQ(ourVerdict, theirVerdict) << c;
            EXPECT_EQ(ours.complete(), theirs.complete()) << c;
        }
    }
}

} // namespace
