import QtQuick
import QtQuick.Controls
import QtQuick.Window
import App.Style 1.0
import App.Fonts 1.0
import "../controls"
import "listEditorKinds.js" as Kinds

// Asks before every member of the list on show is removed.
Window {
    id: root
    property int role: 3
    signal okClicked()
    width: 316
    height: 156
    flags: Qt.Dialog | Qt.FramelessWindowHint
    modality: Qt.WindowModal
    color: Style.dialogBackgroundColor
    title: Kinds.clearDialogTitle(role)
    // OK left of Cancel, as on Windows, everywhere but macOS.
    readonly property bool windowsOrder: Qt.platform.os !== "osx" && Qt.platform.os !== "macos"

    Column {
        anchors.fill: parent
        DialogTitleBar { width: parent.width; movesWindow: true; title: root.title; onCloseRequested: root.close() }
        Text {
            width: parent.width
            height: 70
            leftPadding: 12
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            text: qsTr("Clear all members and reset to the empty state?")
            font: Fonts.defaultFont
            color: Style.textColor.normal
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 12
            spacing: 8
            // Declared in the order they stand, which Tab follows.
            layoutDirection: root.windowsOrder ? Qt.LeftToRight : Qt.RightToLeft
            ActionButton {
                id: ok
                objectName: "okButton"
                text: qsTr("OK")
                focus: true
                Keys.onEscapePressed: root.close()
                Keys.onReturnPressed: clicked()
                onClicked: { root.okClicked(); root.close() }
            }
            ActionButton { id: cancel; objectName: "cancelButton"; text: qsTr("Cancel"); onClicked: root.close() }
        }
    }
    Component.onCompleted: ok.forceActiveFocus()
}
