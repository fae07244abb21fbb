import QtQuick
import QtQuick.Controls

// A list's scroll bar, drawn like the style's, but without its fade: the
// style fades a bar out over 650 ms whenever it stops being shown (a list
// emptied, a dialog's list left), hidden or not, and while any animation
// runs every window draws frame after frame, the one the user waits on
// included. Shown while the list's rows overflow it: attached to a list, the
// bar's parent is the list.
ScrollBar {
    id: bar
    policy: parent && (orientation === Qt.Vertical ? parent.contentHeight > parent.height
                                                   : parent.contentWidth > parent.width)
            ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    contentItem: Rectangle {
        implicitWidth: bar.interactive ? 6 : 2
        implicitHeight: bar.interactive ? 6 : 2
        radius: width / 2
        color: bar.pressed ? bar.palette.dark : bar.palette.mid
        opacity: bar.policy === ScrollBar.AlwaysOn || (bar.active && bar.size < 1.0) ? 0.75 : 0
    }
}
