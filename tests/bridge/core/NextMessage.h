#pragma once

// The next message of one type from a test client; others (updates, status
// notices) are skipped.

#include "MessageTestSupport.h"
#include "TestSupport.h"

#include <chrono>
#include <memory>

namespace CoreTest {

template <typename Message = BrimbleMessages::ZorvanMessage>
std::shared_ptr<Message> NextOfType(ServerTest::TestClient& client, BrimbleAPI::MessageTypes type,
    std::chrono::milliseconds timeout = ServerTest::Patience)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        auto text = client.NextText(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
        if (!text)
            break;
        auto message = MessageTest::FromText(*text);
        if (message && message->GetMessageType() == type)
            return std::dynamic_pointer_cast<Message>(message);
    }
    return nullptr;
}

} // namespace CoreTest
