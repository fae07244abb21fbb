import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// A placeholder page for a focused key; no loader chooses it.
Rectangle {
    id: root
    color: Style.propertyEditor.background
    Text {
        anchors.centerIn: parent
        text: qsTr("Key block focused!")
        textFormat: Text.PlainText
        font: Fonts.defaultFont
        color: Style.textColor.normal
    }
    BreadcrumbFooter {
        width: root.width
        anchors.bottom: parent.bottom
    }
}
