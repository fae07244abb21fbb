.pragma library
.import "headerTexts.js" as HeaderTexts

// Shared functions of the client's documents: display texts of roles,
// statuses and errors, alphas, key numbering, panel families and pictures, the
// frame guard text, the IPv4 test and the two-line split of key names.

// The main window's header needs only these, from a file of their own, so
// that its first frame is compiled without this one.
function getAlpha(modelData, length) { return HeaderTexts.getAlpha(modelData, length) }
function intercomTypeToString(level, extended) { return HeaderTexts.intercomTypeToString(level, extended) }
function isIPAddress(string) { return HeaderTexts.isIPAddress(string) }

function getCurrentLocaleTimeString() {
    return new Date().toLocaleTimeString(Qt.locale())
}

// The main window's focus keys, also while a docked editor floats.
function HandleCommonKeyPressEvent(event, parentWindow) {
    var control = (event.modifiers & Qt.ControlModifier) !== 0
    switch (event.key) {
    case Qt.Key_F2: if (!control) parentWindow.setKpFocus(); break
    case Qt.Key_F3: if (!control) parentWindow.setPLFocus(); break
    case Qt.Key_F4: if (!control) parentWindow.setIFBFocus(); break
    case Qt.Key_F5: if (!control) parentWindow.setIFBSLFocus(); break
    case Qt.Key_F6: if (!control) parentWindow.setSLFocus(); break
    case Qt.Key_F10: if (!control) parentWindow.sendAllChanges(); break
    case Qt.Key_F9: if (control) parentWindow.setAGRPFocus(); break
    case Qt.Key_F11: parentWindow.setPeFocus(); break
    case Qt.Key_F12: parentWindow.setImFocus(); break
    default: break
    }
}

// The short note a name field shows when it kept less than was entered.
function enteredNameNote(result, units) {
    var parts = []
    if (result.dropped !== "")
        parts.push(qsTr("Left out: %1").arg(result.dropped))
    else if (result.hidden)
        parts.push(qsTr("Hidden characters left out"))
    if (result.cut)
        parts.push(qsTr("Cut to %1 characters").arg(units))
    return parts.join("; ")
}

function hasAlphaChanged(modelData, length) {
    if (!modelData)
        return false
    switch (length) {
    case 0: return modelData.alpha_4_changed
    case 1: return modelData.alpha_6_changed
    case 2: return modelData.alpha_8_changed
    case 3: return modelData.alpha_8U_changed
    default: return false
    }
}

function convertAlphaFormatEnumToLength(length) {
    switch (length) {
    case 0: return 4
    case 1: return 6
    case 2: return 8
    case 3: return 8
    default: return 4
    }
}

function getKeyLabelMaximumLength(keyPanelLength, preferredAlphaLength) {
    switch (keyPanelLength) {
    case 0:
    case 6: return convertAlphaFormatEnumToLength(preferredAlphaLength)
    case 1: return 4
    case 2: return 6
    case 3:
    case 4: return 8
    default: return 4
    }
}

function resourceTypeToString(level) {
    switch (level) {
    case 0: return qsTr("P-P")
    case 1: return qsTr("PL")
    case 2: return qsTr("IFB")
    case 3: return qsTr("SL")
    case 4: return qsTr("RY")
    case 5: return qsTr("ISO")
    case 6: return qsTr("SPCL")
    case 7: return qsTr("MATRIX_NAME")
    case 8: return qsTr("GROUP_NAME")
    case 9: return qsTr("UR")
    case 10: return qsTr("INPUT NAME")
    case 11: return qsTr("LOOKUP_NAME")
    case 12: return qsTr("Auto Dial")
    case 13: return qsTr("AGRP")
    case 14: return qsTr("IFB SL")
    default: return qsTr("UNKNOWN")
    }
}

function intercomConnectionErrorTypeToText(errorType) {
    switch (errorType) {
    case 0: return qsTr("No Response from device")
    case 1: return qsTr("Intercom does not have any sessions available")
    case 2: return qsTr("Intercom is in standby mode")
    case 3: return qsTr("Intercom type is not supported by this application")
    case 5: return qsTr("No answer from the intercom to the login")
    default: return qsTr("Unknown Error")
    }
}

function getRole(modelData) {
    if (!modelData)
        return ""
    switch (modelData.role) {
    case 0: return qsTr("PP")
    case 1: return qsTr("PL")
    case 2: return qsTr("IFB")
    case 3: return qsTr("SL")
    case 4: return qsTr("RY")
    case 5: return qsTr("IS")
    case 7: return qsTr("MTX")
    case 8: return qsTr("G")
    case 9: return qsTr("UR")
    case 10: return qsTr("IA")
    case 11: return qsTr("LA")
    case 12: return qsTr("AD")
    case 13: return qsTr("AGRP")
    case 14: return qsTr("IL")
    default: return ""
    }
}

function getInfoText(modelData) {
    if (!modelData)
        return ""
    var width = (modelData.role === 0 || modelData.role === 8) ? 3 : 2
    var digits = String(modelData.keyAssignmentIndex)
    while (digits.length < width)
        digits = "0" + digits
    return getRole(modelData) + " " + digits
}

function bridgeStatusToString(level) {
    switch (level) {
    case 0: return qsTr("DISCONNECTED")
    case 1: return qsTr("CONNECTED")
    default: return qsTr("UNKNOWN")
    }
}

function intercomStatusToString(level) {
    switch (level) {
    case 0: return qsTr("DISCONNECTED")
    case 1: return qsTr("CONNECTING")
    case 2: return qsTr("CONNECTED")
    case 3: return qsTr("DISCONNECTING")
    default: return qsTr("UNKNOWN")
    }
}

function getResourceChangeWarningText(errorCode) {
    switch (errorCode) {
    case 0: return qsTr("Duplicate Name")
    case 1: return qsTr("Name was trimmed to maximum character count")
    case 2: return qsTr("Unicode characters are not allowed for this field")
    case 3: return qsTr("This field is not supported by this resource or intercom")
    case 4: return qsTr("Resource Number is not valid")
    case 5: return qsTr("Unspecified failure")
    default: return qsTr("Unknown error")
    }
}

function getResourceChangeParameterText(parameter) {
    switch (parameter) {
    case 0: return qsTr("Unspecified")
    case 1: return qsTr("Matrix Index")
    case 2: return qsTr("Resource Type")
    case 3: return qsTr("Resource Number")
    case 4: return qsTr("Name 4")
    case 5: return qsTr("Name 6")
    case 6: return qsTr("Name 8")
    case 7: return qsTr("Name 8U")
    case 8: return qsTr("Trunked 4")
    case 9: return qsTr("Trunked 6")
    case 10: return qsTr("Trunked 8")
    case 11: return qsTr("Trunked 8U")
    case 12: return qsTr("Description 1")
    case 13: return qsTr("Description 2")
    case 14: return qsTr("Local Scroll")
    case 15: return qsTr("Remote Keypanel Scroll")
    case 16: return qsTr("Remote Clinet Scroll")
    case 17: return qsTr("TAV/MIREL Scroll")
    case 18: return qsTr("Latch Disable")
    case 19: return qsTr("Text Color")
    case 20: return qsTr("Background Color")
    case 21: return qsTr("Input 4")
    case 22: return qsTr("Input 6")
    case 23: return qsTr("Input 8")
    case 24: return qsTr("Input 8U")
    default: return qsTr("Unknown")
    }
}

function listenKeyClearState(keyAssignmentIndex, role) {
    return !(role === 6 && keyAssignmentIndex === 8)
}

function allowsChildTalkLevels(keyAssignment) {
    if (!keyAssignment || keyAssignment.role !== 6)
        return true
    switch (keyAssignment.keyAssignmentIndex) {
    case 2: case 9: case 10: case 11: case 12: return false
    default: return true
    }
}

function getKeyNumberRangeAsString(keypanelIndex) {
    if (keypanelIndex === -1)
        return ""
    return (16 * keypanelIndex + 1) + "-" + (16 * (keypanelIndex + 1))
}

function getDeviceViewKeyNumberRangeAsString(keyPanelIndex, formFactor) {
    switch (formFactor) {
    case 0: return "Unknown"
    case 1:
    case 2: return getKeyNumberRangeAsString(keyPanelIndex)
    case 3: return keyPanelIndex === -1 ? "" : (8 * keyPanelIndex + 1) + "-" + (8 * (keyPanelIndex + 1))
    case 4: return keyPanelIndex === -1 ? "" : (4 * keyPanelIndex + 1) + "-" + (4 * keyPanelIndex + 4)
    case 5: return "1-4"
    default: return ""
    }
}

function inRange(type, first, last) {
    return type >= first && type <= last
}

function isBeltPack(type) { return inRange(type, 268, 275) || inRange(type, 285, 292) }
function isDesktopPanel(type) { return inRange(type, 209, 216) }
function isKp16(type) { return inRange(type, 193, 196) }
function isKp32(type) { return inRange(type, 201, 208) }
function isBeltPack1x4(type) { return inRange(type, 225, 228) }
function isStation2x2(type) { return inRange(type, 277, 284) }
function isExp(type) { return inRange(type, 197, 200) }
function isMobileApp(type) { return inRange(type, 293, 300) }

// Panel pictures by keypanel type: generic pictures of the older models exist
// in the small form only; the current families also have a large form.
function getImageFromKeypanelType(keypanelType, isLargeFormat) {
    var t = keypanelType
    var current = function (name) { return name + (isLargeFormat ? "-xl.png" : "-s.png") }
    if (t === 1 || t === 47 || t === 48 || t === 108 || inRange(t, 256, 258))
        return "panel-none-s.png"
    if (t === 3)
        return "panel-trunk-s.png"
    if (isKp16(t)) return current("panel-kp16")
    if (isExp(t)) return current("panel-expansion")
    if (isKp32(t)) return current("panel-kp32")
    if (isDesktopPanel(t))
        return isLargeFormat ? "panel-desktop-xl.png" : (t % 2 === 0 ? "panel-desktop-upper-s.png" : "panel-desktop-lower-s.png")
    if (isBeltPack1x4(t)) return current("panel-beltpack-1x4")
    if (isBeltPack(t)) return current("panel-beltpack-2x2")
    if (isStation2x2(t)) return current("panel-station-2x2")
    if (isMobileApp(t)) return current("panel-mobile")
    if (inRange(t, 146, 148) || t <= 0 || t > 300)
        return "panel-unknown-s.png"
    if (inRange(t, 4, 45)) return "panel-rack-1u-s.png"
    if (inRange(t, 49, 99)) return "panel-rack-2u-s.png"
    if (inRange(t, 100, 107) || inRange(t, 109, 145)) return "panel-beltpack-s.png"
    if (inRange(t, 149, 192)) return "panel-desktop-s.png"
    if (inRange(t, 217, 224) || inRange(t, 229, 255)) return "panel-telephone-s.png"
    return "panel-unknown-s.png"
}

function isIntercomConfigurationEnabled(intercomType) {
    return intercomType === 10 || intercomType === 11 || intercomType === 14 || intercomType === 15
}

function addRange(comma, first, last) {
    var text = comma ? ", " : ""
    return text + (first !== last ? first + "-" + last : String(first))
}

// Frames of a guard bitmap, bit 0 being frame 1, as runs ("1-3, 5"). A
// negative bitmap stands for a guard that was not given: the empty text.
function makeGuardString(guardInt) {
    if (typeof guardInt !== "number" || isNaN(guardInt) || guardInt < 0)
        return ""
    var frames = []
    var bits = Math.floor(guardInt)
    for (var bit = 0; bits > 0 && bit < 53; ++bit) {
        if (bits % 2 === 1)
            frames.push(bit + 1)
        bits = Math.floor(bits / 2)
    }
    if (frames.length === 0)
        return ""
    var text = ""
    var first = frames[0]
    var last = frames[0]
    for (var i = 1; i <= frames.length; ++i) {
        if (i < frames.length && frames[i] === last + 1) {
            last = frames[i]
            continue
        }
        text += addRange(text.length > 0, first, last)
        if (i < frames.length) {
            first = frames[i]
            last = frames[i]
        }
    }
    return text
}

function isFullWidthCode(code) {
    return inRange(code, 0x1100, 0x115F) || inRange(code, 0x2329, 0x232A)
        || (inRange(code, 0x2E80, 0xA4CF) && code !== 0x303F) || inRange(code, 0xAC00, 0xD7A3)
        || inRange(code, 0xF900, 0xFAFF) || inRange(code, 0xFE10, 0xFE19) || inRange(code, 0xFE30, 0xFE6F)
        || inRange(code, 0xFF00, 0xFF60) || inRange(code, 0xFFE0, 0xFFE6)
}

function charWidth(ch) {
    var code = ch.charCodeAt(0)
    if (code <= 0x7F)
        return 10
    return isFullWidthCode(code) ? 20 : 10
}

function isSpaceChar(ch) { return ch !== "" && /\s/.test(ch) }
function isDigitChar(ch) { return ch >= "0" && ch <= "9" && ch.length === 1 }
function isHalfWidthChar(ch) {
    if (ch === "")
        return false
    var code = ch.charCodeAt(0)
    return inRange(code, 0x20, 0x7E) || inRange(code, 0xFF61, 0xFFDC) || inRange(code, 0xFFE8, 0xFFEE)
}

// Key names are user text: escaped before they become rich text.
function escapeHtml(text) {
    return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        .replace(/"/g, "&quot;").replace(/'/g, "&#39;")
}

function twoLines(first, second) {
    return { txt: escapeHtml(first) + "<br>" + escapeHtml(second), lines: [first, second] }
}

// The two-line split of a key name: { txt: rich text with "<br>", lines }.
function splitAlpha(txt) {
    var maxWidth = 60
    var t = String(txt === undefined || txt === null ? "" : txt).replace(/^\s+|\s+$/g, "")
    var n = t.length
    if (n === 0)
        return { txt: "", lines: [] }

    // Longest first line.
    var width = 0, pending = 0, L1 = n, W1 = 0
    for (var i = 0; i < n; ++i) {
        var c = t.charAt(i)
        var cw = charWidth(c)
        if (isSpaceChar(c)) { pending += cw; continue }
        if (width + pending + cw > maxWidth) { L1 = i; break }
        width += pending + cw
        pending = 0
    }
    W1 = width
    if (L1 === n)
        return { txt: escapeHtml(t), lines: [t] }

    // Shortest first line, walking back from the end.
    var w2 = 0, pending2 = 0, L0 = 0
    for (var j = n - 1; j >= 0; --j) {
        var d = t.charAt(j)
        var dw = charWidth(d)
        if (!isSpaceChar(d)) {
            if (w2 + pending2 + dw > maxWidth) { L0 = j + 1; break }
            w2 += pending2 + dw
            pending2 = 0
        } else {
            pending2 += dw
        }
        if (j < L1)
            W1 -= dw
    }
    var W2 = w2

    if (L1 <= L0) {
        var first = t.substring(0, L1)
        var rest = t.substring(L1).replace(/^\s+/, "")
        var cut = rest.length, rw = 0
        for (var k = 0; k < rest.length; ++k) {
            rw += charWidth(rest.charAt(k))
            if (rw > maxWidth) { cut = k; break }
        }
        var second = rest.substring(0, cut).replace(/\s+$/, "")
        return twoLines(first, second)
    }

    var bestKind = 0, bestImbalance = maxWidth, bestPos = L0
    var fw = W1, sw = W2
    for (var p = L0; p < L1; ++p) {
        var ch = t.charAt(p)
        var chw = charWidth(ch)
        var prev = p > 0 ? t.charAt(p - 1) : ""
        var next = p + 1 < n ? t.charAt(p + 1) : ""
        var kind = 0, before = false, after = false
        if (isSpaceChar(ch)) {
            kind = 4; before = !isSpaceChar(prev)
        } else if (ch === "-") {
            kind = 3; before = (p === L0 || prev !== "-"); after = true
        } else if (isDigitChar(ch)) {
            kind = 2; before = !isDigitChar(prev); after = !isDigitChar(next)
        } else if (isHalfWidthChar(ch)) {
            kind = 1; before = !isHalfWidthChar(prev); after = !isHalfWidthChar(next)
        }
        if (kind <= 1) {
            if (p === L0) {
                if (prev === "-") { kind = 3; before = true; after = false }
                else if (isDigitChar(prev)) { kind = 2; before = true; after = false }
            }
            if (p === L1 - 1) {
                if (next === "-") { kind = 3; before = false; after = true }
                else if (isDigitChar(next)) { kind = 2; before = false; after = true }
            }
        }
        if (!before && !after) {
            kind = 0; before = true; after = (p === L1 - 1)
        }
        fw += chw
        sw -= chw
        if (kind < bestKind)
            continue
        if (before) {
            var imbalanceBefore = Math.abs((fw - chw) - (sw + chw))
            if (kind > bestKind || imbalanceBefore <= bestImbalance) {
                bestKind = kind; bestImbalance = imbalanceBefore; bestPos = p
            }
        }
        if (after) {
            var imbalanceAfter = Math.abs(fw - sw)
            if (kind > bestKind || imbalanceAfter <= bestImbalance) {
                bestKind = kind; bestImbalance = imbalanceAfter; bestPos = p + 1
            }
        }
    }
    return twoLines(t.substring(0, bestPos), t.substring(bestPos).replace(/^\s+/, ""))
}

// The device view's lower row panel, which may be null while none is shown.
function isExpansionPanel(lowerRowKeyPanel) {
    if (!lowerRowKeyPanel || !lowerRowKeyPanel.effectiveKeyPanel)
        return false
    return lowerRowKeyPanel.effectiveKeyPanel.usage === 3
}

function getKeyIndex(rowIndex, visibleColumns, index, formFactor, lowerRowKeyPanel) {
    if (formFactor === 1 && isExpansionPanel(lowerRowKeyPanel))
        return lowerRowKeyPanel.keyPanelIndex * 16 + index
    return rowIndex * visibleColumns + index
}

function getState(formFactor) {
    return formFactor === 6 ? "mobile" : "vertical"
}

function getDeviceImage(type) {
    if (isKp16(type)) return "device-kp16.png"
    if (isExp(type)) return "device-expansion.png"
    if (isKp32(type)) return "device-kp32.png"
    if (isDesktopPanel(type)) return "device-desktop.png"
    if (isBeltPack1x4(type)) return "device-beltpack-1x4.png"
    if (inRange(type, 268, 292)) return "device-2x2.png"
    if (isMobileApp(type)) return "device-mobile.png"
    return ""
}

// Our own texts; the two-by-two names carry their own rich-text line break.
function getDeviceText(type) {
    if (isKp16(type)) return qsTr("16-Key Panel")
    if (isExp(type)) return qsTr("Expansion Panel")
    if (isKp32(type)) return qsTr("32-Key Panel")
    if (isDesktopPanel(type)) return qsTr("Desktop Panel")
    if (isBeltPack1x4(type)) return qsTr("1x4 Beltpack")
    if (isBeltPack(type)) return qsTr("2x2 Beltpack") + "<br>"
    if (isStation2x2(type)) return qsTr("2x2 Station") + "<br>"
    if (isMobileApp(type)) return qsTr("Mobile App")
    return ""
}

function getDeviceHeight(type) {
    if (inRange(type, 193, 200)) return 132
    if (inRange(type, 201, 208)) return 183
    if (inRange(type, 209, 216)) return 199
    if (inRange(type, 225, 228) || inRange(type, 268, 275)) return 131
    if (inRange(type, 277, 285)) return 170
    if (inRange(type, 286, 292)) return 131
    return 0
}

// The red, green and blue of a colour in 0..1: a QML colour, or a text
// "#rrggbb" (the bridge's form); null for anything else.
function colorChannels(c) {
    if (c === null || c === undefined)
        return null
    if (typeof c === "string") {
        var m = /^#([0-9a-fA-F]{2})([0-9a-fA-F]{2})([0-9a-fA-F]{2})$/.exec(c)
        return m ? [parseInt(m[1], 16) / 255, parseInt(m[2], 16) / 255, parseInt(m[3], 16) / 255] : null
    }
    return (typeof c.r === "number") ? [c.r, c.g, c.b] : null
}

// Relative luminance, 0 (black) to 1 (white), as the common contrast rule
// for screen text defines it.
function relativeLuminance(c) {
    var ch = colorChannels(c)
    if (ch === null)
        return 0
    var lin = ch.map(function (v) { return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) })
    return 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]
}

// How well one colour reads on the other: 1 (alike) to 21 (black on white).
function contrastRatio(a, b) {
    var la = relativeLuminance(a), lb = relativeLuminance(b)
    return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
}

// The text colour a coloured key draws: its own while it reads on the key
// (4.5:1), else black or white, whichever reads better. Key colours come
// from the intercom, which may give no text colour or one that does not read.
function readableTextColor(background, text) {
    if (colorChannels(background) === null)
        return text
    if (colorChannels(text) !== null && contrastRatio(background, text) >= 4.5)
        return text
    return contrastRatio(background, "#000000") >= contrastRatio(background, "#ffffff") ? "#000000" : "#ffffff"
}
