import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// An IPv4 field that puts the dots in while the user types and refuses what
// cannot become an address.
InputField {
    id: root
    readonly property var ipPattern: /^(((?=[^0])([01]?[0-9]?[0-9]|2([0-1][0-9]|2[0-3])))\.)((([01]?[0-9]?[0-9]|2([0-4][0-9]|5[0-5])))\.){2}([01]?[0-9]?[0-9]|2([0-4][0-9]|5[0-5]))$/
    readonly property bool validInput: text.length > 0 && ipPattern.test(text)
    property string errorText: ""
    readonly property bool showError: errorText !== ""
    property bool deleting: false
    property bool dotAfterDot: false
    property bool adjusting: false

    placeholderText: "---.---.---.---"
    placeholderTextColor: Style.textColor.placeholder
    maximumLength: 15
    invalid: showError
    validator: RegularExpressionValidator { regularExpression: /^[0-9.]*$/ }

    function inRange(text, low, high) {
        if (text === "" || !/^[0-9]+$/.test(text))
            return false
        const value = parseInt(text, 10)
        return value >= low && value <= high
    }

    function errorOf(octets) {
        let error = ""
        if (octets.length > 0 && octets[0] !== "" && parseInt(octets[0], 10) > 223)
            error = qsTr("Must start with value between 1 and 223.")
        for (let i = 0; i < octets.length; ++i) {
            if (octets[i] !== "" && parseInt(octets[i], 10) > 255)
                error = qsTr("Values greater than 255 are invalid.")
        }
        return error
    }

    // The text after one edit of the user, with the automatic dot.
    function adjusted(value) {
        let t = value.trim()
        if (dotAfterDot)
            t = t.replace("..", ".")
        const octets = t.split(".")
        const last = octets[octets.length - 1]
        if (!deleting) {
            if (octets.length < 4) {
                const head = last.slice(0, -1)
                if (last === "0" || inRange(last, 26, 259))
                    t = t + "."
                else if (last.length > 1 && (head === "0" || inRange(head, 26, 255)))
                    t = t.slice(0, -1) + "." + last.slice(-1)
            } else if (inRange(last, 256, 99999) || (last.length > 1 && last.charAt(0) === "0")) {
                t = t.slice(0, -1)
            }
        }
        return t
    }

    Keys.onPressed: function (event) {
        deleting = event.key === Qt.Key_Backspace || event.key === Qt.Key_Delete
        dotAfterDot = event.text === "." && cursorPosition > 0 && text.charAt(cursorPosition - 1) === "."
    }
    Keys.onEscapePressed: clear()
    onTextEdited: {
        if (adjusting)
            return
        adjusting = true
        const t = adjusted(text)
        if (t !== text) {
            text = t
            cursorPosition = text.length
        }
        errorText = errorOf(text.split("."))
        deleting = false
        dotAfterDot = false
        adjusting = false
    }
    onTextChanged: if (!adjusting) errorText = errorOf(text.split("."))
    onActiveFocusChanged: if (activeFocus) cursorPosition = 0

    HoverHandler { id: hover }
    ZorvanToolTip {
        objectName: "hoverToolTip"
        visible: hover.hovered && !root.showError
        contentText: qsTr("Enter IP address")
    }
    ZorvanToolTip {
        objectName: "errorToolTip"
        type: ZorvanToolTip.Type.Error
        delay: 0
        // Opened only once the field is shown in a window.
        visible: root.showError && root.visible && root.Window.window !== null
        contentText: root.errorText
    }
}
