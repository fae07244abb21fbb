// One datagram from the network, any bytes: parsed as a frame by a message
// whose body reader walks every field codec, and used as a body that must
// survive framing and parsing unchanged.
#include "core/ICloneableMessage.h"
#include "core/IndexedBitField.h"
#include "core/KeltoMessage.h"
#include "core/KeltoProtocolUtility.h"
#include "core/Logger.h"
#include "core/MACAddress.h"
#include "core/MessageDataInterfaces.h"

#include <Poco/AutoPtr.h>
#include <Poco/Logger.h>
#include <Poco/NullChannel.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

namespace Utility = Kelto::KeltoProtocolUtility;
using Kelto::KeltoMessage;

void Check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// Reads the body as a script: each byte picks the next field to read, so the
// fuzzer reaches every reader with every kind of short or escaped input.
class ScriptedMessage : public KeltoMessage,
                        public Kelto::ICloneableMessage<ScriptedMessage>,
                        public IUsesMatrixIndex,
                        public IUsesPortRange {
public:
    ScriptedMessage(const uint8_t* bytes, size_t length) : KeltoMessage(bytes, length) {}
    explicit ScriptedMessage(std::vector<uint8_t> body)
        : KeltoMessage(Kelto::KeltoProtocol::ALPHA_SET), body_(std::move(body))
    {
    }

    void SerializeBody(uint8_t*& cursor) override
    {
        Utility::WriteEscapedBuffer(cursor, body_.data(), static_cast<int>(body_.size()));
    }

    bool DeserializeBody(const uint8_t*& cursor) override
    {
        texts_.clear();
        const uint8_t* end = GetBodyEnd();
        for (int step = 0; step < 64 && cursor < end; ++step) {
            const uint8_t op = Utility::ReadEscapedUInt8(cursor);
            const unsigned width = op >> 3;
            switch (op & 7) {
            case 0:
                sum_ += Utility::ReadEscapedUInt16(cursor);
                break;
            case 1:
                sum_ += Utility::ReadEscapedUInt32(cursor);
                break;
            case 2:
                texts_.push_back(Utility::ReadString(cursor, width));
                break;
            case 3:
                texts_.push_back(Utility::ReadString(cursor));
                break;
            case 4:
                texts_.push_back(Utility::ReadUnicodeString(cursor, width + 20));
                break;
            case 5:
                texts_.push_back(Utility::ReadUnicodeStringWith0x3000Endings(cursor, width));
                break;
            case 6: {
                uint8_t bytes[64];
                Utility::ReadEscapedArray(cursor, bytes, width * 2);
                sum_ += bytes[0];
                break;
            }
            default: {
                Kelto::IndexedBitField bits(width * 9);
                bits.Deserialize(cursor);
                Kelto::MACAddress address;
                address.Deserialize(cursor);
                break;
            }
            }
            Check(cursor <= end);
        }
        return true;
    }

    const std::vector<uint8_t>& Body() const { return body_; }

    // Reads the body back as plain bytes.
    bool ReadPlainBody(size_t size)
    {
        const uint8_t* cursor = GetBodyStart();
        if (cursor == nullptr) {
            return false;
        }
        body_.assign(size, 0);
        Utility::ScopedReadLimit limit(GetBodyEnd());
        Utility::ReadEscapedArray(cursor, body_.data(), size);
        return !limit.Overran() && cursor == GetBodyEnd();
    }

private:
    std::vector<uint8_t> body_;
    std::vector<std::string> texts_;
    uint64_t sum_ = 0;
};

// The received datagram as a frame.
void ParseAsFrame(const uint8_t* data, size_t size)
{
    ScriptedMessage message(data, size);
    const auto type = KeltoMessage::GetMessageType(data, static_cast<int>(size));
    const bool parsed = message.Deserialize();
    if (message.DeserializeHeader() != nullptr) {
        Check(type == message.GetMessageType());
        Check(message.GetBodyStart() >= message.GetBytes());
        Check(message.GetBodyEnd() <= message.GetBytes() + message.GetLength());
        Check(message.Deserialize() == parsed);
    } else {
        Check(type == Kelto::KeltoProtocol::INVALID);
    }
    ScriptedMessage request(std::vector<uint8_t>{});
    request.SetMatrixIndex(1);
    request.SetRange(2, 3);
    message.Synchronize(request);
    auto clone = message.Clone();
    Check(clone != nullptr);
    clone->Deserialize();
}

// The datagram as a body: framed and parsed back unchanged, with a checksum
// that brings the frame's sum to zero; the same with the baseline codecs.
void RoundTripAsBody(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> body(data, data + size);
    std::vector<uint8_t> frames[2];
    for (bool wide : {true, false}) {
        Utility::AllowWideCodecs(wide);
        ScriptedMessage message(body);
        message.SetSession(static_cast<uint16_t>(size * 7919));
        message.SetMessageNumber(static_cast<uint16_t>(size));
        Check(message.Serialize());
        std::vector<uint8_t> frame(message.GetData(), message.GetData() + message.GetLength());
        Check(frame.size() >= KeltoMessage::kMinimumFrameSize);
        Check(Utility::SumUnescaped(frame.data() + 1, frame.data() + frame.size() - 1) == 0);

        ScriptedMessage received(frame.data(), frame.size());
        Check(received.DeserializeHeader() != nullptr);
        Check(received.GetMessageType() == Kelto::KeltoProtocol::ALPHA_SET);
        Check(received.GetSession() == message.GetSession());
        Check(received.GetMessageNumber() == message.GetMessageNumber() % 2048);
        Check(received.ReadPlainBody(size));
        Check(received.Body() == body);
        frames[wide ? 0 : 1] = std::move(frame);
    }
    Utility::AllowWideCodecs(true);
    Check(frames[0] == frames[1]);
}

// Text writers with widths taken from the input, under a write limit.
void WriteFields(const uint8_t* data, size_t size)
{
    if (size < 2) {
        return;
    }
    const int width = data[0] % 48;
    const size_t room = data[1];
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    std::vector<uint8_t> buffer(room + 256, 0xEE);
    uint8_t* cursor = buffer.data();
    {
        Utility::ScopedWriteLimit limit(buffer.data() + room);
        Utility::WriteString(cursor, text, width);
        Utility::WriteUnicodeString(cursor, text, width);
        Utility::WriteUnicodeStringAndFillWithSpaces(cursor, text, width);
        Utility::WriteUnicodeStringWithWeird0x3000Endings(cursor, text, width);
        Utility::WriteEscapedBuffer(cursor, data, static_cast<int>(size));
    }
    Check(cursor <= buffer.data() + room);
    for (size_t i = room; i < buffer.size(); ++i) {
        Check(buffer[i] == 0xEE);
    }
    const uint8_t* in = buffer.data();
    Utility::ScopedReadLimit limit(cursor);
    const std::string back = Utility::ReadString(in, static_cast<unsigned>(width));
    Check(back.size() <= static_cast<size_t>(width));
    Utility::ReadUnicodeString(in, static_cast<unsigned>(width));
    Check(in <= cursor);
}

} // namespace

// Log lines are still formatted, but go nowhere.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    Logger::Initialize();
    Poco::Logger::get("Orvel.Comm").setChannel(Poco::AutoPtr<Poco::NullChannel>(new Poco::NullChannel));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact copy on the heap, so that a read past the datagram is caught.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[size == 0 ? 1 : size]);
    if (size > 0) {
        std::memcpy(exact.get(), data, size);
    }
    ParseAsFrame(exact.get(), size);
    RoundTripAsBody(exact.get(), size);
    WriteFields(exact.get(), size);
    return 0;
}
