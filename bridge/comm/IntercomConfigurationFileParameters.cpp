// Configuration copy: the parts of a saved configuration file that the bridge
// model does not hold, taken from the file configuration store once the
// read-out has filled it.

#include "IntercomConfiguration.h"
#include "core/Logger.h"

#include <sstream>

namespace OrvelComm {

using namespace Kelto::Model;

namespace {

constexpr int kScreensaver = 50;
constexpr int kPasswords = 55;
constexpr int kMIREL6 = 18;
constexpr int kKORV5 = 94;
constexpr int kTAV19 = 74;
constexpr int kTAV4186 = 173;
constexpr int kCrosspointInspect = 10;
constexpr int kProgramListenSources = 100;
constexpr int kVRX16 = 79;

std::string DottedAddress(uint32_t address)
{
    std::ostringstream text;
    text << ((address >> 24) & 0xFF) << '.' << ((address >> 16) & 0xFF) << '.' << ((address >> 8) & 0xFF) << '.'
         << (address & 0xFF);
    return text.str();
}

void Information(const std::string& text)
{
    Logger::Log(Logger::Information, text);
}

} // namespace

// Polls the store under the copy's lock, sleeping on a condition variable
// that releases the lock, so answers keep arriving; a cancellation wakes it.
class IntercomConfiguration::FileParameterWait {
public:
    FileParameterWait(const IntercomConfiguration& configuration, std::unique_lock<std::recursive_mutex>& lock,
                      const std::function<bool()>& cancelled)
        : _configuration(configuration), _lock(lock), _cancelled(cancelled)
    {
    }

    bool IsCancelled() const { return _configuration._fileWaitCancelled || (_cancelled && _cancelled()); }

    // True when complete() holds at the first look or after one of the first
    // budget - 1 sleeps; the budget-th sleep ends the wait as a time-out.
    // used counts the sleeps, shared by the waits of one area.
    template <class Complete>
    bool Until(Complete complete, unsigned budget, unsigned& used)
    {
        if (complete()) {
            return true;
        }
        while (used < budget) {
            if (IsCancelled()) {
                return false;
            }
            _configuration._fileWaitWake.wait_for(_lock, _configuration._fileWaits.poll);
            ++used;
            if (IsCancelled() || used >= budget) {
                return false;
            }
            if (complete()) {
                return true;
            }
        }
        return false;
    }

private:
    const IntercomConfiguration& _configuration;
    std::unique_lock<std::recursive_mutex>& _lock;
    const std::function<bool()>& _cancelled;
};

void IntercomConfiguration::SetFileParameterWaits(const FileParameterWaits& waits)
{
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    _fileWaits = waits;
}

void IntercomConfiguration::CancelUnconfigurableFileParameters()
{
    _fileWaitCancelled = true;
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    _fileWaitWake.notify_all();
}

void IntercomConfiguration::ResetUnconfigurableFileParametersDataReady()
{
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    _fileWaitCancelled = false;
    auto& s = _fileStore;
    s.masterControllerGantrelMap.entries.clear();
    s.relays.clear();
    s.isos.clear();
    s.upls.clear();
    s.uplResources.clear();
    s.keypanelScreensaver.Clear();
    s.keypanelPasswords.clear();
    s.gpio16s.clear();
    s.tallies.clear();
    s.digitalInputs.clear();
    s.dims.clear();
    s.autoDials.clear();
    s.mirel6s.clear();
    s.korv5s.clear();
    s.tav19s.clear();
    s.tav4186s.clear();
    s.tav4186Map.map.clear();
    s.xptfis.clear();
    s.pgmListenSources.clear();
    s.madiConfigurations.clear();
}

bool IntercomConfiguration::PopulateUnconfigurableFileParameters(IntercomModel& model) const
{
    return PopulateUnconfigurableFileParameters(model, nullptr).complete;
}

IntercomConfiguration::FileParametersResult
IntercomConfiguration::PopulateUnconfigurableFileParameters(IntercomModel& model,
                                                            const std::function<bool()>& cancelled) const
{
    FileParametersResult result;
    std::unique_lock<std::recursive_mutex> lock(_mutex);
    FileParameterWait wait(*this, lock, cancelled);
    const FileParameterWaits limits = _fileWaits;
    auto& c = model.configuration;
    const auto& s = _fileStore;

    Logger::Log(Logger::Debug, "    Populating configuration...");
    unsigned settled = 0;
    wait.Until([&] { return !s.isos.empty() && !s.uplResources.empty() && !s.relays.empty(); },
               limits.settleChecks, settled);

    // ---- the configuration record ----
    c.status.Synchronize(s.configuration.status);
    c.version.Synchronize(s.configuration.version);
    std::size_t cards = 0;
    for (std::size_t frame = 0; frame < _frames.GetFrameCount(); ++frame) {
        const Frame copy = _frames.GetFrame(static_cast<unsigned char>(frame));
        for (const auto& entry : copy.GetCards()) {
            if (cards >= CardTableModel::MAX_CARDS) {
                // The file's card table has no room for more: the save fails
                // rather than drop cards from the file.
                result.missing = "card table: the frames hold more than 170 cards";
                Logger::Log(Logger::Warning, "    Card table overflow: " + result.missing);
                return result;
            }
            c.cardTable.cards[cards++] = entry.second;
        }
    }
    c.cardTable.cardCount = _frames.GetCardCount();
    c.cardCount = _frames.GetCardCount();
    c.inputCount = _inCount;
    c.outputCount = _outCount;
    c.portCapacity = _savedCount;
    c.tavCount = _tavCount;
    c.tav4186PageCount = _tav4186PageCount;
    c.uioCount = _uioCount;
    c.specialFunctionCount = _specialFunctionCount;
    c.slFunctionCount = _slFunctionCount;
    c.sipServerCount = _sipServerCount;
    c.maxEnhancedTallies.Synchronize(s.configuration.maxEnhancedTallies);
    c.maxFixedTallies.Synchronize(s.configuration.maxFixedTallies);
    c.defaultAlphaSize = _defaultAlphaSize;
    c.storedParameter1 = 255;
    c.defaultGainA = 192;
    c.defaultGainB = 192;
    c.dimVolumeMaximum = 27;
    c.dimVolumeMinimum = 0;
    c.vrx16Enabled = Supported(kVRX16) && ((_configFlags >> 13) & 1U) != 0;
    c.configFlag6 = ((_configFlags >> 6) & 1U) != 0;
    if (_ifbPriorityRange.IsSet()) {
        c.ifbPriorityMaximum = _ifbPriorityRange.GetReference().GetMaximum();
        c.ifbPriorityMinimum = _ifbPriorityRange.GetReference().GetMinimum();
    }
    if (_trunkPriorityRange.IsSet()) {
        c.trunkPriorityMaximum = _trunkPriorityRange.GetReference().GetMaximum();
        c.trunkPriorityMinimum = _trunkPriorityRange.GetReference().GetMinimum();
    }
    if (_trunkIFBPriorityRange.IsSet()) {
        c.trunkIFBPriorityMaximum = _trunkIFBPriorityRange.GetReference().GetMaximum();
        c.trunkIFBPriorityMinimum = _trunkIFBPriorityRange.GetReference().GetMinimum();
    }
    c.connectionName = std::string("NET");
    if (!c.ipAddressText.IsSet()) {
        c.ipAddressText = DottedAddress(*_ownIP);
    }
    c.partnerIPAddressText = DottedAddress(*_partnerIP);
    c.storedFlag = false;
    const auto type = _deviceType;
    using namespace Kelto::KeltoProtocol;
    c.deviceFlag2 = type == DEVICE_VESK;
    c.deviceFlag6 = type == DEVICE_SKARN || type == DEVICE_HALVO || type == DEVICE_HALVO_SKARN;
    c.deviceFlag7 = type == DEVICE_TARN;
    c.deviceFlag8 = type == DEVICE_HALVO;
    c.deviceFlag9 = type == DEVICE_HALVO_SKARN;
    if (const auto cloud = _frames.GetCloudFrame()) {
        c.cloudFramePortCount = cloud->GetPortCount();
    }
    model.masterControllerGantrelMap.entries = s.masterControllerGantrelMap.entries;

    // ---- the areas ----
    auto fail = [&](const std::string& timeout, const std::string& missing) {
        result.missing = wait.IsCancelled() ? "cancelled while waiting for " + missing : missing;
        Logger::Log(Logger::Warning, timeout + " (" + result.missing + ")");
        return result;
    };
    auto counted = [](const char* area, std::size_t have, std::size_t want) {
        return std::string(area) + ": " + std::to_string(have) + " of " + std::to_string(want);
    };
    // A counted area: wait until the store holds at least count() records.
    auto area = [&](const char* message, const char* name, const auto& stored, auto count, unsigned budget) {
        Information(std::string(message) + std::to_string(count()) + ")...");
        unsigned used = 0;
        const bool complete = wait.Until([&] { return stored.size() >= count(); }, budget, used);
        return std::make_pair(complete, counted(name, stored.size(), count()));
    };
    // Every stored record of a panel or DIM area complete, one shared budget.
    auto allSet = [&](const auto& stored, auto isComplete) {
        unsigned used = 0;
        for (const auto& entry : stored) {
            const uint16_t index = entry.first;
            if (!wait.Until([&] { return isComplete(stored.at(index)); }, limits.areaChecks, used)) {
                return false;
            }
        }
        return true;
    };

    struct Counted {
        std::size_t value;
        std::size_t operator()() const { return value; }
    };
    auto fromModel = [&](Property<uint16_t> IntercomConfigurationModel::*field) {
        return [&c, field] { return static_cast<std::size_t>((c.*field).GetValue()); };
    };

    if (c.relayCount.GetValue() > 0) {
        auto [ok, missing] = area("    Populating Relays (", "relays", s.relays, fromModel(&IntercomConfigurationModel::relayCount), limits.areaChecks);
        if (!ok) return fail("    Relay request timeout...", missing);
        model.relays = s.relays;
    }
    if (c.isoCount.GetValue() > 0) {
        auto [ok, missing] = area("    Populating ISOs (", "ISOs", s.isos, fromModel(&IntercomConfigurationModel::isoCount), limits.areaChecks);
        if (!ok) return fail("    ISO request timeout...", missing);
        model.isos = s.isos;
    }
    if (c.uplStatementCount.GetValue() > 0) {
        auto [ok, missing] = area("    Populating UPLs (", "UPL statements", s.upls, fromModel(&IntercomConfigurationModel::uplStatementCount), limits.areaChecks);
        if (!ok) return fail("    UPL request timeout...", missing);
        model.upls = s.upls;
    }
    if (c.uplResourceCount.GetValue() > 0) {
        auto [ok, missing] = area("    Populating UPLResources (", "UPL resources", s.uplResources, fromModel(&IntercomConfigurationModel::uplResourceCount), limits.areaChecks);
        if (!ok) return fail("    UPLResource request timeout...", missing);
        model.uplResources = s.uplResources;
    }
    if (Supported(kScreensaver)) {
        Information("    Populating keypanel screensaver ...");
        unsigned used = 0;
        if (!wait.Until([&] { return s.keypanelScreensaver.IsAnyParameterSet(); }, limits.areaChecks, used)) {
            return fail("    Keypanel screensaver request timeout...", "keypanel screensaver: no line");
        }
        for (std::size_t line = 0; line < 2; ++line) {
            model.keypanelScreensaver.GetLines()[line].Synchronize(s.keypanelScreensaver.GetLines()[line]);
        }
    }
    if (Supported(kPasswords)) {
        Information("    Populating keypanel passwords...");
        unsigned used = 0;
        if (!wait.Until([&] { return s.keypanelPasswords.size() >= 2; }, limits.areaChecks, used)) {
            return fail("    Keypanel passwords request timeout...",
                        counted("keypanel passwords", s.keypanelPasswords.size(), 2));
        }
        model.keypanelPasswords = s.keypanelPasswords;
    }
    if (_uioCount > 0) {
        auto [ok, missing] = area("    Populating GPIO16s (", "GPIO units", s.gpio16s, Counted{_uioCount}, limits.areaChecks);
        if (!ok) return fail("    GPIO16s request timeout...", missing);
        model.gpio16s = s.gpio16s;
    }
    if (c.maxEnhancedTallies.GetValue() > 0) {
        auto [ok, missing] = area("    Populating tallies (", "tallies", s.tallies, fromModel(&IntercomConfigurationModel::maxEnhancedTallies), limits.areaChecks);
        if (!ok) return fail("    Tally request timeout...", missing);
        model.tallies = s.tallies;
    }
    if (_digitalInputCount > 0) {
        auto [ok, missing] = area("    Populating digital inputs (", "digital inputs", s.digitalInputs, Counted{_digitalInputCount}, limits.areaChecks);
        if (!ok) return fail("    Digital Input request timeout...", missing);
        model.digitalInputs = s.digitalInputs;
    }
    if (_dimCount > 0) {
        auto [ok, missing] = area("    Populating DIMs (", "DIMs", s.dims, Counted{_dimCount}, limits.areaChecks);
        if (!ok) return fail("    DIMs request timeout...", missing);
        if (!allSet(s.dims, [](const DIMModel& d) { return d.membership.IsSet() && d.name.IsSet() && d.volume.IsSet(); })) {
            return fail("    DIMs param timeout...", "DIMs: a stored DIM lacks its membership, name or volume");
        }
        model.dims = s.dims;
    }
    if (c.autoDialCount.GetValue() > 0) {
        auto [ok, missing] = area("    Populating autodials (", "auto-dial numbers", s.autoDials, fromModel(&IntercomConfigurationModel::autoDialCount), limits.areaChecks);
        if (!ok) return fail("    Autodials request timeout...", missing);
        model.autoDials = s.autoDials;
    }
    auto panels = [&](int capability, const char* message, const char* name, const auto& stored, auto& target,
                      const std::string& requestTimeout, const std::string& paramTimeout, bool countMayFail) -> bool {
        if (!Supported(capability)) {
            return true;
        }
        auto [ok, missing] = area(message, name, stored, Counted{_tavCount}, limits.areaChecks);
        if (!ok) {
            if (!countMayFail || wait.IsCancelled()) {
                fail(requestTimeout, missing);
                return false;
            }
            Logger::Log(Logger::Warning, requestTimeout + " (" + missing + ")");
        }
        if (!allSet(stored, [](const auto& panel) { return panel.AreAllParametersSet(); })) {
            fail(paramTimeout, std::string(name) + ": a stored panel is incomplete");
            return false;
        }
        target = stored;
        return true;
    };
    if (!panels(kMIREL6, "    Populating MIREL6s (", "MIREL6 panels", s.mirel6s, model.mirel6s,
                "    MIREL6s request timeout...", "    MIREL6s param timeout...", false) ||
        !panels(kKORV5, "    Populating KORV5s (", "KORV5 panels", s.korv5s, model.korv5s,
                "    KORV5s request timeout...", "    KORV5s param timeout...", true) ||
        !panels(kTAV19, "    Populating TAV19s (", "TAV19 panels", s.tav19s, model.tav19s,
                "    TAV19s request timeout...", "    TAV19s param timeout...", false)) {
        return result;
    }
    if (Supported(kTAV4186)) {
        auto count = fromModel(&IntercomConfigurationModel::tav4186Count);
        auto [ok, missing] = area("    Populating TAV4186s (", "TAV4186 panels", s.tav4186s, count, limits.areaChecks);
        if (!ok) return fail("    TAV4186s request timeout...", missing);
        if (!allSet(s.tav4186s, [](const TAV4186Model& panel) { return panel.AreAllParametersSet(); })) {
            return fail("    TAV4186s param timeout...", "TAV4186 panels: a stored panel is incomplete");
        }
        model.tav4186s = s.tav4186s;
        Information("    Populating TAV4186 Table...");
        unsigned used = 0;
        if (!wait.Until([&] { return s.tav4186Map.map.size() >= count(); }, limits.areaChecks, used)) {
            return fail("    TAV4186 Table request timeout...", counted("TAV4186 table", s.tav4186Map.map.size(), count()));
        }
        model.tav4186Map = s.tav4186Map;
    }
    if (Supported(kCrosspointInspect)) {
        auto [ok, missing] = area("    Populating crosspatch force/inhibits (", "crosspoint forces and inhibits", s.xptfis, fromModel(&IntercomConfigurationModel::portCount), limits.crosspointChecks);
        if (!ok) return fail("    Crosspatch force/inhibits timeout...", missing);
        model.xptfis = s.xptfis;
    }
    if (Supported(kProgramListenSources)) {
        auto [ok, missing] = area("    Populating program listen sources (", "program listen sources", s.pgmListenSources, Counted{model.ports.size() + 1}, limits.areaChecks);
        if (!ok) return fail("    Program listen sources timeout...", missing);
        model.pgmListenSources = s.pgmListenSources;
    }
    if (c.cardCount.GetValue() > 0) {
        auto [ok, missing] = area("    Populating MADI config (", "MADI cards", s.madiConfigurations, fromModel(&IntercomConfigurationModel::cardCount), limits.areaChecks);
        if (!ok) return fail("    MADI timeout...", missing);
        model.madiConfigurations = s.madiConfigurations;
    }
    result.complete = true;
    return result;
}

} // namespace OrvelComm
