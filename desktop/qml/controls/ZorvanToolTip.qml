import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../scripts/toolTips.js" as ToolTips

ToolTip {
    id: root
    enum Type { Default, Error, Warning }
    property string headline: ""
    property string contentText: ""
    property string source: ""
    property int type: ZorvanToolTip.Type.Default
    property int textWidth: 250

    readonly property color textColor: type === ZorvanToolTip.Type.Error ? Style.errorTooltipText : (type === ZorvanToolTip.Type.Warning ? Style.warningTooltipText : Style.defaultTooltipText)
    readonly property color backColor: type === ZorvanToolTip.Type.Error ? Style.errorTooltipBackground : (type === ZorvanToolTip.Type.Warning ? Style.warningTooltipBackground : Style.defaultTooltipBackground)
    delay: 1500
    // Texts given after the tip was made (one loaded when first wanted) lay
    // its column out only on the next frame: laid out now, the tip opens at
    // its size and place instead of growing out of a corner of them.
    onAboutToShow: contentItem.forceLayout()
    onOpened: ToolTips.opened(root, Overlay.overlay)
    onClosed: ToolTips.closed(root)
    Component.onDestruction: ToolTips.closed(root)
    // A menu or popup that opens over what this tip explains closes it.
    Connections {
        target: root.opened ? root.Overlay.overlay : null
        function onChildrenChanged() {
            if (root.opened && ToolTips.covered(root, root.Overlay.overlay))
                root.close()
        }
    }
    // No pointer target: a press over the tip reaches what it covers.
    readonly property Item noPointerTarget: Item {}
    Component.onCompleted: background.parent.containmentMask = noPointerTarget
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height + 4 : 0
    leftPadding: source !== "" ? 48 : 12
    rightPadding: 12; topPadding: 8; bottomPadding: 8
    background: Rectangle {
        objectName: "toolTipFrame"
        color: root.backColor; radius: 4; border.color: Style.defaultControlColor
        Image { visible: root.source !== ""; source: root.source; x: 18; y: 8; width: root.headline !== "" ? 24 : 18; height: width }
    }
    contentItem: Column {
        spacing: 2
        Text { visible: root.headline !== ""; width: Math.min(implicitWidth, root.textWidth); wrapMode: Text.Wrap; text: root.headline; textFormat: Text.PlainText; color: root.textColor; font: Fonts.defaultBold }
        Text { visible: root.contentText !== ""; width: Math.min(implicitWidth, root.textWidth); wrapMode: Text.Wrap; text: root.contentText; textFormat: Text.PlainText; color: root.textColor; font: Fonts.defaultFont }
    }
}
