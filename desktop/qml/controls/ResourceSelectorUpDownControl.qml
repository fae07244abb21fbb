import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

Rectangle {
    id: root
    property string resourceSelectorToolTip: ""
    signal upClicked()
    signal downClicked()
    width: 18; height: 26; color: "transparent"
    Rectangle { id: up; width: 18; height: 12; color: upArea.pressed ? Style.enabledColor : (upArea.containsMouse ? Style.hoverColor : "transparent")
        Text { anchors.centerIn: parent; text: "\u25b4"; color: Style.textColor.normal; font: Fonts.control; textFormat: Text.PlainText }
        MouseArea { id: upArea; anchors.fill: parent; hoverEnabled: true; onClicked: { up.forceActiveFocus(); root.upClicked() } } }
    Rectangle { id: down; y: 14; width: 18; height: 12; color: downArea.pressed ? Style.enabledColor : (downArea.containsMouse ? Style.hoverColor : "transparent")
        Text { anchors.centerIn: parent; text: "\u25be"; color: Style.textColor.normal; font: Fonts.control; textFormat: Text.PlainText }
        MouseArea { id: downArea; anchors.fill: parent; hoverEnabled: true; onClicked: { down.forceActiveFocus(); root.downClicked() } } }
    ZorvanToolTip { visible: (upArea.containsMouse || downArea.containsMouse) && root.resourceSelectorToolTip !== ""; contentText: root.resourceSelectorToolTip }
}
