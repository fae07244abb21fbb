/*
 * Checks whole configuration files, in memory and on disk: which blocks a model writes and in what
 * order, and how a file is read back, refused or carried over unchanged. Most tests fill a model
 * through GetConfiguration, write it to bytes, read those into another ConfigurationFileData and
 * compare values or a further save. A file is a 256-byte header followed by blocks, each led by
 * the four bytes XXXX, so tests can splice blocks in or cut them off at known offsets. Where the
 * choice of blocks is all that matters, BuildWriteList is examined without writing a file.
 */
#include "file/ConfigurationFileData.h"

#include "FileTestSupport.h"
#include "FilledModel.h"
#include "TestBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <malloc.h>
#include <memory>
#include <unistd.h>

using namespace Kelto::File;
using Kelto::Capability;
using FileTest::Header;

namespace {

DeserializationResult Read(ConfigurationFileData& data, const std::string& bytes)
{
    // The length is passed along because the bytes are binary and contain zeros.
    return data.Deserialize(bytes.data(), bytes.size());
}

// A block of identifier 4 ("Keypanels", no class) with two 3-byte records.
const std::string kUnknownBlock = Hex("58 58 58 58 00 04 00 02 00 03 03 01 02 03 04 05 06");

TEST(ConfigurationFileDataTest, DefaultModelSaveHasFixedBlockOrder)
{
    ConfigurationFileData data;
    const std::string file = FileTest::Write(data);
    EXPECT_EQ(FileTest::Identifiers(file),
              (std::vector<uint16_t>{0, 2, 3, 5, 7, 8, 9, 10, 11, 12, 14, 15, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28,
                                     29, 32, 34, 35, 36, 37, 39, 84, 111}));
    // The 256 bytes before the first block marker are the header alone.
    EXPECT_EQ(file.substr(0, 256), Header());
}

TEST(ConfigurationFileDataTest, DefaultModelReadsBackEqual)
{
    ConfigurationFileData data;
    const std::string file = FileTest::Write(data);
    ConfigurationFileData read;
    ASSERT_EQ(Read(read, file), DeserializationResult::Success) << read.GetLastError();
    // Comparing a second save, and not the two models, makes a written value that was lost or
    // changed on reading show up as a byte difference.
    EXPECT_EQ(FileTest::Write(read), file);
}

TEST(ConfigurationFileDataTest, FileSignatureListsTheSupportedBlocks)
{
    const auto& list = ConfigurationFileData::GetSuppportedBlockList();
    // 145 identifiers, 0 to 144, less the ten left out in the loop below.
    EXPECT_EQ(list.size(), 135u);
    ConfigurationFileData data;
    const std::string file = FileTest::Write(data);
    // The marker, then identifier 32, N = 1024 and R = 32. Matching all of them first makes the
    // offsets below valid.
    const auto at = file.find(Hex("58 58 58 58 00 20 04 00 00 20"));
    ASSERT_NE(at, std::string::npos);
    // The map follows the ten matched bytes: 1024 items at one bit each take 128 bytes.
    const std::string map = file.substr(at + 10, 128);
    for (uint16_t id = 0; id < 1024; ++id) {
        const bool listed = id <= 144 && id != 16 && id != 17 && id != 20 && id != 31 && id != 38 && id != 56 &&
                            id != 57 && id != 66 && id != 101 && id != 105;
        // Bits count from the lowest in each byte: identifier 84 is bit 4 of byte 10.
        EXPECT_EQ(((static_cast<unsigned char>(map[id / 8]) >> (id % 8)) & 1) != 0, listed) << id;
    }
    // Records start behind the map, at 10 + 128. Identifier 0 is present, so its name is the first
    // record, padded with spaces to 32 characters.
    EXPECT_EQ(file.substr(at + 138, 32), "GPI Inputs" + std::string(22, ' '));
    // The one name longer than its record is cut to 32 characters.
    EXPECT_NE(file.find("UNICODE TAV and MIREL Descriptio"), std::string::npos);
    // The full name has 34 characters; finding it would mean that a name had run over its record.
    EXPECT_EQ(file.find("UNICODE TAV and MIREL Descriptions"), std::string::npos);
}

TEST(ConfigurationFileDataTest, WriteListFollowsCountsAndCapabilities)
{
    // Blocks 1, 6, 8 and 9 serve up to 1024 ports; one port more and 141 to 144 go out in their
    // place. With TARN_INTERCOM, 118 and 119 come in while 0, 9 and 106 drop out, and 8 stays.
    struct Case {
        const char* name;
        uint16_t ports;
        bool tarn;
        std::vector<uint16_t> present;
        std::vector<uint16_t> absent;
    } cases[] = {
        {"1024 ports", 1024, false, {1, 6, 8, 9, 0, 106}, {141, 142, 143, 144, 118, 119}},
        {"1025 ports", 1025, false, {141, 142, 143, 144}, {1, 6, 8, 9}},
        {"TARN", 16, true, {118, 119, 8}, {0, 9, 106}},
    };
    for (const auto& c : cases) {
        ConfigurationFileData data;
        auto& model = data.GetConfiguration();
        model.configuration.portCount = c.ports;
        model.configuration.partyLineCount = 1;
        model.configuration.dimCount = 1;
        FileTest::SetCapabilities(model.capabilities, {Capability::PORT_ALLOCATION});
        if (c.tarn) {
            FileTest::SetCapabilities(model.capabilities, {Capability::TARN_INTERCOM});
        }
        std::vector<uint16_t> ids;
        // Only membership is tested here; the place of a block in the list does not matter to this
        // test.
        for (const auto& entry : data.BuildWriteList()) {
            ids.push_back(static_cast<uint16_t>(entry.identifier));
        }
        for (const auto id : c.present) {
            EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << c.name << " " << id;
        }
        for (const auto id : c.absent) {
            EXPECT_EQ(std::find(ids.begin(), ids.end(), id), ids.end()) << c.name << " " << id;
        }
    }
}

// IFB special lists (74-78, colours 100) and assignment groups (69-73) go
// out when the capability is reported or their records are held; functions
// alone, as a file without those blocks reads back from its descriptions,
// write no blank names.
TEST(ConfigurationFileDataTest, ListKindsAreWrittenByCapabilityOrByTheRecordsHeld)
{
    using Kelto::Model::AssignmentGroupModel;
    using Kelto::Model::IFBSpecialListModel;
    using IntercomDefinitions::FunctionType;
    const std::vector<uint16_t> ifbSpecialLists = {74, 75, 76, 77, 78, 100};
    const std::vector<uint16_t> groups = {69, 70, 71, 72, 73};
    struct Case {
        const char* name;
        bool capabilities;
        bool functions;
        bool records;
        bool written;
    } cases[] = {
        {"neither", false, false, false, false},
        {"functions only", false, true, false, false},
        {"capabilities", true, false, false, true},
        {"records without the capabilities", false, true, true, true},
    };
    for (const auto& c : cases) {
        ConfigurationFileData data;
        auto& model = data.GetConfiguration();
        FileTest::SetCapabilities(model.capabilities, {Capability::UNICODE_ALPHAS, Capability::KEYPANEL_COLORS});
        if (c.capabilities) {
            FileTest::SetCapabilities(model.capabilities, {Capability::IFB_SL, Capability::ASGN_GRPS});
        }
        for (const auto type : {FunctionType::IFBSL, FunctionType::AssignmentGroup}) {
            if (c.functions) {
                // A function alone in matrix 0, with no list record behind it, is what must not be
                // enough to get the blocks written.
                model.GetOrCreateMatrix(0).GetOrCreateFunctionList(type).SetFunction(1, Kelto::Model::FunctionModel(type, 1));
            }
        }
        if (c.records) {
            model.ifbSpecialLists.emplace(1, IFBSpecialListModel(1));
            model.assignmentGroups.emplace(1, AssignmentGroupModel(1));
        }
        std::vector<uint16_t> ids;
        for (const auto& entry : data.BuildWriteList()) {
            ids.push_back(static_cast<uint16_t>(entry.identifier));
        }
        for (const auto& kind : {ifbSpecialLists, groups}) {
            for (const auto id : kind) {
                // Presence has to equal the expected value for each identifier, so a kind that is
                // written only in part fails as well.
                EXPECT_EQ(std::find(ids.begin(), ids.end(), id) != ids.end(), c.written) << c.name << " " << id;
            }
        }
    }
}

TEST(ConfigurationFileDataTest, EnhancedDescriptionsAreWrittenInChunks)
{
    ConfigurationFileData data;
    auto& model = data.GetConfiguration();
    FileTest::SetCapabilities(model.capabilities, {Capability::ENHANCED_DESCS});
    auto& ports = model.GetOrCreateMatrix(0).GetOrCreateFunctionList(IntercomDefinitions::FunctionType::Port);
    for (uint16_t i = 0; i < 2000; ++i) {
        ports.SetFunction(i, Kelto::Model::FunctionModel(IntercomDefinitions::FunctionType::Port, i));
    }
    // An empty list must add no chunk; the check of functionType below would fail if it did.
    model.GetOrCreateMatrix(0).GetOrCreateFunctionList(IntercomDefinitions::FunctionType::ISO);
    std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> chunks;
    for (const auto& entry : data.BuildWriteList()) {
        if (entry.identifier == ConfigurationFileBlockIdentifier::EnhancedDescriptions) {
            EXPECT_EQ(entry.functionType, IntercomDefinitions::FunctionType::Port);
            chunks.emplace_back(entry.descriptionKind, entry.firstIndex, entry.count);
        }
    }
    // 2000 descriptions are cut into runs of at most 896: 896 + 896 + 208, starting at 0, 896 and
    // 1792. All runs of description kind 2 come before those of kind 5.
    EXPECT_EQ(chunks, (std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>{
                          {2, 0, 896}, {2, 896, 896}, {2, 1792, 208}, {5, 0, 896}, {5, 896, 896}, {5, 1792, 208}}));
}

TEST(ConfigurationFileDataTest, KeyLabelAndRemoteGainBlocksComeLastPerPort)
{
    ConfigurationFileData data;
    auto& model = data.GetConfiguration();
    FileTest::SetCapabilities(model.capabilities, {Capability::UNICODE_ALPHAS});
    FileTest::SetCapabilities(model.capabilities, {Capability::KEY_LABELS}, false);
    // Each of these ports gets a block of its own, with the port number as its instance, in
    // ascending order at the very end of the list.
    for (uint16_t port : {3, 10}) {
        model.ports.emplace(port, Kelto::Model::PortModel(port)).first->second.keyLabels = true;
    }
    const auto list = data.BuildWriteList();
    // Fatal, because size() - 2 below would wrap round on a shorter list.
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[list.size() - 2].identifier, ConfigurationFileBlockIdentifier::KeyLabels);
    EXPECT_EQ(list[list.size() - 2].instance, 3);
    EXPECT_EQ(list.back().identifier, ConfigurationFileBlockIdentifier::KeyLabels);
    EXPECT_EQ(list.back().instance, 10);
}

TEST(ConfigurationFileDataTest, HeaderResults)
{
    using App = ConfigurationFileHeader;
    // The version limit depends on the application named in the header: 4.9.0 from KeltoEdit is
    // refused and 5.0.0 accepted, while 0.1.0 passes with the default application. A version that
    // cannot be parsed is refused as unsupported and does not throw: 99999999999 does not fit in
    // 32 bits, and "5.2" lacks its third part.
    struct Case {
        const char* name;
        std::string bytes;
        DeserializationResult result;
    } cases[] = {
        {"partial", Header('P') + kUnknownBlock, DeserializationResult::PartialConfiguration},
        {"no version", Header('F', ""), DeserializationResult::UnexpectedFileFormat},
        {"legacy 4.9", Header('F', "4.9.0", App::KeltoEdit), DeserializationResult::UnsupportedVersion},
        {"legacy 5.0", Header('F', "5.0.0", App::KeltoEdit), DeserializationResult::Success},
        {"legacy without number", Header('F', "x.1.1", App::KeltoEdit), DeserializationResult::UnsupportedVersion},
        {"legacy version too large", Header('F', "99999999999.1.1", App::KeltoEdit),
         DeserializationResult::UnsupportedVersion},
        {"legacy 5.2 reads as 0.0.0", Header('F', "5.2", App::KeltoEdit), DeserializationResult::UnsupportedVersion},
        {"own 0.1.0", Header('F', "0.1.0"), DeserializationResult::Success},
        {"setup", Header('S'), DeserializationResult::Success},
        {"garbage", std::string(300, 'X'), DeserializationResult::UnexpectedFileFormat},
        {"empty", std::string(), DeserializationResult::UnexpectedFileFormat},
    };
    for (const auto& c : cases) {
        ConfigurationFileData data;
        EXPECT_EQ(Read(data, c.bytes), c.result) << c.name;
        // This holds for the partial file too, although a well-formed unknown block follows its
        // header: none of it is kept.
        EXPECT_TRUE(data.GetUnknownBlocks().empty()) << c.name;
        // PartialConfiguration counts as a failure here and has to come with a message.
        if (c.result != DeserializationResult::Success) {
            EXPECT_FALSE(data.GetLastError().empty()) << c.name;
        }
    }
}

TEST(ConfigurationFileDataTest, HeaderOnlyFileIsAnEmptyModel)
{
    ConfigurationFileData data;
    ASSERT_EQ(Read(data, Header()), DeserializationResult::Success);
    // Without blocks the model stays as a newly made one, and the result is still Success.
    EXPECT_TRUE(data.GetConfiguration() == Kelto::Model::IntercomModel());
}

TEST(ConfigurationFileDataTest, FileEndsOnlyAtABlockBoundary)
{
    ConfigurationFileData source;
    const std::string file = FileTest::Write(source);
    // Up to three bytes behind the last block are too few for a marker and are ignored; four are
    // taken as one and have to be XXXX. The cut at 256 + 4 + 3 leaves the header, one marker and
    // three of the six bytes of identifier, N and R.
    struct Case {
        const char* name;
        std::string bytes;
        DeserializationResult result;
    } cases[] = {
        {"whole", file, DeserializationResult::Success},
        {"one stray byte", file + "X", DeserializationResult::Success},
        {"three stray bytes", file + "XXX", DeserializationResult::Success},
        {"cut inside the last block", file.substr(0, file.size() - 1), DeserializationResult::UnexpectedFileFormat},
        {"cut inside a block header", file.substr(0, 256 + 4 + 3), DeserializationResult::UnexpectedFileFormat},
        {"four stray bytes", file + "ABCD", DeserializationResult::UnexpectedFileFormat},
        {"marker missing its last X", file + "XXXY" + std::string(10, '\0'), DeserializationResult::UnexpectedFileFormat},
    };
    for (const auto& c : cases) {
        ConfigurationFileData data;
        EXPECT_EQ(Read(data, c.bytes), c.result) << c.name;
    }
}

TEST(ConfigurationFileDataTest, MalformedBlocksAreRefusedWithAReason)
{
    const std::string header = Header();
    // Puts the marker in front, so that each case starts at its identifier.
    auto block = [](const std::string& hex) { return Hex("58 58 58 58 " + hex); };
    // After identifier, N, R and map comes the record. Sizes are chosen so that the frame holds
    // and only one value is wrong: in the alpha size case R = 025B is 603, which is 68 + 2 + 533
    // bytes with the 5 in the middle. For the assignment group 032B is 811 = 3 + 808, with C9 =
    // 201 as its count, and for the panel setup 0454 is 1108 = 4 + 1104.
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"count beyond the file", block("00 05 FF FF 00 08") + std::string(8192, '\xFF'), "only 0 are left"},
        {"record shorter than the record read", block("00 27 00 01 00 0A 01") + std::string(10, '\x04'),
         "bytes for its dimensions"},
        {"card list beyond the card table", block("00 54 00 01 02 5B 01") + std::string(128, '\0') +
                                                 Hex("00 AB") + std::string(474, '\0'),
         "card list of 171"},
        {"alpha size not a size", block("00 54 00 01 02 5B 01") + std::string(68, '\0') + Hex("00 05") +
                                      std::string(533, '\0'),
         "alpha size 5"},
        {"assignment group of 201 members", block("00 45 00 01 03 2B 01") + Hex("00 00 C9") + std::string(808, '\0'),
         "member count 201"},
        {"key label count beyond its record", block("00 50 00 01 00 06 01") + Hex("00 01 00 09 00 00"),
         "exceeds the record"},
        {"panel setup pages beyond the panel", block("00 59 00 01 04 54 01") + Hex("08 08 09 10") +
                                                   std::string(1104, '\0'),
         "setup page count 9"},
    };
    for (const auto& c : cases) {
        ConfigurationFileData data;
        EXPECT_EQ(Read(data, header + c.bytes), DeserializationResult::UnexpectedFileFormat) << c.name;
        // All cases share one result code, so only the reason shows that a case was refused for
        // the fault it was built to have.
        EXPECT_NE(data.GetLastError().find(c.reason), std::string::npos) << c.name << ": " << data.GetLastError();
    }
}

// Blocks another editor wrote and this system has no class for: one before
// the known blocks and two after, of identifier 4, one above 144 (N = 9, map
// of two bytes) and one of R = 0.
TEST(ConfigurationFileDataTest, UnknownBlocksAreWrittenBackByteForByteAfterTheKnownOnes)
{
    ConfigurationFileData source;
    source.GetConfiguration() = FileTest::FilledModel(false, 8);
    const std::string known = FileTest::Write(source);
    // Identifier 200 with N = 9 and R = 2: map 05 01 marks items 0, 2 and 8, whose records are AA
    // BB, CC DD and EE FF.
    const std::string high = Hex("58 58 58 58 00 C8 00 09 00 02 05 01 AA BB CC DD EE FF");
    // Identifier 83 with N = 0 has neither map nor records, yet it has to be kept like the others.
    const std::string empty = Hex("58 58 58 58 00 53 00 00 00 00");
    // Splitting at 256 puts one unknown block between the header and the first known block; the
    // save has to move it behind the last known one.
    const std::string file = known.substr(0, 256) + kUnknownBlock + known.substr(256) + high + empty;

    ConfigurationFileData data;
    ASSERT_EQ(Read(data, file), DeserializationResult::Success) << data.GetLastError();
    ASSERT_EQ(data.GetUnknownBlocks().size(), 3u);
    const std::string written = FileTest::Write(data);
    EXPECT_TRUE(written == known + kUnknownBlock + high + empty) << "in file order, after every known block";
    EXPECT_TRUE(FileTest::Write(data) == written) << "stable over saves";

    // A reader that skips them reads the model the known blocks hold.
    ConfigurationFileData plain;
    ASSERT_EQ(Read(plain, known), DeserializationResult::Success);
    ConfigurationFileData again;
    ASSERT_EQ(Read(again, written), DeserializationResult::Success) << again.GetLastError();
    EXPECT_TRUE(again.GetConfiguration() == plain.GetConfiguration());
    EXPECT_EQ(again.GetUnknownBlocks().size(), 3u);

    // Cleanup also drops the kept blocks, so the next save must no longer contain 4, 83 or 200.
    data.Cleanup();
    EXPECT_TRUE(data.GetUnknownBlocks().empty());
    const auto ids = FileTest::Identifiers(FileTest::Write(data));
    for (const uint16_t id : {4, 83, 200}) {
        EXPECT_EQ(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    }
}

// The bridge's save writes straight into its answer's bytes.
TEST(ConfigurationFileDataTest, ASaveIntoBytesWritesWhatASaveIntoTextWrites)
{
    ConfigurationFileData source;
    source.GetConfiguration() = FileTest::FilledModel(false, 8);
    const std::string known = FileTest::Write(source);
    const std::string file = known.substr(0, 256) + kUnknownBlock + known.substr(256);
    ConfigurationFileData data;
    ASSERT_EQ(Read(data, file), DeserializationResult::Success) << data.GetLastError();
    // Both targets start with content, so a save that appended to them and did not replace it
    // would fail the comparisons.
    std::vector<std::byte> bytes{std::byte{0x55}};
    ASSERT_TRUE(data.Serialize(bytes)) << data.GetLastError();
    std::string text = "left over";
    ASSERT_TRUE(data.Serialize(text)) << data.GetLastError();
    EXPECT_TRUE(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()) == text);
    // Ties the result to the expected file; the two saves agreeing with each other would not show
    // that either is right.
    EXPECT_TRUE(text == known + kUnknownBlock);
}

TEST(ConfigurationFileDataTest, CapabilityConflictStillFillsTheModel)
{
    ConfigurationFileData source;
    auto& model = source.GetConfiguration();
    FileTest::SetCapabilities(model.capabilities, {Capability::LIMITED_RESIZE});
    model.configuration.portCount = 7;
    const std::string file = FileTest::Write(source);
    ConfigurationFileData data;
    // A conflict is not a refusal: the blocks have been read all the same, and the port count of 7
    // from the file is in the model.
    EXPECT_EQ(Read(data, file), DeserializationResult::CapabilityConflict);
    EXPECT_EQ(data.GetConfiguration().configuration.portCount.GetValue(), 7);
}

TEST(ConfigurationFileDataTest, SaveReplacesTheFileWholeOrNotAtAll)
{
    FileTest::TemporaryFolder folder;
    const std::string path = folder.Path("intercom.cfg").string();
    ConfigurationFileData data;
    FileTest::Write(data);
    data.GetConfiguration().configuration.portCount = 3;
    ASSERT_TRUE(data.Save(path)) << data.GetLastError();
    ConfigurationFileData loaded;
    ASSERT_EQ(loaded.Load(path), DeserializationResult::Success) << loaded.GetLastError();
    EXPECT_EQ(loaded.GetConfiguration().configuration.portCount.GetValue(), 3);

    // A save that cannot be written leaves the old file as it was.
    std::ifstream before(path, std::ios::binary);
    // The bytes of the good save, with 3 ports, for comparison after the next attempt.
    const std::string old((std::istreambuf_iterator<char>(before)), {});
    // Without write permission on the folder no new file can be created in it, but the existing
    // one could still be overwritten in place. Comparing the bytes afterwards therefore catches a
    // save that writes directly over the old file.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    data.GetConfiguration().configuration.portCount = 9;
    // Root is not held back by the folder's permissions, so the save may succeed there; a message
    // is required only if it fails.
    if (!data.Save(path)) {
        EXPECT_FALSE(data.GetLastError().empty());
    }
    // Restored before the next save, which has to fail because of its model and not because of the
    // folder.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    std::ifstream after(path, std::ios::binary);
    const std::string now((std::istreambuf_iterator<char>(after)), {});
    if (geteuid() != 0) {
        EXPECT_EQ(now, old);
    }
    // One entry means the configuration file alone: no temporary file stays behind, whichever way
    // the save went.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    // A model that cannot be written whole is not saved.
    data.GetConfiguration().configuration.cardTable.cardCount = 171;
    EXPECT_FALSE(data.Save(path));
    EXPECT_NE(data.GetLastError().find("card count"), std::string::npos);
    std::ifstream still(path, std::ios::binary);
    // Compared with the latest content and not with the first, because under root the save of 9
    // ports may have gone through.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(still)), {}), now);
    // A missing file gives the same result as a malformed one and does not throw.
    EXPECT_EQ(loaded.Load(folder.Path("missing.cfg").string()), DeserializationResult::UnexpectedFileFormat);
}

// Lists without a colour of their own get the defaults when the file is saved.
TEST(ConfigurationFileDataTest, SaveFillsDefaultColors)
{
    using IntercomDefinitions::DEFAULT_COLOR;
    using FT = IntercomDefinitions::FunctionType;
    FileTest::TemporaryFolder folder;
    const std::string path = folder.Path("colors.cfg").string();
    ConfigurationFileData data;
    FileTest::SetRequiredCapabilities(data.GetConfiguration().capabilities);
    auto& matrix0 = data.GetConfiguration().GetOrCreateMatrix(0);
    auto& ports = matrix0.GetOrCreateFunctionList(FT::Port);
    // DEFAULT_COLOR marks a colour that was not chosen. This list lacks only its background and
    // the party lines lack only their text colour, so the two can be told apart after loading.
    ports.GetBackgroundColor() = DEFAULT_COLOR;
    ports.GetTextColor() = 0x112233;
    auto& partyLines = matrix0.GetOrCreateFunctionList(FT::PartyLine);
    partyLines.GetBackgroundColor() = 0x445566;
    partyLines.GetTextColor() = DEFAULT_COLOR;
    // Matrix 7 shows where the filling stops: colours set here survive, and its other lists keep
    // DEFAULT_COLOR, unlike those of matrix 0.
    auto& groups = data.GetConfiguration().GetOrCreateMatrix(7).GetOrCreateFunctionList(FT::Group);
    groups.GetBackgroundColor() = 0x010203;
    groups.GetTextColor() = 0x040506;
    FileTest::Write(data);
    ASSERT_TRUE(data.Save(path)) << data.GetLastError();

    ConfigurationFileData loaded;
    ASSERT_EQ(loaded.Load(path), DeserializationResult::Success) << loaded.GetLastError();
    const auto& matrices = loaded.GetConfiguration().matrices;
    // Only matrices 0 and 7 were created above, but the file read back yields 256.
    ASSERT_EQ(matrices.size(), 256u);
    auto colors = [&](uint16_t matrix, FT type) {
        // A missing matrix or list makes at() throw, so the test fails and does not compare
        // against an empty entry.
        const auto& list = matrices.at(matrix).functionLists.at(type);
        return std::make_pair(list.GetBackgroundColor().GetValue(), list.GetTextColor().GetValue());
    };
    // The background is filled in while the chosen text colour stays.
    EXPECT_EQ(colors(0, FT::Port), std::make_pair(0x008080u, 0x112233u));
    // An unset text colour is left alone when the list has a background of its own.
    EXPECT_EQ(colors(0, FT::PartyLine), std::make_pair(0x445566u, DEFAULT_COLOR)); // has its own background
    EXPECT_EQ(colors(0, FT::IFB), std::make_pair(0xFF5050u, 0u));                 // created at save
    EXPECT_EQ(colors(0, FT::IFBSL), std::make_pair(0xC06000u, 0u));
    EXPECT_EQ(colors(7, FT::Group), std::make_pair(0x010203u, 0x040506u));
    EXPECT_EQ(colors(7, FT::IFB), std::make_pair(DEFAULT_COLOR, DEFAULT_COLOR));
    EXPECT_EQ(colors(255, FT::AutoDial), std::make_pair(DEFAULT_COLOR, DEFAULT_COLOR));
}

// Every entry point is bounded by the bytes it is given, not only Load.
TEST(ConfigurationFileDataTest, EveryEntryPointRefusesAnOversizedFile)
{
    std::string huge = Header();
    // One byte over 64 MiB, 67,108,865 in all. The zeros behind the header would not pass as
    // blocks either, so the message has to show that the size was the cause.
    huge.resize(64u * 1024 * 1024 + 1, '\0');
    ConfigurationFileData fromBytes;
    EXPECT_EQ(Read(fromBytes, huge), DeserializationResult::UnexpectedFileFormat);
    EXPECT_NE(fromBytes.GetLastError().find("larger than"), std::string::npos) << fromBytes.GetLastError();
    std::istringstream stream(huge);
    ConfigurationFileData fromStream;
    EXPECT_EQ(fromStream.Deserialize(stream), DeserializationResult::UnexpectedFileFormat);
    EXPECT_NE(fromStream.GetLastError().find("larger than"), std::string::npos);

    // A stream that cannot tell its length is read only up to the cap.
    struct Endless : std::streambuf {
        char zeroes[4096] = {};
        // Offers the same buffer again on each call and never reports an end, so a reader without
        // a cap would not return. No seek function is overridden, so std::streambuf answers a
        // request for the position with -1.
        int_type underflow() override
        {
            setg(zeroes, zeroes, zeroes + sizeof zeroes);
            // The first character of the refilled buffer, as underflow has to return; the end of
            // the stream would be eof(), which is not 0.
            return 0;
        }
    } endless;
    std::istream unbounded(&endless);
    ConfigurationFileData fromEndless;
    EXPECT_EQ(fromEndless.Deserialize(unbounded), DeserializationResult::UnexpectedFileFormat);
    EXPECT_NE(fromEndless.GetLastError().find("larger than"), std::string::npos);
}

// Every list record is an entry per port; a file that repeats list records
// costs memory in proportion to its bytes, not 1,024 or 2,400 entries each,
// and still reads back as those entries and writes the same bytes.
TEST(ConfigurationFileDataTest, RepeatedListRecordsCostInProportionToTheFile)
{
    constexpr uint16_t kLists = 1500;
    std::string file;
    {
        // The scope ends the life of both models before the heap is measured, leaving only the
        // file's bytes.
        ConfigurationFileData source;
        auto& model = source.GetConfiguration();
        model.configuration.portCount = 2400;
        model.configuration.partyLineCount = kLists;
        for (uint16_t i = 0; i < kLists; ++i) {
            auto& line = model.partyLines.emplace(i, Kelto::Model::PartyLineModel(i)).first->second;
            // Each line marks a different port; the last is 1499 + 900 = 2399, the highest of the
            // 2400 ports.
            line.GetPortEntry(static_cast<uint16_t>(i + 900)).IsTalker() = true;
            auto& list = model.specialLists.emplace(i, Kelto::Model::SpecialListModel(i)).first->second;
            list.GetPortParticipationList()[static_cast<uint16_t>(i + 900)] = true;
        }
        // As a file this system wrote from a model it read, so that it is stable.
        ConfigurationFileData read;
        ASSERT_EQ(Read(read, FileTest::Write(source)), DeserializationResult::Success) << read.GetLastError();
        file = FileTest::Write(read);
    }
    // 1500 * 910 = 1,365,000 bytes, which makes sure that the file really carries all the records
    // the memory limit below is measured against.
    ASSERT_GT(file.size(), kLists * (605u + 305u));

    // Heap bytes in use as glibc counts them, taken before the object is created, so the
    // difference covers the object as well as its model.
    const std::size_t before = mallinfo2().uordblks;
    auto data = std::make_unique<ConfigurationFileData>();
    ASSERT_EQ(Read(*data, file), DeserializationResult::Success) << data->GetLastError();
    const std::size_t held = mallinfo2().uordblks - before;
    // Four bytes of memory for each byte of the file, plus 1 MiB for fixed costs. Held one by one,
    // the entries of both kinds of list would number 2 * 1500 * 2400 = 7,200,000.
    EXPECT_LT(held, 4 * file.size() + (1u << 20)) << "file " << file.size() << " bytes, model " << held;

    const auto& model = data->GetConfiguration();
    ASSERT_EQ(model.partyLines.size(), kLists);
    const auto& line = model.partyLines.at(kLists - 1);
    EXPECT_EQ(line.GetPortEntries().size(), 2400u);
    EXPECT_TRUE(line.GetPortEntry(kLists - 1 + 900).IsTalker().GetValue());
    // The source set only the talker flag; membership has followed from it by the time the file is
    // read back.
    EXPECT_TRUE(line.GetPortEntry(kLists - 1 + 900).IsMember().GetValue());
    // A port that is not on the line has no membership value at all, which differs from a value of
    // false.
    EXPECT_FALSE(line.GetPortEntry(0).IsMember().IsSet());
    const auto& list = model.specialLists.at(7).GetPortParticipationList();
    EXPECT_EQ(list.size(), 2400u);
    // List 7 marks port 7 + 900; its neighbour 906 belongs to list 6 and shows that the lists do
    // not run into each other.
    EXPECT_TRUE(list.at(907));
    EXPECT_FALSE(list.at(906));
    EXPECT_TRUE(FileTest::Write(*data) == file);
}

} // namespace
