import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0
import "../controls"
import "../scripts/utility.js" as Utility
import "listEditorKinds.js" as Kinds

// One resource as a key: its name in the chosen length, colours and
// assignment information on request, the change and selection marks. Drops
// reach it through the main window's drag board; acceptDrop decides.
Rectangle {
    id: root
    property var model: null
    property int alphaLength: 0
    property bool showColors: true
    property bool showAssignmentInfo: true
    property bool changed: false
    property bool selected: false
    property bool useInputAlphaText: false
    property string inputAlphaText: ""
    property string toolTipText: ""
    property string toolTipHeadline: ""
    property var dragKeys: []
    // (role, matrixIndex, portIndex) -> bool
    property var acceptDrop: null
    property bool isAddMembershipKeyBlock: false

    // Editable blocks offer a quick search by name (click) and the advanced
    // search (double click) over the resources their switches allow.
    property bool editable: false
    property bool allowAdvanceSearch: true
    property bool showP2P: false
    property bool showPL: false
    property bool showIFB: false
    property bool showIFB_SL: false
    property bool showSL: false
    property bool showRY: false
    property bool showISO: false
    property bool showUR: false
    property bool showSPCL: false
    property bool showNull: false
    property bool showRemote: false
    readonly property bool isAdvancedSearchOpen: advanced.active

    signal clicked()
    signal dropped(var modelId)
    signal openKeypanelEditor(int portNumber)
    signal assignmentChanged(var modelId)
    signal clearAssignment(var modelId)

    function openQuickSearch() {
        if (editable)
            quick.active = true
    }
    function openAdvancedSearch() {
        if (editable && allowAdvanceSearch) {
            quick.active = false
            advanced.active = true
        }
    }

    implicitWidth: 160
    implicitHeight: 44
    radius: 3
    color: showColors && model && model.backgroundColor !== "" ? model.backgroundColor : Style.darkControlColor
    border.width: selected || drop.containsDrag ? 2 : 1
    border.color: selected ? Style.selectionBorderColor : (drop.containsDrag ? Style.hoverBorderColor : Style.listBorderColor)

    readonly property string nameText: useInputAlphaText ? inputAlphaText : Utility.getAlpha(model, alphaLength)

    Text {
        id: name
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 4 }
        text: root.isAddMembershipKeyBlock ? qsTr("+ ADD") : (root.nameText !== undefined ? root.nameText : "")
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Fonts.defaultBold
        color: root.showColors && root.model && root.model.textColor !== "" ? root.model.textColor : Style.textColor.normal
    }
    Text {
        anchors { left: parent.left; bottom: parent.bottom; margins: 4 }
        visible: root.showAssignmentInfo && !root.isAddMembershipKeyBlock && !!root.model && root.model.keyAssignmentIndex > 0
        text: root.model ? Utility.getInfoText(root.model) : ""
        textFormat: Text.PlainText
        font: Fonts.extraSmall
        color: Style.textColor.lessImportant
    }
    ChangeIndicator {
        anchors { right: parent.right; top: parent.top; margins: 3 }
        visible: root.changed
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton
        onClicked: {
            root.clicked()
            root.openQuickSearch()
        }
        onDoubleClicked: {
            if (root.editable)
                root.openAdvancedSearch()
            else if (root.model && root.model.role === 0 && root.model.keyAssignmentIndex > 0)
                root.openKeypanelEditor(root.model.keyAssignmentIndex)
        }
    }
    DropArea {
        id: drop
        anchors.fill: parent
        keys: root.dragKeys
        function payloadAccepted() {
            if (!root.acceptDrop)
                return false
            return root.acceptDrop(dragBoard.getRole(), dragBoard.getMatrixIndex(), dragBoard.getPortIndex())
        }
        onEntered: (drag) => { drag.accepted = payloadAccepted() }
        onDropped: (drop) => {
            if (!payloadAccepted()) {
                drop.accepted = false
                return
            }
            drop.acceptProposedAction()
            root.dropped(dragBoard.getKeyAssignmentResource())
        }
    }
    ZorvanToolTip {
        visible: mouse.containsMouse && root.toolTipText !== ""
        headline: root.toolTipHeadline
        contentText: root.toolTipText
    }

    RApplicationStateProxy { id: appStateProxy; entityAlias: "appState" }
    MatrixFilterProxyModel {
        id: localRows
        sourceModel: root.editable ? appStateProxy.intercomManagerItemViewModels : null
        isFilterActive: !root.showRemote
        matrixIndexList: [0]
    }
    AssignableResourceFilterProxyModel {
        id: allowedRows
        sourceModel: root.editable ? localRows : null
        areFiltersActive: true
        isP2P: root.showP2P
        isPL: root.showPL
        isIFB: root.showIFB
        isSL: root.showSL
        isIFB_SL: root.showIFB_SL
        isRY: root.showRY
        isISO: root.showISO
        isUR: root.showUR
        isSPCL: root.showSPCL
        showNull: root.showNull
    }
    Loader {
        id: quick
        active: false
        sourceComponent: QuickSearch {
            listModel: allowedRows
            finalAlphaLength: root.alphaLength
            Component.onCompleted: open()
            onQuickEdit: (modelId) => { root.assignmentChanged(modelId); close() }
            onClearAssignment: { root.clearAssignment(root.model ? root.model.id : ""); close() }
            onOpenAdvancedSearch: root.openAdvancedSearch()
            onClosed: Qt.callLater(function() { quick.active = false })
        }
    }
    Loader {
        id: advanced
        active: false
        sourceComponent: AdvancedSearchDialog {
            titleText: qsTr("Assign resource")
            finalAlphaLength: root.alphaLength
            showFilterMenu: root.showRemote && root.showP2P && root.showPL
            Component.onCompleted: open()
            onAdvancedEdit: (modelId) => { root.assignmentChanged(modelId); close() }
            onClosed: Qt.callLater(function() { advanced.active = false; root.forceActiveFocus() })
        }
    }
}
