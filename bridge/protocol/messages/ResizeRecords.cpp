#include "messages/ResizeRecords.h"

#include "core/KeltoProtocolUtility.h"

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;

namespace {

// Writes the visited fields; reserved fields are 0.
struct LayoutWriter {
    static constexpr bool kReads = false;
    uint8_t*& cursor;
    void U16(uint16_t& value) { P::WriteEscapedUInt16(cursor, value); }
    void U8(uint8_t& value) { P::WriteEscapedUInt8(cursor, value); }
    bool ok = true;
};

// Reads the visited fields, stopping at the first that the body lacks.
struct LayoutReader {
    static constexpr bool kReads = true;
    BodyReader& reader;
    void U16(uint16_t& value) { ok = ok && reader.U16(value); }
    void U8(uint8_t& value) { ok = ok && reader.U8(value); }
    bool ok = true;
};

} // namespace

void ResizeParameters::SetPorts(uint16_t ports)
{
    ports_ = ports;
    portCopies_.fill(ports);
    portBytes_ = static_cast<uint16_t>(ports / 8);
}

void ResizeParameters::SetKeys(uint16_t keys)
{
    keys_ = keys;
    keyBytes_ = static_cast<uint16_t>(keys / 8);
}

uint16_t ResizeParameters::GetFramePortCount(int frame) const
{
    return frame >= 0 && frame < kFrames ? framePortCounts_[static_cast<size_t>(frame)] : 0;
}

void ResizeParameters::SetFramePortCount(int frame, uint16_t count)
{
    if (frame >= 0 && frame < kFrames) {
        framePortCounts_[static_cast<size_t>(frame)] = count;
    }
}

// The body layout, row by row; rows marked by version appear only in the
// versions that carry them.
template <class Visitor>
void ResizeParameters::VisitLayout(Visitor& v)
{
    uint16_t reserved16 = 0;
    uint8_t reserved8 = 0;
    auto reserve16 = [&](int count) {
        for (int i = 0; i < count; ++i) {
            reserved16 = 0;
            v.U16(reserved16);
        }
    };
    const bool extended = messageVersion_ != 0;

    for (uint16_t* field : {&scrollableFunctions_, &ports_, &partyLines_, &ifbs_, &specialLists_, &relays_, &isos_,
                            &uplResources_, &groups_, &assignmentGroups_, &ifbSpecialLists_}) {
        v.U16(*field);
    }
    reserve16(2);
    if (extended) {
        reserve16(6);
    }
    for (uint16_t* field :
         {&specialFunctions_, &digitalInputs_, &blockInhibits_, &uplStatements_, &dims_, &autoDials_, &tav4186s_}) {
        v.U16(*field);
    }
    if (extended) {
        for (uint16_t* field : {&tav4186Pages_, &portsWithRemoteVolumes_, &remoteVolumesPerPort_}) {
            v.U16(*field);
        }
        reserve16(3);
        if (supports9Frames_) {
            v.U8(reserved8);
            v.U8(reserved8);
        } else {
            reserve16(1);
        }
    }
    for (uint16_t* field : {&slFunctions_, &pgms_, &portCopies_[0], &portCopies_[1], &portCopies_[2], &frames_,
                            &panelsPerPort_, &setupPagesPerPort_, &keys_, &talkLevels_, &listenLevels_,
                            &callWaitingWindowStackSize_, &ifbPriorities_}) {
        v.U16(*field);
    }
    uint16_t alphaCharacters = supportsAlphaSizeConfig_ ? IntercomDefinitions::GetAlphaSize(alphaSize_) : 0;
    v.U16(alphaCharacters);
    if constexpr (Visitor::kReads) {
        if (supportsAlphaSizeConfig_ && alphaCharacters != 0) {
            alphaSize_ = IntercomDefinitions::GetEncodedAlphaSize(static_cast<uint8_t>(alphaCharacters));
        }
    }
    if (extended) {
        v.U16(portsWithLabels_);
        v.U16(labelsPerPort_);
        if (supports9Frames_) {
            v.U16(framePortCounts_[8]);
            v.U16(framePortCounts_[9]);
        } else {
            reserve16(2);
        }
        v.U16(configFlagsHigh_);
        reserve16(3);
    } else {
        reserve16(1);
    }
    v.U16(configFlagsLow_);
    if (extended) {
        for (size_t frame = 0; frame < 8; ++frame) {
            v.U16(framePortCounts_[frame]);
        }
    }
    v.U16(portBytes_);
    v.U16(keyBytes_);
    if (messageVersion_ >= 2) {
        for (int i = 0; i < 8; ++i) {
            reserved8 = 0;
            v.U8(reserved8);
        }
    } else {
        reserve16(1);
    }
}

void ResizeParameters::Serialize(uint8_t*& cursor) const
{
    LayoutWriter writer{cursor};
    // The writer only reads the fields; the visit is shared with the reader.
    const_cast<ResizeParameters*>(this)->VisitLayout(writer);
}

bool ResizeParameters::Deserialize(BodyReader& reader, unsigned int, bool supports9Frames)
{
    supports9Frames_ = supports9Frames;
    LayoutReader layout{reader};
    VisitLayout(layout);
    return layout.ok;
}

void ResizeResponse::Deserialize(BodyReader& reader, unsigned int bodySize)
{
    *this = ResizeResponse();
    hasAlphaInfo_ = bodySize != 0;
    auto u8 = [&reader](uint8_t& value) { return reader.Has(1) && reader.U8(value); };
    auto u32 = [&reader](uint32_t& value) { return reader.Has(4) && reader.U32(value); };
    if (!(u8(errorCode_) && u32(ramRequired_) && u32(ramAvailable_) && u32(flashRequired_) &&
          u32(flashAvailable_))) {
        return;
    }
    if (hasAlphaInfo_) {
        u8(currentDynamic_) && u32(currentPoolSize_) && u32(currentAllocated_) && u8(newDynamic_) &&
            u32(newPoolSize_);
    }
}

} // namespace Kelto::Message
