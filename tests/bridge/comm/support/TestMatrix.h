#pragma once

// A small matrix for tests, on loopback: a configuration (ports with their
// keypanel type and keys, party lines with their members, names) that it
// answers reads from and that the bridge's set requests change, so that what
// was written reads back, also over a new session.
//
//   TestMatrixConfiguration configuration;
//   configuration.ports = {{"TP01"}, {"TP02"}};
//   TestMatrix matrix(configuration);            // listening at once
//   bridge: 127.0.0.1:matrix.GetEndpoint().port
//
// What it imitates:
// - one answer after another: every answer waits its turn on a queue and goes
//   out `answerDelay` after the one before it (a matrix's pace), never at once;
// - the connection (establish, identity in the new form, capabilities with
//   keypanel types, IP parameters, disconnect) and a plain login checked
//   against the configured user and password (unscrambled with the key), asked
//   for again after every new establish;
// - the secure login instead, when configured: the identity offers it, a
//   token request by user name gets a token (20 bytes) for that user, the
//   same one when asked again until a login used it, a new one after that
//   (or for another user, or after an establish); the login is accepted
//   only with the token standing, for its user, with the digest (SHA-1 over
//   user, client token, password, token) of the configured password; a login
//   resent with a used token is answered alike until a new one is issued;
//   each client has a token of its own;
// - a login whose answers get lost on the way (`LoseLoginAnswers`): the
//   matrix acts on the login, its answer never arrives;
// - selection by address and port, or by a host name that resolves to
//   127.0.0.1 ("localhost:<port>"): the matrix is on 127.0.0.1, a port of its
//   own;
// - reads of the configured state: names (port, party line, IFB, special
//   list, the intercom's name; every narrow size from the one name, wide
//   sizes as set), keypanel types (configured and detected, both forms), key
//   assignments by page and key range (a cleared level as the special
//   functions "no assignment" and "auto table"), party-line membership with
//   talk and listen, IFBs' program input and output ports, special lists'
//   port members, do-not-interrupt; key labels offered (for every port), none
//   set; a port's data is only what the bridge reads, which it does as it
//   subscribes the port;
// - the change batch: exclusive control (refused on request, and while
//   another client holds it), abort, key assignment, party-line membership,
//   IFB port, special-list member, name and do-not-interrupt sets kept until
//   the activation applies them; a set outside a batch applies at once;
// - more than one client (two bridges, or two connections of one bridge that
//   each have a session of their own): each with its own login and batch, all
//   over the one state, so that what one applies the other reads;
// - a change made at the matrix itself (its own panel or tool): a party
//   line's members, read by the next poll of a client;
// - a loss (no answer to anything) and a return (answers again, the same
//   structure and state).
// What it does not: frames beyond the first, IFB special lists, groups and
// the other resources (read as zero), IFB listen sources, DIM levels and
// trims, special lists' general functions (read as zero), colours,
// descriptions (read as blank), label texts, volumes, remote gains, the
// matrix's own notifications, resizes and other changes of structure; the
// matrix port 27410 (a host name or address without a port reaches no test
// matrix); a login answered as an administrator's.

#include "FakeMatrix.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace OrvelTest {

// What one level of a key talks or listens to: a function address.
struct TestKeyLevel {
    static constexpr uint8_t kSpecialFunction = 6;
    uint8_t matrix = 0;
    uint8_t type = kSpecialFunction;
    uint16_t index = 0;

    static TestKeyLevel Port(uint16_t port) { return {0, 0, port}; }
    static TestKeyLevel PartyLine(uint16_t partyLine) { return {0, 1, partyLine}; }
    // A cleared level: the special function "no assignment" on a talk level,
    // "auto table" on a listen level.
    static TestKeyLevel Cleared(bool talk) { return {0, kSpecialFunction, static_cast<uint16_t>(talk ? 0 : 7)}; }
    bool operator==(const TestKeyLevel& other) const
    {
        return matrix == other.matrix && type == other.type && index == other.index;
    }
    bool operator!=(const TestKeyLevel& other) const { return !(*this == other); }
};

struct TestMatrixConfiguration {
    struct Port {
        std::string name;
        // 10: a 16-key panel; 1: no keypanel.
        uint16_t keypanelType = 10;
        bool doNotInterrupt = false;
    };
    struct PartyLine {
        std::string name;
        // Members by port: talk, listen.
        std::map<uint16_t, std::pair<bool, bool>> members;
    };
    static constexpr uint16_t kNoPort = 0xFFFF;
    struct IFB {
        std::string name;
        uint16_t input = kNoPort; // the program input
        uint16_t output = kNoPort;
    };
    struct SpecialList {
        std::string name;
        std::set<uint16_t> ports;
    };
    struct Key {
        uint16_t port = 0;
        uint8_t key = 0; // counted from 0 on page 0
        bool talk = true;
        uint8_t level = 0;
        TestKeyLevel assigned;
    };

    std::string name = "TEST"; // 4 characters at most
    std::vector<Port> ports;
    std::vector<PartyLine> partyLines;
    std::vector<IFB> ifbs;
    std::vector<SpecialList> specialLists;
    std::vector<Key> keys;
    uint8_t keysPerPage = 16;
    uint8_t talkLevels = 2;
    uint8_t listenLevels = 1;
    std::string user = "operator";
    std::string password = "secret";
    // The key the bridge's program scrambles a plain password with.
    uint32_t scrambleKey = 0x5AC3E16Bu;
    std::chrono::milliseconds answerDelay{20};

    // ---- secure login ----
    bool secureLogin = false;
};

class TestMatrix {
public:
    explicit TestMatrix(TestMatrixConfiguration configuration);
    ~TestMatrix();
    TestMatrix(const TestMatrix&) = delete;
    TestMatrix& operator=(const TestMatrix&) = delete;

    OrvelComm::UdpEndpoint GetEndpoint() const { return fake_.GetEndpoint(); }
    // The requests received so far.
    FakeMatrix& Fake() { return fake_; }

    // ---- what the matrix holds now ----
    TestKeyLevel KeyLevel(uint16_t port, uint8_t key, bool talk, uint8_t level, uint8_t page = 0) const;
    // Talk and listen of the port in the party line; both false when no member.
    std::pair<bool, bool> PartyLineMember(uint16_t partyLine, uint16_t port) const;
    // The name of a port (function type 0) or party line (1) in a narrow size
    // (4, 6 or 8 characters), trailing blanks cut.
    std::string Name(uint8_t functionType, uint16_t index, unsigned width = 4) const;
    bool DoNotInterrupt(uint16_t port) const;
    // Change batches the matrix applied (activations).
    int Activations() const;
    int Logins() const;

    // The program input and output port of an IFB (kNoPort for none).
    std::pair<uint16_t, uint16_t> IFBPorts(uint16_t ifb) const;
    bool SpecialListMember(uint16_t specialList, uint16_t port) const;
    // The clients that established a session (by their endpoint).
    int Clients() const;

    // Waits (real time, bounded) until the condition over the state holds.
    bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(30));

    // ---- what a test does to it ----
    // The next `count` requests for exclusive control are refused.
    void RefuseNextApplies(int count = 1);
    // Gone from the network: nothing is answered, queued answers are dropped.
    void Lose();
    // Back: answers again, with the same structure and state.
    void Return();
    // A change made at the matrix itself, as its own panel or tool makes it:
    // the port's talk and listen in the party line (neither: no member).
    void SetPartyLineMember(uint16_t partyLine, uint16_t port, bool talk, bool listen);

    // ---- secure login ----
    // Token requests answered so far, and the tokens handed out (the same
    // token asked for again counts once).
    int TokenRequests() const;
    int TokensIssued() const;
    // The answers to the next `count` logins (plain or secure) are lost on
    // the way: the matrix logs in or refuses as ever, nothing arrives.
    void LoseLoginAnswers(int count = 1);

private:
    using NameKey = std::tuple<uint8_t, uint16_t, uint8_t>; // type, index, encoded size
    using KeyKey = std::tuple<uint16_t, uint8_t, uint8_t, bool, uint8_t>; // port, page, key, talk, level

    void Answer(const ReceivedRequest& request, const Bytes& body, bool nak = false, bool auth = false);
    Replies Respond(const ReceivedRequest& request);
    Bytes ReadNames(const Bytes& body) const;
    Bytes ReadKeypanelTypes(const Bytes& body, int typeBytes) const;
    Bytes ReadKeys(const Bytes& body) const;
    Bytes ReadPartyLine(const Bytes& body) const;
    Bytes ReadDoNotInterrupt(const Bytes& body) const;
    Bytes ReadIFBs(const Bytes& body) const;
    Bytes ReadSpecialList(const Bytes& body) const;
    void ApplyIFBs(const Bytes& body);
    void ApplySpecialList(const Bytes& body);
    // A set request: kept for the batch's activation, or applied at once.
    void Stage(const ReceivedRequest& request);
    void Apply(const ReceivedRequest& request);
    void Send();

    TestMatrixConfiguration configuration_;
    Bytes identity_;
    Bytes capabilities_;

    mutable std::mutex mutex_;
    std::map<NameKey, Bytes> names_;
    std::map<KeyKey, TestKeyLevel> keys_;
    std::map<std::pair<uint16_t, uint16_t>, uint8_t> members_; // (party line, port) -> code
    std::map<uint16_t, bool> doNotInterrupt_;
    std::map<uint16_t, std::pair<uint16_t, uint16_t>> ifbPorts_; // input, output
    std::map<std::pair<uint16_t, uint16_t>, bool> specialMembers_; // (special list, port)

    // What each client's session holds of its own, by its endpoint: its
    // login, its batch, and the secure login's token handed out to it last,
    // the user it was asked for, and whether a login used it.
    struct Client {
        bool loggedIn = false;
        bool inBatch = false;
        std::vector<ReceivedRequest> staged;
        Bytes token;
        std::string tokenUser;
        bool tokenUsed = false;
    };
    using ClientKey = std::pair<uint32_t, uint16_t>;
    Client& ClientOf(const ReceivedRequest& request);
    // A login request (token request, plain or secure login); under mutex_.
    void Login(const ReceivedRequest& request);
    bool PlainLoginAccepted(const Bytes& body) const;
    bool SecureLoginAccepted(const Client& client, const Bytes& body) const;
    std::map<ClientKey, Client> clients_;
    // The client whose batch holds exclusive control, if any.
    std::optional<ClientKey> exclusive_;
    bool lost_ = false;
    int refusals_ = 0;
    int activations_ = 0;
    int logins_ = 0;
    std::condition_variable changed_;
    int tokenRequests_ = 0;
    int tokensIssued_ = 0;
    int lostLoginAnswers_ = 0;

    std::mutex queueMutex_;
    std::condition_variable queued_;
    std::deque<std::pair<OrvelComm::UdpEndpoint, Bytes>> queue_;
    bool stop_ = false;
    std::thread sender_;

    FakeMatrix fake_;
};

} // namespace OrvelTest
