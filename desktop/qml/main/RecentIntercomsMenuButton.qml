import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// "Recent" with a down arrow; used by the connect dialog.
Rectangle {
    id: root
    property bool checked: false
    signal clicked()
    implicitWidth: label.implicitWidth + 20
    implicitHeight: 24
    radius: 3
    activeFocusOnTab: true
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    Keys.onSpacePressed: root.clicked()
    color: (area.pressed || area.containsMouse || checked) ? Style.hoverColor : "transparent"
    Text {
        id: label
        anchors.centerIn: parent
        text: qsTr("Recent") + " \u25BE"
        textFormat: Text.PlainText
        font: Fonts.defaultFont
        color: Style.textColor.normal
    }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.clicked() }
    FocusMark { shown: root.activeFocus }
}
