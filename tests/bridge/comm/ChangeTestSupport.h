#pragma once

// Change record tests compare what a record builds with messages written by
// hand through the same message classes: type and serialised frame, in order,
// so a difference reads as the message type with both frames in hex.

#include "comm/Change.h"
#include "comm/MessageList.h"
#include "core/KeltoMessage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ChangeTest {

inline std::string Frame(Kelto::KeltoMessage& message)
{
    if (!message.Serialize()) {
        return "<not serialisable>";
    }
    std::string text = std::to_string(static_cast<int>(message.GetMessageType())) + ":";
    const uint8_t* data = message.GetData();
    for (size_t i = 0; i < message.GetLength(); ++i) {
        char byte[4];
        std::snprintf(byte, sizeof(byte), " %02x", data[i]);
        text += byte;
    }
    return text;
}

inline std::vector<std::string> Frames(const OrvelComm::MessageList& messages)
{
    std::vector<std::string> frames;
    for (const auto& message : messages) {
        frames.push_back(message ? Frame(*message) : "<null>");
    }
    return frames;
}

// Builds the expected list: List(a, b, ...) from unique pointers.
template <class... Messages>
OrvelComm::MessageList List(std::unique_ptr<Messages>&&... messages)
{
    OrvelComm::MessageList list;
    (list.push_back(std::move(messages)), ...);
    return list;
}

// A message of the class with its fields filled by the callable.
template <class Message, class Fill>
std::unique_ptr<Message> Make(Fill fill)
{
    auto message = std::make_unique<Message>();
    fill(*message);
    return message;
}

template <class Message>
std::unique_ptr<Message> Ranged(uint16_t start, uint16_t count)
{
    auto message = std::make_unique<Message>();
    message->SetRange(start, count);
    return message;
}

// A table row for a change record: how to make it, then the sets it builds
// and the read-backs that follow, both in order.
struct RecordCase {
    const char* name;
    std::function<std::unique_ptr<OrvelComm::Change>()> make;
    std::function<OrvelComm::MessageList()> messages;
    std::function<OrvelComm::MessageList()> reads;
};

inline void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

inline std::string RecordCaseName(const testing::TestParamInfo<RecordCase>& info) { return info.param.name; }

#define EXPECT_MESSAGES(actual, expected) EXPECT_EQ(ChangeTest::Frames(actual), ChangeTest::Frames(expected))

} // namespace ChangeTest
