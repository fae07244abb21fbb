import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// The thirteen resource counts: each row shows the model's count and change
// mark, and sends a finished edit through its action method.
Column {
    id: root
    property var model: null
    property int portCount: 0
    // Tab from the last count goes here.
    property Item tabAfter: null
    readonly property Item lastBox: boxes.count > 0 && boxes.itemAt(boxes.count - 1) ? boxes.itemAt(boxes.count - 1).box : null
    readonly property int tavLimit: Math.min(portCount, 64)
    readonly property string gpiHeadline: qsTr("Value:\n") + "  \u2022  " + qsTr("0-8 for the local frame\n") + "  \u2022  "
                                          + qsTr("Up to 256 with additional hardware\n") + "  \u2022  " + qsTr("Must be a multiple of 16")
    spacing: 4

    function send(method, value) {
        if (intercomConfigurationActions !== null)
            intercomConfigurationActions[method](value)
    }

    readonly property var rows: [
        { label: qsTr("Party Lines"), tip: qsTr("Number of Partylines in the Intercom."), headline: qsTr("Value: 0-999"), method: "changePartyLineCount", field: "partyLineCount", flag: "isPartyLineCount_changed" },
        { label: qsTr("IFBs"), tip: qsTr("Number of IFBs in the Intercom."), headline: qsTr("Value: 0-999"), under: qsTr("If 0 IFB are used, all IFB features become inactive and Program Assign Panels are not able to operate"), method: "changeIFBCount", field: "ifbCount", flag: "isIfbCount_changed" },
        { label: qsTr("Special Lists"), tip: qsTr("Number of Special Lists in the Intercom."), headline: qsTr("Value: 0-999"), method: "changeSpecialListCount", field: "specialListCount", flag: "isSpecialListCount_changed" },
        { label: qsTr("IFB Special Lists"), tip: qsTr("Number of IFB Special Lists in the Intercom."), headline: qsTr("Value: 0-999"), method: "changeIFBSpecialListCount", field: "ifbSpecialListCount", flag: "isIfbSpecialListCount_changed" },
        { label: qsTr("GPI Outputs"), tip: qsTr("Number of GPI Outputs in the Intercom."), gpi: true, method: "changeGPIOutputCount", field: "gpiOutputCount", flag: "isGpiOutputCount_changed" },
        { label: qsTr("GPI Inputs"), tip: qsTr("Number of GPI Inputs in the Intercom."), gpi: true, method: "changeGPIInputCount", field: "gpiInputCount", flag: "isGpiInputCount_changed" },
        { label: qsTr("ISOs"), tip: qsTr("Number of ISOs in the Intercom."), headline: qsTr("Value: 0-999"), method: "changeISOCount", field: "isoCount", flag: "isIsoCount_changed" },
        { label: qsTr("Assignment Groups"), tip: qsTr("Number of Assignment Groups (AGRP) in the Intercom."), headline: qsTr("Value: 0-999"), method: "changeAssignmentGroupCount", field: "assignmentGroupCount", flag: "isAssignmentGroupCount_changed" },
        { label: qsTr("UPL Resources"), tip: qsTr("Number of UPL Resources in the Intercom."), headline: qsTr("Value: 0-999"), method: "changeUPLResourceCount", field: "uplResourceCount", flag: "isUplResourceCount_changed" },
        { label: qsTr("UPL Statements"), tip: qsTr("Number of UPL Statements in the Intercom."), headline: qsTr("Value: 0-2000"), upl: true, method: "changeUPLStatementCount", field: "uplStatementCount", flag: "isUplStatementCount_changed" },
        { label: qsTr("Auto Dials"), tip: qsTr("Number of Auto Dials (AD) in the Intercom."), headline: qsTr("Value: 0-999"), method: "changeAutoDialCount", field: "autoDialCount", flag: "isAutoDialCount_changed" },
        { label: qsTr("Interpanel Dims"), tip: qsTr("Number of Interpanel Dims in the Intercom."), headline: qsTr("Value: 0-999"), method: "changeInterpanelDimCount", field: "interpanelDimCount", flag: "isInterpnaelDimCount_changed" },
        { label: qsTr("TAV-4186s"), tip: qsTr("Number of TAV/MIREL-6 devices allowed in your intercom system."), tav: true, method: "changeTAV4186Count", field: "tav4186Count", flag: "isTav4186Count_changed" }
    ]

    Text { text: qsTr("Intercom Resources"); font: Fonts.defaultBold; color: Style.textColor.normal }

    Repeater {
        id: boxes
        model: root.rows
        Row {
            id: row
            required property var modelData
            required property int index
            property alias box: box
            readonly property var spec: modelData
            readonly property int count: root.model ? (root.model[spec.field] || 0) : 0
            spacing: 8
            Text { width: 140; height: 24; verticalAlignment: Text.AlignVCenter; textFormat: Text.PlainText; text: row.spec.label; font: Fonts.control; color: Style.textColor.normal }
            ResourceInputBox {
                id: box
                objectName: "count_" + row.spec.field
                text: row.count
                changed: root.model ? !!root.model[row.spec.flag] : false
                maximumLength: row.spec.upl ? 4 : (row.spec.tav ? 2 : 3)
                validatorPattern: row.spec.gpi ? /^([0-9]|[1-9][0-9]|1[0-9]{2}|2[0-4][0-9]|25[0-6])$/
                                               : (row.spec.upl ? /^([0-9]|[1-9][0-9]{1,2}|1[0-9]{3}|2000)$/ : /^(0|[1-9][0-9]{0,2})$/)
                readonly property bool numberOk: {
                    const n = parseInt(text)
                    if (row.spec.gpi)
                        return acceptableInput && n % 16 === 0
                    if (row.spec.tav)
                        return acceptableInput && n <= root.tavLimit
                    return acceptableInput
                }
                invalid: !numberOk
                Keys.onTabPressed: function (event) {
                    if (row.index === boxes.count - 1 && root.tabAfter) root.tabAfter.forceActiveFocus(Qt.TabFocusReason)
                    else event.accepted = false
                }
                onEditingDone: function (value) {
                    if (numberOk)
                        root.send(row.spec.method, value)
                }
                onActiveFocusChanged: {
                    if (!activeFocus && !numberOk)
                        text = row.count
                }
                MouseArea { id: hover; anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.NoButton }
                ZorvanToolTipValueHeadline {
                    visible: hover.containsMouse || (box.invalid && (row.spec.gpi || row.spec.tav))
                    contentText: row.spec.tip
                    headline: row.spec.gpi ? root.gpiHeadline
                              : (row.spec.tav ? qsTr("Value: up to ") + root.tavLimit + qsTr(" (TAVs and MIRELs combined)") : row.spec.headline)
                    textUnderHeadline: row.spec.under !== undefined ? row.spec.under : ""
                }
            }
        }
    }
}
