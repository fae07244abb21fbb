import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import App.Component 1.0
import "../controls"
import "../scripts/utility.js" as Utility
import "../scripts/helpfilePaths.js" as Help

// The keypanels of the connected intercom with their firmware. Closes as soon
// as the intercom is no longer connected.
Item {
    id: root
    readonly property bool isMac: Qt.platform.os === "osx" || Qt.platform.os === "macos"
    readonly property int intercomStatus: activeIntercom.intercomStatus
    readonly property int connection: appModel.intercomConnectionStatus
    readonly property var columnWidths: [50, 110, 30, 60, 150, 260, 150]
    property alias dialog: dialog
    property alias list: list
    property alias searchField: searchField
    RApplicationStateProxy { id: appState; entityAlias: "appState" }
    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }

    function closeStep() { appActions.showDeviceFirmwareWindow(false) }
    // Families of panels by type number, for the thumbnail's label.
    function family(type) {
        if (type === 0 || (type >= 146 && type <= 148)) return "?"
        if (type === 1 || type === 47 || type === 48 || type === 108 || (type >= 256 && type <= 258)) return "\u2013"
        if (type === 3) return "TRK"
        if (Utility.isBeltPack(type) || Utility.isBeltPack1x4(type)) return "BP"
        if (Utility.isDesktopPanel(type)) return "DSK"
        if (Utility.isMobileApp(type)) return "APP"
        if (type >= 4 && type <= 45) return "1RU"
        if (type >= 49 && type <= 99) return "2RU"
        if (type > 300 || type < 0) return "?"
        return "KP"
    }
    function descriptionLine(text) { return text === "" ? "-" : text }

    Component.onCompleted: {
        console.log("Device Firmware Window Loaded")
        // A flag left over from a session that is gone opens nothing.
        if (connection !== 2)
            closeStep()
    }
    onIntercomStatusChanged: {
        console.log("Intercom Configuration Dialog: onIntercomStatusChanged")
        if (intercomStatus !== 4)
            closeStep()
    }
    // The bridge or the session going away ends the dialog too.
    onConnectionChanged: if (connection !== 2) closeStep()

    KeyPanelSearchProxyModel {
        id: firmwares
        sourceModel: appState.keyPanelFirmwares
        searchQuery: searchField.text
        alphaFormat: appModel.applicationAlphaLength
        minSearchLength: 0
    }
    Shortcut {
        sequence: "Ctrl+F"
        enabled: dialog.visible
        onActivated: searchField.forceActiveFocus()
    }

    ZorvanDialog {
        id: dialog
        defaultButton: closeButton
        objectName: "deviceFirmwareDialog"
        title: qsTr("Device Firmware")
        dialogWidth: 890
        dialogHeight: 755 - 68
        visible: vsModel.isDeviceFirmwareWindowVisible
        function onClose() { root.closeStep() }
        onEscapePressed: root.closeStep()
        onHelpFilePressed: Help.openDeviceFirmwareHelpFile()
        innerContent: Column {
            anchors.fill: parent
            anchors.margins: 10
            spacing: 8
            Row {
                spacing: 6
                InputField {
                    id: searchField
                    objectName: "searchField"
                    width: 300
                    horizontalAlignment: TextInput.AlignLeft
                    placeholderText: qsTr("Search for device")
                    Keys.onEscapePressed: { clear(); focus = false }
                    onEditingFinished: focus = false
                    HoverHandler { id: searchHover }
                    ZorvanToolTip { visible: searchHover.hovered; headline: root.isMac ? "CMD + F" : "CTRL + F"; contentText: qsTr("Search for device.") }
                }
                Text { anchors.verticalCenter: parent.verticalCenter; text: "\u2315"; textFormat: Text.PlainText; font: Fonts.large; color: Style.textColor.lessImportant }
                ResetFilterButton { objectName: "resetButton"; anchors.verticalCenter: parent.verticalCenter; visible: searchField.text !== ""
                    onClicked: searchField.clear() }
            }
            Row {
                height: 24
                Repeater {
                    model: [qsTr("#"), qsTr("Name"), "", "", qsTr("Type"), qsTr("Description"), qsTr("Firmware Version")]
                    Rectangle {
                        required property var modelData
                        required property int index
                        width: root.columnWidths[index]; height: 24
                        color: Style.listTableHeaderBackgroundColor
                        border.color: Style.listViewSeperatorColor
                        Text { x: 6; anchors.verticalCenter: parent.verticalCenter; text: modelData; textFormat: Text.PlainText; font: Fonts.controlBold; color: Style.textColor.normal }
                    }
                }
            }
            ListView {
                id: list
                objectName: "firmwareList"
                width: parent.width
                height: parent.height - 68
                clip: true
                model: firmwares
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                Text {
                    objectName: "noDevicesText"
                    anchors.centerIn: parent
                    visible: list.count === 0
                    text: qsTr("No devices to show")
                    textFormat: Text.PlainText
                    font: Fonts.control
                    color: Style.textColor.lessImportant
                }
                delegate: Row {
                    id: row
                    required property var modelData
                    readonly property var resource: modelData ? modelData.keyAssignmentResource : null
                    height: 36
                    Text { width: root.columnWidths[0]; anchors.verticalCenter: parent.verticalCenter; leftPadding: 6
                        text: row.modelData ? row.modelData.portIndex : ""; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                    Text { objectName: "nameCell"; width: root.columnWidths[1]; anchors.verticalCenter: parent.verticalCenter; leftPadding: 6
                        text: row.resource ? Utility.getAlpha(row.resource, appModel.applicationAlphaLength) : ""; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.highlighted }
                    Item { width: root.columnWidths[2]; height: parent.height
                        Rectangle { anchors.centerIn: parent; width: 10; height: 10; radius: 5
                            color: row.modelData && row.modelData.onlineStatus ? Style.greenLED : Style.redLED } }
                    Item { width: root.columnWidths[3]; height: parent.height
                        Rectangle { anchors.centerIn: parent; width: 44; height: 24; radius: 3; color: Style.kpLabelColor
                            Text { anchors.centerIn: parent; text: row.modelData ? root.family(row.modelData.keyPanelType) : ""; textFormat: Text.PlainText
                                font: Fonts.extraSmallBold; color: Style.textColor.normal } } }
                    Text { width: root.columnWidths[4]; anchors.verticalCenter: parent.verticalCenter; leftPadding: 6; elide: Text.ElideRight
                        text: row.modelData ? row.modelData.keyPanelTypeAsString : ""; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                    Column { width: root.columnWidths[5]; anchors.verticalCenter: parent.verticalCenter; leftPadding: 6
                        Text { objectName: "description1"; text: root.descriptionLine(row.resource ? row.resource.description : ""); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.description }
                        Text { objectName: "description2"; text: root.descriptionLine(row.resource ? row.resource.descriptionEx : ""); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.description } }
                    Text { width: root.columnWidths[6]; anchors.verticalCenter: parent.verticalCenter; leftPadding: 6
                        text: row.modelData ? row.modelData.firmwareVersion : ""; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                }
            }
        }
        toolbar: ToolbarButton { id: closeButton; objectName: "closeButton"; anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            contentText: qsTr("Close"); onClicked: root.closeStep() }
    }
}
