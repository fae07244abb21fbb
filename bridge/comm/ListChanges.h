#pragma once

#include "Change.h"

#include <cstdint>
#include <map>
#include <memory>

namespace Kelto::Model {
class PartyLineModel;
class IFBModel;
class IFBSpecialListModel;
class SpecialListModel;
class AssignmentGroupModel;
} // namespace Kelto::Model

namespace OrvelComm {

// A change holding the edited lists of one kind by list index; builders walk
// the lists in ascending index.
template <class Model>
class ListChange : public Change {
public:
    using Models = std::map<uint16_t, std::unique_ptr<Model>>;

    explicit ListChange(Models&& models) : _models(std::move(models)) {}
    const Models& GetModels() const { return _models; }

protected:
    Models _models;
};

// Members and tallies of party lines.
class PartyLineChange : public ListChange<Kelto::Model::PartyLineModel> {
public:
    explicit PartyLineChange(Models&& models);
    ~PartyLineChange() override;

    void BuildMessages() override;
    void BuildMembershipChanges();

protected:
    void BuildPartyLineMembershipChanges(uint16_t index, const Kelto::Model::PartyLineModel& model);
    void BuildLocalTallyChanges();
    void BuildRemoteTallyChanges();
};

// Ports, listen sources, DIM levels and tallies of IFBs.
class IFBChange : public ListChange<Kelto::Model::IFBModel> {
public:
    explicit IFBChange(Models&& models);
    ~IFBChange() override;

    void BuildMessages() override;

protected:
    void BuildInputOutputChanges();
    void BuildListenSourceChanges();
    void BuildDIMGainChanges();
    void BuildRemoteTallyChanges();
};

// Members, tallies and listen sources of IFB special lists.
class IFBSpecialListChange : public ListChange<Kelto::Model::IFBSpecialListModel> {
public:
    explicit IFBSpecialListChange(Models&& models);
    ~IFBSpecialListChange() override;

    void BuildMessages() override;
    void BuildMembershipChanges();

protected:
    void BuildRemoteTallyChanges();
    void BuildListenSourceChanges();
};

// Port members and generic functions of special lists.
class SpecialListChange : public ListChange<Kelto::Model::SpecialListModel> {
public:
    explicit SpecialListChange(Models&& models);
    ~SpecialListChange() override;

    void BuildMessages() override;
    void BuildMembershipChanges();

protected:
    void BuildSpecialListMembershipChanges(uint16_t index, const Kelto::Model::SpecialListModel& model);
    void BuildGenericFunctionChanges();
};

// Members and members-only scroll of assignment groups.
class AssignmentGroupChange : public ListChange<Kelto::Model::AssignmentGroupModel> {
public:
    explicit AssignmentGroupChange(Models&& models);
    ~AssignmentGroupChange() override;

    void BuildMessages() override;
    void BuildMembershipChanges();

protected:
    void BuildAssignmentGroupMembershipChange(uint16_t index, const Kelto::Model::AssignmentGroupModel& model);
    void BuildMemberOnlyScrollChanges();
};

} // namespace OrvelComm
