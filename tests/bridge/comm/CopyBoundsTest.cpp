// Values from a matrix that would index past a table, divide by zero or size
// an allocation: each is refused with a log line and the rest of the answer
// is kept.

#include "CommLogCapture.h"
#include "CopyTestSupport.h"
#include "comm/Intercom.h"

#include "messages/Messages.h"
#include "messages/Messages2.h"

#include <gtest/gtest.h>

#include <chrono>

using CopyTest::Body;
using OrvelComm::Intercom;
using OrvelTest::CommLogCapture;

namespace {

using CopyTest::Answer;

template <class Request>
std::unique_ptr<Request> AnswerAs(const Request& request, const Body& body)
{
    return CopyTest::ReceiveAs<Request>(request, body);
}

// Bytes of value, count times.
Body& Fill(Body& body, std::size_t count, uint8_t value)
{
    for (std::size_t i = 0; i < count; ++i) {
        body.U8(value);
    }
    return body;
}

Body Fill(Body&& body, std::size_t count, uint8_t value)
{
    Fill(body, count, value);
    return std::move(body);
}

} // namespace

TEST(CopyBounds, KeyFlagListsAreReadWithinTheirLengthAndKeyNumbers)
{
    struct Row {
        const char* what;
        uint16_t keysRead;     // key count of the request the answer was read with
        uint16_t keysClaimed;  // key count the answer reports to the copy
        uint8_t pages;
        std::size_t perPage;   // key records raised per page
        const char* logged;
    };
    for (const auto& row : std::vector<Row>{
             {"whole lists", 12, 12, 2, 12, nullptr},
             {"lists shorter than the key count", 8, 20, 2, 8, "carries 8 of 20 keys"},
             {"keys from 256 on", 300, 300, 1, 256, "keys from 256 on"},
             {"no pages", 12, 12, 0, 0, nullptr},
         }) {
        SCOPED_TRACE(row.what);
        CommLogCapture log;
        Intercom intercom(0, 0);
        std::map<std::pair<unsigned, unsigned>, std::vector<unsigned>> keys; // (port, page) -> key numbers
        bool talk = false;
        auto handle = intercom.GetConfig().GetKeyDataReceived().Subscribe(
            [&](unsigned short port, unsigned char page, unsigned char key, Kelto::Model::KeyModel* record) {
                keys[{port, page}].push_back(key);
                talk = talk || *record->talkRestrict;
            });

        Kelto::Message::KeyRestrictedRequest request;
        request.SetRange(5, 1);
        request.SetPageCount(row.pages);
        request.SetKeyCount(row.keysRead);
        Body body;
        Fill(body, 2u * row.pages * ((row.keysRead + 7u) / 8u), 0xFF);
        auto answer = AnswerAs(request, body);
        answer->SetKeyCount(row.keysClaimed);
        intercom.GetConfig().Update(*answer);

        EXPECT_EQ(keys.size(), row.perPage == 0 ? 0u : row.pages);
        for (const auto& [where, numbers] : keys) {
            EXPECT_EQ(where.first, 5u);
            ASSERT_EQ(numbers.size(), row.perPage);
            for (std::size_t key = 0; key < numbers.size(); ++key) {
                EXPECT_EQ(numbers[key], key) << "no key number wraps";
            }
        }
        EXPECT_EQ(talk, row.perPage != 0);
        if (row.logged != nullptr) {
            EXPECT_GE(log.Count(row.logged), 1u);
        }
    }
}

TEST(CopyBounds, KeyStatesSplitAfterTheIdentityAnswerWithZeroKeys)
{
    // An identity answer with 0 keys per panel leaves nothing to divide by.
    CommLogCapture log;
    Intercom intercom(0, 0);
    CopyTest::Identity identity;
    identity.keys = 0;
    intercom.HandleReceivedMessage(CopyTest::IdentityAnswer(identity).get());
    int raised = 0;
    auto handle = intercom.GetConfig().GetKeyActivityReceived().Subscribe(
        [&](unsigned short, unsigned char, unsigned char, const OrvelComm::KeyActivityModel*) { ++raised; });
    Kelto::Message::KeyStateRequest request;
    request.SetPortNumber(1);
    request.SetRange(0, 8);
    intercom.HandleReceivedMessage(Answer(request, Body().U8(0xFF).U8(0xFF)).get());
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(log.Count("keys per keypanel not known"), 1u);
}

TEST(CopyBounds, FrameCountsAboveTheAddressableAreCut)
{
    CommLogCapture log;
    Intercom intercom(0, 0);
    const auto& mapper = intercom.GetConfig().GetFrameAndPortMapping();
    CopyTest::Identity identity;
    identity.frames = 300;
    intercom.HandleReceivedMessage(CopyTest::IdentityAnswer(identity).get());
    EXPECT_EQ(mapper.GetFrameCount(), 256u);
    EXPECT_EQ(log.Count("only the first 256 are kept"), 1u);

    // A frame mapping answer of 300 frames: 256 frames are raised and mapped.
    std::vector<std::size_t> tables;
    auto handle = intercom.GetConfig().GetFrameDataReceived().Subscribe(
        [&](const Kelto::Model::FrameTableModel* table) { tables.push_back(table->frames.size()); });
    Kelto::Message::FrameMappingRequest request;
    request.SetSupportRedundancy(false);
    request.SetSupportHalvoFrameIsBehindNAT(false);
    Body body;
    body.U8(1).U8(0); // definitive, frame id
    for (int frame = 0; frame < 300; ++frame) {
        Fill(body, 2 * 10, 0x01).U8(0);
    }
    intercom.HandleReceivedMessage(Answer(request, body).get());
    EXPECT_EQ(tables, std::vector<std::size_t>{256});
    EXPECT_EQ(mapper.GetFrameCount(), 256u);
    EXPECT_EQ(log.Count("only the first 256 are kept"), 2u);
}

TEST(CopyBounds, TAV4186MappingsPastThePortCountFlagNothing)
{
    Intercom intercom(0, 0);
    CopyTest::Identity identity;
    identity.ports = 64;
    intercom.HandleReceivedMessage(CopyTest::IdentityAnswer(identity).get());
    std::map<unsigned, bool> flags;
    auto handle = intercom.GetConfig().GetPortModelReceived().Subscribe(
        [&](unsigned short port, Kelto::Model::PortModel* record) { flags[port] = *record->isTAV4186; });
    Body body;
    for (uint16_t port : {3, 64, 0xFFFF, 63, 9000}) {
        body.U16(port);
    }
    intercom.HandleReceivedMessage(Answer(Kelto::Message::TAV4186TableRequest(), body).get());
    ASSERT_EQ(flags.size(), 64u) << "one record per port of the matrix, none past it";
    for (const auto& [port, flagged] : flags) {
        EXPECT_EQ(flagged, port == 3 || port == 63) << port;
    }
}

TEST(CopyBounds, ScreensaverLinesPastTheRecordAreRefused)
{
    CommLogCapture log;
    Intercom intercom(0, 0);
    std::vector<Kelto::Model::KeypanelScreensaverModel> raised;
    auto handle = intercom.GetConfig().GetKeypanelScreensaverDataReceived().Subscribe(
        [&](const Kelto::Model::KeypanelScreensaverModel& record) { raised.push_back(record); });
    Kelto::Message::KeypanelScreensaverRequest request;
    request.SetUnicode(false);
    request.SetRange(0, 1);
    Body body;
    body.U8(4).U8(4); // four lines of four characters
    for (const char* line : {"ONE", "TWO", "3RD", "4TH"}) {
        body.Text(line, 4);
    }
    intercom.HandleReceivedMessage(Answer(request, body).get());
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].GetLines()[0].GetReference().substr(0, 3), "ONE");
    EXPECT_EQ(raised[0].GetLines()[1].GetReference().substr(0, 3), "TWO");
    EXPECT_EQ(log.Count("has no place in the record"), 2u);
}

TEST(CopyBounds, MIREL6ModesPastTheRecordAreRefused)
{
    CommLogCapture log;
    Intercom intercom(0, 0);
    std::vector<std::pair<unsigned, Kelto::Model::MIREL6Model>> raised;
    auto handle = intercom.GetConfig().GetMIRELDataReceived().Subscribe(
        [&](unsigned short index, const Kelto::Model::MIREL6Model& record) { raised.emplace_back(index, record); });

    for (uint8_t mode : {uint8_t(1), uint8_t(3)}) {
        Kelto::Message::MIREL6AssignmentRequest request;
        request.SetMIRELIndex(2);
        request.SetMIRELMode(mode);
        Body body;
        for (uint16_t key = 0; key < 64; ++key) {
            body.U16(static_cast<uint16_t>(100 + key));
        }
        intercom.HandleReceivedMessage(Answer(request, body).get());
    }
    ASSERT_EQ(raised.size(), 2u);
    auto& kept = raised[0].second;
    EXPECT_EQ(**kept.FindKey(1, 3, 15), 163);
    EXPECT_FALSE(raised[1].second.FindKey(0, 0, 0)->IsSet()) << "a refused mode sets no key";
    EXPECT_EQ(log.Count("mode 3 has no place"), 1u);

    // Setup pages: a mode past the record raises nothing.
    Kelto::Message::MIREL6SetupRequest setup;
    setup.SetRange(0, 2);
    setup.SetMIRELMode(7);
    intercom.HandleReceivedMessage(Answer(setup, Body().U8(1).U8(2)).get());
    EXPECT_EQ(raised.size(), 2u);
    EXPECT_EQ(log.Count("mode 7 has no place"), 1u);
}

TEST(CopyBounds, PanelPagesAndSlotsPastTheRecordAreRefused)
{
    CommLogCapture log;
    Intercom intercom(0, 0);
    std::vector<Kelto::Model::TAV19Model> tav19;
    std::vector<Kelto::Model::TAV4186Model> tav4186;
    auto h1 = intercom.GetConfig().GetTAV19DataReceived().Subscribe(
        [&](unsigned short, const Kelto::Model::TAV19Model& record) { tav19.push_back(record); });
    auto h2 = intercom.GetConfig().GetTAV4186DataReceived().Subscribe(
        [&](unsigned short, const Kelto::Model::TAV4186Model& record) { tav4186.push_back(record); });

    // Six slots of page map on a panel of four slots.
    Kelto::Message::TAV19PageMapRequest map;
    map.SetRange(1, 1);
    map.SetTAVMode(1);
    map.SetTAV19PanelCount(6);
    intercom.HandleReceivedMessage(Answer(map, Body().U8(10).U8(11).U8(12).U8(13).U8(14).U8(15)).get());
    ASSERT_EQ(tav19.size(), 4u);
    EXPECT_EQ(*tav19[3].setupPages[2 * 3], 13);
    EXPECT_GE(log.Count("panel setup page slot index 4 refused"), 1u);
    EXPECT_GE(log.Count("panel setup page slot index 5 refused"), 1u);

    // Page locks of 40 pages on a panel of 32 pages a mode.
    Kelto::Message::TAV4186PageLockRequest locks;
    locks.SetRange(0, 1);
    locks.SetTAVMode(0);
    locks.SetTAV4186PageCount(40);
    intercom.HandleReceivedMessage(Answer(locks, Fill(Body().U8(0), 4, 0xFF)).get());
    EXPECT_EQ(tav4186.size(), 32u);
    EXPECT_TRUE(*tav4186.back().mode0Pages[31].pageLock);
    EXPECT_GE(log.Count("panel page index 39 refused"), 1u);

    // Key restrictions of ten pages of 20 keys on a panel of eight pages of 16 keys.
    tav19.clear();
    Kelto::Message::TAV19KeyRestrictRequest restricts;
    restricts.SetRange(0, 1);
    restricts.SetTAVMode(0);
    restricts.SetTAV19PageCount(10);
    restricts.SetTAV19KeyCount(20);
    intercom.HandleReceivedMessage(Answer(restricts, Fill(Body(), 10 * 3, 0xFF)).get());
    ASSERT_EQ(tav19.size(), 8u);
    EXPECT_TRUE((*tav19[7].mode0Pages[7].keyRestricts).all());

    // Assignments of pages 6 to 9 on a panel of eight pages: 6 and 7 are kept.
    tav19.clear();
    Kelto::Message::TAV19AssignmentRequest assignments;
    assignments.SetTAV19Index(0);
    assignments.SetTAVMode(0);
    assignments.SetRange(6, 4);
    assignments.SetTAV19KeyCount(1);
    intercom.HandleReceivedMessage(Answer(assignments, Fill(Body(), 4 * 3, 0x01)).get());
    ASSERT_EQ(tav19.size(), 1u);
    EXPECT_TRUE(tav19[0].mode0Pages[7].keys[0].IsSet());
    EXPECT_FALSE(tav19[0].mode0Pages[5].keys[0].IsSet());
}

TEST(CopyBounds, CrosspointSourcesPastTheRecordAreRefused)
{
    CommLogCapture log;
    Intercom intercom(0, 0);
    std::vector<Kelto::Model::XPTFIModel> raised;
    auto handle = intercom.GetConfig().GetCrosspointDataReceived().Subscribe(
        [&](unsigned short, const Kelto::Model::XPTFIModel& record) { raised.push_back(record); });
    constexpr uint16_t kSources = Kelto::Model::XPTFIModel::PORT_COUNT + 8;
    Kelto::Message::CrosspointForceInhibitInputRequest request;
    request.SetPortNumber(4);
    request.SetRange(0, kSources);
    Body body;
    Fill(body, kSources / 8, 0xFF); // every source forced
    Fill(body, kSources / 8, 0x00);
    intercom.HandleReceivedMessage(Answer(request, body).get());
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_TRUE(raised[0].force.all());
    EXPECT_TRUE(raised[0].inhibit.none());
    EXPECT_EQ(log.Count("forced source"), 8u);
    EXPECT_EQ(log.Count("inhibited source"), 8u);
}

TEST(CopyBounds, MoreCardsThanTheFileTableHoldsFailTheSaveReadOut)
{
    struct Row {
        uint8_t cardsPerFrame;
        bool overflow;
    };
    for (const auto& row : std::vector<Row>{{85, false}, {86, true}}) {
        SCOPED_TRACE(row.cardsPerFrame);
        Intercom intercom(0, 0);
        auto& configuration = intercom.GetConfig();
        OrvelComm::IntercomConfiguration::FileParameterWaits waits;
        waits.poll = std::chrono::milliseconds(1);
        waits.settleChecks = 1;
        waits.areaChecks = 1;
        waits.crosspointChecks = 1;
        configuration.SetFileParameterWaits(waits);
        CopyTest::Identity identity;
        identity.frames = 2;
        identity.portsInFrame = {32, 32, 0, 0, 0, 0, 0, 0};
        intercom.HandleReceivedMessage(CopyTest::IdentityAnswer(identity).get());

        Body body;
        body.U8(2).U8(row.cardsPerFrame).U8(row.cardsPerFrame);
        for (int card = 0; card < 2 * row.cardsPerFrame; ++card) {
            body.U8(5).U8(4);
            for (uint8_t group = 0; group < 4; ++group) {
                body.U8(group).U8(1);
            }
        }
        intercom.HandleReceivedMessage(Answer(Kelto::Message::PortAllocationRequest(), body).get());

        Kelto::Model::IntercomModel model;
        const auto result = configuration.PopulateUnconfigurableFileParameters(model, nullptr);
        if (row.overflow) {
            EXPECT_FALSE(result.complete);
            EXPECT_NE(result.missing.find("more than 170 cards"), std::string::npos) << result.missing;
        } else {
            EXPECT_EQ(result.missing.find("card"), std::string::npos) << result.missing;
            EXPECT_EQ(*model.configuration.cardTable.cards[169].maxPorts, 32);
        }
    }
}
