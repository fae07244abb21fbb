import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// A column head; a click on a sortable head flips the sort order.
Item {
    id: root
    property string text: ""
    property alias hoverAreaOut: area
    property bool sortState: false
    property bool sortAble: true
    signal clicked()
    height: 26
    implicitWidth: label.implicitWidth + 30
    activeFocusOnTab: true
    state: sortState ? (area.containsMouse ? "MouseOver_OnSortAscending" : "OnSortAscending") : (area.containsMouse ? "MouseoverDefault" : "Default")
    Rectangle { id: bg; anchors.fill: parent; color: Style.listTableHeaderBackgroundColor }
    Text { id: label; x: 8; anchors.verticalCenter: parent.verticalCenter; text: root.text; textFormat: Text.PlainText
        font: Fonts.controlBold; color: Style.textColor.description; elide: Text.ElideRight
        width: parent.width - x - (root.sortAble ? arrow.implicitWidth + 12 : 4) }
    Text { id: arrow; visible: root.sortAble; anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
        text: root.sortState ? "\u25b4" : "\u25be"; color: Style.textColor.lessImportant; font: Fonts.control; textFormat: Text.PlainText }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true
        onClicked: { if (!root.sortAble) return; root.sortState = !root.sortState; root.clicked() } }
    states: [
        State { name: "Default" },
        State { name: "MouseoverDefault"; PropertyChanges { target: bg; color: Style.hoverColor } },
        State { name: "OnSortAscending"
            PropertyChanges { target: label; color: Style.textColor.selectionOn }
            PropertyChanges { target: arrow; color: Style.textColor.selectionOn } },
        State { name: "MouseOver_OnSortAscending"
            PropertyChanges { target: bg; color: Style.hoverColor }
            PropertyChanges { target: label; color: Style.textColor.selectionOn } }
    ]
    FocusMark { shown: root.activeFocus; anchors.margins: 1 }
}
