// One datagram from the network, any bytes, through the message factory and
// the body reader of the class it builds. The first bytes also pick a class
// from the factory's table and the parameters of the request that its answer
// is synchronised with, so that every reader is reached past its refusals
// with every kind of short, long or escaped body.
#include "MessagePrimer.h"

#include "core/KeltoProtocolUtility.h"
#include "core/Logger.h"
#include "messages/KeltoMessageFactory.h"
#include "messages/Messages.h"
#include "messages/Messages2.h"

#include <Poco/AutoPtr.h>
#include <Poco/Logger.h>
#include <Poco/NullChannel.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Kelto::KeltoMessage;
using Kelto::KeltoMessageFactory;

struct Entry {
    uint16_t type;
    std::function<std::unique_ptr<KeltoMessage>()> make;
};

const std::vector<Entry>& Table()
{
    static const std::vector<Entry> table = [] {
        std::vector<Entry> entries;
#define KELTO_MESSAGE_CLASS(Type, Class)                                \
    entries.push_back({static_cast<uint16_t>(Kelto::KeltoProtocol::Type), \
                       [] { return std::make_unique<Kelto::Message::Class>(); }});
#include "messages/MessageClasses.def"
#include "messages/MessageClasses2.def"
#undef KELTO_MESSAGE_CLASS
        return entries;
    }();
    return table;
}

// Reads the input front to back; zeros once it is used up.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t Next() { return position_ < size_ ? data_[position_++] : 0; }
    const uint8_t* Rest() const { return data_ + position_; }
    size_t RestSize() const { return position_ < size_ ? size_ - position_ : 0; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

std::vector<uint8_t> FrameAround(uint16_t type, const uint8_t* body, size_t size)
{
    const uint8_t header[] = {0x00, 0x01, static_cast<uint8_t>(type & 0xFF), static_cast<uint8_t>((type >> 4) & 0x30),
                              0x01};
    std::vector<uint8_t> frame = {0xD5};
    for (uint8_t byte : header) {
        if (Kelto::KeltoProtocolUtility::CharacterNeedsEscaped(byte)) {
            frame.push_back(0xDA);
        }
        frame.push_back(byte);
    }
    frame.insert(frame.end(), body, body + size);
    frame.push_back(0x00);
    frame.push_back(0xDD);
    return frame;
}

void Exercise(KeltoMessage& answer, const KeltoMessage* request)
{
    if (request != nullptr) {
        answer.Synchronize(*request);
    }
    answer.Deserialize();
    (void)answer.ToString();
    if (auto copy = answer.Clone()) {
        copy->Deserialize();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    Logger::Initialize();
    Poco::Logger::get("Orvel.Comm").setChannel(Poco::AutoPtr<Poco::NullChannel>(new Poco::NullChannel));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The datagram as it came: whatever the factory builds is read unsynchronised.
    if (auto message = KeltoMessageFactory::Create(data, size)) {
        Exercise(*message, nullptr);
    }

    // A class of the table, a request with parameters from the input, and
    // the rest of the input as the body of its answer.
    Input input(data, size);
    const auto& table = Table();
    const Entry& entry = table[(input.Next() | (input.Next() << 8)) % table.size()];
    auto request = entry.make();
    MessageTest::PrimeRequest(*request, [&] { return input.Next(); });
    // Writing the request must stay inside its frame, whatever the parameters.
    request->Serialize();
    const auto frame = FrameAround(entry.type, input.Rest(), input.RestSize());
    auto answer = KeltoMessageFactory::Create(frame.data(), frame.size());
    if (!answer) {
        std::abort(); // every listed type builds its class
    }
    Exercise(*answer, request.get());
    return 0;
}
