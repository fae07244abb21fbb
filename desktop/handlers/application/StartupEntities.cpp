#include "handlers/application/StartupEntities.h"

#include "AllEntities.h"

#include <velmoclient/EntityContext.h>

namespace zorvan_desktopclient {

namespace {

// A view model built under its alias (none for the property editor's), its
// single row appended to its editor list and shown at once.
template <typename ViewModel, typename List>
QSharedPointer<ViewModel> buildEditorViewModel(velmoclient::EntityContext& context, const QString& alias, List* list)
{
    QSharedPointer<ViewModel> vm = alias.isEmpty() ? context.build<ViewModel>() : context.build<ViewModel>(alias);
    list->append(vm);
    list->updateSync();
    return vm;
}

void setDialogFlagsHidden(VisualStateModel& vs)
{
    vs.setIsBridgeConnectionFailureWindowVisible(false);
    vs.setIsIntercomConnectSuccessWindowVisible(false);
    vs.setIsIntercomConnectingWindowVisible(false);
    vs.setIsIntercomConnectFailureWindowVisible(false);
    vs.setIsAvailableIntercomWindowVisible(false);
    vs.setIsIntercomLoginWindowVisible(false);
    vs.setIsIntercomInformationWindowVisible(false);
    vs.setIsAppAboutWindowVisible(false);
    vs.setIsAppSettingsWindowVisible(false);
    vs.setIsNewIntercomSizeWindowVisible(false);
    vs.setIsIntercomSizeWindowVisible(false);
    vs.setIsReviewIntercomSizeChangesWindowVisible(false);
    vs.setIsFrameSetupWindowVisible(false);
    vs.setIsFrameSetupApplyWindowVisible(false);
    vs.setIsWorkspacesSavePopupVisible(false);
    vs.setIsWorkspacesErrorDialogVisible(false);
    vs.setIsExportingToFileDialogVisible(false);
    vs.setIsResourceImportPendingChangesWarningDialogVisible(false);
    vs.setIsResourceChangeResultDialogVisible(false);
    vs.setIsDuplicatesDialogVisible(false);
    vs.setIsLoadFileDisconnectDialogVisible(false);
    vs.setIsFileModeConnectToIntercomDialogVisible(false);
    vs.setIsFileModeResultDialogVisible(false);
    vs.setIsExportResultDialogVisible(false);
    vs.setIsDuplicatesLoadingDialogVisible(false);
    vs.setIsSwitchToFileModeDialogVisible(false);
    vs.setIsSaveFileProgressDialogVisible(false);
    vs.setIsMergeFileProgressDialogVisible(false);
    vs.setIsFileMergeResourceCapacityWarningDialogVisible(false);
    vs.setIsFileIncompatibilityErrorDialogVisible(false);
    vs.setIsRetrieveIntercomProgressDialogVisible(false);
}

void buildSearchOptions(velmoclient::EntityContext& context, const QString& alias)
{
    auto options = SearchOptionModel::build();
    options->setMaxSearchCount(10);
    options->setIsMatchCaseActive(false);
    options->setIsWholeWordActive(false);
    options->setIsExcludeMatchesActive(false);
    context.attach(options, alias);
}

void buildResourceFilter(velmoclient::EntityContext& context, const QString& alias)
{
    auto filter = ResourceFilterModel::build();
    filter->setAreFiltersActive(false);
    filter->setIsPointToPointFilterActive(false);
    filter->setIsPartyLineFilterActive(false);
    filter->setIsIFBFilterActive(false);
    filter->setIsSpecialListFilterActive(false);
    filter->setIsIFBSpecialListFilterActive(false);
    filter->setIsRelayFilterActive(false);
    filter->setIsISOFilterActive(false);
    filter->setIsUserResourceFilterActive(false);
    context.attach(filter, alias);
}

void buildMatrixFilter(velmoclient::EntityContext& context, const QString& alias)
{
    auto filter = MatrixFilterModel::build();
    filter->setIsFilterActive(false);
    filter->setButtonDisplayText(QStringLiteral("All ICs"));
    context.attach(filter, alias);
}

} // namespace

void createStartupEntities(velmoclient::EntityContext& context)
{
    auto state = context.build<ApplicationState>(QStringLiteral("appState"));
    state->installVisibleSorts();

    auto propertyEditor = buildEditorViewModel<PropertyEditorViewModel>(context, QString(), state->propertyEditorVms());
    propertyEditor->setTargetObjectType(PropertyEditorViewModelTargetObjectType::NONE);
    propertyEditor->setResource(KeyAssignmentResource::build());
    propertyEditor->setInputAlpha(InputAlphaResource::build());
    propertyEditor->setPort(Port::build());
    propertyEditor->setImViewModel(IntercomManagerItemViewModel::build());
    propertyEditor->setTallies(TallyStates::build());

    buildEditorViewModel<PartyLineEditorViewModel>(context, QStringLiteral("plEditorViewModel"), state->partyLineEditorVms())
        ->setActivePL(PartyLineModel::build());
    auto specialList =
        buildEditorViewModel<SpecialListEditorViewModel>(context, QStringLiteral("slEditorViewModel"), state->specialListEditorVms());
    specialList->setNullAssignmentResource(KeyAssignmentResource::build());
    specialList->setActiveSL(SpecialListModel::build());
    buildEditorViewModel<IFBEditorViewModel>(context, QStringLiteral("ifbEditorViewModel"), state->ifbEditorVms())
        ->setActiveIfb(IfbModel::build());
    auto ifbSpecialList = buildEditorViewModel<IFBSpecialListEditorViewModel>(
        context, QStringLiteral("ifbslEditorViewModel"), state->ifbSpecialListEditorVms());
    ifbSpecialList->setNullAssignmentResource(KeyAssignmentResource::build());
    ifbSpecialList->setActiveIfbSl(IFBSpecialListModel::build());
    auto group = buildEditorViewModel<AssignmentGroupEditorViewModel>(
        context, QStringLiteral("assignmentGroupEditorViewModel"), state->assignmentGroupEditorVms());
    group->setNullAssignmentResource(KeyAssignmentResource::build());
    group->setActiveAGRP(AssignmentGroupModel::build());
    buildEditorViewModel<NameEditorViewModel>(context, QStringLiteral("nameEditorViewModel"), state->nameEditorVms())
        ->setEditNameVm(EditNameChangeViewModel::build());
    buildEditorViewModel<IntercomFrameViewModel>(context, QStringLiteral("intercomFrameVm"), state->intercomFrameVms());
    buildEditorViewModel<IntercomFrameSetupViewModel>(context, QStringLiteral("intercomFrameSetupVm"),
                                                      state->intercomFrameSetupVms());

    context.build<ApplicationSettings>(QStringLiteral("applicationSettings"));

    auto visualState = VisualStateModel::build();
    setDialogFlagsHidden(*visualState);
    visualState->setActiveFocusKeypanelEditor(2);
    visualState->setWorkspaceNameError(QString());
    context.attach(visualState, QStringLiteral("vsModel"));

    auto model = ApplicationModel::build();
    model->setBridgeConnectionStatus(BridgeConnectionState::UNKNOWN);
    model->setIntercomConnectionStatus(IntercomConnectionState::UNKNOWN);
    model->setZorvanVersionString(QStringLiteral("1.3.0"));
    model->setBridgeVersionString(QStringLiteral("n/a"));
    model->setApplicationAlphaLength(AlphaFormat::ALPHA_4);
    context.attach(model, QStringLiteral("appModel"));

    context.build<IntercomDevice>(QStringLiteral("activeIntercom"));
    context.build<AlphaChangeViewModel>(QStringLiteral("alphaChangeVm"));

    auto user = UserModel::build();
    user->setUsername(QString());
    user->setPassword(QString());
    context.attach(user, QStringLiteral("currentUser"));

    buildSearchOptions(context, QStringLiteral("imSearchOptionModel"));
    buildSearchOptions(context, QStringLiteral("advSearchOptionModel"));
    buildResourceFilter(context, QStringLiteral("imResourceFilterModel"));
    buildResourceFilter(context, QStringLiteral("advResourceFilterModel"));
    buildMatrixFilter(context, QStringLiteral("imResourceMatrixModel"));
    buildMatrixFilter(context, QStringLiteral("advMatrixFilterModel"));

    auto configuration = IntercomConfigurationModel::build();
    configuration->setTestResult(ConfigurationChangeResult::UNKNOWN);
    configuration->setIsValidConfiguration(false);
    context.attach(configuration, QStringLiteral("intercomConfigurationModel"));

    context.build<IntercomColors>(QStringLiteral("intercomColors"));
    context.build<FrameLicenseViewModel>(QStringLiteral("frameLicenseVm"));
    context.build<SpecialAssignmentKeyChangeViewModel>(QStringLiteral("specialAssignmentKeyChangeVm"));

    auto workspaces = WorkspaceSettings::build();
    workspaces->setLoadedLayout(QString());
    context.attach(workspaces, QStringLiteral("workspaceSettings"));

    auto fileMode = FileModeModel::build();
    fileMode->setImportedFileString(QString());
    fileMode->setFileModeFilePath(QString());
    fileMode->setMergeSoureFilePath(QString());
    fileMode->setIsInFileMode(false);
    fileMode->setIsFileSaveCompleted(false);
    context.attach(fileMode, QStringLiteral("fileModeModel"));

    context.build<MergeFileChangeModel>(QStringLiteral("mergeFileChangeModel"));
}

void clearPendingChangeCounts(ApplicationModel& app)
{
    app.setPendingChangesCount(0);
    app.setResourcePendingChangesCount(0);
    app.setPpNamePendingChangeCount(0);
    app.setPlNamePendingChangeCount(0);
    app.setIfbNamePendingChangeCount(0);
    app.setIfbslNamePendingChangeCount(0);
    app.setSlNamePendingChangeCount(0);
    app.setRyNamePendingChangeCount(0);
    app.setIsoNamePendingChangeCount(0);
    app.setUrNamePendingChangeCount(0);
    app.setAgrpNamePendingChangeCount(0);
}

} // namespace zorvan_desktopclient
