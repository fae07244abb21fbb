import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../configuration"

// First step of a size change: the intercom type of the new size.
ZorvanDialog {
    id: root
    defaultButton: nextButton
    objectName: "newIntercomSizeDialog"
    title: qsTr("NEW INTERCOM SIZE")
    dialogWidth: 360
    dialogHeight: 110

    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    RIntercomFrameViewModelProxy { id: frameVm; entityAlias: "intercomFrameVm" }

    readonly property int type: activeIntercom.intercomType
    readonly property bool framesOnly: type === 10 || type === 11
    readonly property bool hybridWithoutCloud: type === 15 && !frameVm.isCloud
    readonly property bool hybridWithCloud: type === 15 && frameVm.isCloud
    readonly property bool cloudEngine: type === 14
    readonly property int chosenType: first.checked ? (framesOnly ? 10 : 14) : (second.checked ? 15 : 14)

    function dispatch(object, method) {
        object[method].apply(object, Array.prototype.slice.call(arguments, 2))
    }
    function onClose() {
        close()
        dispatch(appActions, "showNewIntercomSizeWindow", false)
    }
    onEscapePressed: onClose()
    readonly property bool firstShown: framesOnly || cloudEngine || hybridWithCloud
    readonly property bool secondShown: hybridWithCloud || hybridWithoutCloud
    // The first type starts chosen whenever it is offered: read from what
    // offers it, since nothing of the dialog is visible before it opens.
    onOpened: {
        first.checked = firstShown
        second.checked = !firstShown && secondShown
    }
    Component.onCompleted: open()

    innerContent: Column {
        anchors { fill: parent; margins: 12 }
        spacing: 8
        Text { text: qsTr("Select Intercom Type"); font: Fonts.defaultBold; color: Style.textColor.normal }
        IntercomConfigurationRadioButton {
            id: first
            objectName: "firstTypeButton"
            text: root.framesOnly ? qsTr("HALVO") : qsTr("FENDA Engine")
            visible: root.firstShown
        }
        IntercomConfigurationRadioButton {
            id: second
            objectName: "hybridTypeButton"
            text: qsTr("HALVO & FENDA Engine Hybrid")
            visible: root.secondShown
        }
    }
    toolbar: Row {
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        spacing: 8
        // Declared in the order they stand, which Tab follows.
        layoutDirection: root.isMacPlatform ? Qt.RightToLeft : Qt.LeftToRight
        ActionButton {
            id: nextButton; objectName: "nextButton"
            width: 80; height: 26; text: qsTr("Next >>")
            enabled: first.checked || second.checked
            onClicked: {
                const type = root.chosenType
                root.dispatch(intercomConfigurationActions, "changeIntercomType", type)
                root.dispatch(intercomConfigurationActions, "loadLiveFrames", type)
                root.onClose()
                root.dispatch(appActions, "showIntercomSizeWindow", true)
            }
        }
        ActionButton { objectName: "cancelButton"; width: 80; height: 26; text: qsTr("Cancel"); onClicked: root.onClose() }
    }
}
