import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// Asks for the user name and password an intercom demands. The password is
// emptied as soon as the login has gone out; the user name stays, so that a
// refused login is corrected rather than typed again. Nothing outlives the
// dialog. While a login waits for its answer, Connect waits too; when the
// intercom asks again (back after a loss) the dialog says so, the user name
// filled, and what cancelling does to the pending changes.
Item {
    id: root
    readonly property bool inputValid: userField.text.length > 0 && !userField.text.startsWith(" ") && !userField.text.endsWith(" ")
    readonly property bool pending: vsModel.isIntercomLoginPending
    readonly property bool afterLoss: vsModel.isIntercomLoginAgain && appModel.intercomConnectionStatus === 0
    property bool passwordShown: false
    readonly property bool acceptFirst: Qt.platform.os !== "osx" && Qt.platform.os !== "macos"
    property alias dialog: dialog

    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }

    function clearFields() {
        userField.text = ""
        passwordField.text = ""
    }
    // The user name the intercom asks for again, and the keyboard on the password.
    function fillAskedUser() {
        if (vsModel.loginUsername.length === 0)
            return false
        userField.text = vsModel.loginUsername
        passwordField.forceActiveFocus()
        return true
    }
    function login() {
        // One login at a time: Return while one waits for its answer does nothing.
        if (root.pending)
            return
        userActions.intercomLogin(userField.text, passwordField.text)
        userField.focus = false
        passwordField.focus = false
        passwordField.text = ""
        dialog.contentItem.forceActiveFocus()
    }
    function cancel() {
        clearFields()
        userActions.intercomDisconnect()
        appActions.showIntercomLoginWindow(false)
    }

    // Asked again while the dialog is open.
    Connections {
        target: vsModel
        function onLoginUsernameChanged() { if (dialog.visible) root.fillAskedUser() }
    }

    ZorvanDialog {
        id: dialog
        objectName: "loginDialog"
        title: qsTr("LOG IN TO INTERCOM: ") + activeIntercom.deviceName
        dialogWidth: 360
        dialogHeight: Math.max(190, fields.implicitHeight + 28)
        visible: vsModel.isIntercomLoginWindowVisible
        onOpened: if (!root.fillAskedUser()) userField.forceActiveFocus()
        function onClose() { root.cancel() }
        onReturnEnterPressed: root.login()
        onEscapePressed: root.cancel()

        innerContent: Column {
            id: fields
            anchors.fill: parent
            anchors.margins: 14
            spacing: 6
            // Why the intercom asks again.
            Text {
                objectName: "loginAgainNotice"
                visible: vsModel.isIntercomLoginAgain
                width: parent.width
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                font: Fonts.control
                color: Style.textColor.highlighted
                text: !root.afterLoss ? qsTr("The intercom asks for the password again.")
                    : appModel.pendingChangesCount > 0
                        ? qsTr("The intercom is back and asks for the login again. Logging in keeps the pending changes (%1); cancelling discards them.").arg(appModel.pendingChangesCount)
                        : qsTr("The intercom is back and asks for the login again.")
            }
            Text { text: qsTr("Username"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
            InputField {
                id: userField
                objectName: "userField"
                width: 260
                placeholderText: qsTr("Username")
                maximumLength: 24
                horizontalAlignment: TextInput.AlignLeft
                validator: RegularExpressionValidator { regularExpression: /^[\x00-\x7F]*$/ }
                HoverHandler { id: userHover }
                ZorvanToolTip { visible: userHover.hovered; contentText: qsTr("Enter the username for this account") }
            }
            Text { text: qsTr("Password"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
            Row {
                spacing: 8
                InputField {
                    id: passwordField
                    objectName: "passwordField"
                    width: 260
                    placeholderText: qsTr("Password")
                    maximumLength: 24
                    horizontalAlignment: TextInput.AlignLeft
                    echoMode: root.passwordShown ? TextInput.Normal : TextInput.Password
                    validator: RegularExpressionValidator { regularExpression: /^[\x00-\x7F]*$/ }
                    HoverHandler { id: passwordHover }
                    ZorvanToolTip { visible: passwordHover.hovered; contentText: qsTr("Enter the password for this account") }
                }
                // The eye: plain or hidden password.
                Rectangle {
                    id: eye
                    objectName: "eyeIcon"
                    width: 24; height: 24; radius: 12
                    anchors.verticalCenter: passwordField.verticalCenter
                    readonly property string state_: eyeArea.containsMouse ? "Mouseover" : (root.passwordShown ? "DefaultTrue" : "DefaultFalse")
                    color: state_ === "Mouseover" ? Colors.mouseOver : "transparent"
                    border.width: 1
                    border.color: root.passwordShown ? Style.textColor.active : Style.textColor.lessImportant
                    Rectangle { anchors.centerIn: parent; width: 8; height: 8; radius: 4
                        color: root.passwordShown ? Style.textColor.active : Style.textColor.lessImportant }
                    Rectangle { visible: !root.passwordShown; anchors.centerIn: parent; width: 20; height: 1.5; rotation: -45
                        color: Style.textColor.lessImportant }
                    MouseArea { id: eyeArea; anchors.fill: parent; hoverEnabled: true; onClicked: root.passwordShown = !root.passwordShown }
                }
            }
            Text {
                objectName: "loginPending"
                visible: root.pending
                text: qsTr("Logging in...")
                textFormat: Text.PlainText
                font: Fonts.control
                color: Style.textColor.lessImportant
            }
            // The error flag of a refused login.
            Rectangle {
                objectName: "errorFlag"
                visible: vsModel.isIntercomAuthenticationErrorVisible
                width: parent.width
                height: errorText.implicitHeight + 10
                radius: 3
                color: Style.specialPortStatusColor
                Text {
                    id: errorText
                    anchors.fill: parent
                    anchors.margins: 5
                    wrapMode: Text.WordWrap
                    text: qsTr("Username/password combination is invalid. Please correct your input.")
                    textFormat: Text.PlainText
                    font: Fonts.control
                    color: Colors.white
                }
            }
        }
        toolbar: Row {
            anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            layoutDirection: root.acceptFirst ? Qt.LeftToRight : Qt.RightToLeft
            ToolbarButton {
                objectName: "connectButton"
                contentText: qsTr("Connect")
                important: true
                enabled: root.inputValid && !root.pending
                useBorder: enabled
                border.width: enabled ? 2 : 0
                borderColor: Style.selectionColor
                onClicked: root.login()
            }
            ToolbarButton { objectName: "cancelButton"; contentText: qsTr("Cancel"); onClicked: root.cancel() }
        }
    }
}
