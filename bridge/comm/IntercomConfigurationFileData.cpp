// Configuration copy: configuration data the clients never edit. Each answer
// is published and kept in the file configuration store, from which a save
// to file copies it. Entries whose index has no place in a record (a
// screensaver line, mode, page, slot or source port past its table) are
// refused with a log line; the rest of the answer is kept.

#include "ConfigurationUpdates.h"
#include "IntercomConfiguration.h"
#include "messages/Messages.h"
#include "messages/Messages2.h"

namespace OrvelComm {

using Guard = std::lock_guard<std::recursive_mutex>;
using namespace Kelto::Model;

namespace {

void Refuse(const char* answer, const std::string& what)
{
    Logger::Log(Logger::Warning, std::string(answer) + ": " + what + " has no place in the record; entry skipped");
}

template <class Record>
Record WithIndex(uint16_t index)
{
    Record record;
    record.SetFunctionIndex(index);
    return record;
}

// Stores under the index only when nothing is stored there yet.
template <class Map, class Record>
void KeepFirst(Map& map, uint16_t index, const Record& record)
{
    map.emplace(index, record);
}

} // namespace

// ---- relays, ISOs, UPL ------------------------------------------------------------

void IntercomConfiguration::Update(const Kelto::Message::RelayRequestExtended& answer)
{
    for (const auto& [index, relay] : answer.GetModels()) {
        _eventGetRelayDataReceived(index, relay);
        Guard lock(_mutex);
        auto& stored = _fileStore.relays.try_emplace(index, WithIndex<RelayModel>(index)).first->second;
        stored.firstIndex.Synchronize(relay.firstIndex);
        stored.secondIndex.Synchronize(relay.secondIndex);
    }
}

void IntercomConfiguration::Update(const Kelto::Message::ISORequestExtended& answer)
{
    for (const auto& [index, port] : answer.GetOutputPorts()) {
        auto record = WithIndex<ISOModel>(index);
        record.GetOutputPortIndex() = port;
        _eventGetISODataReceived(index, record);
        Guard lock(_mutex);
        _fileStore.isos.try_emplace(index, WithIndex<ISOModel>(index)).first->second.GetOutputPortIndex() = port;
    }
}

void IntercomConfiguration::Update(const Kelto::Message::ISOSelfRequestExtended& answer)
{
    for (const auto& [index, self] : answer.GetISOSelfs()) {
        auto record = WithIndex<ISOModel>(index);
        record.GetSelfISO() = static_cast<bool>(self);
        _eventGetISODataReceived(index, record);
        Guard lock(_mutex);
        _fileStore.isos.try_emplace(index, WithIndex<ISOModel>(index)).first->second.GetSelfISO() =
            static_cast<bool>(self);
    }
}

void IntercomConfiguration::Update(const Kelto::Message::UPLRequest& answer)
{
    for (const auto& [index, statement] : answer.GetUPLs()) {
        _eventGetUPLDataReceived(index, statement);
        Guard lock(_mutex);
        _fileStore.upls.insert_or_assign(index, statement);
    }
}

void IntercomConfiguration::Update(const Kelto::Message::UPLResourceRequest& answer)
{
    for (const auto& [index, resource] : answer.GetUPLResources()) {
        _eventGetUPLResourceDataReceived(index, resource);
        Guard lock(_mutex);
        auto& stored = _fileStore.uplResources.try_emplace(index, WithIndex<UPLResourceModel>(index)).first->second;
        stored.GetInputPortIndex().Set(resource.GetInputPortIndex());
        stored.GetOutputPortIndex().Set(resource.GetOutputPortIndex());
        stored.GetReciprocal().Set(resource.GetReciprocal());
    }
}

// ---- keypanel screensaver and passwords ---------------------------------------------

void IntercomConfiguration::Update(const Kelto::Message::KeypanelScreensaverRequest& answer)
{
    KeypanelScreensaverModel record;
    for (const auto& [line, text] : answer.GetLines()) {
        if (line >= record.GetLines().size()) {
            Refuse("KeypanelScreensaverRequest", "line " + std::to_string(line));
            continue;
        }
        record.GetLines()[line] = text;
    }
    _eventGetKeypanelScreensaverDataReceived(record);
    Guard lock(_mutex);
    for (std::size_t line = 0; line < record.GetLines().size(); ++line) {
        _fileStore.keypanelScreensaver.GetLines()[line].Set(record.GetLines()[line]);
    }
}

void IntercomConfiguration::Update(const Kelto::Message::KeypanelPasswordRequest& answer)
{
    // Passwords are copied only: never printed or logged.
    for (const auto& [index, password] : answer.GetPasswords()) {
        KeypanelPasswordModel record(index);
        record.GetPassword() = password;
        _eventGetKeypanelPasswordDataReceived(index, record);
        Guard lock(_mutex);
        _fileStore.keypanelPasswords.try_emplace(index, KeypanelPasswordModel(index)).first->second.GetPassword() =
            password;
    }
}

// ---- GPIO, tallies, DIMs, digital inputs ------------------------------------------------

void IntercomConfiguration::Update(const Kelto::Message::GPIOConfigRequest& answer)
{
    for (const auto& [index, unit] : answer.GetGPIOs()) {
        _eventGetGPIO16DataReceived(index, unit);
        Guard lock(_mutex);
        auto& stored = _fileStore.gpio16s.try_emplace(index, WithIndex<GPIO16Model>(index)).first->second;
        stored.GetIsEthernet().Set(unit.GetIsEthernet());
        stored.GetIP().Set(unit.GetIP());
    }
}

void IntercomConfiguration::Update(const Kelto::Message::TallyDefinitionRequest& answer)
{
    _eventGetTallyDataReceived(answer.GetTallies());
    Guard lock(_mutex);
    for (const auto& tally : answer.GetTallies()) {
        KeepFirst(_fileStore.tallies, tally.GetFunctionIndex(), tally);
    }
}

#define ORVEL_DIM_UPDATE(Class, statement)                                                     \
    void IntercomConfiguration::Update(const Kelto::Message::Class& answer)                  \
    {                                                                                        \
        const uint16_t index = answer.GetDIMIndex();                                         \
        auto apply = [&](DIMModel& record) { statement; };                                   \
        auto record = WithIndex<DIMModel>(index);                                            \
        apply(record);                                                                       \
        _eventGetDIMDataReceived(index, record);                                             \
        Guard lock(_mutex);                                                                  \
        apply(_fileStore.dims.try_emplace(index, WithIndex<DIMModel>(index)).first->second); \
    }

ORVEL_DIM_UPDATE(DIMMembershipRequestExtended, record.membership = answer.GetMembership())
ORVEL_DIM_UPDATE(DIMNameRequestExtended, record.name = answer.GetName())
ORVEL_DIM_UPDATE(DIMVolumeRequestExtended, record.volume = answer.GetVolume())

#undef ORVEL_DIM_UPDATE

void IntercomConfiguration::Update(const Kelto::Message::DigitalInputRequestExtended& answer)
{
    for (const auto& [index, input] : answer.GetModels()) {
        _eventGetDigitalInputDataReceived(index, input);
        Guard lock(_mutex);
        KeepFirst(_fileStore.digitalInputs, index, input);
    }
}

// ---- MIREL6 panels --------------------------------------------------------------------

void IntercomConfiguration::Update(const Kelto::Message::MIREL6AssignmentRequest& answer)
{
    const uint16_t index = answer.GetMIRELIndex();
    const uint8_t mode = answer.GetMIRELMode();
    auto record = WithIndex<MIREL6Model>(index);
    std::vector<std::pair<uint8_t, const Kelto::Message::MIREL6Page*>> accepted;
    if (mode >= MIREL6Model::MODE_COUNT) {
        Refuse("MIREL6AssignmentRequest", "mode " + std::to_string(mode));
    } else {
        for (const auto& [page, keys] : answer.GetPages()) {
            if (page >= MIREL6Model::PAGE_COUNT) {
                Refuse("MIREL6AssignmentRequest", "page " + std::to_string(page));
                continue;
            }
            for (std::size_t key = 0; key < keys.size(); ++key) {
                *record.FindKey(mode, page, key) = keys[key];
            }
            accepted.emplace_back(page, &keys);
        }
    }
    _eventGetMIRELDataReceived(index, record);
    Guard lock(_mutex);
    auto& stored = _fileStore.mirel6s.try_emplace(index, WithIndex<MIREL6Model>(index)).first->second;
    for (const auto& [page, keys] : accepted) {
        for (std::size_t key = 0; key < keys->size(); ++key) {
            *stored.FindKey(mode, page, key) = (*keys)[key];
        }
    }
}

void IntercomConfiguration::Update(const Kelto::Message::MIREL6SetupRequest& answer)
{
    const uint8_t mode = answer.GetMIRELMode();
    if (mode >= MIREL6Model::MODE_COUNT) {
        Refuse("MIREL6SetupRequest", "mode " + std::to_string(mode));
        return;
    }
    for (const auto& [index, page] : answer.GetActivePages()) {
        auto record = WithIndex<MIREL6Model>(index);
        record.modes[mode].activePage = page;
        _eventGetMIRELDataReceived(index, record);
        Guard lock(_mutex);
        _fileStore.mirel6s.try_emplace(index, WithIndex<MIREL6Model>(index)).first->second.modes[mode].activePage = page;
    }
}

void IntercomConfiguration::Update(const Kelto::Message::MIRELModeRestrictRequest& answer)
{
    for (const auto& [index, restricts] : answer.GetModeRestricts()) {
        auto record = WithIndex<MIREL6Model>(index);
        record.modeRestricts = restricts;
        _eventGetMIRELDataReceived(index, record);
        Guard lock(_mutex);
        _fileStore.mirel6s.try_emplace(index, WithIndex<MIREL6Model>(index)).first->second.modeRestricts = restricts;
    }
}

// ---- TAV19, KORV5 and TAV4186 panels: one pattern for the three families ---------------

namespace {

template <class Model, class Event, class Store>
struct PanelFamily {
    const char* name;
    Event& event;
    Store& store;
    std::recursive_mutex& mutex;

    // Applies change(record) to a fresh record and raises it, then applies it
    // to the stored record of that panel. change returns false when the
    // entry has no place in the record.
    template <class Change>
    void Apply(uint16_t panel, Change change)
    {
        auto record = WithIndex<Model>(panel);
        if (!change(record)) {
            return;
        }
        event(panel, record);
        std::lock_guard<std::recursive_mutex> lock(mutex);
        change(store.try_emplace(panel, WithIndex<Model>(panel)).first->second);
    }

    template <class Answer>
    void Assignments(const Answer& answer, uint16_t panel, uint8_t mode)
    {
        auto change = [&](Model& record) {
            for (const auto& [page, setup] : answer.GetPages()) {
                auto* target = record.FindPage(mode, page);
                if (target == nullptr) {
                    continue;
                }
                target->keys = setup.keys;
            }
            return true;
        };
        Apply(panel, change);
    }

    template <class Answer>
    void KeyRestricts(const Answer& answer, uint8_t mode)
    {
        for (const auto& [where, bits] : answer.GetKeyRestricts()) {
            const auto& [panel, page] = where;
            Apply(panel, [&, page = page](Model& record) {
                auto* target = record.FindPage(mode, page);
                if (target == nullptr) {
                    return false;
                }
                typename decltype(target->keyRestricts)::ValueType restricts;
                for (std::size_t bit = 0; bit < bits.size() && bit < restricts.size(); ++bit) {
                    restricts[bit] = bits[bit];
                }
                target->keyRestricts = restricts;
                return true;
            });
        }
    }

    template <class Answer>
    void PageLocks(const Answer& answer, uint8_t mode)
    {
        for (const auto& [where, locked] : answer.GetPageLocks()) {
            const auto& [panel, page] = where;
            Apply(panel, [&, page = page, locked = locked](Model& record) {
                auto* target = record.FindPage(mode, page);
                if (target == nullptr) {
                    return false;
                }
                target->pageLock = locked;
                return true;
            });
        }
    }

    template <class Answer>
    void PageMaps(const Answer& answer, uint8_t mode)
    {
        for (const auto& [where, setupPage] : answer.GetKeypanelSetupPages()) {
            const auto& [panel, slot] = where;
            Apply(panel, [&, slot = slot, setupPage = setupPage](Model& record) {
                auto* target = record.FindSetupPage(slot, mode);
                if (target == nullptr) {
                    return false;
                }
                *target = setupPage;
                return true;
            });
        }
    }
};

template <class Model, class Event, class Store>
PanelFamily<Model, Event, Store> Family(const char* name, Event& event, Store& store, std::recursive_mutex& mutex)
{
    return PanelFamily<Model, Event, Store>{name, event, store, mutex};
}

} // namespace

#define ORVEL_PANEL_FAMILY(Prefix, Model, event, store, IndexGetter, ModeGetter)                               \
    void IntercomConfiguration::Update(const Kelto::Message::Prefix##AssignmentRequest& answer)               \
    {                                                                                                         \
        Family<Model>(#Prefix, event, _fileStore.store, _mutex)                                               \
            .Assignments(answer, answer.IndexGetter(), answer.ModeGetter());                                  \
    }                                                                                                         \
    void IntercomConfiguration::Update(const Kelto::Message::Prefix##KeyRestrictRequest& answer)              \
    {                                                                                                         \
        Family<Model>(#Prefix, event, _fileStore.store, _mutex).KeyRestricts(answer, answer.ModeGetter());    \
    }                                                                                                         \
    void IntercomConfiguration::Update(const Kelto::Message::Prefix##PageLockRequest& answer)                 \
    {                                                                                                         \
        Family<Model>(#Prefix, event, _fileStore.store, _mutex).PageLocks(answer, answer.ModeGetter());       \
    }                                                                                                         \
    void IntercomConfiguration::Update(const Kelto::Message::Prefix##PageMapRequest& answer)                  \
    {                                                                                                         \
        Family<Model>(#Prefix, event, _fileStore.store, _mutex).PageMaps(answer, answer.ModeGetter());        \
    }

ORVEL_PANEL_FAMILY(TAV19, TAV19Model, _eventGetTAV19DataReceived, tav19s, GetTAV19Index, GetTAVMode)
ORVEL_PANEL_FAMILY(KORV5, KORV5Model, _eventGetKORV5DataReceived, korv5s, GetKORV5Index, GetKORV5Mode)
ORVEL_PANEL_FAMILY(TAV4186, TAV4186Model, _eventGetTAV4186DataReceived, tav4186s, GetTAV19Index, GetTAVMode)

#undef ORVEL_PANEL_FAMILY

// ---- crosspoints, auto-dials, listen sources, master controllers, MADI -------------------

void IntercomConfiguration::Update(const Kelto::Message::CrosspointForceInhibitInputRequest& answer)
{
    const uint16_t port = answer.GetPortNumber();
    auto record = WithIndex<XPTFIModel>(port);
    for (const auto& [source, forced] : answer.GetForce()) {
        if (!record.SetForce(source, forced)) {
            Refuse("CrosspointForceInhibitInputRequest", "forced source " + std::to_string(source));
        }
    }
    for (const auto& [source, inhibited] : answer.GetInhibits()) {
        if (!record.SetInhibit(source, inhibited)) {
            Refuse("CrosspointForceInhibitInputRequest", "inhibited source " + std::to_string(source));
        }
    }
    _eventGetCrosspointDataReceived(port, record);
    Guard lock(_mutex);
    KeepFirst(_fileStore.xptfis, port, record);
}

void IntercomConfiguration::Update(const Kelto::Message::CrosspointForceInhibitOutputRequest&) {}

#define ORVEL_AUTO_DIAL_UPDATE(Class)                                                 \
    void IntercomConfiguration::Update(const Kelto::Message::Class& answer)          \
    {                                                                                \
        for (const auto& [index, number] : answer.GetPhoneNumbers()) {              \
            auto record = WithIndex<AutoDialModel>(index);                           \
            record.phoneNumber = number;                                             \
            _eventGetAutoDialDataReceived(index, record);                            \
            Guard lock(_mutex);                                                      \
            KeepFirst(_fileStore.autoDials, index, record);                          \
        }                                                                            \
    }

ORVEL_AUTO_DIAL_UPDATE(AutoDialPhoneNumberRequest)
ORVEL_AUTO_DIAL_UPDATE(AutoDialPhoneNumberRequestExtended)

#undef ORVEL_AUTO_DIAL_UPDATE

void IntercomConfiguration::Update(const Kelto::Message::ProgramListenSourceRequest& answer)
{
    for (const auto& [index, source] : answer.GetListenSources()) {
        auto record = WithIndex<PGMListenSourceModel>(index);
        record.listenSource = source;
        _eventGetProgramListenSourceDataReceived(index, record);
        Guard lock(_mutex);
        KeepFirst(_fileStore.pgmListenSources, index, record);
    }
}

void IntercomConfiguration::Update(const Kelto::Message::MasterControllerToGantrelMapRequest& answer)
{
    MasterControllerGantrelMapModel record;
    {
        Guard lock(_mutex);
        for (const auto& [controller, bytes] : answer.GetMapEntries()) {
            (void)controller;
            const uint8_t first = bytes.first & 0x7F;
            const uint8_t second = bytes.second;
            const bool flag = (bytes.first & 0x80) != 0 && second <= _matrixCount && first < 2;
            record.entries.emplace_back(flag, first, second);
        }
    }
    _eventGetMasterControllerToGantrelDataMapDataReceived(record);
    Guard lock(_mutex);
    _fileStore.masterControllerGantrelMap.entries = record.entries;
}

void IntercomConfiguration::Update(const Kelto::Message::MADIConfigRequest& answer)
{
    const uint16_t index = answer.GetFunctionIndex();
    _eventGetMADIConfigurationDataReceived(index, answer.GetModel());
    Guard lock(_mutex);
    KeepFirst(_fileStore.madiConfigurations, index, answer.GetModel());
}

} // namespace OrvelComm
