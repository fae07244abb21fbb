import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// The bridge's test of the pending frame mapping; opening it checks the last
// result (asking for a test when none is known).
ZorvanDialog {
    id: root
    objectName: "frameSetupTestDialog"
    title: qsTr("FRAME SETUP VALIDITY TEST")
    dialogWidth: 420
    dialogHeight: 70
    RIntercomFrameSetupViewModelProxy { id: setup; entityAlias: "intercomFrameSetupVm" }
    RFileModeModelProxy { id: fileMode; entityAlias: "fileModeModel" }
    // 6: the test asked for has not come back yet. 255: no test was made,
    // which passes only for a file (there is no matrix to test against).
    readonly property bool pending: setup.testResult === 6
    readonly property bool untested: setup.testResult === 255 && !fileMode.isInFileMode
    readonly property bool failed: (setup.testResult >= 3 && setup.testResult <= 5) || untested
    onOpened: {
        intercomFrameSetupActions.checkTestResult()
        button.forceActiveFocus()
    }
    // A test asked for on opening that comes back while the dialog is open
    // is checked too, so that a passing mapping can be applied at once.
    Connections {
        target: setup
        function onTestResultChanged() {
            if (root.opened && setup.testResult !== 6)
                intercomFrameSetupActions.checkTestResult()
        }
    }
    onEscapePressed: close()
    onReturnEnterPressed: close()
    function resultText(result) {
        switch (result) {
        case 1: return qsTr("The Frame Mapping is valid and the intercom will reboot.")
        case 2: return qsTr("The Frame Mapping is valid and the intercom needs to reboot.")
        case 3: return qsTr("Test failed!\nThe Frame Mapping is not valid because the current intercom is not included.")
        case 4: return qsTr("Test failed!\nThe Frame Mapping is not valid because a redundant frame is not licensed for intelligent redundancy.")
        case 5: return qsTr("Test failed!\nThe Frame Mapping is not valid because a core frame is not guarded.")
        case 6: return qsTr("Testing the Frame Mapping...")
        case 255:
            if (root.untested)
                return qsTr("Not tested!\nThe intercom gave no test result, so the Frame Mapping cannot be applied.")
            return qsTr("The Frame Mapping is valid.")
        default: return qsTr("The Frame Mapping is valid.")
        }
    }
    innerContent: Row {
        anchors { fill: parent; margins: 12 }
        spacing: 8
        Text { objectName: "resultMark"; text: root.pending ? "\u2026" : (root.failed ? "\u2717" : "\u2713"); font: Fonts.defaultBold
            color: root.pending ? Style.textColor.normal : (root.failed ? Style.textColor.error : Style.connectionSuccessfulText) }
        Text { objectName: "resultText"; width: 360; wrapMode: Text.Wrap; textFormat: Text.PlainText; text: root.resultText(setup.testResult); font: Fonts.defaultFont; color: Style.textColor.normal }
    }
    toolbar: ActionButton {
        id: button
        objectName: "closeButton"
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        width: 80; height: 26; text: root.failed ? qsTr("Ok") : qsTr("Close")
        onClicked: root.close()
    }
}
