import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../scripts/buttonKeys.js" as ButtonKeys

// "SEND ALL": sends every pending change; reads "OFFLINE" or "NO CHANGES" while disabled.
Item {
    id: root
    property string baseText: qsTr("SEND ALL")
    readonly property bool fileMode: fileModeModel.isInFileMode
    signal clicked()
    height: 23
    // Disabled, it is no Tab stop.
    activeFocusOnTab: true
    Keys.onPressed: function (event) {
        if (ButtonKeys.presses(event)) {
            root.clicked()
            event.accepted = true
        }
    }
    FocusMark { shown: root.activeFocus }
    width: label.implicitWidth > 26 ? label.implicitWidth + 16 : label.implicitWidth + 24
    state: !enabled ? (fileMode ? "Offline" : "Disabled") : (area.pressed ? "Click" : (area.containsMouse ? "Mouseover" : "Default"))
    Rectangle { id: bg; anchors.fill: parent; radius: 20; color: "transparent"; border.width: 1; border.color: Style.pendingChangesColor }
    Text { id: label; anchors.centerIn: parent; text: root.baseText; textFormat: Text.PlainText; font: Fonts.extraSmallUppercase; color: Style.pendingChangesColor }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: { if (root.enabled) root.clicked() } }
    states: [
        State { name: "Default" },
        State { name: "Mouseover"; PropertyChanges { target: bg; color: Style.hoverColor } },
        State { name: "Click"; PropertyChanges { target: bg; color: Style.enabledColor } },
        State { name: "Offline"
            PropertyChanges { target: label; text: qsTr("OFFLINE"); color: Colors.bgHeader }
            PropertyChanges { target: bg; border.color: Colors.bgHeader } },
        State { name: "Disabled"
            PropertyChanges { target: label; text: qsTr("NO CHANGES"); color: Colors.bgHeader }
            PropertyChanges { target: bg; border.color: Colors.bgHeader } }
    ]
}
