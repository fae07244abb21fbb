import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0

// The frame's connection types; a click, or Return on the highlighted entry,
// changes the port's type. The menu takes the keyboard while it is open, so
// Escape closes it and not the dialog beneath.
Popup {
    id: root
    property var options: null
    property bool isCloud: false
    property int frameIndex: 0
    property int portIndex: 0
    property string current: ""
    padding: 2
    focus: true
    // The menus' own colours: the default popup is light, and our texts are pale.
    background: Rectangle { color: Style.menuBackgroundColor; border.color: Style.menuDividerColor; radius: 4 }
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function choose(option) {
        if (root.isCloud)
            portAllocationActions.changeCloudConnectionType(root.frameIndex, root.portIndex, option.cloudConnectionTypeEnum)
        else
            portAllocationActions.changeConnectionType(root.frameIndex, root.portIndex, option.connectionTypeEnum)
        root.close()
    }
    onOpened: {
        let at = 0
        for (let i = 0; i < list.count; ++i)
            if (list.itemAtIndex(i) && list.itemAtIndex(i).modelData.connectionType === root.current) at = i
        list.currentIndex = at
        list.forceActiveFocus()
    }

    contentItem: ListView {
        id: list
        objectName: "typeMenu"
        implicitWidth: 140
        implicitHeight: Math.min(count, 10) * 22
        clip: true
        model: root.options
        keyNavigationWraps: false
        Keys.onReturnPressed: if (currentItem) root.choose(currentItem.modelData)
        Keys.onEnterPressed: if (currentItem) root.choose(currentItem.modelData)
        Keys.onEscapePressed: root.close()
        delegate: Rectangle {
            id: entry
            required property var modelData
            required property int index
            width: ListView.view.width; height: 22
            color: hover.containsMouse || ListView.isCurrentItem ? Style.hoverColor : "transparent"
            Row { anchors.verticalCenter: parent.verticalCenter; spacing: 6
                Text { text: "\u2022"; opacity: entry.modelData.connectionType === root.current ? 1 : 0; font: Fonts.control; color: Style.textColor.normal }
                Text { textFormat: Text.PlainText; text: entry.modelData.connectionType; font: Fonts.control; color: Style.textColor.normal } }
            MouseArea {
                id: hover
                anchors.fill: parent; hoverEnabled: true
                onClicked: root.choose(entry.modelData)
            }
        }
    }
}
