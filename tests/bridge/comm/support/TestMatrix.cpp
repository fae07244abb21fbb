/*
 * Plays a matrix with state of its own on top of a FakeMatrix. Requests reach Respond, which reads
 * or changes the state under mutex_ and hands the answer to Answer; a sender thread takes answers
 * from the queue and sends them one by one after a delay. Sets wait in the client's batch until an
 * activation applies them, or take effect at once outside a batch. mutex_ guards the state and
 * queueMutex_ the queue; Answer takes queueMutex_ while mutex_ is held, so the opposite nesting
 * would risk a deadlock.
 */
#include "TestMatrix.h"

#include "LiveMatrixScripts.h"
#include "core/CapabilityUtility.h"
#include "model/definitions/IntercomDefinitions.h"

#include <openssl/evp.h>

#include <algorithm>
#include <random>
#include <utility>

namespace OrvelTest {

namespace {

// Message types this matrix answers from its state.
constexpr uint16_t kAlphaSet = 10, kKeyRead = 179, kKeySet = 180, kPartyLineRead = 143, kPartyLineSet = 144,
                   kDoNotInterruptRead = 244, kDoNotInterruptSet = 245, kDetectedTypes = 331, kConfiguredTypes = 332,
                   kDetectedTypes2 = 463, kConfiguredTypes2 = 464, kLabelRead = 242, kIFBRead = 139, kIFBSet = 140,
                   kSpecialListRead = 145, kSpecialListSet = 146;
constexpr uint8_t kLoginOperation = 1;
constexpr uint8_t kTokenOperation = 255;
// The login request's fields have fixed widths: after the operation byte come 25 bytes of user,
// and in a plain login the password starts at byte 26.
constexpr size_t kUserWidth = 25;
constexpr size_t kPasswordWidth = 25;
constexpr size_t kClientTokenWidth = 24;
constexpr size_t kTokenSize = 20;
// Length of a SHA-1 digest, which ends a secure login request.
constexpr size_t kDigestSize = 20;

// Reads high byte first. If either byte lies past the end the result is 0, so short requests need
// no length check before their fixed fields are read: 01 02 gives 258 at offset 0 and 0 at offset
// 1.
uint16_t U16At(const Bytes& body, size_t at)
{
    return at + 1 < body.size() ? static_cast<uint16_t>(body[at] << 8 | body[at + 1]) : 0;
}

uint8_t U8At(const Bytes& body, size_t at)
{
    return at < body.size() ? body[at] : 0;
}

// Bits count from the lowest of each byte: with firstByte 4, bit 10 is bit 2 of byte 5. Bits past
// the end read as clear.
bool BitAt(const Bytes& body, size_t firstByte, size_t bit)
{
    return (U8At(body, firstByte + bit / 8) >> (bit % 8) & 1) != 0;
}

// Rounds up to whole bytes: 0 bits need 0 bytes, 8 need 1 and 9 need 2.
size_t BytesFor(size_t bits)
{
    return (bits + 7) / 8;
}

// Appends the bits from a fresh byte on, in the order BitAt reads them; unused high bits stay
// zero. True, false, true becomes 0x05.
void PutBits(Bytes& body, const std::vector<bool>& bits)
{
    const size_t first = body.size();
    body.resize(first + BytesFor(bits.size()), 0);
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i])
            body[first + i / 8] = static_cast<uint8_t>(body[first + i / 8] | 1u << (i % 8));
}

// Narrow sizes by their encoding (1, 2, 3) and the wide one (4).
unsigned Width(uint8_t encodedSize)
{
    switch (encodedSize) {
    case 1:
        return 4;
    case 2:
        return 6;
    case 3:
        return 8;
    case 4:
        return 16;
    // An unknown encoding gets no width, so ReadNames then answers the available count with no
    // text behind it.
    default:
        return 0;
    }
}

// The fields have no tags, so their order and number carry the meaning: a value added or left out
// shifts everything after it.
Bytes Identity(const TestMatrixConfiguration& c)
{
    Bytes body = {173};
    Bodies::U16(body, c.secureLogin ? 1u << 12 : 0u); // status: bit 12 offers the secure login
    Bodies::U16(body, 10); // layout version
    const auto ports = static_cast<uint16_t>(c.ports.size());
    // ports, party lines, IFBs, special lists, relays, ISOs, groups, UPL
    // resources, special functions, digital inputs, block inhibits, UPL
    // statements, DIMs, SL functions, frames, IO cards, TAVs, panels per port,
    // setup pages per port, keys, talk levels, listen levels
    for (uint16_t value : {ports, static_cast<uint16_t>(c.partyLines.size()), static_cast<uint16_t>(c.ifbs.size()),
             static_cast<uint16_t>(c.specialLists.size()), uint16_t(0),
             uint16_t(0), uint16_t(0), uint16_t(0), uint16_t(0), uint16_t(0), uint16_t(0), uint16_t(0), uint16_t(0),
             uint16_t(0), uint16_t(1), uint16_t(0), uint16_t(0), uint16_t(1), uint16_t(1),
             static_cast<uint16_t>(c.keysPerPage), static_cast<uint16_t>(c.talkLevels),
             static_cast<uint16_t>(c.listenLevels)})
        Bodies::U16(body, value);
    Bodies::U16(body, 0); // configuration flags
    Bodies::U16(body, 0); // auto dials
    Bodies::U16(body, 8); // alpha size
    for (int i = 0; i < 4; ++i)
        Bodies::U16(body, 0); // alpha change counters, old maximum of matrices
    Bodies::U16(body, 0);     // wide alpha change counter
    Bodies::U16(body, 0);     // assignment groups
    Bodies::U16(body, 0);     // IFB special lists
    // Eight frame entries are always written. The ports all belong to the first, in line with the
    // frame count of 1 above.
    for (int frame = 0; frame < 8; ++frame)
        Bodies::U16(body, frame == 0 ? ports : 0);
    Bodies::U16(body, ports);         // ports with labels
    Bodies::U16(body, c.keysPerPage); // labels per port
    // The name comes last and may be shorter than four characters, as no field follows that would
    // shift.
    for (char ch : c.name.substr(0, 4))
        body.push_back(static_cast<uint8_t>(ch));
    return body;
}

// The capabilities a session needs, keypanel types in the wide form and key
// labels.
Bytes Capabilities()
{
    std::vector<uint16_t> numbers = PassingCapabilities();
    // A number may get in twice, once as required and once here; that is harmless because
    // Bodies::Capabilities just sets its bit again. 240 is the number of bits in that answer.
    for (uint16_t n = 0; n < 240; ++n) {
        const auto capability = Kelto::CapabilityUtility::MapVESKCapabilityToKeltoCapability(n);
        if (capability == Kelto::Capability::KEYPANEL_TYPES || capability == Kelto::Capability::MORE_KP_TYPES ||
            capability == Kelto::Capability::_128_KEYS || capability == Kelto::Capability::KEY_LABELS)
            numbers.push_back(n);
    }
    return Bodies::Capabilities(numbers);
}

// The two-bit code for a member in party line reads and sets: 0 neither, 1 both, 2 talk, 3 listen.
// PartyLineMember decodes it and has to agree with this.
uint8_t MemberCode(bool talk, bool listen)
{
    return talk && listen ? 1 : talk ? 2 : listen ? 3 : 0;
}

// The user name field of a login request: 25 bytes, zero padded.
std::string UserOf(const Bytes& body)
{
    std::string user;
    // Byte 0 is the operation, so the name starts at byte 1. A name that fills all 25 bytes has no
    // zero behind it and ends at the width.
    for (size_t i = 1; i <= kUserWidth && i < body.size() && body[i] != 0; ++i)
        user += static_cast<char>(body[i]);
    return user;
}

// SHA-1 over the parts in order, as the matrix checks a secure login.
Bytes Sha1(const std::vector<Bytes>& parts)
{
    // The buffer has room for the largest digest OpenSSL makes and is cut to the real length at
    // the end.
    Bytes digest(EVP_MAX_MD_SIZE, 0);
    unsigned int length = 0;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // Once a step fails, done stays false and the && skips the later OpenSSL calls.
    bool done = context != nullptr && EVP_DigestInit_ex(context, EVP_sha1(), nullptr) == 1;
    for (const Bytes& part : parts)
        done = done && EVP_DigestUpdate(context, part.data(), part.size()) == 1;
    done = done && EVP_DigestFinal_ex(context, digest.data(), &length) == 1;
    EVP_MD_CTX_free(context);
    // A failure gives an empty digest, which cannot equal the 20 bytes taken from a request, so
    // the login is refused.
    digest.resize(done ? length : 0);
    return digest;
}

} // namespace

// The identity is built from configuration_, since the parameter has been moved from by then.
// Members are initialised in the order of their declaration, so configuration_ has to be declared
// before identity_.
TestMatrix::TestMatrix(TestMatrixConfiguration configuration)
    : configuration_(std::move(configuration)), identity_(Identity(configuration_)), capabilities_(Capabilities())
{
    for (uint16_t port = 0; port < configuration_.ports.size(); ++port)
        doNotInterrupt_[port] = configuration_.ports[port].doNotInterrupt;
    for (uint16_t line = 0; line < configuration_.partyLines.size(); ++line)
        for (const auto& [port, flags] : configuration_.partyLines[line].members)
            members_[{line, port}] = MemberCode(flags.first, flags.second);
    // Configured keys go to page 0; a key level that is not listed reads back as
    // TestKeyLevel::Cleared.
    for (const auto& key : configuration_.keys)
        keys_[{key.port, 0, key.key, key.talk, key.level}] = key.assigned;
    // Stores a name in the three narrow sizes, padded with spaces: "Studio 1" becomes "Stud",
    // "Studio" and "Studio 1". The wide size gets no entry, so ReadNames answers it with zero
    // bytes until a client sets it.
    auto name = [&](uint8_t type, uint16_t index, const std::string& text) {
        for (uint8_t size = 1; size <= 3; ++size) {
            std::string narrow = text.substr(0, Width(size));
            narrow.resize(Width(size), ' ');
            names_[{type, index, size}] = Bytes(narrow.begin(), narrow.end());
        }
    };
    for (uint16_t port = 0; port < configuration_.ports.size(); ++port)
        name(0, port, configuration_.ports[port].name);
    for (uint16_t line = 0; line < configuration_.partyLines.size(); ++line)
        name(1, line, configuration_.partyLines[line].name);
    for (uint16_t ifb = 0; ifb < configuration_.ifbs.size(); ++ifb) {
        name(2, ifb, configuration_.ifbs[ifb].name);
        // Just the input and output are kept; ReadIFBs fills in the port between them.
        ifbPorts_[ifb] = {configuration_.ifbs[ifb].input, configuration_.ifbs[ifb].output};
    }
    for (uint16_t list = 0; list < configuration_.specialLists.size(); ++list) {
        name(3, list, configuration_.specialLists[list].name);
        for (uint16_t port : configuration_.specialLists[list].ports)
            specialMembers_[{list, port}] = true;
    }
    name(static_cast<uint8_t>(IntercomDefinitions::FunctionType::MatrixName), 0, configuration_.name);

    // The responder is installed last, after the state is complete, because Respond runs on the
    // fake's thread from then on. Until then the fake answers with silence.
    sender_ = std::thread([this] { Send(); });
    fake_.SetDefaultResponder([this](const ReceivedRequest& r) { return Respond(r); });
}

// The responder goes first, then the sender is told to stop and joined; a std::thread destroyed
// while joinable would end the program. Answers still queued are dropped.
TestMatrix::~TestMatrix()
{
    fake_.SetDefaultResponder(nullptr);
    {
        // stop_ is set under the lock so that the sender cannot miss the wake-up between testing
        // its condition and going to sleep.
        std::lock_guard<std::mutex> lock(queueMutex_);
        stop_ = true;
    }
    queued_.notify_all();
    sender_.join();
}

// ---- the answer queue ---------------------------------------------------------

void TestMatrix::Answer(const ReceivedRequest& request, const Bytes& body, bool nak, bool auth)
{
    // Establish is answered with session number 0x0042, all other requests with 1.
    const uint16_t session = request.type == kEstablish ? 0x0042 : 1;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queue_.emplace_back(request.from, AnswerTo(request, body, nak, auth, session));
    }
    queued_.notify_all();
}

// Runs on the sender thread until stop_ is set. With a delay of 50 ms, three answers queued
// together leave after about 50, 100 and 150 ms, in the order they were queued.
void TestMatrix::Send()
{
    std::unique_lock<std::mutex> lock(queueMutex_);
    while (!stop_) {
        // Both waits release queueMutex_ while they sleep, so Answer can add to the queue and Lose
        // can clear it meanwhile.
        queued_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_)
            return;
        // Each answer takes its time, counted from the one before it.
        if (queued_.wait_for(lock, configuration_.answerDelay, [this] { return stop_; }))
            return;
        if (queue_.empty())
            continue; // lost meanwhile
        // The entry is moved out before pop_front destroys it, so address and datagram outlive
        // both the removal and the unlocking.
        const auto [to, datagram] = std::move(queue_.front());
        queue_.pop_front();
        // Sending happens without the lock so that Answer, and with it Respond, does not have to
        // wait for the socket.
        lock.unlock();
        fake_.SendTo(to, datagram);
        lock.lock();
    }
}

// ---- requests -------------------------------------------------------------------

Replies TestMatrix::Respond(const ReceivedRequest& r)
{
    // Held for the whole request, so a test reading the state sees it before or after a request,
    // not in between. The helpers called from here rely on it and do not lock mutex_ themselves.
    std::lock_guard<std::mutex> lock(mutex_);
    // A lost matrix neither answers nor changes its state, so sets that arrive now have no effect.
    if (lost_)
        return {};
    switch (r.type) {
    case kEstablish:
        // A new session from the same address and port starts afresh: login, batch, staged sets
        // and token are forgotten.
        ClientOf(r) = Client();
        // A hold left from the client's earlier session is given up too; otherwise other clients
        // would stay refused until it was cleared.
        if (exclusive_ == ClientKey{r.from.address, r.from.port})
            exclusive_.reset();
        Answer(r, {});
        break;
    case kSingleByte:
        // Operation 26 ends the client's login and frees its exclusive hold; the answer repeats
        // the operation. Any other operation, or an empty body, gets the identity.
        if (U8At(r.body, 0) == 26) {
            ClientOf(r).loggedIn = false;
            if (exclusive_ == ClientKey{r.from.address, r.from.port})
                exclusive_.reset();
            Answer(r, {26});
        } else {
            Answer(r, identity_);
        }
        break;
    case kCapabilities:
        Answer(r, capabilities_);
        break;
    case kIPParameters:
        Answer(r, Bodies::IPParameters());
        break;
    case kVolumes:
        Answer(r, {0x00, 0x00});
        break;
    case kLogin:
        Login(r);
        break;
    case kExclusiveClear: {
        Client& client = ClientOf(r);
        // Clearing ends the batch, and sets that were staged but not activated are discarded
        // without being applied.
        client.inBatch = false;
        client.staged.clear();
        if (exclusive_ == ClientKey{r.from.address, r.from.port})
            exclusive_.reset();
        // Before a login it is the session's probe: a login is needed.
        Answer(r, {}, !client.loggedIn, !client.loggedIn);
        break;
    }
    case kExclusiveRequest: {
        // Refused on request, and while another client's batch holds it.
        const ClientKey from{r.from.address, r.from.port};
        // Asking again while holding it oneself is not refused; it begins a new, empty batch.
        if (refusals_ > 0 || (exclusive_ && *exclusive_ != from)) {
            // A refusal for another client's hold uses up one requested by RefuseNextApplies, if
            // any is left; the test keeps the count from going below zero.
            refusals_ -= refusals_ > 0 ? 1 : 0;
            Answer(r, {}, true);
            break;
        }
        Client& client = ClientOf(r);
        client.inBatch = true;
        client.staged.clear();
        exclusive_ = from;
        Answer(r, {});
        break;
    }
    // Aborting empties the batch but leaves it open: sets that follow are staged again and the
    // exclusive hold stays.
    case kAbortAll:
        ClientOf(r).staged.clear();
        Answer(r, {});
        break;
    case kActivateAll: {
        Client& client = ClientOf(r);
        // Sets are applied in the order they arrived, so of two for the same item the later one
        // wins. The batch and the exclusive hold last until kExclusiveClear.
        for (const auto& request : client.staged)
            Apply(request);
        client.staged.clear();
        // Counts each activation request, also one with nothing staged.
        ++activations_;
        changed_.notify_all();
        Answer(r, {});
        break;
    }
    case kActivateQuery:
        Answer(r, Bodies::ActivateQuery(1));
        break;
    case kAlphas:
        Answer(r, ReadNames(r.body));
        break;
    // Both the detected and the configured types are answered from the one configured type per
    // port; the two pairs of requests differ in bytes per type.
    case kDetectedTypes:
    case kConfiguredTypes:
        Answer(r, ReadKeypanelTypes(r.body, 1));
        break;
    case kDetectedTypes2:
    case kConfiguredTypes2:
        Answer(r, ReadKeypanelTypes(r.body, 2));
        break;
    case kKeyRead:
        Answer(r, ReadKeys(r.body));
        break;
    case kPartyLineRead:
        Answer(r, ReadPartyLine(r.body));
        break;
    case kDoNotInterruptRead:
        Answer(r, ReadDoNotInterrupt(r.body));
        break;
    case kIFBRead:
        Answer(r, ReadIFBs(r.body));
        break;
    case kSpecialListRead:
        Answer(r, ReadSpecialList(r.body));
        break;
    case kLabelRead:
        // No key carries a label.
        Answer(r, Bytes(BytesFor(U8At(r.body, 4)), 0));
        break;
    case kAlphaSet:
    case kKeySet:
    case kPartyLineSet:
    case kDoNotInterruptSet:
    case kIFBSet:
    case kSpecialListSet:
        // A set is acknowledged in either case, whether it was staged or applied at once.
        Stage(r);
        Answer(r, {});
        break;
    default: {
        // Anything else reads as zero over the range it asked for.
        Answer(r, Bytes(512, 0));
        break;
    }
    }
    // The answer is already queued for the sender thread; a reply returned here would be sent by
    // the fake as well, without the delay.
    return {};
}

Bytes TestMatrix::ReadNames(const Bytes& body) const
{
    if (body.size() < 5)
        return Bodies::EmptyAlphas();
    const uint8_t type = body[1] >> 4;
    const unsigned first = (body[1] & 0x0Fu) << 8 | body[2];
    const uint8_t size = body[3] >> 4;
    const unsigned count = (body[3] & 0x03u) << 8 | body[4];
    unsigned available = 0;
    // Names exist just for matrix 0; for others the available count stays 0 and no text follows.
    if (body[0] == 0) {
        if (type == 0)
            available = static_cast<unsigned>(configuration_.ports.size());
        else if (type == 1)
            available = static_cast<unsigned>(configuration_.partyLines.size());
        else if (type == 2)
            available = static_cast<unsigned>(configuration_.ifbs.size());
        else if (type == 3)
            available = static_cast<unsigned>(configuration_.specialLists.size());
        else if (type == static_cast<uint8_t>(IntercomDefinitions::FunctionType::MatrixName))
            available = 1;
    }
    Bytes answer;
    Bodies::U16(answer, static_cast<uint16_t>(available));
    const unsigned width = Width(size);
    for (unsigned index = first; index < available && index < first + count; ++index) {
        const auto found = names_.find({type, static_cast<uint16_t>(index), size});
        // A number in range without a stored name gets a field of zero bytes, which keeps the
        // fields after it in place.
        Bytes text = found != names_.end() ? found->second : Bytes();
        text.resize(width, 0);
        answer.insert(answer.end(), text.begin(), text.end());
    }
    return answer;
}

Bytes TestMatrix::ReadKeypanelTypes(const Bytes& body, int typeBytes) const
{
    const uint16_t start = U16At(body, 0);
    const uint16_t count = U16At(body, 2);
    Bytes answer;
    // The wider counter lets a range reach past 65535 without wrapping round. Ports beyond the
    // configured ones answer type 1, so the answer has as many entries as were asked for.
    for (uint32_t port = start; port < static_cast<uint32_t>(start) + count; ++port) {
        const uint16_t type = port < configuration_.ports.size() ? configuration_.ports[port].keypanelType : 1;
        if (typeBytes == 2)
            Bodies::U16(answer, type);
        else
            answer.push_back(static_cast<uint8_t>(type));
    }
    return answer;
}

// After the two level counts the answer goes key by key: the talk levels, then the listen levels,
// three bytes each. Four keys with two talk levels and one listen level make 2 + 4 * 3 * 3 = 38
// bytes.
Bytes TestMatrix::ReadKeys(const Bytes& body) const
{
    const uint16_t port = U16At(body, 0);
    const uint8_t page = U8At(body, 2);
    const uint8_t first = U8At(body, 3);
    const uint8_t count = U8At(body, 4);
    Bytes answer = {configuration_.talkLevels, configuration_.listenLevels};
    // Key numbers fit one byte, so the range is cut at 256: first 250 with count 10 answers keys
    // 250 to 255.
    const unsigned end = std::min(static_cast<unsigned>(first) + count, 256u);
    for (unsigned key = first; key < end; ++key) {
        for (bool talk : {true, false}) {
            const uint8_t levels = talk ? configuration_.talkLevels : configuration_.listenLevels;
            for (uint8_t level = 0; level < levels; ++level) {
                const auto found = keys_.find({port, page, static_cast<uint8_t>(key), talk, level});
                const TestKeyLevel assigned = found != keys_.end() ? found->second : TestKeyLevel::Cleared(talk);
                answer.push_back(assigned.matrix);
                // The type sits in the high half, above the top four bits of the 12-bit index:
                // type 1 with index 0x123 is written as 11 23.
                answer.push_back(static_cast<uint8_t>(assigned.type << 4 | (assigned.index >> 8 & 0x0F)));
                answer.push_back(static_cast<uint8_t>(assigned.index));
            }
        }
    }
    return answer;
}

Bytes TestMatrix::ReadPartyLine(const Bytes& body) const
{
    const uint16_t line = U16At(body, 0);
    const uint16_t start = U16At(body, 2);
    const uint16_t count = U16At(body, 4);
    // Four ports share a byte, the first in the lowest two bits: codes 1, 2, 0, 3 give 0xC9. A
    // port without an entry keeps code 0.
    Bytes answer((count + 3) / 4, 0);
    for (uint16_t i = 0; i < count; ++i) {
        const auto found = members_.find({line, static_cast<uint16_t>(start + i)});
        if (found != members_.end())
            answer[i / 4] = static_cast<uint8_t>(answer[i / 4] | found->second << (2 * (i % 4)));
    }
    return answer;
}

Bytes TestMatrix::ReadDoNotInterrupt(const Bytes& body) const
{
    const uint16_t start = U16At(body, 0);
    const uint16_t count = U16At(body, 2);
    std::vector<bool> bits;
    for (uint16_t i = 0; i < count; ++i) {
        const auto found = doNotInterrupt_.find(static_cast<uint16_t>(start + i));
        // A port without an entry reads as false, so the answer covers the full range asked for.
        bits.push_back(found != doNotInterrupt_.end() && found->second);
    }
    Bytes answer;
    PutBits(answer, bits);
    return answer;
}

// ---- sets -------------------------------------------------------------------------

void TestMatrix::Stage(const ReceivedRequest& request)
{
    Client& client = ClientOf(request);
    if (client.inBatch) {
        client.staged.push_back(request);
    } else {
        Apply(request);
        changed_.notify_all();
    }
}

// Writes a set request into the state; the caller holds mutex_. Sets list presence bits first and
// then values for the present items alone, so every case keeps a separate position for the values.
// If a name, key or IFB record would run past the end, the rest is ignored and what was applied
// before it stays.
void TestMatrix::Apply(const ReceivedRequest& request)
{
    const Bytes& b = request.body;
    switch (request.type) {
    case kAlphaSet: {
        // Type and first, size and count, presence bits, then the present names.
        const uint8_t type = U8At(b, 0) >> 4;
        // Unlike a read, the set has no matrix byte in front, so the fields start one byte earlier
        // than in ReadNames.
        const unsigned first = (U8At(b, 0) & 0x0Fu) << 8 | U8At(b, 1);
        const uint8_t size = U8At(b, 2) >> 4;
        const unsigned count = (U8At(b, 2) & 0x03u) << 8 | U8At(b, 3);
        const unsigned width = Width(size);
        // The names start behind the presence bits: a count of 10 needs two bytes, so the first
        // name is at byte 6.
        size_t at = 4 + BytesFor(count);
        for (unsigned i = 0; i < count; ++i) {
            if (!BitAt(b, 4, i))
                continue;
            if (at + width > b.size())
                return;
            // Just the size that was sent is stored; the same name in the other sizes keeps its
            // old text.
            names_[{type, static_cast<uint16_t>(first + i), size}] = Bytes(b.begin() + at, b.begin() + at + width);
            at += width;
        }
        break;
    }
    case kKeySet: {
        // Port, page, level counts, key count; a presence field per level
        // (talk levels, then listen levels), then the records in that order.
        const uint16_t port = U16At(b, 0);
        const uint8_t page = U8At(b, 2);
        const uint8_t talkLevels = U8At(b, 3);
        const uint8_t listenLevels = U8At(b, 4);
        // Byte 5 is passed over without being read.
        const uint8_t keys = U8At(b, 6);
        const size_t field = BytesFor(keys);
        // Records start behind the presence fields of all levels: 32 keys with one talk and one
        // listen level take 4 bytes per field, so the presence bits fill bytes 7 to 14 and the
        // records begin at 15.
        size_t record = 7 + field * (talkLevels + listenLevels);
        size_t presence = 7;
        for (bool talk : {true, false}) {
            // presence moves on by one field per level and carries on from talk to listen without
            // a reset. The order is level by level, then key by key, whereas ReadKeys answers key
            // by key.
            for (uint8_t level = 0; level < (talk ? talkLevels : listenLevels); ++level, presence += field) {
                for (uint8_t key = 0; key < keys; ++key) {
                    if (!BitAt(b, presence, key))
                        continue;
                    if (record + 3 > b.size())
                        return;
                    TestKeyLevel assigned;
                    assigned.matrix = b[record];
                    assigned.type = b[record + 1] >> 4;
                    assigned.index = static_cast<uint16_t>((b[record + 1] & 0x0F) << 8 | b[record + 2]);
                    keys_[{port, page, key, talk, level}] = assigned;
                    // Moves on for present keys alone, as absent ones have no record.
                    record += 3;
                }
            }
        }
        break;
    }
    case kPartyLineSet: {
        // Party line, first port, count, presence bits, 2-bit codes of the present.
        const uint16_t line = U16At(b, 0);
        const uint16_t start = U16At(b, 2);
        const uint16_t count = U16At(b, 4);
        const size_t codes = 6 + BytesFor(count);
        // Counts the present ports, since codes are packed without gaps: if the first and third of
        // three ports are present, they use codes 0 and 1.
        size_t j = 0;
        for (uint16_t i = 0; i < count; ++i) {
            if (!BitAt(b, 6, i))
                continue;
            // Puts the two bits together low bit first, which gives the numbering of MemberCode.
            const auto code = static_cast<uint8_t>(BitAt(b, codes, 2 * j) | BitAt(b, codes, 2 * j + 1) << 1);
            ++j;
            const std::pair<uint16_t, uint16_t> where{line, static_cast<uint16_t>(start + i)};
            // No membership is stored as no entry, which the readers take as code 0.
            if (code == 0)
                members_.erase(where);
            else
                members_[where] = code;
        }
        break;
    }
    case kIFBSet:
        ApplyIFBs(b);
        break;
    case kSpecialListSet:
        ApplySpecialList(b);
        break;
    case kDoNotInterruptSet: {
        const uint16_t start = U16At(b, 0);
        const uint16_t count = U16At(b, 2);
        const size_t values = 4 + BytesFor(count);
        // j advances inside the assignment, so just for ports whose presence bit is set.
        size_t j = 0;
        for (uint16_t i = 0; i < count; ++i)
            if (BitAt(b, 4, i))
                doNotInterrupt_[static_cast<uint16_t>(start + i)] = BitAt(b, values, j++);
        break;
    }
    default:
        break;
    }
}

// ---- login ------------------------------------------------------------------------

void TestMatrix::Login(const ReceivedRequest& r)
{
    Client& client = ClientOf(r);
    const uint8_t operation = U8At(r.body, 0);
    // A token request is honoured just when secure login is configured; otherwise it falls through
    // to the empty answer below, like any unknown operation.
    if (operation == kTokenOperation && configuration_.secureLogin) {
        // The client's token stands for the user who asked until a login
        // used it: asked again meanwhile (a session repeats its request until
        // the answer comes), the same one; then, or for another user, a new one.
        ++tokenRequests_;
        const std::string user = UserOf(r.body);
        if (client.token.empty() || client.tokenUsed || user != client.tokenUser) {
            // The seed depends on the number of tokens issued and nothing else, so a test gets the
            // same sequence of tokens in every run.
            std::mt19937 generator(static_cast<uint32_t>(++tokensIssued_) * 2654435761u);
            client.token.assign(kTokenSize, 0);
            for (auto& byte : client.token)
                byte = static_cast<uint8_t>(generator());
            client.tokenUser = user;
            client.tokenUsed = false;
        }
        Answer(r, Bodies::LoginToken(client.token));
        return;
    }
    if (operation != kLoginOperation) {
        Answer(r, {});
        return;
    }
    const bool loggedIn =
        configuration_.secureLogin ? SecureLoginAccepted(client, r.body) : PlainLoginAccepted(r.body);
    client.loggedIn = loggedIn;
    // Any login attempt uses up the token, also a refused one, so the next token request gets a
    // new one.
    client.tokenUsed = configuration_.secureLogin;
    // Accepted logins are counted per request; one repeated because its answer was lost counts
    // again.
    logins_ += loggedIn ? 1 : 0;
    changed_.notify_all();
    // The login has already taken effect here and just its answer is withheld. The old token stays
    // in place and SecureLoginAccepted does not look at tokenUsed, so the client's repeat of the
    // same request still matches.
    if (lostLoginAnswers_ > 0) {
        --lostLoginAnswers_;
        return;
    }
    Answer(r, Bodies::LoginResult(loggedIn, false, true));
}

bool TestMatrix::PlainLoginAccepted(const Bytes& body) const
{
    std::string password;
    for (size_t j = 0; j < kPasswordWidth && 1 + kUserWidth + j < body.size(); ++j) {
        // The password is XORed with the bytes of scrambleKey, lowest first, over and over: with
        // 0x04030201 the first four characters use 01, 02, 03, 04 and the fifth 01 again.
        const auto plain =
            static_cast<char>(body[1 + kUserWidth + j] ^ (configuration_.scrambleKey >> (8 * (j % 4)) & 0xFF));
        // The zero padding is scrambled too, so the end can be recognised just after the XOR.
        if (plain == 0)
            break;
        password += plain;
    }
    return UserOf(body) == configuration_.user && password == configuration_.password;
}

bool TestMatrix::SecureLoginAccepted(const Client& client, const Bytes& body) const
{
    // Operation, user, the client token behind its length, the token behind
    // its length, the digest.
    size_t at = 1 + kUserWidth;
    // The client token's length byte is at 26 and has to be 24. The size test also covers byte 51,
    // where the next length is read.
    if (U8At(body, at) != kClientTokenWidth || body.size() < at + 1 + kClientTokenWidth + 1)
        return false;
    const Bytes clientToken(body.begin() + static_cast<long>(at + 1),
                            body.begin() + static_cast<long>(at + 1 + kClientTokenWidth));
    at += 1 + kClientTokenWidth;
    const size_t tokenLength = U8At(body, at);
    // The size has to match exactly: with a 20-byte token that is 51 + 1 + 20 + 20 = 92 bytes.
    // This keeps the iterators below within the body.
    if (body.size() != at + 1 + tokenLength + kDigestSize)
        return false;
    const Bytes token(body.begin() + static_cast<long>(at + 1), body.begin() + static_cast<long>(at + 1 + tokenLength));
    const Bytes digest(body.end() - static_cast<long>(kDigestSize), body.end());
    const std::string user = UserOf(body);
    const Bytes userBytes(user.begin(), user.end());
    const Bytes password(configuration_.password.begin(), configuration_.password.end());
    // A client that has asked for no token is refused, even if it sends an empty one. The digest
    // covers the user name without its padding, the client token, the password and the matrix's
    // token; a different order would give a different digest.
    return !client.token.empty() && token == client.token && user == client.tokenUser && user == configuration_.user &&
           digest == Sha1({userBytes, clientToken, password, token});
}

// Counts every token request handled, repeats included, while TokensIssued counts the new tokens;
// a gap between them means that a token was answered again.
int TestMatrix::TokenRequests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return tokenRequests_;
}

int TestMatrix::TokensIssued() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return tokensIssued_;
}

// Adds to the answers still to be lost. They are used up by login answers, accepted or refused,
// but not by token answers.
void TestMatrix::LoseLoginAnswers(int count)
{
    std::lock_guard<std::mutex> lock(mutex_);
    lostLoginAnswers_ += count;
}

// ---- state ------------------------------------------------------------------------

TestKeyLevel TestMatrix::KeyLevel(uint16_t port, uint8_t key, bool talk, uint8_t level, uint8_t page) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = keys_.find({port, page, key, talk, level});
    return found != keys_.end() ? found->second : TestKeyLevel::Cleared(talk);
}

std::pair<bool, bool> TestMatrix::PartyLineMember(uint16_t partyLine, uint16_t port) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = members_.find({partyLine, port});
    const uint8_t code = found != members_.end() ? found->second : 0;
    // Undoes MemberCode: code 1 gives both flags, 2 talk, 3 listen, and 0 neither.
    return {code == 1 || code == 2, code == 1 || code == 3};
}

std::string TestMatrix::Name(uint8_t functionType, uint16_t index, unsigned width) const
{
    // Widths 4 and 6 pick their own entries; any other width reads the 8-character one.
    const uint8_t size = width == 4 ? 1 : width == 6 ? 2 : 3;
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = names_.find({functionType, index, size});
    if (found == names_.end())
        return {};
    std::string text(found->second.begin(), found->second.end());
    // Strips the padding, spaces or zero bytes, so a test compares plain text. Spaces that ended
    // the name itself go as well.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.pop_back();
    return text;
}

bool TestMatrix::DoNotInterrupt(uint16_t port) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = doNotInterrupt_.find(port);
    return found != doNotInterrupt_.end() && found->second;
}

int TestMatrix::Activations() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return activations_;
}

int TestMatrix::Logins() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return logins_;
}

// The condition runs without mutex_ held, because it will usually call accessors such as KeyLevel,
// which lock it themselves. It is tested at least once, even with a timeout of zero.
bool TestMatrix::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::unique_lock<std::mutex> lock(mutex_);
        // A change between the test and this wait would go unnoticed, so the wait is bounded and
        // the condition is tested again after at most about 20 ms.
        changed_.wait_for(lock, std::chrono::milliseconds(20));
    }
    return true;
}

// Adds to the refusals left; each makes one kExclusiveRequest fail with a NAK, so the client
// cannot open its batch.
void TestMatrix::RefuseNextApplies(int count)
{
    std::lock_guard<std::mutex> lock(mutex_);
    refusals_ += count;
}

// lost_ is set before the queue is emptied: in the other order a request handled in between could
// leave an answer behind. An answer the sender has already taken out may still go out.
void TestMatrix::Lose()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lost_ = true;
    }
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.clear();
}

// Answers requests again with the state as it was; logins, batches and exclusive hold are kept,
// and requests dropped meanwhile are not made up for.
void TestMatrix::Return()
{
    std::lock_guard<std::mutex> lock(mutex_);
    lost_ = false;
}

// ---- IFBs, special lists, clients and the matrix's own changes --------------------

Bytes TestMatrix::ReadIFBs(const Bytes& body) const
{
    // First IFB and count; three ports each (program input, one the matrix
    // keeps for itself, output).
    const uint16_t start = U16At(body, 0);
    const uint16_t count = U16At(body, 2);
    Bytes answer;
    for (uint32_t ifb = start; ifb < static_cast<uint32_t>(start) + count; ++ifb) {
        const auto found = ifbPorts_.find(static_cast<uint16_t>(ifb));
        // An IFB without an entry answers kNoPort for all its ports, so the answer stays at six
        // bytes per IFB asked for.
        const auto ports = found != ifbPorts_.end() ? found->second
                                                    : std::make_pair(TestMatrixConfiguration::kNoPort,
                                                                     TestMatrixConfiguration::kNoPort);
        Bodies::U16(answer, ports.first);
        Bodies::U16(answer, TestMatrixConfiguration::kNoPort);
        Bodies::U16(answer, ports.second);
    }
    return answer;
}

void TestMatrix::ApplyIFBs(const Bytes& b)
{
    // First IFB and count, presence bits, the three ports of each present IFB.
    const uint16_t start = U16At(b, 0);
    const uint16_t count = U16At(b, 2);
    size_t at = 4 + BytesFor(count);
    for (uint16_t i = 0; i < count; ++i) {
        if (!BitAt(b, 4, i))
            continue;
        if (at + 6 > b.size())
            return;
        // The middle port, at offset 2 of the record, is skipped; ReadIFBs answers kNoPort there
        // whatever was sent.
        ifbPorts_[static_cast<uint16_t>(start + i)] = {U16At(b, at), U16At(b, at + 4)};
        at += 6;
    }
}

Bytes TestMatrix::ReadSpecialList(const Bytes& body) const
{
    // The list, first port and count; a membership bit per port.
    const uint16_t list = U16At(body, 0);
    const uint16_t start = U16At(body, 2);
    const uint16_t count = U16At(body, 4);
    std::vector<bool> bits;
    // Ports that are not in the list still add a clear bit, so bit n belongs to port start + n.
    for (uint32_t port = start; port < static_cast<uint32_t>(start) + count; ++port) {
        const auto found = specialMembers_.find({list, static_cast<uint16_t>(port)});
        bits.push_back(found != specialMembers_.end() && found->second);
    }
    Bytes answer;
    PutBits(answer, bits);
    return answer;
}

void TestMatrix::ApplySpecialList(const Bytes& b)
{
    // The list, first port and count, presence bits, a membership bit per present port.
    const uint16_t list = U16At(b, 0);
    const uint16_t start = U16At(b, 2);
    const uint16_t count = U16At(b, 4);
    const size_t values = 6 + BytesFor(count);
    // Position among the packed values; it moves on for present ports alone.
    size_t j = 0;
    for (uint16_t i = 0; i < count; ++i)
        if (BitAt(b, 6, i))
            specialMembers_[{list, static_cast<uint16_t>(start + i)}] = BitAt(b, values, j++);
}

// Input and output port as last applied, or kNoPort for both if the IFB has no entry.
std::pair<uint16_t, uint16_t> TestMatrix::IFBPorts(uint16_t ifb) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = ifbPorts_.find(ifb);
    return found != ifbPorts_.end() ? found->second
                                    : std::make_pair(TestMatrixConfiguration::kNoPort, TestMatrixConfiguration::kNoPort);
}

bool TestMatrix::SpecialListMember(uint16_t specialList, uint16_t port) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = specialMembers_.find({specialList, port});
    // A removed member may remain as an entry holding false, so finding it is not enough.
    return found != specialMembers_.end() && found->second;
}

// Clients are told apart by address and port, so two sessions on one host have separate logins and
// batches. The first use creates the entry; the caller holds mutex_.
TestMatrix::Client& TestMatrix::ClientOf(const ReceivedRequest& request)
{
    return clients_[ClientKey{request.from.address, request.from.port}];
}

// Counts the endpoints seen so far. A disconnect does not remove one, and a new session from the
// same port does not add one.
int TestMatrix::Clients() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(clients_.size());
}

// Changes a membership from the matrix's side, past any batch and exclusive hold. Clients are sent
// nothing and see it the next time they read the party line.
void TestMatrix::SetPartyLineMember(uint16_t partyLine, uint16_t port, bool talk, bool listen)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const uint8_t code = MemberCode(talk, listen);
        if (code == 0)
            members_.erase({partyLine, port});
        else
            members_[{partyLine, port}] = code;
    }
    changed_.notify_all();
}

} // namespace OrvelTest
