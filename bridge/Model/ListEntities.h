#pragma once

#include "Model/ListEntry.h"
#include "model/records/FunctionAddressModel.h"

#include <cstdint>

namespace OrvelBridge {
namespace Model {

class PartyLine : public ListEntry<PartyLine, PartyLineRecord> {
public:
    using ListEntry::ListEntry;

    // The party line's file parameters arrived (file data sources).
    void SetFileParametersDataReady(bool ready);
    bool WaitForFileParametersDataReady() const;

protected:
    void Raise(Record& record) override;

private:
    bool fileParametersReady_ = false;
};

class IFB : public ListEntry<IFB, IFBRecord> {
public:
    using ListEntry::ListEntry;

    // 0xFFFF when the IFB has no output port.
    uint16_t GetOutputPortIndex() const;

protected:
    void Raise(Record& record) override;
};

class SpecialList : public ListEntry<SpecialList, SpecialListRecord> {
public:
    using ListEntry::ListEntry;

protected:
    void Raise(Record& record) override;
};

class IFBSpecialList : public ListEntry<IFBSpecialList, IFBSpecialListRecord> {
public:
    using ListEntry::ListEntry;

protected:
    void Raise(Record& record) override;
};

class AssignmentGroup : public ListEntry<AssignmentGroup, AssignmentGroupRecord> {
public:
    using ListEntry::ListEntry;

    // Types below 15 other than SPCL, MatrixName and LookupAlpha.
    static bool ValidateAssignmentGroupMemberFunctionType(const Kelto::Model::FunctionAddressModel& member);

protected:
    void Raise(Record& record) override;
};

} // namespace Model
} // namespace OrvelBridge
