#pragma once

// An in-process core whose connections select a fake intercom or a fake file
// filled from one configuration record; the sources record the change records
// that an apply hands them.
#include "CoreFixture.h"

#include "Handlers/BrimbleClientIntercomNameInterface.h"
#include "Handlers/BrimbleClientResourceInterface.h"

#include "comm/Change.h"
#include "comm/FunctionChange.h"
#include "comm/IntercomConfigurationChange.h"
#include "core/Capability.h"

#include <future>

namespace NamesTest {

using namespace std::chrono_literals;
using CoreTest::Eventually;
using CoreTest::NextAs;
using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;
using MessageTest::Write;
using ServerTest::TestClient;

// Keeps every change record handed to it.
template <typename Source>
class Recording : public Source {
public:
    using Source::Source;
    void AddChange(std::unique_ptr<OrvelComm::Change>&& change) override
    {
        std::lock_guard<std::mutex> lock(changesMutex);
        changes.push_back(std::move(change));
    }
    // The recorded records of one kind, in order.
    template <typename Change>
    std::vector<const Change*> ChangesOf()
    {
        std::lock_guard<std::mutex> lock(changesMutex);
        std::vector<const Change*> found;
        for (const auto& change : changes)
            if (auto* typed = dynamic_cast<const Change*>(change.get()))
                found.push_back(typed);
        return found;
    }

    std::mutex changesMutex;
    std::vector<std::unique_ptr<OrvelComm::Change>> changes;
};
using RecordingIntercom = Recording<CoreTest::FakeIntercom>;
using RecordingFile = Recording<CoreTest::FakeFile>;

// Functions of one list with their three ASCII names (the same text in each size).
inline void AddList(Kelto::Model::IntercomModel& model, FunctionType type, uint16_t count,
    const std::map<uint16_t, std::string>& names, uint8_t matrix = 0)
{
    Kelto::Model::FunctionListModel& list = model.GetOrCreateMatrix(matrix).GetOrCreateFunctionList(type);
    list.GetExpectedCount() = count;
    for (uint16_t index = 0; index < count; ++index) {
        Kelto::Model::FunctionModel function(type, index);
        const auto name = names.find(index);
        if (name != names.end())
            for (AlphaSize size : {AlphaSize::Four, AlphaSize::Six, AlphaSize::Eight})
                function.GetAlpha(size) = name->second;
        list.SetFunction(index, function);
    }
}

inline void SetCapability(Kelto::Model::IntercomModel& model, Kelto::Capability capability, bool present = true)
{
    model.capabilities.capabilities[capability] = present;
}

// Ports, input alphas, party lines and the intercom's own name.
inline Kelto::Model::IntercomModel BaseModel()
{
    Kelto::Model::IntercomModel model;
    model.capabilities.Clear();
    SetCapability(model, Kelto::Capability::UNICODE_ALPHAS);
    model.configuration.portCount = 4;
    model.configuration.useInputAlphas = true;
    AddList(model, FunctionType::Port, 4, {{0, "DESK"}, {1, "CAM1"}, {2, "CAM2"}});
    AddList(model, FunctionType::InputAlpha, 4, {{2, "CAM2"}});
    AddList(model, FunctionType::PartyLine, 3, {{0, "PL_A"}, {1, "PL_B"}});
    AddList(model, FunctionType::MatrixName, 1, {{0, "HALL"}});
    return model;
}

class NamesCore : public CoreTest::CoreWithSources<RecordingFile, RecordingIntercom> {
protected:
    void PrepareSource(OrvelBridge::Client& source) override
    {
        source.GetLiveConfig().GetLock()->SetSecondLength(kSecond);
    }

    // A connection with a connected intercom filled from `model`; the answer
    // to the selection has been read.
    std::unique_ptr<TestClient> OpenIntercom(const Kelto::Model::IntercomModel& model,
        std::shared_ptr<RecordingIntercom>* source = nullptr)
    {
        auto client = Connect();
        const std::size_t before = MadeIntercomCount();
        client->Send(Select("10.1.0." + std::to_string(before + 1)));
        auto intercom = StartedIntercom(before);
        if (!intercom)
            return client;
        intercom->GetLiveConfig().Update(model);
        intercom->Report(CoreTest::FakeIntercom::ConnectionState::Connected,
            CoreTest::FakeIntercom::AuthorizationState::Complete);
        EXPECT_TRUE(NextAs<BrimbleMessages::SetIntercomResponse>(*client));
        if (source != nullptr)
            *source = intercom;
        return client;
    }

    // A connection with a file opened from `model`.
    std::unique_ptr<TestClient> OpenFile(const Kelto::Model::IntercomModel& model,
        std::shared_ptr<RecordingFile>* source = nullptr)
    {
        auto client = Connect();
        client->Send(Select("file"));
        auto file = StartedFile();
        if (!file)
            return client;
        file->Load(model);
        OnWorker([this] {
            for (const auto& held : core->SnapshotClients())
                if (held->GetDataSource() != nullptr && held->GetConfig() == nullptr)
                    held->LoadFileConfiguration();
        });
        if (source != nullptr)
            *source = file;
        return client;
    }

    // The client object of the only connection that has a data source.
    std::shared_ptr<OrvelBridge::BrimbleClient> SelectedClient()
    {
        for (const auto& held : core->SnapshotClients())
            if (held->GetDataSource() != nullptr)
                return held;
        return nullptr;
    }

    // Everything the connection receives up to the answer of a marker request.
    std::vector<std::shared_ptr<BrimbleMessages::ZorvanMessage>> Drain(TestClient& client)
    {
        client.Send(Plain(BrimbleAPI::RequestEndpointInformation));
        std::vector<std::shared_ptr<BrimbleMessages::ZorvanMessage>> received;
        while (auto text = client.NextText(5s)) {
            auto message = MessageTest::FromText(*text);
            if (!message || message->GetMessageType() == BrimbleAPI::EndpointInformationResponse)
                break;
            received.push_back(message);
        }
        return received;
    }

    template <typename Message>
    static std::vector<std::shared_ptr<Message>> OfType(
        const std::vector<std::shared_ptr<BrimbleMessages::ZorvanMessage>>& messages)
    {
        std::vector<std::shared_ptr<Message>> found;
        for (const auto& message : messages)
            if (auto typed = std::dynamic_pointer_cast<Message>(message))
                found.push_back(typed);
        return found;
    }

    // One "second" of the model's data waits: a 30 s wait takes 300 ms.
    static constexpr std::chrono::milliseconds kSecond{10};

};

inline BrimbleMessages::Data::Resource ResourceOf(int matrix, FunctionType type, int index)
{
    return BrimbleMessages::Data::Resource(index, matrix, static_cast<BrimbleAPI::ResourceType>(type));
}

} // namespace NamesTest
