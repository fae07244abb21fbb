import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// A host name field: labels of letters, digits and hyphens joined by dots.
InputField {
    id: root
    readonly property bool validInput: text.length > 0

    placeholderText: qsTr("Enter DNS")
    placeholderTextColor: Style.textColor.placeholder
    maximumLength: 253
    validator: RegularExpressionValidator { regularExpression: /^[a-zA-Z0-9-]{1,63}(\.[a-zA-Z0-9-]{1,63})*$/ }
    Keys.onEscapePressed: clear()
    onActiveFocusChanged: if (activeFocus) cursorPosition = 0

    HoverHandler { id: hover }
    ZorvanToolTip { visible: hover.hovered; contentText: qsTr("Enter DNS") }
}
