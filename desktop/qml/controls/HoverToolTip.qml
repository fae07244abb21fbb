import QtQuick

// A tool tip that exists only while it is wanted. A keypanel grid holds a
// dozen hover targets per key; a tool tip object made for each of them took
// most of the time to build the grid.
Loader {
    id: root
    property bool shown: false
    property string headline: ""
    property string contentText: ""
    anchors.fill: parent
    active: shown
    sourceComponent: ZorvanToolTip {
        visible: root.shown
        headline: root.headline
        contentText: root.contentText
    }
}
