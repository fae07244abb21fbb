import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// All names of the shown resource in one place: every keystroke goes to the
// handler (whose waterfall may change other fields); Close, Enter or Return
// apply, any other way of closing applies nothing.
Popup {
    id: root
    property var resourceModel: null
    property int targetObjectType: 0
    readonly property bool remoteResource: !!resourceModel && !!resourceModel.matrixResource
                                           && resourceModel.matrixResource.matrixIndex !== 0

    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    RAlphaChangeViewModelProxy { id: alphaVm; entityAlias: "alphaChangeVm" }
    RFileModeModelProxy { id: fileModeModel; entityAlias: "fileModeModel" }

    readonly property string roleText: Utility.getRole(resourceModel)
    readonly property bool fileModeTrunked: fileModeModel.isInFileMode && activeIntercom.intercomType !== 13
    readonly property bool showNames: true
    readonly property bool namesEnabled: !remoteResource
    readonly property bool showInputNames: activeIntercom.isInputAlphaEnabled && !remoteResource
                                           && targetObjectType === 1 && roleText === "PP"
    readonly property bool showTrunkedNames: (fileModeTrunked && roleText !== "AGRP")
                                             || (activeIntercom.isTrunkingActive && !remoteResource && targetObjectType === 1)
    readonly property bool unicode: activeIntercom.isUnicodeSupported

    function onClose() {
        root.close()
        propertyEditorActions.applyAlphaChanges()
    }
    // An unbound proxy reads as empty names and no marks.
    function vmText(name) { var text = alphaVm[name]; return text ? text : "" }
    function vmFlag(name) { return !!alphaVm[name + "_changed"] }

    // Fields by group (0 names, 1 input, 2 trunked) and row (4, 6, 8, 8U).
    readonly property var grid: [[name4, name6, name8, name8U], [input4, input6, input8, input8U],
                                 [trunk4, trunk6, trunk8, trunk8U]]
    function shown(field) { return field && field.visible }
    function down(group, row) {
        for (var step = 1; step <= 4; ++step) {
            var f = grid[group][(row + step) % 4]
            if (shown(f))
                return f
        }
        return null
    }
    function across(row, order) {
        for (var i = 0; i < order.length; ++i)
            if (shown(grid[order[i]][row]))
                return grid[order[i]][row]
        return null
    }
    function startField() {
        switch (appModel.applicationAlphaLength) {
        case 1: return name6
        case 2: return name8
        case 3: return name8U.visible ? name8U : name4
        default: return name4
        }
    }
    // The popup keeps the field that last had the keyboard: it has it again
    // as soon as the popup shows, before this resource's names replace the
    // last one's (which drops its selection), so the start field's text is
    // selected here, whether or not it gained the keyboard now, and the
    // first key typed replaces it.
    function focusStartField() {
        const field = startField()
        field.forceActiveFocus()
        field.selectAll()
    }

    height: 180 + (entryNotes.visible ? entryNotes.implicitHeight + 4 : 0)
    width: (targetObjectType === 1 && remoteResource) ? 134
           : 134 + ((targetObjectType === 1 && activeIntercom.isInputAlphaEnabled) ? 134 : 0)
                 + ((targetObjectType === 1 && (activeIntercom.isTrunkingActive || (fileModeTrunked && roleText !== "AGRP"))) ? 134 : 0)
    padding: 0
    margins: 0
    focus: true
    // The chevron that opened the popup closes it; a press anywhere else
    // closes it without applying.
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    background: Rectangle {
        color: Style.dialogBackgroundColor
        border.width: 1
        border.color: Style.propertyEditor.popupBorder
        radius: 4
    }
    // Filled before it shows: its first frame has this resource's names, and
    // no note of another resource's.
    onAboutToShow: {
        for (const field of entryNotes.fields) field.clearEntryNote()
        if (resourceModel)
            propertyEditorActions.fillAlphaViewModel(resourceModel.id)
    }
    onOpened: focusStartField()

    component AlphaField: InputField {
        id: field
        required property string fieldName
        required property int alphaLength
        required property bool isUnicode
        required property int group
        required property int row
        readonly property string call: group === 0 ? "changeAlpha" : group === 1 ? "changeInputAlpha" : "changeTrunkAlpha"
        width: 95
        height: 22
        font: Fonts.control
        horizontalAlignment: TextInput.AlignLeft
        radius: 2
        nameLength: alphaLength
        asciiOnly: !isUnicode
        text: root.vmText(fieldName)
        changed: root.vmFlag(fieldName)
        onEntryEdited: (text) => propertyEditorActions[call](text, alphaLength, isUnicode)
        Keys.onReturnPressed: root.onClose()
        Keys.onEnterPressed: root.onClose()
        Keys.onEscapePressed: root.close()
        Keys.onDownPressed: { var f = root.down(group, row); if (f) f.forceActiveFocus() }
        Keys.onRightPressed: (event) => {
            var f = root.across(row, group === 0 ? [1, 2] : group === 1 ? [2, 0] : [0, 1])
            if (f && f !== field) f.forceActiveFocus(); else event.accepted = false
        }
        Keys.onLeftPressed: (event) => {
            if (group !== 0) { event.accepted = false; return }
            var f = root.across(row, [2, 1])
            if (f) f.forceActiveFocus(); else event.accepted = false
        }
    }
    component Heading: Text {
        width: 95
        height: 18
        textFormat: Text.PlainText
        font: Fonts.defaultUppercase
        color: Style.textColor.description
    }
    component LengthLabel: Text {
        width: 16
        height: 22
        textFormat: Text.PlainText
        font: Fonts.control
        color: Style.textColor.description
        verticalAlignment: Text.AlignVCenter
    }

    contentItem: Item {
        Row {
            id: fields
            x: 8
            y: 6
            spacing: 6
            Column {
                spacing: 2
                Item { width: 16; height: 18 }
                LengthLabel { text: "4" }
                LengthLabel { text: "6" }
                LengthLabel { text: "8" }
                LengthLabel { text: qsTr("8U"); visible: root.unicode }
            }
            Column {
                spacing: 2
                visible: root.showNames
                Heading { text: qsTr("NAME") }
                AlphaField { id: name4; noteLabel: qsTr("Name 4"); objectName: "alpha_4"; fieldName: "alpha_4"; placeholderText: "NAM4"; alphaLength: 4; isUnicode: false; group: 0; row: 0; enabled: root.namesEnabled }
                AlphaField { id: name6; noteLabel: qsTr("Name 6"); objectName: "alpha_6"; fieldName: "alpha_6"; placeholderText: "NAME6"; alphaLength: 6; isUnicode: false; group: 0; row: 1; enabled: root.namesEnabled }
                AlphaField { id: name8; noteLabel: qsTr("Name 8"); objectName: "alpha_8"; fieldName: "alpha_8"; placeholderText: "NAME__8"; alphaLength: 8; isUnicode: false; group: 0; row: 2; enabled: root.namesEnabled }
                AlphaField { id: name8U; noteLabel: qsTr("Name 8U"); objectName: "alpha_8U"; fieldName: "alpha_8U"; placeholderText: "NAME_8U"; alphaLength: 8; isUnicode: true; group: 0; row: 3; enabled: root.namesEnabled && root.unicode; visible: root.unicode }
            }
            Column {
                spacing: 2
                visible: root.showInputNames
                Heading { text: qsTr("INPUT") }
                AlphaField { id: input4; noteLabel: qsTr("Input 4"); objectName: "inputAlpha_4"; fieldName: "inputAlpha_4"; placeholderText: "INP4"; alphaLength: 4; isUnicode: false; group: 1; row: 0; enabled: root.showInputNames; visible: root.showInputNames }
                AlphaField { id: input6; noteLabel: qsTr("Input 6"); objectName: "inputAlpha_6"; fieldName: "inputAlpha_6"; placeholderText: "INPUT6"; alphaLength: 6; isUnicode: false; group: 1; row: 1; enabled: root.showInputNames; visible: root.showInputNames }
                AlphaField { id: input8; noteLabel: qsTr("Input 8"); objectName: "inputAlpha_8"; fieldName: "inputAlpha_8"; placeholderText: "INPUT__8"; alphaLength: 8; isUnicode: false; group: 1; row: 2; enabled: root.showInputNames; visible: root.showInputNames }
                AlphaField { id: input8U; noteLabel: qsTr("Input 8U"); objectName: "inputAlpha_8U"; fieldName: "inputAlpha_8U"; placeholderText: "INPUT_8U"; alphaLength: 8; isUnicode: true; group: 1; row: 3; enabled: root.showInputNames && root.unicode; visible: root.showInputNames && root.unicode }
            }
            Column {
                spacing: 2
                visible: root.showTrunkedNames
                Heading { text: qsTr("TRUNKED NAME") }
                AlphaField { id: trunk4; noteLabel: qsTr("Trunked 4"); objectName: "trunkedAlpha_4"; fieldName: "trunkedAlpha_4"; placeholderText: "TRU4"; alphaLength: 4; isUnicode: false; group: 2; row: 0; enabled: root.showTrunkedNames; visible: root.showTrunkedNames }
                AlphaField { id: trunk6; noteLabel: qsTr("Trunked 6"); objectName: "trunkedAlpha_6"; fieldName: "trunkedAlpha_6"; placeholderText: "TRUNK6"; alphaLength: 6; isUnicode: false; group: 2; row: 1; enabled: root.showTrunkedNames; visible: root.showTrunkedNames }
                AlphaField { id: trunk8; noteLabel: qsTr("Trunked 8"); objectName: "trunkedAlpha_8"; fieldName: "trunkedAlpha_8"; placeholderText: "TRUNK__8"; alphaLength: 8; isUnicode: false; group: 2; row: 2; enabled: root.showTrunkedNames; visible: root.showTrunkedNames }
                AlphaField { id: trunk8U; noteLabel: qsTr("Trunked 8U"); objectName: "trunkedAlpha_8U"; fieldName: "trunkedAlpha_8U"; placeholderText: "TRUNK_8U"; alphaLength: 8; isUnicode: true; group: 2; row: 3; enabled: root.showTrunkedNames && root.unicode; visible: root.showTrunkedNames && root.unicode }
            }
        }

        // What the fields left out of what was typed, in words.
        EntryNotes {
            id: entryNotes
            x: 8
            y: fields.y + fields.height + 4
            width: parent.width - 16
            fields: [name4, input4, trunk4, name6, input6, trunk6, name8, input8, trunk8, name8U, input8U, trunk8U]
        }

        Rectangle {
            id: toolbar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 36
            color: Style.propertyEditor.popupToolbar
            border.width: 1
            border.color: Style.propertyEditor.popupBorder
            radius: 4
            // Squares the top corners.
            Rectangle {
                x: 1
                width: parent.width - 2
                height: parent.radius
                color: parent.color
            }
            Rectangle { width: parent.width; height: 1; color: Style.propertyEditor.popupBorder }
            ToolbarButton {
                id: revertButton
                objectName: "revertButton"
                contentText: qsTr("Revert")
                height: 24
                state: "Default"
                visible: !root.remoteResource
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                onClicked: {
                    revertButton.forceActiveFocus()
                    propertyEditorActions.revertAlphaChanges()
                }
            }
            ToolbarButton {
                id: closeButton
                objectName: "closeButton"
                contentText: qsTr("Close")
                height: 24
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                onClicked: root.onClose()
            }
        }
    }
}
