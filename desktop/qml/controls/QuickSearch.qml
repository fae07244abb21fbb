import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import AlphaUtilityAdapter 1.0
import "qrc:/qml/scripts/utility.js" as Utility

// The small popup over a key in which the user types a name and assigns the
// resource it names.
Popup {
    id: root
    property var keyAssignmentId: null
    property int currentIndex: list.currentIndex
    property int searchFieldWidth: 90
    property int finalAlphaLength: 0
    property bool dropdownTimerTriggered: false
    property bool buttonPressed: false
    property var keyAssignmentResource: null
    property bool restoreParentItemFocus: true
    property bool escapePressed: false
    property alias searchBarText: field.text
    property alias quickSearchListView: list
    property bool isTalkKey: false
    property bool useInputAlpha: false
    property color highlightColor: Style.quickSearch.listHighlight
    // The rows, as the enclosing document filters them.
    property var listModel: appState.intercomManagerItemViewModels

    signal openAdvancedSearch()
    signal shiftRightPress()
    signal rightPress()
    signal shiftLeftPress()
    signal leftPress()
    signal upPress()
    signal shiftUpPress()
    signal shiftDownPress()
    signal downPress()
    signal tabPress()
    signal backTabPress()
    signal openAlpha()
    signal openNewKpEditor()
    signal focusKeySearch()
    signal openPortSelector()
    signal quickEdit(var modelId)
    signal advancedEdit(var modelId)
    signal clearAssignment()
    signal helpFile()
    signal controlPress(bool pressed)
    signal shiftPress(bool pressed)
    signal listenFilterActive()
    // Ctrl+C and Ctrl+V while the name shown at opening is not edited: they
    // mean the key the field was opened on, not the field's text, when the
    // host says so (the field closes and the host copies or pastes).
    property bool keyCopyAndPaste: false
    property bool nameEdited: false
    signal copyKey()
    signal pasteKey()

    // The entities by alias, and the main window.
    readonly property var settings: applicationSettings
    readonly property var intercom: activeIntercom
    readonly property var mainWindow: window
    readonly property bool inputAlphasEnabled: intercom.isInputAlphaEnabled
    readonly property bool trunkingActive: intercom.isTrunkingActive
    readonly property bool usesInputAlpha: inputAlphasEnabled && useInputAlpha
    readonly property bool listShown: field.text.length > 0 && dropdownTimerTriggered
    readonly property bool isMacPlatform: mainWindow.isMac

    function forceUpper(text) {
        const ascii = settings.forceUpperCaseAlphasAscii && finalAlphaLength < 3
        const unicode = settings.forceUpperCaseAlphasUnicode && finalAlphaLength === 3
        return (ascii || unicode) ? text.toUpperCase() : text
    }
    function rowResource(index) {
        const item = list.itemAtIndex(index)
        return item ? item.resource : null
    }
    function rowAlpha(index) {
        const item = list.itemAtIndex(index)
        return item ? item.alphaText : ""
    }
    function exactSingleMatch() {
        return list.count === 1 && rowAlpha(0) === field.text
    }
    // Once an edit is taken, closing the popup takes nothing more.
    property bool taken: false
    function take(modelId) {
        taken = true
        quickEdit(modelId)
    }
    function submitEdit(enterPressed) {
        if (!buttonPressed || taken) return true
        // The rows as the model has them now: a key typed right after the
        // last one comes before the list has laid itself out again.
        list.forceLayout()
        updateMatchState()
        if (enterPressed && field.text.length === 0) { taken = true; clearAssignment(); return true }
        if (list.currentIndex !== -1) {
            const resource = rowResource(list.currentIndex)
            const accept = listShown ? (enterPressed || exactSingleMatch()) : exactSingleMatch()
            if (accept && resource) { take(resource.id); return true }
        }
        return false
    }
    function closeWithoutFocus() { restoreParentItemFocus = false; close() }
    function updateMatchState() {
        const query = forceUpper(field.text)
        const exact = list.count > 0 && rowAlpha(0) === query
        if (list.count === 1 && exact) {
            field.invalid = false
            field.color = Style.textColor.selectionOn
            highlightColor = Style.quickSearch.listHighlightValid
            list.currentIndex = 0
        } else if (list.count === 0) {
            field.invalid = true
            highlightColor = Style.quickSearch.listHighlight
            if (field.text.length > 0) listenFilterActive()
        } else {
            field.invalid = false
            field.color = Style.textColor.active
            highlightColor = Style.quickSearch.listHighlight
            list.currentIndex = 0
        }
    }

    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.max(searchFieldWidth, listShown ? dropdown.width : 0)
    height: field.height + (listShown ? dropdown.height : 0)
    background: Item {}

    // What was typed on the block before the field opened, and whether
    // Return came with it: the field takes it as typed into it.
    property string typedAhead: ""
    property bool submitAhead: false
    // Keeps a keystroke that reached the block while the field was still
    // about to open. False for a key the block handles itself.
    function keepTypedAhead(event) {
        if (opened)
            return false
        const commands = Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            if ((event.modifiers & commands) !== 0)
                return false
            submitAhead = true
            return true
        }
        if (submitAhead || (event.modifiers & commands) !== 0 || event.text.length === 0 || event.text.charCodeAt(0) < 32)
            return false
        typedAhead += event.text
        return true
    }
    function takeTypedAhead() {
        if (typedAhead !== "") {
            field.remove(field.selectionStart, field.selectionEnd)
            field.insert(field.cursorPosition, typedAhead)
            typedAhead = ""
            nameEdited = true
            buttonPressed = true
            dropdownTimer.restart()
            updateMatchState()
        }
        if (submitAhead) {
            submitAhead = false
            buttonPressed = true
            if (submitEdit(true))
                close()
        }
    }

    onOpened: { field.forceActiveFocus(); field.selectAll(); takeTypedAhead() }
    onAboutToHide: {
        if (escapePressed) escapePressed = false
        else submitEdit(false)
    }

    QAlphaUtility {
        id: keyAlpha
        keyAssignmentResource: root.keyAssignmentResource
        alphaFormat: root.finalAlphaLength
        inputAlphas: appState.inputAlphaResources
        useInputAlpha: root.usesInputAlpha
        unicodeSupported: root.intercom.isUnicodeSupported
        onAlphaChanged: if (root.usesInputAlpha) field.text = alpha
    }
    Timer { id: dropdownTimer; interval: 1500; onTriggered: root.dropdownTimerTriggered = true }

    InputField {
        id: field
        objectName: "quickSearchField"
        width: root.searchFieldWidth
        height: 22
        radius: 4
        backgroundColor: Style.windowBackgroundColor
        font: Fonts.assignmentKeyFont
        // The key's name: its input alpha where input alphas are in use for the key, else its alpha.
        Component.onCompleted: text = root.forceUpper(root.usesInputAlpha ? keyAlpha.alpha
                                                      : (Utility.getAlpha(root.keyAssignmentResource, root.finalAlphaLength) || ""))
        onTextChanged: {
            const upper = root.forceUpper(text)
            if (upper !== text) text = upper
        }
        onTextEdited: { root.nameEdited = true; root.updateMatchState() }
        // The field's own Escape handler runs first and takes the key, so the
        // popup closes here too.
        Keys.onEscapePressed: { root.escapePressed = true; root.close() }
        Keys.onPressed: function (event) {
            if (root.keyCopyAndPaste && !root.nameEdited && (event.modifiers & Qt.ControlModifier) !== 0
                    && (event.key === Qt.Key_C || event.key === Qt.Key_V)) {
                // First the key's own, as closing may end the field; then
                // closed as by Escape: the name is not taken again.
                if (event.key === Qt.Key_C) root.copyKey(); else root.pasteKey()
                root.escapePressed = true
                root.close()
                event.accepted = true
                return
            }
            // Moving on is no edit: Tab over an unchanged name must not be
            // held back by a name that matches no resource.
            const moving = [Qt.Key_Tab, Qt.Key_Backtab, Qt.Key_Left, Qt.Key_Right, Qt.Key_Up, Qt.Key_Down, Qt.Key_Escape].indexOf(event.key) >= 0
            if (!moving) {
                root.buttonPressed = true
                dropdownTimer.restart()
            }
            const control = (event.modifiers & Qt.ControlModifier) !== 0
            const shift = (event.modifiers & Qt.ShiftModifier) !== 0
            switch (event.key) {
            case Qt.Key_Control: root.controlPress(true); return
            case Qt.Key_Shift: root.shiftPress(true); return
            case Qt.Key_Return:
            case Qt.Key_Enter:
                if (root.submitEdit(true)) root.close()
                event.accepted = true; return
            case Qt.Key_Escape:
                root.escapePressed = true; root.close(); event.accepted = true; return
            case Qt.Key_F1:
                if (!root.isMacPlatform) { root.helpFile(); event.accepted = true }
                return
            case Qt.Key_H:
                if (root.isMacPlatform && control && shift) { root.helpFile(); event.accepted = true }
                return
            case Qt.Key_F2:
                root.close()
                if (control) root.mainWindow.setImFocus(); else root.mainWindow.setKpFocus()
                event.accepted = true; return
            case Qt.Key_G:
                if (control && !root.mainWindow.kpsHidden) { if (shift) root.openNewKpEditor(); else root.openAlpha(); event.accepted = true }
                return
            case Qt.Key_F:
                if (control) { root.focusKeySearch(); root.closeWithoutFocus(); event.accepted = true }
                return
            case Qt.Key_L:
                if (control) { root.openPortSelector(); root.closeWithoutFocus(); event.accepted = true }
                return
            case Qt.Key_Tab:
                if (root.submitEdit(false)) { root.tabPress(); root.closeWithoutFocus() }
                event.accepted = true; return
            case Qt.Key_Backtab:
                if (root.submitEdit(false)) { root.backTabPress(); root.closeWithoutFocus() }
                event.accepted = true; return
            case Qt.Key_Right:
            case Qt.Key_Left: {
                const right = event.key === Qt.Key_Right
                if (shift) { if (right) root.shiftRightPress(); else root.shiftLeftPress(); root.close() }
                else if (root.submitEdit(false) && !control) { if (right) root.rightPress(); else root.leftPress(); root.closeWithoutFocus() }
                event.accepted = true; return
            }
            case Qt.Key_Up:
            case Qt.Key_Down: {
                const up = event.key === Qt.Key_Up
                if (shift) { if (up) root.shiftUpPress(); else root.shiftDownPress() }
                else if (root.listShown) {
                    if (list.currentIndex === -1) list.currentIndex = 0
                    else if (up) list.currentIndex = Math.max(0, list.currentIndex - 1)
                    else list.currentIndex = Math.min(list.count - 1, list.currentIndex + 1)
                } else if (root.submitEdit(false) && !control) {
                    if (up) root.upPress(); else root.downPress()
                    root.closeWithoutFocus()
                }
                event.accepted = true; return
            }
            default:
                return
            }
        }
        Keys.onReleased: function (event) {
            if (event.key === Qt.Key_Control) root.controlPress(false)
            else if (event.key === Qt.Key_Shift) root.shiftPress(false)
        }
    }

    Rectangle {
        id: dropdown
        y: field.height
        visible: root.listShown
        width: root.trunkingActive ? 160 : 140
        height: 160
        color: Style.menuBackgroundColor
        border.color: Style.menuDividerColor
        ListView {
            id: list
            objectName: "quickSearchList"
            anchors { fill: parent; bottomMargin: 26 }
            clip: true
            // No rows made ahead in the background: the rows change with
            // every key, and a row still being made when its row goes away
            // is a warning of the view.
            cacheBuffer: 0
            currentIndex: -1
            model: root.listModel
            highlightMoveDuration: 200
            highlight: Rectangle { color: root.highlightColor }
            onCountChanged: root.updateMatchState()
            Keys.onReturnPressed: { const r = root.rowResource(currentIndex); if (r) root.take(r.id); root.close() }
            Keys.onEnterPressed: { const r = root.rowResource(currentIndex); if (r) root.take(r.id); root.close() }
            delegate: Item {
                id: row
                required property int index
                required property var modelData
                readonly property var resource: modelData ? modelData.keyAssignmentResource : null
                readonly property string alphaText: root.inputAlphasEnabled && root.useInputAlpha ? rowAlpha.alpha
                                                    : (Utility.getAlpha(resource, root.finalAlphaLength) || "")
                width: ListView.view.width
                height: 22
                QAlphaUtility {
                    id: rowAlpha
                    keyAssignmentResource: row.resource
                    alphaFormat: root.finalAlphaLength
                    inputAlphas: keyAlpha.inputAlphas
                    useInputAlpha: root.inputAlphasEnabled
                }
                Row {
                    anchors.fill: parent
                    ListViewCell { width: 76; height: parent.height; text: row.alphaText }
                    ListViewCell { width: 50; height: parent.height; color: Style.textColor.lessImportant
                        text: row.resource ? Utility.resourceTypeToString(row.resource.role) : "" }
                    Text { width: 18; visible: root.trunkingActive; text: row.resource && row.resource.matrixResource && row.resource.matrixResource.matrixIndex !== 0 ? "\u21c4" : ""
                        color: Style.textColor.lessImportant; font: Fonts.control; textFormat: Text.PlainText; anchors.verticalCenter: parent.verticalCenter }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: { list.currentIndex = row.index; list.forceActiveFocus() }
                    onDoubleClicked: { if (row.resource) root.take(row.resource.id); field.text = ""; root.close() }
                }
            }
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 26
            color: Style.listTableHeaderBackgroundColor
            AdvancedSearchButton { anchors.centerIn: parent; onClicked: { root.openAdvancedSearch(); root.closeWithoutFocus() } }
        }
    }
}
