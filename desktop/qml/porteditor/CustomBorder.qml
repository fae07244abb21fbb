import QtQuick

// A strip behind its parent, drawn on the chosen sides.
Rectangle {
    property bool commonBorder: true
    property int commonBorderWidth: 1
    property int lBorderwidth: 1
    property int rBorderwidth: 1
    property int tBorderwidth: 1
    property int bBorderwidth: 1
    property color borderColor: "white"

    z: -1
    color: borderColor
    anchors {
        left: parent.left; right: parent.right; top: parent.top; bottom: parent.bottom
        leftMargin: commonBorder ? -commonBorderWidth : -lBorderwidth
        rightMargin: commonBorder ? -commonBorderWidth : -rBorderwidth
        topMargin: commonBorder ? -commonBorderWidth : -tBorderwidth
        bottomMargin: commonBorder ? -commonBorderWidth : -bBorderwidth
    }
}
