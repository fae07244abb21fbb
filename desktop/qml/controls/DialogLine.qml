import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// A divider across a dialog: a dotted line ("Lighter_Dashed") or a solid one,
// exactly as wide as the item, whatever width its dialog gives it.
Item {
    id: root
    width: 340; height: 4
    state: "Lighter_Dashed"
    readonly property bool dotted: state === "Lighter_Dashed"
    clip: true
    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: root.dotted ? 3 : 0
        Repeater {
            // One dot every 4 px, the last one inside the item.
            model: root.dotted ? Math.max(0, Math.floor((root.width + 3) / 4)) : 1
            Rectangle { height: 1; width: root.dotted ? 1 : root.width; color: line.color }
        }
    }
    QtObject { id: line; property color color: Colors.grey_text_3 }
    states: [
        State { name: "Lighter_Dashed"; PropertyChanges { target: line; color: Colors.grey_text_3 } },
        State { name: "Dark"; PropertyChanges { target: line; color: Colors.black } },
        State { name: "Light"; PropertyChanges { target: line; color: Colors.grey_text_4 } }
    ]
}
