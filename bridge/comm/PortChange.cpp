#include "PortChange.h"

#include "messages/AudioLevelMessages.h"
#include "messages/KeyAssignmentMessages.h"
#include "messages/KeyAssignmentRecords.h"
#include "messages/KeyFlagMessages.h"
#include "messages/KeyLabelMessages.h"
#include "messages/KeypanelMessages.h"
#include "messages/PortStateMessages.h"
#include "messages/SetupPageMessages.h"
#include "messages/TelephoneInterfaceMessages.h"
#include "model/records/KeypanelModels.h"
#include "model/records/PortModel.h"

#include <algorithm>

namespace OrvelComm {

using namespace Kelto::Message;
using Kelto::Model::KeyModel;
using Kelto::Model::PageModel;

namespace {

template <class Message>
std::unique_ptr<Message> PortRange(uint16_t port)
{
    auto message = std::make_unique<Message>();
    message->SetRange(port, 1);
    return message;
}

// Keys a page carries on the wire: the key count, capped to what a key range
// (8-bit) can say.
uint8_t KeyCount(const ResizeParameters& dimensions)
{
    return static_cast<uint8_t>(std::min<uint16_t>(dimensions.GetKeys(), 0xFF));
}

} // namespace

// ---- port --------------------------------------------------------------------------

PortChange::PortChange(uint16_t portIndex, std::unique_ptr<Kelto::Model::PortModel>&& port,
                       std::vector<std::unique_ptr<PageModel>>&& pages)
    : IUsesFunctionIndex(portIndex), _port(std::move(port)), _pages(std::move(pages))
{
    // Null pages carry nothing; dropping them keeps every builder simple.
    _pages.erase(std::remove(_pages.begin(), _pages.end(), nullptr), _pages.end());
}

PortChange::~PortChange() = default;

void PortChange::SetResizeParameters(const ResizeParameters& parameters) { _dimensions = parameters; }

void PortChange::SetCurrentPages(const std::map<uint8_t, PageModel>& pages) { _currentPages = pages; }

void PortChange::BuildMessages()
{
    BuildKeyLabelChanges();
    BuildSetupPageChanges();
    BuildLatchDisableChanges();
    BuildKeyRestrictChanges();
    BuildDefaultViewChanges();
    BuildSetupPageRestrictChanges();
    BuildToneEnabledChanges();
    BuildKeypanelPrivacyChanges();
    BuildPortIsBRASKChanges();
    BuildBRASKRestrictChanges();
    BuildDoNotInterrruptChanges();
    BuildPriorityCallMinimumVolumeEnableChanges();
    BuildPriorityCallMinimumVolumeChanges();
    BuildKeypanelMirroringChanges();
    BuildRemoteAssignmentGainsChanges();
    BuildTestToneChanges();
    BuildInputOutputGains();
}

template <class Set, class Read, class Property, class Store>
void PortChange::BuildOption(const Property& option, Store store)
{
    if (!_port || !option.IsSet()) {
        return;
    }
    auto set = PortRange<Set>(Port());
    store(*set, Port(), option.GetValue());
    _messages.push_back(std::move(set));
    _postApplyUpdateMessages.push_back(PortRange<Read>(Port()));
}

void PortChange::BuildKeyLabelChanges()
{
    if (_port) {
        BuildOption<KeyLabelStateSet, KeyLabelStateRequest>(
            _port->keyLabels, [](KeyLabelStateSet& set, uint16_t port, bool on) { set.SetKeyLabelsEnabled(port, on); });
    }
}

void PortChange::BuildSetupPageChanges()
{
    for (auto& page : _pages) {
        PageChange change(Port(), page.get());
        change.SetResizeParameters(_dimensions);
        change.BuildMessages();
        for (auto* list : {&change.GetMessages(), &change.GetPostApplyUpdateMessages()}) {
            auto& target = list == &change.GetMessages() ? _messages : _postApplyUpdateMessages;
            target.insert(target.end(), std::make_move_iterator(list->begin()), std::make_move_iterator(list->end()));
            list->clear();
        }
    }
}

// One message rewrites the flags of every key of the port: edited flags are
// sent as edited, the others as last read (SetCurrentPages), so an edit of one
// key never clears another.
template <class Set, class Read, class Flag>
void PortChange::BuildKeyFlags(Flag talk, Flag listen)
{
    const bool edited = std::any_of(_pages.begin(), _pages.end(), [&](const auto& page) {
        return std::any_of(page->GetKeys().begin(), page->GetKeys().end(), [&](const auto& key) {
            return (key.second.*talk).IsSet() || (key.second.*listen).IsSet();
        });
    });
    if (!edited) {
        return;
    }
    const uint8_t keys = KeyCount(_dimensions);
    const auto pages = static_cast<uint8_t>(std::min<uint16_t>(_dimensions.GetSetupPagesPerPort(), 0xFF));
    auto set = PortRange<Set>(Port());
    set->SetPageCount(pages);
    set->SetKeyCount(keys);
    for (const auto& [pageIndex, page] : _currentPages) {
        std::vector<bool> currentTalk(keys, false);
        std::vector<bool> currentListen(keys, false);
        for (const auto& [keyIndex, key] : page.GetKeys()) {
            if (keyIndex < keys) {
                currentTalk[keyIndex] = (key.*talk).GetValue();
                currentListen[keyIndex] = (key.*listen).GetValue();
            }
        }
        set->SetCurrentFlags(Port(), pageIndex, currentTalk, currentListen);
    }
    for (const auto& page : _pages) {
        for (const auto& [keyIndex, key] : page->GetKeys()) {
            if ((key.*talk).IsSet()) {
                set->SetTalkFlag(Port(), page->GetPageIndex(), keyIndex, (key.*talk).GetValue());
            }
            if ((key.*listen).IsSet()) {
                set->SetListenFlag(Port(), page->GetPageIndex(), keyIndex, (key.*listen).GetValue());
            }
        }
    }
    auto read = PortRange<Read>(Port());
    read->SetPageCount(pages);
    read->SetKeyCount(keys);
    _messages.push_back(std::move(set));
    _postApplyUpdateMessages.push_back(std::move(read));
}

void PortChange::BuildLatchDisableChanges()
{
    BuildKeyFlags<DigitalLockSet, DigitalLockRequest>(&KeyModel::talkLatchDisabled, &KeyModel::listenLatchDisabled);
}

void PortChange::BuildKeyRestrictChanges()
{
    BuildKeyFlags<KeyRestrictedSet, KeyRestrictedRequest>(&KeyModel::talkRestrict, &KeyModel::listenRestrict);
}

#define ORVEL_PORT_OPTION(Builder, Field, Set, Read, Setter)                                                  \
    void PortChange::Builder()                                                                              \
    {                                                                                                       \
        if (_port) {                                                                                        \
            BuildOption<Set, Read>(_port->Field,                                                            \
                                   [](Set& set, uint16_t port, auto value) { set.Setter(port, value); });  \
        }                                                                                                   \
    }

ORVEL_PORT_OPTION(BuildDefaultViewChanges, defaultView, KeypanelDisplayOptionSet, KeypanelDisplayOptionRequest,
                  SetDefaultView)
ORVEL_PORT_OPTION(BuildSetupPageRestrictChanges, setupPageRestrict, SoftwareRestrictionSet, SoftwareRestrictionRequest,
                  SetSetupPageRestrictionState)
ORVEL_PORT_OPTION(BuildToneEnabledChanges, toneEnabled, ToneSet, ToneRequest, SetToneState)
ORVEL_PORT_OPTION(BuildKeypanelPrivacyChanges, keypanelPrivacy, KeypanelPrivacySet, KeypanelPrivacyRequest, SetPrivacy)
ORVEL_PORT_OPTION(BuildPortIsBRASKChanges, portIsBRASK, BRASKPortSet, BRASKPortRequest, SetPortAsBRASK)
ORVEL_PORT_OPTION(BuildBRASKRestrictChanges, braskDialOutRestrict, BRASKRestrictionSet, BRASKRestrictionRequest,
                  SetBRASKDialOutRestrict)
ORVEL_PORT_OPTION(BuildDoNotInterrruptChanges, doNotInterrupt, DoNotInterruptSet, DoNotInterruptRequest, SetDNI)
ORVEL_PORT_OPTION(BuildPriorityCallMinimumVolumeEnableChanges, priorityCallMinimumVolumeEnabled,
                  VolumePriorityEnabledSet, VolumePriorityEnabledRequest, SetPriorityCallVolumeEnabled)
ORVEL_PORT_OPTION(BuildPriorityCallMinimumVolumeChanges, priorityCallMinimumVolume, VolumePriorityMinimumSet,
                  VolumePriorityMinimumRequest, SetPriorityCallMinimumVolume)
ORVEL_PORT_OPTION(BuildKeypanelMirroringChanges, keypanelMirroring, MirrorSupervisorSet, MirrorSupervisorRequest,
                  SetMirror)
ORVEL_PORT_OPTION(BuildRemoteAssignmentGainsChanges, remoteAssignmentGains, RemoteVolumeEnableSet,
                  RemoteVolumeEnableQuery, SetRemoteVolumeEnabled)

#undef ORVEL_PORT_OPTION

void PortChange::BuildTestToneChanges()
{
    if (!_port || !_port->testTone.IsSet()) {
        return;
    }
    auto set = std::make_unique<ForwardToKeypanel>();
    set->SetPortNumber(Port());
    set->SetOpcode(ForwardToKeypanel::TestTone);
    set->SetOperationData(_port->testTone.GetValue());
    _messages.push_back(std::move(set));
    _postApplyUpdateMessages.push_back(PortRange<ToneStatusRequest>(Port()));
}

void PortChange::BuildInputOutputGains()
{
    // Both trims travel together; the bridge model sets both whenever
    // either changed.
    if (!_port || !_port->inputGain.IsSet() || !_port->outputGain.IsSet()) {
        return;
    }
    auto set = PortRange<TrimSetSave>(Port());
    set->SetGains(Port(), _port->inputGain.GetValue(), _port->outputGain.GetValue());
    _messages.push_back(std::move(set));
    _postApplyUpdateMessages.push_back(PortRange<TrimRequest>(Port()));
}

// ---- page --------------------------------------------------------------------------

PageChange::PageChange(uint16_t portIndex, PageModel* page) : IUsesFunctionIndex(portIndex), _page(page) {}

void PageChange::SetResizeParameters(const ResizeParameters& parameters) { _dimensions = parameters; }

void PageChange::BuildMessages()
{
    if (_page == nullptr) {
        return;
    }
    BuildKeyAssignmentChanges();
    BuildLabelChanges();
}

void PageChange::BuildKeyAssignmentChanges()
{
    std::unique_ptr<KeyAssignmentSetExtended> set;
    for (const auto& [keyIndex, key] : _page->GetKeys()) {
        for (const auto& assignment : key.GetKeyAssignments()) {
            if (!set) {
                set = std::make_unique<KeyAssignmentSetExtended>();
                set->SetPortNumber(GetFunctionIndex());
                set->SetPageIndex(_page->GetPageIndex());
                // The set lays out every key and level of the page.
                set->SetKeyCount(KeyCount(_dimensions));
                set->SetTalkLevelCount(_dimensions.GetTalkLevels());
                set->SetListenLevelCount(_dimensions.GetListenLevels());
            }
            KeyLevelAssignment level(assignment.GetDirection(), assignment.GetLevelIndex());
            level.SetMatrixNumber(assignment.GetMatrixIndex());
            level.SetKeyAssignmentFunctionType(assignment.GetFunctionType());
            level.SetFunctionIndex(assignment.GetFunctionIndex());
            set->AddKeyAssignment(keyIndex, level);
        }
    }
    if (!set) {
        return;
    }
    auto read = std::make_unique<KeyAssignmentRequestExtended>();
    read->SetPortNumber(GetFunctionIndex());
    read->SetPageIndex(_page->GetPageIndex());
    // An unset key range would make the answer unreadable: ask for the page.
    read->SetRange(0, KeyCount(_dimensions));
    _messages.push_back(std::move(set));
    _postApplyUpdateMessages.push_back(std::move(read));
}

void PageChange::BuildLabelChanges()
{
    const uint8_t keys = KeyCount(_dimensions);
    auto labelSet = [&](bool add) {
        auto set = std::make_unique<KeyLabelSet>();
        set->SetPortNumber(GetFunctionIndex());
        set->SetPageIndex(_page->GetPageIndex());
        set->SetRange(0, keys);
        set->SetIsAdd(add);
        return set;
    };
    auto removing = labelSet(false);
    auto adding = labelSet(true);
    for (const auto& [keyIndex, key] : _page->GetKeys()) {
        if (!key.label.IsSet()) {
            continue;
        }
        const std::string text = key.label.GetValue().str();
        if (text.empty()) {
            removing->SetLabel(keyIndex, false, std::string());
        } else {
            adding->SetLabel(keyIndex, true, text);
        }
    }
    if (removing->HasAnyChanges() || adding->HasAnyChanges()) {
        auto read = std::make_unique<KeyLabelRequest>();
        read->SetPortNumber(GetFunctionIndex());
        read->SetPageIndex(_page->GetPageIndex());
        read->SetRange(0, keys);
        _postApplyUpdateMessages.push_back(std::move(read));
    }
    if (removing->HasAnyChanges()) {
        _messages.push_back(std::move(removing));
    }
    if (adding->HasAnyChanges()) {
        _messages.push_back(std::move(adding));
    }
}

} // namespace OrvelComm
