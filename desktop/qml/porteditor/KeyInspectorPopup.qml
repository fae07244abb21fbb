import QtQuick
import EntityRowAdapter 1.0
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import AlphaUtilityAdapter 1.0
import "../controls"
import "qrc:/qml/scripts/utility.js" as Utility

// Every level of one device view key in a small movable popup.
Popup {
    id: root
    QEntityRow { id: rows }
    property var keyModel: null
    property int formFactor: 1
    property var viewModel: null
    property int currentIndex: 0
    property int screenIndex: 0
    property int keyPanelAlphaSize: 0
    readonly property var settings: applicationSettings
    readonly property var application: appModel
    readonly property var intercom: activeIntercom
    readonly property bool inputAlphasEnabled: intercom.isInputAlphaEnabled
    readonly property bool isMacPlatform: window.isMac
    property int finalAlphaLength: settings.useKeyPanelAlphaLength ? keyPanelAlphaSize : application.applicationAlphaLength
    property bool moved: false
    property var selectedItem: null
    property bool expanded: false
    property int effectiveKeyPanelType: 0
    property bool pinned: false
    property var editor: null
    readonly property int widgetId: viewModel ? viewModel.widgetId : -1
    readonly property int talkLevelCount: intercom.talkLevelCount
    readonly property string numberText: formFactor === 4 ? ["A", "B", "C", "D"][currentIndex % 4]
                                       : (formFactor === 6 ? String(currentIndex + 9 * screenIndex + 1) : String(currentIndex + 1))
    readonly property bool goToEnabled: !!selectedItem && (!selectedItem.matrixResource || selectedItem.matrixResource.matrixIndex === 0)
                                        && [0, 1, 2, 3, 14].indexOf(selectedItem.role) >= 0
    signal keyFocus()
    signal createNewKeypanel(int portNumber)

    width: 88
    height: talkLevelCount <= 1 ? 240 : (talkLevelCount === 2 ? 288 : (talkLevelCount === 3 ? 336 : 384))
    padding: 6
    // Escape reaches a popup only while it has the keyboard.
    focus: true
    closePolicy: pinned ? Popup.CloseOnEscape : (Popup.CloseOnEscape | Popup.CloseOnPressOutside)
    background: Rectangle { color: Style.dialogBackgroundColor; border.color: Style.enabledColor; radius: 4 }

    function goTo() {
        if (!goToEnabled)
            return
        const n = selectedItem.keyAssignmentIndex
        switch (Utility.getRole(selectedItem)) {
        case "PL": partyLineEditorActions.viewPartyLine(n, 2); break
        case "IFB": ifbEditorActions.viewIFB(n, 3); break
        case "IL": ifbSpecialListEditorActions.viewIFBSpecialList(n, 4); break
        case "SL": specialListEditorActions.viewSpecialList(n, 5); break
        default: portEditorActions.portRequest(n, widgetId); break
        }
    }
    function showInPropertyEditor() {
        if (!selectedItem)
            return
        propertyEditorActions.setKeyAssignmentResourceSelectedObject(selectedItem.id)
        window.setPeFocus()
    }
    Component.onCompleted: {
        if (!keyModel)
            return
        for (let i = 0; i < keyModel.talkAssignments.count; ++i) {
            const t = rows.at(keyModel.talkAssignments, i)
            if (t && t.isSelected) { selectedItem = t.keyAssignmentResource; break }
        }
    }

    Shortcut { sequence: "Alt+L"; onActivated: root.pinned = !root.pinned }
    Shortcut { sequence: "Alt+P"; onActivated: root.showInPropertyEditor() }
    Shortcut { sequence: "Ctrl+C"; onActivated: if (root.editor && root.editor.copySelection) root.editor.copySelection() }

    contentItem: Column {
        spacing: 4
        Item {
            width: 76; height: 20
            Text { objectName: "inspectorKeyNumber"; anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText; text: qsTr("Key ") + root.numberText; font: Fonts.defaultBold; color: Style.textColor.highlighted }
            // A drawn pin (head and needle): a desktop's fonts may have no pin sign.
            Item {
                objectName: "inspectorPin"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 14; height: 16
                opacity: root.pinned ? 1 : 0.4
                Rectangle { x: 3; y: 1; width: 8; height: 8; radius: 4; color: Style.removeColor }
                Rectangle { x: 6; y: 8; width: 2; height: 7; color: Style.textColor.normal }
                MouseArea { anchors.fill: parent; onClicked: root.pinned = !root.pinned }
            }
            DragHandler {
                target: null
                property point start
                onActiveChanged: if (active) start = Qt.point(root.x, root.y)
                onTranslationChanged: { root.x = start.x + translation.x; root.y = start.y + translation.y; root.moved = true }
            }
        }
        Text { text: qsTr("Listen"); font: Fonts.extraSmallUppercase; color: Style.textColor.lessImportant }
        Repeater {
            model: root.keyModel ? root.keyModel.listenAssignments : null
            delegate: ListenKeyBlock {
                id: inspectorListen
                required property var modelData
                required property int index
                objectName: "inspectorListenBlock"
                assignment: modelData
                keyPanelKey: root.keyModel
                level: index
                keyIndex: root.currentIndex
                alphaLength: root.finalAlphaLength
                effectiveKeyPanelType: root.effectiveKeyPanelType
                effectiveWidgetId: root.widgetId
                keyInspectorKey: true
                keyInspectorOpen: true
                editor: root.editor
                // A local port shows its input name when the intercom has them.
                keyText: resource && resource.role === 0 && matrixIndex === 0 && root.inputAlphasEnabled
                         ? inputAlpha.alpha : Utility.getAlpha(resource, alphaLength)
                QAlphaUtility {
                    id: inputAlpha
                    keyAssignmentResource: inspectorListen.resource
                    matrixResourceIndex: inspectorListen.matrixIndex
                    alphaFormat: root.finalAlphaLength
                    inputAlphas: appState.inputAlphaResources
                    useInputAlpha: root.inputAlphasEnabled
                    unicodeSupported: root.intercom.isUnicodeSupported
                }
                onListenKeyClicked: { root.selectedItem = resource; root.keyFocus() }
                onOpenKeypanelEditor: function (portIndex) { root.createNewKeypanel(portIndex); root.close() }
            }
        }
        Row {
            spacing: 4
            LatchDisableToggle {
                objectName: "inspectorListenLatch"
                width: 44
                type: LatchDisableToggle.Type.Listen
                status: !!root.keyModel && root.keyModel.isListenLatchDisabled
                changed: !!root.keyModel && root.keyModel.isListenLatchDisabled_changed
                selected: !!root.keyModel && root.keyModel.isListenLatchDisabled_selected
                toolTipText: root.isMacPlatform ? "\u2318D" : "CTRL+D"
                onClicked: portEditorActions.changeLatchDisable(!status, root.widgetId, root.currentIndex, false)
            }
            KeyRestrictButton {
                objectName: "inspectorListenRestrict"
                status: !!root.keyModel && root.keyModel.isListenKeyRestricted
                changed: !!root.keyModel && root.keyModel.isListenKeyRestricted_changed
                selected: !!root.keyModel && root.keyModel.isListenKeyRestricted_selected
                toolTipHeadline: status ? qsTr("Keypanel user changes restricted") : qsTr("Keypanel user changes allowed")
                toolTipText: root.isMacPlatform ? "\u2318R" : "CTRL+R"
                onClicked: portEditorActions.changeKeyRestrict(!status, root.widgetId, root.currentIndex, false)
            }
        }
        Text { text: qsTr("Talk layers"); font: Fonts.extraSmallUppercase; color: Style.textColor.lessImportant }
        Repeater {
            model: root.keyModel ? root.keyModel.talkAssignments : null
            delegate: TalkKeyBlock {
                id: inspectorTalk
                required property var modelData
                required property int index
                objectName: "inspectorTalkBlock"
                readonly property var above: index > 0 && root.keyModel ? rows.at(root.keyModel.talkAssignments, index - 1) : null
                readonly property var aboveResource: above ? above.keyAssignmentResource : null
                readonly property bool aboveAssigned: !!aboveResource && !(aboveResource.role === 6 && (aboveResource.keyAssignmentIndex === 1 || aboveResource.keyAssignmentIndex === 8))
                visible: index === 0 || assigned || (aboveAssigned && Utility.allowsChildTalkLevels(aboveResource))
                model: modelData
                keyModel: root.keyModel
                viewModel: root.viewModel
                alphaLength: root.finalAlphaLength
                effectiveKeyPanelType: root.effectiveKeyPanelType
                effectiveWidgetId: root.widgetId
                keyIndex: root.currentIndex
                keyInspectorKey: true
                keyInspectorOpen: true
                editor: root.editor
                onTalkKeyClicked: { root.selectedItem = resource; root.keyFocus() }
                onOpenKeypanelEditor: function (portIndex) { root.createNewKeypanel(portIndex); root.close() }
            }
        }
        Row {
            spacing: 4
            LatchDisableToggle {
                objectName: "inspectorTalkLatch"
                width: 44
                type: LatchDisableToggle.Type.Talk
                status: !!root.keyModel && root.keyModel.isTalkLatchDisabled
                changed: !!root.keyModel && root.keyModel.isTalkLatchDisabled_changed
                selected: !!root.keyModel && root.keyModel.isTalkLatchDisabled_selected
                toolTipText: root.isMacPlatform ? "\u2318D" : "CTRL+D"
                onClicked: portEditorActions.changeLatchDisable(!status, root.widgetId, root.currentIndex, true)
            }
            KeyRestrictButton {
                objectName: "inspectorTalkRestrict"
                status: !!root.keyModel && root.keyModel.isTalkKeyRestricted
                changed: !!root.keyModel && root.keyModel.isTalkKeyRestricted_changed
                selected: !!root.keyModel && root.keyModel.isTalkKeyRestricted_selected
                toolTipHeadline: status ? qsTr("Keypanel user changes restricted") : qsTr("Keypanel user changes allowed")
                toolTipText: root.isMacPlatform ? "\u2318R" : "CTRL+R"
                onClicked: portEditorActions.changeKeyRestrict(!status, root.widgetId, root.currentIndex, true)
            }
        }
        Row {
            spacing: 6
            ToolbarButton { objectName: "goToButton"; contentText: "\u2197"; enabled: root.goToEnabled; opacity: enabled ? 1 : 0.4; onClicked: root.goTo() }
            ToolbarButton { objectName: "propertyEditorButton"; contentText: "PE"; enabled: !!root.selectedItem; opacity: enabled ? 1 : 0.4; onClicked: root.showInPropertyEditor() }
        }
    }
}
