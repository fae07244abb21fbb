import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import App.Component 1.0
import "../controls"
import "../main"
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
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }

    function select(ip) { ipSelected = ip; dnsSelected = !ip }
    // A click on the radio button: the chosen field takes the keyboard.
    function selectByUser(ip) { select(ip); field.forceActiveFocus() }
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
        // Escape clears the focused address field and never closes the dialog.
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
                    IntercomConnectRadioButton { objectName: "ipRadio"; text: qsTr("IP"); checked: root.ipSelected; onSelected: root.selectByUser(true) }
                    IntercomConnectRadioButton { objectName: "dnsRadio"; text: qsTr("DNS"); checked: root.dnsSelected; onSelected: root.selectByUser(false) }
                }
                Row {
                    spacing: 8
                    IPAddressInput { id: ipField; objectName: "ipField"; width: 260; visible: root.ipSelected }
                    DNSInput { id: dnsField; objectName: "dnsField"; width: 260; visible: root.dnsSelected }
                    RecentIntercomsMenuButton {
                        id: recentButton
                        objectName: "recentButton"
                        height: ipField.height
                        checked: recent.opened
                        enabled: !recent.opened
                        onClicked: recent.open()
                        RecentIntercomsPopup {
                            id: recent
                            y: parent.height + 2
                            x: parent.width - width
                            connectionStatus: appModel.intercomConnectionStatus
                            activeConnectionString: activeIntercom.connectionString
                            onItemSelected: function (entry) { root.choose(entry.connectionString) }
                            onClosed: root.field.forceActiveFocus()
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
                ToolbarButton { id: dismissButton; objectName: "cancelButton"; contentText: qsTr("Cancel"); onClicked: root.closeStep() }
            }
        }
    }
}
