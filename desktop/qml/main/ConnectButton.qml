import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "../scripts/buttonKeys.js" as ButtonKeys

// The header's connect button: its text follows the application's intercom
// connection status; in file mode a folder symbol stands before "Connect".
// Return, Enter and Space act as a left click; Alt+Down, which opens a
// drop-down list, as the right click that opens the recent intercoms.
Rectangle {
    id: root
    objectName: "connectButton"
    property int connected: 4
    property bool fileMode: false
    readonly property bool online: connected === 2 && !fileMode
    readonly property string statusText: {
        switch (connected) {
        case 0: return qsTr("Connect")
        case 1: return qsTr("Connecting")
        case 2: return fileMode ? qsTr("Connect") : qsTr("Online")
        case 3: return qsTr("Disconnecting")
        default: return qsTr("Connect")
        }
    }
    readonly property string toolTipText: connected === 2 && !fileMode
        ? qsTr("Connection Status/Disconnect from the intercom\n\nRight click for recent intercoms.")
        : (connected === 2 && fileMode ? qsTr("Connect to an Intercom. Exit File Mode.\n\nRight click for recent intercoms.")
                                       : qsTr("Connect to an intercom\n\nRight click for recent intercoms."))
    signal clicked(var mouse)

    implicitWidth: Math.max(label.implicitWidth + 24, 110)
    implicitHeight: 28
    radius: 14
    color: area.pressed ? Qt.darker(baseColor, 1.3) : (area.containsMouse ? Qt.lighter(baseColor, 1.2) : baseColor)
    readonly property color baseColor: online ? Colors.greenA01 : Colors.blue01
    activeFocusOnTab: true
    Keys.onPressed: function (event) {
        if (ButtonKeys.presses(event))
            root.clicked({ "button": Qt.LeftButton })
        else if (event.key === Qt.Key_Down && (event.modifiers & Qt.AltModifier))
            root.clicked({ "button": Qt.RightButton })
        else
            return
        event.accepted = true
    }
    FocusMark { shown: root.activeFocus; radius: root.radius + 2 }

    Text {
        id: label
        anchors.centerIn: parent
        text: (root.fileMode ? "\u25A4 \u2192 " : "") + root.statusText
        textFormat: Text.PlainText
        font: Fonts.defaultBoldUppercase
        color: Colors.white
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: function (mouse) { root.clicked(mouse) }
    }
    HoverToolTip { shown: area.containsMouse; contentText: root.toolTipText }
}
