import QtQuick
import QtQuick.Controls
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "../controls"
import "../scripts/utility.js" as Utility
import "../scripts/helpfilePaths.js" as Help
import "listEditorKinds.js" as Kinds

// The frame of a member-list editor: header, tool bar, show/hide row and main
// view, for the one editor view model of its kind; focus and keys. The four
// editor documents set resourceType and their main view.
FocusScope {
    id: root
    property var focusedWidget: null
    property var focusedComponent: null
    property var parentWindow: window
    // What does not fit stays inside the editor's dock.
    clip: true
    property bool dockWidgetFocus: false
    property int resourceType: 3
    property Component mainViewComponent: null
    readonly property var kind: Kinds.of(resourceType)
    readonly property var editorViewModel: editors.count > 0 && editors.itemAt(0) ? editors.itemAt(0).editorViewModel : null
    property var viewModel: editorViewModel ? editorViewModel[kind.activeList] : null
    readonly property bool focused: activeFocus
    property alias focusScopeArea: root
    property var toolBar: editors.count > 0 && editors.itemAt(0) ? editors.itemAt(0).toolBar : null
    readonly property var mainView: editors.count > 0 && editors.itemAt(0) ? editors.itemAt(0).mainView : null

    signal createNewKeypanel(int portNumber)

    RApplicationStateProxy { id: appState; entityAlias: "appState" }
    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }

    // The property editor shows the list's own resource once it is known.
    function showInPropertyEditor() {
        if (viewModel && viewModel.resourceDetail && viewModel.resourceDetail.keyAssignmentIndex > 0)
            propertyEditorActions.setKeyAssignmentResourceSelectedObject(viewModel.resourceDetail.id)
    }
    function reportFocus() {
        appActions.setCurrentWidgetFocus(kind.widgetId)
        showInPropertyEditor()
    }
    onActiveFocusChanged: if (activeFocus) reportFocus()
    onViewModelChanged: showInPropertyEditor()
    onDockWidgetFocusChanged: if (dockWidgetFocus) forceActiveFocus()

    function openHelp() { Help.openHelpPage(kind.helpPage) }

    Keys.onPressed: (event) => {
        var control = (event.modifiers & Qt.ControlModifier) !== 0
        var alt = (event.modifiers & Qt.AltModifier) !== 0
        if (alt && event.key === Qt.Key_M) {
            // Floats the editor's dock and toggles it maximised.
            parentWindow[kind.dock].toggleMaximized()
            event.accepted = true
        } else if (control && event.key === Qt.Key_F) {
            if (toolBar)
                toolBar.setSearchFocus()
            event.accepted = true
        } else if (event.key === Qt.Key_F1 && Qt.platform.os !== "osx") {
            openHelp()
            event.accepted = true
        } else if (Qt.platform.os === "osx" && control && (event.modifiers & Qt.ShiftModifier) && event.key === Qt.Key_H) {
            openHelp()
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
        model: appState[root.kind.vms]
        delegate: Column {
            id: editor
            required property var modelData
            readonly property var editorViewModel: modelData
            readonly property var activeList: modelData ? modelData[root.kind.activeList] : null
            readonly property bool listShown: !!activeList && activeList.resourceIndex > 0
            property alias toolBar: toolBar
            property alias header: header
            property alias showHideBar: showHideBar
            readonly property var mainView: mainLoader.item
            x: 1
            y: 1
            width: root.width - 2
            height: root.height - 2

            MemberListEditorHeader {
                id: header
                objectName: "header"
                width: parent.width
                height: 45
                resourceType: root.resourceType
                editorViewModel: editor.editorViewModel
                viewModel: editor.activeList
            }
            MemberListEditorToolBar {
                id: toolBar
                objectName: "toolBar"
                width: parent.width
                height: implicitHeight
                visible: editor.listShown
                resourceType: root.resourceType
                viewModel: editor.editorViewModel
                activeList: editor.activeList
                finalAlphaLength: appModel.applicationAlphaLength
                onPasteEvent: (modelId) => {
                    if (root.resourceType === 1)
                        partyLineEditorActions.addPartyLineMember(modelId)
                    else if (mainLoader.item && mainLoader.item.pasteEventHandler)
                        mainLoader.item.pasteEventHandler()
                }
                onScrollToItem: (modelId) => { if (mainLoader.item) mainLoader.item.scrollToItem(modelId) }
            }
            Row {
                width: parent.width
                height: 30
                visible: editor.listShown || root.resourceType === 14
                MemberListEditorShowHideBar {
                    id: showHideBar
                    objectName: "showHideBar"
                    width: parent.width - heading.width
                    height: 30
                    resourceType: root.resourceType
                }
                Rectangle {
                    id: heading
                    readonly property bool relays: root.resourceType === 3 && !!editor.activeList && editor.activeList.isRelaySupported
                    readonly property bool transientShown: root.resourceType === 1 && showHideBar.transientMemberListsShown
                    width: relays || transientShown ? 180 : 0
                    height: 30
                    visible: width > 0
                    color: Style.resourceEditor.background
                    Text {
                        anchors.centerIn: parent
                        text: heading.relays ? qsTr("Relays") : qsTr("Transient Members")
                        font: Fonts.extraSmallBold
                        color: Style.textColor.lessImportant
                    }
                    MouseArea { id: headingArea; anchors.fill: parent; hoverEnabled: true }
                    ZorvanToolTip { visible: heading.transientShown && headingArea.containsMouse; contentText: qsTr("Keypanels with an active talk or listen key for this party line") }
                }
            }
            Loader {
                id: mainLoader
                width: parent.width
                height: parent.height - header.height - (toolBar.visible ? toolBar.height : 0) - 30
                active: !!editor.activeList && !!editor.activeList.resourceDetail && editor.activeList.resourceDetail.keyAssignmentIndex > 0
                sourceComponent: root.mainViewComponent
                onLoaded: {
                    item.viewModel = Qt.binding(function() { return editor.activeList })
                    item.nullAssignmentResource = Qt.binding(function() { return editor.editorViewModel ? editor.editorViewModel.nullAssignmentResource : null })
                    item.colorsShown = Qt.binding(function() { return showHideBar.colorsShown })
                    item.assignmentInfoShown = Qt.binding(function() { return showHideBar.assignmentInfoShown })
                    item.descriptionsShown = Qt.binding(function() { return showHideBar.descriptionsShown })
                    item.isSortedByAlpha = Qt.binding(function() { return showHideBar.isSortedByAlpha })
                    if (root.resourceType === 1) {
                        item.partyLineViewModel = Qt.binding(function() { return editor.editorViewModel })
                        item.transientMemberListShown = Qt.binding(function() { return showHideBar.transientMemberListsShown })
                        item.isSortedByListen = Qt.binding(function() { return showHideBar.isSortedByListen })
                        item.isSortedByTalk = Qt.binding(function() { return showHideBar.isSortedByTalk })
                        item.isSortedByNotLT = Qt.binding(function() { return showHideBar.isSortedByNotLT })
                        item.isSortedByIgnoreLT = Qt.binding(function() { return showHideBar.isSortedByIgnoreLT })
                    } else {
                        item.editorViewModel = Qt.binding(function() { return editor.editorViewModel })
                    }
                    item.createNewKeypanel.connect(root.createNewKeypanel)
                }
            }
        }
    }
}
