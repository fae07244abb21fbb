// The offline file data source: memory streams, the file held in memory, and
// every change kind written into the file model and the live configuration.
#include "../protocol/file/FilledModel.h"

#include "DataSources/ConfigurationFile.h"
#include "DataSources/FileClient.h"
#include "DataSources/MemoryStream.h"
#include "Model/IntercomConfiguration.h"
#include "comm/FrameMappingChange.h"
#include "comm/FunctionChange.h"
#include "comm/IntercomConfigurationChange.h"
#include "comm/IntercomStructureChange.h"
#include "comm/KeyActivityChange.h"
#include "comm/KeypanelChange.h"
#include "comm/ListChanges.h"
#include "comm/PortAllocationChange.h"
#include "comm/PortChange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace {

using namespace OrvelBridge;
using FileTest::AlphaSize;
using FileTest::FunctionType;
using Kelto::File::DeserializationResult;
using Kelto::Model::IntercomModel;

// Several tests depend on this size: the filled file splits it into two frames of four ports, and
// the ports they edit run up to index 7. A smaller count would leave some of those edits outside
// the file.
constexpr uint16_t kClientPorts = 8;

// Copies by length, so zero bytes inside the text survive. Written files and the foreign blocks
// further down are binary and would be cut short by anything that stops at a terminator. An empty
// text gives an empty vector.
std::vector<std::byte> Bytes(const std::string& text)
{
    const auto* begin = reinterpret_cast<const std::byte*>(text.data());
    return {begin, begin + text.size()};
}

// A file as the landed writer writes it.
std::vector<std::byte> WrittenFile(const std::function<void(IntercomModel&)>& edit = {}, bool extended = true)
{
    Kelto::File::ConfigurationFileData data;
    // The extended kind keeps every port's allocation.
    data.GetConfiguration() = FileTest::FilledModel(extended, kClientPorts);
    // Runs after the model is filled and before it is written, so an edit may change single fields
    // or replace the whole model, as the 1,024-port test does. The default is an empty function,
    // and calling that would throw, hence the check.
    if (edit)
        edit(data.GetConfiguration());
    return Bytes(FileTest::Write(data));
}

// Reads the bytes with a second ConfigurationFile, so a check on the result speaks about what was
// written and not about the model the client still has in memory. The model is returned by value
// because the file it came from is local.
IntercomModel Reparse(const std::vector<std::byte>& bytes)
{
    ConfigurationFile file("reread.cfg", bytes);
    // EXPECT and not ASSERT, since ASSERT returns without a value and this function has to return
    // a model. After a failed read the caller's checks therefore still run on whatever was read.
    EXPECT_EQ(file.Deserialize(), DeserializationResult::Success) << file.GetContents().GetLastError();
    return file.GetContents().GetConfiguration();
}

// Brings a client to the state the tests start from: the file is parsed first, then handed over,
// then its model is copied into the live configuration. After the move the local pointer is null,
// so the file has to be reached through the client.
std::shared_ptr<FileClient> OpenedClient(const std::vector<std::byte>& bytes)
{
    auto file = std::make_unique<ConfigurationFile>("site.cfg", bytes);
    EXPECT_EQ(file->Deserialize(), DeserializationResult::Success);
    auto client = std::make_shared<FileClient>(std::move(file));
    // Without this step the checks on the live side would have no matrix, ports or pages taken
    // from the file to compare with.
    client->GetLiveConfig().Update(client->GetConfigFile()->GetContents().GetConfiguration());
    return client;
}

TEST(MemoryStreams, ReadInPlaceWithSeeksAndAppendWithoutFlush)
{
    const std::vector<std::byte> bytes = Bytes("abcdef");
    imemorystream in(bytes);
    char two[2];
    in.read(two, 2);
    EXPECT_EQ(std::string(two, 2), "ab");
    // Offset 4 of "abcdef" is 'e'. The seek to the end then gives 6, which is still a valid
    // position, while 7 is the first one refused.
    in.seekg(4);
    EXPECT_EQ(in.get(), 'e');
    in.seekg(0, std::ios::end);
    EXPECT_EQ(in.tellg(), std::streampos(6));
    // Kept as the last step on this stream: a failed seek sets the fail bit, and every later read
    // would fail until it is cleared.
    in.seekg(7);
    EXPECT_TRUE(in.fail()) << "no seek beyond the bytes";

    // The target already holds one byte, so the test sees appending and not overwriting: 1 + 2 + 1
    // = 4 bytes, and the write position counts the byte that was there before. The vector is
    // compared while the stream is still alive, so nothing done in its destructor can help.
    std::vector<std::byte> out = Bytes("x");
    omemorystream stream(out);
    stream << "yz";
    stream.put('!');
    EXPECT_EQ(out, Bytes("xyz!")) << "written at once, no flush";
    EXPECT_EQ(stream.tellp(), std::streampos(4));
}

TEST(ConfigurationFileTest, SaveWithoutChangesWritesAFreshSerialisation)
{
    ConfigurationFile file("site.cfg", WrittenFile());
    ASSERT_EQ(file.Deserialize(), DeserializationResult::Success);
    // The read model holds the file: its bytes are not kept beside it.
    EXPECT_TRUE(file.GetData().empty());
    ASSERT_TRUE(file.Save());
    // Serialising the same model a second time must give the same bytes, so the format may not
    // carry anything that differs from one write to the next.
    std::string fresh;
    ASSERT_TRUE(file.GetContents().Serialize(fresh));
    EXPECT_EQ(file.GetData(), Bytes(fresh));
    EXPECT_EQ(file.GetName(), "site.cfg");
}

TEST(ConfigurationFileTest, AFailedSaveKeepsTheLastWholeFile)
{
    ConfigurationFile file("site.cfg", WrittenFile());
    ASSERT_EQ(file.Deserialize(), DeserializationResult::Success);
    // Reading leaves the byte buffer empty, so a first good save is needed to have a whole file
    // that the failed one could damage. The check that it is not empty guards the comparison at
    // the end from passing on two empty buffers.
    ASSERT_TRUE(file.Save());
    // Held as a copy, so the final comparison is between the old bytes and the current ones and
    // not between the buffer and itself.
    const std::vector<std::byte> before = file.GetData();
    ASSERT_FALSE(before.empty());
    // More frames counted than the file has records for: not writable.
    file.GetContents().GetConfiguration().configuration.frameTable.frameCount = 50;
    EXPECT_FALSE(file.Save());
    EXPECT_EQ(file.GetData(), before);
}

// Corrupt and truncated files: every one is refused with the format's result.
struct BadFile {
    // Doubles as the suffix of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    // A callable and not the bytes themselves, so the file is built when the test body asks for it
    // and not while the table is being set up.
    std::function<std::vector<std::byte>()> bytes;
    DeserializationResult expected;
};

// GoogleTest prints a failing parameter with this operator; without it the struct would be shown
// as raw bytes.
std::ostream& operator<<(std::ostream& os, const BadFile& file) { return os << file.name; }

class ConfigurationFileBadInput : public ::testing::TestWithParam<BadFile> {};

TEST_P(ConfigurationFileBadInput, IsRefusedWithTheFormatsResult)
{
    ConfigurationFile file("bad.cfg", GetParam().bytes());
    EXPECT_EQ(file.Deserialize(), GetParam().expected);
}

std::vector<std::byte> Cut(std::size_t keep)
{
    // Starts from a good file, so the missing tail is the one thing wrong with it. The minimum
    // matters because resize would otherwise lengthen a short file with zero bytes, which would be
    // a different kind of damage.
    std::vector<std::byte> bytes = WrittenFile();
    bytes.resize(std::min(keep, bytes.size()));
    return bytes;
}

// Wherever the file is cut, the result is the same as for garbage. The last two rows are
// different: their results come from what the file says, a partial save or a capability switched
// off in an otherwise filled model, and not from missing bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigurationFileBadInput,
    ::testing::Values(
        BadFile{"Empty", [] { return std::vector<std::byte>(); }, DeserializationResult::UnexpectedFileFormat},
        BadFile{"Garbage", [] { return Bytes(std::string(600, '\x7f')); }, DeserializationResult::UnexpectedFileFormat},
        BadFile{"HeaderCutShort", [] { return Cut(100); }, DeserializationResult::UnexpectedFileFormat},
        BadFile{"CutInTheFirstBlock", [] { return Cut(270); }, DeserializationResult::UnexpectedFileFormat},
        BadFile{"CutHalfWay", [] { return Cut(WrittenFile().size() / 2); }, DeserializationResult::UnexpectedFileFormat},
        BadFile{"PartialSave", [] { return Bytes(FileTest::Header('P')); }, DeserializationResult::PartialConfiguration},
        BadFile{"CapabilityConflict",
                [] {
                    return WrittenFile([](IntercomModel& model) {
                        model.capabilities.Merge({{Kelto::Capability::DESCRIPTIONS, false}});
                    });
                },
                DeserializationResult::CapabilityConflict}),
    [](const auto& info) { return std::string(info.param.name); });

// A change kind that no file can hold.
class ForeignChange : public OrvelComm::Change {
public:
    // Does nothing, since the test that uses it depends on its type alone: the client has to meet
    // a change it cannot place.
    void BuildMessages() override {}
};

// Wraps one record in the index-to-record map that the list changes take. The map owns its records
// through unique_ptr, which cannot be copied out of an initializer list, so the entry is emplaced.
// The key should be the index the record itself was made with, as it is at every call here.
template <typename Record>
std::map<uint16_t, std::unique_ptr<Record>> One(uint16_t index, Record record)
{
    std::map<uint16_t, std::unique_ptr<Record>> models;
    models.emplace(index, std::make_unique<Record>(std::move(record)));
    return models;
}

TEST(FileClientTest, EveryConfigurationChangeKindIsWrittenIntoTheFileAndTheLiveRoot)
{
    const std::vector<std::byte> opened = WrittenFile();
    auto client = OpenedClient(opened);
    EXPECT_EQ(client->GetLiveConfig().GetConfigurationSource(), Model::IntercomConfigurationSource::File);

    // Names: a port and the intercom.
    auto ports = std::make_unique<Kelto::Model::FunctionListModel>(FunctionType::Port);
    Kelto::Model::FunctionModel port3(FunctionType::Port, 3);
    port3.GetAlpha(AlphaSize::Eight) = "RENAMED";
    ports->SetFunction(3, port3);
    client->AddChange(std::make_unique<OrvelComm::FunctionChange>(std::move(ports)));
    // A change without a list sits in the middle of the batch on purpose. It must neither stop the
    // changes after it nor add an entry to the list of things not written, which further down
    // holds the intercom's name and nothing else.
    client->AddChange(std::make_unique<OrvelComm::FunctionChange>(nullptr));
    // This edit parts the two targets: the live root shows it as function 0 of the matrix name
    // list, while the file can only report it.
    Kelto::Model::IntercomConfigurationModel names;
    names.intercomNames[AlphaSize::Eight] = "NEWHALL";
    client->AddChange(std::make_unique<OrvelComm::IntercomConfigurationChange>(names));

    // A port option, and a key of a page without any port record.
    auto portRecord = std::make_unique<Kelto::Model::PortModel>(1);
    portRecord->toneEnabled = true;
    client->AddChange(std::make_unique<OrvelComm::PortChange>(
        1, std::move(portRecord), std::vector<std::unique_ptr<Kelto::Model::PageModel>>()));
    // The mirror image of the change before it: that one has a port record and no pages, this one
    // has pages and a null record. Each half must be applied without the other.
    std::vector<std::unique_ptr<Kelto::Model::PageModel>> pages;
    pages.push_back(std::make_unique<Kelto::Model::PageModel>(1));
    pages.back()->GetOrCreate(2).talkRestrict = true;
    client->AddChange(std::make_unique<OrvelComm::PortChange>(2, nullptr, std::move(pages)));

    // Keypanel 1 of port 4.
    OrvelComm::KeypanelChange::Models keypanels;
    // The position in the vector is the keypanel's index. An untouched model therefore stands in
    // for keypanel 0, and the type set on the second entry lands on keypanel 1.
    keypanels[4].push_back(std::make_unique<Kelto::Model::KeypanelModel>());
    keypanels[4].push_back(std::make_unique<Kelto::Model::KeypanelModel>());
    keypanels[4][1]->configuredType = static_cast<Kelto::KeypanelDefinitions::KeypanelType>(7);
    client->AddChange(std::make_unique<OrvelComm::KeypanelChange>(std::move(keypanels)));

    // Two changes of one party line: the later wins where both set a field.
    Kelto::Model::PartyLineModel first(0);
    first.GetLocalTally() = true;
    first.GetTrunkTally() = true;
    // Sets the local tally and leaves the trunk tally unset. Applied in order, the two changes
    // give local true then false, and trunk true then untouched, so the file ends with false and
    // true. An unset field must not erase what an earlier change wrote.
    Kelto::Model::PartyLineModel second(0);
    second.GetLocalTally() = false;
    client->AddChange(std::make_unique<OrvelComm::PartyLineChange>(One<Kelto::Model::PartyLineModel>(0, first)));
    client->AddChange(std::make_unique<OrvelComm::PartyLineChange>(One<Kelto::Model::PartyLineModel>(0, second)));
    Kelto::Model::IFBModel ifb(1);
    ifb.GetInputPortIndex() = 6;
    client->AddChange(std::make_unique<OrvelComm::IFBChange>(One<Kelto::Model::IFBModel>(1, ifb)));

    // Structure, frame mapping and port allocation.
    Kelto::Model::IntercomConfigurationModel structure;
    // Carries a count and no frames, so the structure change must leave the frame table alone.
    structure.partyLineCount = 5;
    client->AddChange(std::make_unique<OrvelComm::IntercomStructureChange>(
        OrvelComm::IntercomStructureChange::Operation::Apply, structure));
    Kelto::Model::FrameTableModel frames;
    Kelto::Model::FrameModel frame1(1);
    frame1.slots = 33;
    frames.frames.push_back(frame1);
    client->AddChange(
        std::make_unique<OrvelComm::FrameMappingChange>(OrvelComm::FrameMappingChange::Operation::Apply, frames));
    // Works because WrittenFile makes the extended kind by default. The same edit against the
    // other kind is reported as not written, which a later test covers.
    Kelto::Model::PortModel allocation(5);
    allocation.portAllocation.channel = 77;
    client->AddChange(
        std::make_unique<OrvelComm::PortAllocationChange>(One<Kelto::Model::PortModel>(5, allocation)));
    // Asks the matrix only: nothing to keep.
    client->AddChange(std::make_unique<OrvelComm::KeyActivityChange>(
        0, 0, 1, OrvelComm::KeyActivityChange::Direction::Talk, true));

    client->ApplyChanges();
    // The file format has no place for the intercom's name: the apply says so.
    EXPECT_EQ(client->GetLastApplyOutcome().notWritten, std::vector<std::string>{"intercom name"});
    EXPECT_TRUE(client->GetLastApplyOutcome().saved);
    // Reading drops the bytes, so this comparison has a meaning only together with the saved flag
    // above: the buffer now holds a newly written file.
    EXPECT_NE(client->GetConfigFile()->GetData(), opened);

    // From here on the checks go through the written bytes, one for each change added above.
    const IntercomModel saved = Reparse(client->GetConfigFile()->GetData());
    const auto& savedPorts = saved.matrices.at(0).functionLists.at(FunctionType::Port);
    EXPECT_EQ(*savedPorts.GetFunction(3).GetAlpha(AlphaSize::Eight), "RENAMED");
    EXPECT_TRUE(saved.ports.at(1).toneEnabled.GetValue());
    EXPECT_TRUE(saved.ports.at(2).pages.at(1).GetKey(2).talkRestrict.GetValue());
    EXPECT_EQ(static_cast<int>(saved.ports.at(4).keypanels.at(1).configuredType.GetValue()), 7);
    EXPECT_FALSE(saved.partyLines.at(0).GetLocalTally().GetValue());
    EXPECT_TRUE(saved.partyLines.at(0).GetTrunkTally().GetValue());
    EXPECT_EQ(saved.ifbs.at(1).GetInputPortIndex().GetValue(), 6);
    EXPECT_EQ(saved.configuration.partyLineCount.GetValue(), 5);
    EXPECT_EQ(saved.configuration.frameTable.frames.at(1).slots.GetValue(), 33);
    EXPECT_EQ(saved.ports.at(5).portAllocation.channel.GetValue(), 77);

    // The live root took the same edits as if the matrix had confirmed them.
    Model::IntercomConfiguration& live = client->GetLiveConfig();
    EXPECT_EQ(live.GetMatrix(0)->GetFunctionList(FunctionType::Port)->GetFunction(3)->GetAlpha(AlphaSize::Eight),
              "RENAMED");
    EXPECT_EQ(live.GetMatrix(0)->GetFunctionList(FunctionType::MatrixName)->GetFunction(0)->GetAlpha(AlphaSize::Eight),
              "NEWHALL");
    EXPECT_EQ(live.GetPartyLineCount(), 5);
}

// The live root's key pages start out as the file's, shared; a key the live
// root receives is not written into the file, an applied key edit reaches
// both, and pages nobody edited stay shared.
TEST(FileClientTest, KeyPagesAreSharedWithTheLiveRootUntilEitherChanges)
{
    auto client = OpenedClient(WrittenFile());
    Model::IntercomConfiguration& live = client->GetLiveConfig();
    IntercomModel& file = client->GetConfigFile()->GetContents().GetConfiguration();
    // Port and page numbers of the pages that hold keys. At least three are needed because each
    // plays its own part: the first receives live data, the second an applied edit, and the third
    // is left alone as the control.
    std::vector<std::pair<uint16_t, uint8_t>> keyed;
    for (const auto& [port, record] : std::as_const(file).ports)
        for (const auto& [page, keys] : record.pages)
            if (!keys.GetKeys().empty())
                keyed.emplace_back(port, page);
    ASSERT_GE(keyed.size(), 3u);
    // Looks the page up again at each call, so it shows the file's state after an apply as well as
    // before. It goes through a const view, so a lookup cannot add or alter a page and disturb the
    // sharing under test.
    const auto filePage = [&](std::size_t at) -> const Kelto::Model::PageModel& {
        return std::as_const(file).ports.at(keyed[at].first).pages.at(keyed[at].second);
    };
    // Builds a model from the live page at each call, so sharing is judged on the live root's
    // current state and not on an earlier snapshot.
    const auto livePage = [&](std::size_t at) { return live.GetPage(keyed[at].first, keyed[at].second)->GenerateModel(); };
    for (std::size_t at = 0; at < keyed.size(); ++at) {
        // Equal keys alone would also be true of two separate copies. The sharing check shows that
        // both sides still use one set of keys.
        EXPECT_TRUE(livePage(at).SharesKeysWith(filePage(at)));
        EXPECT_EQ(livePage(at).GetKeys(), filePage(at).GetKeys());
    }
    // A save only reads the keys: they stay shared.
    std::string saved;
    ASSERT_TRUE(client->GetConfigFile()->GetContents().Serialize(saved));
    EXPECT_TRUE(livePage(0).SharesKeysWith(filePage(0)));

    // Live data for a key of the first page: the file keeps its own.
    const uint8_t key = filePage(0).GetKeys().begin()->first;
    // Copied into a string before the live data arrives, so the later comparison does not follow
    // the page if it changes.
    const std::string before = filePage(0).GetKey(key).label.GetValue().str();
    Kelto::Model::KeyModel arrived;
    arrived.label = std::string("LIVE");
    live.OnKeyModelDataReceived(keyed[0].first, keyed[0].second, key, &arrived);
    EXPECT_EQ(live.GetPage(keyed[0].first, keyed[0].second)->GetKey(key).label.GetValue(), "LIVE");
    EXPECT_EQ(filePage(0).GetKey(key).label.GetValue(), before);

    // An applied edit of the second page reaches the file and the live root.
    const uint8_t edited = filePage(1).GetKeys().begin()->first;
    std::vector<std::unique_ptr<Kelto::Model::PageModel>> pages;
    pages.push_back(std::make_unique<Kelto::Model::PageModel>(keyed[1].second));
    pages.back()->GetOrCreate(edited).label = std::string("EDIT");
    client->AddChange(std::make_unique<OrvelComm::PortChange>(keyed[1].first, nullptr, std::move(pages)));
    client->ApplyChanges();
    ASSERT_TRUE(client->GetLastApplyOutcome().saved);
    EXPECT_EQ(filePage(1).GetKey(edited).label.GetValue(), "EDIT");
    EXPECT_EQ(live.GetPage(keyed[1].first, keyed[1].second)->GetKey(edited).label.GetValue(), "EDIT");
    // The third place to look: besides the file's model in memory and the live root, the edit must
    // be in the bytes of the saved file.
    EXPECT_EQ(Reparse(client->GetConfigFile()->GetData()).ports.at(keyed[1].first).pages.at(keyed[1].second)
                  .GetKey(edited).label.GetValue(),
              "EDIT");
    EXPECT_TRUE(livePage(2).SharesKeysWith(filePage(2))) << "a page nobody edited stays shared";
}

TEST(FileClientTest, ApplyWithoutChangesReserialisesAndUnknownKindsAreReported)
{
    auto client = OpenedClient(WrittenFile());
    // With nothing queued, apply still writes the file. Right after opening the buffer is empty,
    // so the match with a fresh serialisation shows that a save took place.
    client->ApplyChanges();
    std::string fresh;
    ASSERT_TRUE(client->GetConfigFile()->GetContents().Serialize(fresh));
    EXPECT_EQ(client->GetConfigFile()->GetData(), Bytes(fresh));

    // Added ahead of a change the client can write, so the test also shows that an unknown kind
    // does not end the batch.
    client->AddChange(std::make_unique<ForeignChange>());
    Kelto::Model::SpecialListModel list(2);
    list.GetPortParticipationList()[7] = true;
    client->AddChange(std::make_unique<OrvelComm::SpecialListChange>(One<Kelto::Model::SpecialListModel>(2, list)));
    client->ApplyChanges();
    EXPECT_EQ(client->GetLastApplyOutcome().notWritten.size(), 1u) << "the foreign change is named";
    EXPECT_TRUE(Reparse(client->GetConfigFile()->GetData()).specialLists.at(2).GetPortParticipationList().at(7))
        << "the other changes of the batch are written";
}

// An applied gain edit carries only the gains it changes; the file keeps
// every other gain of the port as it was, and the live root shows the same.
TEST(FileClientTest, AGainEditKeepsThePortsOtherGains)
{
    auto client = OpenedClient(WrittenFile());
    // A copy and not a reference, because the apply edits the client's model in place and the old
    // gains would be lost.
    const IntercomModel before = client->GetConfigFile()->GetContents().GetConfiguration();
    auto edit = std::make_unique<Kelto::Model::PortModel>(3);
    // A map with one entry, where the port has a gain for each of the 8 ports. Zero is a gain like
    // any other here: entry 5 must become 0 and must not be taken as unset or removed.
    edit->crosspointGains = std::map<uint16_t, uint8_t>{{5, 0}};
    edit->partyLineGains = std::map<uint16_t, uint8_t>{{1, 200}};
    client->AddChange(
        std::make_unique<OrvelComm::PortChange>(3, std::move(edit), std::vector<std::unique_ptr<Kelto::Model::PageModel>>()));
    client->ApplyChanges();
    ASSERT_TRUE(client->GetLastApplyOutcome().saved);

    std::map<uint16_t, uint8_t> crosspoints = before.ports.at(3).crosspointGains.GetValue();
    // Ensures the expected map is the full one. A client that replaced the port's gains with the
    // edit's would leave one entry, and the comparisons below would then fail.
    ASSERT_EQ(crosspoints.size(), kClientPorts);
    crosspoints[5] = 0;
    std::map<uint16_t, uint8_t> partyLines = before.ports.at(3).partyLineGains.GetValue();
    partyLines[1] = 200;
    const IntercomModel saved = Reparse(client->GetConfigFile()->GetData());
    EXPECT_EQ(saved.ports.at(3).crosspointGains.GetValue(), crosspoints);
    EXPECT_EQ(saved.ports.at(3).partyLineGains.GetValue(), partyLines);
    // The neighbouring port was not named in the change, so its row must be the same as before.
    EXPECT_EQ(saved.ports.at(2).crosspointGains, before.ports.at(2).crosspointGains);
    auto shown = client->GetLiveConfig().GetPort(3)->GenerateModel();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->crosspointGains.GetValue(), crosspoints);
}

TEST(FileClientTest, AnAllocationTheFileKindCannotKeepIsReported)
{
    // The second argument asks for the file kind that is not extended.
    auto client = OpenedClient(WrittenFile({}, false));
    Kelto::Model::PortModel allocation(5);
    allocation.portAllocation.channel = 77;
    client->AddChange(
        std::make_unique<OrvelComm::PortAllocationChange>(One<Kelto::Model::PortModel>(5, allocation)));
    client->ApplyChanges();
    EXPECT_EQ(client->GetLastApplyOutcome().notWritten, std::vector<std::string>{"port allocation"});
    // A setting the file cannot hold does not make the save fail; the two are told apart in the
    // outcome.
    EXPECT_TRUE(client->GetLastApplyOutcome().saved);
}

// IFB special lists and assignment groups have their names written with
// their records: a file that holds the records keeps a rename (also without
// the capabilities); one that holds none, as saved from a source without
// them, cannot, and the apply says so instead of reporting it written.
TEST(FileClientTest, RenamesOfListsTheFileHoldsNoRecordsOfAreReported)
{
    struct Case {
        const char* name;
        bool records;
        std::vector<std::string> notWritten;
    } cases[] = {
        {"records held", true, {}},
        {"no records", false, {"IFB special list names", "assignment group names"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = OpenedClient(WrittenFile([&](IntercomModel& model) {
            // Switched off in both cases, so the records are the one difference between them and
            // must be what decides whether a rename is kept.
            model.capabilities.Merge({{Kelto::Capability::IFB_SL, false}, {Kelto::Capability::ASGN_GRPS, false}});
            if (!c.records) {
                model.ifbSpecialLists.clear();
                model.assignmentGroups.clear();
            }
        }));
        for (const auto type : {FunctionType::IFBSL, FunctionType::AssignmentGroup}) {
            auto names = std::make_unique<Kelto::Model::FunctionListModel>(type);
            Kelto::Model::FunctionModel renamed(type, 1);
            renamed.GetAlpha(AlphaSize::Eight) = "RENAMED";
            names->SetFunction(1, renamed);
            client->AddChange(std::make_unique<OrvelComm::FunctionChange>(std::move(names)));
        }
        client->ApplyChanges();
        EXPECT_EQ(client->GetLastApplyOutcome().notWritten, c.notWritten);
        EXPECT_TRUE(client->GetLastApplyOutcome().saved);
        // A save that went through counts as kept even when the list of things not written has
        // entries; those come out as the text checked next.
        EXPECT_FALSE(client->LastApplyFailedToKeep()) << "applied, told as a notice";
        // The exact wording is pinned: the names are joined with a comma in the order they are
        // listed, and the text is empty when everything was written.
        EXPECT_EQ(client->WhatLastApplyDidNotKeep(),
                  c.records ? std::string()
                            : "the offline file has no place for: IFB special list names, assignment group names; a "
                              "save of the file does not keep them");
        if (c.records) {
            const IntercomModel saved = Reparse(client->GetConfigFile()->GetData());
            for (const auto type : {FunctionType::IFBSL, FunctionType::AssignmentGroup})
                EXPECT_EQ(*saved.matrices.at(0).functionLists.at(type).GetFunction(1).GetAlpha(AlphaSize::Eight),
                          "RENAMED");
        }
    }
}

TEST(FileClientTest, EditsOfEntriesTheFileLacksAddThemInsteadOfFailing)
{
    auto client = OpenedClient(WrittenFile());
    // Keys, keypanels and list members that the file never carried.
    auto record = std::make_unique<Kelto::Model::PortModel>(0);
    // The subscript creates the keypanel entry if it is missing, so the change names keypanel 9
    // without listing those before it.
    record->keypanels[9].configuredType = static_cast<Kelto::KeypanelDefinitions::KeypanelType>(3);
    std::vector<std::unique_ptr<Kelto::Model::PageModel>> pages;
    pages.push_back(std::make_unique<Kelto::Model::PageModel>(3));
    pages.back()->GetOrCreate(40).label = std::string("NEW");
    client->AddChange(std::make_unique<OrvelComm::PortChange>(0, std::move(record), std::move(pages)));
    Kelto::Model::PartyLineModel line(1);
    line.GetPortEntry(6).IsTalker() = true;
    client->AddChange(std::make_unique<OrvelComm::PartyLineChange>(One<Kelto::Model::PartyLineModel>(1, line)));
    Kelto::Model::IFBSpecialListModel ifbList(0);
    ifbList.GetIFBParticipationList()[2] = true;
    client->AddChange(
        std::make_unique<OrvelComm::IFBSpecialListChange>(One<Kelto::Model::IFBSpecialListModel>(0, ifbList)));

    client->ApplyChanges();
    // A missing key, keypanel or member is something the model can gain, so unlike a setting
    // without a place in the format it must not be reported.
    EXPECT_TRUE(client->GetLastApplyOutcome().notWritten.empty());
    const IntercomModel& file = client->GetConfigFile()->GetContents().GetConfiguration();
    EXPECT_EQ(file.ports.at(0).pages.at(3).GetKey(40).label.GetValue(), "NEW");
    EXPECT_TRUE(file.partyLines.at(1).GetPortEntry(6).IsTalker().GetValue());
    EXPECT_TRUE(file.ifbSpecialLists.at(0).GetIFBParticipationList().at(2));
}

// A frame edit or size change names only the frames it edits, and the count
// it carries is the number it names. The file keeps every frame the change
// does not name, grows by a frame given ports past its count and shrinks by
// trailing frames whose ports are taken away.
TEST(FileClientTest, FrameEditsKeepTheFramesTheyDoNotName)
{
    // An empty optional leaves the field unset in the change, which means "not named" and is
    // different from naming it with zero: zero ports takes the frame's ports away.
    struct NamedFrame {
        uint8_t index;
        std::optional<uint16_t> ports;
        std::optional<uint32_t> address;
    };
    struct Case {
        const char* name;
        bool sizeChange; // a structure change, else a frame mapping change
        std::vector<NamedFrame> named;
        // The length of this list is also the expected frame count.
        std::vector<uint16_t> framePorts; // of the saved frames, in order
    };
    // The value is never compared; what counts is that an address was given.
    constexpr uint32_t kAddress = 0x0A4D0002;
    // The file starts with frames of 4 and 4 ports. Giving the second one 6 makes 4 + 6 = 10
    // ports, adding frame 2 with 8 makes 4 + 4 + 8 = 16, and taking the second one's ports away
    // leaves one frame and 4 ports. An address leaves the counts as they were.
    const Case cases[] = {
        {"AddressOfTheSecondFrame", false, {{1, std::nullopt, kAddress}}, {4, 4}},
        {"AddressOfTheFirstFrame", false, {{0, std::nullopt, kAddress}}, {4, 4}},
        {"SizeOfTheSecondFrame", true, {{1, 6, std::nullopt}}, {4, 6}},
        {"AFrameAdded", true, {{2, 8, std::nullopt}}, {4, 4, 8}},
        {"TheLastFrameDropped", true, {{1, 0, std::nullopt}}, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = OpenedClient(WrittenFile());
        Kelto::Model::FrameTableModel frames;
        // The number of frames named, not the number the file should have. Renaming the address of
        // the second frame alone gives 1 here while the file must stay at 2, so the client cannot
        // take this count over as it stands.
        frames.frameCount = static_cast<uint16_t>(c.named.size());
        for (const NamedFrame& n : c.named) {
            Kelto::Model::FrameModel frame(n.index);
            if (n.ports)
                frame.portCount = *n.ports;
            if (n.address)
                frame.ipAddress = *n.address;
            frames.frames.push_back(frame);
        }
        if (c.sizeChange) {
            Kelto::Model::IntercomConfigurationModel structure;
            structure.frameTable = frames;
            client->AddChange(std::make_unique<OrvelComm::IntercomStructureChange>(
                OrvelComm::IntercomStructureChange::Operation::Apply, structure));
        } else {
            client->AddChange(std::make_unique<OrvelComm::FrameMappingChange>(
                OrvelComm::FrameMappingChange::Operation::Apply, frames));
        }
        client->ApplyChanges();
        ASSERT_TRUE(client->GetLastApplyOutcome().saved);

        const IntercomModel saved = Reparse(client->GetConfigFile()->GetData());
        const auto& table = saved.configuration.frameTable;
        ASSERT_EQ(table.frameCount.GetValue(), c.framePorts.size());
        // The table may hold more records than frames are counted, so a lower bound is enough. It
        // is an ASSERT because the loop below indexes that many.
        ASSERT_GE(table.frames.size(), c.framePorts.size());
        uint16_t total = 0;
        for (std::size_t f = 0; f < c.framePorts.size(); ++f) {
            EXPECT_EQ(table.frames[f].GetIndex(), f);
            EXPECT_EQ(table.frames[f].portCount.GetValue(), c.framePorts[f]) << "frame " << f;
            total = static_cast<uint16_t>(total + c.framePorts[f]);
        }
        // The port count is derived from the frames, so it must follow each size change and equal
        // their sum.
        EXPECT_EQ(saved.configuration.portCount.GetValue(), total);
        // The format has no place for a frame's address: the apply says so.
        const bool addressed = std::any_of(c.named.begin(), c.named.end(), [](const auto& n) { return n.address.has_value(); });
        EXPECT_EQ(client->GetLastApplyOutcome().notWritten,
                  addressed ? std::vector<std::string>{"frame address"} : std::vector<std::string>{});
        // Holds for every row, also where the first frame itself is named, since that change gives
        // its address and not its slots.
        EXPECT_EQ(table.frames.at(0).slots.GetValue(), 10) << "what the change does not name stays";
    }
}

// Redundancy settings have no place in the file either: an apply that names
// them says so, and one that leaves them at what a file means does not.
TEST(FileClientTest, RedundancySettingsAreReportedAsNotWritten)
{
    using Table = Kelto::Model::FrameTableModel;
    struct Case {
        const char* name;
        // Works on a blank table, so the change names the one setting under test and nothing else.
        std::function<void(Table&)> edit;
        std::vector<std::string> notWritten;
    };
    // The first three rows set different fields yet give the same single entry. The last row sets
    // the mode explicitly to none and is not reported, so it is the value that decides and not the
    // mere presence of the field.
    const Case cases[] = {
        {"IntelligentRedundancy", [](Table& t) { t.redundancy = Table::RedundancyMode(2); }, {"frame redundancy"}},
        {"BehindNat", [](Table& t) { t.isBehindNat = true; }, {"frame redundancy"}},
        {"AGuard", [](Table& t) {
             Kelto::Model::RedundantFrameModel frame(0);
             frame.guardBitmap = 3;
             t.redundantFrames.push_back(frame);
         }, {"frame redundancy"}},
        {"RedundancyOff", [](Table& t) { t.redundancy = Table::RedundancyMode::None; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = OpenedClient(WrittenFile());
        Table frames;
        c.edit(frames);
        client->AddChange(std::make_unique<OrvelComm::FrameMappingChange>(
            OrvelComm::FrameMappingChange::Operation::Apply, frames));
        client->ApplyChanges();
        EXPECT_TRUE(client->GetLastApplyOutcome().saved);
        EXPECT_EQ(client->GetLastApplyOutcome().notWritten, c.notWritten);
    }
}

// Blocks this system has no class for, as another editor writes them: the
// identifiers 4 and 200, each with two 3-byte records.
const std::string kForeignBlocks = std::string("XXXX\x00\x04\x00\x02\x00\x03\x03", 11) + "abcdef" +
                                   std::string("XXXX\x00\xC8\x00\x02\x00\x03\x03", 11) + "ghijkl";

TEST(FileClientTest, BlocksTheFormatDoesNotKnowSurviveApplyAndSave)
{
    std::vector<std::byte> bytes = WrittenFile();
    // Each block is an 11-byte head followed by 2 x 3 = 6 bytes of records, 34 bytes for the two.
    // The heads contain zero bytes, which is why their length is given: without it the string
    // would end after the first four characters.
    const std::vector<std::byte> foreign = Bytes(kForeignBlocks);
    bytes.insert(bytes.end(), foreign.begin(), foreign.end());
    auto client = OpenedClient(bytes);

    // An ordinary edit goes along, so the known part of the file is really changed while the
    // foreign tail has to stay as it is.
    auto record = std::make_unique<Kelto::Model::PortModel>(1);
    record->toneEnabled = true;
    client->AddChange(std::make_unique<OrvelComm::PortChange>(
        1, std::move(record), std::vector<std::unique_ptr<Kelto::Model::PageModel>>()));
    client->ApplyChanges();
    ASSERT_TRUE(client->GetLastApplyOutcome().saved);

    const std::vector<std::byte>& saved = client->GetConfigFile()->GetData();
    // Protects the next step, which counts back from the end of the saved bytes and would start
    // before the buffer if the file were shorter than the tail.
    ASSERT_GT(saved.size(), foreign.size());
    EXPECT_TRUE(std::equal(foreign.begin(), foreign.end(), saved.end() - static_cast<std::ptrdiff_t>(foreign.size())))
        << "written back unchanged, after the known blocks";
    ConfigurationFile reread("reread.cfg", saved);
    ASSERT_EQ(reread.Deserialize(), DeserializationResult::Success);
    // Equal bytes at the end are not enough: the reader must also recognise them as two separate
    // blocks, so that another save can carry them on.
    EXPECT_EQ(reread.GetContents().GetUnknownBlocks().size(), 2u);
    EXPECT_TRUE(reread.GetContents().GetConfiguration().ports.at(1).toneEnabled.GetValue());
}

// Ports 0 to `kept` - 1 as they were read from the original file: keys,
// keypanels and options, and the names and lists. (Crosspoint gains are a
// square of the port count and change with it.)
void ExpectPortsKept(const IntercomModel& saved, const IntercomModel& before, uint16_t kept)
{
    // The caller must pass a count that both models reach, because the old model is read with
    // at(), which throws for a missing port. The ASSERT below leaves this helper only; the calling
    // test goes on.
    for (uint16_t p = 0; p < kept; ++p) {
        ASSERT_TRUE(saved.ports.count(p)) << p;
        const auto& a = saved.ports.at(p);
        const auto& b = before.ports.at(p);
        EXPECT_TRUE(a.pages == b.pages) << "keys of port " << p;
        EXPECT_TRUE(a.keypanels == b.keypanels) << "keypanels of port " << p;
        EXPECT_TRUE(a.inputGain == b.inputGain && a.ifbPriority == b.ifbPriority && a.voxEnable == b.voxEnable &&
                    a.portAllocation == b.portAllocation && a.partyLineGains == b.partyLineGains)
            << "options of port " << p;
    }
    const auto& names = saved.matrices.at(0).functionLists.at(FunctionType::Port);
    const auto& namesBefore = before.matrices.at(0).functionLists.at(FunctionType::Port);
    for (uint16_t p = 0; p < kept; ++p)
        EXPECT_TRUE(names.GetFunctions().at(p) == namesBefore.GetFunctions().at(p)) << "name of port " << p;
    for (uint16_t i = 0; i < 3; ++i) {
        // The layouts differ in whether a non-member's member flag is given.
        for (uint16_t p = 0; p < kept; ++p) {
            // The three flags are compared one by one through their values and not as whole
            // entries, because an entry read from one layout may leave a flag unset that the other
            // gives as false.
            const auto a = saved.partyLines.at(i).GetPortEntries().at(p);
            const auto b = before.partyLines.at(i).GetPortEntries().at(p);
            EXPECT_TRUE(a.IsMember().GetValue() == b.IsMember().GetValue() &&
                        a.IsTalker().GetValue() == b.IsTalker().GetValue() &&
                        a.IsListener().GetValue() == b.IsListener().GetValue())
                << "party line " << i << ", port " << p;
        }
        // Relies on the filled model making port i a member of special list i, so the check needs
        // no look at the old model.
        EXPECT_TRUE(saved.specialLists.at(i).GetPortParticipationList().at(i)) << "special list " << i;
    }
}

// A frame mapping that changes the frames' port counts changes the file's
// port count; across 1,024 ports the lists move to the blocks of the other
// layout, and the file reopens whole either way.
TEST(FileClientTest, APortCountCrossing1024SwitchesTheLayoutAndReopensIntact)
{
    struct Case {
        uint16_t from;
        uint16_t to;
    };
    // Both directions are run, since growing must bring in the blocks of the larger layout and
    // shrinking must take them out again.
    for (const Case c : {Case{1000, 1040}, Case{1040, 1000}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        // Replaces the 8-port model entirely with one of the starting size, which the default of
        // WrittenFile could not give.
        const std::vector<std::byte> original =
            WrittenFile([&](IntercomModel& model) { model = FileTest::FilledModel(false, c.from); });
        const IntercomModel before = Reparse(original);
        auto client = OpenedClient(original);

        Kelto::Model::FrameTableModel frames;
        for (uint8_t f = 0; f < 2; ++f) {
            Kelto::Model::FrameModel frame(f);
            // Both frames are named, each with half of the new count: 1040 gives 520 + 520 and
            // 1000 gives 500 + 500. The total is not sent anywhere; the client has to work it out.
            frame.portCount = static_cast<uint16_t>(c.to / 2);
            frames.frames.push_back(frame);
        }
        client->AddChange(std::make_unique<OrvelComm::FrameMappingChange>(
            OrvelComm::FrameMappingChange::Operation::Apply, frames));
        client->ApplyChanges();
        ASSERT_TRUE(client->GetLastApplyOutcome().saved);
        EXPECT_EQ(client->GetLiveConfig().GetPortCount(), c.to);

        const std::vector<std::byte>& bytes = client->GetConfigFile()->GetData();
        // Built with an explicit size because the file is binary and contains zero bytes.
        const auto ids = FileTest::Identifiers(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        // The limit itself still belongs to the smaller layout. 1040 is past it and 1000 is not,
        // so the three identifiers must be present in the first run and absent in the second.
        const bool expanded = c.to > 1024;
        for (const uint16_t id : {141, 142, 143}) {
            EXPECT_EQ(std::find(ids.begin(), ids.end(), id) != ids.end(), expanded) << id;
        }
        const IntercomModel saved = Reparse(bytes);
        EXPECT_EQ(saved.configuration.portCount.GetValue(), c.to);
        EXPECT_EQ(saved.configuration.frameTable.frames.at(1).portCount.GetValue(), c.to / 2);
        // The list has the fixed length of its layout and not that of the port count: 2400 entries
        // for 1040 ports, 1024 entries for 1000.
        EXPECT_EQ(saved.specialLists.at(0).GetPortParticipationList().size(), expanded ? 2400u : 1024u);
        EXPECT_TRUE(saved.specialLists.at(0).GetPortParticipationList().at(1000)) << "both layouts hold port 1000";
        // 1000 is the smaller of the two counts, so these are the ports that exist before and
        // after in either direction.
        ExpectPortsKept(saved, before, 1000);
        // A record for every port of the new count; records past a lowered
        // count stay, and readers go by the count.
        EXPECT_EQ(saved.ports.size(), std::max(c.from, c.to));

        // Opened and saved again, it holds the same.
        auto reopened = OpenedClient(bytes);
        reopened->ApplyChanges();
        // Compares whole models, so a second round of reading and writing may not lose or add
        // anything, including the records past a lowered count.
        EXPECT_TRUE(Reparse(reopened->GetConfigFile()->GetData()) == saved);
    }
}

} // namespace
