import QtQuick
import QtQuick.Controls
import App.Style 1.0
import App.Fonts 1.0
import "../scripts/utility.js" as Utility

// Keypanels with an active talk or listen key for the party line: display only.
ListView {
    id: root
    property int alphaLength: 0
    signal focusRequested()
    clip: true
    ScrollBar.vertical: ScrollBar {}
    delegate: Row {
        required property var modelData
        spacing: 6
        height: 26
        Text { width: 90; text: Utility.getAlpha(modelData ? modelData.memberDetail : null, root.alphaLength); textFormat: Text.PlainText; elide: Text.ElideRight; font: Fonts.defaultFont; color: Style.textColor.normal }
        Text { text: "L"; font: Fonts.defaultBold; color: modelData && modelData.isListener ? Style.textColor.active : Style.textColor.disabled }
        Text { text: "T"; font: Fonts.defaultBold; color: modelData && modelData.isTalker ? Style.textColor.active : Style.textColor.disabled }
    }
    MouseArea { anchors.fill: parent; onClicked: root.focusRequested() }
}
