// The factory over its whole table: every listed type builds its class, every
// other type builds nothing, and a damaged datagram of any type is refused
// without reading past it.

#include "MessagePrimer.h"
#include "MessageTestSupport.h"

#include "messages/KeltoMessageFactory.h"
#include "messages/MessageClassTable.h"
#include "messages/Messages.h"
#include "messages/Messages2.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <typeinfo>

using namespace Kelto;
using namespace Kelto::Message;
using MessageTest::Frame;

namespace {

// The library's rows: building every class here as well would cost this unit
// each class's whole vtable again.
const std::vector<MessageClassRow>& FactoryTable()
{
    return AllMessageClasses();
}

// The same class, not merely a base of it.
bool SameClass(const KeltoMessage* message, const KeltoMessage& of)
{
    return message != nullptr && typeid(*message) == typeid(of);
}

// Small, fixed request parameters.
std::unique_ptr<KeltoMessage> PrimedRequest(const MessageClassRow& row)
{
    auto request = row.createRequest();
    uint8_t value = 1;
    MessageTest::PrimeRequest(*request, [&] { return value++ % 6 + 1; });
    return request;
}

} // namespace

TEST(KeltoMessageFactory, EveryListedTypeBuildsItsClass)
{
    const auto rows = FactoryTable();
    EXPECT_EQ(rows.size(), 194u);
    std::set<int> types;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(types.insert(row.type).second) << "listed twice";
        const auto frame = Frame(static_cast<uint16_t>(row.type), {});
        auto message = KeltoMessageFactory::Create(frame.data(), frame.size());
        ASSERT_NE(message, nullptr);
        // The class's sending constructor sets the same type.
        const auto request = row.createRequest();
        EXPECT_EQ(request->GetMessageType(), row.type);
        EXPECT_TRUE(SameClass(message.get(), *request));
        EXPECT_TRUE(SameClass(row.createReceived(frame.data(), frame.size()).get(), *request));
        message->Deserialize();
        EXPECT_EQ(message->GetMessageType(), row.type);
        // The character form gives the same class.
        auto fromChars = KeltoMessageFactory::Create(reinterpret_cast<const char*>(frame.data()), frame.size());
        EXPECT_TRUE(SameClass(fromChars.get(), *request));
    }
}

TEST(KeltoMessageFactory, EveryOtherTypeBuildsNothing)
{
    std::set<int> listed;
    for (const auto& row : FactoryTable()) {
        listed.insert(row.type);
    }
    int empty = 0;
    for (int type = 0; type < 1024; ++type) {
        if (listed.count(type) != 0) {
            continue;
        }
        const auto frame = Frame(static_cast<uint16_t>(type), {0x01, 0x02});
        EXPECT_EQ(KeltoMessageFactory::Create(frame.data(), frame.size()), nullptr) << "type " << type;
        ++empty;
    }
    EXPECT_EQ(empty, 1024 - 194);
    // The two classes that are never built from a received frame.
    for (uint16_t type : {27, 506, 1, 6}) {
        const auto frame = Frame(type, {});
        EXPECT_EQ(KeltoMessageFactory::Create(frame.data(), frame.size()), nullptr) << "type " << type;
    }
}

TEST(KeltoMessageFactory, DatagramsWithoutAFrameBuildNothing)
{
    const auto good = MessageTest::Bytes("D5 FF FF 03 00 00 FF DD");
    auto built = KeltoMessageFactory::Create(good.data(), good.size());
    ASSERT_NE(dynamic_cast<ActivateAll*>(built.get()), nullptr);
    EXPECT_TRUE(built->Deserialize());
    EXPECT_EQ(built->GetMessageType(), KeltoProtocol::ACTIVATE_ALL);

    const std::vector<std::string> bad = {"", "D5", "D5 DD", "D4 FF FF 03 00 00 FF DD", "D5 FF FF 03 00 00 FF DC",
                                          "D5 FF FF 03 00 DD"};
    for (const auto& hex : bad) {
        const auto bytes = MessageTest::Bytes(hex);
        EXPECT_EQ(KeltoMessageFactory::Create(bytes.data(), bytes.size()), nullptr) << hex;
    }
    EXPECT_EQ(KeltoMessageFactory::Create(static_cast<const unsigned char*>(nullptr), 8), nullptr);
}

TEST(KeltoMessageFactory, NamedTypesBuildTheirClasses)
{
    const std::vector<std::pair<uint16_t, std::function<bool(const KeltoMessage*)>>> rows = {
        {218, [](const KeltoMessage* m) { return dynamic_cast<const EstablishConnection*>(m) != nullptr; }},
        {280, [](const KeltoMessage* m) { return dynamic_cast<const NORKADiscovery*>(m) != nullptr; }},
        {508, [](const KeltoMessage* m) { return dynamic_cast<const ReservedPortSet*>(m) != nullptr; }},
        {9, [](const KeltoMessage* m) { return dynamic_cast<const AlphaRequest*>(m) != nullptr; }},
        {493, [](const KeltoMessage* m) { return dynamic_cast<const SkarnRedundancyStatus*>(m) != nullptr; }},
    };
    for (const auto& [type, isClass] : rows) {
        const auto frame = Frame(type, {});
        EXPECT_TRUE(isClass(KeltoMessageFactory::Create(frame.data(), frame.size()).get())) << type;
    }
}

// Every type, with a request whose parameters get its reader into its loops:
// bodies cut short, bodies of random bytes, bodies of 0xFF (the largest
// counts) and frames missing their end byte. None may crash or read past the
// frame (run under the asan preset and the factory fuzz target).
TEST(KeltoMessageFactory, DamagedDatagramsOfEveryTypeFailCleanly)
{
    std::mt19937 random(4029);
    for (const auto& row : FactoryTable()) {
        SCOPED_TRACE(row.name);
        const auto request = PrimedRequest(row);
        for (size_t length : {0u, 1u, 2u, 3u, 4u, 7u, 11u, 22u, 45u, 130u, 400u}) {
            std::vector<uint8_t> body(length);
            for (auto& byte : body) {
                byte = static_cast<uint8_t>(random() % 0xD0);
            }
            for (const auto& candidate : {body, std::vector<uint8_t>(length, 0xFF)}) {
                const auto frame = Frame(static_cast<uint16_t>(row.type), candidate);
                auto answer = KeltoMessageFactory::Create(frame.data(), frame.size());
                ASSERT_NE(answer, nullptr);
                answer->Synchronize(*request);
                answer->Deserialize();
                answer->ToString();
                // Without its end byte the datagram is no frame at all.
                auto cut = KeltoMessageFactory::Create(frame.data(), frame.size() - 1);
                EXPECT_EQ(cut, nullptr);
            }
        }
    }
}

// A body cut anywhere before its end is refused by the readers that read a
// fixed number of fields; none of them accepts it as complete.
TEST(KeltoMessageFactory, ReadersRefuseAnswersCutShort)
{
    // Requests whose answers have a length fixed by the request.
    auto party = std::make_unique<PartyLineKeyRequestExtended>();
    party->SetFunctionIndex(1);
    party->SetRange(0, 20);
    auto colors = std::make_unique<SystemColorRequest>();
    colors->SetRange(0, 4);
    auto ifbs = std::make_unique<IFBRequestExtended>();
    ifbs->SetRange(0, 2);
    auto counters = std::make_unique<DescriptionCounterRequest>();
    const std::vector<std::pair<std::unique_ptr<KeltoMessage>, size_t>> rows = [&] {
        std::vector<std::pair<std::unique_ptr<KeltoMessage>, size_t>> r;
        r.emplace_back(std::move(party), 6);
        r.emplace_back(std::move(colors), 16);
        r.emplace_back(std::move(ifbs), 12);
        r.emplace_back(std::move(counters), 260);
        return r;
    }();
    for (const auto& [request, size] : rows) {
        SCOPED_TRACE(request->ToString());
        const std::vector<uint8_t> whole(size, 0x01);
        const auto frame = Frame(static_cast<uint16_t>(request->GetMessageType()), whole);
        auto answer = KeltoMessageFactory::Create(frame.data(), frame.size());
        answer->Synchronize(*request);
        EXPECT_TRUE(answer->Deserialize());
        for (size_t cut = 0; cut < size; cut += 1 + size / 16) {
            const auto shortFrame = Frame(static_cast<uint16_t>(request->GetMessageType()),
                                          std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
            auto shortAnswer = KeltoMessageFactory::Create(shortFrame.data(), shortFrame.size());
            shortAnswer->Synchronize(*request);
            EXPECT_FALSE(shortAnswer->Deserialize()) << "cut at " << cut;
        }
    }
}

TEST(KeltoMessageFactory, TwelveClassesCannotBeCloned)
{
    const std::set<std::string> notCloneable = {
        "AuditLogUserSet",        "ConfigurableKeypanelTypeSetExtended2", "KeyAssignmentColorSet", "LogDTSet",
        "LoggingStatusSet",       "NetworkBroadcast",                     "PartyLineLocalTallySet", "PartyLineTrunkTallySet",
        "ReplicateApply",         "ReplicateStart",                       "SoftwareRestrictionSet", "SoftwareSet"};
    size_t found = 0;
    for (const auto& row : FactoryTable()) {
        SCOPED_TRACE(row.name);
        auto request = PrimedRequest(row);
        request->SetMessageNumber(77);
        auto clone = request->Clone();
        const bool cloneable = notCloneable.count(row.name) == 0;
        found += cloneable ? 0 : 1;
        ASSERT_EQ(clone != nullptr, cloneable);
        if (clone) {
            EXPECT_TRUE(SameClass(clone.get(), *request));
            EXPECT_EQ(clone->GetMessageNumber(), 77);
            // The copy writes the same request.
            EXPECT_EQ(MessageTest::BodyHex(*clone), MessageTest::BodyHex(*request));
        }
    }
    EXPECT_EQ(found, notCloneable.size());
}
