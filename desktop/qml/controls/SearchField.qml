import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// The search text with its match options, context menu and search history.
// Options and history change only through searchOptionActions; the target is
// 1 in the advanced search, 0 in the resource finder.
Rectangle {
    id: root
    property alias text: field.text
    property alias textInput: field
    property var searchModel: null
    property bool isAdvancedSearch: false
    property int textLength: field.length
    readonly property int target: isAdvancedSearch ? 1 : 0
    readonly property bool matchCase: !!searchModel && !!searchModel.isMatchCaseActive
    readonly property bool wholeWord: !!searchModel && !!searchModel.isWholeWordActive
    readonly property bool excludeMatches: !!searchModel && !!searchModel.isExcludeMatchesActive
    readonly property bool hasActions: searchOptionActions !== null
    // The history list; the container passes the application state's.
    property var searchTerms: appState.resourceSearchTerms
    property bool clipboardHasText: false
    property string toolTipText: qsTr("Enter text to match Name or description text to find matching assignable resources")
    signal returnEnterPressed()
    signal textEdited()
    signal editingFinished()

    function toggleMatchCase() { if (hasActions) searchOptionActions.activateMatchCase(target, !matchCase) }
    function toggleWholeWord() { if (hasActions) searchOptionActions.activateWholeWord(target, !wholeWord) }
    function toggleExcludeMatches() { if (hasActions) searchOptionActions.activateExcludeMatches(target, !excludeMatches) }
    function addTerm(term) { if (hasActions) searchOptionActions.addSearchTerm(target, term) }
    function copyText() {
        if (field.selectedText.length === 0) field.selectAll()
        field.copy()
        field.deselect()
    }

    color: "transparent"
    implicitWidth: 360
    implicitHeight: 50

    Rectangle {
        id: box
        anchors { fill: parent; leftMargin: 14; rightMargin: 14; topMargin: 10 }
        radius: 5
        color: Style.listHeaderColor
        border.width: field.activeFocus ? 1 : 0
        border.color: Style.selectionColor
        FocusMark { shown: field.activeFocus }

        TextField {
            id: field
            objectName: "searchText"
            anchors { left: parent.left; right: buttons.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            font: Fonts.large
            horizontalAlignment: TextInput.AlignHCenter
            placeholderText: qsTr("Search Name or Description")
            placeholderTextColor: Style.textColor.placeholder
            color: root.isAdvancedSearch && root.state !== "" ? stateColor.color
                   : (activeFocus ? Style.textColor.active : Style.textColor.normal)
            background: Item {}
            focus: true
            selectByMouse: true
            onActiveFocusChanged: if (activeFocus) selectAll()
            onTextChanged: root.textEdited()
            onEditingFinished: if (text.length > 0) root.addTerm(text)
            Keys.onEscapePressed: clear()
            Keys.onReturnPressed: if (root.isAdvancedSearch && root.state === "one") root.returnEnterPressed()
            Keys.onEnterPressed: if (root.isAdvancedSearch && root.state === "one") root.returnEnterPressed()
            MouseArea {
                id: fieldArea
                anchors.fill: parent
                acceptedButtons: Qt.RightButton
                hoverEnabled: true
                onClicked: { root.clipboardHasText = field.canPaste; contextMenu.popup() }
            }
            ZorvanToolTip { visible: fieldArea.containsMouse; contentText: root.toolTipText }
        }
        QtObject { id: stateColor; property color color: Style.textColor.active }

        Row {
            id: buttons
            anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
            spacing: 2
            ResetFilterButton { objectName: "clearText"; visible: field.length > 0; buttonSize: 20; onClicked: field.clear() }
            Item { width: 24; height: 1; visible: excludeButton.visible }
            SearchOptionButton {
                id: matchCaseButton; objectName: "matchCase"
                type: SearchOptionButton.Type.MatchCase
                isOn: root.matchCase
                onClicked: root.toggleMatchCase()
                HoverHandler { id: hoveredMatch }
                ZorvanToolTip { visible: hoveredMatch.hovered; contentText: root.matchCase ? qsTr("Match upper/lower case exactly") : qsTr("Ignore upper/lower case") }
            }
            SearchOptionButton {
                objectName: "wholeWord"
                type: SearchOptionButton.Type.WholeWord
                isOn: root.wholeWord
                onClicked: root.toggleWholeWord()
                HoverHandler { id: hoveredWhole }
                ZorvanToolTip { visible: hoveredWhole.hovered; contentText: root.wholeWord ? qsTr("Match whole words only") : qsTr("Match any occurence") }
            }
            SearchOptionButton {
                id: excludeButton; objectName: "excludeMatches"
                visible: root.excludeMatches
                type: SearchOptionButton.Type.ExcludeMatches
                isOn: true
                onClicked: root.toggleExcludeMatches()
                HoverHandler { id: hoveredExclude }
                ZorvanToolTip { visible: hoveredExclude.hovered; contentText: root.excludeMatches ? qsTr("Exclude matching items from results") : qsTr("Show matching results") }
            }
            MenuButton {
                id: menuButton; objectName: "optionsButton"
                width: 48
                enabled: !optionsMenu.visible
                onClicked: { root.clipboardHasText = field.canPaste; optionsMenu.popup(menuButton, menuButton.width - 248, menuButton.height) }
                HoverHandler { id: hoveredMenu }
                ZorvanToolTip { visible: hoveredMenu.hovered && !optionsMenu.visible; contentText: qsTr("Search options and history") }
            }
        }
    }

    MenuPopup {
        id: contextMenu
        objectName: "contextMenu"
        width: 200
        ContextMenuItem { text: qsTr("Copy"); enabled: field.length > 0; onTriggered: root.copyText() }
        ContextMenuItem { text: qsTr("Paste"); enabled: root.clipboardHasText; onTriggered: field.paste() }
        ContextMenuItem { text: qsTr("Clear"); shortcutText: qsTr("Esc"); textColor: Style.textColor.warning; onTriggered: field.clear() }
    }

    MenuPopup {
        id: optionsMenu
        objectName: "optionsMenu"
        width: 248
        ContextMenuItem { objectName: "matchCaseItem"; text: qsTr("Match Case"); showToggleSwitch: true; toggleSwitchState: root.matchCase
            onTriggered: root.toggleMatchCase(); onToggled: root.toggleMatchCase() }
        ContextMenuItem { objectName: "wholeWordItem"; text: qsTr("Whole Word"); showToggleSwitch: true; toggleSwitchState: root.wholeWord
            onTriggered: root.toggleWholeWord(); onToggled: root.toggleWholeWord() }
        ContextMenuItem { objectName: "excludeItem"; text: qsTr("Exclude Matches"); showToggleSwitch: true; toggleSwitchState: root.excludeMatches
            onTriggered: root.toggleExcludeMatches(); onToggled: root.toggleExcludeMatches() }
        MenuSeparator {}
        ContextMenuItem { text: qsTr("Copy"); enabled: field.length > 0; onTriggered: root.copyText() }
        ContextMenuItem { text: qsTr("Paste"); enabled: root.clipboardHasText; onTriggered: field.paste() }
        ContextMenuItem { text: qsTr("Clear"); shortcutText: qsTr("Esc"); textColor: Style.textColor.warning; onTriggered: field.clear() }
        MenuSeparator {}
        ContextMenuItem {
            objectName: "clearHistory"
            text: qsTr("Clear search history"); textColor: Style.textColor.warning
            enabled: !!root.searchTerms && root.searchTerms.count > 0
            onTriggered: { if (root.hasActions) searchOptionActions.clearSearchHistory(root.target); field.clear() }
        }
    }

    // The history: each entry inserted at position 9, so later entries stand above earlier ones.
    Instantiator {
        model: root.searchTerms
        delegate: ContextMenuItem {
            required property var modelData
            text: modelData ? modelData.searchTerm : ""
            onTriggered: { field.text = text; root.addTerm(text) }
        }
        onObjectAdded: function (index, object) { optionsMenu.insertItem(9, object) }
        onObjectRemoved: function (index, object) { optionsMenu.removeItem(object) }
    }

    states: [
        State { name: "multiple"
            PropertyChanges { target: stateColor; color: Style.textColor.active }
            PropertyChanges { target: box; border.width: field.activeFocus ? 1 : 0; border.color: Style.selectionColor } },
        State { name: "none"
            PropertyChanges { target: stateColor; color: Style.warningDarkColor }
            PropertyChanges { target: box; border.width: 1; border.color: Style.warningDarkColor } },
        State { name: "one"
            PropertyChanges { target: stateColor; color: Colors.solutionHint }
            PropertyChanges { target: box; border.width: 1; border.color: Colors.solutionHint } }
    ]
}
