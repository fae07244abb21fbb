import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// The Options page: keys and pages per port, talk layers, IFB priority, key
// labels and remote gains, then the switch options.
Item {
    id: root
    // Where Tab enters and leaves the page (the dialog's own order around it).
    readonly property Item firstItem: keysPerPort.combo
    readonly property Item lastItem: switches.lastSectionEntry
    property Item enteredFrom: null
    property Item leftTo: null
    implicitWidth: 760
    implicitHeight: 440

    RIntercomConfigurationModelProxy { id: cfg; entityAlias: "intercomConfigurationModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }

    function send(method, value) {
        if (intercomConfigurationActions !== null)
            intercomConfigurationActions[method](value)
    }

    // Setup pages from keys / 16 up to 15, changed at the head of the list only.
    ListModel { id: pages }
    function rebuildPages() {
        const first = Math.max(1, Math.floor(cfg.keysPerPort / 16))
        while (pages.count > 0 && pages.get(0).value < first)
            pages.remove(0)
        if (pages.count === 0)
            for (let n = Math.max(first, 1); n <= 15; ++n) pages.append({ value: n, text: String(n) })
        while (pages.count > 0 && pages.get(0).value > first)
            pages.insert(0, { value: pages.get(0).value - 1, text: String(pages.get(0).value - 1) })
    }
    Connections { target: cfg; function onKeysPerPortChanged() { root.rebuildPages() } }
    Component.onCompleted: rebuildPages()

    component Choice: Row {
        id: choice
        property string label
        property var items
        property int value
        property bool isChanged
        property string tip
        property string method
        property bool onActivatedOnly: false
        property Item backtabTo: null
        property alias combo: box
        spacing: 8
        Text { width: 150; height: 24; verticalAlignment: Text.AlignVCenter; textFormat: Text.PlainText; text: choice.label; font: Fonts.control; color: Style.textColor.normal }
        ZorvanComboBox {
            id: box
            objectName: "choice_" + choice.method
            width: 100; height: 24
            model: choice.items
            textRole: "text"
            changed: choice.isChanged
            // A value the intercom has not reported is said to be unknown,
            // not left as an empty box.
            displayText: currentIndex < 0 ? qsTr("not known") : currentText
            Keys.onBacktabPressed: function (event) {
                if (choice.backtabTo) choice.backtabTo.forceActiveFocus(Qt.BacktabFocusReason)
                else event.accepted = false
            }
            currentIndex: {
                for (let i = 0; i < count; ++i)
                    if (String(textAt(i)) === String(choice.value)) return i
                return -1
            }
            onActivated: function (i) {
                if (choice.onActivatedOnly)
                    console.log("OnActivated currentText = " + textAt(i))
                else
                    console.log("Setting to " + textAt(i))
                if (intercomConfigurationActions !== null)
                    intercomConfigurationActions[choice.method](parseInt(textAt(i)))
            }
            ZorvanToolTip { visible: box.hovered
                contentText: box.currentIndex < 0 ? qsTr("The intercom has not reported this value.") + "\n" + choice.tip : choice.tip }
        }
    }

    component Number: Row {
        id: number
        property string label
        property int limit
        property int value
        property bool isChanged
        property string tip
        property string headline
        property string method
        spacing: 8
        Text { width: 150; height: 24; verticalAlignment: Text.AlignVCenter; textFormat: Text.PlainText; text: number.label; font: Fonts.control; color: Style.textColor.normal }
        InputField {
            id: field
            width: 64; height: 24
            text: number.value
            changed: number.isChanged
            validator: IntValidator { bottom: 0; top: number.limit }
            invalid: !acceptableInput
            onActiveFocusChanged: {
                if (activeFocus) oldText = text
                else if (!acceptableInput) text = number.value
            }
            onEditingFinished: {
                if (cancelling) { text = oldText; return }
                if (acceptableInput)
                    intercomConfigurationActions[number.method](parseInt(text))
            }
            MouseArea { id: hover; anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.NoButton }
            ZorvanToolTipValueHeadline { visible: hover.containsMouse || field.invalid; delay: 150; contentText: number.tip; headline: number.headline }
        }
    }

    function itemsOf(values) {
        return values.map(function (v) { return { text: String(v) } })
    }

    Column {
        anchors { left: parent.left; top: parent.top; margins: 12 }
        spacing: 6
        Text { text: qsTr("KEY ASSIGNMENTS"); font: Fonts.defaultBold; color: Style.textColor.normal }
        Choice { id: keysPerPort; backtabTo: root.enteredFrom
            label: qsTr("Keys per Port"); items: root.itemsOf([64, 96, 128]); value: cfg.keysPerPort; isChanged: cfg.isKeysPerPort_changed
            tip: qsTr("Number of active key assignments per port."); method: "setKeysPerPort" }
        Choice { label: qsTr("Setup Pages per Port"); items: pages; value: cfg.setupPagesPerPort; isChanged: cfg.isSetupPagesPerPort_changed
            onActivatedOnly: true; tip: qsTr("Number of setup pages (active and inactive) associated with each port."); method: "setSetupPagesPerPort" }
        Choice { label: qsTr("Talk Layers"); items: root.itemsOf([2, 3, 4]); value: cfg.talkLevelCount; isChanged: cfg.istalkLevelCount_changed
            tip: qsTr("Maximum number of talk assignments per key."); method: "setTalkLevels" }
        Choice { label: qsTr("Maximum IFB Priority"); items: root.itemsOf([1, 2, 3, 4, 5, 6, 7, 8]); value: cfg.maximumIfbPriority
            isChanged: cfg.isMaximumIfbPriority_changed; method: "setMaximumIfbPriority"
            tip: qsTr("The highest IFB priority that can be assigned to a keypanel (port). If more than 1 keypanel calls an IFB, the caller with the highest priority is connected.") }
        Text { text: qsTr("KEY LABELS"); font: Fonts.defaultBold; color: Style.textColor.normal }
        Number { label: qsTr("Panels with Key Labels"); limit: activeIntercom.portCount; value: cfg.panelsWithKeyLabelsCount
            isChanged: cfg.isPanelsWithKeyLabelsCount_changed; method: "setPanelsWithKeyLabels"
            tip: qsTr("Maximum number of keypanels (ports) which can have key labels enabled."); headline: qsTr("0 to ") + activeIntercom.portCount + qsTr("\nDefault: 0") }
        Number { label: qsTr("Key Labels per Panel"); limit: 96; value: cfg.keyLabelsPerPanelCount
            isChanged: cfg.isKeyLabelsPerPanelCount_changed; method: "setKeyLabelsPerPanel"
            tip: qsTr("Number of key labels per keypanel."); headline: qsTr("0 to ") + (cfg.setupPagesPerPort * 16) + qsTr("\nDefault: 0") }
        Text { text: qsTr("REMOTE ASSIGNMENT GAINS"); font: Fonts.defaultBold; color: Style.textColor.normal }
        Number { label: qsTr("Panels with Gains"); limit: activeIntercom.portCount; value: cfg.panelsWithGainsCount
            isChanged: cfg.ispanelsWithGainsCount_changed; method: "setPanelsWithRemoteGains"
            tip: qsTr("Maximum number of keypanels (ports) which can have remote assignment gains enabled."); headline: qsTr("Value: 0 to ") + activeIntercom.portCount + qsTr("\nDefault: 0") }
        Number { label: qsTr("Gains per Panel"); limit: 128; value: cfg.remoteVolumesPerPortCount
            isChanged: cfg.isRemoteVolumesPerPortCount_changed; method: "setRemoteGainsPerPanel"
            tip: qsTr("Maximum number of remote assignment gains per keypanel (port)."); headline: qsTr("Value: 0 to 128\nDefault: 0") }
    }
    AlphasTalliesMoreBox {
        id: switches
        anchors { right: parent.right; top: parent.top; margins: 12 }
        width: 340
        model: cfg
        onFocusLeft: if (root.leftTo) root.leftTo.forceActiveFocus(Qt.TabFocusReason)
    }
}
