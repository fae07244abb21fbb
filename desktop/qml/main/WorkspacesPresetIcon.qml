import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "../scripts/buttonKeys.js" as ButtonKeys

// A factory preset tile: its layout sketched with labelled blocks; a Tab
// stop chosen by Return, Enter and Space.
Rectangle {
    id: root
    property int number: 1
    signal clicked()
    width: 56
    height: 44
    radius: 3
    color: area.containsMouse ? Style.hoverColor : Style.widgetColor
    border.color: Style.outlineColor
    activeFocusOnTab: true
    Keys.onPressed: function (event) {
        if (ButtonKeys.presses(event)) {
            root.clicked()
            event.accepted = true
        }
    }
    FocusMark { shown: root.activeFocus }

    component Block: Rectangle {
        property string label: ""
        color: Style.screenColor
        border.color: Style.outlineColor
        Text { anchors.centerIn: parent; text: parent.label; textFormat: Text.PlainText; font: Fonts.extraSmall; color: Style.textColor.normal }
    }

    Item {
        id: sketch
        anchors { fill: parent; margins: 3; bottomMargin: 12 }
        readonly property bool hasIm: root.number !== 2
        readonly property bool hasPl: root.number >= 3
        readonly property bool twoKp: root.number === 2 || root.number === 4
        Block { id: im; visible: sketch.hasIm; label: "IM"; x: 0; y: 0; width: sketch.hasIm ? sketch.width * 0.22 : 0; height: sketch.height }
        Block { id: pl; visible: sketch.hasPl; label: "PL"; x: im.width; y: 0; width: sketch.hasPl ? sketch.width * 0.2 : 0; height: sketch.height }
        Block { label: "KP"; x: im.width + pl.width; y: 0; width: sketch.width - im.width - pl.width - pr.width; height: sketch.twoKp ? sketch.height / 2 : sketch.height }
        Block { visible: sketch.twoKp; label: "KP"; x: im.width + pl.width; y: sketch.height / 2; width: sketch.width - im.width - pl.width - pr.width; height: sketch.height / 2 }
        Block { id: pr; label: "Pr"; x: sketch.width - width; y: 0; width: sketch.width * 0.2; height: sketch.height }
    }
    Text {
        anchors { bottom: parent.bottom; bottomMargin: 1; horizontalCenter: parent.horizontalCenter }
        text: String(root.number)
        textFormat: Text.PlainText
        font: Fonts.extraSmallBold
        color: Style.textColor.normal
    }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.clicked() }
}
