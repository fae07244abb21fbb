import QtQuick
import QtQuick.Controls
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import ClipboardAdapter 1.0
import EntityRowAdapter 1.0
import "../controls"
import "../scripts/utility.js" as Utility
import "listEditorKinds.js" as Kinds

// The members of a special list, IFB special list or assignment group: one
// row each with its key, its descriptions and a remove button. Selection,
// keys and the context menu end in the editor's actions, through signals.
// The list is one Tab stop: Up and Down move between the members (from none,
// to the first), the keys below act on the current one, whose row is marked.
ListView {
    id: root
    property var sortModel: null
    property var editorViewModel: null
    property bool hasExtendedDescriptions: false
    property bool colorsShown: true
    property bool assignmentInfoShown: true
    property bool descriptionsShown: true
    property int alphaLength: 0
    property string memberToolTip: ""
    property var allowedRoles: []
    property bool takeFocusOnScroll: true
    // While the keypanel editors are hidden as a group no new one opens.
    readonly property bool keypanelEditorsHidden: window.kpsHidden
    property bool isPartyLine: false
    // The editor's widget id, for the drags of the member blocks.
    property int widgetId: -1

    signal addAssignment(var modelId)
    signal removeAssignment(var modelId)
    signal selectAssignment(var modelId)
    signal clearSelections()
    signal createNewKeypanel(int portNumber)
    signal toggleTalker(int portNumber, bool value)
    signal toggleListener(int portNumber, bool value)

    model: sortModel
    clip: true
    currentIndex: -1
    keyNavigationEnabled: false
    // Taking the keyboard makes no member current: the mark is on the
    // list until Up or Down reaches its first member.
    activeFocusOnTab: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    QClipboard { id: clipboard }
    QEntityRow { id: rows }

    readonly property var currentResource: currentItem ? currentItem.resource : null
    property var lastSelected: null

    onCurrentIndexChanged: {
        // currentItem follows only after this handler, and a row out of view
        // has no delegate: read the member from the model.
        var resource = resourceAt(currentIndex)
        if (resource) {
            lastSelected = resource.id
            selectAssignment(resource.id)
        } else if (lastSelected !== null) {
            lastSelected = null
            clearSelections()
        }
    }
    onCountChanged: {
        if (editorViewModel && editorViewModel.selectedResource && editorViewModel.selectedResource.toString() !== "{00000000-0000-0000-0000-000000000000}")
            scrollToItem(editorViewModel.selectedResource, takeFocusOnScroll)
    }

    // The member resource of row `index`, whether or not its row is in view.
    function resourceAt(index) {
        var member = index >= 0 ? rows.at(sortModel, index) : null
        return member ? member.memberDetail : null
    }
    function scrollToItem(modelId, takeFocus) {
        for (var i = 0; i < count; ++i) {
            var resource = resourceAt(i)
            if (resource && String(resource.id) === String(modelId)) {
                currentIndex = i
                positionViewAtIndex(i, ListView.Center)
                if (takeFocus === undefined || takeFocus)
                    forceActiveFocus()
                return
            }
        }
    }
    function canPaste() {
        return clipboard.hasKeyAssignmentResource() && clipboard.getMatrixIndex() === 0
                && Kinds.contains(allowedRoles, clipboard.getRole())
    }
    function pasteClipboard() {
        if (!canPaste())
            return
        var id = clipboard.getKeyAssignmentResource()
        addAssignment(id)
        scrollToItem(id)
    }
    function copyCurrent() {
        if (!currentResource)
            return
        clipboard.clear()
        clipboard.setKeyAssignmentResource(currentResource.id, currentResource.role, currentResource.matrixResource ? currentResource.matrixResource.matrixIndex : 0)
    }
    function canGoTo(resource) {
        return !!resource && Kinds.contains([0, 1, 2, 3, 14], resource.role)
                && (!resource.matrixResource || resource.matrixResource.matrixIndex === 0)
    }
    function goTo(resource) {
        if (!canGoTo(resource))
            return
        var index = resource.keyAssignmentIndex
        switch (resource.role) {
        case 0:
            portEditorActions.portRequest(index, vsModel.activeFocusKeypanelEditor)
            window.setKpFocus()
            break
        case 1:
            partyLineEditorActions.viewPartyLine(index, 2)
            window.setPLFocus()
            break
        case 2:
            ifbEditorActions.viewIFB(index, 3)
            window.setIFBFocus()
            break
        case 3:
            specialListEditorActions.viewSpecialList(index, 5)
            window.setSLFocus()
            break
        case 14:
            ifbSpecialListEditorActions.viewIFBSpecialList(index, 4)
            window.setIFBSLFocus()
            break
        }
    }

    function moveTo(index) {
        currentIndex = index
        positionViewAtIndex(index, ListView.Contain)
    }
    Keys.onUpPressed: if (currentIndex < 0 && count > 0) moveTo(0); else if (currentIndex > 0) moveTo(currentIndex - 1)
    Keys.onDownPressed: if (currentIndex < count - 1) moveTo(currentIndex + 1)
    FocusMark { objectName: "listFocusMark"; parent: root; anchors.margins: 0; shown: root.activeFocus && root.currentIndex < 0 }
    Keys.onDeletePressed: if (currentResource) removeAssignment(currentResource.id)
    Keys.onPressed: (event) => {
        var control = (event.modifiers & Qt.ControlModifier) !== 0
        var alt = (event.modifiers & Qt.AltModifier) !== 0
        if (control && event.key === Qt.Key_V && !isPartyLine) { pasteClipboard(); event.accepted = true }
        else if (control && event.key === Qt.Key_C) { copyCurrent(); event.accepted = true }
        else if (control && (event.modifiers & Qt.ShiftModifier) && event.key === Qt.Key_G) {
            if (!keypanelEditorsHidden && canGoTo(currentResource) && currentResource.role === 0) createNewKeypanel(currentResource.keyAssignmentIndex)
            event.accepted = true
        }
        else if (control && event.key === Qt.Key_G) { goTo(currentResource); event.accepted = true }
        else if (alt && isPartyLine && currentItem && event.key === Qt.Key_L) { toggleListener(currentResource.keyAssignmentIndex, !currentItem.member.isListener); event.accepted = true }
        else if (alt && isPartyLine && currentItem && event.key === Qt.Key_T) { toggleTalker(currentResource.keyAssignmentIndex, !currentItem.member.isTalker); event.accepted = true }
    }

    delegate: Rectangle {
        id: row
        required property var modelData
        required property int index
        readonly property var member: modelData
        readonly property var resource: modelData ? modelData.memberDetail : null
        width: ListView.view ? ListView.view.width : 0
        height: 52
        color: rowHover.hovered ? Style.hoverColor : "transparent"
        FocusMark { objectName: "memberFocusMark"; anchors.margins: 0; shown: row.ListView.isCurrentItem && root.activeFocus }
        // The row is hovered also while the pointer is over its blocks and
        // its ×: a mouse area would lose the hover to them, hiding the × as
        // the pointer reaches it, so that the click fell on the row.
        HoverHandler { id: rowHover }
        MouseArea {
            id: hover
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onClicked: (mouse) => {
                root.currentIndex = row.index
                root.forceActiveFocus()
                if (mouse.button === Qt.RightButton)
                    menu.popup()
            }
        }
        Row {
            anchors { left: parent.left; leftMargin: 6; verticalCenter: parent.verticalCenter }
            spacing: 8
            MemberKeyBlock {
                model: row.resource
                alphaLength: root.alphaLength
                showColors: root.colorsShown
                showAssignmentInfo: root.assignmentInfoShown
                changed: !!row.member && (row.member.hasChanged === true || (root.isPartyLine && (row.member.isTalker_changed === true || row.member.isListener_changed === true)))
                selected: !!row.member && row.member.isSelected
                toolTipText: root.memberToolTip
                toolTipHeadline: ""
                allowedRoles: root.allowedRoles
                showP2P: false; showPL: false; showIFB: false; showIFB_SL: false; showSL: false; showRY: false; showISO: false; showUR: false; showSPCL: false; showRemote: false; showNull: false
                effectiveWidgetId: root.widgetId
                sourceLevel: row.index
                // Reached through the list, not as a Tab stop of its own.
                activeFocusOnTab: false
                onClicked: { root.currentIndex = row.index; root.forceActiveFocus() }
                onClearAssignment: (modelId) => root.removeAssignment(modelId)
                onOpenKeypanelEditor: (port) => root.createNewKeypanel(port)
            }
            PartyLineTalkListenButton {
                // Alt+L and Alt+T toggle them from the list.
                tabStops: false
                visible: root.isPartyLine
                anchors.verticalCenter: parent.verticalCenter
                member: row.member
                onListenClicked: root.toggleListener(row.resource.keyAssignmentIndex, !row.member.isListener)
                onTalkClicked: root.toggleTalker(row.resource.keyAssignmentIndex, !row.member.isTalker)
            }
            ResourceDescriptionView {
                visible: root.descriptionsShown && (!root.isPartyLine || root.width > 280)
                anchors.verticalCenter: parent.verticalCenter
                showNumbers: false
                showSecondLine: root.hasExtendedDescriptions
                description: row.resource ? row.resource.description : ""
                descriptionChanged: !!row.resource && row.resource.description_changed
                descriptionEx: row.resource ? row.resource.descriptionEx : ""
                descriptionExChanged: !!row.resource && row.resource.descriptionEx_changed
            }
        }
        ToolbarButton {
            id: remove
            objectName: "removeButton"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            visible: (!!row.member && row.member.isSelected) || rowHover.hovered
            discardChanges: !!row.member && row.member.isSelected
            // Delete removes the current member from the list.
            activeFocusOnTab: false
            contentText: "\u2715"
            onClicked: if (row.resource) root.removeAssignment(row.resource.id)
            ZorvanToolTip { visible: remove.containsMouse; headline: qsTr("DEL"); contentText: qsTr("Removes member") }
        }
        MenuPopup {
            id: menu
            readonly property string ctrl: Qt.platform.os === "osx" ? "\u2318" : qsTr("Ctrl+")
            readonly property string name: Utility.getAlpha(row.resource, root.alphaLength)
            ContextMenuItem { text: qsTr("Copy"); shortcutText: menu.ctrl + "C"; onTriggered: root.copyCurrent() }
            ContextMenuItem { text: qsTr("Paste"); shortcutText: menu.ctrl + "V"; enabled: root.canPaste(); onTriggered: root.pasteClipboard() }
            ContextMenuItem { text: qsTr("Clear"); textColor: Style.textColor.warning; shortcutText: Qt.platform.os === "osx" ? "\u2326" : qsTr("Del"); onTriggered: if (row.resource) root.removeAssignment(row.resource.id) }
            MenuSeparator {}
            ContextMenuItem { text: qsTr("Go to") + " " + menu.name; enabled: root.canGoTo(row.resource); shortcutText: menu.ctrl + "G"; onTriggered: root.goTo(row.resource) }
            ContextMenuItem {
                visible: !!row.resource && row.resource.role === 0
                height: visible ? implicitHeight : 0
                text: qsTr("Open") + " " + menu.name + " " + qsTr("in new editor")
                enabled: !root.keypanelEditorsHidden && root.canGoTo(row.resource)
                shortcutText: menu.ctrl + "Shift+G"
                onTriggered: root.createNewKeypanel(row.resource.keyAssignmentIndex)
            }
        }
    }
}
