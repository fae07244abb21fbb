import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// A tool bar button, default or danger; clicks (by the mouse, or Return or
// Space while focused) only while enabled.
Rectangle {
    id: root
    enum Type { Default, Danger }
    property int type: ToolbarButton.Type.Default
    property string contentText: ""
    property bool important: false
    property bool useBorder: false
    property color borderColor: Style.hoverBorderColor
    property bool brighterTextColor: false
    property bool discardChanges: false
    property bool alternateHover: false
    property bool containsMouse: area.containsMouse
    property font font: Fonts.control
    signal clicked()

    implicitHeight: 24; radius: 4
    implicitWidth: label.implicitWidth + 2 * (important ? 18 : 10)
    color: Style.defaultControlColor
    border.width: useBorder ? 1 : 0
    border.color: borderColor
    activeFocusOnTab: true
    // A focused button takes Return, Enter and Space itself (before the
    // dialog's default button), once even where the instance has a handler
    // of its own.
    Keys.onPressed: function (event) {
        const activates = event.key === Qt.Key_Return || event.key === Qt.Key_Enter
            || (event.key === Qt.Key_Space && !event.isAutoRepeat)
        if (activates && root.enabled) {
            event.accepted = true
            root.clicked()
        }
    }
    state: {
        if (type === ToolbarButton.Type.Danger) {
            if (area.pressed) return "SelectDanger"
            if (area.containsMouse) return alternateHover ? "MouseoverDangerDark" : "MouseoverDanger"
            return "DefaultDanger"
        }
        if (!enabled) return "Blocked"
        if (area.pressed) return "Select"
        if (area.containsMouse) return alternateHover ? "MouseoverGreen" : "Mouseover"
        return "Default"
    }
    Text { id: label; anchors.centerIn: parent; text: root.contentText; textFormat: Text.PlainText; font: root.font
        color: root.brighterTextColor ? Colors.white : Colors.grey_text_2 }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true
        onClicked: { if (!root.enabled) return; root.forceActiveFocus(); root.clicked() } }
    states: [
        State { name: "Default" },
        State { name: "Select"
            PropertyChanges { target: root; color: Colors.selectionOn }
            PropertyChanges { target: label; color: Colors.gray01 } },
        State { name: "MouseoverGreen"
            PropertyChanges { target: root; color: Colors.solutionHint }
            PropertyChanges { target: label; color: Colors.white } },
        State { name: "Mouseover"
            PropertyChanges { target: root; color: Colors.mouseOver }
            PropertyChanges { target: label; color: Colors.gray01 } },
        State { name: "Blocked"
            PropertyChanges { target: root; color: Colors.tabsUnselected }
            PropertyChanges { target: label; color: Colors.grey_text_4 } },
        State { name: "DefaultDanger"
            PropertyChanges { target: root; color: root.discardChanges ? Style.discardChangesRedColor : Colors.warning_low_contrast }
            PropertyChanges { target: label; color: Style.textColor.highlighted } },
        State { name: "SelectDanger"; PropertyChanges { target: root; color: Colors.selectionOn } },
        State { name: "MouseoverDangerDark"
            PropertyChanges { target: root; color: Colors.warning_dark }
            PropertyChanges { target: label; color: Colors.white } },
        State { name: "MouseoverDanger"
            PropertyChanges { target: root; color: Colors.mouseOver }
            PropertyChanges { target: label; color: Colors.white } }
    ]
    FocusMark { shown: root.activeFocus }
}
