import QtQuick
import App.Fonts 1.0
import App.Style 1.0
import "Usage.js" as Usage

// A usage figure with its band: a mark in the band's colour before the text,
// which is drawn in a readable colour of the same hue.
Row {
    id: root
    property string text
    property int usage: 0
    readonly property int band: Usage.band(usage)
    spacing: 5
    Rectangle {
        objectName: "usageMark"
        anchors.verticalCenter: parent.verticalCenter
        width: 8; height: 8; radius: 2
        color: [Style.usage.success, Style.usage.caution, Style.usage.failure][root.band]
        border.color: [Style.usage.successText, Style.usage.cautionText, Style.usage.failureText][root.band]
    }
    Text {
        objectName: "usageText"
        textFormat: Text.PlainText
        text: root.text
        font: Fonts.control
        color: [Style.usage.successText, Style.usage.cautionText, Style.usage.failureText][root.band]
    }
}
