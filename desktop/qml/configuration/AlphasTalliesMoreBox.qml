import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// The switch options: names, tallies and more. Each box shows the model's
// flag and change mark and sends its new state.
Column {
    id: root
    property var model: null
    signal focusLeft()
    spacing: 4

    function send(method, value) {
        if (intercomConfigurationActions !== null)
            intercomConfigurationActions[method](value)
    }

    readonly property var sections: [
        { title: qsTr("NAMES"), rows: [
            { text: qsTr("Use input Names"), field: "useInputAlphas", flag: "isUseInputAlphas_changed", method: "setUseInputAlphas",
              tip: qsTr("If enabled, each port can be given a distinct Name for when it is used as an input as opposed to when used as an output, otherwise the same Name is used in both contexts.") },
            { text: qsTr("Enable Unicode Names"), field: "enableUnicodeAlphas", flag: "isEnableUnicodeAlphas_changed", method: "setEnableUnicodeAlphas",
              tip: qsTr("If enabled, the intercom will give each resource a Name consisting of 8 Unicode characters in addition to the 4, 6, and 8 ASCII character Names. This allows for multilingual Names on keypanel devices that also support Unicode Names.") } ] },
        { title: qsTr("TALLIES"), rows: [
            { text: qsTr("For in-use trunk assignments"), field: "generateTalliesForInUseTrunkAssignments", flag: "isGenerateTalliesForInUseTrunkAssignments_changed",
              method: "setTalliesForTrunkAssignments", tip: qsTr("Intercom will generate tallies for in-use trunk assignments.") },
            { text: qsTr("For off-hook BRASK assignments"), field: "generateTalliesForOffHookBRASKAssignments", flag: "isGenerateTalliesForOffHookBRASKAssignments_changed",
              method: "setTalliesForOffHookBraskAssignments", tip: qsTr("Intercom will generate tallies for a BRASK (telephone) port that is actively being used (off-hook).") },
            { text: qsTr("Indefinite tallies for party lines"), field: "generateIndefinitePartyLineTallies", flag: "isGenerateIndefinitePartyLineTallies_changed",
              enabledBy: "generateIndefinitePartyLineTallies_enabled", method: "setTalliesForIndefiniteforPartyLines",
              tip: qsTr("Intercom will generate indefinite tallies for party lines.") },
            { text: qsTr("Snoop tallies"), field: "generateSnoopTallies", flag: "isGenerateSnoopTallies_changed", method: "setTalliesForSnoopTallies",
              tip: qsTr("Enables the generation of snoop tallies indicating that another keypanel is listening to a keypanel without being explicitly called.") } ] },
        { title: qsTr("MORE"), rows: [
            { text: qsTr("Auto listen functions pick up all talk levels"), field: "autoListenFunctionsPickUpAllTalkLevels", flag: "isAutoListenFunctionsPickUpAllTalkLevels_changed",
              method: "setAutoListenFunctionsAllTalkLevels", tip: qsTr("If enabled, the auto listen special assignments (AT, AF, AL, AM and AR) will listen to the assignments on all talk levels, otherwise just the assignment on talk level 1.") },
            { text: qsTr("Force Autonomous Mode when no audio links up"), field: "forceAutonomousModeWhenNoAudioLinksUp", flag: "isForceAutonomousModeWhenNoAudioLinksUp_changed",
              method: "setForceAutonomousModeWhenNoAudioLinksUp", tip: qsTr("Intercom frame will switch to autonomous (standalone) mode if the interframe links fail. Autonomous mode allows communications among ports connected to the same physical frame.") },
            { text: qsTr("Always stack callers in call waiting window"), field: "alwaysStackCallersInCallWaitingWindow", flag: "isAlwaysStackCallersInCallWaitingWindow_changed",
              method: "setAlwaysStackCallersInCallWaitingWindow", tip: qsTr("Allow for multiple callers to be stacked in the call waiting window (CWW).") } ] }
    ]

    Repeater {
        model: root.sections
        Column {
            id: section
            required property var modelData
            spacing: 2
            Text { textFormat: Text.PlainText; text: section.modelData.title; font: Fonts.defaultBold; color: Style.textColor.normal }
            Repeater {
                model: section.modelData.rows
                DialogCheckBox {
                    id: box
                    required property var modelData
                    objectName: "option_" + modelData.field
                    text: modelData.text
                    visible: modelData.enabledBy === undefined || (root.model !== null && !!root.model[modelData.enabledBy])
                    enabled: visible
                    checked: root.model !== null && !!root.model[modelData.field]
                    changed: root.model !== null && !!root.model[modelData.flag]
                    onToggled: root.send(modelData.method, checked)
                    ZorvanToolTip { visible: box.hovered; contentText: box.modelData.tip }
                }
            }
        }
    }
}
