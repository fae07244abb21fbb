import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// The tile of one key assignment: its name, role and number, colours, remote
// row and change mark. It only shows; the listen, talk and resource blocks add
// the behaviour.
FocusScope {
    id: root
    width: 76
    height: 44
    activeFocusOnTab: true

    property color backgroundColor: Style.keyDefaultBackgroundColor
    property color textColor: Style.textColor.normal
    property string keyText: ""
    property string infoText: ""
    property bool isAssignmentTextVisible: true
    property bool remoteAssignment: false
    property string matrixNameText: ""
    property alias hotspotItem: hotspot
    property bool assigned: false
    property bool changed: false
    property bool selected: false
    property var keyAssignmentId: null
    property bool quickSearchVisible: false
    property string toolTipText: qsTr("Click NAME for quick assignment. Double click for Advanced Search.")
    property string toolTipHeadline: isMacPlatform ? "Return/\u2325 + Return" : "Enter/Alt + Enter"
    property bool mouseAreaEnabled: true
    property bool keyInspectorOpen: false
    property bool keyInspectorKey: false
    property color backgroundRectColor: assigned ? backgroundColor : "transparent"
    // The key's texts as drawn: its text colour where that reads on its colour.
    readonly property color drawnTextColor: assigned ? Utility.readableTextColor(backgroundColor, textColor) : textColor
    readonly property bool focused: activeFocus
    // The hot spot sits 6 px higher while the info line shows below it.
    property bool hotspotRaised: false
    // Keyboard modifiers of the last mouse event, for the gestures of the subtypes.
    property int lastModifiers: 0
    // A pointer drag of the block: only while dragEnabled, with the tags
    // the drop areas filter on; dragStarted lets the subtype fill the drag
    // adapter, and the release drops it where the pointer is.
    property bool dragEnabled: false
    property var dragKeys: []
    property int dragProposedAction: Qt.MoveAction
    property int dragSupportedActions: Qt.CopyAction | Qt.MoveAction
    property bool dragMultiple: false
    readonly property bool dragging: blockArea.drag.active || hotspotArea.drag.active
    signal dragStarted()
    readonly property bool isMacPlatform: !!window.isMac
    readonly property bool hovered: blockArea.containsMouse || hotspotArea.containsMouse
    // Inside the key inspector only the inspector's own blocks show a selection.
    readonly property bool showSelection: selected && (!keyInspectorOpen || keyInspectorKey)

    signal clicked()
    signal rightClicked()
    signal hotspotClicked()
    signal pressed()
    signal doubleClicked()

    // The looks of the states are bound to the state's name below: a grid
    // holds dozens of blocks, and State objects for each slowed its build.
    state: assigned ? (hotspotArea.containsMouse ? "AssignedHover" : "Assigned")
                    : (hovered ? "UnassignedHover" : "Unassigned")

    // What only some blocks show at a time (the selection frame, the focus
    // frame, the change mark, the remote row, the "+") is made when it
    // shows, so that a port's keys are built faster.
    // Selection frame 2 px beyond the block.
    Loader {
        anchors.fill: parent; anchors.margins: -4
        active: root.showSelection
        sourceComponent: Rectangle {
            color: "transparent"; border.width: 2; border.color: Style.selectionBorderColor; radius: 4
        }
    }
    Rectangle {
        id: body
        anchors.fill: parent
        radius: 3
        color: !root.assigned && root.showSelection ? Style.listSelectionColor : root.backgroundRectColor
        border.width: root.showSelection ? 2 : 0
        border.color: Colors.black
    }
    // Dashed outline of an unassigned block. The canvas is made only while
    // it is drawn: a grid's blocks each holding one slowed the grid's build.
    Loader {
        anchors.fill: parent
        active: root.visible && ((!root.assigned && !root.showSelection && root.state === "Unassigned")
                                 || (root.quickSearchVisible && !root.showSelection))
        sourceComponent: Canvas {
            property int gap: root.quickSearchVisible ? 4 : 2
            onGapChanged: requestPaint()
            onAvailableChanged: if (available) requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.strokeStyle = Style.defaultControlColor
                ctx.lineWidth = 1
                ctx.setLineDash([2, gap])
                ctx.strokeRect(0.5, 0.5, width - 1, height - 1)
            }
        }
    }

    MouseArea {
        id: blockArea
        anchors.fill: parent
        enabled: root.mouseAreaEnabled
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: function (mouse) { root.lastModifiers = mouse.modifiers; if (mouse.button === Qt.LeftButton) root.pressed() }
        onClicked: function (mouse) {
            root.lastModifiers = mouse.modifiers
            if (mouse.button === Qt.RightButton) root.rightClicked(); else root.clicked()
        }
        onDoubleClicked: function (mouse) { if (mouse.button === Qt.LeftButton) root.doubleClicked() }
        drag.target: root.dragEnabled ? dragProxy : null
        drag.threshold: 8
        drag.onActiveChanged: if (drag.active) root.beginDrag(blockArea)
        onPositionChanged: function (mouse) { if (ghost.active) ghost.moveTo(blockArea, Qt.point(mouse.x, mouse.y)) }
        onReleased: root.endDrag()
    }
    // What the mouse areas move past the threshold; the picture follows the
    // pointer instead.
    Item { id: dragProxy }
    PointerDrag {
        id: ghost
        keys: root.dragKeys
        proposedAction: root.dragProposedAction
        supportedActions: root.dragSupportedActions
        multiple: root.dragMultiple
    }
    function beginDrag(area) {
        dragStarted()
        ghost.begin(area, Qt.point(area.mouseX, area.mouseY), root)
    }
    function endDrag() {
        dragProxy.x = 0
        dragProxy.y = 0
        ghost.end()
    }

    Rectangle {
        id: hotspotFrame
        objectName: "hotspot"
        color: root.state === "UnassignedHover" ? Style.keyBlockHotSpotColor : "transparent"
        border.width: 1
        border.color: root.state === "AssignedHover" ? Style.textColor.description : "transparent"
        radius: 2
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.assigned ? parent.width - 4 : 35
        height: root.assigned ? 26 : 26
        y: root.assigned ? (root.hotspotRaised ? 2 : 9) : (parent.height - height) / 2
        Item { id: hotspot; anchors.fill: parent }
        MouseArea {
            id: hotspotArea
            anchors.fill: parent
            enabled: root.mouseAreaEnabled
            hoverEnabled: true
            // A drag may start here too: its modifiers decide move or copy.
            onPressed: function (mouse) { root.lastModifiers = mouse.modifiers }
            onClicked: function (mouse) { root.lastModifiers = mouse.modifiers; root.hotspotClicked() }
            onDoubleClicked: root.doubleClicked()
            drag.target: root.dragEnabled ? dragProxy : null
            drag.threshold: 8
            drag.onActiveChanged: if (drag.active) root.beginDrag(hotspotArea)
            onPositionChanged: function (mouse) { if (ghost.active) ghost.moveTo(hotspotArea, Qt.point(mouse.x, mouse.y)) }
            onReleased: root.endDrag()
        }
    }

    Text {
        id: alpha
        visible: root.assigned
        anchors.centerIn: hotspotFrame
        width: hotspotFrame.width - 4
        horizontalAlignment: Text.AlignHCenter
        text: root.keyText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: root.drawnTextColor
        font: Fonts.assignmentKeyFont
    }
    Loader {
        anchors.centerIn: parent
        active: !root.assigned
        sourceComponent: Text {
            text: "+"
            font: Fonts.unassignedCross
            color: root.state === "UnassignedHover" || (root.state === "Unassigned" && root.showSelection)
                   ? Colors.white : Style.textColor.disabled
        }
    }
    Column {
        visible: root.assigned
        anchors { horizontalCenter: parent.horizontalCenter; top: hotspotFrame.bottom; topMargin: -2 }
        Text {
            visible: root.isAssignmentTextVisible && root.infoText !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.infoText
            textFormat: Text.PlainText
            color: root.drawnTextColor
            font: Fonts.extraSmall
        }
        Loader {
            active: root.remoteAssignment
            anchors.horizontalCenter: parent.horizontalCenter
            sourceComponent: Row {
                spacing: 2
                Text { text: "\u21c4"; color: root.drawnTextColor; font: Fonts.extraSmall }
                Text { text: root.matrixNameText; textFormat: Text.PlainText; color: root.drawnTextColor; font: Fonts.extraSmall; width: Math.min(implicitWidth, 60); elide: Text.ElideRight }
            }
        }
    }
    // The focus frame: around the block, or inside the selection frame of a
    // selected block, so that the key with the keyboard shows among the
    // selected ones too.
    Loader {
        anchors.fill: parent
        z: 100
        active: root.activeFocus
        sourceComponent: FocusMark { shown: true; anchors.margins: root.showSelection ? 3 : -2 }
    }
    Loader {
        anchors { right: parent.right; top: parent.top; margins: 2 }
        active: root.changed
        sourceComponent: ChangeIndicator { objectName: "changeMark" }
    }
    HoverToolTip {
        shown: root.hovered && root.toolTipText !== "" && !root.quickSearchVisible
        headline: root.toolTipHeadline
        contentText: root.toolTipText
    }
}
