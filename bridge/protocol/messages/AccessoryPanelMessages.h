#pragma once

// Accessory panels: key assignments, key restrictions, page locks and page
// maps of the three key-panel models, the panel-to-port table of one of
// them, and the keys, active pages and mode restrictions of listen-control
// panels. Read only; there is no set message among them.

#include "messages/MessageBase.h"
#include "messages/RangeFamilies.h"
#include "model/records/PanelModels.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Kelto::Message {

class BodyReader;

// The mix-in names one key-panel model's messages use for their parameters.
#define KELTO_PANEL_TRAITS(Name, Page, Capacity, Index, Mode, KeyCount, PageCount, PanelCount)      \
    struct Name {                                                                                    \
        using SetupPage = Page;                                                                      \
        static constexpr size_t kCapacity = Capacity;                                                \
        template <class M>                                                                           \
        static bool IsIndexSet(const M& m) { return m.Is##Index##Set(); }                            \
        template <class M>                                                                           \
        static uint16_t GetIndex(const M& m) { return m.Get##Index(); }                              \
        template <class M>                                                                           \
        static bool IsModeSet(const M& m) { return m.Is##Mode##Set(); }                              \
        template <class M>                                                                           \
        static uint8_t GetMode(const M& m) { return m.Get##Mode(); }                                 \
        template <class M>                                                                           \
        static uint8_t GetKeyCount(const M& m) { return m.Get##KeyCount(); }                         \
        template <class M>                                                                           \
        static uint8_t GetPageCount(const M& m) { return m.Get##PageCount(); }                       \
        template <class M>                                                                           \
        static uint8_t GetPanelCount(const M& m) { return m.Get##PanelCount(); }                     \
    };

KELTO_PANEL_TRAITS(KORV5Panel, Kelto::Model::KORV5Model::SetupPage, 16, KORV5Index, KORV5Mode, KORV5KeyCount,
                   KORV5PageCount, KORV5PanelCount)
KELTO_PANEL_TRAITS(TAV19Panel, Kelto::Model::TAV19Model::SetupPage, 16, TAV19Index, TAVMode, TAV19KeyCount,
                   TAV19PageCount, TAV19PanelCount)
// The assignment read of this model counts its keys with the TAV19 mix-in.
KELTO_PANEL_TRAITS(TAV4186AssignmentPanel, Kelto::Model::TAV4186Model::SetupPage, 8, TAV19Index, TAVMode,
                   TAV19KeyCount, TAV4186PageCount, TAV19PanelCount)
KELTO_PANEL_TRAITS(TAV4186Panel, Kelto::Model::TAV4186Model::SetupPage, 8, TAV19Index, TAVMode, TAV4186KeyCount,
                   TAV4186PageCount, TAV19PanelCount)

#undef KELTO_PANEL_TRAITS

// Reads the three bytes of one key of a setup page.
bool ReadPanelKey(BodyReader& reader, Kelto::Model::FunctionAddressModel& key);
// True when a panel range may be read: set, and not both 0.
bool IsPanelRangeReadable(uint16_t first, uint16_t count);

// Key assignments of a range of pages of one panel in one mode.
template <class Base, class Traits>
class PanelAssignmentRequest : public Base {
public:
    using SetupPage = typename Traits::SetupPage;
    using Base::Base;

    const std::map<uint8_t, SetupPage>& GetPages() const { return pages_; }

protected:
    void SerializeBody(uint8_t*& cursor) override
    {
        KeltoProtocolUtility::WriteEscapedUInt16(cursor, Traits::GetIndex(*this));
        KeltoProtocolUtility::WriteEscapedUInt8(cursor, Traits::GetMode(*this));
        KeltoProtocolUtility::WriteEscapedUInt8(cursor, this->GetRangeStart());
        KeltoProtocolUtility::WriteEscapedUInt8(cursor, this->GetRangeCount());
        KeltoProtocolUtility::WriteEscapedUInt8(cursor, Traits::GetKeyCount(*this));
    }

    bool DeserializeBody(const uint8_t*& cursor) override
    {
        if (!Traits::IsIndexSet(*this) || !Traits::IsModeSet(*this) || this->GetRangeStart() == kUnset8 ||
            this->GetRangeCount() == kUnset8) {
            return false;
        }
        pages_.clear();
        if (this->GetRangeCount() == 0) {
            return true;
        }
        BodyReader reader(cursor, *this);
        const unsigned int keys = Traits::GetKeyCount(*this);
        if (keys > Traits::kCapacity) {
            return reader.Refuse("more keys than a setup page holds (" + std::to_string(keys) + ")");
        }
        const unsigned int first = this->GetRangeStart();
        for (unsigned int page = first; page < first + this->GetRangeCount(); ++page) {
            SetupPage setupPage;
            for (unsigned int key = 0; key < keys; ++key) {
                Kelto::Model::FunctionAddressModel address;
                if (!ReadPanelKey(reader, address)) {
                    pages_.clear();
                    return false;
                }
                setupPage.keys[key] = address;
            }
            pages_[static_cast<uint8_t>(page)] = setupPage;
        }
        return true;
    }

private:
    std::map<uint8_t, SetupPage> pages_;
};

// Per panel of the range and per page: a bit field of one bit per key.
template <class Base, class Traits>
class PanelKeyRestrictRequest : public Base {
public:
    using Base::Base;

    const std::map<std::pair<uint16_t, uint8_t>, std::vector<bool>>& GetKeyRestricts() const { return restricts_; }

protected:
    void SerializeBody(uint8_t*& cursor) override
    {
        WriteRange16(cursor, this->GetRangeStart(), this->GetRangeCount());
        KeltoProtocolUtility::WriteEscapedUInt8(cursor, Traits::GetMode(*this));
        KeltoProtocolUtility::WriteEscapedUInt8(cursor, Traits::GetPageCount(*this));
        KeltoProtocolUtility::WriteEscapedUInt8(cursor, Traits::GetKeyCount(*this));
    }

    bool DeserializeBody(const uint8_t*& cursor) override
    {
        if (!IsPanelRangeReadable(this->GetRangeStart(), this->GetRangeCount()) || !Traits::IsModeSet(*this) ||
            Traits::GetPageCount(*this) == kUnset8 || Traits::GetKeyCount(*this) == kUnset8) {
            return false;
        }
        restricts_.clear();
        BodyReader reader(cursor, *this);
        for (unsigned int i = 0; i < this->GetRangeCount(); ++i) {
            for (unsigned int page = 0; page < Traits::GetPageCount(*this); ++page) {
                std::vector<bool> keys;
                if (!reader.Bits(keys, Traits::GetKeyCount(*this))) {
                    restricts_.clear();
                    return false;
                }
                restricts_[{static_cast<uint16_t>(this->GetRangeStart() + i), static_cast<uint8_t>(page)}] =
                    std::move(keys);
            }
        }
        return true;
    }

private:
    std::map<std::pair<uint16_t, uint8_t>, std::vector<bool>> restricts_;
};

// Per panel of the range: a bit field of one bit per page.
template <class Base, class Traits>
class PanelPageLockRequest : public Base {
public:
    using Base::Base;

    const std::map<std::pair<uint16_t, uint8_t>, bool>& GetPageLocks() const { return locks_; }

protected:
    void SerializeBody(uint8_t*& cursor) override
    {
        WriteRange16(cursor, this->GetRangeStart(), this->GetRangeCount());
        KeltoProtocolUtility::WriteEscapedUInt8(cursor, Traits::GetMode(*this));
        KeltoProtocolUtility::WriteEscapedUInt8(cursor, Traits::GetPageCount(*this));
    }

    bool DeserializeBody(const uint8_t*& cursor) override
    {
        if (!IsPanelRangeReadable(this->GetRangeStart(), this->GetRangeCount()) || !Traits::IsModeSet(*this) ||
            Traits::GetPageCount(*this) == kUnset8) {
            return false;
        }
        locks_.clear();
        BodyReader reader(cursor, *this);
        for (unsigned int i = 0; i < this->GetRangeCount(); ++i) {
            std::vector<bool> pages;
            if (!reader.Bits(pages, Traits::GetPageCount(*this))) {
                locks_.clear();
                return false;
            }
            for (size_t page = 0; page < pages.size(); ++page) {
                locks_[{static_cast<uint16_t>(this->GetRangeStart() + i), static_cast<uint8_t>(page)}] = pages[page];
            }
        }
        return true;
    }

private:
    std::map<std::pair<uint16_t, uint8_t>, bool> locks_;
};

// Per panel of the range and per panel position: the setup page shown.
template <class Base, class Traits>
class PanelPageMapRequest : public Base {
public:
    using Base::Base;

    const std::map<std::pair<uint16_t, uint8_t>, uint8_t>& GetKeypanelSetupPages() const { return pages_; }

protected:
    void SerializeBody(uint8_t*& cursor) override
    {
        WriteRange16(cursor, this->GetRangeStart(), this->GetRangeCount());
        KeltoProtocolUtility::WriteEscapedUInt8(cursor, Traits::GetMode(*this));
        KeltoProtocolUtility::WriteEscapedUInt8(cursor, Traits::GetPanelCount(*this));
    }

    bool DeserializeBody(const uint8_t*& cursor) override
    {
        if (!IsPanelRangeReadable(this->GetRangeStart(), this->GetRangeCount()) || !Traits::IsModeSet(*this) ||
            Traits::GetPanelCount(*this) == kUnset8) {
            return false;
        }
        pages_.clear();
        BodyReader reader(cursor, *this);
        for (unsigned int i = 0; i < this->GetRangeCount(); ++i) {
            for (unsigned int position = 0; position < Traits::GetPanelCount(*this); ++position) {
                uint8_t page = 0;
                if (!reader.U8(page)) {
                    pages_.clear();
                    return false;
                }
                pages_[{static_cast<uint16_t>(this->GetRangeStart() + i), static_cast<uint8_t>(position)}] = page;
            }
        }
        return true;
    }

private:
    std::map<std::pair<uint16_t, uint8_t>, uint8_t> pages_;
};

// ---- The three key-panel models ---------------------------------------------

#define KELTO_PANEL_CLASS(Class, Family, Type, Traits, ...)                                   \
    class Class : public Family<MessageBase<Class, MT::Type, __VA_ARGS__>, Traits> {          \
    public:                                                                                   \
        using Family::Family;                                                                 \
    };

KELTO_PANEL_CLASS(KORV5AssignmentRequest, PanelAssignmentRequest, KORV5_ASSN_RQST, KORV5Panel, IUsesKORV5Index,
                  IUsesKORV5Mode, IUsesPageRange, IUsesKORV5KeyCount)
KELTO_PANEL_CLASS(KORV5KeyRestrictRequest, PanelKeyRestrictRequest, KORV5_KEY_RES_RQST, KORV5Panel, IUsesKORV5Range,
                  IUsesKORV5Mode, IUsesKORV5PageCount, IUsesKORV5KeyCount)
KELTO_PANEL_CLASS(KORV5PageLockRequest, PanelPageLockRequest, KORV5_PAGELOCK_RQST, KORV5Panel, IUsesKORV5Range,
                  IUsesKORV5Mode, IUsesKORV5PageCount)
KELTO_PANEL_CLASS(KORV5PageMapRequest, PanelPageMapRequest, KORV5_PAGEMAP_RQST, KORV5Panel, IUsesKORV5Range,
                  IUsesKORV5Mode, IUsesKORV5PanelCount)
KELTO_PANEL_CLASS(TAV19AssignmentRequest, PanelAssignmentRequest, TAV19_ASSN_RQST, TAV19Panel, IUsesTAV19Index,
                  IUsesTAVMode, IUsesPageRange, IUsesTAV19KeyCount)
KELTO_PANEL_CLASS(TAV19KeyRestrictRequest, PanelKeyRestrictRequest, TAV19_KEY_RES_RQST, TAV19Panel, IUsesTAVRange,
                  IUsesTAVMode, IUsesTAV19PageCount, IUsesTAV19KeyCount)
KELTO_PANEL_CLASS(TAV19PageLockRequest, PanelPageLockRequest, TAV19_PAGELOCK_RQST, TAV19Panel, IUsesTAVRange,
                  IUsesTAVMode, IUsesTAV19PageCount)
KELTO_PANEL_CLASS(TAV19PageMapRequest, PanelPageMapRequest, TAV19_PAGEMAP_RQST, TAV19Panel, IUsesTAVRange,
                  IUsesTAVMode, IUsesTAV19PanelCount)
KELTO_PANEL_CLASS(TAV4186AssignmentRequest, PanelAssignmentRequest, TAV4186_ASSN_RQST, TAV4186AssignmentPanel,
                  IUsesTAV19Index, IUsesTAVMode, IUsesPageRange, IUsesTAV19KeyCount)
KELTO_PANEL_CLASS(TAV4186KeyRestrictRequest, PanelKeyRestrictRequest, TAV4186_KEY_RES_RQST, TAV4186Panel,
                  IUsesTAVRange, IUsesTAVMode, IUsesTAV4186PageCount, IUsesTAV4186KeyCount)
KELTO_PANEL_CLASS(TAV4186PageLockRequest, PanelPageLockRequest, TAV4186_PAGELOCK_RQST, TAV4186Panel, IUsesTAVRange,
                  IUsesTAVMode, IUsesTAV4186PageCount)
KELTO_PANEL_CLASS(TAV4186PageMapRequest, PanelPageMapRequest, TAV4186_PAGEMAP_RQST, TAV4186Panel, IUsesTAVRange,
                  IUsesTAVMode, IUsesTAV19PanelCount)

#undef KELTO_PANEL_CLASS

// The port each panel of the model is attached to (0xFFFF: none).
class TAV4186TableRequest : public MessageBase<TAV4186TableRequest, MT::TAV4186_TABLE_RQST> {
public:
    using MessageBase::MessageBase;
    TAV4186TableRequest() = default;

    uint16_t GetTAVCount() const { return static_cast<uint16_t>(ports_.size()); }
    // 0 for an entry at or beyond the count.
    uint16_t GetTAVMapping(int entry) const;

protected:
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::vector<uint16_t> ports_;
};

// ---- Listen-control panels --------------------------------------------------

// One page of a listen-control panel in one mode: 16 key values.
using MIREL6Page = std::array<Property<uint16_t>, Kelto::Model::MIREL6Model::KEYS_PER_PAGE>;

class MIREL6AssignmentRequest
    : public MessageBase<MIREL6AssignmentRequest, MT::MIREL6_ASSN_RQST, IUsesMIRELIndex, IUsesMIRELMode> {
public:
    static constexpr uint8_t kKeyCount = 64;

    using MessageBase::MessageBase;
    MIREL6AssignmentRequest() = default;

    const std::map<uint8_t, MIREL6Page>& GetPages() const { return pages_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::map<uint8_t, MIREL6Page> pages_;
};

class MIREL6SetupRequest
    : public MessageBase<MIREL6SetupRequest, MT::MIREL6_SETUP_RQST, IUsesMIRELRange, IUsesMIRELMode> {
public:
    using MessageBase::MessageBase;
    MIREL6SetupRequest() = default;

    const std::map<uint8_t, uint8_t>& GetActivePages() const { return activePages_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::map<uint8_t, uint8_t> activePages_;
};

class MIRELModeRestrictRequest
    : public MessageBase<MIRELModeRestrictRequest, MT::MIREL_MODE_RES_RQST, IUsesMIRELRange> {
public:
    using MessageBase::MessageBase;
    MIRELModeRestrictRequest() = default;

    const std::map<uint8_t, std::bitset<3>>& GetModeRestricts() const { return restricts_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::map<uint8_t, std::bitset<3>> restricts_;
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_AccessoryPanel(X)                                                                     \
    X(KORV5_ASSN_RQST, KORV5AssignmentRequest)                                                                      \
    X(KORV5_KEY_RES_RQST, KORV5KeyRestrictRequest)                                                                  \
    X(KORV5_PAGELOCK_RQST, KORV5PageLockRequest)                                                                    \
    X(KORV5_PAGEMAP_RQST, KORV5PageMapRequest)                                                                      \
    X(TAV19_ASSN_RQST, TAV19AssignmentRequest)                                                                      \
    X(TAV19_KEY_RES_RQST, TAV19KeyRestrictRequest)                                                                  \
    X(TAV19_PAGELOCK_RQST, TAV19PageLockRequest)                                                                    \
    X(TAV19_PAGEMAP_RQST, TAV19PageMapRequest)                                                                      \
    X(TAV4186_ASSN_RQST, TAV4186AssignmentRequest)                                                                  \
    X(TAV4186_KEY_RES_RQST, TAV4186KeyRestrictRequest)                                                              \
    X(TAV4186_PAGELOCK_RQST, TAV4186PageLockRequest)                                                                \
    X(TAV4186_PAGEMAP_RQST, TAV4186PageMapRequest)                                                                  \
    X(TAV4186_TABLE_RQST, TAV4186TableRequest)                                                                      \
    X(MIREL6_ASSN_RQST, MIREL6AssignmentRequest)                                                                    \
    X(MIREL6_SETUP_RQST, MIREL6SetupRequest)                                                                        \
    X(MIREL_MODE_RES_RQST, MIRELModeRestrictRequest)
