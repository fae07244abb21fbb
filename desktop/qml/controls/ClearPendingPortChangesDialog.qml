import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// Asks before the pending changes of one editor are dropped.
ZorvanDialog {
    id: root
    property int pendingChangeCount: 0
    property int widgetId: 0
    signal closeWindow()
    signal clearChanges()

    dialogWidth: 288
    dialogHeight: 105
    contentRectColor: Colors.tabsUnselected
    title: {
        switch (widgetId) {
        case 2: return qsTr("Clear pending party line changes")
        case 3: return qsTr("Clear pending IFB changes")
        case 4: return qsTr("Clear pending IFB SL changes")
        case 5: return qsTr("Clear pending special list changes")
        case 9: return qsTr("Clear pending AGRP changes")
        default: return qsTr("Clear pending port changes")
        }
    }
    readonly property string bodyText: {
        switch (widgetId) {
        case 2: return qsTr("This action will reset the partyline\nto the current state of the intercom.")
        case 3: return qsTr("This action will reset the IFB to\nthe current state of the intercom.")
        case 4: return qsTr("This action will reset the IFB special list to\nthe current state of the intercom.")
        case 5: return qsTr("This action will reset the special list to\nthe current state of the intercom.")
        case 9: return qsTr("This action will reset the assignment group to\nthe current state of the intercom.")
        default: return qsTr("This action will reset the port to\nthe current state of the intercom.")
        }
    }
    function clear() { clearChanges(); closeWindow() }
    onReturnEnterPressed: clear()
    onEscapePressed: closeWindow()

    innerContent: Rectangle {
        anchors.fill: parent
        color: Colors.tabsUnselected
        border.width: 4; border.color: Colors.listTableHeaderBG
        Column {
            anchors.centerIn: parent
            spacing: 8
            Text { objectName: "headline"; textFormat: Text.StyledText; font: Fonts.defaultItalicBold; color: Style.textColor.description
                text: qsTr("Clear") + " <font color=\"#CBB43F\">" + Number(root.pendingChangeCount) + "</font> " + qsTr("pending changes?") }
            Text { objectName: "body"; text: root.bodyText; textFormat: Text.PlainText; font: Fonts.defaultFont; color: Style.textColor.normal }
        }
    }
    toolbar: Row {
        anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        ToolbarButton { objectName: "clearButton"; type: ToolbarButton.Type.Danger; important: true; contentText: qsTr("Clear"); onClicked: root.clear() }
        ToolbarButton { objectName: "cancelButton"; contentText: qsTr("Cancel"); onClicked: root.closeWindow() }
    }
}
