import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "../controls"

// Confirms a key assignment the bridge warned about (a trunk port, a TAV-4186
// port or both). Proceed resends the key change with force; closing clears
// the dialog's flag and both warnings.
ZorvanDialog {
    id: root
    defaultButton: proceedButton
    // It answers a key change: the next name and Return may already be on their way.
    opensByItself: true
    readonly property string trunkText: qsTr("You are about to assign a Trunk port to this key.\nUsing this assignment may interfere with trunking operations.")
    readonly property string tavText: qsTr("You are about to assign a TAV-4186 port to this key.")
    readonly property bool trunk: warnings.isTrunkWarning
    readonly property bool tav: warnings.isTav4186Warning

    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RApplicationStateProxy { id: appState; entityAlias: "appState" }
    RSpecialAssignmentKeyChangeViewModelProxy { id: warnings; entityAlias: "specialAssignmentKeyChangeVm" }

    visible: vsModel.isSpecialKeyAssignmentDialogVisible
    dialogWidth: 420
    dialogHeight: 150
    title: trunk && tav ? qsTr("TRUNK / TAV PORT ASSIGNMENT")
                        : (trunk ? qsTr("TRUNK PORT ASSIGNMENT") : (tav ? qsTr("TAV PORT ASSIGNMENT") : ""))
    readonly property string text: trunk && tav ? trunkText + "\n\n" + tavText : (tav ? tavText : (trunk ? trunkText : qsTr("You are about to assign a Trunk port to this key.")))

    function onClose() {
        appActions.showSpecialAssignmentDialog(false)
        specialAssignmentActions.clearWarningType()
        close()
    }
    function proceed() {
        specialAssignmentActions.assignSpecialKey()
        onClose()
    }
    onEscapePressed: onClose()

    innerContent: Row {
        spacing: 12
        padding: 12
        // The yellow attention triangle.
        Text { text: "\u26A0"; font.pixelSize: 30; color: Style.updateColor }
        Text {
            objectName: "warningText"
            width: 340
            textFormat: Text.PlainText
            text: root.text
            wrapMode: Text.WordWrap
            font: Fonts.defaultFont
            color: Style.textColor.normal
        }
    }
    toolbar: Row {
        anchors.right: parent ? parent.right : undefined
        anchors.rightMargin: 12
        spacing: 8
        layoutDirection: root.isMacPlatform ? Qt.RightToLeft : Qt.LeftToRight
        ActionButton { id: proceedButton; objectName: "proceedButton"; text: qsTr("Proceed"); onClicked: root.proceed() }
        ActionButton { objectName: "cancelButton"; text: qsTr("Cancel"); onClicked: root.onClose() }
    }
}
