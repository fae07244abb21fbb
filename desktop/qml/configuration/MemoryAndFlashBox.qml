import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "Usage.js" as Usage

// RAM and flash use of the pending configuration, coloured by band.
Rectangle {
    id: root
    property int ramPercent: 0
    property int flashPercent: 0
    function bandColor(value) {
        const band = Usage.band(value)
        return band === 0 ? Style.connectionSuccessfulText : (band === 1 ? Colors.warning_dark : Colors.red_error)
    }
    width: 200; height: 48; radius: 4
    color: "transparent"; border.color: Style.dialogs.borderColor
    Column {
        anchors { fill: parent; margins: 6 }
        Row { spacing: 8
            Text { width: 60; text: qsTr("RAM"); font: Fonts.control; color: Style.textColor.normal }
            Text { objectName: "ramPercent"; textFormat: Text.PlainText; text: root.ramPercent + "%"; font: Fonts.control; color: root.bandColor(root.ramPercent) } }
        Row { spacing: 8
            Text { width: 60; text: qsTr("Flash"); font: Fonts.control; color: Style.textColor.normal }
            Text { textFormat: Text.PlainText; text: root.flashPercent + "%"; font: Fonts.control; color: root.bandColor(root.flashPercent) } }
    }
    MouseArea { id: hover; anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.NoButton }
    ZorvanToolTip { visible: hover.containsMouse; contentText: qsTr("Total Flash and RAM usage. Smaller resource numbers will increase the overall intercom response.") }
}
