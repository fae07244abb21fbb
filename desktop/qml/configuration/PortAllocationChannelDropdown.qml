import QtQuick
import QtQml
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// A port's channel; "<no channel>" sends -1. Chosen by a click or, in the
// open list, by Return.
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
    // The list opens on the current channel ("<no channel>" is the last entry).
    currentIndex: currentChannel >= 0 ? currentChannel : count - 1
    popup.closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    delegate: IntercomConfigComboBoxDelegate {
        required property var modelData
        width: root.width
        text: modelData.channelName
        isCurrent: modelData.channelIndex === root.currentChannel
    }
    // The channel of each entry, by position.
    Instantiator {
        id: entries
        model: root.channels
        delegate: QtObject { required property var modelData; readonly property int channelIndex: modelData.channelIndex }
    }
    onActivated: function (index) {
        const entry = entries.objectAt(index)
        if (entry)
            portAllocationActions.changeChannel(root.frameIndex, root.portIndex, entry.channelIndex, root.connectionTypeIndex)
    }
}
