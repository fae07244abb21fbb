import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// The label of a key: its text, or the talk alpha greyed when it has none;
// a click opens a field over it whose finished text is reported.
Item {
    id: root
    property string text: ""
    property bool changed: false
    property int maximumLength: 8
    property bool allowUnicode: false
    property bool forceUpper: false
    property var labelRubberband: null
    // Who gets the focus back when an edit ends (the editor root).
    property var focusTarget: null
    readonly property bool editing: fieldLoader.active
    readonly property bool hovered: area.containsMouse
    signal editingFinished(string text)
    signal clicked()

    width: 76
    height: 30
    state: "Empty"
    states: [
        State { name: "Empty" },
        State { name: "WithLabel"; PropertyChanges { target: face; color: Style.kpLabelColor } PropertyChanges { target: label; color: Style.textColor.normal } },
        State { name: "Mouseover"; PropertyChanges { target: face; color: Style.hoverColor; border.width: 1; border.color: Style.hoverBorderColor } PropertyChanges { target: label; color: Colors.white } },
        State { name: "TalkAssignment"; PropertyChanges { target: face; color: Style.disabledControlColor } PropertyChanges { target: label; color: Style.textColor.disabled } }
    ]
    // The owner sets the base look; hovering an enabled label overrides it.
    property string baseState: "Empty"
    onBaseStateChanged: state = baseState
    onHoveredChanged: state = hovered && enabled ? "Mouseover" : baseState
    onEnabledChanged: state = hovered && enabled ? "Mouseover" : baseState

    function rubberIdle() { return !labelRubberband || (!labelRubberband.active && labelRubberband.isDebounced) }
    function openEditor(withMenu) {
        if (!enabled || !rubberIdle())
            return
        clicked()
        fieldLoader.active = true
        fieldLoader.item.forceActiveFocus(Qt.MouseFocusReason)
        if (withMenu)
            fieldLoader.item.popupContextMenu()
    }
    function giveFocusBack() {
        if (focusTarget && focusTarget.forceActiveFocus)
            focusTarget.forceActiveFocus()
        else if (fieldLoader.item)
            fieldLoader.item.focus = false
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 3
        color: "transparent"
        border.width: 0
        Canvas {
            anchors.fill: parent
            visible: root.state === "Empty"
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.strokeStyle = Style.defaultControlColor
                ctx.setLineDash([2, 2])
                ctx.strokeRect(0.5, 0.5, width - 1, height - 1)
            }
        }
        Text {
            id: label
            anchors.centerIn: parent
            width: parent.width - 4
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: root.text
            textFormat: Text.PlainText
            font: Fonts.assignmentKeyFont
            color: Style.textColor.disabled
        }
    }
    ChangeIndicator {
        visible: root.changed
        size: ChangeIndicator.Size.Small
        anchors { right: parent.right; top: parent.top; margins: -3 }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: function (mouse) { root.openEditor(mouse.button === Qt.RightButton) }
    }
    Loader {
        id: fieldLoader
        anchors.fill: parent
        active: false
        sourceComponent: InputField {
            id: field
            objectName: "labelField"
            text: root.text
            font: Fonts.assignmentKeyFont
            radius: 3
            maximumLength: root.maximumLength
            validator: RegularExpressionValidator {
                regularExpression: root.allowUnicode ? /^[^\x00]*$/ : /^[\x20-\x7E]*$/
            }
            onTextEdited: {
                if (root.forceUpper && text !== text.toUpperCase()) {
                    const at = cursorPosition
                    text = text.toUpperCase()
                    cursorPosition = at
                }
                // The last allowed character ends the edit.
                if (text.length >= root.maximumLength)
                    root.giveFocusBack()
            }
            Keys.onReturnPressed: root.giveFocusBack()
            Keys.onEnterPressed: root.giveFocusBack()
            onActiveFocusChanged: {
                if (activeFocus || isContextMenuVisible)
                    return
                const finished = text
                const cancelled = cancelling
                if (cancelled)
                    text = oldText
                Qt.callLater(function () { fieldLoader.active = false })
                if (!cancelled)
                    root.editingFinished(finished)
                else
                    root.giveFocusBack()
            }
        }
    }
}
