import QtQuick
import QtQuick.Controls
import App.Style 1.0
import App.Fonts 1.0
import "../controls"

// "Out Gain": the output fader; its value is sent on every close.
Popup {
    id: root
    property real value: 0
    width: 120
    height: 320
    modal: true
    dim: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnReleaseOutside
    background: Rectangle { color: Style.faderControl.background; border.color: Style.faderControl.borderColor }
    onOpened: fader.forceActiveFocus()
    Column {
        anchors.fill: parent
        spacing: 6
        DialogTitleBar { width: parent.width; title: qsTr("Out Gain"); onCloseRequested: root.close() }
        IFBOutputFader {
            id: fader
            objectName: "outputFader"
            anchors.horizontalCenter: parent.horizontalCenter
            value: root.value
            onMoved: root.value = Math.round(value * 2) / 2
            Keys.onReturnPressed: root.close()
            Keys.onEnterPressed: root.close()
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: root.value + " dB"
            font: Fonts.defaultBold
            color: Style.textColor.normal
        }
    }
}
