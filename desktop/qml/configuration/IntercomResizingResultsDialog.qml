import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "Usage.js" as Usage

// The bridge's test of the pending configuration. Opening it asks for the
// test, and every new result is checked again, so a pass enables Apply.
ZorvanDialog {
    id: root
    objectName: "intercomResizingResultsDialog"
    title: qsTr("INTERCOM RESIZING TEST RESULTS")
    dialogWidth: 520
    dialogHeight: cfg.testResult < 3 && figuresKnown ? 250 : 90

    RIntercomConfigurationModelProxy { id: cfg; entityAlias: "intercomConfigurationModel" }
    // Figures come only with a sizing answer of the intercom; one that sizes
    // nothing (a simulated intercom, a file) leaves them all 0.
    readonly property bool figuresKnown: cfg.ramUsage !== 0 || cfg.ramAvailable !== 0 || cfg.flashUsage !== 0
        || cfg.flashAvailable !== 0 || cfg.currentPoolSize !== 0 || cfg.newPoolSize !== 0 || cfg.currentAllocated !== 0

    function check() {
        intercomConfigurationActions.checkIfValid()
    }
    function resultText(result, pending) {
        // No result is held until the bridge answers.
        if (pending)
            return qsTr("Testing the configuration...")
        switch (result) {
        case 0: return qsTr("The Intercom may be resized.")
        case 1: return qsTr("Test failed! The intercom may not be resized. The configuration requires more RAM than is available.")
        case 2: return qsTr("Test failed! The intercom may not be resized. The configuration requires more flash memory than is available.")
        case 4: return qsTr("Test failed! The intercom may not be resized. The configuration has one or more invalid parameters.")
        default: return qsTr("Test failed! The intercom may not be resized. The configuration failed for an unrecognized reason.")
        }
    }
    // Before its first frame, so that no frame shows a result not held.
    onAboutToShow: check()
    Connections {
        target: cfg
        function onTestResultChanged() { if (root.opened) root.check() }
    }
    onEscapePressed: close()
    onReturnEnterPressed: close()

    component Figures: Column {
        id: figures
        property string heading
        property var lines: []
        spacing: 2
        Text { textFormat: Text.PlainText; text: figures.heading; font: Fonts.defaultBold; color: Style.textColor.normal }
        Repeater {
            model: figures.lines
            Row { spacing: 8
                Text { width: 130; textFormat: Text.PlainText; text: modelData.label; font: Fonts.control; color: Style.textColor.description }
                Text { visible: modelData.usage === undefined; textFormat: Text.PlainText; text: modelData.value; font: Fonts.control; color: Style.textColor.normal }
                UsageFigure { visible: modelData.usage !== undefined; text: modelData.value; usage: modelData.usage === undefined ? 0 : modelData.usage } }
        }
    }

    innerContent: Column {
        anchors { fill: parent; margins: 12 }
        spacing: 10
        Row { spacing: 8
            Text { text: cfg.isTestPending ? "" : (cfg.testResult === 0 ? "\u2713" : "\u2717"); font: Fonts.defaultBold
                color: cfg.testResult === 0 ? Style.connectionSuccessfulText : Style.textColor.error }
            Text { objectName: "resultText"; width: 460; wrapMode: Text.Wrap; textFormat: Text.PlainText; text: root.resultText(cfg.testResult, cfg.isTestPending); font: Fonts.defaultFont; color: Style.textColor.normal } }
        Text {
            objectName: "figuresUnknownText"
            visible: cfg.testResult < 3 && !cfg.isTestPending && !root.figuresKnown
            width: 460; wrapMode: Text.Wrap; textFormat: Text.PlainText
            text: qsTr("This intercom reports no memory figures: the RAM, flash and name storage the configuration needs are not known.")
            font: Fonts.control; color: Style.textColor.description
        }
        Row {
            objectName: "memoryPanels"
            visible: cfg.testResult < 3 && root.figuresKnown
            spacing: 20
            Column { spacing: 8
                Figures { heading: qsTr("OPERATING MEMORY (RAM)")
                    lines: [{ label: qsTr("Amount required"), value: Usage.kilobytes(cfg.ramUsage) },
                            { label: qsTr("Amount available"), value: Usage.kilobytes(cfg.ramAvailable) },
                            { label: qsTr("Usage"), value: Usage.percent(cfg.ramUsage, cfg.ramAvailable) + " %", usage: Usage.percent(cfg.ramUsage, cfg.ramAvailable) }] }
                Figures { heading: qsTr("CONFIGURATION MEMORY (FLASH)")
                    lines: [{ label: qsTr("Amount required"), value: Usage.kilobytes(cfg.flashUsage) },
                            { label: qsTr("Amount available"), value: Usage.kilobytes(cfg.flashAvailable) },
                            { label: qsTr("Usage"), value: Usage.percent(cfg.flashUsage, cfg.flashAvailable) + " %", usage: Usage.percent(cfg.flashUsage, cfg.flashAvailable) }] } }
            Figures { heading: qsTr("REMOTE NAME STORAGE")
                lines: [{ label: qsTr("Current # of Names"), value: String(cfg.currentAllocated) },
                        { label: qsTr("Current Pool Size"), value: String(cfg.currentPoolSize) },
                        { label: qsTr("Usage"), value: Usage.percent(cfg.currentAllocated, cfg.currentPoolSize) + " %", usage: Usage.percent(cfg.currentAllocated, cfg.currentPoolSize) },
                        { label: qsTr("New Pool Size"), value: String(cfg.newPoolSize) },
                        { label: qsTr("Usage"), value: Usage.percent(cfg.currentAllocated, cfg.newPoolSize) + " %", usage: Usage.percent(cfg.currentAllocated, cfg.newPoolSize) }] }
        }
    }
    toolbar: ActionButton {
        objectName: "closeButton"
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        width: 80; height: 26; text: qsTr("Close")
        onClicked: root.close()
    }
}
