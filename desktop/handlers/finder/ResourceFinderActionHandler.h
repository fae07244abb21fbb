/*
 * Takes the finder's actions through one process overload for each ActionHandler base, so the base
 * list and the overrides must be changed together. The overloads are const: they work on entities
 * reached through the context, while the handler's own state is that context and the last intercom
 * address, which is mutable so that a const overload can replace it. Private helpers that take a
 * target number let the panel and the dialogs share one implementation, with the number choosing
 * the model to work on. The three model classes appear only by name, which keeps their headers out
 * of every includer.
 */
#pragma once

#include "actions/ActionValues.h"
#include "api/BrimbleApiClient.h"
#include "dispatch/ActionHandlerContext.h"
#include "services/ApplicationSettingsService.h"
#include "services/UserDataService.h"

#include <velmoclient/ActionDispatcher.h>

#include <QUuid>

namespace zorvan_desktopclient {

// Used here only as the pointer result of matrixFilter and stateMatrixFilter, so an incomplete
// type is enough. Code that calls through either pointer needs the full definition first. The
// declaration has to stay inside this namespace; placed outside, it would name a different class
// and the pointers would no longer match the model.
class MatrixFilterModel;
// Besides being the pointer result of resourceFilter, this class is named in FlagSetter, a pointer
// to a non-const member function that takes one bool and returns void. setTypeFilter receives the
// target, the new state and such a pointer, so one helper can serve several type filters. A setter
// passed to it must have that signature: one with a further parameter does not convert, even if
// the parameter has a default value.
class ResourceFilterModel;
// The pointer result of searchOptions for a given target. The handler has no member of this type,
// nor of the two filter models above, so it holds no model of its own between two actions. A
// source file that reads or sets an option through the pointer must include the full class.
class SearchOptionModel;

// The resource finder: match options, type and matrix filters of the finder
// panel (target 0) and of the advanced search dialogs (target 1), the shared
// search history and the copy selection. Everything it changes lives in
// entities of the registry.
class ResourceFinderActionHandler
    : public velmoclient::ActionHandler<ApplicationSettingsService::ApplicationSettingsChangedAction>,
      public velmoclient::ActionHandler<ActivateMatchCaseAction>,
      public velmoclient::ActionHandler<ActivateWholeWordAction>,
      public velmoclient::ActionHandler<ActivateExcludeMatchesAction>,
      public velmoclient::ActionHandler<AddSearchTermAction>,
      public velmoclient::ActionHandler<UserDataService::ResourceSearchTermRemovedAction>,
      public velmoclient::ActionHandler<ClearSearchHistoryAction>,
      public velmoclient::ActionHandler<ActivateFiltersAction>,
      public velmoclient::ActionHandler<ClearFiltersAction>,
      public velmoclient::ActionHandler<ActivatePointToPointFilterAction>,
      public velmoclient::ActionHandler<ActivatePartyLineFilterAction>,
      public velmoclient::ActionHandler<ActivateIFBFilterAction>,
      public velmoclient::ActionHandler<ActivateSpecialListFilterAction>,
      public velmoclient::ActionHandler<ActivateIFBSpecialListFilterAction>,
      public velmoclient::ActionHandler<ActivateRelayFilterAction>,
      public velmoclient::ActionHandler<ActivateISOFilterAction>,
      public velmoclient::ActionHandler<ActivateUserResourceFilterAction>,
      public velmoclient::ActionHandler<EnableMatrixFilteringAction>,
      public velmoclient::ActionHandler<ActivateMatrixFilterByIndexAction>,
      public velmoclient::ActionHandler<ClearMatrixFiltersAction>,
      public velmoclient::ActionHandler<AddSelectedResourceAction>,
      public velmoclient::ActionHandler<RemoveSelectedResourceAction>,
      public velmoclient::ActionHandler<ClearSelectedResourcesAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::IntercomConnectResponseAction> {
public:
    explicit ResourceFinderActionHandler(ActionHandlerContext context);

    void process(const ApplicationSettingsService::ApplicationSettingsChangedAction& action) const override;
    void process(const ActivateMatchCaseAction& action) const override;
    void process(const ActivateWholeWordAction& action) const override;
    void process(const ActivateExcludeMatchesAction& action) const override;
    void process(const AddSearchTermAction& action) const override;
    void process(const UserDataService::ResourceSearchTermRemovedAction& action) const override;
    void process(const ClearSearchHistoryAction& action) const override;

    void process(const ActivateFiltersAction& action) const override;
    void process(const ClearFiltersAction& action) const override;
    void process(const ActivatePointToPointFilterAction& action) const override;
    void process(const ActivatePartyLineFilterAction& action) const override;
    void process(const ActivateIFBFilterAction& action) const override;
    void process(const ActivateSpecialListFilterAction& action) const override;
    void process(const ActivateIFBSpecialListFilterAction& action) const override;
    void process(const ActivateRelayFilterAction& action) const override;
    void process(const ActivateISOFilterAction& action) const override;
    void process(const ActivateUserResourceFilterAction& action) const override;
    void process(const EnableMatrixFilteringAction& action) const override;
    void process(const ActivateMatrixFilterByIndexAction& action) const override;
    void process(const ClearMatrixFiltersAction& action) const override;

    void process(const AddSelectedResourceAction& action) const override;
    void process(const RemoveSelectedResourceAction& action) const override;
    void process(const ClearSelectedResourcesAction& action) const override;

    // A connection to another intercom than the last one: the advanced
    // search's type and matrix filters, chosen for that one, start again.
    void process(const BrimbleApiClient::IntercomConnectResponseAction& action) const override;

private:
    using FlagSetter = void (ResourceFilterModel::*)(bool);

    SearchOptionModel* searchOptions(int target) const;
    ResourceFilterModel* resourceFilter(int target) const;
    MatrixFilterModel* matrixFilter(int target) const;
    MatrixFilterModel* stateMatrixFilter(int target) const;

    void appendSearchTerm(const QString& text) const;
    void setTypeFilter(int target, bool isActive, FlagSetter setter, const char* failure) const;
    void ClearResourceFilters(int target) const;
    void OnResourceFilterChangedPre(bool isActive, int target) const;
    void OnResourceFilterChangedPost(int target) const;
    bool IsResourceFilterActive(int target) const;
    void OnMatrixFilterChanged(int target) const;
    void storeMatrixIndexList(int target, const QList<int>& list) const;
    void DetachKeyAssignmentResourceCopySelection(const QUuid& selectionId) const;

    ActionHandlerContext context_;
    // The address of the intercom the client last connected to.
    mutable QString lastIntercom_;
};

} // namespace zorvan_desktopclient
