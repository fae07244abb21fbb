import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// A party line member's listen and talk flags, each with its change mark.
Row {
    id: root
    property var member: null
    // Whether each flag is a Tab stop of its own.
    property bool tabStops: true
    signal listenClicked()
    signal talkClicked()
    spacing: 4
    Repeater {
        model: [
            { text: "L", talk: false, tip: qsTr("Set member as listener."), headline: qsTr("ALT+L") },
            { text: "T", talk: true, tip: qsTr("Set member as talker."), headline: qsTr("ALT+T") }]
        delegate: Rectangle {
            id: flag
            required property var modelData
            readonly property bool on: !!root.member && (modelData.talk ? root.member.isTalker === true : root.member.isListener === true)
            readonly property bool changedMark: !!root.member && (modelData.talk ? root.member.isTalker_changed === true : root.member.isListener_changed === true)
            objectName: modelData.talk ? "talkButton" : "listenButton"
            width: 26
            height: 26
            radius: 3
            color: on ? Style.enabledColor : Style.darkControlColor
            border.color: Style.listBorderColor
            Text { anchors.centerIn: parent; textFormat: Text.PlainText; text: flag.modelData.text; font: Fonts.defaultBold; color: flag.on ? Utility.readableTextColor(flag.color, Style.textColor.highlighted) : Style.textColor.disabled }
            ChangeIndicator { anchors { right: parent.right; top: parent.top; margins: 1 } visible: flag.changedMark }
            function toggle() { if (flag.modelData.talk) root.talkClicked(); else root.listenClicked() }
            activeFocusOnTab: root.tabStops
            Keys.onSpacePressed: flag.toggle()
            Keys.onReturnPressed: flag.toggle()
            Keys.onEnterPressed: flag.toggle()
            MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: flag.toggle() }
            FocusMark { shown: flag.activeFocus }
            ZorvanToolTip { visible: area.containsMouse; headline: flag.modelData.headline; contentText: flag.modelData.tip }
        }
    }
}
