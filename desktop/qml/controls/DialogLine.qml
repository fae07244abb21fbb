import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

Item {
    id: root
    width: 340; height: 4
    state: "Lighter_Dashed"
    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: root.state === "Lighter_Dashed" ? 3 : 0
        Repeater {
            model: root.state === "Lighter_Dashed" ? 85 : 1
            Rectangle { height: 1; width: root.state === "Lighter_Dashed" ? 1 : root.width; color: line.color }
        }
    }
    QtObject { id: line; property color color: Colors.grey_text_3 }
    states: [
        State { name: "Lighter_Dashed"; PropertyChanges { target: line; color: Colors.grey_text_3 } },
        State { name: "Dark"; PropertyChanges { target: line; color: Colors.black } },
        State { name: "Light"; PropertyChanges { target: line; color: Colors.grey_text_4 } }
    ]
}
