.pragma library

// What the main window's header shows and checks: the intercom's own name in
// the chosen alpha length, the intercom type's name and the IPv4 test. The
// other documents reach them through utility.js.

function getAlpha(modelData, length) {
    if (!modelData)
        return ""
    switch (length) {
    case 0: return modelData.alpha_4
    case 1: return modelData.alpha_6
    case 2: return modelData.alpha_8
    case 3: return modelData.alpha_8U
    default: return ""
    }
}

function intercomTypeToString(level, extended) {
    switch (level) {
    case 1: return qsTr("ORVEL Compact")
    case 2: return extended ? qsTr("ORVEL Compact Plus") : qsTr("Compact Plus")
    case 3: return qsTr("ORVEL Medium")
    case 4: return extended ? qsTr("ORVEL Medium Plus") : qsTr("Medium Plus")
    case 5: return qsTr("ORVEL Large")
    case 6: return extended ? qsTr("ORVEL Large Plus") : qsTr("Large Plus")
    case 7: return qsTr("ORVEL Frame")
    case 8: return extended ? qsTr("ORVEL Frame Cluster") : qsTr("Frame Cluster")
    case 10: return qsTr("ORVEL Core")
    case 11: return extended ? qsTr("ORVEL Core Extended") : qsTr("Core Extended")
    case 12: return qsTr("ORVEL Edge")
    case 13: return extended ? qsTr("ORVEL Edge Plus") : qsTr("Edge Plus")
    case 14: return qsTr("ORVEL Cloud")
    case 15: return extended ? qsTr("ORVEL Cloud Hybrid") : qsTr("Cloud Hybrid")
    default: return qsTr("UNKNOWN")
    }
}

function isIPAddress(string) {
    var m = /^([1-9][0-9]{0,2})\.([0-9]{1,3})\.([0-9]{1,3})\.([0-9]{1,3})$/.exec(String(string))
    if (!m)
        return false
    if (parseInt(m[1], 10) > 223)
        return false
    for (var i = 2; i <= 4; ++i) {
        if (parseInt(m[i], 10) > 255)
            return false
    }
    return true
}
