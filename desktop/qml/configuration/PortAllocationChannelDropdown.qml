import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// A port's channel; "<no channel>" sends -1.
ZorvanComboBox {
    id: root
    property var channels: null
    property int currentChannel: -1
    property int frameIndex: 0
    property int portIndex: 0
    property int connectionTypeIndex: 0
    property string shownText: ""
    width: 110; height: 22
    model: channels
    textRole: "channelName"
    displayText: shownText
    popup.closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    delegate: IntercomConfigComboBoxDelegate {
        required property var modelData
        width: root.width
        text: modelData.channelName
        isCurrent: modelData.channelIndex === root.currentChannel
        onClicked: {
            portAllocationActions.changeChannel(root.frameIndex, root.portIndex, modelData.channelIndex, root.connectionTypeIndex)
            root.popup.close()
        }
    }
}
