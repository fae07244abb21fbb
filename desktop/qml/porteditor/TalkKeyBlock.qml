import QtQuick

// One talk level of a key in the port editor.
AssignmentKeyBlock {
    id: root
    // The level's KeyAssignment, its key and the editor's PortEditorViewModel.
    property var model: null
    property var keyModel: null
    property var viewModel: null
    property int index: 0
    property var assignmentParent: null
    property bool isTalkActive: false
    readonly property var panelMode: viewModel ? viewModel.panelModeViewModel : null
    readonly property bool inspectorOnThisKey: !!panelMode && panelMode.isInspectorOpen && !!panelMode.inspectorKey
                                               && !!keyModel && panelMode.inspectorKey.id === keyModel.id
    signal talkKeyClicked()

    assignment: model
    keyPanelKey: keyModel
    level: index
    isTalk: true
    keyActive: isTalkActive
    hotspotRaised: assigned && assignmentInfoShown
    quickSearchVisible: {
        if (!visible || !assignment)
            return false
        if (keyInspectorKey)
            return keyInspectorQSActive || (inspectorOnThisKey && assignment.isEditOpen && !!panelMode.inspectorKeyAssignment
                                            && panelMode.inspectorKeyAssignment.id === assignment.id)
        if (inspectorOnThisKey)
            return false
        return assignment.isEditOpen && !!visualState && visualState.activeFocusWidgetId === effectiveWidgetId
    }
    onBlockClicked: talkKeyClicked()
}
