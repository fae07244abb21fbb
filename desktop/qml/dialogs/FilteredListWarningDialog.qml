import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// Asked before a paste of several lines into a table whose search hides rows.
ZorvanDialog {
    id: root
    objectName: "filteredListWarningDialog"
    signal proceed()
    title: qsTr("Hidden Names Warning")
    dialogWidth: 360
    dialogHeight: 90
    // Proceed pastes over names the user cannot see: it has no key but its
    // own Return while focused; Escape cancels.
    onEscapePressed: close()

    innerContent: Row {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 12
        Text { text: "\u26a0"; color: Style.warningColor; font.pixelSize: 28; textFormat: Text.PlainText }
        Text {
            objectName: "warningText"
            width: parent.width - 52
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            color: Style.textColor.normal
            font: Fonts.defaultFont
            text: qsTr("You are about to paste into a list with hidden rows. You may get unexpected results.")
        }
    }
    toolbar: Row {
        anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        ToolbarButton { objectName: "proceedButton"; important: true; contentText: qsTr("Proceed"); onClicked: { root.proceed(); root.close() } }
        ToolbarButton { objectName: "cancelButton"; contentText: qsTr("Cancel"); onClicked: root.close() }
    }
}
