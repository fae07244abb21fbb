import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// The switch options: names, tallies and more. Each box shows the model's
// flag and change mark and sends its new state. Up and Down move between the
// boxes of a section; Tab and Backtab move between sections, and Tab from the
// last one leaves the box (focusLeft).
Column {
    id: root
    property var model: null
    signal focusLeft()
    readonly property Item lastSectionEntry: sections.count > 0 && sections.itemAt(sections.count - 1) ? sections.itemAt(sections.count - 1).entry : null
    spacing: 4

    // The shown boxes of section s, in order.
    function boxesOf(s) {
        const section = sections.itemAt(s)
        const found = []
        for (let i = 0; section && i < section.count; ++i) {
            const box = section.box(i)
            if (box && box.visible && box.enabled)
                found.push(box)
        }
        return found
    }
    function moveInSection(s, box, step) {
        const boxes = boxesOf(s)
        const at = boxes.indexOf(box) + step
        if (at >= 0 && at < boxes.length)
            boxes[at].forceActiveFocus(step > 0 ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
    function moveToSection(s, forward) {
        for (let next = s + (forward ? 1 : -1); next >= 0 && next < sections.count; next += forward ? 1 : -1) {
            const boxes = boxesOf(next)
            if (boxes.length > 0) {
                boxes[0].forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                return
            }
        }
        if (forward) {
            focusLeft()
        } else {
            const first = boxesOf(s)[0]
            const before = first ? first.nextItemInFocusChain(false) : null
            if (before) before.forceActiveFocus(Qt.BacktabFocusReason)
        }
    }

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
        id: sections
        model: root.sections
        Column {
            id: section
            required property var modelData
            required property int index
            readonly property int count: rows.count
            readonly property Item entry: root.boxesOf(index)[0] || null
            function box(i) { return rows.itemAt(i) }
            spacing: 2
            Text { textFormat: Text.PlainText; text: section.modelData.title; font: Fonts.defaultBold; color: Style.textColor.normal }
            Repeater {
                id: rows
                model: section.modelData.rows
                DialogCheckBox {
                    id: box
                    required property var modelData
                    required property int index
                    // A section is one Tab stop: its first box.
                    activeFocusOnTab: index === 0
                    Keys.onUpPressed: root.moveInSection(section.index, box, -1)
                    Keys.onDownPressed: root.moveInSection(section.index, box, 1)
                    Keys.onTabPressed: root.moveToSection(section.index, true)
                    Keys.onBacktabPressed: root.moveToSection(section.index, false)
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
