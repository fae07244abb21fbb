import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// The page of the shown resource: header, options, the port's device and
// settings, or the remote resource's matrix, and the breadcrumb footer.
Rectangle {
    id: root
    required property var portModel
    required property var resourceModel
    required property var inputAlphaModel
    required property var imViewModel
    required property var tallies
    required property int targetObjectType
    readonly property bool remoteView: !!resourceModel && !!resourceModel.matrixResource
                                       && resourceModel.matrixResource.matrixIndex !== 0
    readonly property bool isPortType: !!resourceModel && resourceModel.role === 0

    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }

    // A name as the footer shows it: quotes and backslashes escaped.
    function footerText(text) {
        var json = JSON.stringify(text === undefined || text === null ? "" : String(text))
        return json.substring(1, json.length - 1)
    }
    readonly property bool showPortParts: isPortType && !remoteView
    readonly property bool showDefaultViewRow: !!portModel && isPortType && portModel.defaultViewMode_visible && !remoteView

    color: remoteView ? Style.propertyEditor.remoteBackground : Style.propertyEditor.background
    clip: true

    Column {
        id: column
        width: root.width
        height: root.height - footer.height

        PEResourceHeader {
            id: header
            objectName: "resourceHeader"
            width: root.width
            resourceModel: root.resourceModel
            inputAlphaModel: root.inputAlphaModel
            remoteView: root.remoteView
            imViewModel: root.imViewModel
            targetObjectType: root.targetObjectType
            outsideTabTarget: options.localKeyPanelTab
        }
        Item { width: 1; height: 8; visible: !root.remoteView }
        PEOptionContainer {
            id: options
            objectName: "optionContainer"
            width: root.width
            resourceModel: root.resourceModel
            tallyStates: root.tallies
            remoteView: root.remoteView
            outsideTabTarget: root.showDefaultViewRow ? defaultViewRow : settings.doNotInterruptToggleTab
            onLocalTallyChanged: (value) => propertyEditorActions.setLocalTally(root.resourceModel.id, value)
            onRemoteTallyChanged: (value) => propertyEditorActions.setRemoteTally(root.resourceModel.id, value)
        }
        Rectangle {
            id: deviceBox
            objectName: "deviceBox"
            width: root.width
            height: 55
            visible: root.showPortParts
            color: Style.propertyEditor.deviceImageBackground
            Repeater {
                model: root.portModel ? root.portModel.keyPanels : null
                delegate: Column {
                    visible: index === 0
                    x: 8
                    y: 4
                    spacing: 2
                    readonly property var device: modelData ? modelData.effectiveKeyPanel : null
                    Text {
                        text: device ? device.typeAsString : ""
                        textFormat: Text.PlainText
                        font: Fonts.defaultBold
                        color: Style.textColor.normal
                    }
                    PEImage {
                        source: device ? Utility.getImageFromKeypanelType(device.panelType, false) : ""
                        height: 22
                        width: 72
                    }
                }
            }
        }
        PEToggleRow {
            id: defaultViewRow
            objectName: "defaultViewRow"
            width: 220
            visible: root.showDefaultViewRow
            text: qsTr("Default to Device View")
            imageSourceOn: "deviceViewActive.png"
            imageSourceOff: "deviceViewInactive.png"
            checked: !!root.portModel && root.portModel.defaultViewMode === 1
            changed: !!root.portModel && root.portModel.defaultViewMode_changed
            onToggled: (toggleState) => propertyEditorActions.changeDefaultToDeviceView(root.portModel.portIndex, toggleState)
            HoverHandler { id: defaultViewHover }
            ZorvanToolTip { visible: defaultViewHover.hovered; contentText: qsTr("Opens the keypanel in Device View by default.") }
        }
        Rectangle {
            width: root.width
            height: 8
            visible: root.showPortParts
            color: Style.propertyEditor.optionBackground
        }
        PESettingContainer {
            id: settings
            objectName: "settingContainer"
            width: root.width
            height: Math.max(0, column.height - y)
            // The options are the port's once its data came; until then a
            // click on one would name no port and be lost.
            visible: root.showPortParts && root.portModel && root.portModel.portIndex > 0
            portModel: root.portModel
            outsideTabTarget: header.showOverlayButtonTab
        }
        Rectangle {
            objectName: "filler"
            width: root.width
            height: Math.max(0, column.height - y)
            visible: !root.isPortType && !root.remoteView
            color: Style.propertyEditor.optionBackground
        }
        Item {
            objectName: "remoteBox"
            width: root.width
            height: 90
            visible: root.remoteView
            Column {
                x: 8
                y: 8
                spacing: 6
                Row {
                    spacing: 8
                    PEImage { source: "remoteResource.png"; width: 21; height: 21 }
                    Column {
                        Text {
                            text: qsTr("MATRIX")
                            textFormat: Text.PlainText
                            font: Fonts.extraSmallUppercase
                            color: Style.textColor.description
                        }
                        Text {
                            objectName: "matrixName"
                            text: root.resourceModel && root.resourceModel.matrixResource
                                  ? Utility.getAlpha(root.resourceModel.matrixResource, appModel.applicationAlphaLength) : ""
                            textFormat: Text.PlainText
                            font: Fonts.defaultBold
                            color: Style.textColor.normal
                        }
                    }
                }
                Rectangle { width: root.width - 16; height: 1; color: Style.propertyEditor.remoteSeperator }
                Text {
                    text: qsTr("Remote resource (not editable)")
                    textFormat: Text.PlainText
                    font: Fonts.defaultItalic
                    color: Style.textColor.lessImportant
                }
            }
        }
    }

    BreadcrumbFooter {
        id: footer
        objectName: "footer"
        width: root.width
        anchors.bottom: parent.bottom
        intercomString: root.remoteView ? activeIntercom.deviceName
                        : (root.resourceModel && root.resourceModel.matrixResource
                           ? Utility.getAlpha(root.resourceModel.matrixResource, appModel.applicationAlphaLength) : "")
        alphaString: root.footerText(Utility.getAlpha(root.resourceModel, appModel.applicationAlphaLength))
    }
}
