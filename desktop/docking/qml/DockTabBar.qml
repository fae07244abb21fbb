import QtQuick

// Default tab bar of a group with more than one dock.
Rectangle {
    id: tabBar
    property QtObject group
    height: 30
    color: "#1f2329"

    // Index of the tab under a global position, -1 for none.
    function tabIndexAt(globalX, globalY) {
        for (let i = 0; i < tabs.count; ++i) {
            const tab = tabs.itemAt(i)
            const p = tab.mapFromGlobal(globalX, globalY)
            if (p.x >= 0 && p.y >= 0 && p.x < tab.width && p.y < tab.height)
                return i
        }
        return -1
    }
    function tabAt(index) { return tabs.itemAt(index) }

    readonly property int tabWidth: 140

    Item {
        anchors.fill: parent
        Repeater {
            id: tabs
            model: tabBar.group ? tabBar.group.docks : []
            delegate: Rectangle {
                required property var modelData
                required property int index
                objectName: "tab_" + modelData.uniqueName
                x: index * tabBar.tabWidth
                width: tabBar.tabWidth - 1
                height: tabBar.height
                color: tabBar.group && tabBar.group.currentIndex === index ? "#2a2f37" : "#1f2329"
                Text {
                    id: label
                    anchors { left: parent.left; leftMargin: 8; right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter }
                    text: parent.modelData.title
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    color: "#e4e7eb"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        tabBar.group.currentIndex = parent.index
                        tabBar.group.activate()
                    }
                }
                Text {
                    objectName: "tabClose"
                    anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    text: "\u00d7"
                    color: "#9aa3ad"
                    visible: parent.modelData.closable
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -4
                        onClicked: tabBar.group.closeAt(parent.parent.index)
                    }
                }
            }
        }
    }
}
