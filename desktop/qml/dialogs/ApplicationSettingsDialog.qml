import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../scripts/helpfilePaths.js" as Help

// The name settings: preferred length, sorting and forced upper case.
Item {
    id: root
    readonly property bool unicodeOffered: activeIntercom.isUnicodeSupported || activeIntercom.intercomStatus !== 4
    readonly property var lengths: unicodeOffered
        ? [qsTr("4 Characters"), qsTr("6 Characters"), qsTr("8 Characters"), qsTr("8 Unicode Characters")]
        : [qsTr("4 Characters"), qsTr("6 Characters"), qsTr("8 Characters")]
    readonly property bool acceptFirst: Qt.platform.os !== "osx" && Qt.platform.os !== "macos"
    property alias dialog: dialog
    property alias lengthBox: lengthBox
    RApplicationSettingsProxy { id: applicationSettings; entityAlias: "applicationSettings" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }

    function closeStep() { appActions.showAppSettingsWindow(false) }
    function save() {
        userActions.saveApplicationSettings(lengthBox.currentIndex, sortBox.checked, keypanelLengthBox.checked,
                                            upperAsciiBox.checked, upperUnicodeBox.checked)
        closeStep()
    }

    ZorvanDialog {
        id: dialog
        defaultButton: okButton
        objectName: "applicationSettingsDialog"
        title: qsTr("APPLICATION SETTINGS")
        dialogWidth: 480
        dialogHeight: 220
        visible: vsModel.isAppSettingsWindowVisible
        function onClose() { root.closeStep() }
        onEscapePressed: root.closeStep()
        onHelpFilePressed: Help.openApplicationSettingsHelpFile()
        innerContent: Row {
            anchors.fill: parent
            Rectangle {
                width: 110; height: parent.height
                color: Style.unselectedControlColor
                Column {
                    anchors.centerIn: parent
                    spacing: 6
                    Text { anchors.horizontalCenter: parent.horizontalCenter; text: "Aa"; textFormat: Text.PlainText; font: Fonts.extraLarge; color: Style.textColor.active }
                    Text { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("Names"); textFormat: Text.PlainText; font: Fonts.controlBold; color: Style.textColor.highlighted }
                }
            }
            Column {
                width: parent.width - 110
                padding: 14
                spacing: 8
                Row {
                    spacing: 8
                    Text { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Preferred Name Length:"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                    ZorvanComboBox {
                        id: lengthBox
                        objectName: "lengthBox"
                        width: 170
                        popupWidth: 170
                        model: root.lengths
                        currentIndex: Math.min(applicationSettings.preferredAlphaLength, root.lengths.length - 1)
                    }
                }
                ZorvanCheckBox { id: sortBox; objectName: "sortBox"; text: qsTr("Sort resource lists by Name"); checked: applicationSettings.isSortedByAlpha }
                ZorvanCheckBox { id: keypanelLengthBox; text: qsTr("Use keypanel Name length"); checked: applicationSettings.useKeyPanelAlphaLength }
                DialogLine { width: 320; state: "Light" }
                ZorvanCheckBox { id: upperAsciiBox; text: qsTr("Force non-Unicode names to uppercase"); checked: applicationSettings.forceUpperCaseAlphasAscii }
                ZorvanCheckBox { id: upperUnicodeBox; text: qsTr("Force Unicode names to uppercase"); checked: applicationSettings.forceUpperCaseAlphasUnicode }
            }
        }
        toolbar: Row {
            anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            layoutDirection: root.acceptFirst ? Qt.LeftToRight : Qt.RightToLeft
            ToolbarButton { id: okButton; objectName: "okButton"; contentText: qsTr("OK"); important: true; onClicked: root.save() }
            ToolbarButton { objectName: "cancelButton"; contentText: qsTr("Cancel"); onClicked: root.closeStep() }
        }
    }
}
