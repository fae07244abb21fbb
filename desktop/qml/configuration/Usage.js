.pragma library
// Usage figures of the configuration dialogs.

// Whole percent, rounded down; 0 when the division has no finite result.
function percent(used, available) {
    const value = used / available * 100
    return isFinite(value) ? Math.floor(value) : 0
}

// 0: success band (0-80), 1: caution (81-99), 2: failure (anything else).
function band(value) {
    if (value >= 0 && value <= 80)
        return 0
    if (value >= 81 && value <= 99)
        return 1
    return 2
}

// Bytes as kilobytes rounded, thousands separated by a blank: "1 206 kB".
function kilobytes(bytes) {
    const kb = Math.round(bytes / 1024)
    return String(kb).replace(/\B(?=(\d{3})+(?!\d))/g, " ") + " kB"
}
