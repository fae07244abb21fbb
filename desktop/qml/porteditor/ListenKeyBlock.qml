import QtQuick

// The listen key block of the port editor: one listen assignment of a key.
AssignmentKeyBlock {
    id: root
    property bool isListenActive: false
    signal listenKeyClicked()

    isTalk: false
    keyActive: isListenActive
    hotspotRaised: assignmentInfoShown
    quickSearchVisible: keyInspectorKey ? keyInspectorQSActive
                                        : (!!assignment && assignment.isEditOpen && !!visualState
                                           && visualState.activeFocusWidgetId === effectiveWidgetId)
    onBlockClicked: listenKeyClicked()
}
