import QtQuick
import "../controls"

// The list of screens, "n OF count"; rebuilt with the first entry current
// whenever the count changes, and following the view model's screen.
ZorvanComboBox {
    id: root
    property int screenCount: 1
    property int screenIndex: 0
    width: 100
    model: {
        const texts = []
        for (let i = 0; i < screenCount; ++i)
            texts.push((i + 1) + qsTr(" OF ") + screenCount)
        return texts
    }
    onScreenCountChanged: currentIndex = 0
    onScreenIndexChanged: currentIndex = screenIndex
    Component.onCompleted: currentIndex = screenIndex
}
