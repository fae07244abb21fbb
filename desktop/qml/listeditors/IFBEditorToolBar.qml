import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import ClipboardAdapter 1.0
import "../controls"
import "ifbGains.js" as Gains
import "listEditorKinds.js" as Kinds

// Copy and paste of the selected port, the dim presets and clear-all.
Rectangle {
    id: root
    required property var viewModel // the IFBEditorViewModel
    property var allowedRoles: [0]
    signal pasteEvent(var modelId)
    implicitHeight: 54
    color: Style.resourceEditor.secondaryBackground
    clip: true
    // The dim presets need room; a narrow editor keeps Copy, Paste and Clear.
    readonly property bool presetsShown: width >= 440

    QClipboard { id: clipboard }

    function copy() {
        clipboard.clear()
        clipboard.setKeyAssignmentResource(viewModel ? viewModel.selectedResource : "", 0, 0)
    }
    function paste() {
        if (!clipboard.hasKeyAssignmentResource() || clipboard.getMatrixIndex() !== 0)
            return
        var role = clipboard.getRole()
        if (Kinds.contains(allowedRoles, role) || Kinds.isNoAssignment(role, clipboard.getPortIndex()))
            pasteEvent(clipboard.getKeyAssignmentResource())
    }
    function setDim(code) {
        if (viewModel && viewModel.activeIfb)
            ifbEditorActions.setDimGain(viewModel.activeIfb.resourceIndex, code)
    }

    Row {
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 8
        ToolbarButtonEditor { objectName: "copyButton"; role: 1; editor: 2; buttonText: qsTr("Copy"); onClicked: root.copy() }
        ToolbarButtonEditor { objectName: "pasteButton"; role: 2; editor: 2; buttonText: qsTr("Paste"); onClicked: root.paste() }
        SeparatorBar { anchors.verticalCenter: parent.verticalCenter }
        Text { visible: root.presetsShown; anchors.verticalCenter: parent.verticalCenter; text: qsTr("SET"); font: Fonts.extraSmallBold; color: Style.textColor.lessImportant }
        Repeater {
            model: !root.presetsShown ? [] : [{ text: "-6", code: Gains.dimDbToCode(-6) }, { text: "-18", code: Gains.dimDbToCode(-18) },
                    { text: "-36", code: Gains.dimDbToCode(-36) }, { text: "-64", code: Gains.dimDbToCode(-64) },
                    { text: "M", code: Gains.Mute }]
            delegate: ToolbarButton {
                id: preset
                required property var modelData
                objectName: "dimPreset" + modelData.text
                contentText: modelData.text
                onClicked: root.setDim(modelData.code)
                ZorvanToolTip { visible: preset.containsMouse; contentText: qsTr("Set the DIM for the program input") }
            }
        }
        SeparatorBar { visible: root.presetsShown; anchors.verticalCenter: parent.verticalCenter }
        ToolbarButtonEditor {
            objectName: "clearButton"
            role: 3
            editor: 2
            buttonText: qsTr("Clear")
            discardChanges: true
            onClicked: if (root.viewModel && root.viewModel.activeIfb) ifbEditorActions.clearAll(root.viewModel.activeIfb.resourceIndex)
        }
    }
}
