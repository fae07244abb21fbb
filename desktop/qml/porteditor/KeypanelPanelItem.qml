import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// One keypanel of the device view's keypanel list.
Rectangle {
    id: root
    property var kpModel: null
    property bool isSelected: false
    property bool isChanged: false
    property int deviceIndex: 0
    readonly property var lower: kpModel ? kpModel.lowerRow : null
    readonly property bool hovered: area.containsMouse
    signal clicked()

    width: 128
    height: 36
    radius: 3
    color: isSelected ? Style.panelView.panelSelectionBackground : (hovered ? Style.hoverColor : Style.panelView.panelBackground)
    border.width: isSelected ? 1 : 0
    border.color: Style.panelView.panelSelectionBorder
    Column {
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        Text {
            objectName: "panelName"
            textFormat: Text.PlainText
            text: root.lower && root.lower.keyPanelIndex === 0 ? qsTr("MAIN") : qsTr("EXP") + " " + root.deviceIndex
            font: Fonts.defaultBold
            color: Style.textColor.highlighted
        }
        Text { text: root.lower && root.lower.effectiveKeyPanel ? root.lower.effectiveKeyPanel.typeAsString : ""; textFormat: Text.PlainText; font: Fonts.extraSmall; color: Style.textColor.normal }
    }
    ChangeIndicator { visible: root.isChanged; size: ChangeIndicator.Size.Small; anchors { right: parent.right; top: parent.top; margins: 3 } }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.clicked() }
}
