// Configuration copy: keypanels, keys and key activity.

#include "ConfigurationUpdates.h"
#include "IntercomConfiguration.h"
#include "messages/Messages.h"
#include "messages/Messages2.h"

namespace OrvelComm {

using Guard = std::lock_guard<std::recursive_mutex>;
using Kelto::Model::KeyModel;
using Kelto::Model::KeypanelModel;
using namespace ConfigurationUpdates;

namespace {

// One keypanel record per port of the range and keypanel below the count.
template <class Answer, class Fill, class Event>
void RaiseKeypanels(const char* name, const Answer& answer, Fill fill, Event& event)
{
    const uint8_t panels = answer.GetKeypanelCount();
    if (panels == 0 || panels == 0xFF) {
        return;
    }
    ForEachInRange(answer.GetRangeStart(), answer.GetRangeCount(), [&](uint16_t port) {
        for (uint8_t panel = 0; panel < panels; ++panel) {
            KeypanelModel record;
            if (TryFill(name, port, [&] { fill(record, port, panel); })) {
                event(port, panel, &record);
            }
        }
    });
}

// One key record per port, page and key of a per-key flag answer. Key
// numbers are 8-bit in the event, and a bit list shorter than the key count
// ends the keys of its page: nothing is read past a list.
template <class Answer, class Event>
void RaiseKeyFlags(const char* name, const Answer& answer, Property<bool> KeyModel::*talkField,
                   Property<bool> KeyModel::*listenField, Event& event)
{
    const uint8_t pages = answer.GetPageCount();
    const uint16_t keys = answer.GetKeyCount();
    if (pages == 0 || pages == 0xFF || keys == 0xFFFF) {
        return;
    }
    if (keys > 256) {
        Logger::Log(Logger::Warning, std::string(name) + ": " + std::to_string(keys) +
                                         " keys per page; keys from 256 on cannot be numbered and are skipped");
    }
    ForEachInRange(answer.GetRangeStart(), answer.GetRangeCount(), [&](uint16_t port) {
        for (uint8_t page = 0; page < pages; ++page) {
            const std::vector<bool>* talk = nullptr;
            const std::vector<bool>* listen = nullptr;
            if (!TryFill(name, port, [&] {
                    talk = &answer.GetTalkFlags(port, page);
                    listen = &answer.GetListenFlags(port, page);
                })) {
                continue;
            }
            const std::size_t available = std::min({static_cast<std::size_t>(keys), talk->size(), listen->size(),
                                                    static_cast<std::size_t>(256)});
            if (available < keys && available < 256) {
                Logger::Log(Logger::Warning, std::string(name) + ": port " + std::to_string(port) + " page " +
                                                 std::to_string(page) + " carries " + std::to_string(available) +
                                                 " of " + std::to_string(keys) + " keys");
            }
            for (std::size_t key = 0; key < available; ++key) {
                KeyModel record;
                record.*talkField = static_cast<bool>((*talk)[key]);
                record.*listenField = static_cast<bool>((*listen)[key]);
                event(port, page, static_cast<uint8_t>(key), &record);
            }
        }
    });
}

} // namespace

#define ORVEL_KEYPANEL_UPDATE(Class, statement)                                                              \
    void IntercomConfiguration::Update(const Kelto::Message::Class& answer)                                \
    {                                                                                                      \
        RaiseKeypanels(                                                                                    \
            #Class, answer, [&](KeypanelModel& record, uint16_t port, uint8_t panel) { statement; },        \
            _eventGetKeypanelModelReceived);                                                               \
    }

ORVEL_KEYPANEL_UPDATE(ConfigurableKeypanelTypeRequestExtended, record.configuredType = answer.GetKeypanelType(port, panel))
ORVEL_KEYPANEL_UPDATE(ConfigurableKeypanelTypeRequestExtended2, record.configuredType = answer.GetKeypanelType(port, panel))
ORVEL_KEYPANEL_UPDATE(KeypanelTypeRequestExtended, record.detectedType = answer.GetKeypanelType(port, panel))
ORVEL_KEYPANEL_UPDATE(KeypanelTypeRequestExtended2, record.detectedType = answer.GetKeypanelType(port, panel))
ORVEL_KEYPANEL_UPDATE(SoftwareRequestExtended, record.setupPageIndex = answer.GetPageIndex(port, panel))

#undef ORVEL_KEYPANEL_UPDATE

void IntercomConfiguration::Update(const Kelto::Message::KeyRestrictedRequest& answer)
{
    RaiseKeyFlags("KeyRestrictedRequest", answer, &KeyModel::talkRestrict, &KeyModel::listenRestrict,
                  _eventGetKeyDataReceived);
}

void IntercomConfiguration::Update(const Kelto::Message::DigitalLockRequest& answer)
{
    RaiseKeyFlags("DigitalLockRequest", answer, &KeyModel::talkLatchDisabled, &KeyModel::listenLatchDisabled,
                  _eventGetKeyDataReceived);
}

void IntercomConfiguration::Update(const Kelto::Message::KeyLabelRequest& answer)
{
    const uint8_t start = answer.GetRangeStart();
    const auto end = static_cast<uint8_t>(start + answer.GetRangeCount());
    for (unsigned key = start; key < end; ++key) {
        KeyModel record;
        record.label = answer.GetLabel(static_cast<uint8_t>(key));
        _eventGetKeyDataReceived(answer.GetPortNumber(), answer.GetPageIndex(), static_cast<uint8_t>(key), &record);
    }
}

void IntercomConfiguration::Update(const Kelto::Message::KeyAssignmentRequestExtended& answer)
{
    for (const auto& key : answer.GetKeyAssignments()) {
        KeyModel record;
        for (const auto& level : key.GetLevels()) {
            Kelto::Model::KeyAssignmentModel assignment(level.GetDirection(), level.GetLevel());
            assignment.SetMatrixIndex(level.GetMatrixNumber());
            assignment.SetFunctionType(level.GetKeyAssignmentFunctionType());
            assignment.SetFunctionIndex(level.GetFunctionIndex());
            record.GetKeyAssignments().push_back(assignment);
        }
        _eventGetKeyDataReceived(answer.GetPortNumber(), answer.GetPageIndex(), key.GetKey(), &record);
    }
}

void IntercomConfiguration::Update(const Kelto::Message::KeyStateRequest& answer)
{
    const uint16_t keysPerPanel = GetKeyCount();
    if (keysPerPanel == 0) {
        // No identity answer yet: a flat key number cannot be split.
        Logger::Log(Logger::Warning, "KeyStateRequest: keys per keypanel not known yet; answer dropped");
        return;
    }
    const uint8_t start = answer.GetRangeStart();
    const auto count = static_cast<uint8_t>(answer.GetRangeCount() & 0xFF);
    for (uint32_t step = 0; step < count; ++step) {
        const uint16_t key = static_cast<uint16_t>(start + step);
        OrvelComm::KeyActivityModel record;
        if (!TryFill("KeyStateRequest", key, [&] {
                record.talkActive = answer.GetTxKeyState(key);
                record.listenActive = answer.GetRxKeyState(key);
            })) {
            continue;
        }
        _eventGetKeyActivityReceived(answer.GetPortNumber(), static_cast<uint8_t>(key / keysPerPanel),
                                     static_cast<uint8_t>(key % keysPerPanel), &record);
    }
}

} // namespace OrvelComm
