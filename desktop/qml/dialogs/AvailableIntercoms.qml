import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import App.Component 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// The intercoms the bridge found on the network; connects to the one picked.
// Closing stops the search and forgets what it found.
Item {
    id: root
    property var selectedIntercom: null
    readonly property bool acceptFirst: Qt.platform.os !== "osx" && Qt.platform.os !== "macos"
    property alias dialog: dialog
    property alias list: list
    property alias searchField: searchField
    RApplicationStateProxy { id: appState; entityAlias: "appState" }
    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }

    function closeStep() {
        selectedIntercom = null
        appActions.showAvailableIntercomWindow(false)
    }
    function connect() {
        if (!selectedIntercom)
            return
        console.log("Connect button pressed, connecting to Intercom = " + selectedIntercom.deviceName)
        userActions.intercomConnect(selectedIntercom.connectionString)
        closeStep()
    }
    function manual() {
        closeStep()
        appActions.showIntercomConnectWindow(true)
    }
    function value(name) { return selectedIntercom ? selectedIntercom[name] : "" }

    AvailableIntercomSearchProxyModel {
        id: found
        sourceModel: appState.availableIntercoms
        searchQuery: searchField.text
    }

    ZorvanDialog {
        id: dialog
        objectName: "availableIntercomsDialog"
        title: qsTr("Available Intercoms")
        dialogWidth: 620
        dialogHeight: 300
        visible: vsModel.isAvailableIntercomWindowVisible
        function onClose() { root.closeStep() }
        onEscapePressed: root.closeStep()
        onReturnEnterPressed: root.connect()
        innerContent: Row {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12
            Column {
                width: 260
                height: parent.height
                spacing: 6
                InputField {
                    id: searchField
                    objectName: "searchField"
                    width: parent.width
                    maximumLength: 15
                    horizontalAlignment: TextInput.AlignLeft
                    placeholderText: activeFocus ? "" : qsTr("Find Name or IP")
                }
                Rectangle {
                    width: parent.width
                    height: parent.height - searchField.height - 6
                    color: Style.listBackgroundColor
                    border.color: Style.listBorderColor
                    ListView {
                        id: list
                        objectName: "intercomList"
                        anchors.fill: parent
                        anchors.margins: 1
                        clip: true
                        model: found
                        currentIndex: -1
                        keyNavigationEnabled: true
                        onCurrentIndexChanged: if (currentItem) root.selectedIntercom = currentItem.device
                        delegate: Rectangle {
                            required property var modelData
                            required property int index
                            readonly property var device: modelData
                            width: ListView.view.width
                            height: 24
                            color: root.selectedIntercom === modelData ? Style.listSelectionColor : (rowArea.containsMouse ? Colors.mouseOver : "transparent")
                            Text {
                                x: 8
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData ? modelData.deviceName + " : " + (modelData.isActive ? qsTr("Active") : qsTr("Inactive")) : ""
                                textFormat: Text.PlainText
                                font: Fonts.control
                                color: Style.textColor.normal
                            }
                            MouseArea {
                                id: rowArea
                                anchors.fill: parent
                                hoverEnabled: true
                                onClicked: { list.currentIndex = index; root.selectedIntercom = modelData; list.forceActiveFocus() }
                                onDoubleClicked: { root.selectedIntercom = modelData; root.connect() }
                            }
                        }
                    }
                }
            }
            Column {
                width: parent.width - 272
                spacing: 6
                Text { text: qsTr("Intercom Information"); textFormat: Text.PlainText; font: Fonts.mediumBold; color: Style.textColor.highlighted }
                DialogLine { width: parent.width }
                Column {
                    spacing: 4
                    Repeater {
                        model: [
                            [qsTr("Name"), root.value("deviceName"), "nameValue"],
                            [qsTr("Type"), root.selectedIntercom ? Utility.intercomTypeToString(root.selectedIntercom.intercomType, false) : "", "typeValue"],
                            [qsTr("Status"), root.selectedIntercom ? (root.selectedIntercom.isActive ? qsTr("Active") : qsTr("Inactive")) : "", "statusValue"],
                            [qsTr("IP Address"), root.value("connectionString"), "addressValue"],
                            [qsTr("Partner IP"), !root.selectedIntercom ? "" : (root.selectedIntercom.ipPartner === "0.0.0.0" ? qsTr("not available") : root.selectedIntercom.ipPartner), "partnerValue"],
                            [qsTr("Connections"), root.selectedIntercom ? root.selectedIntercom.availableSessions + "/" + root.selectedIntercom.maxSessions + qsTr(" Available") : "", "connectionsValue"],
                            [qsTr("Description"), root.value("description"), "descriptionValue"]
                        ]
                        // Label and value of one row; empty values keep their place.
                        Row {
                            required property var modelData
                            spacing: 12
                            Text { width: 90; text: modelData[0]; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.lessImportant }
                            Text { objectName: modelData[2]; width: 220; elide: Text.ElideRight; text: modelData[1]; textFormat: Text.PlainText
                                font: Fonts.control; color: Style.textColor.highlighted }
                        }
                    }
                }
            }
        }
        toolbar: Item {
            anchors.fill: parent
            ToolbarButton { objectName: "manualButton"; anchors.left: parent.left; anchors.leftMargin: 8; anchors.verticalCenter: parent.verticalCenter
                contentText: qsTr("Enter IP address manually"); onClicked: root.manual() }
            Row {
                anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                layoutDirection: root.acceptFirst ? Qt.LeftToRight : Qt.RightToLeft
                ToolbarButton { objectName: "connectButton"; contentText: qsTr("Connect"); important: true; onClicked: root.connect() }
                ToolbarButton { objectName: "cancelButton"; contentText: qsTr("Cancel"); onClicked: root.closeStep() }
            }
        }
    }
}
