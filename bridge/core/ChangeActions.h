#pragma once

// The undoable edits of a connection's client configuration. Three patterns
// cover all ten actions, each written once as a template over the model entity
// and its record:
// - TargetedCopyChangeAction (party lines, IFBs, special lists, IFB special
//   lists, assignment groups): snapshots only what the request touches and
//   applies the request to the entity inside Execute; always recorded.
// - WholeCopyChangeAction (intercom configuration, frame mapping): snapshots the
//   whole entity and applies the request inside Execute; always recorded.
// - Before/after actions (keys, ports, resources): do the work at construction
//   on a private copy, so the result is known before the tracker runs them;
//   Execute and Revert only restore the entity, and an action that changes
//   nothing reports not done and is not recorded.

#include "IAction.h"

#include <memory>
#include <utility>

namespace BrimbleMessages {
class KeyChangeRequest;
class KeyChangeResponse;
} // namespace BrimbleMessages

namespace Kelto {
namespace Model {
class AssignmentGroupModel;
class PartyLineModel;
class IFBModel;
class IFBSpecialListModel;
class SpecialListModel;
class IntercomConfigurationModel;
class FrameTableModel;
class PortModel;
} // namespace Model
} // namespace Kelto

namespace OrvelBridge {
namespace Model {
class AssignmentGroup;
class PartyLine;
class IFB;
class IFBSpecialList;
class SpecialList;
class IntercomConfiguration;
class FrameTable;
class Port;
class Function;
class ApplyFunctionChangeResultModel;
} // namespace Model

template <typename Entity, typename Record>
class TargetedCopyChangeAction : public IAction {
public:
    TargetedCopyChangeAction(Entity& entity, const Record& request)
        : _entity(entity), _copy(entity.CreateTargetedConfigCopy(request)), _request(request)
    {
    }

    bool Execute(bool redo) override
    {
        // A redo tells the connection through the entity's changed event; the
        // first run is reported by the handler's own response.
        _result = _entity.ApplyChange(_request, redo, false);
        return true;
    }
    bool Revert(bool) override { return _entity.Update(*_copy); }

    // What the last Execute changed; owned by the action.
    const Record* GetChangedParameters() const { return _result.get(); }

private:
    Entity& _entity;
    decltype(std::declval<Entity&>().CreateTargetedConfigCopy(std::declval<const Record&>())) _copy;
    Record _request;
    std::unique_ptr<Record> _result;
};

template <typename Entity, typename Record>
class WholeCopyChangeAction : public IAction {
public:
    WholeCopyChangeAction(Entity& entity, const Record& request) : _entity(entity), _copy(entity), _request(request) {}

    bool Execute(bool) override
    {
        _result = _entity.ApplyChange(_request);
        return true;
    }
    bool Revert(bool) override { return _entity.Update(_copy); }

    const Record* GetChangedParameters() const { return _result.get(); }

private:
    Entity& _entity;
    Entity _copy;
    Record _request;
    std::unique_ptr<Record> _result;
};

// Key changes: the request is applied to a targeted "after" copy at once.
template <typename Configuration, typename Request = BrimbleMessages::KeyChangeRequest,
    typename Response = BrimbleMessages::KeyChangeResponse>
class BasicKeyChangeAction : public IAction {
public:
    BasicKeyChangeAction(Configuration& configuration, Request* request)
        : _configuration(configuration)
        , _before(configuration.CreateTargetedConfigCopy(request))
        , _after(configuration.CreateTargetedConfigCopy(request))
        , _response(_after->Update(request))
    {
    }

    bool Execute(bool) override { return _configuration.Update(*_after); }
    bool Revert(bool) override { return _configuration.Update(*_before); }

    // Hands the response over; a second call gives nothing.
    std::unique_ptr<Response> GetChangedParameters() { return std::move(_response); }

private:
    Configuration& _configuration;
    decltype(std::declval<Configuration&>().CreateTargetedConfigCopy(std::declval<Request*>())) _before;
    decltype(std::declval<Configuration&>().CreateTargetedConfigCopy(std::declval<Request*>())) _after;
    std::unique_ptr<Response> _response;
};

template <typename PortEntity, typename Record = Kelto::Model::PortModel>
class BasicPortChangeAction : public IAction {
public:
    // A change of the port's fields.
    BasicPortChangeAction(PortEntity& port, const Record& request)
        : _port(port), _before(port), _after(port), _result(_after.ApplyChanges(request, false))
    {
    }
    // A change of the output gain alone (any Property of a gain).
    template <typename GainProperty, typename = decltype(std::declval<GainProperty&>().IsSet())>
    BasicPortChangeAction(PortEntity& port, const GainProperty& outputGain)
        : _port(port), _before(port), _after(port), _result(_after.ApplyChanges(outputGain))
    {
    }

    bool Execute(bool) override { return _port.Update(_after); }
    bool Revert(bool) override { return _port.Update(_before); }

    const Record* GetChangedPortParametersConst() const { return _result.get(); }

private:
    PortEntity& _port;
    PortEntity _before;
    PortEntity _after;
    std::unique_ptr<Record> _result;
};

template <typename FunctionEntity, typename ResultModel = Model::ApplyFunctionChangeResultModel>
class BasicResourceChangeAction : public IAction {
public:
    BasicResourceChangeAction(FunctionEntity& function, ResultModel& change, bool skipUnchanged, bool forceAsciiUpper,
        bool forceUnicodeUpper)
        : _function(function)
        , _before(function)
        , _after(function)
        , _applied(_after.ApplyChange(change, skipUnchanged, forceAsciiUpper, forceUnicodeUpper))
    {
    }

    bool Execute(bool) override { return _function.Update(_after); }
    bool Revert(bool) override { return _function.Update(_before); }

    // Whether applying the change altered anything; only then is it executed.
    bool GetApplyChangeResult() const { return _applied; }

private:
    FunctionEntity& _function;
    FunctionEntity _before;
    FunctionEntity _after;
    bool _applied;
};

using AssignmentGroupChangeAction = TargetedCopyChangeAction<Model::AssignmentGroup, Kelto::Model::AssignmentGroupModel>;
using PartyLineChangeAction = TargetedCopyChangeAction<Model::PartyLine, Kelto::Model::PartyLineModel>;
using IFBChangeAction = TargetedCopyChangeAction<Model::IFB, Kelto::Model::IFBModel>;
using IFBSpecialListChangeAction = TargetedCopyChangeAction<Model::IFBSpecialList, Kelto::Model::IFBSpecialListModel>;
using SpecialListChangeAction = TargetedCopyChangeAction<Model::SpecialList, Kelto::Model::SpecialListModel>;
using ConfigurationChangeAction =
    WholeCopyChangeAction<Model::IntercomConfiguration, Kelto::Model::IntercomConfigurationModel>;
using FrameMappingChangeAction = WholeCopyChangeAction<Model::FrameTable, Kelto::Model::FrameTableModel>;
using KeyChangeAction = BasicKeyChangeAction<Model::IntercomConfiguration>;
using PortChangeAction = BasicPortChangeAction<Model::Port>;
using ResourceChangeAction = BasicResourceChangeAction<Model::Function>;

} // namespace OrvelBridge
