#pragma once

#include "Model/ListEntry.h"
#include "model/records/FunctionAddressModel.h"

#include <cstdint>

namespace OrvelBridge {
namespace Model {

class PartyLine : public ListEntry<PartyLine, PartyLineRecord> {
public:
    PartyLine(const ModelContext& context, Events events, uint16_t index, const PartyLine* source = nullptr)
        : ListEntry(context, std::move(events), index, source)
    {
    }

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
    IFB(const ModelContext& context, Events events, uint16_t index, const IFB* source = nullptr)
        : ListEntry(context, std::move(events), index, source)
    {
    }

    // 0xFFFF when the IFB has no output port.
    uint16_t GetOutputPortIndex() const;

protected:
    void Raise(Record& record) override;
};

class SpecialList : public ListEntry<SpecialList, SpecialListRecord> {
public:
    SpecialList(const ModelContext& context, Events events, uint16_t index, const SpecialList* source = nullptr)
        : ListEntry(context, std::move(events), index, source)
    {
    }

protected:
    void Raise(Record& record) override;
};

class IFBSpecialList : public ListEntry<IFBSpecialList, IFBSpecialListRecord> {
public:
    IFBSpecialList(const ModelContext& context, Events events, uint16_t index, const IFBSpecialList* source = nullptr)
        : ListEntry(context, std::move(events), index, source)
    {
    }

protected:
    void Raise(Record& record) override;
};

class AssignmentGroup : public ListEntry<AssignmentGroup, AssignmentGroupRecord> {
public:
    AssignmentGroup(const ModelContext& context, Events events, uint16_t index,
                    const AssignmentGroup* source = nullptr)
        : ListEntry(context, std::move(events), index, source)
    {
    }

    // Types below 15 other than SPCL, MatrixName and LookupAlpha.
    static bool ValidateAssignmentGroupMemberFunctionType(const Kelto::Model::FunctionAddressModel& member);

protected:
    void Raise(Record& record) override;
};

} // namespace Model
} // namespace OrvelBridge
