import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// Shown while the bridge looks for duplicate names.
ZorvanDialog {
    id: root
    objectName: "duplicatesLoadingDialog"
    title: qsTr("Checking Duplicates")
    hideToolbar: true
    dialogWidth: 300
    dialogHeight: 80
    innerContent: Column {
        anchors.centerIn: parent
        spacing: 10
        Text { text: qsTr("Checking Duplicates..."); textFormat: Text.PlainText; color: Style.textColor.normal; font: Fonts.defaultFont }
        ZorvanIndeterminateProgressBar { width: 240 }
    }
}
