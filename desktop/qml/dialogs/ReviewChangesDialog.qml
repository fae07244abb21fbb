import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// The last step of the intercom size dialogs: review, then send the size.
Item {
    id: root
    property alias dialog: dialog
    RApplicationStateProxy { id: appState; entityAlias: "appState" }
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }

    function closeStep() { appActions.showReviewIntercomSizeChangesWindow(false) }
    function back() {
        closeStep()
        appActions.showIntercomSizeWindow(true)
    }
    function done() {
        appActions.requestIntercomSizeChange()
        closeStep()
    }
    function typeName(type) {
        if (type === 10) return "HALVO"
        if (type === 14) return "FENDA Engine"
        return "HALVO & FENDA Engine Hybrid"
    }

    ZorvanDialog {
        id: dialog
        cancelButton: cancelButton
        objectName: "reviewChangesDialog"
        title: qsTr("REVIEW YOUR CHANGES")
        dialogWidth: 380
        dialogHeight: 202
        visible: vsModel.isReviewIntercomSizeChangesWindowVisible
        onOpened: doneButton.forceActiveFocus()
        function onClose() { root.closeStep() }
        innerContent: ListView {
            anchors.fill: parent
            anchors.margins: 12
            clip: true
            model: appState.intercomFrameVms
            delegate: Column {
                required property var modelData
                width: ListView.view.width
                spacing: 6
                Text { text: qsTr("Verify Intercom configuration parameters"); textFormat: Text.PlainText; font: Fonts.controlBold; color: Style.textColor.highlighted }
                DialogLine { width: parent.width }
                Row {
                    spacing: 24
                    Column { Text { text: qsTr("INTERCOM TYPE"); textFormat: Text.PlainText; font: Fonts.extraSmallBold; color: Style.textColor.lessImportant }
                        Text { text: root.typeName(modelData ? modelData.newIntercomConfiguration : 0); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.highlighted } }
                    Column { Text { text: qsTr("FRAMES"); textFormat: Text.PlainText; font: Fonts.extraSmallBold; color: Style.textColor.lessImportant }
                        Text { text: modelData ? String(modelData.newFrameSize) : ""; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.highlighted }
                        Text { text: qsTr("from: ") + (modelData ? modelData.previousFrameSize : ""); textFormat: Text.PlainText; font: Fonts.extraSmall; color: Style.textColor.lessImportant } }
                    Column { Text { text: qsTr("PORTS"); textFormat: Text.PlainText; font: Fonts.extraSmallBold; color: Style.textColor.lessImportant }
                        Text { text: modelData ? String(modelData.newPortSize) : ""; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.highlighted }
                        Text { text: qsTr("from: ") + (modelData ? modelData.previousPortSize : ""); textFormat: Text.PlainText; font: Fonts.extraSmall; color: Style.textColor.lessImportant } }
                }
                Grid {
                    columns: 2; columnSpacing: 12
                    Text { text: qsTr("Frame Links:"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                    Text { text: "IFL"; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.highlighted }
                    Text { text: qsTr("Wiring Scheme:"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                    Text { text: qsTr("Ring"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.highlighted }
                    Text { text: qsTr("Redundant Audio:"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                    Text { text: qsTr("Yes"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.highlighted }
                }
            }
        }
        toolbar: Row {
            anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            ToolbarButton { id: backButton; objectName: "backButton"; contentText: qsTr("<< Back"); KeyNavigation.tab: doneButton
                Keys.onReturnPressed: clicked(); onClicked: root.back() }
            ToolbarButton { id: doneButton; objectName: "doneButton"; contentText: qsTr("Done"); important: true; KeyNavigation.tab: cancelButton
                Keys.onReturnPressed: clicked(); onClicked: root.done() }
            ToolbarButton { id: cancelButton; objectName: "cancelButton"; contentText: qsTr("Cancel"); KeyNavigation.tab: backButton
                Keys.onReturnPressed: clicked(); onClicked: root.closeStep() }
        }
    }
}
