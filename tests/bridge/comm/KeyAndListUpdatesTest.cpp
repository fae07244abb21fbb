#include "CopyTestSupport.h"
#include "comm/Intercom.h"

#include "messages/Messages.h"
#include "messages/Messages2.h"

#include <gtest/gtest.h>

using CopyTest::Body;
using OrvelComm::Intercom;

namespace {

using CopyTest::Answer;

std::unique_ptr<Kelto::KeltoMessage> KeyStates(uint8_t start, uint16_t count)
{
    Kelto::Message::KeyStateRequest request;
    request.SetPortNumber(7);
    request.SetRange(start, count);
    return Answer(request, Body().U8(0xFF).U8(0x00));
}

} // namespace

TEST(KeyAndListUpdates, KeyStatesAreSplitByKeysPerPanel)
{
    Intercom intercom(0, 0);
    std::vector<std::string> raised;
    auto handle = intercom.GetConfig().GetKeyActivityReceived().Subscribe(
        [&](unsigned short port, unsigned char panel, unsigned char key, const OrvelComm::KeyActivityModel* activity) {
            raised.push_back(std::to_string(port) + "/" + std::to_string(panel) + "/" + std::to_string(key) +
                             (*activity->talkActive ? " talk" : "") + (*activity->listenActive ? " listen" : ""));
        });

    // Before the identity answer the keys per panel are unknown: nothing is
    // raised (and nothing divides by zero).
    intercom.HandleReceivedMessage(KeyStates(30, 4).get());
    EXPECT_TRUE(raised.empty());

    CopyTest::Identity identity;
    identity.keys = 32;
    intercom.HandleReceivedMessage(CopyTest::IdentityAnswer(identity).get());
    intercom.HandleReceivedMessage(KeyStates(30, 4).get());
    EXPECT_EQ(raised, (std::vector<std::string>{"7/0/30 talk", "7/0/31 talk", "7/1/0 talk", "7/1/1 talk"}));
}

TEST(KeyAndListUpdates, PartyLineCodesAndSingleListRecords)
{
    Intercom intercom(0, 0);
    std::vector<std::string> raised;
    auto handle = intercom.GetConfig().GetPartyLineDataReceived().Subscribe(
        [&](unsigned short index, Kelto::Model::PartyLineModel* partyLine) {
            std::string line = std::to_string(index) + ":";
            for (const auto& [port, entry] : partyLine->GetPortEntries()) {
                line += " " + std::to_string(port) + "=" + (*entry.IsMember() ? "M" : "m") +
                        (*entry.IsTalker() ? "T" : "t") + (*entry.IsListener() ? "L" : "l");
            }
            raised.push_back(line);
        });
    Kelto::Message::PartyLineRequestExtended request;
    request.SetFunctionIndex(4);
    request.SetRange(10, 4);
    intercom.HandleReceivedMessage(Answer(request, Body().U8(0xE4)).get());
    EXPECT_EQ(raised, (std::vector<std::string>{"4: 10=mtl 11=MTL 12=MTl 13=MtL"}));
}

TEST(KeyAndListUpdates, IFBRangesRaiseOneRecordPerIndexWithOnlyItsField)
{
    Intercom intercom(0, 0);
    std::vector<std::string> raised;
    auto handle = intercom.GetConfig().GetIFBDataReceived().Subscribe([&](unsigned short index, Kelto::Model::IFBModel* ifb) {
        raised.push_back(std::to_string(index) + (ifb->GetDIMLevel().IsSet() ? " dim" : "") +
                         (ifb->GetInputPortIndex().IsSet() ? " input" : ""));
    });
    Kelto::Message::IFBDIMRequest request;
    request.SetRange(4, 3);
    intercom.HandleReceivedMessage(Answer(request, Body().U8(1).U8(2).U8(3)).get());
    EXPECT_EQ(raised, (std::vector<std::string>{"4 dim", "5 dim", "6 dim"}));
}
