import QtQuick
import App.Colors 1.0

// Title bar of a dock group. A dock's title is its display title, ";" and
// its widget id; the bar shows the focus colour while that widget has focus.
Rectangle {
    id: titleBar
    objectName: "titleBar"
    property QtObject group
    readonly property string fullTitle: group ? group.title : ""
    readonly property string displayTitle: fullTitle.split(";")[0]
    readonly property int widgetId: {
        const parts = fullTitle.split(";")
        const id = parts.length > 1 ? parseInt(parts[1]) : NaN
        return isNaN(id) ? -1 : id
    }
    readonly property bool focused: widgetId >= 0 && vsModel.activeFocusWidgetId === widgetId
    readonly property bool floatingOrMaximized: group !== null && (group.isFloating || group.isMaximized)

    function markChanged() {
        workspaceActions.setWorkspaceChanged(true)
    }

    height: 30
    color: focused ? Colors.accent : (dragArea.containsMouse ? Qt.lighter(Colors.surface, 1.2) : Colors.surface)

    Text {
        anchors { left: parent.left; leftMargin: 8; right: buttons.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
        text: titleBar.displayTitle
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Colors.text
        font.bold: titleBar.focused
    }

    MouseArea {
        id: dragArea
        anchors.fill: parent
        hoverEnabled: true
        property point last
        property bool floated: false
        onPressed: (mouse) => {
            floated = false
            last = mapToGlobal(mouse.x, mouse.y)
            titleBar.group.activate()
            titleBar.group.beginDrag()
        }
        onPositionChanged: (mouse) => {
            if (!pressed)
                return
            const now = mapToGlobal(mouse.x, mouse.y)
            if (titleBar.group.isFloating) {
                titleBar.group.moveWindowBy(now.x - last.x, now.y - last.y)
                last = now
            } else if (!floated && Math.abs(now.x - last.x) + Math.abs(now.y - last.y) > 20) {
                // Dragged out of the area: it floats under the pointer, once per drag.
                floated = true
                titleBar.group.floatCurrentAt(now.x, now.y)
            }
        }
        onReleased: (mouse) => {
            const at = mapToGlobal(mouse.x, mouse.y)
            titleBar.group.endDragAt(at.x, at.y)
        }
    }

    Item {
        id: buttons
        anchors { right: parent.right; rightMargin: 4; top: parent.top; bottom: parent.bottom }
        width: closeButton.width + maximizeButton.width + floatButton.width + 4

        TitleBarButton {
            id: floatButton
            objectName: "floatButton"
            anchors.right: maximizeButton.left
            anchors.rightMargin: 2
            label: titleBar.floatingOrMaximized ? "\u2013" : "\u2197"
            // The dash reads as minimise on other systems' title bars: say
            // that it docks the window back.
            toolTipText: titleBar.floatingOrMaximized ? qsTr("Dock back into the main window") : qsTr("Float in a window of its own")
            onActivated: {
                if (titleBar.floatingOrMaximized)
                    titleBar.group.dockCurrent()
                else
                    titleBar.group.floatCurrent()
                titleBar.markChanged()
            }
        }
        TitleBarButton {
            id: maximizeButton
            objectName: "maximizeButton"
            anchors.right: closeButton.left
            visible: titleBar.displayTitle !== "Properties"
            width: visible ? 24 : 0
            label: titleBar.group && titleBar.group.isMaximized ? "\u2750" : "\u25a1"
            toolTipText: titleBar.group && titleBar.group.isMaximized ? qsTr("Restore to its place") : qsTr("Maximise")
            onActivated: {
                titleBar.group.toggleMaximized()
                titleBar.markChanged()
            }
        }
        TitleBarButton {
            id: closeButton
            objectName: "closeButton"
            anchors.right: parent.right
            enabled: titleBar.group !== null && titleBar.group.closable
            label: "\u00d7"
            toolTipText: qsTr("Close")
            onActivated: {
                titleBar.group.closeCurrent()
                titleBar.markChanged()
            }
        }
    }

    component TitleBarButton: Rectangle {
        id: button
        property string label
        property string toolTipText: ""
        signal activated()
        anchors.verticalCenter: parent.verticalCenter
        width: 24
        height: 24
        radius: 3
        opacity: enabled ? 1 : 0.4
        color: buttonArea.containsMouse ? Qt.darker(Colors.surface, 1.4) : "transparent"
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: button.label
            color: Colors.text
        }
        MouseArea {
            id: buttonArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: button.activated()
        }
        Loader {
            anchors.fill: parent
            active: buttonArea.containsMouse && button.toolTipText !== ""
            source: Qt.resolvedUrl("TitleBarToolTip.qml")
            onLoaded: {
                item.tipText = Qt.binding(function () { return button.toolTipText })
                item.visible = true
            }
        }
    }
}
