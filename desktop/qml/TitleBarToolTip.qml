import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import "scripts/toolTips.js" as ToolTips

// The tip of a title bar's button. The title bar is loaded where only the
// colours are known, so the tip is drawn here, under the rules of every tool
// tip; a document of its own, so that the title bar compiles without the
// controls module.
ToolTip {
    id: tip
    property string tipText: ""
    delay: 1500
    padding: 8
    onOpened: ToolTips.opened(tip, Overlay.overlay)
    onClosed: ToolTips.closed(tip)
    Component.onDestruction: ToolTips.closed(tip)
    Connections {
        target: tip.opened ? tip.Overlay.overlay : null
        function onChildrenChanged() {
            if (tip.opened && ToolTips.covered(tip, tip.Overlay.overlay))
                tip.close()
        }
    }
    // No pointer target: a press over the tip reaches what it covers.
    readonly property Item noPointerTarget: Item {}
    Component.onCompleted: background.parent.containmentMask = noPointerTarget
    background: Rectangle { objectName: "toolTipFrame"; color: Colors.bgTooltip; radius: 4; border.color: Colors.grey_text_4 }
    contentItem: Text { text: tip.tipText; textFormat: Text.PlainText; color: Colors.tooltip_text }
}
