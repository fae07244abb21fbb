// A file the bridge saved comes back as it was when it is opened and saved
// again with nothing edited (but for the save's date), whatever the first
// save was made of: the files the file tests, the fuzzer's seed writer and
// the file benchmarks write, a save of each simulated intercom, and probes
// made from such files as other editors and hand-made files have them (a
// header with one block, a file without one of its blocks, a file with
// every third port, list or keypanel left out).
#include "CoreFixture.h"

#include "../protocol/file/FilledModel.h"
#include "LargeIntercom.h"

#include "DataSources/MockIntercomFactory.h"
#include "Handlers/BrimbleClientFileInterface.h"
#include "file/ConfigurationFileBlockFactory.h"

#include "messages/FileMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace {

using namespace OrvelBridge;
using IntercomDefinitions::FunctionType;
using Kelto::Model::IntercomModel;

// The text header in front of the blocks.
constexpr std::size_t kHeaderSize = 256;

struct File {
    std::string name;
    std::string bytes;
};

std::string BytesOf(const BrimbleMessages::SaveFileResponse& saved)
{
    if (saved.GetResult() != BrimbleAPI::SaveFileResult::Success)
        return {};
    const auto& data = saved.GetData();
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

std::string Save(BrimbleClient& client)
{
    BrimbleMessages::SaveFileRequest save;
    save.SetRequestId(2);
    return BytesOf(*client.GetBrimbleFileInterface().ProcessRequest(save));
}

// Opened and saved by a connection of its own, as a client does; empty when
// the bridge does not open it.
std::string SavedByTheBridge(const std::string& file)
{
    BrimbleClient client{BrimbleClient::ConnectionHandle()};
    BrimbleMessages::OpenFileRequest open;
    open.SetRequestId(1);
    open.SetFilename("probe.cfg");
    const auto* begin = reinterpret_cast<const std::byte*>(file.data());
    open.GetData().assign(begin, begin + file.size());
    const auto opened = client.GetBrimbleFileInterface().ProcessRequest(std::move(open), 100 * 1024 * 1024);
    return opened->GetResult() == BrimbleAPI::OpenFileResult::Success ? Save(client) : std::string();
}

std::string SavedSimulation(const std::string& intercom)
{
    BrimbleClient client{BrimbleClient::ConnectionHandle()};
    auto source = MockIntercomFactory::Construct(intercom);
    client.SetDataSource(source);
    source->Start();
    return Save(client);
}

std::string Written(IntercomModel model)
{
    Kelto::File::ConfigurationFileData data;
    data.GetConfiguration() = std::move(model);
    return FileTest::Write(data);
}

IntercomModel Read(const std::string& file)
{
    Kelto::File::ConfigurationFileData data;
    data.Deserialize(file.data(), file.size());
    return data.GetConfiguration();
}

// Where each block of a file lies.
struct Span {
    uint16_t identifier;
    std::size_t begin;
    std::size_t end;
};

std::vector<Span> Spans(const std::string& file)
{
    std::vector<Span> spans;
    std::istringstream in(file);
    in.seekg(kHeaderSize);
    Kelto::File::ConfigurationFileData scratch;
    while (in.peek() != std::char_traits<char>::eof()) {
        const auto begin = static_cast<std::size_t>(in.tellg());
        auto block = Kelto::File::ConfigurationFileBlockFactory::Create(in);
        if (!block || !block->DeserializeHeader(in))
            break;
        scratch.LinkToConfig(*block);
        if (!block->DeserializeItems(in))
            break;
        const bool last = in.peek() == std::char_traits<char>::eof();
        in.clear();
        spans.push_back({static_cast<uint16_t>(block->GetID()), begin,
                         last ? file.size() : static_cast<std::size_t>(in.tellg())});
    }
    return spans;
}

template <typename Map>
void KeepEveryThird(Map& map)
{
    for (auto it = map.begin(); it != map.end();)
        it = it->first % 3 == 0 ? std::next(it) : map.erase(it);
}

void KeepEveryThirdFunction(IntercomModel& model, FunctionType type)
{
    KeepEveryThird(model.GetOrCreateMatrix(0).GetOrCreateFunctionList(type).GetFunctions());
}

// Files made from `base`: each block alone behind its header, the file
// without each block, and the file with parts of its lists left out.
std::vector<File> Probes(const File& base)
{
    std::vector<File> probes;
    const std::string header = base.bytes.substr(0, kHeaderSize);
    for (const Span& span : Spans(base.bytes)) {
        const std::string id = std::to_string(span.identifier);
        probes.push_back({base.name + " with only block " + id,
                          header + base.bytes.substr(span.begin, span.end - span.begin)});
        probes.push_back({base.name + " without block " + id,
                          base.bytes.substr(0, span.begin) + base.bytes.substr(span.end)});
    }
    const std::pair<const char*, std::function<void(IntercomModel&)>> thinned[] = {
        {"every third port's records", [](IntercomModel& m) { KeepEveryThird(m.ports); }},
        {"every third port's names",
         [](IntercomModel& m) { KeepEveryThirdFunction(m, FunctionType::Port); }},
        {"every third port",
         [](IntercomModel& m) {
             KeepEveryThird(m.ports);
             KeepEveryThirdFunction(m, FunctionType::Port);
         }},
        {"every third party line",
         [](IntercomModel& m) {
             KeepEveryThird(m.partyLines);
             KeepEveryThirdFunction(m, FunctionType::PartyLine);
         }},
        {"every third special list's records", [](IntercomModel& m) { KeepEveryThird(m.specialLists); }},
        {"every third keypanel and setup page",
         [](IntercomModel& m) {
             for (auto& [index, port] : m.ports) {
                 KeepEveryThird(port.keypanels);
                 KeepEveryThird(port.pages);
             }
         }},
    };
    for (const auto& [name, thin] : thinned) {
        IntercomModel model = Read(base.bytes);
        thin(model);
        probes.push_back({base.name + " with only " + name, Written(std::move(model))});
    }
    return probes;
}

TEST(FileSavedAgain, AFileTheBridgeSavedIsSavedAgainUnchanged)
{
    std::vector<File> bases;
    for (const auto& [skarn, ports] : {std::pair<bool, uint16_t>{false, 8}, {true, 8}})
        bases.push_back({std::string(skarn ? "the HALVO" : "the frame") + " file of the file tests",
                         Written(FileTest::FilledModel(skarn, ports))});
    for (const auto& entry : std::filesystem::directory_iterator(ORVEL_FILE_SEEDS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        bases.push_back({"the fuzzer's seed " + entry.path().filename().string(),
                         std::string(std::istreambuf_iterator<char>(in), {})});
    }
    std::vector<File> files = bases;
    for (const File& base : bases) {
        const auto probes = Probes(base);
        files.insert(files.end(), probes.begin(), probes.end());
    }
    files.push_back({"the file benchmarks' large intercom", Written(LargeIntercom::Build(1000, 100))});
    for (const char* intercom : {"mockdata", "mockdata-halvo", "mockdata-hybridhalvo", "mockdata-hybridfenda",
                                 "mockdata-tarn", "mockdata-fenda", "mockdata-ialpha-trunk-devices"})
        files.push_back({std::string("a save of ") + intercom, SavedSimulation(intercom)});

    std::size_t saved = 0;
    std::vector<std::string> changed;
    for (const File& file : files) {
        ASSERT_FALSE(file.bytes.empty()) << file.name << " was not made";
        const std::string first = SavedByTheBridge(file.bytes);
        // Some probes are no file the bridge opens (a block that needs
        // another, a capability conflict): nothing of them is saved.
        if (first.empty())
            continue;
        ++saved;
        const std::string differences = FileTest::SaveDifferences(first, SavedByTheBridge(first));
        if (!differences.empty())
            changed.push_back(file.name + ": " + differences);
    }
    EXPECT_GT(saved, files.size() * 3 / 4) << "most files are opened and saved";
    std::ostringstream shown;
    for (std::size_t i = 0; i < changed.size() && i < 10; ++i)
        shown << "\n  " << changed[i];
    EXPECT_TRUE(changed.empty()) << changed.size() << " of " << saved << " saves changed when saved again:"
                                 << shown.str();
}

} // namespace
