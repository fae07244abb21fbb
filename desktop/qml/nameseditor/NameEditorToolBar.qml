import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import ClipboardAdapter 1.0
import "../controls"

// Column group toggles, copy and paste, duplicates, import and export, reset.
Rectangle {
    id: root
    property var viewModel: null
    property bool hasSelection: false
    property bool areUnicodeNamesAvailable: false
    property bool areInputNamesAvailable: false
    property bool areExtendedDescriptionsAvailable: false
    property bool areTrunkedNamesAvailable: false
    signal resetClicked()
    signal copyNames()
    signal pasteNames()
    signal exportNamesClicked()
    signal importNamesClicked()

    readonly property int type: viewModel ? viewModel.activeRole : 0
    readonly property var groups: [
        { text: "4", flag: "are4CharNamesShown", action: "show4CharNames", shown: true, tip: qsTr("Show/Hide 4-letter Names") },
        { text: "6", flag: "are6CharNamesShown", action: "show6CharNames", shown: true, tip: qsTr("Show/Hide 6-letter Names") },
        { text: "8", flag: "are8CharNamesShown", action: "show8CharNames", shown: true, tip: qsTr("Show/Hide 8-letter Names") },
        { text: qsTr("Unicode"), flag: "areUnicodeNamesShown", action: "showUnicodeNames", shown: areUnicodeNamesAvailable, tip: qsTr("Show/Hide Unicode Names") },
        { text: qsTr("Input"), flag: "areInputNamesShown", action: "showInputNames", shown: areInputNamesAvailable && type === 0, tip: qsTr("Show/Hide Input Names") },
        { text: qsTr("Desc 1"), flag: "isDescription1Shown", action: "showDescription1", shown: true, tip: qsTr("Show/Hide Description 1 column") },
        { text: qsTr("Desc 2"), flag: "isDescription2Shown", action: "showDescription2", shown: areExtendedDescriptionsAvailable && type !== 13, tip: qsTr("Show/Hide Description 2 column") },
        { text: qsTr("Scroll"), flag: "areScrollEnablesShown", action: "showScrollEnables", shown: true, tip: qsTr("Show/Hide Scroll options") },
        { text: qsTr("Trunked"), flag: "areTrunkedNamesShown", action: "showTrunkedNames", shown: areTrunkedNamesAvailable && type !== 13, tip: qsTr("Show/Hide Trunked Names") }
    ]
    function showAll() {
        for (const group of groups) {
            if (group.shown && viewModel && !viewModel[group.flag])
                nameEditorActions[group.action](true)
        }
    }

    color: Style.windowBackgroundColor
    implicitHeight: 54

    QClipboard { id: clipboardAdapter }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        ToolbarButton {
            id: showButton
            objectName: "showButton"
            contentText: qsTr("Show")
            activeFocusOnTab: true
            onClicked: showMenu.visible ? showMenu.close() : showMenu.popup(showButton, 0, showButton.height)
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            ZorvanToolTip { visible: parent.containsMouse; contentText: qsTr("Show/Hide Names Editor elements") }
            MenuPopup {
                id: showMenu
                ContextMenuItem { objectName: "showAllItem"; text: qsTr("Show All"); onTriggered: root.showAll() }
            }
        }
        Repeater {
            model: root.groups
            ActionButton {
                required property var modelData
                objectName: "toggle_" + modelData.text
                text: modelData.text
                visible: modelData.shown
                width: Math.max(36, implicitWidth)
                selected: root.viewModel ? root.viewModel[modelData.flag] : false
                onClicked: nameEditorActions[modelData.action](!(root.viewModel && root.viewModel[modelData.flag]))
                ZorvanToolTip { visible: hover.hovered; contentText: parent.modelData.tip }
                HoverHandler { id: hover }
            }
        }
        SeparatorBar {}
        ToolbarButton {
            objectName: "copyButton"
            contentText: qsTr("Copy")
            enabled: root.hasSelection
            activeFocusOnTab: true
            onClicked: { clipboardAdapter.clear(); root.copyNames() }
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
        }
        ToolbarButton {
            objectName: "pasteButton"
            contentText: qsTr("Paste")
            enabled: root.hasSelection
            onClicked: root.pasteNames()
        }
        SeparatorBar {}
        ToolbarButton {
            objectName: "duplicatesButton"
            contentText: qsTr("Duplicates")
            onClicked: { nameEditorActions.globalDuplicateAlphaRequest(); appActions.showDuplicatesLoadingDialog(true) }
            ZorvanToolTip { visible: parent.containsMouse; contentText: qsTr("Check & Edit all Duplicates") }
        }
        ToolbarButton {
            id: importExportButton
            objectName: "importExportButton"
            contentText: qsTr("Import/Export")
            onClicked: fileMenu.popup(importExportButton, 0, importExportButton.height)
            ZorvanToolTip { visible: parent.containsMouse; contentText: qsTr("Import/Export from/to a spreadsheet file") }
            MenuPopup {
                id: fileMenu
                ContextMenuItem { objectName: "importItem"; text: qsTr("Import .XLSX file"); onTriggered: root.importNamesClicked() }
                MenuSeparator {}
                ContextMenuItem { objectName: "exportItem"; text: qsTr("Export all as .XLSX format"); onTriggered: root.exportNamesClicked() }
            }
        }
    }
    ToolbarButton {
        objectName: "resetButton"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        contentText: qsTr("Reset to default")
        type: ToolbarButton.Type.Danger
        enabled: root.hasSelection
        onClicked: root.resetClicked()
        ZorvanToolTip { visible: parent.containsMouse; contentText: qsTr("Reset selected (all) to default Names") }
    }
}
