import QtQuick

// A drag that follows the pointer inside its window: the picture of what is
// dragged moves with the pointer above every dock, the drop areas under it
// see it enter, move and leave, and the release drops it on the one under
// the pointer. The host's mouse area drives it (begin, moveTo, end) from
// its own press, moves and release, so a user's mouse and synthesized
// mouse events drive it alike; a platform drag would take the pointer out
// of the window's event stream into the windowing system's.
Item {
    id: ghost
    // The tags the drop areas filter on (their keys).
    property var keys: []
    property int proposedAction: Qt.MoveAction
    property int supportedActions: Qt.CopyAction | Qt.MoveAction
    // The item whose picture is under the pointer; a second frame behind
    // it marks a drag of several blocks.
    property Item source: null
    property bool multiple: false
    // What a drop area reads of a drag that carries text (drag.source.text).
    property string text: ""
    readonly property bool active: Drag.active

    visible: Drag.active
    z: 100000
    Drag.dragType: Drag.Internal
    Drag.keys: keys
    Drag.proposedAction: proposedAction
    Drag.supportedActions: supportedActions
    Drag.hotSpot.x: width / 2
    Drag.hotSpot.y: height / 2

    Rectangle {
        visible: ghost.multiple
        x: 6; y: 6
        width: ghost.width; height: ghost.height
        radius: 3
        color: "transparent"
        border.width: 2
        border.color: "#80ffffff"
    }
    // A picture of the source as it was when the drag began, drawn by the
    // scene graph and released with the drag: the texture of an image grab
    // shown by an Image stays in Qt Quick's texture cache past the window.
    Loader {
        anchors.fill: parent
        active: ghost.active && ghost.source !== null
        sourceComponent: ShaderEffectSource {
            sourceItem: ghost.source
            live: false
            opacity: 0.85
        }
    }

    // Starts at `point` of `from` (its own coordinates): a picture of
    // `picture`, in its size, centred on the pointer above the window's content.
    function begin(from, point, picture) {
        parent = from.Window.contentItem
        width = picture.width
        height = picture.height
        source = picture
        moveTo(from, point)
        Drag.active = true
    }
    function moveTo(from, point) {
        const at = from.mapToItem(parent, point.x, point.y)
        x = at.x - width / 2
        y = at.y - height / 2
    }
    // Drops on the drop area under the pointer; the action it took, or
    // Qt.IgnoreAction when none did.
    function end() {
        if (!Drag.active)
            return Qt.IgnoreAction
        const action = Drag.drop()
        Drag.active = false
        source = null
        return action
    }
}
