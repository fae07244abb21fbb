import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// The intercom-wide hardware settings, shown with a check mark each.
Column {
    id: root
    property bool hasRedundantAudio: false
    property bool hasTestAudio: false
    property bool hasRingWiring: false
    spacing: 2
    Text { text: qsTr("Intercom Settings"); font: Fonts.defaultBold; color: Style.textColor.normal }
    Repeater {
        model: [{ text: qsTr("Redundant"), on: root.hasRedundantAudio }, { text: qsTr("Test Audio"), on: root.hasTestAudio },
                { text: qsTr("Ring Wiring"), on: root.hasRingWiring }]
        Row { spacing: 6
            Text { text: "\u2713"; font: Fonts.control; color: modelData.on ? "#3d8fe0" : Style.textColor.description }
            Text { textFormat: Text.PlainText; text: modelData.text; font: Fonts.control; color: Style.textColor.normal } }
    }
}
