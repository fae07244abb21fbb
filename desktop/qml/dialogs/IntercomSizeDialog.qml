import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../configuration"

// Second step of a size change: the number of frames and the ports of each
// frame, on the client-side preview only.
ZorvanDialog {
    id: root
    defaultButton: reviewButton
    objectName: "intercomSizeDialog"
    title: qsTr("INTERCOM SIZE")
    dialogWidth: 640
    dialogHeight: 320

    RApplicationStateProxy { id: appState; entityAlias: "appState" }

    function dispatch(object, method) {
        object[method].apply(object, Array.prototype.slice.call(arguments, 2))
    }
    function onClose() {
        close()
        dispatch(appActions, "showIntercomSizeWindow", false)
    }
    onEscapePressed: onClose()
    Component.onCompleted: open()

    innerContent: Repeater {
        model: appState.intercomFrameVms
        Item {
            id: page
            required property var modelData
            readonly property var vm: modelData
            readonly property int type: vm.newIntercomConfiguration
            readonly property var cloudPositions: [qsTr("Unknown"), qsTr("Frame #1"), qsTr("Frame #2"), qsTr("Frame #3"), qsTr("Frame #4"),
                                                   qsTr("Frame #5"), qsTr("Frame #6"), qsTr("Frame #7"), qsTr("Frame #8"), qsTr("Frame #9")]
            width: root.dialogWidth
            height: root.dialogHeight
            Column {
                id: left
                x: 12; y: 12
                width: 200
                spacing: 8
                Text { text: qsTr("Select the number of Frames"); font: Fonts.defaultBold; color: Style.textColor.normal }
                Row {
                    visible: page.type !== 14
                    spacing: 8
                    Text { height: 24; verticalAlignment: Text.AlignVCenter; text: qsTr("HALVO:"); font: Fonts.control; color: Style.textColor.normal }
                    ZorvanComboBox {
                        objectName: "frameCountChoice"
                        width: 70; height: 24
                        model: [1, 2, 3, 4, 5, 6, 7, 8]
                        changed: page.vm.frameSize_changed
                        currentIndex: page.type === 15 ? page.vm.newFrameSize - 2 : page.vm.newFrameSize - 1
                        onActivated: function (i) { root.dispatch(intercomConfigurationActions, "resizeFrameCount", i + 1, page.type) }
                    }
                }
                Row {
                    visible: page.type === 14 || page.type === 15
                    spacing: 8
                    Text { text: qsTr("FENDA Engine:"); font: Fonts.control; color: Style.textColor.normal }
                    Text {
                        objectName: "cloudPosition"
                        textFormat: Text.PlainText
                        text: "1 (" + page.cloudPositions[Math.max(0, Math.min(9, frames.cloudPosition))] + ")"
                        font: Fonts.control; color: Style.textColor.normal
                    }
                }
            }
            IntercomSizeFrameListView {
                id: frames
                anchors { left: left.right; right: parent.right; top: parent.top; bottom: parent.bottom; margins: 12 }
                viewModel: page.vm
            }
        }
    }
    toolbar: Row {
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        spacing: 8
        ActionButton { objectName: "backButton"; width: 80; height: 26; text: qsTr("<< Back")
            onClicked: { root.onClose(); root.dispatch(appActions, "showNewIntercomSizeWindow", true) } }
        ActionButton { id: reviewButton; objectName: "reviewButton"; width: 110; height: 26; text: qsTr("Review Changes")
            onClicked: { root.onClose(); root.dispatch(appActions, "showReviewIntercomSizeChangesWindow", true) } }
        ActionButton { objectName: "cancelButton"; width: 80; height: 26; text: qsTr("Cancel"); onClicked: root.onClose() }
    }
}
