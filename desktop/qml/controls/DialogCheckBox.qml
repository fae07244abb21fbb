import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

CheckBox {
    id: root
    property string sublineText: ""
    property color textColor: Style.textColor.description
    property int checkBoxHeight: 18
    property int checkBoxWidth: 18
    property bool isFocused: false
    property bool changed: false
    font: Fonts.defaultFont
    state: hovered ? "hovered" : (checked ? "checked" : "unchecked")
    onClicked: isFocused = false
    onActiveFocusChanged: if (!activeFocus) isFocused = false
    indicator: Rectangle {
        id: box
        x: root.leftPadding; y: root.topPadding
        width: root.checkBoxWidth; height: root.checkBoxHeight; radius: 2
        color: root.state === "checked" ? Style.enabledColor : (root.state === "hovered" ? Style.hoverColor : "transparent")
        border.color: root.textColor
        Text { anchors.centerIn: parent; visible: root.checked; text: "\u2713"; color: Colors.white; font: Fonts.defaultBold; textFormat: Text.PlainText }
        ChangeIndicator { visible: root.changed; size: ChangeIndicator.Size.Small; x: parent.width - width / 2; y: -height / 2 }
        // The focus frame, from 8 px left of the box: whenever it has the
        // keyboard (Space toggles it then), or while its owner marks it.
        Item {
            x: -8; y: -4; width: root.width + 8; height: parent.height + 8
            FocusMark { objectName: "focusMark"; anchors.margins: 0; shown: root.activeFocus || root.isFocused }
        }
    }
    contentItem: Column {
        leftPadding: root.checkBoxWidth + 8
        spacing: 6
        Text { text: root.text; textFormat: Text.PlainText; font: root.font; color: root.textColor }
        Text { visible: root.sublineText !== ""; text: root.sublineText; textFormat: Text.PlainText; font: Fonts.control; color: root.textColor }
    }
    states: [ State { name: "unchecked" }, State { name: "checked" }, State { name: "hovered" } ]
}
