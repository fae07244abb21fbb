import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import ClipboardAdapter 1.0
import "../controls"

// Search field with its menu and the three option buttons of the names editor.
FocusScope {
    id: root
    property var viewModel: null
    readonly property alias field: searchInput
    signal searchTextChanged(string text)
    signal matchCaseClicked(bool value)
    signal wholeWordClicked(bool value)
    signal excludeMatchesClicked(bool value)
    readonly property bool isMac: Qt.platform.os === "osx" || Qt.platform.os === "macos"
    function setFocus() { searchInput.forceActiveFocus() }

    implicitWidth: 320
    implicitHeight: 28

    QClipboard { id: clipboardAdapter }

    Row {
        anchors.fill: parent
        spacing: 6
        Rectangle {
            width: root.width - 3 * (24 + 6)
            height: parent.height
            radius: 4
            color: Colors.black
            // The field's focus look.
            border.width: searchInput.activeFocus ? 2 : 0
            border.color: Style.focusedColor
            Text { id: lens; anchors.left: parent.left; anchors.leftMargin: 6; anchors.verticalCenter: parent.verticalCenter
                text: "\u2315"; textFormat: Text.PlainText; color: Style.textColor.lessImportant; font.pixelSize: 14 }
            TextField {
                id: searchInput
                objectName: "searchInput"
                anchors { left: lens.right; leftMargin: 4; right: reset.left; top: parent.top; bottom: parent.bottom }
                placeholderText: qsTr("Search...")
                placeholderTextColor: Style.textColor.placeholder
                color: Style.textColor.highlighted
                font: Fonts.control
                background: Item {}
                text: root.viewModel ? root.viewModel.searchText : ""
                onTextEdited: root.searchTextChanged(text)
                onActiveFocusChanged: if (activeFocus) selectAll()
                Keys.onEscapePressed: { clear(); root.searchTextChanged("") }
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.RightButton
                    onClicked: { searchInput.forceActiveFocus(); menu.popup() }
                }
            }
            ResetFilterButton {
                id: reset
                objectName: "resetSearchButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: searchInput.text.length > 0
                onClicked: { searchInput.clear(); root.searchTextChanged("") }
            }
        }
        SearchOptionButton {
            objectName: "matchCaseButton"
            type: SearchOptionButton.Type.NameEditorMatchCase
            state: root.viewModel && root.viewModel.isMatchCaseActive ? "On" : "Default"
            onClicked: { console.log("nameEditorMatchCaseButton clicked"); root.matchCaseClicked(!(root.viewModel && root.viewModel.isMatchCaseActive)) }
            ZorvanToolTip { visible: parent.state === "Mouseover"; contentText: qsTr("Match case") }
        }
        SearchOptionButton {
            objectName: "wholeWordButton"
            type: SearchOptionButton.Type.NameEditorWholeWord
            state: root.viewModel && root.viewModel.isWholeWordActive ? "On" : "Default"
            onClicked: { console.log("nameEditorWholeWordButton clicked"); root.wholeWordClicked(!(root.viewModel && root.viewModel.isWholeWordActive)) }
            ZorvanToolTip { visible: parent.state === "Mouseover"; contentText: qsTr("Whole word") }
        }
        SearchOptionButton {
            objectName: "excludeMatchesButton"
            type: SearchOptionButton.Type.NameEditorExcludeMatches
            state: root.viewModel && root.viewModel.isExcludeMatchesActive ? "On" : "Default"
            onClicked: { console.log("nameEditorExcludeMatchesButton clicked"); root.excludeMatchesClicked(!(root.viewModel && root.viewModel.isExcludeMatchesActive)) }
            ZorvanToolTip { visible: parent.state === "Mouseover"; contentText: qsTr("Exclude matches") }
        }
    }

    MenuPopup {
        id: menu
        ContextMenuItem {
            text: qsTr("Copy")
            enabled: searchInput.text.length > 0
            shortcutText: root.isMac ? "\u2318C" : qsTr("Ctrl+C")
            onTriggered: {
                if (searchInput.selectedText.length > 0) {
                    searchInput.copy()
                } else {
                    searchInput.selectAll(); searchInput.copy(); searchInput.deselect()
                }
            }
        }
        ContextMenuItem {
            text: qsTr("Paste")
            enabled: clipboardAdapter.hasText
            shortcutText: root.isMac ? "\u2318V" : qsTr("Ctrl+V")
            onTriggered: { searchInput.paste(); root.searchTextChanged(searchInput.text) }
        }
        ContextMenuItem {
            text: qsTr("Clear")
            textColor: Style.textColor.warning
            shortcutText: qsTr("Esc")
            onTriggered: { searchInput.clear(); root.searchTextChanged("") }
        }
    }
}
