.pragma library

// Scrolling a key block of the key grid or the device view into the part of
// the editor the user sees, by the steps the editor's bars take for it: 0.07
// of the horizontal range, 0.40 of the vertical one.

const horizontalStep = 0.07
const verticalStep = 0.40
// Enough steps to cross the whole range of either bar.
const maximumSteps = 16

// Moves a bar by a fraction, kept between 0 and 1 - its size; true when it moved.
function scroll(bar, fraction) {
    const position = Math.max(0, Math.min(1 - bar.size, bar.position + fraction))
    if (position === bar.position)
        return false
    bar.position = position
    return true
}

// Steps the bars until the block lies inside the viewport, or a bar can go
// no further. A block larger than the viewport is aligned by its top left.
function ensureVisible(block, viewport, horizontalBar, verticalBar) {
    if (!block || !viewport || !horizontalBar || !verticalBar)
        return
    for (let i = 0; i < maximumSteps; ++i) {
        // The block's bounds as the viewport sees them (the device view's
        // rows are drawn turned).
        const r = block.mapToItem(viewport, 0, 0, block.width, block.height)
        let moved = false
        if (r.x < 0)
            moved = scroll(horizontalBar, -horizontalStep)
        else if (r.x + r.width > viewport.width && r.width <= viewport.width)
            moved = scroll(horizontalBar, horizontalStep)
        if (r.y < 0)
            moved = scroll(verticalBar, -verticalStep) || moved
        else if (r.y + r.height > viewport.height && r.height <= viewport.height)
            moved = scroll(verticalBar, verticalStep) || moved
        if (!moved)
            return
    }
}
