import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// RAM and flash use of the pending configuration, coloured by band.
Rectangle {
    id: root
    property int ramPercent: 0
    property int flashPercent: 0
    // Without the intercom's sizing figures a 0 % would read as measured.
    property bool figuresKnown: true
    width: 200; height: 48; radius: 4
    color: "transparent"; border.color: Style.dialogs.borderColor
    Column {
        anchors { fill: parent; margins: 6 }
        Row { spacing: 8
            Text { width: 60; text: qsTr("RAM"); font: Fonts.control; color: Style.textColor.normal }
            UsageFigure { objectName: "ramPercent"; visible: root.figuresKnown; text: root.ramPercent + "%"; usage: root.ramPercent }
            Text { visible: !root.figuresKnown; text: qsTr("not known"); font: Fonts.control; color: Style.textColor.description } }
        Row { spacing: 8
            Text { width: 60; text: qsTr("Flash"); font: Fonts.control; color: Style.textColor.normal }
            UsageFigure { objectName: "flashPercent"; visible: root.figuresKnown; text: root.flashPercent + "%"; usage: root.flashPercent }
            Text { visible: !root.figuresKnown; text: qsTr("not known"); font: Fonts.control; color: Style.textColor.description } }
    }
    MouseArea { id: hover; anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.NoButton }
    ZorvanToolTip { visible: hover.containsMouse; contentText: root.figuresKnown
        ? qsTr("Total Flash and RAM usage. Smaller resource numbers will increase the overall intercom response.")
        : qsTr("This intercom reports no memory figures.") }
}
