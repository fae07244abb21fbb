import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// Progress of a long exchange with the intercom (saving or merging a file).
Item {
    id: root
    property string title: ""
    property string contentText: ""
    property string filePath: ""
    property alias dialog: dialog
    signal canceled()

    function open() { dialog.open() }
    function close() { dialog.close() }
    Component.onCompleted: dialog.open()

    ZorvanDialog {
        id: dialog
        cancelButton: dismissButton
        objectName: "progressDialog"
        title: root.title
        hideCloseButton: true
        dialogWidth: 400
        dialogHeight: 130
        innerContent: Column {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 6
            ZorvanIndeterminateProgressBar { width: parent.width }
            Text { text: root.contentText; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
            Text { width: parent.width; elide: Text.ElideMiddle; text: root.filePath; textFormat: Text.PlainText; font: Fonts.controlBold; color: Style.textColor.highlighted }
            Text { text: qsTr("Data is being retrieved from the intercom.") + "\n" + qsTr("This may take up to several minutes, please be patient.")
                textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.lessImportant }
        }
        toolbar: ToolbarButton { id: dismissButton; objectName: "cancelButton"; anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            type: ToolbarButton.Type.Danger; important: true; contentText: qsTr("Cancel"); onClicked: { root.canceled(); dialog.close() } }
    }
}
