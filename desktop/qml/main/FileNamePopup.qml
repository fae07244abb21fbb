import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// Shown while the pointer is over the header's file name; closes as soon as
// the pointer leaves it.
Popup {
    id: root
    objectName: "fileNamePopup"
    property var mainWindow: null
    readonly property bool isMac: Qt.platform.os === "osx" || Qt.platform.os === "macos"

    RFileModeModelProxy { id: fileMode; entityAlias: "fileModeModel" }

    width: 320
    padding: 10
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle { color: Style.menuBackgroundColor; border.color: Style.outlineColor; radius: 4 }
    contentItem: Column {
        spacing: 6
        HoverHandler { onHoveredChanged: if (!hovered) root.close() }
        Text { text: qsTr("File Mode enabled."); textFormat: Text.PlainText; font: Fonts.defaultBold; color: Style.textColor.normal }
        Text { text: qsTr("Intercom setup file:"); textFormat: Text.PlainText; font: Fonts.defaultFont; color: Style.textColor.normal }
        Text {
            width: 300
            text: fileMode.fileModeFilePath
            textFormat: Text.PlainText; wrapMode: Text.WrapAnywhere
            font: Fonts.defaultFont; color: Style.textColor.lessImportant
        }
        ActionButton {
            width: 160; height: 26
            text: root.isMac ? qsTr("Show in Finder ...") : qsTr("Show in Explorer ...")
            onClicked: if (root.mainWindow) root.mainWindow.openFile()
        }
    }
}
