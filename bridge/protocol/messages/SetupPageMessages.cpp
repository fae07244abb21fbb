#include "messages/SetupPageMessages.h"

#include "core/KeltoProtocolUtility.h"
#include "messages/BodyReader.h"
#include "messages/MessageClassTable.h"

#include <algorithm>

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;

// ---- SoftwareRequestExtended ------------------------------------------------

SoftwareRequestExtended::SoftwareRequestExtended(const uint8_t* bytes, size_t length) : MessageBase(bytes, length)
{
    Deserialize();
}

void SoftwareRequestExtended::SerializeBody(uint8_t*& cursor)
{
    WriteRange16(cursor, GetRangeStart(), GetRangeCount());
}

bool SoftwareRequestExtended::DeserializeBody(const uint8_t*& cursor)
{
    if (GetRangeStart() == kUnset16 || GetRangeCount() == kUnset16 || GetKeypanelCount() == kUnset8) {
        return false;
    }
    pages_.clear();
    const unsigned int slots = GetKeypanelCount();
    if (slots == 0) {
        return true;
    }
    BodyReader reader(cursor, *this);
    for (uint32_t i = 0; i < GetRangeCount(); ++i) {
        const auto port = static_cast<uint16_t>(GetRangeStart() + i);
        for (unsigned int pair = 0; 2 * pair < slots; ++pair) {
            uint8_t packed = 0;
            if (!reader.U8(packed)) {
                return false;
            }
            pages_[{port, static_cast<uint8_t>(2 * pair)}] = packed & 0x0F;
            if (2 * pair + 1 < slots) {
                pages_[{port, static_cast<uint8_t>(2 * pair + 1)}] = packed >> 4;
            }
        }
    }
    return true;
}

// ---- SoftwareSet ------------------------------------------------------------

SoftwareSet::SoftwareSet(const uint8_t* bytes, size_t length) : NonCloneableMessageBase(bytes, length)
{
    Deserialize();
}

void SoftwareSet::SetPageIndex(uint16_t port, uint8_t slot, uint8_t page)
{
    if (slot >= kSlots) {
        return;
    }
    pages_[port][slot] = page;
}

void SoftwareSet::SetPageIndexes(uint16_t port, const std::vector<uint8_t>& pages)
{
    auto& slots = pages_[port];
    for (size_t slot = 0; slot < pages.size() && slot < kSlots; ++slot) {
        slots[slot] = pages[slot];
    }
}

void SoftwareSet::SerializeBody(uint8_t*& cursor)
{
    const uint16_t first = GetRangeStart();
    const auto span = static_cast<uint16_t>(GetPortCount() - first);
    // The array holds 8 slots: a larger keypanel count is cut to it.
    const size_t slots = std::min<size_t>(GetKeypanelCount(), kSlots);
    WriteRange16(cursor, first, span);
    WritePresenceBits(cursor, first, span, pages_);
    for (const auto& [port, pages] : pages_) {
        // A port outside the span has no presence bit, so it sends no slots.
        if (static_cast<uint16_t>(port - first) >= span) {
            continue;
        }
        for (size_t slot = 0; slot < slots; slot += 2) {
            uint8_t packed = pages[slot] & 0x0F;
            if (slot + 1 < slots) {
                packed = static_cast<uint8_t>(packed | ((pages[slot + 1] & 0x0F) << 4));
            }
            P::WriteEscapedUInt8(cursor, packed);
        }
    }
}

// ---- ForwardToKeypanel ------------------------------------------------------

void ForwardToKeypanel::Synchronize(const KeltoMessage& request)
{
    KeltoMessage::Synchronize(request);
    if (const auto* sent = dynamic_cast<const ForwardToKeypanel*>(&request)) {
        opcode_ = sent->opcode_;
        data_ = sent->data_;
    }
}

void ForwardToKeypanel::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt16(cursor, GetPortNumber());
    P::WriteEscapedUInt8(cursor, opcode_);
    if (opcode_ == TestTone) {
        P::WriteEscapedUInt8(cursor, data_ ? 1 : 0);
    }
}

bool ForwardToKeypanel::DeserializeBody(const uint8_t*& cursor)
{
    if (GetPortNumber() == 0) {
        return false;
    }
    BodyReader reader(cursor, *this);
    uint16_t port = 0;
    uint8_t opcode = 0;
    if (!(reader.U16(port) && reader.U8(opcode))) {
        return false;
    }
    bool data = data_;
    if (opcode == TestTone && !reader.Bool(data)) {
        return false;
    }
    SetPortNumber(port);
    opcode_ = static_cast<Opcode>(opcode);
    data_ = data;
    return true;
}

// ---- LocalLogicRequest ------------------------------------------------------

void LocalLogicRequest::SerializeBody(uint8_t*& cursor)
{
    WriteRange16(cursor, GetRangeStart(), GetRangeCount());
}

bool LocalLogicRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (GetRangeStart() == kUnset16 || GetRangeCount() == kUnset16) {
        return false;
    }
    inputs_.clear();
    outputs_.clear();
    BodyReader reader(cursor, *this);
    if (!(reader.U8(inputsPerPort_) && reader.U8(outputsPerPort_))) {
        return false;
    }
    // Port numbers stop at the last 16-bit port.
    const uint32_t end = std::min<uint32_t>(static_cast<uint32_t>(GetRangeStart()) + GetRangeCount(), 0x10000);
    for (uint32_t port = GetRangeStart(); port < end; ++port) {
        std::vector<bool> states;
        if (!reader.Bits(states, inputsPerPort_)) {
            return false;
        }
        if (inputsPerPort_ != 0) {
            inputs_[static_cast<int32_t>(port)] = states;
        }
        if (!reader.Bits(states, outputsPerPort_)) {
            return false;
        }
        if (outputsPerPort_ != 0) {
            outputs_[static_cast<int32_t>(port)] = states;
        }
    }
    return true;
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(SetupPage)

} // namespace Kelto::Message
