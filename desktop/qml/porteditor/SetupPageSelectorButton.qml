import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "qrc:/qml/scripts/utility.js" as Utility

// The status bar's page choice: the active page and the keypanel showing it.
Rectangle {
    id: root
    property var viewModel: null
    property bool changed: false
    readonly property var page: viewModel ? viewModel.activeSetupPage : null
    readonly property var panel: viewModel ? viewModel.activeKeyPanel : null
    readonly property int panelIndex: panel ? panel.keyPanelIndex : -1
    readonly property bool hovered: area.containsMouse
    signal clicked()
    activeFocusOnTab: true
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    Keys.onSpacePressed: root.clicked()

    width: 180
    height: 36
    radius: 3
    state: "Default"
    states: [State { name: "Default" }, State { name: "On"; PropertyChanges { target: root; color: Style.enabledColor } }]
    color: hovered ? Style.hoverColor : Style.portEditorMainHeaderButtonBackgroundColor
    opacity: enabled ? 1 : 0.5
    Column {
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        Row {
            spacing: 6
            Text { objectName: "pageText"; textFormat: Text.PlainText; text: qsTr("Page ") + (root.page ? root.page.setupPageIndex + 1 : "-"); font: Fonts.defaultBold; color: Style.textColor.highlighted }
            Text { text: root.panel && root.panel.effectiveKeyPanel ? root.panel.effectiveKeyPanel.typeAsString : ""; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
        }
        Text {
            objectName: "keyRangeText"
            textFormat: Text.PlainText
            text: root.panelIndex === -1 ? qsTr("NOT ACTIVE") : qsTr("KEYS") + " " + Utility.getKeyNumberRangeAsString(root.panelIndex)
            font: Fonts.extraSmallUppercase
            color: Style.textColor.description
        }
    }
    ChangeIndicator { visible: root.changed; anchors { right: parent.right; top: parent.top; margins: 3 } }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.clicked() }
    ZorvanToolTip { visible: root.hovered; contentText: qsTr("Select which setup page to view in the editor") }
    FocusMark { shown: root.activeFocus }
}
