/*
 * Checks that a configuration written to the file format and read back is unchanged, both as bytes
 * and field by field. RunRoundTrip builds a FilledModel, writes it and reads the bytes, and most
 * tests then compare the source, the bytes and the model read. The parameterised tests run once
 * for each variant of the model, a further test uses enough ports to need the larger blocks, and
 * the last one saves opened files again and looks for differences. Comparing bytes alone would
 * miss a field that is neither written nor read, which is why the source model is compared too.
 */
#include "file/ConfigurationFileData.h"

#include "FilledModel.h"
#include "FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <unistd.h>

using namespace Kelto::File;
using FileTest::AlphaSize;
using FileTest::FunctionType;

namespace {

// Keeps the three stages together so that a test can compare any two: the model before writing,
// its bytes, and the data object that read them.
struct RoundTrip {
    Kelto::Model::IntercomModel source;
    std::string file;
    ConfigurationFileData read;
};

// Builds, writes and reads one model. Tests that need both sides of the trip start here.
std::unique_ptr<RoundTrip> RunRoundTrip(bool skarn, uint16_t ports)
{
    auto trip = std::make_unique<RoundTrip>();
    ConfigurationFileData data;
    data.GetConfiguration() = FileTest::FilledModel(skarn, ports);
    trip->file = FileTest::Write(data);
    // Copied after the write, so this is the model as it stands once Write is done with it.
    trip->source = data.GetConfiguration();
    // A fatal assertion can't be used in a function that returns a value, so a failed read is
    // recorded and the trip is still returned; the comparisons in the caller then run on whatever
    // was read.
    EXPECT_EQ(trip->read.Deserialize(trip->file.data(), trip->file.size()), DeserializationResult::Success)
        << trip->read.GetLastError();
    return trip;
}

// Which name, description and colour fields the file carries per type.
struct TypeFields {
    FunctionType type;
    bool alphas;
    bool wideAlphas;
    bool description;
    bool enhanced;
    bool colors;
    // Zero means that neither the latch nor the scroll flags are compared; 0x0F adds the TAV flag
    // to the three others.
    uint8_t scrollMask;
};

// Must list only types that FilledModel fills, as the comparison looks each one up with at(),
// which throws for a missing type. InputAlpha, for example, is filled with descriptions and
// colours, but here just its names are expected to survive.
const TypeFields kTypes[] = {
    {FunctionType::Port, true, true, true, true, true, 0x0F},
    {FunctionType::InputAlpha, true, true, false, false, false, 0},
    {FunctionType::PartyLine, true, true, true, true, true, 0x07},
    {FunctionType::IFB, true, true, true, true, true, 0x0F},
    {FunctionType::SpecialList, true, true, true, true, true, 0x0F},
    {FunctionType::Relay, true, true, true, true, true, 0x0F},
    {FunctionType::ISO, true, true, true, true, true, 0x07},
    {FunctionType::SPCL, false, false, false, false, true, 0},
    {FunctionType::UPLResource, true, true, true, true, true, 0x0F},
    {FunctionType::AutoDial, true, true, true, true, false, 0x0F},
    {FunctionType::AssignmentGroup, true, true, true, true, false, 0x07},
    {FunctionType::IFBSL, true, true, true, true, true, 0x0F},
    {FunctionType::DIM, false, false, true, true, false, 0},
    {FunctionType::DigitalInput, false, false, true, true, false, 0},
    {FunctionType::IO, false, false, true, true, false, 0},
    {FunctionType::TAV, false, false, true, true, false, 0},
    {FunctionType::SIP, false, false, true, true, false, 0},
};

// A stream that can neither tell its length nor seek, as a pipe.
class OneWayBuffer : public std::streambuf {
public:
    // Copies the bytes, as the get area must point to characters that live as long as the buffer.
    explicit OneWayBuffer(const std::string& bytes) : bytes_(bytes)
    {
        char* begin = bytes_.data();
        // The whole text is the get area from the start. The base class reports the end of the
        // stream once it is used up, and its seek functions fail by default, so no override is
        // needed for either.
        setg(begin, begin, begin + bytes_.size());
    }

private:
    std::string bytes_;
};

// The parameter chooses the variant: true for the model with SKARN_INTERCOM, false for the one
// without.
class RoundTripTest : public testing::TestWithParam<bool> {};

// Bytes, streams that seek or not, and a file all give the same model, and
// writing it gives the same bytes.
TEST_P(RoundTripTest, EveryWayInReadsTheSameModel)
{
    const auto trip = RunRoundTrip(GetParam(), 8);
    // The process number and the variant are in the name, so test processes running side by side
    // don't overwrite each other's file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("orvel-roundtrip-" + std::to_string(::getpid()) + (GetParam() ? "-s" : "-f") + ".cfg");
    {
        // The inner block closes the stream, which puts the bytes in the file before Load opens
        // it.
        std::ofstream out(path, std::ios::binary);
        out << trip->file;
    }
    std::istringstream seekable(trip->file);
    OneWayBuffer pipe(trip->file);
    std::istream oneWay(&pipe);
    // Each way is called once, which matters for the one-way stream: after one read there is
    // nothing left in it and no way back.
    const std::pair<const char*, std::function<DeserializationResult(ConfigurationFileData&)>> ways[] = {
        {"seekable stream", [&](ConfigurationFileData& d) { return d.Deserialize(seekable); }},
        {"one-way stream", [&](ConfigurationFileData& d) { return d.Deserialize(oneWay); }},
        {"file", [&](ConfigurationFileData& d) { return d.Load(path.string()); }},
    };
    for (const auto& [name, read] : ways) {
        // A new object for each way, so nothing left from an earlier read can make a comparison
        // pass.
        ConfigurationFileData data;
        ASSERT_EQ(read(data), DeserializationResult::Success) << name << ": " << data.GetLastError();
        // The comparison is made inside EXPECT_TRUE so that a failure prints the name of the way
        // and not two whole models.
        EXPECT_TRUE(data.GetConfiguration() == trip->read.GetConfiguration()) << name;
        EXPECT_TRUE(FileTest::Write(data) == trip->file) << name;
    }

    // A file is read in pieces: one cut short anywhere fails as its bytes do.
    EXPECT_GT(trip->file.size(), 64u * 1024u); // more than one piece
    // One cut falls well inside the file and the other takes off just the last byte, the smallest
    // loss there is.
    for (const std::size_t size : {trip->file.size() / 3, trip->file.size() - 1}) {
        {
            // The same path is used again; truncating makes sure no bytes of the longer file
            // remain after the cut.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(trip->file.data(), static_cast<std::streamsize>(size));
        }
        ConfigurationFileData fromFile;
        ConfigurationFileData fromBytes;
        const auto loaded = fromFile.Load(path.string());
        // The same shortened bytes are read from memory, and both the result and the error text
        // must agree, so a caller sees the same failure whichever way the data came in.
        EXPECT_EQ(loaded, fromBytes.Deserialize(trip->file.data(), size)) << size;
        EXPECT_NE(loaded, DeserializationResult::Success) << size;
        EXPECT_EQ(fromFile.GetLastError(), fromBytes.GetLastError()) << size;
    }
    std::filesystem::remove(path);
}

TEST_P(RoundTripTest, FileIsStableAndReadsBackEqual)
{
    const auto trip = RunRoundTrip(GetParam(), 8);
    // Writing what was read gives the same bytes: every field written is read.
    const std::string again = FileTest::Write(trip->read);
    // Checked on its own because a difference in size is a more useful message than a failed
    // comparison of long strings.
    EXPECT_EQ(again.size(), trip->file.size());
    EXPECT_TRUE(again == trip->file);
    // Reads the second file as well, so the model is shown to be stable over another trip and not
    // just the bytes.
    ConfigurationFileData third;
    ASSERT_EQ(third.Deserialize(again.data(), again.size()), DeserializationResult::Success);
    EXPECT_TRUE(third.GetConfiguration() == trip->read.GetConfiguration());
}

TEST_P(RoundTripTest, EveryWrittenBlockKindIsPresent)
{
    const auto trip = RunRoundTrip(GetParam(), 8);
    const auto ids = FileTest::Identifiers(trip->file);
    // Block numbers expected in both variants. Only their presence is checked, so their order here
    // has no effect and further blocks in the file don't fail the test.
    std::vector<uint16_t> expected = {107, 0,  1,  2,  3,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,  18,  19,
                                      21,  22, 23, 30, 32, 33, 34, 35, 36, 37, 39, 40, 41, 42, 43, 44,  45,  46,
                                      47,  48, 55, 58, 65, 67, 68, 69, 72, 73, 74, 77, 78, 79, 82, 84,  85,  86,
                                      87,  88, 89, 90, 91, 92, 100, 102, 103, 104, 108, 111, 112, 113, 114, 115,
                                      117, 120, 121, 80, 81, 122};
    // The variants differ in this block: 116 with SKARN_INTERCOM, 106 without it.
    expected.push_back(GetParam() ? 116 : 106);
    if (GetParam()) {
        expected.push_back(118);
        expected.push_back(119);
    }
    for (const auto id : expected) {
        // The number is added to the message, as the failed comparison of iterators says nothing
        // about which block is missing.
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    }
}

TEST_P(RoundTripTest, FunctionsCompareFieldByField)
{
    const auto trip = RunRoundTrip(GetParam(), 8);
    // FillFunctions puts its lists in matrix 0, so that is the one to compare.
    const auto& before = trip->source.matrices.at(0).functionLists;
    const auto& after = trip->read.GetConfiguration().matrices.at(0).functionLists;
    for (const auto& fields : kTypes) {
        // Adds the number of the type to each failure below, since the same checks run for all the
        // types in the table.
        SCOPED_TRACE(static_cast<int>(fields.type));
        const auto& a = before.at(fields.type);
        const auto& b = after.at(fields.type);
        // With equal sizes, finding each source index in the list read also means that there are
        // no extra functions.
        ASSERT_EQ(a.GetFunctions().size(), b.GetFunctions().size());
        for (const auto& [index, f] : a.GetFunctions()) {
            const auto& g = b.GetFunction(index);
            if (fields.alphas) {
                for (const auto size : {AlphaSize::Four, AlphaSize::Six, AlphaSize::Eight}) {
                    EXPECT_EQ(*g.GetAlpha(size), *f.GetAlpha(size));
                    EXPECT_EQ(*g.GetRemoteAlpha(size), *f.GetRemoteAlpha(size));
                }
            }
            // The wide names hold characters of two and three bytes, so this also checks that they
            // aren't cut in the middle.
            if (fields.wideAlphas) {
                EXPECT_EQ(*g.GetAlpha(AlphaSize::EightWide), *f.GetAlpha(AlphaSize::EightWide));
                EXPECT_EQ(*g.GetRemoteAlpha(AlphaSize::EightWide), *f.GetRemoteAlpha(AlphaSize::EightWide));
            }
            if (fields.description) {
                EXPECT_EQ(g.GetDescription(), f.GetDescription());
            }
            if (fields.enhanced) {
                EXPECT_EQ(g.GetEnhancedDescription(), f.GetEnhancedDescription());
                EXPECT_EQ(g.GetExtendedDescription(), f.GetExtendedDescription());
            }
            if (fields.colors) {
                EXPECT_EQ(g.GetBackgroundColor(), f.GetBackgroundColor());
                EXPECT_EQ(g.GetTextColor(), f.GetTextColor());
            }
            // Types with a zero mask had flags set by FillFunctions too, but the table doesn't
            // expect them to come back.
            if (fields.scrollMask != 0) {
                EXPECT_EQ(g.LatchDisable().GetValue(), f.LatchDisable().GetValue());
                EXPECT_EQ(g.IsLocalScrollable(), f.IsLocalScrollable());
                EXPECT_EQ(g.IsUniversalScrollable(), f.IsUniversalScrollable());
                EXPECT_EQ(g.IsKeltoScrollable(), f.IsKeltoScrollable());
            }
            // Types with three scroll bits are left out, and so is AutoDial, which FilledModel
            // fills with 0x07 despite its mask here.
            if (fields.scrollMask == 0x0F && fields.type != FunctionType::AutoDial) {
                EXPECT_EQ(g.IsTAVScrollable(), f.IsTAVScrollable());
            }
        }
        // These are the colours of the list itself, apart from those of its functions.
        if (fields.colors) {
            EXPECT_EQ(b.GetBackgroundColor(), a.GetBackgroundColor());
            EXPECT_EQ(b.GetTextColor(), a.GetTextColor());
        }
    }
}

TEST_P(RoundTripTest, RecordsCompareFieldByField)
{
    const auto trip = RunRoundTrip(GetParam(), 8);
    const auto& a = trip->source;
    const auto& b = trip->read.GetConfiguration();

    // Records whose every field is set in the source read back equal.
    EXPECT_TRUE(a.ifbs == b.ifbs);
    // Whole maps are compared here and below, so a missing or an additional record fails as well
    // as a changed field.
    EXPECT_TRUE(a.isos == b.isos);
    EXPECT_TRUE(a.relays == b.relays);
    EXPECT_TRUE(a.upls == b.upls);
    EXPECT_TRUE(a.uplResources == b.uplResources);
    EXPECT_TRUE(a.autoDials == b.autoDials);
    EXPECT_TRUE(a.keypanelPasswords == b.keypanelPasswords);
    EXPECT_TRUE(a.gpio16s == b.gpio16s);
    EXPECT_TRUE(a.tallies == b.tallies);
    EXPECT_TRUE(a.digitalInputs == b.digitalInputs);
    EXPECT_TRUE(a.pgmListenSources == b.pgmListenSources);
    EXPECT_TRUE(a.xptfis == b.xptfis);
    EXPECT_TRUE(a.assignmentGroups == b.assignmentGroups);
    EXPECT_TRUE(a.keypanelScreensaver == b.keypanelScreensaver);
    // The map is checked by entry: 0 and 5 were filled by FilledModel, and 6 was not and is
    // expected to read as 0xFFFF.
    EXPECT_TRUE(a.tav4186Map.map.at(0) == b.tav4186Map.map.at(0));
    EXPECT_EQ(b.tav4186Map.map.at(5), 3);
    EXPECT_EQ(b.tav4186Map.map.at(6), 0xFFFF);
    EXPECT_TRUE(a.masterControllerGantrelMap == b.masterControllerGantrelMap);

    // From here on the model read can hold more than the source did, because the reader fills in
    // entries the source left out. The loops therefore go over the source and check what it had
    // set.
    for (const auto& [index, list] : a.specialLists) {
        const auto& read = b.specialLists.at(index);
        EXPECT_EQ(read.GetGenericFunctions(), list.GetGenericFunctions());
        // The source names at most two ports, but the list read has an entry for each of 1024. The
        // test with 1100 ports expects 2400.
        EXPECT_EQ(read.GetPortParticipationList().size(), 1024u);
        for (const auto& [port, member] : list.GetPortParticipationList()) {
            EXPECT_EQ(read.GetPortParticipationList().at(port), member);
        }
    }
    for (const auto& [index, line] : a.partyLines) {
        const auto& read = b.partyLines.at(index);
        EXPECT_EQ(read.GetLocalTally(), line.GetLocalTally());
        EXPECT_EQ(read.GetTrunkTally(), line.GetTrunkTally());
        for (const auto& [port, entry] : line.GetPortEntries()) {
            EXPECT_EQ(read.GetPortEntry(port).IsTalker().GetValue(), entry.IsTalker().GetValue());
            EXPECT_EQ(read.GetPortEntry(port).IsListener().GetValue(), entry.IsListener().GetValue());
            // Membership isn't set by FilledModel; a port that talks or listens on the line is
            // expected to read back as a member.
            EXPECT_TRUE(read.GetPortEntry(port).IsMember().GetValue());
        }
    }
    for (const auto& [index, list] : a.ifbSpecialLists) {
        const auto& read = b.ifbSpecialLists.at(index);
        EXPECT_EQ(read.GetListenSourcePortIndex(), list.GetListenSourcePortIndex());
        // Entry 511 is set in each list and the other is the list's own index, so both a fixed and
        // a moving position are checked.
        EXPECT_TRUE(read.GetIFBParticipationList().at(511));
        EXPECT_TRUE(read.GetIFBParticipationList().at(index));
    }
    for (const auto& [index, dim] : a.dims) {
        const auto& read = b.dims.at(index);
        EXPECT_EQ(read.name, dim.name);
        EXPECT_EQ(read.volume, dim.volume);
        // Port 5 was listed as a member. Port 4 was never mentioned, and at() would throw if the
        // reader had not made an entry for it, so absent members must come back as false.
        EXPECT_TRUE(read.membership.GetValue().at(5));
        EXPECT_FALSE(read.membership.GetValue().at(4));
    }
    for (const auto& [index, card] : a.madiConfigurations) {
        const auto& read = b.madiConfigurations.at(index);
        EXPECT_EQ(read.tag0Value, card.tag0Value);
        EXPECT_EQ(read.tag3Value, card.tag3Value);
        EXPECT_EQ(read.tag5Value, card.tag5Value);
        // The two array positions are the ones FilledModel fills; the other channels aren't
        // compared.
        EXPECT_EQ(read.channelValues[63], card.channelValues[63]);
        EXPECT_EQ(read.channelFlags[62], card.channelFlags[62]);
    }
    for (const auto& [index, panel] : a.korv5s) {
        const auto& read = b.korv5s.at(index);
        EXPECT_EQ(read.setupPages[1].GetValue(), 7);
        EXPECT_EQ(read.mode1Pages[0].keys[0].GetValue(), panel.mode1Pages[0].keys[0].GetValue());
        EXPECT_EQ(read.mode0Pages[7].keyRestricts.GetValue(), panel.mode0Pages[7].keyRestricts.GetValue());
        EXPECT_TRUE(read.mode0Pages[7].pageLock.GetValue());
        // Just a few fields were set in the source, yet after reading there must be none left
        // unset.
        EXPECT_TRUE(read.AreAllParametersSet());
    }
    for (const auto& [index, panel] : a.tav19s) {
        EXPECT_EQ(b.tav19s.at(index).setupPages[7].GetValue(), 3);
        EXPECT_EQ(b.tav19s.at(index).mode1Pages[2].keys[15].GetValue(), panel.mode1Pages[2].keys[15].GetValue());
    }
    for (const auto& [index, panel] : a.tav4186s) {
        EXPECT_EQ(b.tav4186s.at(index).setupPages[15].GetValue(), 31);
        EXPECT_EQ(b.tav4186s.at(index).mode0Pages[31].keys[7].GetValue(), panel.mode0Pages[31].keys[7].GetValue());
        // Compared with the literal, so it holds even if the source model were changed during the
        // write.
        EXPECT_EQ(b.tav4186s.at(index).mode0Pages[31].keyRestricts.GetValue(), std::bitset<8>(0x81));
    }
    for (const auto& [index, panel] : a.mirel6s) {
        const auto& read = b.mirel6s.at(index);
        EXPECT_EQ(read.recordValue, 3);
        EXPECT_EQ(read.modes[2].activePage.GetValue(), 1);
        EXPECT_EQ(read.modes[2].keys[17].GetValue(), 0x0102);
        // This key was set to NO_KEY, so the constant is checked here by the number it has in the
        // model.
        EXPECT_EQ(read.modes[0].keys[0].GetValue(), 0xFFFF);
        EXPECT_EQ(read.modeRestricts.GetValue(), panel.modeRestricts.GetValue());
    }
}

TEST_P(RoundTripTest, PortsAndConfigurationCompareFieldByField)
{
    const auto trip = RunRoundTrip(GetParam(), 8);
    const auto& a = trip->source;
    const auto& b = trip->read.GetConfiguration();
    // Stops here on a mismatch, since at() in the loop below would throw for a missing port.
    ASSERT_EQ(a.ports.size(), b.ports.size());
    for (const auto& [index, port] : a.ports) {
        // Names the port in the failures that follow.
        SCOPED_TRACE(index);
        const auto& read = b.ports.at(index);
        EXPECT_EQ(read.ifbPriority, port.ifbPriority);
        EXPECT_EQ(read.trunkPriority.GetValue(), port.trunkPriority.GetValue());
        EXPECT_EQ(read.ifbListenDestination, port.ifbListenDestination);
        EXPECT_EQ(read.inputGain, port.inputGain);
        EXPECT_EQ(read.outputGain, port.outputGain);
        EXPECT_EQ(read.voxEnable, port.voxEnable);
        EXPECT_EQ(read.voxThreshold, port.voxThreshold);
        EXPECT_EQ(read.voxHoldTime, port.voxHoldTime);
        EXPECT_EQ(read.priorityCallMinimumVolumeEnabled, port.priorityCallMinimumVolumeEnabled);
        EXPECT_EQ(read.priorityCallMinimumVolume, port.priorityCallMinimumVolume);
        EXPECT_EQ(read.pollDelay, port.pollDelay);
        EXPECT_EQ(read.keyLabels, port.keyLabels);
        EXPECT_EQ(read.remoteAssignmentGains, port.remoteAssignmentGains);
        EXPECT_EQ(read.doNotInterrupt, port.doNotInterrupt);
        EXPECT_EQ(read.portIsBRASK, port.portIsBRASK);
        EXPECT_EQ(read.keypanelMirroring, port.keypanelMirroring);
        EXPECT_EQ(read.extendedKeypanelLow, port.extendedKeypanelLow);
        EXPECT_EQ(read.extendedKeypanelHigh, port.extendedKeypanelHigh);
        EXPECT_EQ(read.defaultView, port.defaultView);
        // The gains are compared as whole maps, so with 8 ports this covers eight crosspoints for
        // each port.
        EXPECT_EQ(read.crosspointGains, port.crosspointGains);
        EXPECT_EQ(read.partyLineGains, port.partyLineGains);
        EXPECT_EQ(read.remoteGains, port.remoteGains);
        EXPECT_EQ(read.keypanels, port.keypanels);
        EXPECT_EQ(read.pages, port.pages);
        // The two-wire settings of the 2-Wire port survive although the
        // allocation is read after the port block.
        EXPECT_EQ(read.twoWireSetting1.GetValue(), port.twoWireSetting1.GetValue());
        EXPECT_EQ(read.twoWireSetting2.GetValue(), port.twoWireSetting2.GetValue());
        // FilledModel doesn't set this on a port. It puts 1 and 3 in tav4186Map, and the reader is
        // expected to mark those two ports and set the rest to false.
        EXPECT_EQ(read.isTAV4186.GetValue(), index == 1 || index == 3);
        // The connection type, channel and channel configuration are expected back just in the
        // variant with SKARN_INTERCOM. The two-wire settings above are expected in both.
        if (GetParam()) {
            EXPECT_EQ(read.portAllocation.connectionType, port.portAllocation.connectionType);
            EXPECT_EQ(read.portAllocation.channel, port.portAllocation.channel);
            const auto type = port.portAllocation.connectionType.GetValue();
            // This holds for the ports other than 2 and 3. The source filled both configurations
            // for each port, so only the one that belongs to the type may be compared.
            if (type == IntercomDefinitions::PortConnectionType::Quenza) {
                EXPECT_EQ(read.quenzaChannelConfig.name, port.quenzaChannelConfig.name);
                EXPECT_EQ(read.quenzaChannelConfig.address, port.quenzaChannelConfig.address);
                EXPECT_EQ(read.quenzaChannelConfig.label, port.quenzaChannelConfig.label);
            }
            // In the filled model this is port 3. Port 2 is two-wire and matches neither branch.
            if (type == IntercomDefinitions::PortConnectionType::WAN) {
                EXPECT_EQ(read.pelkChannelConfig.address, port.pelkChannelConfig.address);
                EXPECT_EQ(read.pelkChannelConfig.number, port.pelkChannelConfig.number);
                EXPECT_EQ(read.pelkChannelConfig.label, port.pelkChannelConfig.label);
            }
        }
    }

    const auto& c = a.configuration;
    const auto& r = b.configuration;
    EXPECT_EQ(r.portCount, c.portCount);
    EXPECT_EQ(r.partyLineCount, c.partyLineCount);
    EXPECT_EQ(r.dimCount, c.dimCount);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.storedParameter3, c.storedParameter3);
    EXPECT_EQ(r.dimVolumeMaximum, c.dimVolumeMaximum);
    EXPECT_EQ(r.defaultAlphaSize, c.defaultAlphaSize);
    EXPECT_EQ(r.useInputAlphas, c.useInputAlphas);
    EXPECT_EQ(r.useTestAudio, c.useTestAudio);
    EXPECT_EQ(r.generateIndefinitePartyLineTallies, c.generateIndefinitePartyLineTallies);
    EXPECT_EQ(r.connectionName, c.connectionName);
    EXPECT_EQ(r.ipAddressText, c.ipAddressText);
    EXPECT_EQ(r.activeTalkColor, c.activeTalkColor);
    EXPECT_EQ(r.activeListenTextColor, c.activeListenTextColor);
    EXPECT_EQ(r.tav4186Count, c.tav4186Count);
    EXPECT_EQ(r.tav4186PageCount, c.tav4186PageCount);
    EXPECT_EQ(r.cloudFramePortCount, c.cloudFramePortCount);
    EXPECT_EQ(r.keysPerPort, c.keysPerPort);
    EXPECT_EQ(r.panelsPerPort, c.panelsPerPort);
    // FilledModel leaves the device type alone but sets deviceFlag2, and the type expected is the
    // one for the second flag on its own.
    EXPECT_EQ(r.deviceType.GetValue(), Kelto::KeltoProtocol::GetDeviceTypeFromFlags(false, true, false, false, false,
                                                                                     false, false));
    // This and the next value aren't set by FilledModel either; they are expected to be true after
    // reading a file that has labels and remote volumes.
    EXPECT_TRUE(r.keyLabelsEnabled.GetValue());
    EXPECT_TRUE(r.remoteVolumesEnabled.GetValue());
    EXPECT_EQ(r.frameTable.frameCount, c.frameTable.frameCount);
    // Needed before the loop, which indexes two frames without a check. More than two are
    // accepted.
    ASSERT_GE(r.frameTable.frames.size(), 2u);
    for (std::size_t f = 0; f < 2; ++f) {
        EXPECT_EQ(r.frameTable.frames[f].portCount, c.frameTable.frames[f].portCount);
        EXPECT_EQ(r.frameTable.frames[f].slots, c.frameTable.frames[f].slots);
        EXPECT_EQ(r.frameTable.frames[f].frameType, c.frameTable.frames[f].frameType);
    }
    EXPECT_EQ(r.cardTable.cardCount, c.cardTable.cardCount);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.cardTable.cards[i].cardFlag, c.cardTable.cards[i].cardFlag);
        // Card types and the start of each group are expected back in the variant without
        // SKARN_INTERCOM; the flag above is expected in both.
        if (!GetParam()) {
            EXPECT_EQ(r.cardTable.cards[i].cardType, c.cardTable.cards[i].cardType);
            EXPECT_EQ(r.cardTable.cards[i].groups[1].startPort, c.cardTable.cards[i].groups[1].startPort);
        }
    }
    auto capabilities = a.capabilities.GetCapabilities();
    EXPECT_EQ(b.capabilities.GetCapabilities(), capabilities);
}

// Bool() runs each test with false and then true, and the function turns the value into the last
// part of the test's name.
INSTANTIATE_TEST_SUITE_P(Variants, RoundTripTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Skarn" : "Frames"; });

TEST(RoundTripExpandedTest, MoreThan1024PortsUseTheExpandedBlocks)
{
    // 1100 ports is just over the limit of 1024 in the test's name, so lists by port no longer fit
    // the smaller blocks.
    const auto trip = RunRoundTrip(false, 1100);
    const auto ids = FileTest::Identifiers(trip->file);
    for (const uint16_t id : {141, 142, 143, 144}) {
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    }
    const std::string again = FileTest::Write(trip->read);
    // The files are also compared as bytes, since only a few fields are looked at below.
    EXPECT_TRUE(again == trip->file);
    const auto& b = trip->read.GetConfiguration();
    EXPECT_TRUE(b.specialLists.at(0).GetPortParticipationList().at(1000));
    // The list covers 2400 ports here, not the 1100 of the model and not the 1024 of the smaller
    // files.
    EXPECT_EQ(b.specialLists.at(0).GetPortParticipationList().size(), 2400u);
    EXPECT_TRUE(b.xptfis.at(1).inhibit.test(1000));
    EXPECT_TRUE(b.xptfis.at(2).force.test(2));
    // FilledModel gives dim i the volume 20 + i, so dim 1 has 21.
    EXPECT_EQ(b.dims.at(1).volume.GetValue(), 21);
    EXPECT_EQ(b.dims.at(1).membership.GetValue().size(), 2400u);
    EXPECT_FALSE(b.partyLines.at(0).GetPortEntry(2000).IsMember().IsSet());
    EXPECT_TRUE(b.partyLines.at(0).GetPortEntry(1).IsMember().GetValue());
}

// A file read and written again with nothing edited, or the reason it could
// not be read.
std::string SavedAgain(const std::string& file)
{
    ConfigurationFileData read;
    // A file whose capabilities the bridge refuses to open is read whole all the same.
    const auto result = read.Deserialize(file.data(), file.size());
    // CapabilityConflict still leaves a complete model to write. Any other failure returns a text
    // starting with "not read: ", which the test below recognises by that prefix, so the two must
    // be changed together.
    if (result != DeserializationResult::Success && result != DeserializationResult::CapabilityConflict)
        return "not read: " + read.GetLastError();
    return FileTest::Write(read);
}

// A file this system saved, opened and saved again with nothing edited, comes
// back as it was but for the save's date: the filled models' files, whose
// ports are online as a live intercom's are when it is saved (the file keeps
// that bit, but a file says nothing of what is online now, so it does not
// become the port's status), and the fuzzer's seed files once saved (an
// earlier writer made them, from models whose lists lack some of their names).
TEST(SavedAgainTest, AFileOpenedAndSavedWithoutAnEditIsUnchanged)
{
    // Pairs of a name for the failure messages and the bytes of a file that has already been saved
    // once.
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& [skarn, ports] : {std::pair<bool, uint16_t>{false, 8}, {true, 8}, {false, 1100}}) {
        ConfigurationFileData data;
        data.GetConfiguration() = FileTest::FilledModel(skarn, ports);
        // Leaves ports 1, 4, 7 and so on offline and the rest online, so the file holds both
        // states.
        for (auto& [number, port] : data.GetConfiguration().ports)
            port.isConnected = number % 3 != 1;
        files.emplace_back(std::string(skarn ? "skarn" : "frames") + " model of " + std::to_string(ports) + " ports",
                           FileTest::Write(data));
    }
    // Goes over whatever is in the seed directory, so a seed added there is tested without a
    // change here.
    for (const auto& entry : std::filesystem::directory_iterator(ORVEL_FILE_SEEDS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // Saved once before the comparison: the seeds come from another writer, and the test is
        // about whether a second save changes what the first one wrote.
        files.emplace_back(entry.path().filename().string(),
                           SavedAgain(std::string(std::istreambuf_iterator<char>(in), {})));
    }
    // Three filled models and at least three seeds. Without this, an empty seed directory would go
    // unnoticed.
    ASSERT_GE(files.size(), 6u);
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        // rfind with position 0 looks at the start of the text alone, so it returns 0 exactly when
        // the save failed. The text is then the reason and is shown as the message.
        ASSERT_NE(file.rfind("not read: ", 0), 0u) << file;
        // An empty answer means no differences. Comparing the strings directly would fail on the
        // save's date.
        EXPECT_EQ(FileTest::SaveDifferences(file, SavedAgain(file)), "");
        ConfigurationFileData read;
        read.Deserialize(file.data(), file.size());
        // The state must be unset rather than false: the models were saved with ports online and
        // offline, and neither may turn into a status on opening.
        for (const auto& [number, port] : read.GetConfiguration().ports)
            EXPECT_FALSE(port.isConnected.IsSet()) << "port " << number;
    }
}

} // namespace
