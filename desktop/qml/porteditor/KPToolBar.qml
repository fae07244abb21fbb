import QtQuick
import EntityRowAdapter 1.0
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Component 1.0
import "../controls"
import "qrc:/qml/scripts/utility.js" as Utility

// The editor's tool bar: key search, copy, paste and clear.
Rectangle {
    id: root
    QEntityRow { id: rows }
    property var viewModel: null
    property int effectiveKeyPanelAlphaSize: 0
    readonly property var settings: applicationSettings
    readonly property var application: appModel
    readonly property var intercom: activeIntercom
    readonly property var visualState: vsModel
    property int finalAlphaLength: settings.useKeyPanelAlphaLength ? effectiveKeyPanelAlphaSize
                                                                              : application.applicationAlphaLength
    // The editor root (copy, paste, editor number, focus).
    property var editor: null
    readonly property int widgetId: viewModel ? viewModel.widgetId : -1
    readonly property int editorNumber: editor ? editor.editorNumber : widgetId
    readonly property var port: viewModel ? viewModel.activePort : null
    readonly property bool deviceView: !!viewModel && viewModel.displayMode === 2
    readonly property bool isMacPlatform: !!window.isMac

    height: 40
    color: Style.headerBackgroundColor

    function setSearchFocus() { searchField.forceActiveFocus() }
    function tellClipboard(text) {
        clipboardNote.contentText = text
        clipboardNote.open()
    }
    // The request carries no editor number: the editor that asked shows the
    // dialog, so that the keys cleared are its own.
    property bool clearRequested: false
    function requestClear() {
        clearRequested = true
        appActions.showClearKeypanelEditorWindow(true)
    }
    Connections {
        target: root.visualState
        ignoreUnknownSignals: true
        function onIsClearKeypanelEditorWindowVisibleChanged() {
            if (!root.visualState.isClearKeypanelEditorWindowVisible)
                root.clearRequested = false
        }
    }

    // Goes to the key of a search row: the page view, a screen, the device
    // view's keypanel and inspector, or a selected block in the page view.
    // Actions are handled synchronously, so the display mode read after the
    // page request is already the new one.
    function goToRow(row) {
        if (!row || !viewModel || !port)
            return
        const page = row.setupPage
        const key = row.keyPanelKey
        const assignment = row.keyAssignment
        const panelType = row.keyPanel && row.keyPanel.effectiveKeyPanel ? row.keyPanel.effectiveKeyPanel.panelType : 0
        const keyIndex = key ? key.keyIndex : 0
        const pageIndex = page ? page.setupPageIndex : 0
        const pageRequest = function () {
            portEditorActions.setActiveSetupPage(port.portIndex, pageIndex, widgetId)
            searchField.text = ""
        }
        if (!page || page.assignedKeypanelIndex === -1 || panelType === 0 || panelType === 1
                || (Utility.isDesktopPanel(panelType) && (keyIndex < 8 || (keyIndex >= 16 && keyIndex <= 23)))
                || ((Utility.isBeltPack(panelType) || Utility.isBeltPack1x4(panelType) || Utility.isStation2x2(panelType)) && keyIndex > 3)) {
            portEditorActions.openKeypanelEditorView(widgetId)
            pageRequest()
        }
        if (viewModel.panelModeViewModel && viewModel.panelModeViewModel.formFactor === 6)
            portEditorActions.changeScreen(editorNumber, Math.floor((pageIndex * 16 + keyIndex) / 9))
        if (viewModel.displayMode === 2) {
            if (Utility.isExp(panelType))
                portEditorActions.setActiveKeypanel(port.portIndex, page.assignedKeypanelIndex, widgetId)
            keyBlockSelectionActions.clearSelectedKeyBlocks(editorNumber)
            portEditorActions.openKeyInspector(editorNumber, true, key ? key.id : "", assignment ? assignment.id : "")
            portEditorActions.openQuickEdit(assignment ? assignment.id : "", true)
        } else {
            pageRequest()
            keyBlockSelectionActions.clearSelectedKeyBlocks(editorNumber)
            keyBlockSelectionActions.addSelectedKeyBlock(editorNumber, assignment ? assignment.id : "", keyIndex)
            portEditorActions.openQuickEdit(assignment ? assignment.id : "", true)
        }
        searchPopup.close()
    }
    function rowAt(i) { return i >= 0 ? rows.at(keySearch, i) : null }
    function restyle() {
        const count = resultList.count
        const first = rowAt(0)
        const firstAlpha = first && first.keyAssignment ? Utility.getAlpha(first.keyAssignment.keyAssignmentResource, finalAlphaLength) : ""
        if (count === 1 && firstAlpha === searchField.text) {
            searchField.invalid = false
            searchField.color = Style.textColor.selectionOn
            resultList.currentIndex = 0
        } else if (count === 0 && searchField.text !== "") {
            searchField.invalid = true
        } else {
            searchField.invalid = false
            searchField.color = Style.textColor.active
        }
    }

    KeySearchProxyModel {
        id: keySearch
        sourceModel: root.viewModel ? root.viewModel.pageSearchViewModels : null
        searchQuery: searchField.text
        alphaFormat: root.finalAlphaLength
        minSearchLength: 0
        Component.onCompleted: sortList()
    }

    Row {
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 8
        InputField {
            id: searchField
            objectName: "keySearchField"
            width: 160; height: 28
            font: Fonts.defaultFont
            placeholderText: qsTr("Search for key")
            maximumLength: 8
            onTextChanged: {
                keySearch.clearUniqueModel()
                if (text !== "" && activeFocus) searchPopup.open()
                else if (text === "") searchPopup.close()
                root.restyle()
            }
            onActiveFocusChanged: if (activeFocus && text !== "") searchPopup.open()
            Keys.onEscapePressed: { text = ""; searchPopup.close(); if (root.editor) root.editor.forceActiveFocus() }
            FocusMark { shown: searchField.activeFocus }
            Keys.onUpPressed: resultList.currentIndex = Math.max(0, resultList.currentIndex - 1)
            Keys.onDownPressed: resultList.currentIndex = resultList.currentIndex < 0 ? 0 : Math.min(resultList.count - 1, resultList.currentIndex + 1)
            Keys.onReturnPressed: root.goToRow(root.rowAt(resultList.currentIndex))
            Keys.onEnterPressed: root.goToRow(root.rowAt(resultList.currentIndex))
            ZorvanToolTip {
                visible: searchField.hovered && searchField.text === ""
                headline: root.isMacPlatform ? qsTr("CMD + F") : qsTr("CTRL + F")
                contentText: qsTr("Search for key assignment.")
            }
        }
        ToolbarButton {
            id: copyButton
            objectName: "copyButton"
            contentText: qsTr("Copy")
            onClicked: if (root.editor) root.editor.copySelection()
            // What a copy or a paste did, for a few seconds.
            ZorvanToolTip {
                id: clipboardNote
                objectName: "clipboardNote"
                delay: 0
                timeout: 3000
            }
        }
        ToolbarButton { objectName: "pasteButton"; contentText: qsTr("Paste"); onClicked: if (root.editor) root.editor.paste() }
        ToolbarButton {
            objectName: "clearButton"
            type: ToolbarButton.Type.Danger
            contentText: qsTr("Clear")
            onClicked: root.requestClear()
        }
    }

    Popup {
        id: searchPopup
        y: 36
        x: 8
        width: root.deviceView ? 350 : 300
        height: 160
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        background: Rectangle { color: Style.menuBackgroundColor; border.color: Style.menuDividerColor }
        contentItem: ListView {
            id: resultList
            objectName: "keySearchList"
            clip: true
            model: keySearch
            currentIndex: -1
            highlightMoveDuration: 200
            onCountChanged: root.restyle()
            Keys.onReturnPressed: root.goToRow(root.rowAt(currentIndex))
            Keys.onEnterPressed: root.goToRow(root.rowAt(currentIndex))
            highlight: Rectangle { color: Style.quickSearch.listHighlight }
            delegate: Item {
                required property var modelData
                required property int index
                readonly property var resource: modelData && modelData.keyAssignment ? modelData.keyAssignment.keyAssignmentResource : null
                width: resultList.width; height: 22
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 4
                    Text { width: 16; visible: root.intercom.isTrunkingActive; text: parent.parent.resource && parent.parent.resource.matrixResource && parent.parent.resource.matrixResource.matrixIndex !== 0 ? "\u21c4" : ""; color: Style.textColor.normal }
                    Text { width: 75; text: Utility.getAlpha(parent.parent.resource, root.finalAlphaLength); textFormat: Text.PlainText; font: Fonts.defaultBold; color: Style.textColor.highlighted }
                    Text { width: 50; textFormat: Text.PlainText; text: parent.parent.resource ? Utility.resourceTypeToString(parent.parent.resource.role) : ""; font: Fonts.control; color: Style.textColor.normal }
                    Text { width: 100; textFormat: Text.PlainText; text: qsTr("Setup Page ") + (modelData && modelData.setupPage ? modelData.setupPage.setupPageIndex + 1 : ""); font: Fonts.control; color: Style.textColor.normal }
                    Text { width: 100; visible: root.deviceView; text: modelData && modelData.keyPanel && modelData.keyPanel.effectiveKeyPanel ? modelData.keyPanel.effectiveKeyPanel.typeAsString : ""; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: { resultList.currentIndex = index; resultList.forceActiveFocus() }
                    onDoubleClicked: root.goToRow(modelData)
                }
            }
        }
    }

    // The clear keys dialog of this editor, while the application asks for
    // one; compiled on its first showing, by address.
    readonly property bool clearShown: clearRequested && visualState.isClearKeypanelEditorWindowVisible
    onClearShownChanged: {
        if (clearShown) {
            clearKeysLoader.setSource(Qt.resolvedUrl("KeypanelKeyClearDialog.qml"), {
                "kpEditorId": Qt.binding(function () { return root.editorNumber })
            })
        } else {
            clearKeysLoader.source = ""
        }
    }
    Loader {
        id: clearKeysLoader
        objectName: "clearKeysLoader"
        onLoaded: item.open()
    }
}
