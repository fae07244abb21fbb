import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import SetupPageAdapter 1.0
import "../controls"

// Heading, restrict button, page counts and "Close" of the setup page manager.
Rectangle {
    id: root
    property var port: null
    signal toolbarCloseButtonClicked()
    height: 44
    color: Style.headerBackgroundColor
    QSetupPage { id: adapter; setupPages: root.port ? root.port.setupPages : null }
    Row {
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 12
        Column {
            anchors.verticalCenter: parent.verticalCenter
            Text { text: qsTr("SETUP PAGES"); font: Fonts.title; color: Style.textColor.highlighted }
            Text { text: qsTr("reported by intercom"); font: Fonts.extraSmall; color: Style.textColor.lessImportant }
        }
        SetupRestrictButton {
            objectName: "setupRestrictButton"
            anchors.verticalCenter: parent.verticalCenter
            status: !!root.port && root.port.setupPageRestrictEnabled
            changed: !!root.port && root.port.setupPageRestrictEnabled_changed
            onClicked: if (root.port) portEditorActions.changeSetupPageRestrict(!root.port.setupPageRestrictEnabled, root.port.portIndex)
        }
        Text { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Restrict keypanel user changes"); font: Fonts.control; color: Style.textColor.normal }
        Text {
            objectName: "pageCountText"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: (root.port ? root.port.pageCount : 0) + qsTr(" Setup Pages / ") + adapter.assignedSetupPages + qsTr(" Assigned")
            font: Fonts.defaultBold
            color: Style.textColor.description
        }
    }
    ToolbarButton {
        objectName: "closeButton"
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        contentText: qsTr("Close")
        onClicked: root.toolbarCloseButtonClicked()
    }
}
