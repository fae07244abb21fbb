#pragma once

#include "core/IUsesFunctionIndex.h"
#include "core/Property.h"
#include "model/ModelLog.h"
#include "model/definitions/IntercomDefinitions.h"
#include "model/records/FunctionAddressModel.h"
#include "model/records/RecordEquality.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace Kelto {
namespace Model {

// Panels with their own pages of function assignments in two modes (TAV19,
// KORV5, TAV4186). Mode 1 selects the mode-1 pages and the first setup-page
// property of a slot; every other mode value selects mode 0.
template <std::size_t SlotCount, std::size_t PagesPerMode, std::size_t KeysPerPage>
class AccessoryPanelModel : public IUsesFunctionIndex {
public:
    using IUsesFunctionIndex::IUsesFunctionIndex;

    static constexpr std::size_t SLOT_COUNT = SlotCount;
    static constexpr std::size_t PAGES_PER_MODE = PagesPerMode;
    static constexpr std::size_t KEYS_PER_PAGE = KeysPerPage;

    struct SetupPage {
        std::array<Property<FunctionAddressModel>, KeysPerPage> keys{};
        Property<std::bitset<KeysPerPage>> keyRestricts;
        Property<bool> pageLock{false};

        // The key at an index from outside; null (with a log line) beyond the page.
        Property<FunctionAddressModel>* FindKey(std::size_t key)
        {
            if (key >= KeysPerPage) {
                LogIndexRefused("panel key", key, KeysPerPage);
                return nullptr;
            }
            return &keys[key];
        }

        bool AreAllParametersSet() const
        {
            if (!keyRestricts.IsSet() || !pageLock.IsSet()) {
                return false;
            }
            for (const auto& key : keys) {
                if (!key.IsSet()) {
                    return false;
                }
            }
            return true;
        }

        auto Tie() const { return std::tie(keys, keyRestricts, pageLock); }
        ORVEL_MODEL_EQUALITY_INLINE(SetupPage)
    };

    // Per slot: the mode-1 setup page, then the mode-0 one.
    std::array<Property<uint8_t>, 2 * SlotCount> setupPages{};
    std::array<SetupPage, PagesPerMode> mode1Pages{};
    std::array<SetupPage, PagesPerMode> mode0Pages{};

    std::array<SetupPage, PagesPerMode>& PagesForMode(uint8_t mode) { return mode == 1 ? mode1Pages : mode0Pages; }
    const std::array<SetupPage, PagesPerMode>& PagesForMode(uint8_t mode) const
    {
        return mode == 1 ? mode1Pages : mode0Pages;
    }

    // Entries addressed by indexes from outside; null when out of range.
    Property<uint8_t>* FindSetupPage(std::size_t slot, uint8_t mode)
    {
        if (slot >= SlotCount) {
            LogIndexRefused("panel setup page slot", slot, SlotCount);
            return nullptr;
        }
        return &setupPages[2 * slot + (mode == 1 ? 0 : 1)];
    }
    SetupPage* FindPage(uint8_t mode, std::size_t page)
    {
        if (page >= PagesPerMode) {
            LogIndexRefused("panel page", page, PagesPerMode);
            return nullptr;
        }
        return &PagesForMode(mode)[page];
    }

    bool AreAllParametersSet() const
    {
        for (const auto& page : setupPages) {
            if (!page.IsSet()) {
                return false;
            }
        }
        for (const auto* pages : {&mode1Pages, &mode0Pages}) {
            for (const auto& page : *pages) {
                if (!page.AreAllParametersSet()) {
                    return false;
                }
            }
        }
        return true;
    }

    auto Tie() const { return std::tie(functionIndex_, setupPages, mode1Pages, mode0Pages); }
    ORVEL_MODEL_EQUALITY_INLINE(AccessoryPanelModel)
};

class TAV19Model : public AccessoryPanelModel<4, 8, 16> {
public:
    using AccessoryPanelModel::AccessoryPanelModel;
};

class KORV5Model : public AccessoryPanelModel<4, 8, 16> {
public:
    using AccessoryPanelModel::AccessoryPanelModel;
};

class TAV4186Model : public AccessoryPanelModel<8, 32, 8> {
public:
    using AccessoryPanelModel::AccessoryPanelModel;
};

// One listen-control panel: three modes, each with an active page and 64 keys.
class MIREL6Model : public IUsesFunctionIndex {
public:
    using IUsesFunctionIndex::IUsesFunctionIndex;

    static constexpr std::size_t MODE_COUNT = 3;
    static constexpr std::size_t PAGE_COUNT = 4;
    static constexpr std::size_t KEYS_PER_PAGE = 16;
    static constexpr uint16_t NO_KEY = 0xFFFF;

    struct ModeModel {
        Property<uint8_t> activePage{0};
        // Page-major: key k of page p is keys[p * 16 + k].
        std::array<Property<uint16_t>, PAGE_COUNT * KEYS_PER_PAGE> keys{};

        auto Tie() const { return std::tie(activePage, keys); }
        ORVEL_MODEL_EQUALITY(ModeModel)
    };

    // The mode of a number from outside; null (with a log line) beyond 2.
    ModeModel* FindMode(std::size_t mode);
    // A key addressed by page and key index from outside; null when either
    // is beyond the mode's table.
    Property<uint16_t>* FindKey(std::size_t mode, std::size_t page, std::size_t key);

    bool AreAllParametersSet() const;

    uint8_t recordValue = 1;
    std::array<ModeModel, MODE_COUNT> modes{};
    Property<std::bitset<MODE_COUNT>> modeRestricts;

    auto Tie() const { return std::tie(functionIndex_, recordValue, modes, modeRestricts); }
    ORVEL_MODEL_EQUALITY(MIREL6Model)
};

// TAV4186 panel number -> port it sits on (0xFFFF = not mapped).
struct TAV4186MapModel {
    static constexpr uint16_t NOT_MAPPED = 0xFFFF;

    std::map<uint16_t, uint16_t> map;

    friend bool operator==(const TAV4186MapModel& a, const TAV4186MapModel& b) { return a.map == b.map; }
    friend bool operator!=(const TAV4186MapModel& a, const TAV4186MapModel& b) { return !(a == b); }
};

struct MasterControllerGantrelMapEntryModel {
    MasterControllerGantrelMapEntryModel(bool active, uint8_t linkIndex, uint8_t matrixNumber)
        : active(active), linkIndex(linkIndex), matrixNumber(matrixNumber)
    {
    }

    bool active;
    uint8_t linkIndex;
    uint8_t matrixNumber;

    auto Tie() const { return std::tie(active, linkIndex, matrixNumber); }
    ORVEL_MODEL_EQUALITY(MasterControllerGantrelMapEntryModel)
};

struct MasterControllerGantrelMapModel {
    // Any entry counts, active or not.
    bool HasOnlineMap() const { return !entries.empty(); }

    std::vector<MasterControllerGantrelMapEntryModel> entries;

    friend bool operator==(const MasterControllerGantrelMapModel& a, const MasterControllerGantrelMapModel& b)
    {
        return a.entries == b.entries;
    }
    friend bool operator!=(const MasterControllerGantrelMapModel& a, const MasterControllerGantrelMapModel& b)
    {
        return !(a == b);
    }
};

} // namespace Model
} // namespace Kelto
