import QtQuick
import QtQuick.Controls

// The tab strip's scroll bar, made once its tabs overflow it: a document of
// its own, so that the tab bar compiles without the controls module, which
// the window's first frame then does without.
ScrollBar {
    property Flickable strip: null
    orientation: Qt.Horizontal
    policy: ScrollBar.AlwaysOn
    size: strip ? strip.visibleArea.widthRatio : 1
    position: strip ? strip.visibleArea.xPosition : 0
    onPositionChanged: if (strip && pressed) strip.contentX = position * strip.contentWidth
}
