import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import App.Component 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// Where the user types an intercom's address, picks one connected to before,
// or switches to the network search.
Item {
    id: root
    property bool ipSelected: true
    property bool dnsSelected: false
    readonly property string connectionString: appModel.connectionString
    readonly property var field: ipSelected ? ipField : dnsField
    readonly property bool inputValid: field.validInput
    readonly property bool acceptFirst: Qt.platform.os !== "osx" && Qt.platform.os !== "macos"
    property alias dialog: dialog

    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RApplicationSettingsProxy { id: applicationSettings; entityAlias: "applicationSettings" }

    function select(ip) { ipSelected = ip; dnsSelected = !ip }
    function fill() {
        if (appModel.isDNS) {
            dnsField.text = connectionString
            ipField.text = ""
        } else {
            ipField.text = connectionString
            dnsField.text = ""
        }
    }
    function choose(address) {
        const ip = Utility.isIPAddress(address)
        select(ip)
        if (ip) ipField.text = address
        else dnsField.text = address
    }
    function closeStep() {
        dialog.close()
        appActions.showIntercomConnectWindow(false)
    }
    function connect() {
        if (!inputValid)
            return
        const address = field.text
        console.log((ipSelected ? "Connect button pressed, IP = " : "Connect button pressed, DNS = ") + address)
        userActions.intercomConnect(address)
        appActions.updateConnectionString(address, dnsSelected)
        closeStep()
    }
    function search() {
        appActions.showAvailableIntercomWindow(true)
        appActions.updateConnectionString(field.text, dnsSelected)
        closeStep()
    }
    onConnectionStringChanged: fill()

    ZorvanDialog {
        id: dialog
        objectName: "connectDialog"
        title: qsTr("Connect To Intercom")
        dialogWidth: 400
        dialogHeight: 150
        visible: vsModel.isIntercomConnectWindowVisible
        onVisibleChanged: if (visible) { root.select(!appModel.isDNS); root.fill(); root.field.forceActiveFocus() }
        function onClose() { root.closeStep() }
        onReturnEnterPressed: root.connect()

        innerContent: Item {
            anchors.fill: parent
            Column {
                anchors.fill: parent
                anchors.margins: 14
                spacing: 10
                Text { text: qsTr("Connect to:"); textFormat: Text.PlainText; font: Fonts.mediumBold; color: Style.textColor.highlighted }
                DialogLine { width: parent.width; state: "Light" }
                Row {
                    spacing: 16
                    IntercomConnectRadioButton { objectName: "ipRadio"; text: qsTr("IP"); checked: root.ipSelected; onSelected: root.select(true) }
                    IntercomConnectRadioButton { objectName: "dnsRadio"; text: qsTr("DNS"); checked: root.dnsSelected; onSelected: root.select(false) }
                }
                Row {
                    spacing: 8
                    IPAddressInput { id: ipField; objectName: "ipField"; width: 260; visible: root.ipSelected }
                    DNSInput { id: dnsField; objectName: "dnsField"; width: 260; visible: root.dnsSelected }
                    ActionButton {
                        id: recentButton
                        objectName: "recentButton"
                        text: "\u25BE"
                        width: 28
                        height: ipField.height
                        selected: recent.opened
                        enabled: !recent.opened
                        onClicked: recent.opened ? recent.close() : recent.open()
                        Popup {
                            id: recent
                            y: parent.height + 2
                            x: parent.width - width
                            width: 300
                            height: Math.min(200, Math.max(list.contentHeight, 28) + 8)
                            padding: 4
                            background: Rectangle { color: Style.menuBackgroundColor; border.color: Style.outlineColor; radius: 4 }
                            IntercomConnectionListSortProxyModel {
                                id: history
                                sourceModel: applicationSettings.intercomConnectionHistoryEntrys
                                hideActiveIntercom: false
                            }
                            ListView {
                                id: list
                                anchors.fill: parent
                                clip: true
                                model: history
                                Text {
                                    visible: list.count === 0
                                    anchors.centerIn: parent
                                    text: qsTr("No recent intercoms")
                                    textFormat: Text.PlainText
                                    font: Fonts.control
                                    color: Style.textColor.lessImportant
                                }
                                delegate: Rectangle {
                                    required property var modelData
                                    width: ListView.view.width
                                    height: 24
                                    color: rowArea.containsMouse ? Colors.mouseOver : "transparent"
                                    Text {
                                        x: 6
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: modelData ? modelData.connectionString + "   " + modelData.intercomName : ""
                                        textFormat: Text.PlainText
                                        font: Fonts.control
                                        color: Style.textColor.normal
                                    }
                                    MouseArea {
                                        id: rowArea
                                        anchors.fill: parent
                                        hoverEnabled: true
                                        onClicked: { root.choose(modelData.connectionString); recent.close() }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        toolbar: Item {
            anchors.fill: parent
            NetworkSearchButton { objectName: "searchButton"; anchors.left: parent.left; anchors.leftMargin: 8; anchors.verticalCenter: parent.verticalCenter
                onClicked: root.search() }
            Row {
                anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                layoutDirection: root.acceptFirst ? Qt.LeftToRight : Qt.RightToLeft
                ToolbarButton {
                    objectName: "connectButton"
                    contentText: qsTr("Connect")
                    important: true
                    enabled: root.inputValid
                    useBorder: root.inputValid
                    borderColor: Style.selectionColor
                    onClicked: root.connect()
                }
                ToolbarButton { objectName: "cancelButton"; contentText: qsTr("Cancel"); onClicked: root.closeStep() }
            }
        }
    }
}
