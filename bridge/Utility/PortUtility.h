#pragma once

#include "messages/Enumerations.h"
#include "messages/data/KeyPanel.h"
#include "messages/data/KeyPanelInfo.h"
#include "messages/data/Port.h"
#include "model/definitions/KeypanelDefinitions.h"
#include "model/records/PortModel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

namespace OrvelBridge {

// Conversions of port and keypanel records into API values, and the parameter
// masks: port records in which only the chosen fields carry the is-set flag.
class PortUtility {
public:
    // Talk and listen state by key index.
    using KeyActivityMap = std::map<uint8_t, std::pair<bool, bool>>;

    struct KeypanelInfoProperties {
        BrimbleAPI::PanelUsage usage = BrimbleAPI::PanelUsage::None;
        bool hide = false;
        bool software = false;
        bool rightAlignment = false;
    };

    static std::unique_ptr<BrimbleMessages::Data::Port> GenerateBrimblePort(const Kelto::Model::PortModel& record);
    // Writes each field that is set in the record; gains, allocation and the
    // trunk flag are never written.
    static void PopulatePortParameters(BrimbleMessages::Data::Port& port, const Kelto::Model::PortModel& record);
    static BrimbleMessages::Data::KeyPanelInfo GenerateBrimbleKeypanelInfo(uint8_t keypanelIndex,
                                                                         const Kelto::Model::KeypanelModel& record);
    static KeypanelInfoProperties GetBrimbleKeypanelInfoPropertiesFromFlags(Kelto::KeypanelInfoFlags flags);
    // None without a record.
    static std::unique_ptr<BrimbleMessages::Data::KeyPanel>
    GenerateBrimbleKeypanel(uint16_t portIndex, uint8_t keypanelIndex, const Kelto::Model::KeypanelModel* record,
                            const KeyActivityMap& activity);
    // Any map from key index to a state with Property-like talk and listen members.
    template <typename Activity, typename = decltype(std::declval<const Activity&>().talk.GetValue()),
              typename = decltype(std::declval<const Activity&>().listen.GetValue())>
    static std::unique_ptr<BrimbleMessages::Data::KeyPanel>
    GenerateBrimbleKeypanel(uint16_t portIndex, uint8_t keypanelIndex, const Kelto::Model::KeypanelModel* record,
                            const std::map<uint8_t, Activity>& activity)
    {
        KeyActivityMap flags;
        for (const auto& entry : activity)
            flags.emplace(entry.first, std::make_pair(bool(entry.second.talk.GetValue()),
                                                      bool(entry.second.listen.GetValue())));
        return GenerateBrimbleKeypanel(portIndex, keypanelIndex, record, flags);
    }

    // The port request's fields: gains lists, view mode, the option flags and
    // the priority call volume gain.
    static Kelto::Model::PortModel GeneratePortRequestParameterMask();
    // The port request's fields plus input and output gain.
    static Kelto::Model::PortModel GenerateAllPortParametersMask();
    static Kelto::Model::PortModel GeneratePortOutputGainMask();
    // Connection type, channel, allocation warning and the trunk flag.
    static Kelto::Model::PortModel GenerateHalvoPortAllocationTableMask();
    // Cloud connection type and reserve.
    static Kelto::Model::PortModel GenerateCloudPortAllocationTableMask();
};

} // namespace OrvelBridge
