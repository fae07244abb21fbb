import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// After saving a live intercom: stay online or go on editing the file.
ZorvanDialog {
    id: root
    // The question a user's own save asks: OK keeps the intercom online
    // unless the user chose otherwise, so Return may take it.
    defaultButton: okButton
    objectName: "switchToFileModeDialog"
    title: qsTr("SAVE INTERCOM AS FILE")
    dialogWidth: 360
    dialogHeight: 90
    RFileModeModelProxy { id: fileMode; entityAlias: "fileModeModel" }
    function dispatch(object, method) {
        object[method].apply(object, Array.prototype.slice.call(arguments, 2))
    }
    function onClose() {
        close()
        dispatch(appActions, "showSwitchToFileModeDialog", false)
    }
    onEscapePressed: onClose()
    Component.onCompleted: open()
    innerContent: Column {
        anchors { fill: parent; margins: 12 }
        spacing: 4
        Text { text: qsTr("After the Intercom setup is saved to the file:"); font: Fonts.defaultFont; color: Style.textColor.normal }
        ZorvanRadioButton { id: stay; objectName: "stayOnline"; text: qsTr("Stay Online"); checked: true }
        ZorvanRadioButton { id: switchMode; objectName: "switchToFileMode"; text: qsTr("Switch to File Mode (offline editing)") }
    }
    toolbar: Row {
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        spacing: 8
        layoutDirection: root.isMacPlatform ? Qt.RightToLeft : Qt.LeftToRight
        ActionButton {
            id: okButton; objectName: "okButton"; width: 80; height: 26; text: qsTr("OK")
            onClicked: {
                if (switchMode.checked) {
                    const path = fileMode.fileModeFilePath
                    root.dispatch(userActions, "intercomDisconnect")
                    root.dispatch(fileIOActions, "openFile", path)
                }
                root.onClose()
            }
        }
        ActionButton { objectName: "cancelButton"; width: 80; height: 26; text: qsTr("Cancel"); onClicked: root.onClose() }
    }
}
