import QtQuick
import App.Fonts 1.0
import App.Style 1.0

// The notes of a form's name fields in words, one line per field that left
// out part of what the user typed or pasted ("Name 6: Cut to 6 characters"),
// in the order of `fields`; nothing, and no height, while none has a note.
Column {
    id: root
    objectName: "entryNotes"
    // The fields (InputField) whose notes are told.
    property var fields: []
    spacing: 2
    visible: noted.length > 0
    readonly property var noted: fields.filter(function (field) { return field && field.entryNote !== "" })

    Repeater {
        model: root.noted
        delegate: Text {
            required property var modelData
            objectName: "entryNoteLine"
            width: root.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: Style.warningColor
            text: (modelData.noteLabel !== "" ? modelData.noteLabel + ": " : "") + modelData.entryNote
        }
    }
}
