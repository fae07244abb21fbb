// What every message class shares: its type, its log text, whether it
// clones, and that no received body, however short or long, reads past the
// frame or crashes its reader.

#include "MessageTestSupport.h"

#include "messages/MessageClassTable.h"
#include "messages/Messages.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

using namespace Kelto;
using namespace Kelto::Message;

namespace {

// The rows of the groups of messages/Messages.h, from the library (each
// group's unit builds its classes once), and the one class the factory
// leaves out.
std::vector<MessageClassRow> AllClasses()
{
    std::vector<MessageClassRow> rows;
#define KELTO_MESSAGE_GROUP_ROWS(Group)                                                                          \
    for (const MessageClassRow& row : Group##MessageClasses()) {                                                 \
        rows.push_back(row);                                                                                     \
    }
    KELTO_MESSAGE_GROUPS_1(KELTO_MESSAGE_GROUP_ROWS)
#undef KELTO_MESSAGE_GROUP_ROWS
    rows.push_back({"KeyAssignmentRequest", KeltoProtocol::KEY_ASSN_RQST, &CreateRequestMessage<KeyAssignmentRequest>,
                    &CreateReceivedMessage<KeyAssignmentRequest>});
    return rows;
}

// Sets every request parameter that a class has to a small value, so that
// its reader gets past its refusals and into its loops.
void SetParameters(KeltoMessage& message)
{
    if (auto* range = dynamic_cast<IUsesRange<uint16_t, uint16_t>*>(&message)) {
        range->SetRange(1, 40);
    }
    if (auto* range = dynamic_cast<IUsesRange<uint8_t, uint8_t>*>(&message)) {
        range->SetRange(1, 20);
    }
    if (auto* range = dynamic_cast<IUsesRange<uint8_t, uint16_t>*>(&message)) {
        range->SetRange(0, 40);
    }
    if (auto* port = dynamic_cast<IUsesPortNumber*>(&message)) {
        port->SetPortNumber(1);
    }
    if (auto* page = dynamic_cast<IUsesPageIndex*>(&message)) {
        page->SetPageIndex(0);
    }
    if (auto* panels = dynamic_cast<IUsesKeypanelCount*>(&message)) {
        panels->SetKeypanelCount(4);
    }
    if (auto* pages = dynamic_cast<IUsesPageCount*>(&message)) {
        pages->SetPageCount(2);
    }
    if (auto* keys = dynamic_cast<IUsesKeyCount*>(&message)) {
        keys->SetKeyCount(16);
    }
    if (auto* frame = dynamic_cast<IUsesFrameIndex*>(&message)) {
        frame->SetFrameIndex(0);
    }
    if (auto* machine = dynamic_cast<IUsesMachineType*>(&message)) {
        machine->SetMachineType(MachineDefinitions::MachineType::Frame);
    }
    if (auto* type = dynamic_cast<IUsesKeyAssignmentFunctionType*>(&message)) {
        type->SetKeyAssignmentFunctionType(IntercomDefinitions::FunctionType(0));
    }
    if (auto* type = dynamic_cast<IUsesFunctionType*>(&message)) {
        type->SetFunctionType(IntercomDefinitions::FunctionType(0));
    }
    if (auto* ports = dynamic_cast<IUsesPortCount*>(&message)) {
        ports->SetPortCount(40);
    }
    if (auto* request = dynamic_cast<LicenseInfoRequest*>(&message)) {
        request->SetIsStandby(false);
    }
    if (auto* request = dynamic_cast<HalvoVersionInspect*>(&message)) {
        request->SetIsStandby(false);
    }
    if (auto* request = dynamic_cast<LicensedPortRequest*>(&message)) {
        request->SetIncludePELKPortCounts(true);
    }
    if (auto* request = dynamic_cast<KeypanelScreensaverRequest*>(&message)) {
        request->SetUnicode(true);
    }
    if (auto* request = dynamic_cast<FrameMappingRequest*>(&message)) {
        request->SetSupportRedundancy(true);
        request->SetSupportHalvoFrameIsBehindNAT(false);
    }
    if (auto* request = dynamic_cast<LoginLogout*>(&message)) {
        request->SetOperation(LoginLogout::GetToken);
    }
}

const std::set<std::string> kNotCloneable = {
    "AuditLogUserSet", "ConfigurableKeypanelTypeSetExtended2", "LogDTSet",       "LoggingStatusSet",
    "NetworkBroadcast", "ReplicateApply",                        "ReplicateStart", "SoftwareRestrictionSet",
    "SoftwareSet"};

} // namespace

TEST(MessagePattern, EveryClassHasItsTypeLogTextAndCloneRule)
{
    const auto rows = AllClasses();
    EXPECT_EQ(rows.size(), 84u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto message = row.createRequest();
        EXPECT_EQ(message->GetMessageType(), row.type);
        EXPECT_EQ(message->ToString().rfind(KeltoProtocol::GetMessageTypeString(row.type), 0), 0u);
        auto clone = message->Clone();
        EXPECT_EQ(clone == nullptr, kNotCloneable.count(row.name) == 1);
        if (clone) {
            EXPECT_EQ(clone->GetMessageType(), row.type);
        }
        EXPECT_TRUE(message->Serialize());
    }
}

TEST(MessagePattern, ReceivedBodiesOfAnyLengthNeverReadPastTheFrame)
{
    std::mt19937 random(20261216);
    for (const auto& row : AllClasses()) {
        SCOPED_TRACE(row.name);
        // A request with every parameter set to something small, so that the
        // readers get past their refusals and into their loops.
        auto request = row.createRequest();
        SetParameters(*request);
        // Parameters like these serialise too.
        EXPECT_TRUE(request->Serialize());
        for (size_t length : {0u, 1u, 2u, 3u, 5u, 8u, 13u, 31u, 64u, 200u}) {
            std::vector<uint8_t> body(length);
            for (auto& byte : body) {
                byte = static_cast<uint8_t>(random() % 0xD0); // no framing bytes
            }
            const auto frame = MessageTest::Frame(static_cast<uint16_t>(row.type), body);
            auto answer = row.createReceived(frame.data(), frame.size());
            answer->Synchronize(*request);
            answer->Deserialize();
            answer->ToString();
            // Every byte a count can claim: 0xFF.
            std::vector<uint8_t> large(length, 0xFF);
            const auto greedy = MessageTest::Frame(static_cast<uint16_t>(row.type), large);
            auto second = row.createReceived(greedy.data(), greedy.size());
            second->Synchronize(*request);
            second->Deserialize();
            // Every escape byte: each read takes two bytes, the last one dangles.
            std::vector<uint8_t> escapes(length, 0xDA);
            const auto escaped = MessageTest::Frame(static_cast<uint16_t>(row.type), escapes);
            auto third = row.createReceived(escaped.data(), escaped.size());
            third->Synchronize(*request);
            third->Deserialize();
        }
    }
}
