import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// A tool bar button with an icon; it takes the focus before it reports a click.
Rectangle {
    id: root
    enum Type { Default, Danger }
    property string contentText: ""
    property string imgSource: ""
    property int type: CopyDuplicatesButton.Type.Default
    signal clicked()
    function click() {
        if (!enabled) return
        forceActiveFocus()
        clicked()
    }
    implicitWidth: row.implicitWidth + 20
    implicitHeight: 28
    radius: 4
    activeFocusOnTab: true
    color: !enabled ? Style.disabledControlColor
                    : (area.containsMouse ? Style.hoverColor : (type === CopyDuplicatesButton.Type.Danger ? Style.discardChangesRedColor : Style.defaultControlColor))
    border.color: activeFocus ? Style.focusedColor : "transparent"
    Keys.onReturnPressed: click()
    Keys.onEnterPressed: click()
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Image { source: root.imgSource; visible: root.imgSource !== ""; width: 14; height: 14; anchors.verticalCenter: parent.verticalCenter }
        CopyGlyph { objectName: "copyGlyph"; visible: root.imgSource === ""; color: Style.textColor.normal; anchors.verticalCenter: parent.verticalCenter }
        Text { text: root.contentText; textFormat: Text.PlainText; color: root.enabled ? Style.textColor.normal : Style.textColor.disabled; font: Fonts.control }
    }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.click() }
}
