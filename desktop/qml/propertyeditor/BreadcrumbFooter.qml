import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// Where the shown resource lives: intercom > name.
Rectangle {
    id: root
    property alias intercomString: intercomText.text
    property alias alphaString: alphaText.text

    height: 21
    color: Style.propertyEditor.background

    Row {
        x: 8
        spacing: 2
        anchors.verticalCenter: parent.verticalCenter
        Text {
            id: intercomText
            text: qsTr("INTERCOM")
            textFormat: Text.PlainText
            color: Style.textColor.description
            font: Fonts.defaultFont
        }
        Text {
            text: ">"
            textFormat: Text.PlainText
            color: Style.textColor.description
            font: Fonts.defaultFont
        }
        Text {
            id: alphaText
            text: qsTr("NAME")
            textFormat: Text.PlainText
            color: Style.enabledColor
            font: Fonts.defaultFont
        }
    }
}
