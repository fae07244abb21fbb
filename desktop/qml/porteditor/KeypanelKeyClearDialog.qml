import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import SelectionAdapter 1.0
import "../controls"

// Clears the assignments and options of the selected keys of one editor, or
// of the whole page when nothing is selected.
ZorvanDialog {
    id: root
    property int kpEditorId: -1
    readonly property var stateModel: appState
    readonly property bool hasSelection: selection.hasSelection(stateModel.portEditorKeyAssignmentSelectionModels,
                                                                               stateModel.keyPanelKeyCopySelections, kpEditorId)
    readonly property bool okLeft: !isMacPlatform

    title: qsTr("CLEAR KEYS")
    dialogWidth: 360
    dialogHeight: 150
    modal: true

    QSelection { id: selection }

    function accept() {
        portEditorActions.clearKeys(kpEditorId, assignments.checked, options.checked)
        close()
    }
    // Clearing takes the keys' work away: the keyboard starts on Cancel, and
    // OK takes Return only once the user has moved to it.
    onOpened: { assignments.checked = true; options.checked = true; cancelButton.forceActiveFocus() }
    onClosed: appActions.showClearKeypanelEditorWindow(false)
    onEscapePressed: close()

    innerContent: Column {
        x: 16; y: 12
        spacing: 10
        Text {
            objectName: "question"
            text: root.hasSelection ? qsTr("Clear all selected keys?") : qsTr("Clear all keys in this setup page?")
            font: Fonts.medium
            color: Style.textColor.highlighted
        }
        DialogCheckBox { id: assignments; objectName: "assignmentsBox"; text: qsTr("Assignments"); checked: true }
        DialogCheckBox { id: options; objectName: "optionsBox"; text: qsTr("Options"); sublineText: qsTr("Restrict changes, Latch Disable"); checked: true }
    }
    toolbar: Row {
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 8
        // Declared in the order they stand, which Tab follows.
        layoutDirection: root.okLeft ? Qt.LeftToRight : Qt.RightToLeft
        ToolbarButton {
            id: okButton
            objectName: "okButton"
            contentText: qsTr("OK")
            important: true
            Keys.onReturnPressed: root.accept()
            Keys.onEnterPressed: root.accept()
            Keys.onEscapePressed: root.close()
            onClicked: root.accept()
        }
        ToolbarButton {
            id: cancelButton
            objectName: "cancelButton"
            contentText: qsTr("Cancel")
            onClicked: root.close()
        }
    }
}
