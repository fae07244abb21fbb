import QtQuick
import App.Docking 1.0

// The dock window of one keypanel editor. The main window creates it with
// the editor number it handed out; the editor inside shows only that
// editor's view model, and only while the dock window is open.
DockWidget {
    id: dock
    required property int editorNumber
    required property var parentWindow
    property alias deleted: editor.deleted
    property alias hidden: editor.hidden
    property alias viewModel: editor.viewModel
    property alias focusScopeArea: editor.focusScopeArea
    property alias editor: editor
    readonly property var stateModel: typeof appState !== "undefined" ? appState : null
    readonly property var windowObject: parentWindow ? parentWindow : (typeof window !== "undefined" ? window : null)
    signal createNewKeypanel(int portNumber)

    uniqueName: qsTr("Keypanel Editor") + " " + editorNumber
    title: editor.title

    function inGlobalList() {
        return !!windowObject && !!windowObject.globalKpEditors && windowObject.globalKpEditors.indexOf(dock) >= 0
    }
    function joinGlobalList() {
        if (!windowObject || !windowObject.globalKpEditors || inGlobalList())
            return
        windowObject.globalKpEditors.push(dock)
        if (windowObject.updateGlobalKpEditorLength)
            windowObject.updateGlobalKpEditorLength()
    }
    function leaveGlobalList() {
        if (!inGlobalList())
            return
        windowObject.globalKpEditors.splice(windowObject.globalKpEditors.indexOf(dock), 1)
        if (windowObject.updateGlobalKpEditorLength)
            windowObject.updateGlobalKpEditorLength()
    }
    function setKpsHidden(value) { if (windowObject && windowObject.kpsHidden !== undefined) windowObject.kpsHidden = value }
    // Closed for good: the editor's port and subscription may go.
    function closeForGood() {
        if (editor.deleted)
            return
        editor.deleted = true
        portEditorActions.portViewWidgetClosure(editorNumber)
        leaveGlobalList()
        Qt.callLater(function () { DockRegistry.deleteDockWidget(dock) })
    }

    Component.onCompleted: setKpsHidden(true)
    onIsOpenChanged: {
        if (isOpen) {
            if (!editor.viewModel) {
                // A layout restored from a workspace: the editor has no view model yet.
                appActions.createNewKeyPanel(editorNumber)
                editor.deleted = false
                joinGlobalList()
                setKpsHidden(false)
            } else if (!editor.hidden) {
                setKpsHidden(false)
            }
            if (!inGlobalList()) {
                editor.deleted = false
                joinGlobalList()
                setKpsHidden(false)
            }
        } else if (!editor.hidden) {
            closeForGood()
        }
    }

    KPEditor {
        id: editor
        anchors.fill: parent
        editorNumber: dock.editorNumber
        parentWindow: dock.windowObject
        isOpen: dock.isOpen
        isFocused: dock.isFocused
        editorViewModel: editorLoader.entry
        viewModel: editorViewModel ? editorViewModel.activePort : null
        onCreateNewKeypanel: function (portNumber) { dock.createNewKeypanel(portNumber) }
    }
    // The entry of the application's editor view models that is this editor's.
    Instantiator {
        id: editorLoader
        property var entry: null
        model: dock.stateModel ? dock.stateModel.portEditorViewModels : null
        delegate: QtObject {
            required property var modelData
            readonly property bool mine: !!modelData && modelData.widgetId === dock.editorNumber && dock.isOpen
            onMineChanged: if (mine) editorLoader.entry = modelData; else if (editorLoader.entry === modelData) editorLoader.entry = null
            Component.onCompleted: if (mine) editorLoader.entry = modelData
            Component.onDestruction: if (editorLoader.entry === modelData) editorLoader.entry = null
        }
    }
    // The editor takes the focus when its view model's content is built.
    Connections {
        target: editorLoader
        function onEntryChanged() { if (editorLoader.entry) editor.forceActiveFocus() }
    }
}
