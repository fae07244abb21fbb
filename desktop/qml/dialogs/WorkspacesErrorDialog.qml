import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// Names a workspace that could not be restored.
ZorvanDialog {
    id: root
    objectName: "workspacesErrorDialog"
    title: qsTr("WORKSPACE LOADING ERROR")
    dialogWidth: 340
    dialogHeight: 60

    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }

    function onClose() {
        close()
        appActions.setWorkspacesNameError("")
        appActions.showWorkspacesErrorDialog(false)
    }
    onEscapePressed: onClose()
    onReturnEnterPressed: onClose()
    Component.onCompleted: open()

    innerContent: Text {
        objectName: "workspaceErrorText"
        anchors { fill: parent; margins: 12 }
        text: qsTr("Workspace %1 failed to open.").arg(vsModel.workspaceNameError)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Fonts.defaultFont
        color: Style.textColor.normal
    }
    toolbar: ActionButton {
        objectName: "okButton"
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        text: qsTr("OK"); width: 80; height: 26
        onClicked: root.onClose()
    }
}
