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
    // What the last edit left out of what was typed or pasted ("Cut to 6
    // characters"), told by a mark and, pointed at, in words, while the
    // label shows the text that edit kept.
    property string entryNote: ""
    property string notedText: ""
    onTextChanged: if (text !== notedText) entryNote = ""
    readonly property bool hovered: area.containsMouse
    signal editingFinished(string text)
    signal clicked()

    width: 76
    height: 30
    // "Empty", "WithLabel", "Mouseover" or "TalkAssignment": the looks are
    // bound to the name, since State objects for every key of a grid slowed
    // its build.
    state: "Empty"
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
        // The field lets go first: a focus scope given the keyboard hands it
        // to the item inside that still has the focus, the field itself.
        if (fieldLoader.item)
            fieldLoader.item.focus = false
        if (focusTarget && focusTarget.forceActiveFocus)
            focusTarget.forceActiveFocus()
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 3
        color: {
            switch (root.state) {
            case "WithLabel": return Style.kpLabelColor
            case "Mouseover": return Style.hoverColor
            case "TalkAssignment": return Style.disabledControlColor
            }
            return "transparent"
        }
        border.width: root.state === "Mouseover" ? 1 : 0
        border.color: Style.hoverBorderColor
        // The dashed outline is made only while the label is empty.
        Loader {
            anchors.fill: parent
            active: root.state === "Empty"
            sourceComponent: Canvas {
                onAvailableChanged: if (available) requestPaint()
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.strokeStyle = Style.defaultControlColor
                    ctx.setLineDash([2, 2])
                    ctx.strokeRect(0.5, 0.5, width - 1, height - 1)
                }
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
            color: root.state === "WithLabel" ? Style.textColor.normal
                                              : (root.state === "Mouseover" ? Colors.white : Style.textColor.disabled)
        }
    }
    Loader {
        anchors { right: parent.right; top: parent.top; margins: -3 }
        active: root.changed
        sourceComponent: ChangeIndicator { size: ChangeIndicator.Size.Small }
    }
    Rectangle {
        objectName: "entryNoteMark"
        visible: root.entryNote !== "" && !root.editing
        width: 8; height: 8; radius: 4
        x: -width / 2; y: root.height - height / 2
        color: Style.warningColor
        border.width: 1; border.color: Colors.black
    }
    Loader {
        anchors.fill: parent
        active: root.entryNote !== "" && !root.editing && area.containsMouse
        sourceComponent: ZorvanToolTip {
            type: ZorvanToolTip.Type.Warning
            delay: 0
            visible: true
            contentText: root.entryNote
        }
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
            // Kept to the label's length and characters with a note of
            // what was left out, not cut without a word.
            nameLength: root.maximumLength
            asciiOnly: !root.allowUnicode
            // Once the field has kept the edit to its rules.
            onEntryEdited: function () {
                if (root.forceUpper && field.text !== field.text.toUpperCase()) {
                    const at = field.cursorPosition
                    field.text = field.text.toUpperCase()
                    field.cursorPosition = at
                }
                // The last allowed character ends the edit.
                if (field.text.length >= root.maximumLength)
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
                if (!cancelled) {
                    root.notedText = finished
                    root.entryNote = entryNote
                    root.editingFinished(finished)
                }
                else
                    root.giveFocusBack()
            }
        }
    }
}
