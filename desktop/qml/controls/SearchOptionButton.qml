import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// A search option switch (match case, whole word, exclude matches): "On"
// while isOn, "Mouseover" while hovered (hover wins).
Rectangle {
    id: root
    enum Type { MatchCase, WholeWord, ExcludeMatches, NameEditorMatchCase, NameEditorWholeWord, NameEditorExcludeMatches }
    property int type: SearchOptionButton.Type.MatchCase
    property bool isOn: false
    signal clicked()
    activeFocusOnTab: true
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    Keys.onSpacePressed: root.clicked()
    width: 24; height: 24; radius: 4
    color: Style.defaultControlColor
    state: area.containsMouse ? "Mouseover" : (isOn ? "On" : "Default")
    readonly property string glyph: {
        switch (type % 3) {
        case 0: return "Aa"
        case 1: return "ab"
        default: return "!="
        }
    }
    Text { id: label; anchors.centerIn: parent; text: root.glyph; color: Style.textColor.normal; textFormat: Text.PlainText
        font.family: Fonts.fontFamily; font.pixelSize: Fonts.textSize.control; font.bold: true
        font.underline: root.type % 3 === 1 }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.clicked() }
    states: [
        State { name: "Default" },
        State { name: "On"
            PropertyChanges { target: root; color: Style.enabledColor }
            PropertyChanges { target: label; color: Style.textColor.highlighted } },
        State { name: "Mouseover"; PropertyChanges { target: root; color: Colors.mouseOver } }
    ]
    FocusMark { shown: root.activeFocus }
}
