import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// Role, number, name (with the names popup), EDIT and the descriptions of the
// shown resource.
Item {
    id: root
    required property var resourceModel
    // Another resource: the notes spoke of the one left.
    onResourceModelChanged: { for (const field of entryNotes.fields) field.clearEntryNote() }
    required property var imViewModel
    property var inputAlphaModel: null
    property bool remoteView: false
    property Item outsideTabTarget: null
    property alias showOverlayButtonTab: nameBox
    property int targetObjectType: 0
    property bool isResourceChanged: false
    signal setOptionFocus()

    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }

    readonly property int alphaLength: appModel.applicationAlphaLength
    readonly property string roleText: Utility.getRole(resourceModel)
    readonly property string shownRole: roleText === "IS" ? "ISO" : roleText === "PP" ? "P-P" : roleText === "IL" ? "IFB SL" : roleText
    readonly property bool hasPendingChanges: targetObjectType === 1 ? (!!imViewModel && imViewModel.changeCount > 0)
                                            : targetObjectType === 2 ? (!!resourceModel && resourceModel.changeCount > 0)
                                            : false
    readonly property string numberText: resourceModel ? ("00" + resourceModel.keyAssignmentIndex).slice(-3) : ""
    readonly property int nameLength: [4, 6, 8, 8][alphaLength] !== undefined ? [4, 6, 8, 8][alphaLength] : 4
    readonly property bool unicodeDescriptions: activeIntercom.uses32CharacterUnicodeDescriptions
    readonly property bool popupOpen: alphaPopup.opened

    function togglePopup() {
        overlayButton.forceActiveFocus()
        if (alphaPopup.opened)
            alphaPopup.close()
        else
            alphaPopup.open()
    }
    function edit() {
        editButton.forceActiveFocus()
        if (!resourceModel)
            return
        var number = resourceModel.keyAssignmentIndex
        switch (roleText) {
        case "PP":
            portEditorActions.portRequest(number, vsModel.activeFocusKeypanelEditor)
            window.setKpFocus()
            break
        case "PL":
            partyLineEditorActions.viewPartyLine(number, 2)
            window.setPLFocus()
            break
        case "IFB":
            ifbEditorActions.viewIFB(number, 3)
            window.setIFBFocus()
            break
        case "IL":
            ifbSpecialListEditorActions.viewIFBSpecialList(number, 4)
            window.setIFBSLFocus()
            break
        case "SL":
            specialListEditorActions.viewSpecialList(number, 5)
            window.setSLFocus()
            break
        case "AGRP":
            assignmentGroupEditorActions.viewAssignmentGroup(number, 9)
            window.setAGRPFocus()
            break
        default:
            break
        }
    }

    implicitHeight: column.implicitHeight
    implicitWidth: 220

    Column {
        id: column
        width: root.width

        Item { width: 1; height: 8 }
        Row {
            id: topRow
            x: 8
            width: root.width - 16
            spacing: 12

            Column {
                spacing: 2
                Rectangle {
                    id: roleBlock
                    objectName: "roleBlock"
                    width: 36
                    height: 16
                    radius: 2
                    color: root.resourceModel && root.resourceModel.backgroundColor !== "" ? root.resourceModel.backgroundColor : Style.unselectedControlColor
                    border.width: root.resourceModel && root.resourceModel.role === 13 ? 1 : 0
                    border.color: Style.assignmentGroupEditor.agrpTextColor
                    Text {
                        objectName: "roleText"
                        anchors.centerIn: parent
                        text: root.shownRole
                        textFormat: Text.PlainText
                        font: Fonts.extraSmallBold
                        // The intercom's colours: its text colour only where it reads.
                        color: Utility.readableTextColor(roleBlock.color, root.resourceModel && root.resourceModel.textColor !== "" ? root.resourceModel.textColor : Style.textColor.normal)
                    }
                    ChangeIndicator {
                        objectName: "roleChangeMark"
                        visible: root.hasPendingChanges
                        size: ChangeIndicator.Size.Small
                        x: parent.width - width / 2
                        y: -height / 2
                    }
                }
                Text {
                    objectName: "numberText"
                    width: 36
                    horizontalAlignment: Text.AlignHCenter
                    text: root.numberText
                    textFormat: Text.PlainText
                    font: Fonts.control
                    color: Style.textColor.lessImportant
                }
            }

            Column {
                spacing: 2
                // In a dock narrower than the row, EDIT moves out of view
                // rather than over the name.
                width: Math.max(nameRow.implicitWidth, topRow.width - 36 - editButton.width - 24)
                Text {
                    objectName: "nameLabel"
                    text: root.remoteView ? qsTr("TRUNKED NAME") : qsTr("NAME") + " (" + root.nameLength + ")"
                    textFormat: Text.PlainText
                    font: Fonts.extraSmallUppercase
                    color: Style.textColor.description
                }
                Row {
                    id: nameRow
                    FocusScope {
                        id: nameBox
                        objectName: "nameBox"
                        width: Math.max(64, nameText.implicitWidth + 16)
                        height: 22
                        activeFocusOnTab: true
                        Keys.onSpacePressed: root.togglePopup()
                        Rectangle {
                            anchors.fill: parent
                            color: "transparent"
                            border.width: 1
                            border.color: nameBox.activeFocus ? Style.selectionColor : Style.propertyEditor.alphaBorder
                        }
                        Text {
                            id: nameText
                            objectName: "nameText"
                            anchors.verticalCenter: parent.verticalCenter
                            x: 8
                            text: Utility.getAlpha(root.resourceModel, root.alphaLength)
                            textFormat: Text.PlainText
                            font: Fonts.defaultFont
                            color: Style.textColor.normal
                        }
                        ChangeIndicator {
                            visible: Utility.hasAlphaChanged(root.resourceModel, root.alphaLength)
                            size: ChangeIndicator.Size.Small
                            x: parent.width - width / 2
                            y: -height / 2
                        }
                        MouseArea {
                            id: nameArea
                            anchors.fill: parent
                            hoverEnabled: true
                            enabled: !root.popupOpen
                            onClicked: root.togglePopup()
                        }
                        ZorvanToolTip { visible: nameArea.containsMouse; contentText: qsTr("Edit Name for this resource (all lengths).") }
                    }
                    ShowOverlayButton {
                        id: overlayButton
                        objectName: "showOverlayButton"
                        baseColor: root.remoteView ? Style.unselectedControlColor : Style.defaultControlColor
                        control: overlayButton
                        onClicked: root.togglePopup()
                        AlphaChangePopup {
                            id: alphaPopup
                            objectName: "alphaChangePopup"
                            resourceModel: root.resourceModel
                            targetObjectType: root.targetObjectType
                            x: overlayButton.width - width
                            y: overlayButton.height + 2
                            onClosed: nameBox.forceActiveFocus()
                        }
                    }
                }
            }

            ActionButton {
                id: editButton
                objectName: "editButton"
                text: qsTr("EDIT")
                height: 22
                enabled: !root.remoteView
                activeFocusOnTab: true
                onClicked: root.edit()
            }
        }
        Item { width: 1; height: 6 }
        Rectangle { width: root.width; height: 1; color: Style.menuDividerColor }
        Item { width: 1; height: 8 }

        Column {
            id: descriptionRow
            visible: !root.remoteView
            spacing: 4
            x: 8
            readonly property int fieldWidth: Math.min(400, root.width - 16 - 16)
            Row {
                spacing: 4
                Text {
                    width: 12
                    text: "1"
                    textFormat: Text.PlainText
                    font: Fonts.control
                    color: Style.textColor.description
                    anchors.verticalCenter: parent.verticalCenter
                }
                NameDescriptionField {
                    id: description1
                    objectName: "description1"
                    width: descriptionRow.fieldWidth
                    descriptionModel: root.resourceModel ? root.resourceModel.description : ""
                    changed: !!root.resourceModel && root.resourceModel.description_changed
                    isExtended: false
                    noteLabel: qsTr("Description 1")
                    maxLength: root.unicodeDescriptions ? 32 : 24
                    allowUnicode: root.unicodeDescriptions
                    resourceModel: root.resourceModel
                    outsideTabTarget: root.outsideTabTarget
                }
            }
            Row {
                spacing: 4
                visible: appModel.showSecondaryDescriptions && !!root.resourceModel && root.resourceModel.role !== 13
                Text {
                    width: 12
                    text: "2"
                    textFormat: Text.PlainText
                    font: Fonts.control
                    color: Style.textColor.description
                    anchors.verticalCenter: parent.verticalCenter
                }
                NameDescriptionField {
                    id: description2
                    objectName: "description2"
                    width: descriptionRow.fieldWidth
                    descriptionModel: root.resourceModel ? root.resourceModel.descriptionEx : ""
                    changed: !!root.resourceModel && root.resourceModel.descriptionEx_changed
                    isExtended: true
                    isDescription2: true
                    noteLabel: qsTr("Description 2")
                    maxLength: root.unicodeDescriptions ? 32 : 24
                    allowUnicode: root.unicodeDescriptions
                    resourceModel: root.resourceModel
                    outsideTabTarget: root.outsideTabTarget
                }
            }
            // What the description fields left out of what was typed, in words.
            EntryNotes {
                id: entryNotes
                width: descriptionRow.fieldWidth + 16
                fields: [description1.descriptionFieldTab, description2.descriptionFieldTab]
            }
        }
    }
}
