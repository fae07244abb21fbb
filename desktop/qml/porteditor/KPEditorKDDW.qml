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
    // The editor, null until it is made (see editorLoader).
    readonly property Item editor: editorLoader.item
    readonly property var viewModel: editor ? editor.viewModel : null
    readonly property Item focusScopeArea: editor ? editor.focusScopeArea : null
    // This editor's entry of the application's editor view models, found
    // whether the dock is open or not.
    readonly property var editorViewModel: entries.entry
    signal createNewKeypanel(int portNumber)

    uniqueName: qsTr("Keypanel Editor") + " " + editorNumber
    displayTitle: qsTr("Keypanel Editor")
    widgetId: editorNumber
    title: editor ? editor.title : displayTitle + ";" + editorNumber
    contentItem: editor

    function focusContent() {
        if (editor) {
            editor.focusKey()
        } else {
            focusPending = true
            editorLoader.forceActiveFocus()
        }
    }
    readonly property string editorDocument: "qrc:/qml/porteditor/KPEditor.qml"
    // The editor is made once the dock may have its content.
    function loadEditor() {
        if (editorLoader.status !== Loader.Null || contentDeferred)
            return
        editorLoader.setSource(editorDocument, {
            "focus": true,
            "editorNumber": Qt.binding(function () { return dock.editorNumber }),
            "parentWindow": Qt.binding(function () { return dock.parentWindow }),
            "dockWindow": dock,
            "deleted": Qt.binding(function () { return dock.isDeleted }),
            "hidden": Qt.binding(function () { return dock.isHidden }),
            "isOpen": Qt.binding(function () { return dock.isOpen }),
            "isFocused": Qt.binding(function () { return dock.isFocused }),
            "editorViewModel": Qt.binding(function () { return dock.isOpen ? dock.editorViewModel : null }),
            "viewModel": Qt.binding(function () {
                return dock.isOpen && dock.editorViewModel ? dock.editorViewModel.activePort : null
            })
        })
    }
    onContentDeferredChanged: loadEditor()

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

    // Loaded by its address, so that the dock itself is quick to make; the
    // start layout's editor waits for the window's first frame
    // (contentDeferred), the others are made at once.
    Loader {
        id: editorLoader
        anchors.fill: parent
        focus: true
        Component.onCompleted: {
            dock.contentLate = dock.contentDeferred
            dock.loadEditor()
        }
        onLoaded: {
            item.createNewKeypanel.connect(function (portNumber) { dock.createNewKeypanel(portNumber) })
            if (dock.focusPending) {
                dock.focusPending = false
                if (dock.Window.activeFocusItem === editorLoader)
                    item.focusKey()
            }
        }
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
    // The editor takes the focus when its view model's content is built,
    // while the keyboard is in this editor or on nothing in particular: that
    // content may come late (after a connect, or from a matrix answering over
    // time), when the user's keyboard is in a menu, a dialog or another dock.
    Connections {
        target: editor
        function onEditorViewModelChanged() {
            if (editor.editorViewModel && dock.keyboardHereOrNowhere())
                editor.forceActiveFocus()
        }
    }
    function keyboardHereOrNowhere() {
        const at = dock.Window.activeFocusItem
        if (at === null || at === dock.Window.contentItem)
            return true
        for (let item = at; item !== null; item = item.parent) {
            if (item === dock || item === editorLoader || item === editor)
                return true
        }
        return false
    }
}
