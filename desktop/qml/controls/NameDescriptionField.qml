import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// A description of a resource, sent as a change when editing finishes.
FocusScope {
    id: root
    required property string descriptionModel
    property bool isExtended: false
    property int maxLength: 32
    property bool allowUnicode: false
    property bool isDescription2: false
    property bool changed: false
    property bool isNameEditor: false
    property alias descriptionFieldTab: field
    // The field's name in the form's notes of what it left out.
    property alias noteLabel: field.noteLabel
    property alias descriptionText: field.text
    property bool descriptionTextChanged: false
    property font font: Fonts.control
    property bool justPasted: false
    // Outside the edit-name popup: the resource whose description this is,
    // and where Tab goes after the last description.
    property var resourceModel: null
    property Item outsideTabTarget: null
    signal editingFinished()

    implicitWidth: 200
    implicitHeight: 22

    function finishEditing() {
        if (field.cancelling) {
            field.text = field.oldText
            descriptionTextChanged = false
        } else if (descriptionTextChanged && !isNameEditor) {
            propertyEditorActions.changeDescription(resourceModel.id, field.text, isExtended)
            descriptionTextChanged = false
        }
        editingFinished()
    }

    InputField {
        id: field
        anchors.fill: parent
        radius: 2
        font: root.font
        horizontalAlignment: TextInput.AlignLeft
        text: root.descriptionModel
        // Kept to its length and characters as names are, saying what went.
        nameLength: root.maxLength
        asciiOnly: !root.allowUnicode
        changed: root.changed
        onTextEdited: root.descriptionTextChanged = true
        onClearEvent: root.descriptionTextChanged = true
        onPasteEvent: root.justPasted = true
        onActiveFocusChanged: {
            if (activeFocus) {
                // The whole text is selected on entry, except right after a paste.
                if (root.justPasted) { deselect(); root.justPasted = false } else selectAll()
            }
            if (!activeFocus) root.finishEditing()
        }
        Keys.onTabPressed: function (event) {
            if (!root.isNameEditor && root.outsideTabTarget !== null
                    && (root.isDescription2 || !appModel.showSecondaryDescriptions)) {
                root.outsideTabTarget.forceActiveFocus()
                event.accepted = true
            } else {
                event.accepted = false
            }
        }
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.RightButton; onClicked: { field.forceActiveFocus(); field.popupContextMenu() } }
    }
}
