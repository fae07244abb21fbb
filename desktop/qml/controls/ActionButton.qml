import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// A text button; Return, Enter or Space clicks it while it has the focus.
Rectangle {
    id: root
    property string text: qsTr("Button")
    property color textColor: Style.textColor.normal
    property font textFont: Fonts.control
    property color backgroundColor: Style.defaultControlColor
    property bool selected: false
    property bool darkerStyle: false
    signal clicked()

    // Implicit, so that a user may ask for "at least implicitWidth".
    implicitHeight: 24
    implicitWidth: label.implicitWidth + 20
    radius: 4
    color: backgroundColor
    activeFocusOnTab: true
    border.width: (activeFocus || (darkerStyle && selected)) ? 1 : 0
    border.color: activeFocus ? Style.selectionColor : Colors.buttonOnBorderTurquoise
    state: !enabled ? "Disabled" : (area.containsMouse && !area.pressed ? "Mouseover" : (selected || area.pressed ? "On" : "Default"))
    // Through onPressed, which runs only when a handler of the instance's
    // own has not taken the key: a button given a Return handler of its own
    // is clicked once.
    Keys.onPressed: function (event) {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || (event.key === Qt.Key_Space && !event.isAutoRepeat)) {
            event.accepted = true
            root.clicked()
        }
    }

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font: root.textFont
        color: root.textColor
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: root.enabled
        onClicked: { root.forceActiveFocus(); root.clicked() }
    }
    states: [
        State { name: "Default" },
        // A selected button's text reads on its colour (the text colour on
        // selectionOn would read at 2.5:1).
        State { name: "On"
            PropertyChanges { target: root; color: root.darkerStyle ? Colors.selectionOnDark : Style.listSelectionColor }
            PropertyChanges { target: label; color: root.darkerStyle ? Colors.buttonOnTurquoise : Style.textColor.highlighted } },
        State { name: "Mouseover"
            PropertyChanges { target: root; color: Colors.mouseOver }
            PropertyChanges { target: label; color: Colors.gray01 } },
        State { name: "Disabled"
            PropertyChanges { target: root; color: Style.unselectedControlColor }
            PropertyChanges { target: label; color: Style.textColor.disabled } }
    ]
    FocusMark { shown: root.activeFocus }
}
