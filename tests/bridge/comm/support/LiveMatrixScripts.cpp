#include "LiveMatrixScripts.h"

#include "core/CapabilityUtility.h"
#include "messages/PartyLineMessages.h"
#include "model/definitions/IntercomDefinitions.h"

#include <algorithm>
#include <cstdio>

namespace OrvelTest {

const uint16_t kTallySet = static_cast<uint16_t>(Kelto::Message::PartyLineLocalTallySet::kMessageType);
const uint16_t kTallyRead = static_cast<uint16_t>(Kelto::Message::PartyLineLocalTallyRequest::kMessageType);

std::vector<uint16_t> PassingCapabilities()
{
    std::vector<uint16_t> numbers;
    const auto& requirements = Kelto::CapabilityUtility::GetCapabilityRequirementMap();
    for (uint16_t n = 0; n < 240; ++n) {
        const auto found = requirements.find(Kelto::CapabilityUtility::MapVESKCapabilityToKeltoCapability(n));
        if (found != requirements.end() && found->second == Kelto::Model::CapabilityCheckResultItem::required)
            numbers.push_back(n);
    }
    return numbers;
}

void ScriptLiveMatrix(FakeMatrix& matrix)
{
    matrix.UseConnectScript(PassingCapabilities());
    // Read-outs this matrix has nothing for are refused, not left unanswered
    // (which would drop the session after the resends).
    matrix.SetDefaultResponder([](const ReceivedRequest& r) { return Replies{AnswerTo(r, Bytes(8, 0))}; });
    matrix.OnRequest(kExclusiveClear, [](const ReceivedRequest& r) { return Replies{AnswerTo(r, {}, true, true)}; });
    matrix.OnRequest(kLogin,
        [](const ReceivedRequest& r) { return Replies{AnswerTo(r, Bodies::LoginResult(true, false, true))}; });
    for (uint16_t type : {kExclusiveRequest, kAbortAll, kActivateAll, kTallySet})
        matrix.OnRequest(type, [](const ReceivedRequest& r) { return Replies{AnswerTo(r)}; });
    matrix.OnRequest(kActivateQuery,
        [](const ReceivedRequest& r) { return Replies{AnswerTo(r, Bodies::ActivateQuery(1))}; });
    matrix.OnRequest(kTallyRead, [](const ReceivedRequest& r) { return Replies{AnswerTo(r, {0x01})}; });
}

void Silence(FakeMatrix& matrix)
{
    matrix.SetDefaultResponder(nullptr);
    for (uint16_t type : {kEstablish, kSingleByte, kCapabilities, kIPParameters, kAlphas, kVolumes, kExclusiveRequest,
             kAbortAll, kActivateAll, kActivateQuery, kExclusiveClear, kLogin, kTallySet, kTallyRead})
        matrix.ClearResponder(type);
}

std::string SmallMatrixPortName(uint16_t port)
{
    char name[8];
    std::snprintf(name, sizeof name, "LP%02u", static_cast<unsigned>(port + 1) % 100);
    return name;
}

namespace {

Bytes SmallMatrixIdentity(const SmallMatrix& shape)
{
    Bytes body = {173};
    Bodies::U16(body, 0);  // status
    Bodies::U16(body, 10); // layout version
    // ports, party lines, IFBs, special lists, relays, ISOs, groups, UPL
    // resources, special functions, digital inputs, block inhibits, UPL
    // statements, DIMs, SL functions, frames, IO cards, TAVs, panels per port,
    // setup pages per port, keys, talk levels, listen levels
    for (uint16_t value : {shape.ports, shape.partyLines, uint16_t(0), uint16_t(0), uint16_t(0), uint16_t(0),
             uint16_t(0), uint16_t(0), uint16_t(0), uint16_t(0), uint16_t(0), uint16_t(0), uint16_t(0), uint16_t(0),
             uint16_t(1), uint16_t(0), uint16_t(0), uint16_t(1), uint16_t(1), uint16_t(4), uint16_t(1), uint16_t(1)})
        Bodies::U16(body, value);
    Bodies::U16(body, 0); // configuration flags
    Bodies::U16(body, 0); // auto dials
    Bodies::U16(body, 8); // alpha size
    for (int i = 0; i < 4; ++i)
        Bodies::U16(body, 0); // alpha change counters, old maximum of matrices
    Bodies::U16(body, 0);     // wide alpha change counter
    Bodies::U16(body, 0);     // assignment groups
    Bodies::U16(body, 0);     // IFB special lists
    for (int frame = 0; frame < 8; ++frame)
        Bodies::U16(body, frame == 0 ? shape.ports : 0);
    Bodies::U16(body, shape.portsWithLabels);
    Bodies::U16(body, shape.labelsPerPort);
    for (char c : std::string("FAKE"))
        body.push_back(static_cast<uint8_t>(c));
    return body;
}

} // namespace

void ScriptSmallLiveMatrix(FakeMatrix& matrix, const SmallMatrix& shape)
{
    ScriptLiveMatrix(matrix);
    matrix.SetDefaultResponder([](const ReceivedRequest& r) {
        Bytes body = r.body;
        body.resize(body.size() + 512, 0);
        return Replies{AnswerTo(r, body)};
    });
    const Bytes identity = SmallMatrixIdentity(shape);
    matrix.OnRequest(kSingleByte, [identity](const ReceivedRequest& r) {
        if (!r.body.empty() && r.body[0] == 26)
            return Replies{AnswerTo(r, {26})};
        return Replies{AnswerTo(r, identity)};
    });
    // Names as the identity counts them: matrix, type and first number, size
    // and count in the request; the available count and one field per name in
    // the answer, the ports' names in the narrow sizes.
    matrix.OnRequest(kAlphas, [shape](const ReceivedRequest& r) {
        if (r.body.size() < 5)
            return Replies{AnswerTo(r, Bodies::EmptyAlphas())};
        const unsigned type = r.body[1] >> 4;
        const unsigned first = (r.body[1] & 0x0Fu) << 8 | r.body[2];
        const auto size = static_cast<IntercomDefinitions::AlphaSize>(r.body[3] >> 4);
        const unsigned count = (r.body[3] & 0x03u) << 8 | r.body[4];
        const unsigned kMatrixName = static_cast<unsigned>(IntercomDefinitions::FunctionType::MatrixName);
        unsigned available = 0;
        if (r.body[0] == 0)
            available = type == 0 ? shape.ports : type == 1 ? shape.partyLines : type == kMatrixName ? 1 : 0;
        Bytes body;
        Bodies::U16(body, static_cast<uint16_t>(available));
        const unsigned width = IntercomDefinitions::GetAlphaSize(size);
        for (unsigned index = first; index < available && index < first + count; ++index) {
            std::string text;
            if (size != IntercomDefinitions::AlphaSize::EightWide && (type == 0 || type == kMatrixName))
                text = (type == 0 ? SmallMatrixPortName(static_cast<uint16_t>(index)) : std::string("FAKE")).substr(0, width);
            text.resize(width, text.empty() ? '\0' : ' ');
            body.insert(body.end(), text.begin(), text.end());
        }
        return Replies{AnswerTo(r, body)};
    });
}

} // namespace OrvelTest
