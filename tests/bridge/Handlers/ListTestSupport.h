#pragma once

// An in-process core with one connection to a simulated live intercom whose
// lists the test fills: requests go through the dispatch as API messages, the
// intercom records the changes the handlers hand it.
#include "CoreFixture.h"

#include "Handlers/BrimbleClientPartyLineInterface.h"
#include "comm/IntercomStructureChange.h"
#include "comm/ListChanges.h"
#include "model/records/FunctionModel.h"

#include <future>
#include <typeinfo>

namespace ListTest {

using namespace CoreTest;
using IntercomDefinitions::FunctionType;
using Connection = OrvelComm::SessionModel::ConnectionState;
using Authorization = OrvelComm::SessionModel::AuthorizationState;

// A live intercom that keeps the change records it is given.
class RecordingIntercom : public FakeIntercom {
public:
    using FakeIntercom::FakeIntercom;
    void AddChange(std::unique_ptr<OrvelComm::Change>&& change) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        changes.push_back(std::move(change));
    }
    // The kept changes of one kind, taken out.
    template <typename Change>
    std::vector<std::unique_ptr<Change>> Take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::unique_ptr<Change>> taken;
        for (auto& change : changes)
            if (dynamic_cast<Change*>(change.get()) != nullptr)
                taken.emplace_back(static_cast<Change*>(change.release()));
        changes.erase(std::remove(changes.begin(), changes.end(), nullptr), changes.end());
        return taken;
    }
    std::vector<std::unique_ptr<OrvelComm::Change>> changes;
};

// Counts of the lists the intercom is sized for, and the ports.
struct Sizes {
    uint16_t ports = 32;
    uint16_t partyLines = 6;
    uint16_t ifbs = 4;
    uint16_t specialLists = 3;
    uint16_t ifbSpecialLists = 3;
    uint16_t assignmentGroups = 3;
    uint16_t relays = 16;
};

class ListFixture : public CoreWithSources<FakeFile, RecordingIntercom> {
protected:
    // A configuration whose function lists on matrix 0 have the sizes, with
    // the data of every list entry except those in `missing`.
    static Kelto::Model::IntercomModel MakeModel(const Sizes& sizes = {})
    {
        Kelto::Model::IntercomModel model;
        auto& configuration = model.configuration;
        configuration.intercomNames[IntercomDefinitions::AlphaSize::Eight] = "MAINHALL";
        configuration.portCount = sizes.ports;
        configuration.partyLineCount = sizes.partyLines;
        configuration.ifbCount = sizes.ifbs;
        configuration.specialListCount = sizes.specialLists;
        configuration.ifbSpecialListCount = sizes.ifbSpecialLists;
        configuration.assignmentGroupCount = sizes.assignmentGroups;
        configuration.relayCount = sizes.relays;
        configuration.keysPerPort = 12;
        configuration.panelsPerPort = 2;
        auto& matrix = model.GetOrCreateMatrix(0);
        const std::pair<FunctionType, uint16_t> lists[] = {
            {FunctionType::Port, sizes.ports},
            {FunctionType::PartyLine, sizes.partyLines},
            {FunctionType::IFB, sizes.ifbs},
            {FunctionType::SpecialList, sizes.specialLists},
            {FunctionType::IFBSL, sizes.ifbSpecialLists},
            {FunctionType::AssignmentGroup, sizes.assignmentGroups},
            {FunctionType::Relay, sizes.relays},
        };
        for (const auto& [type, count] : lists) {
            auto& list = matrix.GetOrCreateFunctionList(type);
            for (uint16_t i = 0; i < count; ++i)
                list.SetFunction(i, Kelto::Model::FunctionModel(type, i));
        }
        for (uint16_t i = 0; i < sizes.partyLines; ++i) {
            Kelto::Model::PartyLineModel line(i);
            line.GetPortEntry(i).IsMember() = true;
            line.GetLocalTally() = false;
            model.partyLines[i] = line;
        }
        for (uint16_t i = 0; i < sizes.ifbs; ++i) {
            Kelto::Model::IFBModel ifb(i);
            ifb.GetInputPortIndex() = static_cast<uint16_t>(i + 1);
            ifb.GetOutputPortIndex() = static_cast<uint16_t>(10 + i);
            ifb.GetDIMLevel() = IntercomDefinitions::DIMGain::Mute;
            model.ifbs[i] = ifb;
        }
        for (uint16_t p = 0; p < sizes.ports; ++p) {
            Kelto::Model::PortModel port(p);
            port.outputGain = IntercomDefinitions::Gain::Zero;
            model.ports[p] = port;
        }
        for (uint16_t i = 0; i < sizes.specialLists; ++i)
            model.specialLists[i] = Kelto::Model::SpecialListModel(i);
        for (uint16_t i = 0; i < sizes.ifbSpecialLists; ++i)
            model.ifbSpecialLists[i] = Kelto::Model::IFBSpecialListModel(i);
        for (uint16_t i = 0; i < sizes.assignmentGroups; ++i) {
            Kelto::Model::AssignmentGroupModel group(i);
            group.memberOnlyScrollEnable = false;
            model.assignmentGroups[i] = group;
        }
        return model;
    }

    // Connects, selects the intercom and lets it deliver `model`; the
    // connection then has its client configuration.
    void Open(const Kelto::Model::IntercomModel& model = MakeModel())
    {
        client = Connect();
        client->Send(Select("10.0.0.5"));
        auto started = StartedIntercom();
        ASSERT_TRUE(started != nullptr);
        {
            std::lock_guard<std::mutex> lock(mutex);
            recording = started;
        }
        Intercom()->Report(Connection::Trying, Authorization::Unknown);
        Intercom()->GetLiveConfig().Update(model);
        Intercom()->Report(Connection::Connected, Authorization::Complete);
        ASSERT_TRUE(NextAs<BrimbleMessages::SetIntercomResponse>(*client));
        auto clients = core->SnapshotClients();
        ASSERT_EQ(clients.size(), 1u);
        self = clients[0];
        ASSERT_NE(self->GetConfig(), nullptr);
    }

    std::shared_ptr<RecordingIntercom> Intercom()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return recording;
    }
    std::vector<std::string> Subscriptions()
    {
        auto intercom = Intercom();
        std::lock_guard<std::mutex> lock(intercom->mutex);
        return intercom->subscriptions;
    }
    void ClearSubscriptions()
    {
        auto intercom = Intercom();
        std::lock_guard<std::mutex> lock(intercom->mutex);
        intercom->subscriptions.clear();
    }
    // The length of one second of the model's data waits.
    void SetSecondLength(std::chrono::milliseconds length)
    {
        Intercom()->GetLiveConfig().GetLock()->SetSecondLength(length);
    }

    template <typename Response, typename Request>
    std::shared_ptr<Response> Ask(const Request& request, std::chrono::milliseconds timeout = 5s)
    {
        client->Send(Write(request));
        return NextOf<Response>(timeout);
    }

    // The next message of that type, skipping others (updates).
    template <typename Message>
    std::shared_ptr<Message> NextOf(std::chrono::milliseconds timeout = 5s)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            auto text = client->NextText(std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now()));
            if (!text)
                break;
            if (auto message = std::dynamic_pointer_cast<Message>(MessageTest::FromText(*text)))
                return message;
        }
        return nullptr;
    }

    // The messages that arrive within `quiet`, by type name.
    std::vector<std::string> Drain(std::chrono::milliseconds quiet = 200ms)
    {
        std::vector<std::string> names;
        while (auto text = client->NextText(quiet)) {
            auto message = MessageTest::FromText(*text);
            std::ostringstream name;
            name << (message ? message->GetMessageType() : BrimbleAPI::MessageTypes(113));
            names.push_back(name.str());
        }
        return names;
    }

    std::unique_ptr<TestClient> client;
    OrvelBridge::OrvelBridge::ClientPointer self;
    std::shared_ptr<RecordingIntercom> recording;
};

inline BrimbleMessages::ChangeRequest MakeChangeRequest(int type,
                                                         std::vector<BrimbleMessages::Data::ResourceAddress> resources = {})
{
    BrimbleMessages::ChangeRequest request(static_cast<BrimbleAPI::ChangeType>(type));
    request.SetResources(resources);
    return request;
}

} // namespace ListTest
