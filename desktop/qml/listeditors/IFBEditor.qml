import QtQuick
import QtQuick.Controls
import App.Style 1.0
import App.Entity 1.0
import "../scripts/utility.js" as Utility
import "../scripts/helpfilePaths.js" as Help

// The IFB editor's dock content: header, tool bar, show/hide bar and the
// IFB's routing, for the one IFB editor view model.
FocusScope {
    id: root
    property var focusedWidget: null
    property var focusedComponent: null
    property var parentWindow: window
    // What does not fit stays inside the editor's dock.
    clip: true
    property bool dockWidgetFocus: false
    readonly property var editorViewModel: editors.count > 0 && editors.itemAt(0) ? editors.itemAt(0).editorViewModel : null
    property var viewModel: editorViewModel ? editorViewModel.activeIfb : null
    property alias focusScopeArea: root

    signal createNewKeypanel(int portNumber)

    RApplicationStateProxy { id: appState; entityAlias: "appState" }

    function showInPropertyEditor() {
        if (viewModel && viewModel.resourceDetail && viewModel.resourceDetail.keyAssignmentIndex > 0)
            propertyEditorActions.setKeyAssignmentResourceSelectedObject(viewModel.resourceDetail.id)
    }
    onActiveFocusChanged: {
        if (activeFocus) {
            appActions.setCurrentWidgetFocus(3)
            showInPropertyEditor()
        }
    }
    onViewModelChanged: showInPropertyEditor()
    onDockWidgetFocusChanged: if (dockWidgetFocus) forceActiveFocus()

    Keys.onPressed: (event) => {
        var control = (event.modifiers & Qt.ControlModifier) !== 0
        if ((event.modifiers & Qt.AltModifier) && event.key === Qt.Key_M) {
            parentWindow.ifbEditorDock.toggleMaximized()
            event.accepted = true
        } else if ((event.key === Qt.Key_F1 && Qt.platform.os !== "osx")
                   || (Qt.platform.os === "osx" && control && (event.modifiers & Qt.ShiftModifier) && event.key === Qt.Key_H)) {
            Help.openHelpPage("IFB_Editor.html")
            event.accepted = true
        } else {
            Utility.HandleCommonKeyPressEvent(event, parentWindow)
        }
    }
    Shortcut {
        sequence: "Ctrl+L"
        context: Qt.ApplicationShortcut
        enabled: root.activeFocus
        onActivated: if (editors.count > 0 && editors.itemAt(0)) editors.itemAt(0).header.selector.toggleWindow()
    }

    Rectangle {
        anchors.fill: parent
        color: Style.resourceEditor.background
        border.width: 1
        border.color: root.activeFocus ? Style.focusedColor : Style.listBorderColor
    }
    MouseArea {
        anchors.fill: parent
        onPressed: (mouse) => { root.forceActiveFocus(); mouse.accepted = false }
    }

    Repeater {
        id: editors
        model: appState.ifbEditorVms
        delegate: Column {
            id: editor
            required property var modelData
            readonly property var editorViewModel: modelData
            readonly property var ifb: modelData ? modelData.activeIfb : null
            property alias header: header
            x: 1
            y: 1
            width: root.width - 2
            height: root.height - 2
            IFBEditorHeader {
                id: header
                objectName: "header"
                width: parent.width
                height: 45
                viewModel: editor.ifb
            }
            IFBEditorToolBar {
                id: toolBar
                objectName: "toolBar"
                width: parent.width
                height: 54
                visible: !!editor.ifb && editor.ifb.resourceIndex > 0
                viewModel: editor.editorViewModel
                allowedRoles: [0]
                onPasteEvent: (modelId) => { if (view.item) view.item.pasteAssignment(modelId) }
            }
            IFBEditorShowHideBar {
                id: showHideBar
                width: parent.width
                height: 30
            }
            Loader {
                id: view
                width: parent.width
                height: parent.height - header.height - (toolBar.visible ? toolBar.height : 0) - showHideBar.height
                active: !!editor.ifb && !!editor.ifb.resourceDetail && editor.ifb.resourceDetail.keyAssignmentIndex > 0
                sourceComponent: IFBView {
                    objectName: "ifbView"
                    viewModel: editor.ifb
                    colorsShown: showHideBar.colorsShown
                    assignmentInfoShown: showHideBar.assignmentInfoShown
                    onCreateNewKeypanel: (port) => root.createNewKeypanel(port)
                }
            }
        }
    }
}
