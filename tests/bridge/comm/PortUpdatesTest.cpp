#include "CopyTestSupport.h"
#include "comm/Intercom.h"

#include "messages/Messages.h"
#include "messages/Messages2.h"

#include <gtest/gtest.h>

#include <string>

using CopyTest::Body;
using OrvelComm::Intercom;

namespace {

// Port records as lines: the port and the fields set.
struct PortEvents {
    explicit PortEvents(OrvelComm::IntercomConfiguration& configuration)
        : handle(configuration.GetPortModelReceived().Subscribe([this](unsigned short port, Kelto::Model::PortModel* r) {
              std::string line = std::to_string(port);
              EXPECT_EQ(r->GetFunctionIndex(), port);
              if (r->priorityCallMinimumVolume.IsSet()) {
                  line += " volume=" + std::to_string(*r->priorityCallMinimumVolume);
              }
              if (r->isTAV4186.IsSet()) {
                  line += *r->isTAV4186 ? " tav" : " -";
              }
              if (r->portAllocation.connectionType.IsSet()) {
                  line += " type=" + std::to_string(static_cast<int>(*r->portAllocation.connectionType)) + "/" +
                          std::to_string(*r->portAllocation.channel);
              }
              if (r->keyLabels.IsSet() || r->doNotInterrupt.IsSet() || r->portAllocation.reserved.IsSet()) {
                  line += " other";
              }
              lines.push_back(line);
          }))
    {
    }
    std::vector<std::string> lines;
    OrvelComm::IntercomConfiguration::GetPortModelReceivedEvent::Handle handle;
};

std::unique_ptr<Kelto::KeltoMessage> Volumes(uint16_t start, uint16_t count, uint8_t first)
{
    Kelto::Message::VolumePriorityMinimumRequest request;
    request.SetRange(start, count);
    Body body;
    for (uint16_t i = 0; i < count; ++i) {
        body.U8(static_cast<uint8_t>(first + i));
    }
    return CopyTest::Receive(request, CopyTest::Datagram(Kelto::Message::VolumePriorityMinimumRequest::kMessageType, body));
}

} // namespace

TEST(PortUpdates, RangeAnswersRaiseOneRecordPerPort)
{
    struct Row {
        const char* what;
        uint16_t start, count;
        std::vector<std::string> lines;
    };
    for (const auto& row : std::vector<Row>{
             {"ports 10 to 13", 10, 4, {"10 volume=7", "11 volume=8", "12 volume=9", "13 volume=10"}},
             {"empty range", 10, 0, {}},
             {"range wrapping past 65535", 65534, 3, {}},
         }) {
        SCOPED_TRACE(row.what);
        Intercom intercom(0, 0);
        PortEvents events(intercom.GetConfig());
        intercom.HandleReceivedMessage(Volumes(row.start, row.count, 7).get());
        EXPECT_EQ(events.lines, row.lines);
    }
}

TEST(PortUpdates, TARNSimulationPublishesTheFixedTable)
{
    Intercom intercom(0, 0);
    PortEvents events(intercom.GetConfig());
    intercom.GetConfig().SimulateTARNPortAllocationTable();
    ASSERT_EQ(events.lines.size(), 63u);
    EXPECT_EQ(events.lines[0], "0 type=1/0");
    EXPECT_EQ(events.lines[46], "46 type=1/46");
    EXPECT_EQ(events.lines[47], "48 type=12/0");
    EXPECT_EQ(events.lines[52], "53 type=9/0");
    EXPECT_EQ(events.lines[62], "63 type=11/7");
}
