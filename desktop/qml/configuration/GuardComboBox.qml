import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0

// Which core frames a redundant frame guards: one entry per guardable frame.
Popup {
    id: root
    property int guardInt: 0
    property int entries: 0
    property int frameIndex: 0
    property var changedEntries: ({})
    padding: 2
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // The menus' own colours: the default popup is light, and our texts are pale.
    background: Rectangle { color: Style.menuBackgroundColor; border.color: Style.menuDividerColor; radius: 4 }
    onOpened: list.forceActiveFocus()
    function toggle(number) {
        intercomFrameSetupActions.changeGuard(number, frameIndex)
        const marks = changedEntries
        marks[number] = true
        changedEntries = marks
    }
    contentItem: ListView {
        id: list
        objectName: "guardList"
        implicitWidth: 120
        implicitHeight: Math.min(root.entries, 8) * 24
        model: root.entries
        focus: true
        keyNavigationEnabled: true
        Keys.onSpacePressed: root.close()
        Keys.onReturnPressed: root.toggle(currentIndex + 1)
        Keys.onEnterPressed: root.toggle(currentIndex + 1)
        delegate: Rectangle {
            id: entry
            required property int index
            readonly property int number: index + 1
            width: ListView.view.width; height: 24
            color: ListView.isCurrentItem ? Style.hoverColor : "transparent"
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Text { text: (root.guardInt & (1 << entry.index)) ? "\u2611" : "\u2610"; font: Fonts.control; color: Style.textColor.normal }
                Text { textFormat: Text.PlainText; text: qsTr("Frame ") + entry.number + (root.changedEntries[entry.number] ? " \u2022" : ""); font: Fonts.control; color: Style.textColor.normal }
            }
            MouseArea {
                anchors.fill: parent; hoverEnabled: true
                onEntered: list.currentIndex = entry.index
                onClicked: root.toggle(entry.number)
            }
        }
    }
}
