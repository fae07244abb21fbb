import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "qrc:/qml/scripts/utility.js" as Utility

// The page of a device view row, and the button that opens its page window.
Rectangle {
    id: root
    property var keyPanel: null
    property int keyRangeIndex: -1
    property int formFactor: 1
    property bool windowOpen: false
    readonly property int pageIndex: keyPanel && keyPanel.setupPage ? keyPanel.setupPage.setupPageIndex : -1
    readonly property bool hovered: area.containsMouse
    signal clicked()

    width: 200
    height: 38
    radius: 4
    state: windowOpen ? "On" : (hovered ? "Mouseover" : "Default")
    states: [
        State { name: "Default"; PropertyChanges { target: root; color: Style.panelView.panelBackground } },
        State { name: "On"; PropertyChanges { target: root; color: Style.enabledColor } },
        State { name: "Mouseover"; PropertyChanges { target: root; color: Style.hoverColor } }
    ]
    Column {
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        Row {
            spacing: 6
            Text {
                objectName: "rowPageText"
                textFormat: Text.PlainText
                text: root.pageIndex === -1 ? qsTr("No Page") : qsTr("Page ") + (root.pageIndex + 1)
                font: Fonts.defaultBold
                color: root.pageIndex === -1 ? Style.panelView.noPageTextColor : Style.textColor.highlighted
            }
            Text { text: root.keyPanel && root.keyPanel.effectiveKeyPanel ? root.keyPanel.effectiveKeyPanel.typeAsString : qsTr("Unknown"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
        }
        Text {
            objectName: "rowKeyRange"
            textFormat: Text.PlainText
            text: root.keyRangeIndex === -1 ? qsTr("NOT ACTIVE") : qsTr("KEYS") + " " + Utility.getDeviceViewKeyNumberRangeAsString(root.keyRangeIndex, root.formFactor)
            font: Fonts.extraSmallUppercase
            color: Style.textColor.description
        }
    }
    ChangeIndicator { visible: !!root.keyPanel && root.keyPanel.changedSetupPage; size: ChangeIndicator.Size.Small; anchors { right: parent.right; top: parent.top; margins: 3 } }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.clicked() }
}
