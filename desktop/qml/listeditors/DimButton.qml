import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import "../controls"
import "ifbGains.js" as Gains

// The IFB's dim level: "-6 dB", "MUTE", or a blank for an unknown code.
Rectangle {
    id: root
    property int code: 0
    property bool changed: false
    signal clicked()
    activeFocusOnTab: true
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    Keys.onSpacePressed: root.clicked()
    implicitWidth: 80
    implicitHeight: 28
    radius: 3
    color: area.containsMouse ? Style.hoverColor : Style.darkControlColor
    border.color: Style.listBorderColor
    Text {
        objectName: "dimText"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: Gains.dimText(root.code)
        font: Fonts.defaultBold
        color: Style.textColor.normal
    }
    ChangeIndicator { anchors { right: parent.right; top: parent.top; margins: 2 } visible: root.changed }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.clicked() }
    ZorvanToolTip { visible: area.containsMouse; contentText: qsTr("The amount by which PGM IN is reduced in volume when the IFB is being called") }
    FocusMark { shown: root.activeFocus }
}
