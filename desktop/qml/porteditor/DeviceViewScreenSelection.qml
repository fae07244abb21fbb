import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// The screens of the mobile app form factor: arrows that wrap around and a
// list of "n OF count".
Column {
    id: root
    property int screenCount: 1
    property int screenIndex: 0
    property int widgetId: -1
    spacing: 6
    function step(delta) {
        if (screenCount <= 0)
            return
        keyBlockSelectionActions.clearSelectedKeyBlocks(widgetId)
        portEditorActions.changeScreen(widgetId, (screenIndex + delta + screenCount) % screenCount)
    }
    Text { text: qsTr("SCREEN"); font: Fonts.title; color: Style.textColor.lessImportant }
    Row {
        spacing: 4
        ScreenSelectorArrowButton { objectName: "screenLeft"; pointsLeft: true; onClicked: root.step(-1) }
        ScreenSelectorComboBox {
            objectName: "screenList"
            screenCount: root.screenCount
            screenIndex: root.screenIndex
            onActivated: function (index) { portEditorActions.changeScreen(root.widgetId, index) }
        }
        ScreenSelectorArrowButton { objectName: "screenRight"; pointsLeft: false; onClicked: root.step(1) }
    }
}
