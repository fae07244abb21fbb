/*
 * Builds one configuration model that is the same on each run, for tests that write it to a file
 * and read it back. FilledModel sets capabilities and counts first, then adds names through
 * FillFunctions, then ports, lists and panel records, using Text and Address to turn small numbers
 * into repeatable strings and addresses. The counts in the configuration and the loops that add
 * records must agree, so a change to one needs the matching change to the other. RoundTripTest
 * relies on many of the literal values here, such as port 2 being the two-wire port.
 */
#pragma once

#include "FileTestSupport.h"

#include "model/records/IntercomModel.h"

#include <string>

namespace FileTest {

using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;

// Text of `length` characters that differs per index and field.
inline std::string Text(const char* prefix, unsigned index, std::size_t length)
{
    // The index follows the prefix and letters pad the rest: Text("A", 7, 4) starts as "A7", then
    // adds 'a' + 9 and 'a' + 10, giving "A7jk".
    std::string text = prefix + std::to_string(index);
    // The length grows on each pass, so the padding letter moves on by one and wraps after 'z'.
    while (text.size() < length) {
        text.push_back(static_cast<char>('a' + (text.size() + index) % 26));
    }
    // A prefix and number longer than the length lose their tail: Text("A", 1234, 4) gives "A123".
    return text.substr(0, length);
}

// Turns a seed into a repeatable address whose three parts cycle over 3, 6 and 500 values.
// Address(80) gives 80 % 3 = 2, type 80 % 6 = 2 and 560 % 500 = 60.
inline Kelto::Model::FunctionAddressModel Address(unsigned seed)
{
    return {static_cast<uint8_t>(seed % 3), static_cast<FunctionType>(seed % 6), static_cast<uint16_t>(seed * 7 % 500)};
}

// Every function of `type` with `count` entries: names, descriptions,
// colours and scroll flags of the widths the file carries.
inline void FillFunctions(Kelto::Model::IntercomModel& model, FunctionType type, uint16_t count, uint8_t scrollMask)
{
    // The functions go into matrix 0, which is where RoundTripTest looks for them.
    auto& list = model.GetOrCreateMatrix(0).GetOrCreateFunctionList(type);
    for (uint16_t i = 0; i < count; ++i) {
        Kelto::Model::FunctionModel function(type, i);
        // Types sit 100 seeds apart, so lists of up to 100 entries share no text or colour between
        // types; longer lists can overlap.
        const unsigned seed = static_cast<unsigned>(type) * 100 + i;
        function.GetAlpha(AlphaSize::Four) = Text("A", seed, 4);
        function.GetAlpha(AlphaSize::Six) = Text("B", seed, 6);
        function.GetAlpha(AlphaSize::Eight) = Text("C", seed, 8);
        // The accented letter takes two bytes in UTF-8, so with six more the text is 8 bytes but 7
        // characters. Code that mixes up bytes and characters would cut it wrongly.
        function.GetAlpha(AlphaSize::EightWide) = "\xC3\xA9" + Text("W", seed, 6);
        // The remote names are one character shorter than their size, so the reader must also cope
        // with a name that doesn't fill its width.
        function.GetRemoteAlpha(AlphaSize::Four) = Text("r", seed, 3);
        function.GetRemoteAlpha(AlphaSize::Six) = Text("s", seed, 5);
        function.GetRemoteAlpha(AlphaSize::Eight) = Text("t", seed, 7);
        // The euro sign takes three bytes, and five more make 8 bytes in 6 characters.
        function.GetRemoteAlpha(AlphaSize::EightWide) = "\xE2\x82\xAC" + Text("u", seed, 5);
        function.GetDescription() = Text("Description ", seed, 24);
        // Two bytes of accented letter and 31 of text make 33 bytes but 32 characters, while the
        // extended description below is 32 of both.
        function.GetEnhancedDescription() = "\xC3\xA9" + Text("Enhanced ", seed, 31);
        function.GetExtendedDescription() = Text("Extended ", seed, 32);
        // The high digits tell the colour fields apart (1 and 2 here, 3 and 4 for the list's own
        // colours) and the seed tells the entries apart, so a swapped field or entry shows in a
        // comparison.
        function.GetBackgroundColor() = 0x00100000u + seed;
        function.GetTextColor() = 0x00200000u + seed;
        function.LatchDisable() = i % 2 == 0;
        // The first value runs through the sixteen settings of four bits as i grows: eight ports
        // reach 0 to 7, a list of three reaches 0 to 2.
        function.SetScrollables(static_cast<IntercomDefinitions::Restriction>(i % 16),
                                static_cast<IntercomDefinitions::Restriction>(scrollMask));
        list.SetFunction(i, function);
    }
    list.GetBackgroundColor() = 0x00300000u + static_cast<unsigned>(type);
    list.GetTextColor() = 0x00400000u + static_cast<unsigned>(type);
}

// A configuration that fills every block this system writes.
inline Kelto::Model::IntercomModel FilledModel(bool skarn, uint16_t portCount)
{
    using Kelto::Capability;
    Kelto::Model::IntercomModel model;
    SetRequiredCapabilities(model.capabilities);
    SetCapabilities(model.capabilities,
                    {Capability::_128_KEYS, Capability::AUTO_DIAL, Capability::AUTO_DIAL_64, Capability::KP_SCRN_SAVER,
                     Capability::KP_PASSWORDS, Capability::UNICODE_ALPHAS, Capability::ASGN_GRPS, Capability::IFB_SL,
                     Capability::CONFIG_TAV19, Capability::VOX, Capability::IO_CARD_DESCS, Capability::TAV_MIREL_DESCS,
                     Capability::CONFIG_KORV5, Capability::GPIO_CONFIG, Capability::PGM_LSTN_SRC, Capability::MADI,
                     Capability::PORT_ALLOCATION, Capability::PRIORITY_CALL_VOL, Capability::MULTIPLE_SIP_SERVERS,
                     Capability::ENHANCED_DESCS, Capability::TAV_4186, Capability::MIREL_6, Capability::TWO_GANTRELS,
                     Capability::REMOTE_VOLUME_ADJUST});
    // This capability is what sets the two variants apart, together with cloudFramePortCount
    // below. RoundTripTest expects different blocks in the file for each.
    if (skarn) {
        SetCapabilities(model.capabilities, {Capability::SKARN_INTERCOM});
    }

    auto& c = model.configuration;
    c.portCount = portCount;
    // Must equal `lists` below, which is how many party lines are made.
    c.partyLineCount = 3;
    // Must equal the number of passes in the loop that adds dims near the end.
    c.dimCount = 2;
    // Matches the four generic functions given to each special list.
    c.slFunctionCount = 4;
    c.useInputAlphas = true;
    // Panels, setup pages and keys per port are the bounds of the nested loops over each port
    // below: 8, 2 and 12.
    c.panelsPerPort = 8;
    c.setupPagesPerPort = 2;
    c.keysPerPort = 12;
    // Each key gets two talk assignments and one listen assignment to match these levels.
    c.talkLevels = 2;
    c.listenLevels = 1;
    // Room for more labels than are used: ports 0 and 1 have labels on three keys of two pages, so
    // 6 of the 10.
    c.portsWithLabels = 4;
    c.maxLabelsPerPort = 10;
    // Port 1 is the one port with remote gains, and it has two, within the limits of 2 ports and 3
    // volumes.
    c.portsWithRemoteVolumes = 2;
    c.remoteVolumesPerPort = 3;
    c.defaultAlphaSize = AlphaSize::Eight;
    c.status = 0x1234;
    c.storedParameter3 = 77;
    // The dims below get volumes 20 and 21, which stay under this maximum.
    c.dimVolumeMaximum = 27;
    // No two bytes of these four colours are alike, so a changed byte order or a swapped colour
    // can't go unseen.
    c.activeTalkColor = 0x00112233;
    c.activeTalkTextColor = 0x00445566;
    c.activeListenColor = 0x00778899;
    c.activeListenTextColor = 0x00AABBCC;
    c.connectionName = "NET";
    c.ipAddressText = "192.0.2.10";
    c.useTestAudio = true;
    c.generateIndefinitePartyLineTallies = false;
    c.deviceFlag2 = true;
    c.cloudFramePortCount = skarn ? 4 : 0;
    c.tav4186Count = 3;
    c.tav4186PageCount = 8;
    // Must match the number of frames the loop pushes.
    c.frameTable.frameCount = 2;
    for (uint8_t f = 0; f < 2; ++f) {
        Kelto::Model::FrameModel frame(f);
        // The ports are split evenly over the two frames: 4 each for 8 ports, 550 each for 1100.
        frame.portCount = static_cast<uint16_t>(portCount / 2);
        frame.slots = static_cast<uint16_t>(10 + f);
        frame.frameType = static_cast<IntercomDefinitions::FrameType>(f);
        c.frameTable.frames.push_back(frame);
    }
    c.cardTable.cardCount = 3;
    for (std::size_t i = 0; i < 3; ++i) {
        auto& card = c.cardTable.cards[i];
        // The middle card differs from its neighbours, so a flag read from the wrong card shows.
        card.cardFlag = i != 1;
        card.cardType = static_cast<Kelto::MachineDefinitions::CardType>(i + 1);
        card.maxPorts = 16;
        // Cards take 16 ports each, so the groups start at 0, 16 and 32. Group 1 is used rather
        // than group 0 so that the position of a group within its card matters too.
        card.groups[1].startPort = static_cast<uint16_t>(16 * i);
        card.groups[1].portCount = 8;
    }

    // Number of records made of each kind other than ports and dims. It has to agree with
    // partyLineCount and tav4186Count above.
    const uint16_t lists = 3;
    // Port names and input names have one entry per port, unlike the lists of three that follow.
    FillFunctions(model, FunctionType::Port, portCount, 0x0F);
    FillFunctions(model, FunctionType::InputAlpha, portCount, 0x0F);
    // These types get three scroll bits, the same mask that kTypes in RoundTripTest gives them.
    for (const auto type : {FunctionType::PartyLine, FunctionType::ISO, FunctionType::AssignmentGroup}) {
        FillFunctions(model, type, lists, 0x07);
    }
    for (const auto type : {FunctionType::IFB, FunctionType::SpecialList, FunctionType::Relay, FunctionType::UPLResource,
                            FunctionType::IFBSL, FunctionType::SPCL, FunctionType::DIM, FunctionType::DigitalInput,
                            FunctionType::IO, FunctionType::TAV, FunctionType::SIP}) {
        FillFunctions(model, type, lists, 0x0F);
    }
    // AutoDial is filled with three bits although kTypes lists it with four, which is why
    // RoundTripTest leaves its TAV scroll flag out of the comparison.
    FillFunctions(model, FunctionType::AutoDial, lists, 0x07);

    for (uint16_t p = 0; p < portCount; ++p) {
        // emplace returns the entry for the key whether or not it was just added, so the reference
        // is valid either way. The same form is used for the records further down.
        auto& port = model.ports.emplace(p, Kelto::Model::PortModel(p)).first->second;
        port.ifbPriority = static_cast<uint8_t>(p % 7);
        port.trunkPriority = 3;
        // Port 0 gets 0xFFFF and the others a plain number, port 1 getting 6. With 8 ports, port 7
        // gets 12, which is past the last port, so the value must be kept as a number and not
        // checked against the ports.
        port.ifbListenDestination = static_cast<uint16_t>(p == 0 ? 0xFFFF : p + 5);
        port.inputGain = static_cast<IntercomDefinitions::Gain>(180 + p % 20);
        port.outputGain = IntercomDefinitions::Gain::Zero;
        port.voxEnable = p % 2 == 1;
        port.voxThreshold = 12;
        port.voxHoldTime = 100;
        port.priorityCallMinimumVolumeEnabled = true;
        // Wraps in the large model: port 300 gets 300 - 256 = 44.
        port.priorityCallMinimumVolume = static_cast<uint8_t>(p);
        port.pollDelay = 250;
        // Agrees with the labels put on keys below, which go on ports 0 and 1 too.
        port.keyLabels = p < 2;
        // Port 1 is also the one that gets remoteGains below.
        port.remoteAssignmentGains = p == 1;
        port.doNotInterrupt = true;
        port.portIsBRASK = p % 3 == 0;
        port.keypanelMirroring = true;
        port.extendedKeypanelLow = 0x123;
        port.extendedKeypanelHigh = 0x4;
        port.defaultView = IntercomDefinitions::PortDefaultViewMode::ByPanelType;
        // Port 2 is two-wire, port 3 is WAN and the rest are Quenza, so a model needs at least
        // four ports to contain the three types.
        port.portAllocation.connectionType =
            p == 2 ? IntercomDefinitions::PortConnectionType::TwoWire
                   : (p == 3 ? IntercomDefinitions::PortConnectionType::WAN : IntercomDefinitions::PortConnectionType::Quenza);
        port.portAllocation.channel = static_cast<uint8_t>(p);
        // Port 2 alone gets settings that stand out, 9 and -20. The negative value also shows
        // whether the sign survives.
        port.twoWireSetting1 = p == 2 ? 9 : 0;
        port.twoWireSetting2 = static_cast<int8_t>(p == 2 ? -20 : -50);
        // Both channel configurations are filled for each port whatever its connection type, and
        // RoundTripTest compares just the one that belongs to the type.
        port.quenzaChannelConfig.name = Text("quenza", p, 40);
        port.quenzaChannelConfig.address = 0x0A000001u + p;
        port.quenzaChannelConfig.label = Text("label", p, 20);
        port.pelkChannelConfig.address = 0xC0000201u;
        port.pelkChannelConfig.number = 42;
        port.pelkChannelConfig.label = "pelk";
        std::map<uint16_t, uint8_t> crosspoints;
        // A full table of ports by ports: 64 gains in the small model and 1,210,000 in one of 1100
        // ports. Sums above 255 wrap, so 300 + 5 is stored as 49.
        for (uint16_t k = 0; k < portCount; ++k) {
            crosspoints[k] = static_cast<uint8_t>(k + p);
        }
        port.crosspointGains = crosspoints;
        // One gain for each of the three party lines; the last varies by port, so tables swapped
        // between ports would differ.
        port.partyLineGains = std::map<uint16_t, uint8_t>{{0, 1}, {1, 2}, {2, static_cast<uint8_t>(p)}};
        if (p == 1) {
            port.remoteGains[0] = {Address(1), IntercomDefinitions::DIMGain::Mute};
            port.remoteGains[1] = {Address(2), static_cast<IntercomDefinitions::DIMGain>(3)};
        }
        for (uint8_t panel = 0; panel < 8; ++panel) {
            auto& keypanel = port.keypanels[panel];
            // Alternates between 0 and 1, the two setup pages made below.
            keypanel.setupPageIndex = static_cast<uint8_t>(panel % 2);
            keypanel.configuredType = static_cast<Kelto::KeypanelDefinitions::KeypanelType>(panel + 1);
            // Values 300 to 307 don't fit in one byte, so a detected type stored in eight bits
            // would come back wrong, 300 as 44.
            keypanel.detectedType = static_cast<Kelto::KeypanelDefinitions::KeypanelType>(panel + 300);
        }
        for (uint8_t pageNumber = 0; pageNumber < 2; ++pageNumber) {
            auto& page = port.GetOrCreatePage(pageNumber);
            page.GetMiscFlags() = static_cast<uint8_t>(pageNumber + 1);
            for (uint8_t k = 0; k < 12; ++k) {
                auto& key = page.GetOrCreate(k);
                // The two patterns together cover the four cases: key 0 has both restrictions, key
                // 1 neither, key 2 talk and key 3 listen.
                key.talkRestrict = k % 2 == 0;
                key.listenRestrict = k % 3 == 0;
                key.talkLatchDisabled = k == 5;
                key.listenLatchDisabled = k == 11;
                // Labels go on keys 0, 4 and 8. The accented letter makes each label one byte
                // longer than its count of characters.
                if (p < 2 && k % 4 == 0) {
                    key.label = "K\xC3\xA9y" + std::to_string(k);
                }
                for (uint8_t t = 0; t < 2; ++t) {
                    Kelto::Model::KeyAssignmentModel talk(IntercomDefinitions::KeypanelLayerDirection::Talk, t);
                    // The largest key part is 11 * 3 + 1 = 34, under the 100 between ports, so no
                    // two assignments on a page share a seed. Port 1, key 2, level 1 has seed 107
                    // and gives 2, type 5 and 749 % 500 = 249. The two pages repeat the same
                    // addresses.
                    const auto address = Address(p * 100 + k * 3 + t);
                    talk.SetFunctionType(address.GetFunctionType());
                    talk.SetFunctionIndex(address.GetFunctionIndex());
                    talk.SetMatrixIndex(address.GetMatrixIndex());
                    key.GetKeyAssignments().push_back(talk);
                }
                // Pushed after the talk assignments, so the list holds talk 0, talk 1, listen 0.
                // RoundTripTest compares whole pages with what is read back, so keep this order.
                Kelto::Model::KeyAssignmentModel listen(IntercomDefinitions::KeypanelLayerDirection::Listen, 0);
                listen.SetFunctionType(FunctionType::PartyLine);
                // Keys 3 to 11 name party lines beyond the three that exist, so an assignment must
                // survive without a record behind it.
                listen.SetFunctionIndex(k);
                key.GetKeyAssignments().push_back(listen);
            }
        }
    }

    for (uint16_t i = 0; i < lists; ++i) {
        auto& partyLine = model.partyLines.emplace(i, Kelto::Model::PartyLineModel(i)).first->second;
        partyLine.GetLocalTally() = i == 1;
        partyLine.GetTrunkTally() = true;
        partyLine.GetPortEntry(static_cast<uint16_t>(i + 1)).IsTalker() = true;
        partyLine.GetPortEntry(static_cast<uint16_t>(i + 2)).IsListener() = true;
        auto& special = model.specialLists.emplace(i, Kelto::Model::SpecialListModel(i)).first->second;
        special.GetPortParticipationList()[i] = true;
        // Far above the eight ports of the small model, so membership must not be cut off at the
        // port count.
        special.GetPortParticipationList()[1000] = true;
        for (uint16_t slot = 0; slot < 4; ++slot) {
            // Seeds run on from list to list: 0 to 3, 4 to 7 and 8 to 11.
            special.GetGenericFunctions()[slot] = Address(i * 4 + slot);
        }
        auto& ifb = model.ifbs.emplace(i, Kelto::Model::IFBModel(i)).first->second;
        ifb.GetInputPortIndex() = i;
        ifb.GetOutputPortIndex() = static_cast<uint16_t>(i + 1);
        ifb.GetListenSourceIndex() = 0xFFFF;
        // The first entry gets 255, the highest value a byte can hold, and the others a middling
        // one.
        ifb.GetDIMLevel() = static_cast<IntercomDefinitions::DIMGain>(i == 0 ? 255 : 12);
        ifb.GetRemoteTally() = true;
        auto& ifbList = model.ifbSpecialLists.emplace(i, Kelto::Model::IFBSpecialListModel(i)).first->second;
        ifbList.GetIFBParticipationList()[i] = true;
        ifbList.GetIFBParticipationList()[511] = true;
        ifbList.GetListenSourcePortIndex() = 2;
        auto& group = model.assignmentGroups.emplace(i, Kelto::Model::AssignmentGroupModel(i)).first->second;
        std::vector<Kelto::Model::AssignmentGroupMember> members;
        // The groups have 5, 6 and 7 members, so a reader that assumed one size for them would
        // fail.
        for (unsigned m = 0; m < 5u + i; ++m) {
            const auto a = Address(m + i);
            members.emplace_back(a.GetMatrixIndex(), a.GetFunctionType(), a.GetFunctionIndex());
        }
        group.members = members;
        group.memberOnlyScrollEnable = true;
        auto& iso = model.isos.emplace(i, Kelto::Model::ISOModel(i)).first->second;
        iso.GetSelfISO() = true;
        iso.GetOutputPortIndex() = 4;
        auto& relay = model.relays.emplace(i, Kelto::Model::RelayModel(i)).first->second;
        relay.firstIndex = 0xFFFF;
        relay.secondIndex = 9;
        auto& upl = model.upls.emplace(i, Kelto::Model::UPLModel(i)).first->second;
        upl.GetEnabled() = true;
        upl.GetOperation() = 4;
        // Bytes away from the start of their arrays, and different in input and output, so a
        // shifted offset shows.
        upl.GetInputArray()[1].GetData()[4] = 0xAB;
        upl.GetOutput().GetData()[13] = 0xCD;
        upl.GetComment() = "statement " + std::to_string(i);
        auto& resource = model.uplResources.emplace(i, Kelto::Model::UPLResourceModel(i)).first->second;
        resource.GetReciprocal() = i == 1;
        resource.GetInputPortIndex() = 5;
        resource.GetOutputPortIndex() = 0xFFFF;
        model.autoDials.emplace(i, Kelto::Model::AutoDialModel(i)).first->second.phoneNumber = "+4930" + std::to_string(i);
        model.keypanelPasswords.emplace(i, Kelto::Model::KeypanelPasswordModel(i)).first->second.GetPassword() = "pw" + std::to_string(i);
        auto& gpio = model.gpio16s.emplace(i, Kelto::Model::GPIO16Model(i)).first->second;
        gpio.GetIsEthernet() = true;
        gpio.GetIP() = 0xC0000200u + i;
        auto& tally = model.tallies.emplace(i, Kelto::Model::TallyModel(i)).first->second;
        tally.GetDescription() = "Tally \xC3\xA9" + std::to_string(i);
        tally.GetDisplayMode() = static_cast<uint8_t>(i + 1);
        tally.GetDuration() = 5;
        tally.GetChimeNumber() = 2;
        tally.GetChimeDuration() = 3;
        tally.GetLegacyAction() = static_cast<uint8_t>(i);
        // Tally 0 has colours and alternative text, tally 1 has an icon and tally 2 has neither.
        // The tallies are compared whole after reading, so fields left alone here must not come
        // back changed.
        if (i == 0) {
            tally.GetFlashTextColor() = 1;
            tally.GetFlashBackgroundColor() = 2;
            tally.GetNormalTextColor() = 3;
            tally.GetNormalBackgroundColor() = 4;
            tally.GetAuxColorInfo() = 5;
            tally.GetAltText() = "ALT!";
            tally.GetTextDutyCycle() = 6;
        } else if (i == 1) {
            tally.GetIconNumber() = 7;
            tally.GetIconDutyCycle() = 8;
        }
        auto& input = model.digitalInputs.emplace(i, Kelto::Model::DigitalInputModel(i)).first->second;
        input.firstIndex = 3;
        input.secondIndex = 0xFFFF;
        input.value = 0xBEEF;
        model.pgmListenSources.emplace(i, Kelto::Model::PGMListenSourceModel(i)).first->second.listenSource =
            static_cast<uint16_t>(i == 0 ? 0xFFFF : i);
        auto& madi = model.madiConfigurations.emplace(i, Kelto::Model::MADIConfigurationModel(i)).first->second;
        madi.tag0Value = 1;
        // Two different bytes, so reading them in the wrong order would give 0x0302.
        madi.tag3Value = 0x0203;
        madi.tag5Value = 5;
        // A value on channel 63 and a flag on channel 62, so an error of one position in either
        // array shows.
        madi.channelValues[63] = 9;
        madi.channelFlags[62] = true;
        auto& korv = model.korv5s.emplace(i, Kelto::Model::KORV5Model(i)).first->second;
        korv.setupPages[1] = 7;
        korv.mode1Pages[0].keys[0] = Address(3);
        // Bits 0 and 9, one in each byte of the sixteen.
        korv.mode0Pages[7].keyRestricts = std::bitset<16>(0x0201);
        korv.mode0Pages[7].pageLock = true;
        auto& tav19 = model.tav19s.emplace(i, Kelto::Model::TAV19Model(i)).first->second;
        tav19.setupPages[7] = 3;
        tav19.mode1Pages[2].keys[15] = Address(8);
        auto& tav = model.tav4186s.emplace(i, Kelto::Model::TAV4186Model(i)).first->second;
        // Refers to page 31, the page filled on the next lines.
        tav.setupPages[15] = 31;
        tav.mode0Pages[31].keys[7] = Address(9);
        // The first and last of the eight bits, which mirror each other; the test with two unlike
        // bytes is the sixteen-bit one above.
        tav.mode0Pages[31].keyRestricts = std::bitset<8>(0x81);
        auto& mirel = model.mirel6s.emplace(i, Kelto::Model::MIREL6Model(i)).first->second;
        mirel.recordValue = 3;
        mirel.modes[2].activePage = 1;
        mirel.modes[2].keys[17] = 0x0102;
        // RoundTripTest expects this to read back as 0xFFFF.
        mirel.modes[0].keys[0] = Kelto::Model::MIREL6Model::NO_KEY;
        // 5 is binary 101, so modes 0 and 2 are restricted and mode 1 is not.
        mirel.modeRestricts = std::bitset<3>(5);
        auto& xptfi = model.xptfis.emplace(i, Kelto::Model::XPTFIModel(i)).first->second;
        xptfi.force.set(i);
        // Bit 1000 is checked by the test with 1100 ports, along with the low bit set above.
        xptfi.inhibit.set(1000);
    }
    for (uint16_t i = 0; i < 2; ++i) {
        auto& dim = model.dims.emplace(i, Kelto::Model::DIMModel(i)).first->second;
        dim.name = "dim" + std::to_string(i);
        dim.volume = static_cast<uint16_t>(20 + i);
        // Members 1 and 5 are listed and 4 is not; RoundTripTest expects 4 to read back as an
        // explicit false.
        dim.membership = std::map<uint16_t, bool>{{1, true}, {5, true}};
    }
    model.keypanelScreensaver.GetLines()[0] = "Line one";
    model.keypanelScreensaver.GetLines()[1] = "Line two";
    // Ports 1 and 3 are the ones RoundTripTest then expects to have isTAV4186 set, although no
    // port sets it here.
    model.tav4186Map.map[0] = 1;
    model.tav4186Map.map[5] = 3;
    model.masterControllerGantrelMap.entries.emplace_back(true, 1, 2);
    model.masterControllerGantrelMap.entries.emplace_back(false, 3, 4);
    return model;
}

} // namespace FileTest
