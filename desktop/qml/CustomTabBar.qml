import QtQuick
import App.Colors 1.0

// Tabs of a dock group, one per dock, labelled with the display title.
Rectangle {
    id: tabBar
    property QtObject group
    readonly property int focusedWidgetId: vsModel.activeFocusWidgetId
    readonly property bool hasFocusedDock: {
        if (!group)
            return false
        for (let i = 0; i < group.docks.length; ++i) {
            if (tabBar.widgetIdOf(group.docks[i].title) === focusedWidgetId)
                return true
        }
        return false
    }

    function displayTitle(title) { return title.split(";")[0] }
    function widgetIdOf(title) {
        const parts = title.split(";")
        const id = parts.length > 1 ? parseInt(parts[1]) : NaN
        return isNaN(id) ? -1 : id
    }
    function markChanged() {
        workspaceActions.setWorkspaceChanged(true)
    }
    function focusTabByIndex(index) {
        if (!group || group.count === 0)
            return
        group.currentIndex = index >= 0 && index < group.count ? index : 0
        const dock = group.currentDock
        if (dock)
            dock.forceActiveFocus()
    }
    function focusNextTab() {
        if (group && group.count > 0)
            focusTabByIndex((group.currentIndex + 1) % group.count)
    }
    function switchToFocusedTab() {
        if (!group)
            return
        for (let i = 0; i < group.docks.length; ++i) {
            if (group.docks[i].isFocused) {
                group.currentIndex = i
                return
            }
        }
    }
    function tabAt(index) { return tabs.itemAt(index) }
    function tabIndexAt(globalX, globalY) {
        for (let i = 0; i < tabs.count; ++i) {
            const tab = tabs.itemAt(i)
            const p = tab.mapFromGlobal(globalX, globalY)
            if (p.x >= 0 && p.y >= 0 && p.x < tab.width && p.y < tab.height)
                return i
        }
        return -1
    }

    // Tabs shrink to fit down to 90 pixels; past that the strip scrolls.
    readonly property int tabWidth: Math.max(90, Math.min(150, Math.floor(strip.width / Math.max(1, tabs.count))))
    height: 30
    color: Colors.background

    Flickable {
        id: strip
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; right: addButton.left }
        contentWidth: row.width
        contentHeight: height
        clip: true
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds

        Item {
            id: row
            height: strip.height
            width: tabs.count * tabBar.tabWidth
            Repeater {
                id: tabs
                model: tabBar.group ? tabBar.group.docks : []
                delegate: Rectangle {
                    id: tab
                    required property var modelData
                    required property int index
                    readonly property bool current: tabBar.group !== null && tabBar.group.currentIndex === index
                    objectName: "tab_" + modelData.uniqueName
                    x: index * tabBar.tabWidth
                    width: tabBar.tabWidth - 1
                    height: row.height
                    color: current ? (tabBar.hasFocusedDock ? Colors.accent : Colors.surface)
                                   : (tabArea.containsMouse ? Qt.lighter(Colors.background, 1.4) : Colors.background)
                    Text {
                        id: label
                        anchors { left: parent.left; leftMargin: 10; right: parent.right; rightMargin: 26; verticalCenter: parent.verticalCenter }
                        text: tabBar.displayTitle(tab.modelData.title)
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        color: tab.current ? Colors.text : Colors.mutedText
                    }
                    MouseArea {
                        id: tabArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            tabBar.group.currentIndex = tab.index
                            tabBar.group.activate()
                        }
                    }
                    Text {
                        objectName: "tabClose"
                        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                        text: "\u00d7"
                        color: Colors.mutedText
                        visible: tab.modelData.closable
                        MouseArea {
                            anchors.fill: parent
                            anchors.margins: -4
                            onClicked: tabBar.group.closeAt(tab.index)
                        }
                    }
                }
            }
        }
    }
    Loader {
        anchors { left: strip.left; right: strip.right; bottom: strip.bottom }
        height: 4
        active: strip.contentWidth > strip.width
        source: Qt.resolvedUrl("TabStripScrollBar.qml")
        onLoaded: item.strip = strip
    }

    Rectangle {
        id: addButton
        objectName: "addTabButton"
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        visible: tabBar.group !== null && tabBar.group.isInMainWindow
        width: visible ? 30 : 0
        color: addArea.containsMouse ? Colors.surface : Colors.background
        Text {
            anchors.centerIn: parent
            text: "+"
            color: Colors.text
        }
        MouseArea {
            id: addArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                window.addKeypanelWidget(-1)
                tabBar.markChanged()
            }
        }
    }
}
