import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// Progress of an Excel export; its owner keeps it up for a minimum time.
ZorvanDialog {
    id: root
    objectName: "exportingToFileDialog"
    property string contentText: ""
    property string filePath: ""
    hideCloseButton: true
    hideToolbar: true
    dialogWidth: 420
    dialogHeight: 100
    innerContent: Column {
        anchors.centerIn: parent
        width: parent.width - 40
        spacing: 8
        ZorvanIndeterminateProgressBar { width: parent.width }
        Text { text: root.contentText; textFormat: Text.PlainText; color: Style.textColor.normal; font: Fonts.defaultFont }
        Text { objectName: "filePath"; text: root.filePath; textFormat: Text.PlainText; color: Style.textColor.lessImportant
            font: Fonts.defaultFont; width: parent.width; elide: Text.ElideMiddle }
    }
}
