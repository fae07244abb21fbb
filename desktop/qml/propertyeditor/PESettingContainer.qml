import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// The per-port settings, each row shown when the port offers it.
Rectangle {
    id: root
    required property var portModel
    required property Item outsideTabTarget
    property alias doNotInterruptToggleTab: doNotInterrupt

    function flag(name) { return !!portModel && !!portModel[name] }
    readonly property int portIndex: portModel ? portModel.portIndex : -1
    readonly property var rows: [doNotInterrupt, privacy, mirroring, keyLabels, remoteGains, forceTone, priority, brask, dialOut]
    function nextRow(from) {
        for (var i = from + 1; i < rows.length; ++i)
            if (rows[i].visible)
                return rows[i]
        return null
    }
    readonly property bool lastRowsShown: dialOut.visible || brask.visible

    // The level list of the priority call volume, by level number.
    readonly property var levels: {
        var gains = ["+6.0", "+5.0", "+4.0", "+3.0", "+2.0", "+1.0", "+0.0", "-1.0", "-2.0", "-3.0", "-4.0", "-5.0",
                     "-6.0", "-7.0", "-8.0", "-9.0", "-10.0", "-12.0", "-15.0", "-18.0", "-21.0", "-24.0", "-30.0",
                     "-36.0", "-48.0", "-64.0", "-80.0"]
        var texts = []
        for (var i = 0; i < gains.length; ++i)
            texts.push(gains[i] + " " + qsTr("dB"))
        texts.push(qsTr("Mute"))
        return texts
    }
    function chooseLevel(level) {
        if (!portModel)
            return
        if (!portModel.priorityCallVolumeEnabled)
            propertyEditorActions.changePriorityCallVolumeEnabled(portIndex, true)
        propertyEditorActions.changePriorityCallVolumeGain(portIndex, level)
    }

    component SettingRow: PEToggleRow {
        id: row
        property string key: ""
        property int rowIndex: 0
        property string toolTipText: ""
        width: 220
        visible: root.flag(key + "_visible")
        checked: root.flag(key)
        changed: root.flag(key + "_changed")
        KeyNavigation.down: root.nextRow(rowIndex)
        HoverHandler { id: hover }
        ZorvanToolTip { visible: hover.hovered; contentText: row.toolTipText }
    }
    component Divider: Column {
        width: 220
        Item { width: 1; height: 2 }
        Rectangle { width: parent.width; height: 1; color: Style.menuDividerColor }
        Item { width: 1; height: 2 }
    }

    color: Style.propertyEditor.optionBackground
    clip: true
    implicitHeight: column.implicitHeight
    implicitWidth: 220 + 8

    Column {
        id: column
        width: 220
        y: bar.needed ? -bar.position * height : 0

        SettingRow {
            id: doNotInterrupt
            objectName: "doNotInterruptRow"
            rowIndex: 0
            key: "doNotInterruptEnabled"
            text: qsTr("Do Not Interrupt")
            imageSourceOn: "doNotInterruptGreen.png"
            imageSourceOff: "doNotInterruptGray.png"
            toolTipText: qsTr("Point to point callers to this keypanel must wait for an in-progress call to finish")
            onToggled: (toggleState) => propertyEditorActions.changeDoNotInterrupt(root.portIndex, toggleState)
        }
        SettingRow {
            id: privacy
            objectName: "keypanelPrivacyRow"
            rowIndex: 1
            key: "keyPanelPrivacyEnabled"
            text: qsTr("Keypanel Privacy")
            imageSourceOn: "keypanelPrivacyGreen.png"
            imageSourceOff: "keypanelPrivacyGray.png"
            toolTipText: qsTr("Prevent eavesdropping from other keypanels")
            onToggled: (toggleState) => propertyEditorActions.changeKeypanelPrivacy(root.portIndex, toggleState)
        }
        SettingRow {
            id: mirroring
            objectName: "keypanelMirroringRow"
            rowIndex: 2
            key: "keyPanelMirroringEnabled"
            text: qsTr("Keypanel Mirroring")
            imageSourceOn: "keypanelMirroringGreen.png"
            imageSourceOff: "keypanelMirroringGray.png"
            toolTipText: qsTr("Allow this keypanel to takeover and mirror other keypanels")
            onToggled: (toggleState) => propertyEditorActions.changeKeypanelMirroring(root.portIndex, toggleState)
        }
        SettingRow {
            id: keyLabels
            objectName: "keyLabelsRow"
            rowIndex: 3
            key: "keyLabelsEnabled"
            text: qsTr("Use Key Labels on display")
            imageSourceOn: "keypanelLabelsGreen.png"
            imageSourceOff: "keypanelLabelsGray.png"
            toolTipText: qsTr("Show key labels instead of names on keypanel display")
            onToggled: (toggleState) => propertyEditorActions.changeKeyLabelsEnabled(root.portIndex, toggleState)
        }
        Divider {
            objectName: "keyLabelsDivider"
            visible: remoteGains.visible || forceTone.visible || priorityFrame.visible
        }
        SettingRow {
            id: remoteGains
            objectName: "remoteAssignmentGainsRow"
            rowIndex: 4
            key: "remoteAssignmentGainsEnabled"
            text: qsTr("Remote Assignment Gains")
            imageSourceOn: "remoteAssignmentGainsGreen.png"
            imageSourceOff: "remoteAssignmentGainsGray.png"
            toolTipText: qsTr("Enable variable gains for remote assignments on this port")
            onToggled: (toggleState) => propertyEditorActions.changeRemoteAssignmentGainsEnabled(root.portIndex, toggleState)
        }
        SettingRow {
            id: forceTone
            objectName: "forceToneRow"
            rowIndex: 5
            key: "forceTonesEnabled"
            text: qsTr("Force Tone")
            imageSourceOn: "forceToneGreen.png"
            imageSourceOff: "forceToneGray.png"
            toolTipText: qsTr("Force the tone generator on for this keypanel")
            onToggled: (toggleState) => propertyEditorActions.changeForceTone(root.portIndex, toggleState)
        }
        Item {
            id: priorityFrame
            objectName: "priorityFrame"
            width: 220
            height: 28
            visible: root.flag("priorityCallVolumeEnabled_visible")
            SettingRow {
                id: priority
                objectName: "priorityCallVolumeRow"
                rowIndex: 6
                width: 150
                key: "priorityCallVolumeEnabled"
                isCallPriority: true
                text: qsTr("Priority Call Vol.")
                imageSourceOn: "priorityCallVolumeGreen.png"
                imageSourceOff: "priorityCallVolumeGray.png"
                toolTipText: qsTr("Make this port a priority caller with an associated minimum volume")
                KeyNavigation.right: levelBox
                onToggled: (toggleState) => propertyEditorActions.changePriorityCallVolumeEnabled(root.portIndex, toggleState)
            }
            ZorvanComboBox {
                id: levelBox
                objectName: "priorityLevelBox"
                x: priority.x + priority.width + 8
                width: 62
                height: 24
                anchors.verticalCenter: parent.verticalCenter
                // "-80.0 dB" fits the face at the small size, beside a narrow
                // arrow: the face's own text paddings leave room for the arrow,
                // so the box adds none of its own.
                font: Fonts.extraSmall
                leftPadding: 0
                rightPadding: 0
                textLeftPadding: 4
                dropdownIconWidth: 8
                popupWidth: 70
                visible: root.flag("priorityCallVolumeLevel_visible")
                model: root.levels
                currentIndex: root.portModel ? root.portModel.priorityCallVolumeLevel : 6
                changed: root.flag("priorityCallVolumeLevel_changed")
                onActivated: (index) => root.chooseLevel(index)
                KeyNavigation.left: priority
            }
        }
        Divider {
            objectName: "priorityDivider"
            visible: priorityFrame.visible && root.lastRowsShown
        }
        SettingRow {
            id: brask
            objectName: "portIsBraskRow"
            rowIndex: 7
            key: "portIsBraskEnabled"
            text: qsTr("Port is BRASK (Phone)")
            imageSourceOn: "portIsBRASKGreen.png"
            imageSourceOff: "portIsBRASKGray.png"
            toolTipText: qsTr("Mark port as connected to a telephone interface (BRASK)")
            onToggled: (toggleState) => propertyEditorActions.changePortIsBRASK(root.portIndex, toggleState)
        }
        SettingRow {
            id: dialOut
            objectName: "braskDialOutRestrictRow"
            rowIndex: 8
            key: "braskDialOutRestrictEnabled"
            text: qsTr("BRASK Dial-Out Restrict")
            imageSourceOn: "noDialOutGreen.png"
            imageSourceOff: "noDialOutGray.png"
            toolTipText: qsTr("Prevent this keypanel from making outgoing calls via a BRASK")
            onToggled: (toggleState) => propertyEditorActions.changeBRASKDialOutRestrict(root.portIndex, toggleState)
        }
    }

    ScrollBar {
        id: bar
        readonly property bool needed: column.height > root.height
        orientation: Qt.Vertical
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 8
        size: needed ? root.height / column.height : 1.0
        stepSize: 0.025
        policy: ScrollBar.AlwaysOn
        interactive: needed
        contentItem: Rectangle {
            implicitWidth: 8
            radius: 11
            color: !bar.needed ? "transparent" : (bar.hovered ? Style.selectionColor : Style.scrollbarColor)
        }
        background: Rectangle {
            color: bar.needed ? Style.scrollbarBackgroundColor : "transparent"
            border.width: bar.needed ? 1 : 0
            border.color: Style.scrollbarBorderColor
        }
    }
    WheelHandler {
        enabled: bar.needed
        onWheel: (event) => {
            if (event.angleDelta.y > 0)
                bar.decrease()
            else if (event.angleDelta.y < 0)
                bar.increase()
        }
    }
}
