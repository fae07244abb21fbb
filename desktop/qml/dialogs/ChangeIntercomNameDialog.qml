import QtQuick
import QtQuick.Controls
import QtQml.Models
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../scripts/helpfilePaths.js" as Help

// The connected intercom's own name in its four lengths. Closes when the
// intercom is no longer connected.
Item {
    id: root
    // The opener sets the resource, or the matrix index of the resource.
    property int matrixIndex: -1
    property var matrixResource: null
    readonly property bool editable: activeIntercom.isIntercomNameChangeSupported
    property alias dialog: dialog
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RApplicationStateProxy { id: appState; entityAlias: "appState" }

    // The rows come as model data, so they stay owned by the registry.
    Instantiator {
        model: root.matrixIndex >= 0 ? appState.matrixResources : null
        delegate: QtObject { required property var modelData }
        onObjectAdded: function (index, object) {
            if (!root.matrixResource && object.modelData && object.modelData.matrixIndex === root.matrixIndex)
                root.matrixResource = object.modelData
        }
    }

    function closeStep() {
        appActions.clearIntercomNameChanges()
        appActions.showChangeIntercomNameWindow(false)
    }
    function apply() {
        console.log("Apply button clicked")
        applyButton.forceActiveFocus()
        appActions.changeIntercomNames()
    }
    readonly property int connection: appModel.intercomConnectionStatus
    onConnectionChanged: if (connection !== 2) appActions.showChangeIntercomNameWindow(false)
    // A flag left over from a session that is gone opens nothing.
    Component.onCompleted: if (connection !== 2) appActions.showChangeIntercomNameWindow(false)

    component NameInput: InputField {
        property string length: ""
        signal nameChanged(string name)
        width: 200
        horizontalAlignment: TextInput.AlignLeft
        enabled: root.editable
        Keys.onReturnPressed: {}
        Keys.onEnterPressed: {}
        onActiveFocusChanged: if (!activeFocus && !cancelling) nameChanged(text)
    }

    ZorvanDialog {
        id: dialog
        // Apply renames the intercom itself: never the Return default.
        objectName: "changeIntercomNameDialog"
        title: qsTr("CHANGE INTERCOM NAME")
        dialogWidth: 320
        dialogHeight: (activeIntercom.isUnicodeSupported ? 170 : 140) + (entryNotes.visible ? entryNotes.implicitHeight + 6 : 0)
        visible: vsModel.isChangeIntercomNameWindowVisible
        function onClose() { root.closeStep() }
        onEscapePressed: root.closeStep()
        onHelpFilePressed: Help.openIntercomNameHelpFile()
        innerContent: Column {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 6
            Grid {
                columns: 2
                rowSpacing: 6
                columnSpacing: 16
                Text { text: qsTr("SIZE"); textFormat: Text.PlainText; font: Fonts.controlBold; color: Style.textColor.lessImportant }
                Text { text: qsTr("NEW NAME"); textFormat: Text.PlainText; font: Fonts.controlBold; color: Style.textColor.lessImportant }
                Text { text: "4"; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                NameInput { id: alpha4Input; objectName: "alpha4Input"; noteLabel: qsTr("Name 4"); nameLength: 4; text: root.matrixResource ? root.matrixResource.alpha_4 : ""
                    changed: !!root.matrixResource && root.matrixResource.alpha_4_changed
                    onNameChanged: function (name) { appActions.intercomNameAlpha4Changed(name) } }
                Text { text: "6"; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                NameInput { id: alpha6Input; objectName: "alpha6Input"; noteLabel: qsTr("Name 6"); nameLength: 6; text: root.matrixResource ? root.matrixResource.alpha_6 : ""
                    changed: !!root.matrixResource && root.matrixResource.alpha_6_changed
                    onNameChanged: function (name) { appActions.intercomNameAlpha6Changed(name) } }
                Text { text: "8"; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                NameInput { id: alpha8Input; objectName: "alpha8Input"; noteLabel: qsTr("Name 8"); nameLength: 8; text: root.matrixResource ? root.matrixResource.alpha_8 : ""
                    changed: !!root.matrixResource && root.matrixResource.alpha_8_changed
                    onNameChanged: function (name) { appActions.intercomNameAlpha8Changed(name) } }
                Text { visible: activeIntercom.isUnicodeSupported; text: qsTr("8 UNICODE"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                NameInput { visible: activeIntercom.isUnicodeSupported; id: alpha8UInput; objectName: "alpha8UInput"; noteLabel: qsTr("Name 8U"); nameLength: 8; asciiOnly: false
                    text: root.matrixResource ? root.matrixResource.alpha_8U : ""
                    changed: !!root.matrixResource && root.matrixResource.alpha_8U_changed
                    onNameChanged: function (name) { appActions.intercomNameAlpha8UChanged(name) } }
            }
            // What the fields left out of what was typed, in words.
            EntryNotes { id: entryNotes; width: parent.width; fields: [alpha4Input, alpha6Input, alpha8Input, alpha8UInput] }
        }
        toolbar: Row {
            anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            ToolbarButton { id: applyButton; objectName: "applyButton"; contentText: qsTr("Apply"); important: true; enabled: root.editable; onClicked: root.apply() }
            ToolbarButton { objectName: "cancelButton"; contentText: qsTr("Cancel"); onClicked: root.closeStep() }
        }
    }
}
