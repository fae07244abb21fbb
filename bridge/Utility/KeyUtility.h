#pragma once

#include "messages/data/Key.h"
#include "messages/data/KeyAssignment.h"
#include "model/definitions/IntercomDefinitions.h"
#include "model/records/KeypanelModels.h"

#include <cstdint>

namespace OrvelBridge {

// Conversions between key and key assignment records and their API values.
class KeyUtility {
public:
    // Talk assignments become "txAssignments", all others "rxAssignments".
    static BrimbleMessages::Data::Key GenerateBrimbleKey(uint8_t keyIndex, const Kelto::Model::KeyModel& record);
    static BrimbleMessages::Data::KeyAssignment
    GenerateBrimbleKeyAssignment(const Kelto::Model::KeyAssignmentModel& record);
    // API integers are narrowed to the record's widths (-1 becomes 0xFF or 0xFFFF).
    static Kelto::Model::KeyAssignmentModel
    GenerateKeyAssignmentModel(IntercomDefinitions::KeypanelLayerDirection direction,
                               const BrimbleMessages::Data::KeyAssignment& assignment);
};

} // namespace OrvelBridge
