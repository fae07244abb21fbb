import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// Scroll-enable check boxes, default latch disable and the tallies of the
// shown resource.
Rectangle {
    id: root
    required property var resourceModel
    required property bool remoteView
    required property var tallyStates
    required property Item outsideTabTarget
    property alias localKeyPanelTab: localKeypanels
    signal localTallyChanged(bool value)
    signal remoteTallyChanged(bool value)

    readonly property bool anyScrollEnabled: !!resourceModel
        && (!!resourceModel.isScrollLocalEnabled || !!resourceModel.isScrollKeltoEditEnabled
            || !!resourceModel.isScrollTrunkEnabled || !!resourceModel.isScrollMembersOnlyEnabled
            || !!resourceModel.isScrollTavMirelEnabled)
    readonly property bool latchEnabled: !!resourceModel && !!resourceModel.isLatchEnabled
    readonly property bool localTallyEnabled: !!tallyStates && tallyStates.isLocalTallyEnabled
    readonly property bool remoteTallyEnabled: !!tallyStates && tallyStates.isRemoteTallyEnabled
    readonly property bool optionsShown: latchEnabled || localTallyEnabled || remoteTallyEnabled

    // The first shown item of the list from position i on, else the fallback.
    function firstShown(items, i, fallback) {
        for (var n = i; n < items.length; ++n)
            if (items[n] && items[n].visible)
                return items[n]
        return fallback
    }
    readonly property var checkBoxes: [localKeypanels, remoteClients, remoteKeypanels, membersOnly, tavMirel]

    visible: !remoteView
    color: Style.propertyEditor.optionBackground
    implicitHeight: content.implicitHeight + 6 + (latchEnabled ? 1 : 0) + 4
    implicitWidth: content.implicitWidth + 16

    Row {
        id: content
        x: 8
        y: 6
        spacing: 8

        Column {
            id: scrollColumn
            width: 100
            visible: root.anyScrollEnabled
            Text {
                text: qsTr("SCROLL ENABLE")
                textFormat: Text.PlainText
                font: Fonts.extraSmallUppercase
                color: Style.textColor.description
                height: 18
            }
            PECheckBox {
                id: localKeypanels
                objectName: "localKeypanelsCheckBox"
                width: 100
                text: qsTr("Local Keypanels")
                visible: !!root.resourceModel && !!root.resourceModel.isScrollLocalEnabled
                checked: !!root.resourceModel && !!root.resourceModel.isScrollLocalSet
                changed: !!root.resourceModel && !!root.resourceModel.isScrollLocalSet_changed
                focused: activeFocus
                onClicked: propertyEditorActions.toggleLocalKeypanels(root.resourceModel.id)
                KeyNavigation.down: root.firstShown(root.checkBoxes, 1, null)
                ZorvanToolTip { visible: localKeypanels.hovered; contentText: qsTr("Any keypanel operator in the local Intercom with a programmable keypanel can find the destination name in a scroll list and assign it to a key.") }
            }
            PECheckBox {
                id: remoteClients
                objectName: "remoteClientsCheckBox"
                width: 100
                text: qsTr("Remote Clients")
                visible: !!root.resourceModel && !!root.resourceModel.isScrollKeltoEditEnabled
                checked: !!root.resourceModel && !!root.resourceModel.isScrollKeltoEditSet
                changed: !!root.resourceModel && !!root.resourceModel.isScrollKeltoEditSet_changed
                focused: activeFocus
                onClicked: propertyEditorActions.toggleRemoteClients(root.resourceModel.id)
                KeyNavigation.down: root.firstShown(root.checkBoxes, 2, null)
                ZorvanToolTip { visible: remoteClients.hovered; contentText: qsTr("Any keypanel operator in a remote intercom system with a programmable keypanel can view the destination in a scroll list and assign it to a key on their keypanel.") }
            }
            PECheckBox {
                id: remoteKeypanels
                objectName: "remoteKeypanelsCheckBox"
                width: 100
                text: qsTr("Remote Keypanels")
                visible: !!root.resourceModel && !!root.resourceModel.isScrollTrunkEnabled
                checked: !!root.resourceModel && !!root.resourceModel.isScrollTrunkSet
                changed: !!root.resourceModel && !!root.resourceModel.isScrollTrunkSet_changed
                focused: activeFocus
                onClicked: propertyEditorActions.toggleRemoteKeyPanels(root.resourceModel.id)
                KeyNavigation.down: root.firstShown(root.checkBoxes, 3, null)
                ZorvanToolTip { visible: remoteKeypanels.hovered; contentText: qsTr("A software user in a remote intercom system can view the destination in a scroll list and assign it to keypanel keys in the remote intercom system.") }
            }
            PECheckBox {
                id: membersOnly
                objectName: "membersOnlyCheckBox"
                width: 100
                text: qsTr("Members Only")
                visible: !!root.resourceModel && !!root.resourceModel.isScrollMembersOnlyEnabled
                checked: !!root.resourceModel && !!root.resourceModel.isScrollMembersOnlySet
                changed: !!root.resourceModel && !!root.resourceModel.isScrollMembersOnlySet_changed
                focused: activeFocus
                onClicked: propertyEditorActions.toggleMembersOnly(root.resourceModel.id)
                KeyNavigation.down: root.firstShown(root.checkBoxes, 4, null)
                ZorvanToolTip { visible: membersOnly.hovered; contentText: qsTr("Restrict the assignment group so it is only visible on keypanels which have a point-to-point assignment that is included in the assignment group.") }
            }
            PECheckBox {
                id: tavMirel
                objectName: "tavMirelCheckBox"
                width: 100
                text: qsTr("TAV/MIREL")
                visible: !!root.resourceModel && !!root.resourceModel.isScrollTavMirelEnabled
                checked: !!root.resourceModel && !!root.resourceModel.isScrollTavMirelSet
                changed: !!root.resourceModel && !!root.resourceModel.isScrollTavMirelSet_changed
                focused: activeFocus
                onClicked: propertyEditorActions.toggleTAV(root.resourceModel.id)
                ZorvanToolTip { visible: tavMirel.hovered; contentText: qsTr("The port shows up in the IFB input scroll list of an MIREL-6 operating in TAV mode. When enabled, the port can be selected as the program source for an IFB input.") }
            }
        }

        Rectangle {
            width: 1
            height: Math.max(scrollColumn.height, optionsColumn.height)
            visible: root.anyScrollEnabled
            color: Style.propertyEditor.seperator
        }

        Column {
            id: optionsColumn
            width: 105
            visible: root.optionsShown
            spacing: 2
            Text {
                text: qsTr("OPTIONS")
                textFormat: Text.PlainText
                font: Fonts.extraSmallUppercase
                color: Style.textColor.description
                height: 18
            }
            Row {
                spacing: 6
                visible: root.latchEnabled
                LatchDisabledButton {
                    id: latchButton
                    objectName: "latchButton"
                    type: LatchDisabledButton.Type.Talk
                    selected: false
                    status: !!root.resourceModel && !!root.resourceModel.isLatchSet
                    changed: !!root.resourceModel && !!root.resourceModel.isLatchSet_changed
                    onClicked: propertyEditorActions.toggleDefaultLatchState(root.resourceModel.id)
                    Keys.onSpacePressed: clicked()
                    KeyNavigation.down: root.firstShown([localTallyButton, remoteTallyButton], 0, null)
                    ZorvanToolTip { visible: latchButton.hovered; contentText: qsTr("Activate Latch Disable for new added NAMES.") }
                }
                Text {
                    text: qsTr("Default Latch Disable")
                    textFormat: Text.PlainText
                    width: 73
                    wrapMode: Text.WordWrap
                    font: Fonts.control
                    color: Style.textColor.lessImportant
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Row {
                spacing: 6
                visible: root.localTallyEnabled
                TalliesButton {
                    id: localTallyButton
                    objectName: "localTallyButton"
                    visible: root.localTallyEnabled
                    type: TalliesButton.Type.Local
                    status: !!root.tallyStates && root.tallyStates.isLocalTallySet
                    changed: !!root.tallyStates && root.tallyStates.isLocalTally_changed
                    onClicked: root.localTallyChanged(!status)
                    Keys.onSpacePressed: clicked()
                    KeyNavigation.down: root.firstShown([remoteTallyButton], 0, null)
                    ZorvanToolTip { visible: localTallyButton.hovered; contentText: qsTr("Generate tally for local callers.") }
                }
                Text {
                    text: qsTr("Local Tallies")
                    textFormat: Text.PlainText
                    font: Fonts.control
                    color: Style.textColor.lessImportant
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Row {
                spacing: 6
                visible: root.remoteTallyEnabled
                TalliesButton {
                    id: remoteTallyButton
                    objectName: "remoteTallyButton"
                    visible: root.remoteTallyEnabled
                    type: TalliesButton.Type.Remote
                    status: !!root.tallyStates && root.tallyStates.isRemoteTallySet
                    changed: !!root.tallyStates && root.tallyStates.isRemoteTally_changed
                    onClicked: root.remoteTallyChanged(!status)
                    Keys.onSpacePressed: clicked()
                    ZorvanToolTip { visible: remoteTallyButton.hovered; contentText: qsTr("Generate tally for remote callers.") }
                }
                Text {
                    text: qsTr("Remote Tallies")
                    textFormat: Text.PlainText
                    font: Fonts.control
                    color: Style.textColor.lessImportant
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        visible: root.latchEnabled
        color: Style.propertyEditor.seperator
    }
}
