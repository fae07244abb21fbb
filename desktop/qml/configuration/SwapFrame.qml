import QtQuick
import QtQuick.Controls
import "../controls"

// Exchanges the selected frame with a frame of the other side.
ZorvanComboBox {
    id: root
    property bool redundantSide: false
    property int selectedPosition: 0
    property string selectedLabel: ""
    property int entries: 0
    width: 150; height: 24
    // Nothing to swap while no frame is selected.
    enabled: selectedPosition >= 0 && entries > 0
    displayText: selectedPosition >= 0 ? qsTr("Swap Frame ") + selectedLabel : qsTr("Swap Frame")
    currentIndex: -1
    model: {
        const items = []
        for (let k = 0; k < entries; ++k)
            items.push(qsTr("...with Frame ") + (redundantSide ? String(k + 1) : String.fromCharCode(65 + k)))
        return items
    }
    onActivated: function (k) {
        if (intercomFrameSetupActions !== null) {
            if (redundantSide)
                intercomFrameSetupActions.swapFrames(selectedPosition, k)
            else
                intercomFrameSetupActions.swapFrames(k, selectedPosition)
        }
        currentIndex = -1
    }
}
