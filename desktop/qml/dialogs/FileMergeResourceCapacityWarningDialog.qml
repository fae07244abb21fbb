import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// The file's resource counts do not fit this intercom: merge anyway?
ZorvanDialog {
    id: root
    // Proceed merges what fits over the open configuration: it has no key
    // but its own Return while focused; Escape cancels.
    objectName: "fileMergeResourceCapacityWarningDialog"
    signal proceed()
    title: qsTr("MERGE WARNING")
    dialogWidth: 400
    dialogHeight: 70
    // Closing emits the popup's closed(), which the header answers.
    function onClose() { close() }
    onEscapePressed: onClose()
    Component.onCompleted: open()
    innerContent: Text {
        anchors { fill: parent; margins: 12 }
        wrapMode: Text.Wrap
        text: qsTr("The intercom resource configuration in the file does not match the current interom size.  Some file data may not be loaded.")
        font: Fonts.defaultFont; color: Style.textColor.normal
    }
    toolbar: Row {
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        spacing: 8
        layoutDirection: root.isMacPlatform ? Qt.RightToLeft : Qt.LeftToRight
        ToolbarButton { id: proceedButton; objectName: "proceedButton"; width: 80; height: 26; contentText: qsTr("Proceed"); discardChanges: true; important: true
            onClicked: { root.proceed(); root.onClose() } }
        ActionButton { objectName: "cancelButton"; width: 80; height: 26; text: qsTr("Cancel"); onClicked: root.onClose() }
    }
}
