import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// What a dialog's window draws (its modal shade, frame, title bar and text
// in the dialogs' fonts), drawn once in a window no screen shows, so that the
// window has made its graphics and glyphs before a dialog takes it.
Item {
    id: sample
    readonly property string glyphs: "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 .,:;!?'\"-()/"
    Rectangle { anchors.fill: parent; color: Style.dialogs.modalOverlay }
    Rectangle { anchors.fill: parent; anchors.margins: 2; color: Style.dialogs.contentArea; border.color: Style.dialogs.borderColor }
    Column {
        width: parent.width
        DialogTitleBar { width: parent.width; title: sample.glyphs }
        Text { text: sample.glyphs; textFormat: Text.PlainText; font: Fonts.defaultFont; color: Style.textColor.normal }
        Text { text: sample.glyphs; textFormat: Text.PlainText; font: Fonts.defaultBold; color: Style.textColor.normal }
        Rectangle { width: parent.width; height: 8; color: Style.dialogs.toolbar }
    }
}
