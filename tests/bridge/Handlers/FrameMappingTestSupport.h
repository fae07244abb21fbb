#pragma once

// The in-process core with data sources that keep the change records they are
// handed, and a matrix that answers frame table tests and frame queries.
#include "CoreFixture.h"

#include "comm/Change.h"
#include "comm/FrameMappingChange.h"
#include "comm/PortAllocationChange.h"
#include "model/records/FrameModels.h"
#include "model/records/IntercomCapabilitiesModel.h"
#include "model/records/IntercomModel.h"

#include "messages/ChangeMessages.h"
#include "messages/FrameMappingMessages.h"

#include <memory>
#include <mutex>
#include <vector>

namespace FramesTest {

using namespace CoreTest;
using Kelto::Model::FrameModel;
using Kelto::Model::FrameTableModel;
using Kelto::Model::RedundantFrameModel;

class ChangeLog {
public:
    void Add(std::unique_ptr<OrvelComm::Change>&& change)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        changes_.emplace_back(std::move(change));
    }
    template <typename Change>
    std::vector<std::shared_ptr<Change>> Of()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::shared_ptr<Change>> found;
        for (const auto& change : changes_)
            if (auto typed = std::dynamic_pointer_cast<Change>(change))
                found.push_back(typed);
        return found;
    }

private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<OrvelComm::Change>> changes_;
};

// A live intercom whose matrix answers a frame table test with `testAnswer`
// (none when negative) and a frame mapping query with the table it holds.
class MatrixIntercom : public FakeIntercom {
public:
    using FakeIntercom::FakeIntercom;

    void AddChange(std::unique_ptr<OrvelComm::Change>&& change) override
    {
        auto* mapping = dynamic_cast<OrvelComm::FrameMappingChange*>(change.get());
        if (mapping != nullptr && mapping->IsImmediate() && testAnswer >= 0) {
            FrameTableModel answer;
            answer.setResult = static_cast<IntercomDefinitions::FrameTableSetResultCode>(testAnswer.load());
            GetLiveConfig().OnFrameDataReceived(&answer);
        }
        log.Add(std::move(change));
    }
    void ExecuteQuery(const OrvelComm::QueryDataSet& set) override
    {
        FakeIntercom::ExecuteQuery(set);
        if (set.GetView() == OrvelComm::QueryDataSet::View::FrameMapping) {
            FrameTableModel again = GetLiveConfig().GetFrameTable().GetView();
            GetLiveConfig().OnFrameDataReceived(&again);
        }
    }

    std::atomic<int> testAnswer{0};
    ChangeLog log;
};

class RecordingFile : public FakeFile {
public:
    void AddChange(std::unique_ptr<OrvelComm::Change>&& change) override { log.Add(std::move(change)); }
    ChangeLog log;
};

inline FrameModel MakeFrame(uint8_t index, uint16_t ports, uint32_t ip, bool cloud = false)
{
    FrameModel frame(index);
    frame.portCount = ports;
    frame.ipAddress = ip;
    frame.isCloud = cloud;
    frame.frameType = cloud ? IntercomDefinitions::FrameType::FENDAEngine : IntercomDefinitions::FrameType::Default;
    return frame;
}

// Two core frames of 16 and 8 ports and a cloud frame of 8: 32 ports.
inline FrameTableModel SampleTable()
{
    FrameTableModel table;
    table.frameID = 0;
    table.frameCount = 3;
    table.redundancy = FrameTableModel::RedundancyMode::OneToOne;
    table.frames = {MakeFrame(0, 16, 0x0A000001), MakeFrame(1, 8, 0x0A000002), MakeFrame(2, 8, 0x0A000003, true)};
    RedundantFrameModel guard(0);
    guard.ipAddress = 0x0A000011;
    guard.guardBitmap = 1;
    table.redundantFrames = {guard};
    return table;
}

inline Kelto::Model::IntercomCapabilitiesModel SampleCapabilities(std::initializer_list<Kelto::Capability> present)
{
    Kelto::Model::IntercomCapabilitiesModel record;
    auto map = record.GetCapabilities();
    for (auto capability : present)
        map[capability] = true;
    record.SetCapabilities(map);
    return record;
}

inline const std::initializer_list<Kelto::Capability> kHalvoCapabilities = {
    Kelto::Capability::SKARN_INTERCOM, Kelto::Capability::PORT_ALLOCATION, Kelto::Capability::PORT_ALLOC_CLOUD};

class FramesCore : public CoreWithSources<RecordingFile, MatrixIntercom> {
protected:
    // Selects a live intercom that reports `table` with `capabilities`; the
    // selection is answered.
    std::shared_ptr<MatrixIntercom> OpenIntercom(TestClient& client, const FrameTableModel& table,
                                                 std::initializer_list<Kelto::Capability> capabilities)
    {
        client.Send(Select("10.0.0.5"));
        auto matrix = StartedIntercom();
        if (!matrix)
            return nullptr;
        auto record = SampleCapabilities(capabilities);
        matrix->GetLiveConfig().OnCapabilitiesReceived(&record);
        matrix->Populate();
        FrameTableModel frames = table;
        matrix->GetLiveConfig().OnFrameDataReceived(&frames);
        matrix->Report(OrvelBridge::IntercomSessionSource::ConnectionState::Connected,
                       OrvelBridge::IntercomSessionSource::AuthorizationState::Complete);
        EXPECT_TRUE(NextAs<BrimbleMessages::SetIntercomResponse>(client));
        return matrix;
    }

    // Reads away what the connection was told unasked (updates of live data).
    static void DrainUpdates(TestClient& client)
    {
        while (client.NextText(300ms)) {
        }
    }

    // Selects an offline file holding `model`, with the client configuration built.
    std::shared_ptr<RecordingFile> OpenFile(TestClient& client, const Kelto::Model::IntercomModel& model)
    {
        client.Send(Select("file"));
        auto file = StartedFile();
        if (!file)
            return nullptr;
        file->Load(model);
        core->PostWork([this] {
            for (const auto& connection : core->SnapshotClients())
                connection->LoadFileConfiguration();
        });
        EXPECT_TRUE(Eventually([&] { return Config() != nullptr; }));
        return file;
    }

    // The only connection's client configuration (read from the test thread
    // while the worker is idle).
    OrvelBridge::Model::IntercomConfiguration* Config()
    {
        const auto clients = core->SnapshotClients();
        return clients.size() == 1 ? clients[0]->GetConfig() : nullptr;
    }
    std::shared_ptr<OrvelBridge::BrimbleClient> OnlyClient()
    {
        const auto clients = core->SnapshotClients();
        return clients.size() == 1 ? clients[0] : nullptr;
    }

    // The preview lines of the pending edits, read on the worker.
    std::vector<std::string> PreviewLines()
    {
        std::vector<std::string> lines;
        OnWorker([&] {
            std::vector<OrvelBridge::PreviewChangeItem> items;
            if (auto* config = Config())
                config->GenerateChangeList(items);
            for (const auto& item : items)
                lines.push_back(item.GetText());
        });
        return lines;
    }

};

} // namespace FramesTest
