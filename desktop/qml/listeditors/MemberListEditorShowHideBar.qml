import QtQuick
import QtQuick.Controls
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "../controls"

// Sort order and which details the member rows show. Sorting by name here
// never changes the application setting it starts from.
Rectangle {
    id: root
    property int resourceType: 3
    readonly property bool partyLine: resourceType === 1
    property bool colorsShown: true
    property bool assignmentInfoShown: true
    property bool descriptionsShown: true
    property bool isSortedByAlpha: false
    property bool transientMemberListsShown: true
    property bool isSortedByListen: false
    property bool isSortedByTalk: false
    property bool isSortedByNotLT: false
    property bool isSortedByIgnoreLT: true

    implicitHeight: 30
    color: Style.resourceEditor.background

    RApplicationSettingsProxy { id: applicationSettings; entityAlias: "applicationSettings" }
    Component.onCompleted: isSortedByAlpha = applicationSettings.isSortedByAlpha

    function setSecondary(which) {
        isSortedByListen = which === 0
        isSortedByTalk = which === 1
        isSortedByNotLT = which === 2
        isSortedByIgnoreLT = which === 3
    }
    function showAll() {
        colorsShown = true
        assignmentInfoShown = true
        descriptionsShown = true
        transientMemberListsShown = true
    }

    readonly property var toggles: partyLine ? [
        { text: qsTr("Colors"), key: "colorsShown" }, { text: qsTr("Info"), key: "assignmentInfoShown" },
        { text: qsTr("Descriptions"), key: "descriptionsShown" }, { text: qsTr("Transient Members"), key: "transientMemberListsShown" }]
        : [{ text: qsTr("Colors"), key: "colorsShown" }, { text: qsTr("Info"), key: "assignmentInfoShown" },
           { text: qsTr("Descriptions"), key: "descriptionsShown" }]

    Row {
        id: row
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 8
        ToolbarButton {
            id: sortButton
            objectName: "sortButton"
            contentText: qsTr("Sort")
            onClicked: sortMenu.opened ? sortMenu.close() : sortMenu.open()
            ZorvanToolTip { visible: sortButton.containsMouse && !sortMenu.opened; contentText: qsTr("Sort members by NAME or index number") }
            MenuPopup {
                id: sortMenu
                y: sortButton.height
                ContextMenuItem { text: qsTr("Name"); selected: root.isSortedByAlpha; onTriggered: root.isSortedByAlpha = true }
                ContextMenuItem { text: qsTr("Index"); selected: !root.isSortedByAlpha; onTriggered: root.isSortedByAlpha = false }
                MenuSeparator { visible: root.partyLine; height: root.partyLine ? implicitHeight : 0 }
                ContextMenuItem { visible: root.partyLine; height: visible ? implicitHeight : 0; text: qsTr("Listener"); selected: root.isSortedByListen; onTriggered: root.setSecondary(0) }
                ContextMenuItem { visible: root.partyLine; height: visible ? implicitHeight : 0; text: qsTr("Talker"); selected: root.isSortedByTalk; onTriggered: root.setSecondary(1) }
                ContextMenuItem { visible: root.partyLine; height: visible ? implicitHeight : 0; text: qsTr("Not L/T"); selected: root.isSortedByNotLT; onTriggered: root.setSecondary(2) }
                ContextMenuItem { visible: root.partyLine; height: visible ? implicitHeight : 0; text: qsTr("Ignore L/T"); selected: root.isSortedByIgnoreLT; onTriggered: root.setSecondary(3) }
            }
        }
        ToolbarButton {
            id: showButton
            visible: root.partyLine
            contentText: qsTr("Show")
            onClicked: showMenu.opened ? showMenu.close() : showMenu.open()
            ZorvanToolTip { visible: showButton.containsMouse && !showMenu.opened; contentText: qsTr("Show/Hide editor elements") }
            MenuPopup {
                id: showMenu
                y: showButton.height
                ContextMenuItem { text: qsTr("Show All"); onTriggered: root.showAll() }
                Repeater {
                    model: root.toggles
                    delegate: ContextMenuItem {
                        required property var modelData
                        required property int index
                        visible: !toggleRow.children[index] || !toggleRow.children[index].visible
                        height: visible ? implicitHeight : 0
                        text: modelData.text
                        checkable: true
                        checked: root[modelData.key]
                        onTriggered: root[modelData.key] = !root[modelData.key]
                    }
                }
            }
        }
        Row {
            id: toggleRow
            spacing: 6
            Repeater {
                model: root.toggles
                delegate: KPEShowHideButton {
                    required property var modelData
                    objectName: "toggle_" + modelData.key
                    text: modelData.text
                    status: root[modelData.key]
                    // Shown only while it fits entirely in the bar.
                    visible: x + width + toggleRow.x + row.x <= root.width
                    onClicked: root[modelData.key] = !root[modelData.key]
                }
            }
        }
    }
}
