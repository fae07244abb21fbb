import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// A picture of the property editor named by its image file. The client ships
// no artwork for these yet, so each name is drawn as a small glyph: its state
// (on, off, hover) from the name's suffix, its mark from the name's start.
Item {
    id: root
    property string source: ""
    readonly property string base: source.replace(/\.png$/, "")
    readonly property bool isOn: /(Green|On|Active)(Hover)?$/.test(base) && !/Inactive$/.test(base)
    readonly property bool isHover: /Hover$/.test(base)
    readonly property string mark: {
        if (/Check/.test(base)) return "\u2713"
        if (/Chevron/.test(base)) return "\u25be"
        if (/^remoteResource/.test(base)) return "\u21c4"
        if (/^panel-/.test(base)) return ""
        var m = base.match(/^[a-z]+/)
        return m ? m[0].charAt(0).toUpperCase() : "?"
    }
    // What the mark is drawn on: its own face, or (a bare check or chevron)
    // what its user gives; white only where it reads there.
    property var backdrop: face.visible ? face.color : null
    implicitWidth: 22
    implicitHeight: 22

    Rectangle {
        id: face
        anchors.fill: parent
        visible: root.mark !== "" && !/Check|Chevron/.test(root.base)
        radius: 3
        color: root.isHover ? Style.hoverColor : (root.isOn ? Style.enabledColor : Style.unselectedControlColor)
        border.width: 1
        border.color: Colors.black
    }
    // A keypanel: a panel outline with a row of keys.
    Rectangle {
        anchors.fill: parent
        visible: /^panel-/.test(root.base)
        radius: 2
        color: Style.unselectedControlColor
        border.width: 1
        border.color: Style.textColor.lessImportant
        Row {
            anchors.centerIn: parent
            spacing: Math.max(1, parent.width / 40)
            Repeater {
                model: 8
                Rectangle { width: Math.max(2, root.width / 14); height: root.height / 3; color: Style.textColor.lessImportant }
            }
        }
    }
    Text {
        anchors.centerIn: parent
        text: root.mark
        textFormat: Text.PlainText
        color: Utility.readableTextColor(root.backdrop, Colors.white)
        font.family: Fonts.defaultFont.family
        font.pixelSize: Math.max(6, Math.round(Math.min(root.width, root.height) * 0.6))
        font.bold: true
    }
}
