.pragma library
// The IFB's gain codes as the editor shows them. Dim: codes 7 to 26 for -1 to
// -80 dB, 255 mute, at fader positions 20 to 0. Output: codes 152 to 232 for
// -20 to +20 dB in half-dB steps, 192 for 0 dB; 255 has no dB value.

var dimDb = [-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -12, -15, -18, -21, -24, -30, -36, -48, -64, -80]
var Mute = 255

function isDimCode(code) { return code === Mute || (code >= 7 && code <= 26) }
function dimCodeToDb(code) { return code >= 7 && code <= 26 ? dimDb[code - 7] : NaN }
function dimDbToCode(db) {
    var i = dimDb.indexOf(db)
    return i < 0 ? -1 : i + 7
}
function dimCodeToPosition(code) {
    if (code === Mute)
        return 0
    return code >= 7 && code <= 26 ? 27 - code : -1
}
function dimPositionToCode(position) {
    if (position <= 0)
        return Mute
    return position <= 20 ? 27 - position : -1
}
// "-6 dB", "MUTE", or a blank for a code the table does not know.
function dimText(code) {
    if (code === Mute)
        return "MUTE"
    return code >= 7 && code <= 26 ? dimCodeToDb(code) + " dB" : " "
}

function hasOutputDb(code) { return code >= 152 && code <= 232 }
function outputCodeToDb(code) { return hasOutputDb(code) ? (code - 192) / 2 : NaN }
function outputDbToCode(db) { return Math.round(192 + 2 * db) }
