#include "messages/FrameMessages.h"

#include "core/KeltoProtocolUtility.h"
#include "messages/MessageClassTable.h"

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;

void ControllerInfo::Serialize(uint8_t*& cursor) const
{
    mac_.Serialize(cursor);
    P::WriteEscapedUInt32(cursor, ip_);
}

bool ControllerInfo::Deserialize(const uint8_t*& cursor)
{
    mac_.Deserialize(cursor);
    ip_ = P::ReadEscapedUInt32(cursor);
    return true;
}

void FrameInfo::Serialize(uint8_t*& cursor, bool redundancy) const
{
    controllers_[0].Serialize(cursor);
    controllers_[1].Serialize(cursor);
    P::WriteEscapedUInt8(cursor, redundancy ? guardBitmap_ : base16_);
}

bool FrameInfo::Deserialize(BodyReader& reader, bool redundancy)
{
    return reader.Record(controllers_[0], ControllerInfo::kSize) &&
           reader.Record(controllers_[1], ControllerInfo::kSize) &&
           reader.U8(redundancy ? guardBitmap_ : base16_);
}

void DynamicFrameInfo::Serialize(uint8_t*&) const {}

bool DynamicFrameInfo::Deserialize(const uint8_t*& cursor)
{
    ip_ = P::ReadEscapedUInt32(cursor);
    mac_.Deserialize(cursor);
    present_ = P::ReadEscapedUInt8(cursor);
    return true;
}

void FrameMappingRequest::Synchronize(const KeltoMessage& request)
{
    KeltoMessage::Synchronize(request);
    if (const auto* sent = dynamic_cast<const FrameMappingRequest*>(&request)) {
        supportsRedundancy_ = sent->supportsRedundancy_;
        supportsBehindNAT_ = sent->supportsBehindNAT_;
    }
}

void FrameMappingRequest::SerializeBody(uint8_t*& cursor)
{
    if (IsExtendedForm()) {
        P::WriteEscapedUInt8(cursor, 1);
    }
}

bool FrameMappingRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (!supportsRedundancy_ || !supportsBehindNAT_) {
        return false;
    }
    BodyReader reader(cursor, *this);
    reader.AcceptShortBody();
    frames_.clear();
    flags_ = 0;
    if (IsExtendedForm()) {
        definitive_ = true;
        if (!(reader.U8(frameID_) && reader.U16(flags_))) {
            return true;
        }
    } else if (!(reader.Bool(definitive_) && reader.U8(frameID_))) {
        return true;
    }
    // A frame record cut short by the body's end is dropped.
    while (!reader.AtEnd()) {
        FrameInfo frame;
        if (!frame.Deserialize(reader, *supportsRedundancy_)) {
            break;
        }
        frames_.push_back(frame);
    }
    return true;
}

void FrameMappingSet::SerializeBody(uint8_t*& cursor)
{
    const bool redundancy = supportsRedundancy_.value_or(false);
    const uint8_t apply = applyChanges_.value_or(false) ? 1 : 0;
    if (redundancy || supportsBehindNAT_.value_or(false)) {
        P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(apply | 0x80));
        P::WriteEscapedUInt16(cursor, flags_.value_or(0));
    } else {
        P::WriteEscapedUInt8(cursor, apply);
        P::WriteEscapedUInt8(cursor, definitive_.value_or(false) ? 1 : 0);
    }
    for (const FrameInfo& frame : frames_) {
        frame.Serialize(cursor, redundancy);
    }
}

bool FrameMappingSet::DeserializeBody(const uint8_t*& cursor)
{
    BodyReader reader(cursor, *this);
    reader.AcceptShortBody();
    reader.U8(result_);
    return true;
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(Frame)

} // namespace Kelto::Message
