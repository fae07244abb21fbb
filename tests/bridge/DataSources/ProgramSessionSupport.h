#pragma once

// A user's session with the real orvelbridge program: the program with HOME in
// a temporary folder, one client on loopback, and the steps every end-to-end
// flow shares (answers past their status updates, preview, undo, redo, apply).

#include "CoreTestSupport.h"
#include "NextMessage.h"

#include "MessageTestSupport.h"
#include "TestSupport.h"

#include "messages/Messages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <string>

namespace ProgramTest {

using namespace std::chrono_literals;

// Generous: the suite runs on two cores, and under ThreadSanitizer.
constexpr std::chrono::milliseconds Patience = 60s;

class ProgramSession {
public:
    ProgramSession() : bridge_(home_)
    {
        port_ = bridge_.WaitListening();
        if (port_ > 0) {
            client_ = std::make_unique<ServerTest::TestClient>(port_);
            open_ = client_->WaitOpen();
        }
    }

    // The program listens and the client's connection is open.
    bool Ready() const { return open_; }
    std::string Describe() const { return bridge_.Console() + "\n" + home_.Log(); }
    const CoreTest::TemporaryHome& Home() const { return home_; }
    // The port the program listens on, for further clients.
    int Port() const { return port_; }
    ServerTest::TestClient& Client() { return *client_; }

    void Send(const BrimbleMessages::ZorvanMessage& message) { client_->Send(MessageTest::Write(message)); }
    void Send(BrimbleAPI::MessageTypes type) { Send(BrimbleMessages::ZorvanMessage(type)); }

    template <typename Message = BrimbleMessages::ZorvanMessage>
    std::shared_ptr<Message> Next(BrimbleAPI::MessageTypes type, std::chrono::milliseconds timeout = Patience)
    {
        return CoreTest::NextOfType<Message>(*client_, type, timeout);
    }

    // The final answer of a file request: its status updates (result 1) skipped.
    template <typename Message>
    std::shared_ptr<Message> Settled(BrimbleAPI::MessageTypes type, std::chrono::milliseconds timeout = Patience)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (auto answer = Next<Message>(type, Remaining(deadline))) {
            if (static_cast<int>(answer->GetResult()) != 1)
                return answer;
        }
        return nullptr;
    }

    // The number of pending change lines; nullopt when no answer came.
    std::optional<std::size_t> Preview()
    {
        Send(BrimbleAPI::PreviewChanges);
        auto answer = Next<BrimbleMessages::PreviewChangesResponse>(BrimbleAPI::PreviewChangesResponse);
        if (!answer)
            return std::nullopt;
        return answer->GetChanges().size();
    }

    // One party line's answer, null without one.
    std::shared_ptr<BrimbleMessages::PartyLineResponse> ReadPartyLine(int index)
    {
        BrimbleMessages::PartyLineRequest request;
        request.SetRequestType(BrimbleAPI::EditorRequestType::Single);
        request.SetIndex(index);
        Send(request);
        return Next<BrimbleMessages::PartyLineResponse>(BrimbleAPI::PartyLineResponse);
    }

    // The names list's answer, null without one.
    std::shared_ptr<BrimbleMessages::ResourceListResponse> ReadNames()
    {
        Send(BrimbleAPI::ResourceListRequest);
        return Next<BrimbleMessages::ResourceListResponse>(BrimbleAPI::ResourceListResponse);
    }

    bool Undo()
    {
        Send(BrimbleAPI::UndoRequest);
        return Next(BrimbleAPI::UndoResponse) != nullptr;
    }

    bool Redo()
    {
        Send(BrimbleAPI::RedoRequest);
        return Next(BrimbleAPI::RedoResponse) != nullptr;
    }

    // Applies every pending change; the answer's status, nullopt without one.
    std::optional<BrimbleAPI::MessageStatus> ApplyAll()
    {
        Send(BrimbleMessages::ChangeRequest(BrimbleAPI::ChangeType::AllChanges));
        auto answer = Next<BrimbleMessages::ChangeResponse>(BrimbleAPI::ChangeResponse);
        if (!answer)
            return std::nullopt;
        return answer->GetStatus();
    }

    // An apply's answer and the message the bridge sends beside it, in
    // either order; either is null when it did not come.
    struct AppliedAndTold {
        std::shared_ptr<BrimbleMessages::ChangeResponse> applied;
        std::shared_ptr<BrimbleMessages::MessageResponse> told;
    };
    AppliedAndTold Apply(BrimbleAPI::ChangeType type)
    {
        Send(BrimbleMessages::ChangeRequest(type));
        AppliedAndTold result;
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while ((!result.applied || !result.told) && std::chrono::steady_clock::now() < deadline) {
            auto text = client_->NextText(Remaining(deadline));
            if (!text)
                break;
            auto message = MessageTest::FromText(*text);
            if (message && message->GetMessageType() == BrimbleAPI::ChangeResponse)
                result.applied = std::dynamic_pointer_cast<BrimbleMessages::ChangeResponse>(message);
            else if (message && message->GetMessageType() == BrimbleAPI::MessageResponse)
                result.told = std::dynamic_pointer_cast<BrimbleMessages::MessageResponse>(message);
        }
        return result;
    }

    // Asks the program to end; its exit status once it ended within the bound.
    std::optional<int> Stop(int signal = SIGTERM)
    {
        client_.reset();
        bridge_.Signal(signal);
        return bridge_.WaitExit(30s);
    }

private:
    static std::chrono::milliseconds Remaining(std::chrono::steady_clock::time_point deadline)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        return std::max(left, std::chrono::milliseconds(1));
    }

    CoreTest::TemporaryHome home_;
    CoreTest::BridgeProcess bridge_;
    int port_ = 0;
    bool open_ = false;
    std::unique_ptr<ServerTest::TestClient> client_;
};

} // namespace ProgramTest
