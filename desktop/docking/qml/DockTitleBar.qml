import QtQuick

// Default title bar of a group: the current dock's title, float or dock
// back, maximise or restore, close. Dragging moves a floating window.
Rectangle {
    id: titleBar
    objectName: "titleBar"
    property QtObject group
    height: 30
    color: "#2a2f37"

    Text {
        anchors { left: parent.left; leftMargin: 8; right: buttons.left; verticalCenter: parent.verticalCenter }
        text: titleBar.group ? titleBar.group.title : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "#e4e7eb"
    }

    MouseArea {
        anchors.fill: parent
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
        onDoubleClicked: titleBar.group.isFloating ? titleBar.group.dockCurrent() : titleBar.group.floatCurrent()
    }

    Item {
        id: buttons
        anchors { right: parent.right; rightMargin: 4; top: parent.top; bottom: parent.bottom }
        width: 3 * 24

        TitleButton {
            objectName: "floatButton"
            x: 0
            label: titleBar.group && (titleBar.group.isFloating || titleBar.group.isMaximized) ? "\u2013" : "\u2197"
            onActivated: (titleBar.group.isFloating || titleBar.group.isMaximized) ? titleBar.group.dockCurrent()
                                                                                    : titleBar.group.floatCurrent()
        }
        TitleButton {
            objectName: "maximizeButton"
            x: 24
            label: titleBar.group && titleBar.group.isMaximized ? "\u2750" : "\u25a1"
            onActivated: titleBar.group.toggleMaximized()
        }
        TitleButton {
            objectName: "closeButton"
            x: 48
            enabled: titleBar.group ? titleBar.group.closable : false
            label: "\u00d7"
            onActivated: titleBar.group.closeCurrent()
        }
    }

    component TitleButton: Rectangle {
        id: button
        property string label
        signal activated()
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        radius: 3
        opacity: enabled ? 1 : 0.4
        color: buttonArea.containsMouse ? "#3d8fd1" : "transparent"
        Text {
            anchors.centerIn: parent
            text: button.label
            color: "#e4e7eb"
        }
        MouseArea {
            id: buttonArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: button.activated()
        }
    }
}
