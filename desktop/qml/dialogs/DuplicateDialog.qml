import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../nameseditor"

// The rows with a duplicate name, in a names table that shares the editor's
// view model (its search and column toggles filter this table too).
ZorvanDialog {
    id: root
    objectName: "duplicateDialog"
    property var viewModel: null
    property int preferredAlphaLength: 0
    property bool usesSecondaryDescriptions: false
    property int editorWidth: 1000
    property int editorHeight: 600
    readonly property alias table: duplicatesTable

    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }

    title: qsTr("Duplicates")
    dialogWidth: Math.max(400, editorWidth - 200)
    dialogHeight: Math.max(200, editorHeight - 200 - 80)
    onOpened: {
        duplicatesTable.showResourceType = true
        duplicatesTable.showScrollEnables = false
        copyButton.forceActiveFocus()
    }
    onEscapePressed: onClose()

    innerContent: NameEditorTableView {
        id: duplicatesTable
        anchors.fill: parent
        viewModel: root.viewModel
        preferredAlphaLength: root.preferredAlphaLength
        areInputNamesAvailable: activeIntercom.isInputAlphaEnabled
        areTrunkedNamesAvailable: activeIntercom.isTrunkingActive
        areUnicodeNamesAvailable: activeIntercom.isUnicodeSupported
        showSecondaryDescriptions: root.usesSecondaryDescriptions
        areExtendedDescriptionsAvailable: root.usesSecondaryDescriptions
        areNonLocalScrollEnablesAvailable: activeIntercom.intercomType !== 13
        duplicateFilterActive: true
        Text {
            objectName: "noDuplicatesText"
            anchors.centerIn: parent
            visible: duplicatesTable.rowCount === 0
            text: qsTr("No duplicate names")
            textFormat: Text.PlainText
            font: Fonts.control
            color: Style.textColor.lessImportant
        }
    }
    toolbar: Row {
        anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        CopyDuplicatesButton { id: copyButton; objectName: "copyDuplicatesButton"; contentText: qsTr("Copy list to clipboard")
            onClicked: duplicatesTable.copyDuplicates() }
        ToolbarButton { id: closeButton; objectName: "closeButton"; important: true; contentText: qsTr("Close"); activeFocusOnTab: true
            onClicked: root.onClose(); Keys.onReturnPressed: clicked(); Keys.onEnterPressed: clicked() }
    }
}
