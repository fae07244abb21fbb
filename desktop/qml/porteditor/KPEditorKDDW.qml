import QtQuick
import App.Docking 1.0
import "../main"

// The dock window of one keypanel editor: a dock of the main window like
// the other editors, under the unique name "Keypanel Editor N". The main
// window creates it with the editor number it handed out; the editor inside
// is the dock's own content and shows only that editor's view model, and
// only while the dock window is open.
EditorDock {
    id: dock
    required property var parentWindow
    property alias deleted: dock.isDeleted
    property alias hidden: dock.isHidden
    property alias viewModel: editor.viewModel
    property alias focusScopeArea: editor.focusScopeArea
    property alias editor: editor
    // This editor's entry of the application's editor view models, found
    // whether the dock is open or not.
    readonly property var editorViewModel: entries.entry
    signal createNewKeypanel(int portNumber)

    uniqueName: qsTr("Keypanel Editor") + " " + editorNumber
    displayTitle: qsTr("Keypanel Editor")
    widgetId: editorNumber
    title: editor.title

    function focusContent() { editor.forceActiveFocus() }

    function inGlobalList() { return parentWindow.globalKpEditors.indexOf(dock) >= 0 }
    function joinGlobalList() {
        if (inGlobalList())
            return
        parentWindow.globalKpEditors.push(dock)
        parentWindow.updateGlobalKpEditorLength()
    }
    function leaveGlobalList() {
        if (!inGlobalList())
            return
        parentWindow.globalKpEditors.splice(parentWindow.globalKpEditors.indexOf(dock), 1)
        parentWindow.updateGlobalKpEditorLength()
    }
    // Closed for good: the editor's port and subscription may go.
    function closeForGood() {
        if (isDeleted)
            return
        isDeleted = true
        portEditorActions.portViewWidgetClosure(editorNumber)
        leaveGlobalList()
        Qt.callLater(function () { DockRegistry.deleteDockWidget(dock) })
    }

    Component.onCompleted: parentWindow.kpsHidden = true
    onIsOpenChanged: {
        if (isOpen) {
            if (!editorViewModel) {
                // A layout restored from a workspace: the editor has no view model yet.
                appActions.createNewKeyPanel(editorNumber)
                isDeleted = false
                joinGlobalList()
                parentWindow.kpsHidden = false
            } else if (!isHidden) {
                parentWindow.kpsHidden = false
            }
            if (!inGlobalList()) {
                isDeleted = false
                joinGlobalList()
                parentWindow.kpsHidden = false
            }
        } else if (!isHidden) {
            closeForGood()
        }
    }

    KPEditor {
        id: editor
        anchors.fill: parent
        focus: true
        editorNumber: dock.editorNumber
        parentWindow: dock.parentWindow
        dockWindow: dock
        deleted: dock.isDeleted
        hidden: dock.isHidden
        isOpen: dock.isOpen
        isFocused: dock.isFocused
        editorViewModel: dock.isOpen ? dock.editorViewModel : null
        viewModel: editorViewModel ? editorViewModel.activePort : null
        onCreateNewKeypanel: function (portNumber) { dock.createNewKeypanel(portNumber) }
    }
    Instantiator {
        id: entries
        property var entry: null
        model: appState.portEditorViewModels
        delegate: QtObject {
            required property var modelData
            readonly property bool mine: !!modelData && modelData.widgetId === dock.editorNumber
            onMineChanged: if (mine) entries.entry = modelData; else if (entries.entry === modelData) entries.entry = null
            Component.onCompleted: if (mine) entries.entry = modelData
            Component.onDestruction: if (entries.entry === modelData) entries.entry = null
        }
    }
    // The editor takes the focus when its view model's content is built.
    Connections {
        target: editor
        function onEditorViewModelChanged() { if (editor.editorViewModel) editor.forceActiveFocus() }
    }
}
