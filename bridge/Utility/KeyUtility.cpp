#include "Utility/KeyUtility.h"

#include <vector>

namespace OrvelBridge {

using BrimbleMessages::Data::Key;
using BrimbleMessages::Data::KeyAssignment;
using IntercomDefinitions::KeypanelLayerDirection;
using Kelto::Model::KeyAssignmentModel;
using Kelto::Model::KeyModel;

Key KeyUtility::GenerateBrimbleKey(uint8_t keyIndex, const KeyModel& record)
{
    Key key(keyIndex);
    std::vector<KeyAssignment> talk;
    std::vector<KeyAssignment> listen;
    for (const KeyAssignmentModel& assignment : record.GetKeyAssignments()) {
        (assignment.GetDirection() == KeypanelLayerDirection::Talk ? talk : listen)
            .push_back(GenerateBrimbleKeyAssignment(assignment));
    }
    key.SetTxKeyAssignments(talk);
    key.SetRxKeyAssignments(listen);
    if (record.talkRestrict.IsSet())
        key.SetTxKeyRestricted(record.talkRestrict.GetValue());
    if (record.listenRestrict.IsSet())
        key.SetRxKeyRestricted(record.listenRestrict.GetValue());
    if (record.talkLatchDisabled.IsSet())
        key.SetTxLatchDisabled(record.talkLatchDisabled.GetValue());
    if (record.listenLatchDisabled.IsSet())
        key.SetRxLatchDisabled(record.listenLatchDisabled.GetValue());
    if (record.label.IsSet())
        key.SetLabel(record.label.GetValue().str());
    return key;
}

KeyAssignment KeyUtility::GenerateBrimbleKeyAssignment(const KeyAssignmentModel& record)
{
    return KeyAssignment(record.GetLevelIndex(), record.GetMatrixIndex(),
                         static_cast<BrimbleAPI::ResourceType>(static_cast<uint8_t>(record.GetFunctionType())),
                         record.GetFunctionIndex());
}

KeyAssignmentModel KeyUtility::GenerateKeyAssignmentModel(KeypanelLayerDirection direction,
                                                          const KeyAssignment& assignment)
{
    KeyAssignmentModel record(direction, static_cast<uint8_t>(assignment.GetLevelIndex()));
    record.SetMatrixIndex(static_cast<uint8_t>(assignment.GetMatrixIndex()));
    record.SetFunctionType(
        static_cast<IntercomDefinitions::FunctionType>(static_cast<uint8_t>(assignment.GetResourceType())));
    record.SetFunctionIndex(static_cast<uint16_t>(assignment.GetResourceIndex()));
    return record;
}

} // namespace OrvelBridge
