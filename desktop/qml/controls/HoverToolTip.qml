import QtQuick

// A tool tip that exists only while it is wanted. A keypanel grid holds a
// dozen hover targets per key; a tool tip object made for each of them took
// most of the time to build the grid. The tip's document is named, not
// written in here: a document that shows a tip compiles without the controls
// module, which the window's first frame then does without.
Loader {
    id: root
    property bool shown: false
    property string headline: ""
    property string contentText: ""
    anchors.fill: parent
    active: shown
    source: Qt.resolvedUrl("ZorvanToolTip.qml")
    onLoaded: {
        item.headline = Qt.binding(function () { return root.headline })
        item.contentText = Qt.binding(function () { return root.contentText })
        item.visible = Qt.binding(function () { return root.shown })
    }
}
