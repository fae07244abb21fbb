import QtQuick
import EntityRowAdapter 1.0
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "qrc:/qml/scripts/utility.js" as Utility

// One key on the face of a device: number, lights, listen and layer marks,
// the top talk level, gain and label.
Column {
    id: root
    QEntityRow { id: rows }
    property var keyPanelKey: null
    property int keyIndex: 0
    property int screenIndex: 0
    property int widgetId: -1
    property var viewModel: null
    property var showHideBar: null
    property int formFactor: 1
    property int effectiveKeyPanelType: 0
    property int finalAlphaLength: 0
    property bool keyLabelsEnabled: false
    property bool isLeaveListenActiveSupported: false
    property var deviceViewRubberband: null
    property var editor: null
    property var host: null
    readonly property var panelMode: viewModel ? viewModel.panelModeViewModel : null
    property bool keyInspectorOpen: !!panelMode && panelMode.isInspectorOpen && !!panelMode.inspectorKey && !!keyPanelKey
                                    && panelMode.inspectorKey.id === keyPanelKey.id
    readonly property var key: keyPanelKey
    property bool keyPropertyChanged: !!key && (key.listenAssignments_changed || key.talkAssignments_changed || key.isListenLatchDisabled_changed
                                                 || key.isListenKeyRestricted_changed || key.isTalkLatchDisabled_changed || key.isTalkKeyRestricted_changed)
    readonly property var topTalk: key && key.talkAssignments.count > 0 ? rows.at(key.talkAssignments, 0) : null
    readonly property var topTalkResource: topTalk ? topTalk.keyAssignmentResource : null
    readonly property string topTalkAlpha: Utility.getAlpha(topTalkResource, finalAlphaLength)
    readonly property bool listenActive: !!key && !!key.keyActivity && key.keyActivity.listenActive
    readonly property bool talkActive: !!key && !!key.keyActivity && key.keyActivity.talkActive
    readonly property var listenBlocks: []
    readonly property var talkBlocks: [talkBlock]
    readonly property alias talkBlockItem: talkBlock
    readonly property bool labelsShown: !showHideBar || showHideBar.labelsShown
    readonly property bool gainsShown: !showHideBar || showHideBar.gainsShown
    readonly property string numberText: formFactor === 4 ? ["A", "B", "C", "D"][keyIndex % 4]
                                       : (formFactor === 6 ? String(keyIndex + 9 * screenIndex + 1) : String(keyIndex + 1))
    property var navigationLeft: null
    property var navigationRight: null
    property var navigationUp: null
    property var navigationDown: null
    property var navigationTab: null
    property var navigationBackTab: null
    signal createNewKeypanel(int portNumber)
    signal keyInspectorRequested()
    signal rightSelectionPressed()
    signal leftSelectionPressed()
    signal upSelectionPressed()
    signal downSelectionPressed()
    signal keyClicked()

    function rubberIdle() { return !deviceViewRubberband || (!deviceViewRubberband.active && deviceViewRubberband.isDebounced) }
    // Number, listen marks and layer marks select the key for the inspector.
    function selectForInspector() {
        if (!rubberIdle())
            return
        talkBlock.forceActiveFocus(Qt.MouseFocusReason)
        keyBlockSelectionActions.clearSelectedKeyBlocks(widgetId)
        keyBlockSelectionActions.addSelectedKeyBlock(widgetId, topTalk ? topTalk.id : "", keyIndex)
        if (host) host.arrowSelectionStatingPos = keyIndex
        portEditorActions.openKeyInspector(widgetId, true, key ? key.id : "", "")
    }

    spacing: 4
    width: 76

    Rectangle {
        objectName: "keyNumberBox"
        width: 76; height: 20; radius: 3
        color: Style.panelView.panelBackground
        border.width: root.keyInspectorOpen ? 1 : 0
        border.color: Style.enabledColor
        Text { objectName: "keyNumber"; anchors.centerIn: parent; textFormat: Text.PlainText; text: root.numberText; font: Fonts.defaultBold; color: Style.textColor.description }
        ChangeIndicator { visible: root.keyPropertyChanged; size: ChangeIndicator.Size.Small; anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 3 } }
        MouseArea { anchors.fill: parent; onClicked: root.selectForInspector() }
    }
    KeyActivityIndicator {
        type: KeyActivityIndicator.Type.Listen
        active: root.listenActive
        firstIndex: root.keyIndex === 0
        onClicked: if (root.rubberIdle() && root.host) root.host.openLightMenu(this, false, root.keyIndex, root.listenActive)
    }
    Row {
        spacing: 2
        height: 8
        Repeater {
            model: root.key ? root.key.listenAssignments : null
            Rectangle {
                required property var modelData
                readonly property var res: modelData ? modelData.keyAssignmentResource : null
                width: 16; height: 6; radius: 2
                color: res && !(res.role === 6 && (res.keyAssignmentIndex === 1 || res.keyAssignmentIndex === 8)) ? Style.enabledColor : "transparent"
                MouseArea { anchors.fill: parent; onClicked: root.selectForInspector() }
            }
        }
    }
    TalkKeyBlock {
        id: talkBlock
        objectName: "deviceTalkBlock"
        model: root.topTalk
        keyModel: root.key
        viewModel: root.viewModel
        index: 0
        parentRole: root.topTalkResource ? root.topTalkResource.role : -1
        alphaLength: root.finalAlphaLength
        effectiveKeyPanelType: root.effectiveKeyPanelType
        effectiveWidgetId: root.widgetId
        keyIndex: root.keyIndex
        isTalkActive: root.talkActive
        colorsShown: !root.showHideBar || root.showHideBar.colorsShown
        assignmentInfoShown: !root.showHideBar || root.showHideBar.assignmentInfoShown
        isLeaveListenActiveSupported: root.isLeaveListenActiveSupported
        deviceView: true
        host: root.host
        editor: root.editor
        rubberBand: root.deviceViewRubberband
        onTalkKeyClicked: {
            root.keyClicked()
            if (root.panelMode && root.panelMode.isInspectorOpen)
                portEditorActions.openKeyInspector(root.widgetId, true, root.key ? root.key.id : "", "")
        }
        onKeyInspectorInvoked: portEditorActions.openKeyInspector(root.widgetId, true, root.key ? root.key.id : "", "")
        onRightSelectionPressed: root.rightSelectionPressed()
        onLeftSelectionPressed: root.leftSelectionPressed()
        onUpSelectionPressed: root.upSelectionPressed()
        onDownSelectionPressed: root.downSelectionPressed()
        onOpenKeypanelEditor: function (portIndex) { root.createNewKeypanel(portIndex) }
    }
    Row {
        spacing: 3
        height: 8
        readonly property int marks: {
            if (!root.key)
                return 0
            let n = 0
            const list = root.key.talkAssignments
            for (let i = 0; i < list.count; ++i) {
                const t = Utility.getAlpha(rows.at(list, i).keyAssignmentResource, root.finalAlphaLength)
                if (t !== "" && t !== "----")
                    ++n
            }
            return Math.max(0, n - 1)
        }
        Repeater { model: parent.marks; Rectangle { width: 16; height: 6; radius: 2; color: Style.enabledColor } }
        MouseArea { width: 76; height: 8; onClicked: root.selectForInspector() }
    }
    KeyActivityIndicator {
        type: KeyActivityIndicator.Type.Talk
        active: root.talkActive
        firstIndex: root.keyIndex === 0
        onClicked: if (root.rubberIdle() && root.host) root.host.openLightMenu(this, true, root.keyIndex, root.talkActive)
    }
    GainBar {
        visible: root.gainsShown
        gainValue: root.key && root.key.gainModel ? root.key.gainModel.gainValue : -1
    }
    KPEditorLabel {
        visible: root.keyLabelsEnabled && root.labelsShown
        readonly property string label: root.key ? root.key.label : ""
        readonly property int characters: Utility.convertAlphaFormatEnumToLength(root.finalAlphaLength)
        readonly property bool talkAssigned: !!root.topTalkResource && !(root.topTalkResource.role === 6 && (root.topTalkResource.keyAssignmentIndex === 1 || root.topTalkResource.keyAssignmentIndex === 8))
        text: label !== "" ? label.substring(0, characters) : root.topTalkAlpha
        baseState: label !== "" ? "WithLabel" : (talkAssigned && root.topTalkAlpha !== "" ? "TalkAssignment" : "Empty")
        enabled: label !== "" || (talkAssigned && root.topTalkAlpha !== "")
        changed: !!root.key && root.key.label_changed
        maximumLength: characters
        allowUnicode: root.finalAlphaLength === 3
        labelRubberband: root.deviceViewRubberband
        focusTarget: root.editor
        onEditingFinished: function (newText) { if (newText !== text) portEditorActions.modifyLabel(root.widgetId, root.keyIndex, newText) }
    }
}
