import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import App.Docking 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// Every name of one names-table row at once. Shows the working copy only:
// each keystroke goes to the handler, leaving a row applies it. Drawn in a
// window of its own, above the names editor's, at its own size.
Popup {
    id: root
    objectName: "editNamePopup"
    readonly property DialogHost dialogHost: DialogHost { id: ownHost; dialog: root; color: Style.dialogs.contentArea }
    readonly property alias ownWindow: ownHost.window

    enum ComponentElement {
        Default, Name_4, Name_6, Name_8, Name_8U, Input_4, Input_6, Input_8, Input_8U,
        Trunk_4, Trunk_6, Trunk_8, Trunk_8U, Description, DescriptionEx
    }

    property var editViewModel: null
    property int targetObjectType: 0
    property bool isDuplicateDialog: false
    property bool showInputNames: true
    property bool showTrunkedNames: true
    property bool showUnicodeNames: true
    property bool showSecondaryDescriptions: true
    property int focusedComponent: EditNamePopup.ComponentElement.Default
    property var activeFocusItem: null
    readonly property var editedResource: editViewModel && editViewModel.nameModel && editViewModel.nameModel.intercomManagerItemViewModel
                                          ? editViewModel.nameModel.intercomManagerItemViewModel.keyAssignmentResource : null
    // Another row: the notes spoke of the one left.
    onEditedResourceChanged: { for (const field of entryNotes.fields) field.clearEntryNote() }
    readonly property int resourceIndex: editedResource ? editedResource.keyAssignmentIndex : 0
    readonly property int resourceType: editedResource ? editedResource.role : 0
    readonly property bool inputColumnShown: showInputNames && targetObjectType === 1
    readonly property bool trunkedColumnShown: showTrunkedNames && targetObjectType === 1
    readonly property bool unicodeRowShown: showUnicodeNames && targetObjectType === 1
    readonly property bool unicodeDescriptions: activeIntercom.uses32CharacterUnicodeDescriptions
    signal previousClicked()
    signal nextClicked()

    function apply() {
        if (editViewModel && editViewModel.nameModel)
            nameEditorActions.applyResourceNameChange(editViewModel.nameModel.id, false)
    }
    function closeAndApply() { close(); apply() }
    function previous() { apply(); previousClicked(); if (activeFocusItem) activeFocusItem.forceActiveFocus() }
    function next() { apply(); nextClicked(); if (activeFocusItem) activeFocusItem.forceActiveFocus() }
    function fieldFor(component) {
        switch (component) {
        case EditNamePopup.ComponentElement.Name_4: return name4
        case EditNamePopup.ComponentElement.Name_6: return name6
        case EditNamePopup.ComponentElement.Name_8: return name8
        case EditNamePopup.ComponentElement.Name_8U: return name8U
        case EditNamePopup.ComponentElement.Input_4: return input4
        case EditNamePopup.ComponentElement.Input_6: return input6
        case EditNamePopup.ComponentElement.Input_8: return input8
        case EditNamePopup.ComponentElement.Input_8U: return input8U
        case EditNamePopup.ComponentElement.Trunk_4: return trunk4
        case EditNamePopup.ComponentElement.Trunk_6: return trunk6
        case EditNamePopup.ComponentElement.Trunk_8: return trunk8
        case EditNamePopup.ComponentElement.Trunk_8U: return trunk8U
        case EditNamePopup.ComponentElement.Description: return description1
        case EditNamePopup.ComponentElement.DescriptionEx: return description2
        default:
            switch (appModel.applicationAlphaLength) {
            case 1: return name6
            case 2: return name8
            case 3: return name8U
            default: return name4
            }
        }
    }

    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }

    modal: true
    closePolicy: Popup.NoAutoClose
    // Its window has its size and lies centred over the window it came from.
    x: 0
    y: 0
    padding: 0
    width: 140 + 130 * grid.columns
    // Bound, not left to the popup: once the popup has been fitted into its
    // window, its own height no longer follows what its content needs, and
    // notes below the fields pushed the tool bar out of the window.
    height: implicitHeight
    onOpened: {
        for (const noted of entryNotes.fields) noted.clearEntryNote()
        const field = fieldFor(focusedComponent)
        if (field && field.visible) field.forceActiveFocus()
        else name4.forceActiveFocus()
    }
    Overlay.modal: Rectangle { color: Style.dialogs.modalOverlay }
    background: Rectangle { color: Style.dialogs.contentArea; border.color: Style.dialogs.borderColor }

    component AlphaField: InputField {
        id: alphaField
        property string value: ""
        property bool fieldChanged: false
        property bool duplicate: false
        property int kind: 0
        property int format: 0
        asciiOnly: format !== 3
        Layout.preferredWidth: 120
        Layout.preferredHeight: 24
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        font: Fonts.defaultFont
        topPadding: 2
        bottomPadding: 2
        nameLength: format === 0 ? 4 : (format === 1 ? 6 : 8)
        text: value
        changed: fieldChanged
        onEntryEdited: (text) => nameEditorActions.updatePopupModelName(text, kind, format)
        onEditingFinished: {
            if (root.isDuplicateDialog)
                nameEditorActions.resourceDuplicateAlphaRequest(root.resourceIndex, root.resourceType)
        }
        onActiveFocusChanged: if (activeFocus) root.activeFocusItem = alphaField
        Keys.onPressed: function (event) { root.stepRowByKey(event) }
        Keys.onReturnPressed: root.closeAndApply()
        Keys.onEnterPressed: root.closeAndApply()
        Text {
            objectName: "duplicateWarning"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            visible: root.isDuplicateDialog && alphaField.duplicate
            text: "\u26a0"
            textFormat: Text.PlainText
            color: Style.warningColor
            font: Fonts.controlBold
        }
    }

    // Alt with an arrow steps to the row before or after: taken before a
    // field, which would move its cursor with the arrow.
    function stepRowByKey(event) {
        if (!(event.modifiers & Qt.AltModifier)) return
        if (event.key === Qt.Key_Left || event.key === Qt.Key_Up) { previousButton.forceActiveFocus(); root.previous(); event.accepted = true }
        else if (event.key === Qt.Key_Right || event.key === Qt.Key_Down) { nextButton.forceActiveFocus(); root.next(); event.accepted = true }
    }

    contentItem: FocusScope {
        implicitHeight: column.implicitHeight
        Keys.onPressed: function (event) { root.stepRowByKey(event) }
        ColumnLayout {
            id: column
            width: root.width
            spacing: 8
            DialogTitleBar {
                Layout.fillWidth: true
                radius: 0
                movesWindow: true
                title: qsTr("EDIT NAMES")
                onCloseRequested: root.closeAndApply()
            }
            GridLayout {
                id: grid
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                columns: 2 + (root.inputColumnShown ? 1 : 0) + (root.trunkedColumnShown ? 1 : 0)
                rowSpacing: 6
                columnSpacing: 10

                Text {
                    objectName: "rowLabel"
                    text: root.editedResource ? Utility.getRole(root.editedResource) + " " + String(root.resourceIndex).padStart(3, "0") : ""
                    textFormat: Text.PlainText
                    color: Style.textColor.highlighted
                    font: Fonts.controlBold
                    Layout.preferredWidth: 100
                }
                Text { text: qsTr("NAME"); color: Style.textColor.lessImportant; font: Fonts.controlBold; Layout.alignment: Qt.AlignHCenter }
                Text { text: qsTr("INPUT NAME"); visible: root.inputColumnShown; color: Style.textColor.lessImportant; font: Fonts.controlBold; Layout.alignment: Qt.AlignHCenter }
                Text { text: qsTr("TRUNKED NAME"); visible: root.trunkedColumnShown; color: Style.textColor.lessImportant; font: Fonts.controlBold; Layout.alignment: Qt.AlignHCenter }

                Text { text: "4"; color: Style.textColor.normal; font: Fonts.control }
                AlphaField { id: name4; objectName: "name4"; noteLabel: qsTr("Name 4"); kind: 0; format: 0; placeholderText: "ALP4"
                    value: root.editViewModel ? root.editViewModel.alpha_4 : ""; fieldChanged: root.editViewModel ? root.editViewModel.alpha_4_changed : false
                    duplicate: root.editViewModel ? root.editViewModel.alpha_4_isDuplicate : false
                    KeyNavigation.down: name6; KeyNavigation.right: input4.visible ? input4 : (trunk4.visible ? trunk4 : name4)
                    KeyNavigation.left: trunk4.visible ? trunk4 : (input4.visible ? input4 : name4) }
                AlphaField { id: input4; objectName: "input4"; noteLabel: qsTr("Input 4"); kind: 1; format: 0; placeholderText: "INP4"; visible: root.inputColumnShown; enabled: visible
                    value: root.editViewModel ? root.editViewModel.inputAlpha_4 : ""; fieldChanged: root.editViewModel ? root.editViewModel.inputAlpha_4_changed : false
                    duplicate: root.editViewModel ? root.editViewModel.inputAlpha_4_isDuplicate : false
                    KeyNavigation.down: input6; KeyNavigation.right: trunk4.visible ? trunk4 : name4 }
                AlphaField { id: trunk4; objectName: "trunk4"; noteLabel: qsTr("Trunked 4"); kind: 2; format: 0; placeholderText: "ALI4"; visible: root.trunkedColumnShown; enabled: visible
                    value: root.editViewModel ? root.editViewModel.trunkedAlpha_4 : ""; fieldChanged: root.editViewModel ? root.editViewModel.trunkedAlpha_4_changed : false
                    duplicate: root.editViewModel ? root.editViewModel.trunkedAlpha_4_isDuplicate : false
                    KeyNavigation.down: trunk6; KeyNavigation.right: name4 }

                Text { text: "6"; color: Style.textColor.normal; font: Fonts.control }
                AlphaField { id: name6; objectName: "name6"; noteLabel: qsTr("Name 6"); kind: 0; format: 1; placeholderText: "ALPHA6"
                    value: root.editViewModel ? root.editViewModel.alpha_6 : ""; fieldChanged: root.editViewModel ? root.editViewModel.alpha_6_changed : false
                    duplicate: root.editViewModel ? root.editViewModel.alpha_6_isDuplicate : false
                    KeyNavigation.down: name8; KeyNavigation.right: input6.visible ? input6 : (trunk6.visible ? trunk6 : name6)
                    KeyNavigation.left: trunk6.visible ? trunk6 : (input6.visible ? input6 : name6) }
                AlphaField { id: input6; objectName: "input6"; noteLabel: qsTr("Input 6"); kind: 1; format: 1; placeholderText: "INPUT6"; visible: root.inputColumnShown; enabled: visible
                    value: root.editViewModel ? root.editViewModel.inputAlpha_6 : ""; fieldChanged: root.editViewModel ? root.editViewModel.inputAlpha_6_changed : false
                    duplicate: root.editViewModel ? root.editViewModel.inputAlpha_6_isDuplicate : false
                    KeyNavigation.down: input8; KeyNavigation.right: trunk6.visible ? trunk6 : name6 }
                AlphaField { id: trunk6; objectName: "trunk6"; noteLabel: qsTr("Trunked 6"); kind: 2; format: 1; placeholderText: "ALIAS6"; visible: root.trunkedColumnShown; enabled: visible
                    value: root.editViewModel ? root.editViewModel.trunkedAlpha_6 : ""; fieldChanged: root.editViewModel ? root.editViewModel.trunkedAlpha_6_changed : false
                    duplicate: root.editViewModel ? root.editViewModel.trunkedAlpha_6_isDuplicate : false
                    KeyNavigation.down: trunk8; KeyNavigation.right: name6 }

                Text { text: "8"; color: Style.textColor.normal; font: Fonts.control }
                AlphaField { id: name8; objectName: "name8"; noteLabel: qsTr("Name 8"); kind: 0; format: 2; placeholderText: "ALPHA__8"
                    value: root.editViewModel ? root.editViewModel.alpha_8 : ""; fieldChanged: root.editViewModel ? root.editViewModel.alpha_8_changed : false
                    duplicate: root.editViewModel ? root.editViewModel.alpha_8_isDuplicate : false
                    KeyNavigation.down: name8U.visible ? name8U : name4; KeyNavigation.right: input8.visible ? input8 : (trunk8.visible ? trunk8 : name8)
                    KeyNavigation.left: trunk8.visible ? trunk8 : (input8.visible ? input8 : name8) }
                AlphaField { id: input8; objectName: "input8"; noteLabel: qsTr("Input 8"); kind: 1; format: 2; placeholderText: "INPUT__8"; visible: root.inputColumnShown; enabled: visible
                    value: root.editViewModel ? root.editViewModel.inputAlpha_8 : ""; fieldChanged: root.editViewModel ? root.editViewModel.inputAlpha_8_changed : false
                    duplicate: root.editViewModel ? root.editViewModel.inputAlpha_8_isDuplicate : false
                    KeyNavigation.down: input8U.visible ? input8U : input4; KeyNavigation.right: trunk8.visible ? trunk8 : name8 }
                AlphaField { id: trunk8; objectName: "trunk8"; noteLabel: qsTr("Trunked 8"); kind: 2; format: 2; placeholderText: "ALIAS__8"; visible: root.trunkedColumnShown; enabled: visible
                    value: root.editViewModel ? root.editViewModel.trunkedAlpha_8 : ""; fieldChanged: root.editViewModel ? root.editViewModel.trunkedAlpha_8_changed : false
                    duplicate: root.editViewModel ? root.editViewModel.trunkedAlpha_8_isDuplicate : false
                    KeyNavigation.down: trunk8U.visible ? trunk8U : trunk4; KeyNavigation.right: name8 }

                Text { text: qsTr("8 UNICODE"); visible: root.unicodeRowShown; color: Style.textColor.normal; font: Fonts.control }
                AlphaField { id: name8U; objectName: "name8U"; noteLabel: qsTr("Name 8U"); kind: 0; format: 3; placeholderText: "ALPHA_8U"; visible: root.unicodeRowShown; enabled: visible
                    value: root.editViewModel ? root.editViewModel.alpha_8U : ""; fieldChanged: root.editViewModel ? root.editViewModel.alpha_8U_changed : false
                    duplicate: root.editViewModel ? root.editViewModel.alpha_8U_isDuplicate : false
                    KeyNavigation.down: name4; KeyNavigation.right: input8U.visible ? input8U : (trunk8U.visible ? trunk8U : name8U)
                    KeyNavigation.left: trunk8U.visible ? trunk8U : (input8U.visible ? input8U : name8U) }
                AlphaField { id: input8U; objectName: "input8U"; noteLabel: qsTr("Input 8U"); kind: 1; format: 3; placeholderText: "INPUT_8U"; visible: root.unicodeRowShown && root.inputColumnShown; enabled: visible
                    value: root.editViewModel ? root.editViewModel.inputAlpha_8U : ""; fieldChanged: root.editViewModel ? root.editViewModel.inputAlpha_8U_changed : false
                    duplicate: root.editViewModel ? root.editViewModel.inputAlpha_8U_isDuplicate : false
                    KeyNavigation.down: input4; KeyNavigation.right: trunk8U.visible ? trunk8U : name8U }
                AlphaField { id: trunk8U; objectName: "trunk8U"; noteLabel: qsTr("Trunked 8U"); kind: 2; format: 3; placeholderText: "ALIAS_8U"; visible: root.unicodeRowShown && root.trunkedColumnShown; enabled: visible
                    value: root.editViewModel ? root.editViewModel.trunkedAlpha_8U : ""; fieldChanged: root.editViewModel ? root.editViewModel.trunkedAlpha_8U_changed : false
                    duplicate: root.editViewModel ? root.editViewModel.trunkedAlpha_8U_isDuplicate : false
                    KeyNavigation.down: trunk4; KeyNavigation.right: name8U }
            }

            // What the fields left out of what was typed, in words.
            EntryNotes {
                id: entryNotes
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.fillWidth: true
                fields: [name4, input4, trunk4, name6, input6, trunk6, name8, input8, trunk8, name8U, input8U, trunk8U,
                         description1.descriptionFieldTab, description2.descriptionFieldTab]
            }
            Text {
                Layout.leftMargin: 12
                text: qsTr("DESCRIPTION")
                visible: root.unicodeRowShown
                color: Style.textColor.lessImportant
                font: Fonts.controlBold
            }
            RowLayout {
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                spacing: 10
                Text { text: "1"; color: Style.textColor.normal; font: Fonts.control; Layout.preferredWidth: 20 }
                NameDescriptionField {
                    id: description1
                    objectName: "description1"
                    noteLabel: qsTr("Description 1")
                    Layout.fillWidth: true
                    descriptionModel: root.editViewModel ? root.editViewModel.description : ""
                    changed: root.editViewModel ? root.editViewModel.description_changed : false
                    isExtended: false
                    isDescription2: false
                    isNameEditor: true
                    maxLength: root.unicodeDescriptions ? 32 : 24
                    allowUnicode: root.unicodeDescriptions
                    onEditingFinished: nameEditorActions.updateDescriptionText(descriptionText, false)
                    onActiveFocusChanged: if (activeFocus) root.activeFocusItem = description1
                }
            }
            RowLayout {
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                spacing: 10
                visible: root.showSecondaryDescriptions
                Text { text: "2"; color: Style.textColor.normal; font: Fonts.control; Layout.preferredWidth: 20 }
                NameDescriptionField {
                    id: description2
                    objectName: "description2"
                    noteLabel: qsTr("Description 2")
                    Layout.fillWidth: true
                    enabled: root.showSecondaryDescriptions
                    descriptionModel: root.editViewModel ? root.editViewModel.descriptionEx : ""
                    changed: root.editViewModel ? root.editViewModel.descriptionEx_changed : false
                    isExtended: true
                    isDescription2: true
                    isNameEditor: true
                    maxLength: root.unicodeDescriptions ? 32 : 24
                    allowUnicode: root.unicodeDescriptions
                    onEditingFinished: nameEditorActions.updateDescriptionText(descriptionText, true)
                    onActiveFocusChanged: if (activeFocus) root.activeFocusItem = description2
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                color: Style.dialogs.toolbar
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 6
                    spacing: 6
                    ToolbarButton {
                        objectName: "clearChangesButton"
                        contentText: qsTr("Clear Changes")
                        Layout.preferredWidth: 110; Layout.fillHeight: true
                        activeFocusOnTab: true
                        onClicked: { forceActiveFocus(); nameEditorActions.revertChanges() }
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                    }
                    Item { Layout.fillWidth: true }
                    ToolbarButton {
                        id: previousButton
                        objectName: "previousButton"
                        contentText: qsTr("PREVIOUS")
                        Layout.preferredWidth: 90; Layout.fillHeight: true
                        activeFocusOnTab: true
                        onClicked: root.previous()
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                    }
                    ToolbarButton {
                        id: nextButton
                        objectName: "nextButton"
                        contentText: qsTr("NEXT")
                        Layout.preferredWidth: 90; Layout.fillHeight: true
                        activeFocusOnTab: true
                        onClicked: root.next()
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                    }
                    ToolbarButton {
                        objectName: "closeButton"
                        contentText: qsTr("Close")
                        important: true
                        Layout.preferredWidth: 80; Layout.fillHeight: true
                        activeFocusOnTab: true
                        onClicked: root.closeAndApply()
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        Keys.onTabPressed: name4.forceActiveFocus()
                    }
                }
            }
        }
    }
}
