import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0

// The frame's connection types; a click changes the port's type.
Popup {
    id: root
    property var options: null
    property bool isCloud: false
    property int frameIndex: 0
    property int portIndex: 0
    property string current: ""
    padding: 2
    // The menus' own colours: the default popup is light, and our texts are pale.
    background: Rectangle { color: Style.menuBackgroundColor; border.color: Style.menuDividerColor; radius: 4 }
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    contentItem: ListView {
        implicitWidth: 140
        implicitHeight: Math.min(count, 10) * 22
        model: root.options
        delegate: Rectangle {
            id: entry
            required property var modelData
            width: ListView.view.width; height: 22
            color: hover.containsMouse ? Style.hoverColor : "transparent"
            Row { anchors.verticalCenter: parent.verticalCenter; spacing: 6
                Text { text: "\u2022"; opacity: entry.modelData.connectionType === root.current ? 1 : 0; font: Fonts.control; color: Style.textColor.normal }
                Text { textFormat: Text.PlainText; text: entry.modelData.connectionType; font: Fonts.control; color: Style.textColor.normal } }
            MouseArea {
                id: hover
                anchors.fill: parent; hoverEnabled: true
                onClicked: {
                    if (portAllocationActions !== null) {
                        if (root.isCloud)
                            portAllocationActions.changeCloudConnectionType(root.frameIndex, root.portIndex, entry.modelData.cloudConnectionTypeEnum)
                        else
                            portAllocationActions.changeConnectionType(root.frameIndex, root.portIndex, entry.modelData.connectionTypeEnum)
                    }
                    root.close()
                }
            }
        }
    }
}
