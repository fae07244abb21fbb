import QtQuick
import App.Style 1.0

// Selects key blocks by dragging a rectangle over them. It lies below the
// content so that presses on blocks and controls reach them, and above it
// while a drag is under way. Clicks on blocks wait until it has settled.
Item {
    id: root
    property bool active: false
    property bool isDebounced: true
    // The key grid's listen and talk columns (Repeaters whose items offer
    // `blocks`), or the device view's keys (items offering `listenBlocks` and
    // `talkBlocks`, as a Repeater or an array).
    property var listenCollideItem: null
    property var talkCollideItem: null
    property var keyCollideItem: null
    property int viewMode: 0
    property real sampleStep: 10

    z: active ? 100 : -1

    function itemsOf(source) {
        if (!source)
            return []
        if (Array.isArray(source))
            return source
        const out = []
        if (source.count !== undefined && source.itemAt) {
            for (let i = 0; i < source.count; ++i)
                out.push(source.itemAt(i))
        }
        return out
    }
    function blocksOf(item, name) {
        if (!item)
            return []
        const v = item[name]
        if (typeof v === "function")
            return v.call(item) || []
        return v || item.blocks || []
    }
    // One entry per key: its listen blocks and its talk blocks.
    function columns() {
        const out = []
        const keys = itemsOf(viewMode === 2 ? keyCollideItem : (listenCollideItem || keyCollideItem))
        const talk = viewMode === 2 ? [] : itemsOf(talkCollideItem)
        for (let i = 0; i < keys.length; ++i) {
            if (!keys[i])
                continue
            const talkItem = talk.length > i && talk[i] !== keys[i] ? talk[i] : keys[i]
            out.push({ listen: blocksOf(keys[i], "listenBlocks"), talk: blocksOf(talkItem, "talkBlocks") })
        }
        return out
    }
    // A block is inside when one sampled point of its top, middle or bottom
    // line lies in the marker; a block narrower than the step is sampled at
    // its left edge only.
    function blockInside(block, rect) {
        if (!block || !block.visible || block.width <= 0)
            return false
        const lines = [0, block.height / 2, block.height]
        for (let x = 0; x < block.width || x === 0; x += sampleStep) {
            for (let l = 0; l < lines.length; ++l) {
                const p = block.mapToItem(root, x, lines[l])
                if (p.x >= rect.x && p.x <= rect.x + rect.width && p.y >= rect.y && p.y <= rect.y + rect.height)
                    return true
            }
            if (block.width < sampleStep)
                break
        }
        return false
    }
    function collide(rect) {
        const cols = columns()
        for (let c = 0; c < cols.length; ++c) {
            const blocks = cols[c].listen.concat(cols[c].talk.slice(0, 4))
            let any = false
            for (let b = 0; b < blocks.length; ++b) {
                if (blockInside(blocks[b], rect)) {
                    any = true
                    if (!blocks[b].selected)
                        blocks[b].rubberSelectKeyBlock()
                }
            }
            if (!any) {
                const listenBlock = cols[c].listen.length > 0 ? cols[c].listen[0] : null
                if (listenBlock && listenBlock.visible && listenBlock.selected)
                    listenBlock.rubberRemoveKeyBlock()
                let lastTalk = null
                for (let t = 0; t < Math.min(cols[c].talk.length, 4); ++t)
                    if (cols[c].talk[t] && cols[c].talk[t].visible)
                        lastTalk = cols[c].talk[t]
                if (lastTalk && lastTalk.selected)
                    lastTalk.rubberRemoveKeyBlock()
            }
        }
    }

    Rectangle {
        id: marker
        objectName: "rubberBandMarker"
        visible: root.active
        color: Qt.rgba(Style.rubberband.r, Style.rubberband.g, Style.rubberband.b, 0.3)
        border.width: 1
        border.color: Style.rubberband
    }
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: root.enabled
        acceptedButtons: Qt.LeftButton
        property point start
        onPressed: function (mouse) {
            start = Qt.point(mouse.x, mouse.y)
            marker.x = mouse.x; marker.y = mouse.y; marker.width = 0; marker.height = 0
            root.active = true
        }
        onPositionChanged: function (mouse) {
            if (!root.active)
                return
            marker.x = Math.min(start.x, mouse.x)
            marker.y = Math.min(start.y, mouse.y)
            marker.width = Math.abs(mouse.x - start.x)
            marker.height = Math.abs(mouse.y - start.y)
            root.collide(Qt.rect(marker.x, marker.y, marker.width, marker.height))
        }
        onReleased: root.finish()
        onCanceled: root.finish()
    }
    function finish() {
        if (!active)
            return
        active = false
        isDebounced = false
        settle.restart()
    }
    Timer { id: settle; interval: 250; onTriggered: root.isDebounced = true }
}
