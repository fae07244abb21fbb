import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import AlphaUtilityAdapter 1.0
import "../controls"
import "ifbGains.js" as Gains
import "listEditorKinds.js" as Kinds

// The routing of one IFB: program input, listen source and output ports, the
// dim level between input and caller, and the output gain.
Item {
    id: root
    property var viewModel: null // the IfbModel
    property bool colorsShown: true
    property bool assignmentInfoShown: true
    property int selectedBlock: -1 // 0 program input, 1 listen source, 2 output
    readonly property bool faderOpen: dimLoader.active || gainLoader.active

    signal createNewKeypanel(int portNumber)

    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RApplicationStateProxy { id: appState; entityAlias: "appState" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }

    // The three port blocks; every difference between them is here.
    readonly property var blocks: [
        { label: qsTr("PGM IN"), resource: "inputPort", changed: "isInputPort_changed", inputName: true,
          tip: qsTr("The port whose audio will be sent to the OUT while the IFB is not being called.\nClick NAME for quick assignment. Double click for Advanced Search.") },
        { label: qsTr("LISTEN SOURCE"), resource: "listenPort", changed: "isListenPort_changed", inputName: true,
          tip: qsTr("The port that is listened to when the listen key has an AT assignment and the talk key is assigned to this IFB.\nClick NAME for quick assignment. Double click for Advanced Search.") },
        { label: qsTr("OUT"), resource: "outputPort", changed: "isOutputPort_changed", inputName: false,
          tip: qsTr("The port the IFB audio will be sent to.\nClick NAME for quick assignment. Double click for Advanced Search.") }]

    function assign(block, modelId) {
        if (!viewModel)
            return
        if (block === 0) ifbEditorActions.setProgramInAssignment(viewModel.resourceIndex, modelId)
        else if (block === 1) ifbEditorActions.setListenSourceAssignment(viewModel.resourceIndex, modelId)
        else if (block === 2) ifbEditorActions.setOutAssignment(viewModel.resourceIndex, modelId)
    }
    function clear(block) {
        if (!viewModel)
            return
        if (block === 0) ifbEditorActions.clearPgmInAssignment(viewModel.resourceIndex)
        else if (block === 1) ifbEditorActions.clearListenSourceAssignment(viewModel.resourceIndex)
        else if (block === 2) ifbEditorActions.clearOutAssignment(viewModel.resourceIndex)
    }
    // Into the selected block: program input first, then listen source, then output.
    function pasteAssignment(modelId) {
        if (selectedBlock >= 0)
            assign(selectedBlock, modelId)
    }
    function isAssignable(role, matrixIndex, portIndex) {
        return matrixIndex === 0 && (role === 0 || Kinds.isNoAssignment(role, portIndex))
    }
    readonly property bool outputIsNone: !!viewModel && !!viewModel.outputPort
                                         && Kinds.isNoAssignment(viewModel.outputPort.role, viewModel.outputPort.keyAssignmentIndex)

    Grid {
        id: grid
        anchors { left: parent.left; top: parent.top; margins: 16 }
        // As many columns as the editor's width holds, up to three.
        columns: Math.max(1, Math.min(3, Math.floor((root.width - 32 + columnSpacing) / (170 + columnSpacing))))
        columnSpacing: 24
        rowSpacing: 18
        verticalItemAlignment: Grid.AlignVCenter

        Repeater {
            model: root.blocks
            delegate: Column {
                id: blockColumn
                required property var modelData
                required property int index
                spacing: 4
                visible: index !== 1 || (!!root.viewModel && root.viewModel.isListenSource_set)
                Text { textFormat: Text.PlainText; text: blockColumn.modelData.label; font: Fonts.extraSmallBold; color: Style.textColor.lessImportant }
                MemberKeyBlock {
                    objectName: "ifbBlock" + blockColumn.index
                    width: 170
                    model: root.viewModel ? root.viewModel[blockColumn.modelData.resource] : null
                    changed: !!root.viewModel && root.viewModel[blockColumn.modelData.changed] === true
                    selected: root.selectedBlock === blockColumn.index
                    alphaLength: appModel.applicationAlphaLength
                    useInputAlphaText: blockColumn.modelData.inputName && activeIntercom.isInputAlphaEnabled
                    inputAlphaText: alpha.alpha
                    showColors: root.colorsShown
                    showAssignmentInfo: root.assignmentInfoShown
                    toolTipText: blockColumn.modelData.tip
                    editable: true
                    showP2P: true
                    showNull: true
                    // Local ports only; the empty assignment passes on its own.
                    allowedRoles: [0]
                    showPL: false; showIFB: false; showIFB_SL: false; showSL: false; showRY: false; showISO: false; showUR: false; showSPCL: false; showRemote: false
                    dragKeys: ["P-P", "SPCL"]
                    acceptDrop: root.isAssignable
                    onAssignmentChanged: (modelId) => root.assign(blockColumn.index, modelId)
                    onDropped: (modelId) => root.assign(blockColumn.index, modelId)
                    onClearAssignment: root.clear(blockColumn.index)
                    onOpenKeypanelEditor: (port) => root.createNewKeypanel(port)
                    onClicked: {
                        root.selectedBlock = blockColumn.index
                        if (model)
                            ifbEditorActions.setSelectedResource(model.id)
                    }
                    QAlphaUtility {
                        id: alpha
                        keyAssignmentResource: root.viewModel ? root.viewModel[blockColumn.modelData.resource] : null
                        alphaFormat: appModel.applicationAlphaLength
                        inputAlphas: appState.inputAlphaResources
                        useInputAlpha: blockColumn.modelData.inputName && activeIntercom.isInputAlphaEnabled
                    }
                }
            }
        }
        Column {
            spacing: 4
            Text { text: qsTr("DIM"); font: Fonts.extraSmallBold; color: Style.textColor.lessImportant }
            DimButton {
                id: dimButton
                objectName: "dimButton"
                code: root.viewModel ? root.viewModel.dimLevel : 0
                changed: !!root.viewModel && root.viewModel.isDimLevel_changed
                onClicked: if (!root.faderOpen) dimLoader.active = true
                Loader {
                    id: dimLoader
                    active: false
                    x: dimButton.width + 4
                    sourceComponent: IFBDimFaderPopup {
                        value: Math.max(0, Gains.dimCodeToPosition(root.viewModel ? root.viewModel.dimLevel : 0))
                        Component.onCompleted: open()
                        onClosed: {
                            if (root.viewModel)
                                ifbEditorActions.setDimGain(root.viewModel.resourceIndex, dimCode)
                            Qt.callLater(function() { dimLoader.active = false })
                        }
                    }
                }
            }
        }
        Column {
            spacing: 4
            Text { text: qsTr("CALLER"); font: Fonts.extraSmallBold; color: Style.textColor.lessImportant }
            Text { text: "\u2192"; font: Fonts.defaultBold; color: Style.textColor.normal }
        }
        Column {
            id: gainColumn
            objectName: "outputGain"
            spacing: 4
            visible: !root.outputIsNone && !!root.viewModel && Gains.hasOutputDb(root.viewModel.outputGain)
            OutputGainBar {
                id: gainBar
                code: root.viewModel ? root.viewModel.outputGain : 192
                changed: !!root.viewModel && root.viewModel.isOutputGain_changed
                onClicked: if (!root.faderOpen) gainLoader.active = true
                Loader {
                    id: gainLoader
                    active: false
                    x: gainBar.width + 4
                    sourceComponent: IFBOutputFaderPopup {
                        value: gainBar.db
                        Component.onCompleted: open()
                        onClosed: {
                            if (root.viewModel)
                                ifbEditorActions.setOuputGain(root.viewModel.resourceIndex, Gains.outputDbToCode(value))
                            Qt.callLater(function() { gainLoader.active = false })
                        }
                    }
                }
            }
        }
    }
}
