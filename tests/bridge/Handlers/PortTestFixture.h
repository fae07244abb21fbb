#pragma once

// The core in-process over a data source whose collected changes and applies
// the tests can read, with a small intercom: 8 ports, 2 keypanels and 4 setup
// pages per port, 16 keys per page.
#include "CoreFixture.h"

#include "comm/Change.h"
#include "comm/KeyActivityChange.h"
#include "comm/KeypanelChange.h"
#include "comm/PortChange.h"
#include "model/definitions/KeypanelDefinitions.h"

#include <typeinfo>

namespace HandlerTest {

using namespace CoreTest;

// What a data source was handed: the change records in order and the applies.
struct Received {
    std::mutex mutex;
    std::vector<std::shared_ptr<OrvelComm::Change>> changes;
    int applies = 0;

    template <typename Change>
    std::vector<std::shared_ptr<Change>> Of()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::shared_ptr<Change>> found;
        for (const auto& change : changes)
            if (auto typed = std::dynamic_pointer_cast<Change>(change))
                found.push_back(typed);
        return found;
    }
    std::size_t Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return changes.size();
    }
    int Applies()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return applies;
    }
};

// An opened file, as far as the handlers see one.
class RecordingFile : public FakeFile {
public:
    void ApplyChanges() override
    {
        std::lock_guard<std::mutex> lock(received.mutex);
        ++received.applies;
    }
    void AddChange(std::unique_ptr<OrvelComm::Change>&& change) override
    {
        std::lock_guard<std::mutex> lock(received.mutex);
        received.changes.emplace_back(std::move(change));
    }
    Received received;
};

// A live matrix: takes polling subscriptions and key activity.
class RecordingIntercom : public FakeIntercom {
public:
    using FakeIntercom::FakeIntercom;
    void ApplyChanges() override
    {
        std::lock_guard<std::mutex> lock(received.mutex);
        ++received.applies;
    }
    void AddChange(std::unique_ptr<OrvelComm::Change>&& change) override
    {
        std::lock_guard<std::mutex> lock(received.mutex);
        received.changes.emplace_back(std::move(change));
    }
    Received received;
};

inline constexpr uint16_t kPorts = 8;

inline std::string Join(const std::vector<std::string>& lines)
{
    std::string all;
    for (const auto& line : lines)
        all += line + "\n";
    return all;
}

// Port 2 has tone on, the others off; keypanel 0 of every port but 5 is a
// type that maps setup pages; key 3 of page 0 of port 1 is labelled.
inline Kelto::Model::IntercomModel SmallIntercom()
{
    Kelto::Model::IntercomModel model;
    auto& configuration = model.configuration;
    configuration.intercomNames[IntercomDefinitions::AlphaSize::Eight] = "SMALL";
    configuration.portCount = kPorts;
    configuration.panelsPerPort = 2;
    configuration.setupPagesPerPort = 4;
    configuration.keysPerPort = 16;
    for (uint16_t index = 0; index < kPorts; ++index) {
        Kelto::Model::PortModel port(index);
        port.toneEnabled = index == 2;
        port.keyLabels = false;
        port.testTone = false;
        port.priorityCallMinimumVolume = 10;
        port.outputGain = static_cast<IntercomDefinitions::Gain>(100);
        port.inputGain = static_cast<IntercomDefinitions::Gain>(100);
        Kelto::Model::KeypanelModel keypanel;
        keypanel.setupPageIndex = 0;
        keypanel.configuredType = Kelto::KeypanelDefinitions::KP_PANEL16_006;
        keypanel.detectedType = Kelto::KeypanelDefinitions::KP_PANEL16_006;
        if (index == 5)
            keypanel.configuredType = Kelto::KeypanelDefinitions::KP_STAGE_ANN;
        port.keypanels[0] = keypanel;
        Kelto::Model::KeypanelModel second;
        second.setupPageIndex = 1;
        second.configuredType = Kelto::KeypanelDefinitions::KP_PANEL16_006;
        port.keypanels[1] = second;
        model.ports.emplace(index, port);
    }
    Kelto::Model::KeyModel key;
    key.label = std::string("CAM1");
    model.ports.at(1).GetOrCreatePage(0).SetKey(3, key);
    return model;
}

class PortHandlers : public CoreWithSources<RecordingFile, RecordingIntercom> {
protected:
    // A connection with the small intercom opened as a file.
    std::unique_ptr<TestClient> OpenFile(const Kelto::Model::IntercomModel& model = SmallIntercom())
    {
        auto client = Connect();
        client->Send(Select("file"));
        auto file = StartedFile();
        if (!file)
            return client;
        file->Load(model);
        source = &file->received;
        opened = file;
        OrvelBridge::BrimbleClient* self = Self();
        EXPECT_TRUE(self != nullptr && self->LoadFileConfiguration());
        return client;
    }

    // A connection with a live intercom that has answered with the small intercom.
    std::unique_ptr<TestClient> OpenIntercom(const Kelto::Model::IntercomModel& model = SmallIntercom())
    {
        auto client = Connect();
        client->Send(Select("10.0.0.9"));
        auto intercom = StartedIntercom();
        if (!intercom)
            return client;
        intercom->GetLiveConfig().Update(model);
        source = &intercom->received;
        live = intercom;
        opened = intercom;
        intercom->Report(OrvelComm::SessionModel::ConnectionState::Connected,
                         OrvelComm::SessionModel::AuthorizationState::Working);
        EXPECT_TRUE(Eventually([&] { return Self() != nullptr && Self()->GetConfig() != nullptr; }));
        return client;
    }

    // The client object of the connection last opened on a data source.
    OrvelBridge::BrimbleClient* Self()
    {
        for (const auto& client : core->SnapshotClients())
            if (client->GetDataSource() != nullptr && client->GetDataSource() == opened.lock())
                return client.get();
        return nullptr;
    }

    // Sends a request and returns the answer of type Response, skipping the
    // update notifications that come before it.
    template <typename Response>
    std::shared_ptr<Response> Ask(TestClient& client, const BrimbleMessages::ZorvanMessage& request,
                                  std::chrono::milliseconds timeout = 5s)
    {
        client.Send(Write(request));
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            auto text = client.NextText(timeout);
            if (!text)
                return nullptr;
            auto message = MessageTest::FromText(*text);
            if (auto response = std::dynamic_pointer_cast<Response>(message))
                return response;
            notices.push_back(*text);
        }
        return nullptr;
    }

    // The preview lines of the connection, as the client reads them.
    std::vector<std::string> Preview(TestClient& client)
    {
        auto preview = Ask<BrimbleMessages::PreviewChangesResponse>(client, BrimbleMessages::ZorvanMessage(BrimbleAPI::PreviewChanges));
        return preview ? preview->GetChanges() : std::vector<std::string>{"<no preview answer>"};
    }

    std::shared_ptr<RecordingIntercom> live;
    Received* source = nullptr;
    std::weak_ptr<OrvelBridge::Client> opened;
    std::vector<std::string> notices;
};

} // namespace HandlerTest
