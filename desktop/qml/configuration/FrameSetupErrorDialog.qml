import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// The bridge's warnings about redundant frames, one line each.
ZorvanDialog {
    id: root
    objectName: "frameSetupErrorDialog"
    title: qsTr("WARNING")
    dialogWidth: 460
    dialogHeight: Math.max(60, list.count * 22 + 20)
    property var warnings: null
    onOpened: okButton.forceActiveFocus()
    onEscapePressed: close()
    onReturnEnterPressed: close()
    function warningText(w) {
        const letter = String.fromCharCode(64 + w.redundantFrameIndex + 1)
        switch (w.redundantWarning) {
        case 1: return qsTr("Redundant Frame ") + letter + qsTr(" is not guarding any Core frames.")
        case 2: return qsTr("Redundant Frame ") + letter + qsTr(" is not licensed for Intelligent Redundancy.")
        case 3: return qsTr("Redundant Frame ") + letter + qsTr(" cannot guard Core Frame ") + (w.coreFrameIndex + 1)
                       + qsTr(" because it is licensed for fewer ports.")
        default: return ""
        }
    }
    innerContent: ListView {
        id: list
        objectName: "warningList"
        anchors { fill: parent; margins: 10 }
        model: root.warnings
        delegate: Row {
            required property var modelData
            spacing: 6
            height: 22
            Text { text: "\u26a0"; font: Fonts.defaultFont; color: Style.textColor.error }
            Text { objectName: "warningText"; textFormat: Text.PlainText; text: root.warningText(modelData); font: Fonts.defaultFont; color: Style.textColor.normal }
        }
    }
    toolbar: ActionButton {
        id: okButton
        objectName: "okButton"
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        width: 80; height: 26; text: qsTr("OK")
        onClicked: root.close()
    }
}
