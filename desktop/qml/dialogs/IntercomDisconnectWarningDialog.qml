import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// Asks before the connected intercom is left for another one. The opener has
// marked the connection as disconnecting; closing returns it to connected.
Item {
    id: root
    property string connectionString: ""
    property alias dialog: dialog
    readonly property bool acceptFirst: Qt.platform.os !== "osx" && Qt.platform.os !== "macos"
    signal proceed(string connectionString)
    signal closed()

    function open() { dialog.open() }
    function closeStep() {
        userActions.intercomDisconnecting()
        dialog.close()
        closed()
    }
    Component.onCompleted: dialog.open()

    ZorvanDialog {
        id: dialog
        objectName: "disconnectWarningDialog"
        title: qsTr("Disconnect from Intercom")
        hideCloseButton: true
        dialogWidth: 340
        dialogHeight: 70
        // Return and Escape both stay: leaving the intercom takes Proceed.
        onReturnEnterPressed: root.closeStep()
        onEscapePressed: root.closeStep()
        innerContent: Text {
            anchors.fill: parent
            anchors.margins: 14
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            font: Fonts.control
            color: Style.textColor.normal
            text: qsTr("Disconnect and connect to") + " " + root.connectionString + " " + "?"
        }
        toolbar: Row {
            anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            layoutDirection: root.acceptFirst ? Qt.LeftToRight : Qt.RightToLeft
            ToolbarButton { objectName: "proceedButton"; contentText: qsTr("Proceed"); important: true
                onClicked: { root.closeStep(); root.proceed(root.connectionString) } }
            ToolbarButton { objectName: "cancelButton"; contentText: qsTr("Cancel"); onClicked: root.closeStep() }
        }
    }
}
