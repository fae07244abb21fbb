import QtQuick
import QtQuick.Controls
import App.Style 1.0
import App.Fonts 1.0
import "../controls"
import "ifbGains.js" as Gains

// "Dim Pgm In": the dim fader; its position is sent on every close.
Popup {
    id: root
    property int value: 20
    readonly property int dimCode: Gains.dimPositionToCode(value)
    readonly property real dimDbValue: Gains.dimCodeToDb(dimCode)
    width: 120
    height: 320
    modal: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle { color: Style.faderControl.background; border.color: Style.faderControl.borderColor }
    onOpened: fader.forceActiveFocus()
    Column {
        anchors.fill: parent
        spacing: 6
        DialogTitleBar { width: parent.width; title: qsTr("Dim Pgm In"); onCloseRequested: root.close() }
        IFBDimFader {
            id: fader
            objectName: "dimFader"
            anchors.horizontalCenter: parent.horizontalCenter
            value: root.value
            onMoved: root.value = Math.round(value)
            Keys.onReturnPressed: root.close()
            Keys.onEnterPressed: root.close()
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: root.dimCode === Gains.Mute ? qsTr("Mute") : root.dimDbValue + " dB"
            font: Fonts.defaultBold
            color: Style.textColor.normal
        }
    }
}
