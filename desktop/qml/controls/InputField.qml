import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.NameEntry 1.0
import "qrc:/qml/scripts/utility.js" as Utility

// A text field with copy, paste and clear in its context menu; Escape drops
// the focus and lets the owner restore oldText.
TextField {
    id: root
    property bool invalid: false
    property bool isContextMenuVisible: contextMenu.item ? contextMenu.item.visible : false
    property bool changed: false
    property int radius: 5
    property color backgroundColor: Colors.black
    property string oldText: ""
    property bool cancelling: false
    readonly property bool isMacPlatform: !!window.isMac
    // A name field: its length (0: no name rules) and whether it holds only
    // printable ASCII. What a keystroke or a paste brings beyond them is left
    // out, and the field keeps a note of it (entryNote, with noteLabel naming
    // the field), marks itself and shows the note when pointed at; the form
    // around it tells the notes in words (EntryNotes). The note stays while
    // the text it speaks of does: until the user empties the field, the text
    // is set from outside while the user is elsewhere (another row), or the
    // form clears it. Text set by a binding (a name as the bridge sent it) is
    // shown whole. An entry that starts afresh (typed or pasted over the
    // whole text) starts without the note of the one before.
    property int nameLength: 0
    property bool asciiOnly: true
    property string noteLabel: ""
    property string entryNote: ""
    property bool keeping: false
    property bool entryStarts: false
    function clearEntryNote() { entryNote = "" }
    function noteEntryStart() { entryStarts = length === 0 || selectedText.length === length }
    onTextChanged: if (!keeping && !activeFocus && entryNote !== "") entryNote = ""
    // Seen before the field takes the key: what it replaces is still selected.
    Keys.onPressed: function (event) { noteEntryStart(); event.accepted = false }
    signal pasteEvent()
    signal clearEvent()
    // The user's edit, once kept to the field's rules.
    signal entryEdited(string text)
    onTextEdited: {
        if (keeping)
            return
        if (nameLength > 0) {
            if (entryStarts)
                entryNote = ""
            entryStarts = false
            const kept = NameEntry.entered(text, asciiOnly, nameLength, cursorPosition)
            if (kept.text !== text) {
                // Replaced in place, so that a binding of the text stays.
                keeping = true
                remove(0, length)
                insert(0, kept.text)
                cursorPosition = kept.cursor
                keeping = false
                entryNote = Utility.enteredNameNote(kept, nameLength)
            } else if (text === "") {
                // The note stays for the rest of the edit, until it starts afresh.
                entryNote = ""
            }
        }
        entryEdited(text)
    }
    // The menu and the note are made when first wanted: a form or a list holds many fields.
    function popupContextMenu() {
        contextMenu.active = true
        contextMenu.item.popup()
    }
    function shortcut(key) { return isMacPlatform ? "\u2318" + key : qsTr("Ctrl+") + key }

    font: Fonts.large
    horizontalAlignment: TextInput.AlignHCenter
    color: invalid ? Colors.warning_dark : (activeFocus ? Colors.yellow : Colors.grey_text_2)
    // A field that takes no input looks it: dimmed, as disabled buttons are.
    opacity: enabled ? 1 : 0.45
    selectByMouse: true
    onActiveFocusChanged: {
        if (activeFocus) { oldText = text; cancelling = false; selectAll() } else { deselect() }
    }
    Keys.onEscapePressed: { cancelling = true; focus = false }
    background: Rectangle {
        radius: root.radius; color: root.backgroundColor
        border.width: (root.activeFocus || root.invalid) ? 1 : 0
        border.color: root.invalid ? Colors.warning_dark : Style.selectionColor
        ChangeIndicator { objectName: "changeMark"; visible: root.changed; size: ChangeIndicator.Size.Small; x: parent.width - width / 2; y: -height / 2 }
    }
    // On the field's lower left corner, clear of its text and of the change mark.
    Rectangle {
        objectName: "entryNoteMark"
        visible: root.entryNote !== ""
        width: 8; height: 8; radius: 4
        x: -width / 2; y: root.height - height / 2
        color: Style.warningColor
        border.width: 1; border.color: Colors.black
    }
    MouseArea {
        id: pointer
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        hoverEnabled: root.entryNote !== ""
        onClicked: root.popupContextMenu()
    }
    Loader {
        anchors.fill: parent
        active: root.entryNote !== "" && pointer.containsMouse
        sourceComponent: ZorvanToolTip {
            type: ZorvanToolTip.Type.Warning
            delay: 0
            visible: true
            contentText: root.entryNote
        }
    }
    Loader {
        id: contextMenu
        active: false
        sourceComponent: MenuPopup {
            ContextMenuItem {
                objectName: "copyItem"
                text: qsTr("Copy"); shortcutText: root.shortcut("C"); enabled: root.text.length > 0
                onTriggered: {
                    if (root.selectedText.length === 0) root.selectAll()
                    root.copy()
                    root.deselect()
                }
            }
            ContextMenuItem {
                objectName: "pasteItem"
                text: qsTr("Paste"); shortcutText: root.shortcut("V"); enabled: root.canPaste
                onTriggered: { root.noteEntryStart(); root.paste(); root.pasteEvent() }
            }
            ContextMenuItem {
                objectName: "clearItem"
                text: qsTr("Clear"); shortcutText: qsTr("Esc"); textColor: Style.textColor.warning
                onTriggered: { root.clear(); root.clearEvent(); root.forceActiveFocus() }
            }
        }
    }
}
