import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// Saves the current dock arrangement under a name. A name that cannot be a
// file name in the workspaces folder is refused here with the reason.
ZorvanDialog {
    id: root
    defaultButton: saveButton
    objectName: "workspacesSavePopup"
    title: qsTr("SAVE WORKSPACE")
    dialogWidth: 320
    dialogHeight: 84
    readonly property string problem: mainWindowSupport.workspaceNameProblem(nameField.text)
    readonly property bool nameUsable: problem === ""
    readonly property bool acceptLeft: Qt.platform.os !== "osx" && Qt.platform.os !== "macos"

    function dispatch(object, method) {
        object[method].apply(object, Array.prototype.slice.call(arguments, 2))
    }
    function save() {
        if (!nameUsable)
            return
        dispatch(workspaceActions, "setWorkspaceChanged", false)
        dispatch(workspaceActions, "saveLayout", nameField.text)
        onClose()
    }
    function onClose() {
        close()
        dispatch(appActions, "showWorkspacesSavePopup", false)
    }

    onEscapePressed: onClose()
    Component.onCompleted: open()
    onOpened: nameField.forceActiveFocus()

    innerContent: Column {
        anchors { fill: parent; margins: 12 }
        spacing: 6
        InputField {
            id: nameField
            objectName: "workspaceNameField"
            width: parent.width
            placeholderText: qsTr("Workspace name")
            invalid: text !== "" && !root.nameUsable
            KeyNavigation.tab: root.acceptLeft ? saveButton : cancelButton
            KeyNavigation.backtab: root.acceptLeft ? cancelButton : saveButton
            Keys.onReturnPressed: root.save()
            Keys.onEnterPressed: root.save()
        }
        Text {
            objectName: "workspaceNameProblem"
            width: parent.width
            visible: nameField.text !== "" && !root.nameUsable
            text: qsTr("This name cannot be used: %1.").arg(root.problem)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Fonts.extraSmall
            color: Colors.red
        }
    }
    toolbar: Row {
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        spacing: 8
        layoutDirection: root.acceptLeft ? Qt.LeftToRight : Qt.RightToLeft
        ActionButton {
            id: saveButton
            objectName: "workspaceSaveButton"
            text: qsTr("Save"); width: 80; height: 26
            enabled: root.nameUsable
            activeFocusOnTab: true
            KeyNavigation.tab: root.acceptLeft ? cancelButton : nameField
            KeyNavigation.backtab: root.acceptLeft ? nameField : cancelButton
            Keys.onReturnPressed: root.save()
            Keys.onEnterPressed: root.save()
            onClicked: root.save()
        }
        ActionButton {
            id: cancelButton
            objectName: "workspaceCancelButton"
            text: qsTr("Cancel"); width: 80; height: 26
            activeFocusOnTab: true
            KeyNavigation.tab: root.acceptLeft ? nameField : saveButton
            KeyNavigation.backtab: root.acceptLeft ? saveButton : nameField
            onClicked: root.onClose()
        }
    }
}
