#pragma once

#include "KeyAssignment.h"
#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// One key of a setup page; "tx" is its talk side, "rx" its listen side.
class Key {
public:
    Key() = default;
    explicit Key(int keyIndex) : keyIndex_(keyIndex) {}
    ORVEL_RECORD_IO_DECL(Key)

    ORVEL_VALUE_ACCESSORS(int, KeyIndex, keyIndex_)
    ORVEL_PROPERTY_ACCESSORS(std::string, Label, label_)
    ORVEL_LIST_ACCESSORS(KeyAssignment, RxKeyAssignments, rxKeyAssignments_)
    ORVEL_PROPERTY_ACCESSORS(bool, RxLatchDisabled, rxLatchDisabled_)
    ORVEL_PROPERTY_ACCESSORS(bool, RxKeyRestricted, rxKeyRestricted_)
    ORVEL_LIST_ACCESSORS(KeyAssignment, TxKeyAssignments, txKeyAssignments_)
    ORVEL_PROPERTY_ACCESSORS(bool, TxLatchDisabled, txLatchDisabled_)
    ORVEL_PROPERTY_ACCESSORS(bool, TxKeyRestricted, txKeyRestricted_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    int keyIndex_ = -1;
    BrimbleProperty<std::string> label_;
    std::vector<KeyAssignment> rxKeyAssignments_;
    BrimbleProperty<bool> rxLatchDisabled_{false};
    BrimbleProperty<bool> rxKeyRestricted_{false};
    std::vector<KeyAssignment> txKeyAssignments_;
    BrimbleProperty<bool> txLatchDisabled_{false};
    BrimbleProperty<bool> txKeyRestricted_{false};
};

} // namespace Data
} // namespace BrimbleMessages
