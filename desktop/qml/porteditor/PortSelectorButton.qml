import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import AlphaUtilityAdapter 1.0
import "../controls"
import "qrc:/qml/scripts/utility.js" as Utility

// The port of the editor: number, name and input name; a click opens the
// port selector, a local port dropped on it is opened here.
Rectangle {
    id: root
    property bool changed: false
    property var portSelectorViewModel: null
    property bool specialPort: false
    property int editorNumber: portSelectorViewModel ? portSelectorViewModel.widgetId : -1
    readonly property var port: portSelectorViewModel ? portSelectorViewModel.activePort : null
    readonly property bool loaded: !!port && port.portIndex > 0
    readonly property var application: appModel
    readonly property var intercom: activeIntercom
    readonly property var stateModel: appState
    readonly property var mainWindow: window
    readonly property var dragAdapter: window.dragBoard
    readonly property int alphaLength: application.applicationAlphaLength
    readonly property bool inputAlphas: intercom.isInputAlphaEnabled
    readonly property bool hovered: area.containsMouse
    property bool dropHover: false
    signal clicked(var mouse)
    signal portDropped()

    state: "Default"
    states: [State { name: "Default" }, State { name: "On"; PropertyChanges { target: root; color: Style.enabledColor } }]
    width: inputAlphas ? 224 : 144
    height: 36
    radius: 3
    color: enabled ? Style.portEditorMainHeaderButtonBackgroundColor : Style.disabledControlColor
    border.width: !loaded || dropHover ? 1 : 0
    border.color: hovered || dropHover ? Style.hoverColor : Style.enabledColor

    QAlphaUtility {
        id: inputAlpha
        keyAssignmentResource: root.port ? root.port.portDetail : null
        alphaFormat: root.alphaLength
        inputAlphas: root.stateModel.inputAlphaResources
        useInputAlpha: root.inputAlphas
        unicodeSupported: root.intercom.isUnicodeSupported
    }
    Row {
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 12
        Column {
            Text { text: qsTr("Port"); font: Fonts.extraSmallUppercase; color: Style.textColor.lessImportant }
            Text {
                objectName: "portNumber"
                textFormat: Text.PlainText
                text: root.loaded ? String(root.port.portIndex) : "-"
                font: Fonts.mediumBold
                color: root.specialPort ? Style.specialPortStatusColor : Style.goodStatusColor
            }
        }
        Column {
            Text { text: qsTr("NAME"); font: Fonts.extraSmallUppercase; color: Style.textColor.lessImportant }
            Text {
                objectName: "portName"
                text: root.loaded ? (Utility.getAlpha(root.port.portDetail, root.alphaLength) || "-") : "-"
                textFormat: Text.PlainText
                font: Fonts.mediumBold
                color: Style.textColor.highlighted
            }
        }
        Column {
            visible: root.inputAlphas
            Text { text: qsTr("INPUT"); font: Fonts.extraSmallUppercase; color: Style.textColor.lessImportant }
            Text { text: root.loaded ? (inputAlpha.alpha || "-") : "-"; textFormat: Text.PlainText; font: Fonts.mediumBold; color: Style.textColor.highlighted }
        }
    }
    ChangeIndicator { visible: root.changed; anchors { right: parent.right; top: parent.top; margins: 3 } }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: function (mouse) { root.forceActiveFocus(Qt.MouseFocusReason); root.clicked(mouse) }
    }
    DropArea {
        anchors.fill: parent
        keys: ["P-P"]
        onEntered: function (drag) {
            const local = root.dragAdapter.getRole() === 0 && root.dragAdapter.getMatrixIndex() === 0
            drag.accepted = local
            root.dropHover = local
        }
        onExited: root.dropHover = false
        onDropped: function (drop) {
            root.dropHover = false
            if (root.dragAdapter.getRole() !== 0 || root.dragAdapter.getMatrixIndex() !== 0)
                return
            drop.accept()
            portEditorActions.portRequest(root.dragAdapter.getPortIndex(), root.editorNumber)
            root.portDropped()
        }
    }
    ZorvanToolTip {
        visible: root.hovered
        headline: root.mainWindow.isMac ? qsTr("CMD + L") : qsTr("CTRL + L")
        contentText: qsTr("Open Keypanel in editor")
    }
}
