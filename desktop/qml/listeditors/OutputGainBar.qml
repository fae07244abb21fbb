import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import "../controls"
import "ifbGains.js" as Gains

// The output gain as a bar filled in proportion to (dB + 20) / 40, its value below.
Column {
    id: root
    property int code: 192
    property bool changed: false
    readonly property real db: Gains.outputCodeToDb(code)
    signal clicked()
    spacing: 2
    Rectangle {
        width: 14
        height: 60
        anchors.horizontalCenter: parent.horizontalCenter
        color: Style.faderControl.trackBarBackgroundColor
        border.color: Style.listBorderColor
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: isNaN(root.db) ? 0 : parent.height * (root.db + 20) / 40
            color: root.db >= 4 ? Style.faderControl.orangeTrackBarColor : Style.faderControl.greenTrackBarColor
        }
        ChangeIndicator { anchors { left: parent.right; top: parent.top; leftMargin: 2 } visible: root.changed }
        MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.clicked() }
        ZorvanToolTip { visible: area.containsMouse; contentText: qsTr("Set the gain for IFB output") }
    }
    Text {
        objectName: "gainText"
        anchors.horizontalCenter: parent.horizontalCenter
        textFormat: Text.PlainText
        text: isNaN(root.db) ? "" : root.db + " dB"
        font: Fonts.extraSmall
        color: Style.textColor.normal
    }
}
