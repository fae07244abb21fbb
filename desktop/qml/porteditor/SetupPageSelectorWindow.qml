import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// Lists the port's pages; choosing one shows it in the editor.
Popup {
    id: root
    property var setupPageSelectorWindowViewModel: null
    readonly property var vm: setupPageSelectorWindowViewModel
    readonly property var port: vm ? vm.activePort : null
    // A port answered without its page count has -1 of them until it is given.
    readonly property int pageCount: port ? Math.max(0, port.pageCount) : 0
    readonly property int activePage: vm && vm.activeSetupPage ? vm.activeSetupPage.setupPageIndex : -1

    width: 245
    height: Math.max(24, 24 * pageCount) + 8
    padding: 4
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle { color: Style.menuBackgroundColor; border.color: Style.menuDividerColor; radius: 4 }
    onOpened: list.forceActiveFocus()

    function choose(index) {
        if (!vm || !port)
            return
        portEditorActions.setActiveSetupPage(port.portIndex, index, vm.widgetId)
        if (vm.displayMode === 1)
            portEditorActions.openKeypanelEditorView(vm.widgetId)
        close()
    }

    contentItem: ListView {
        id: list
        objectName: "pageList"
        model: root.pageCount
        clip: true
        Keys.onEscapePressed: root.close()
        delegate: Rectangle {
            required property int index
            width: list.width; height: 24
            color: rowArea.containsMouse ? Style.selectionColor : "transparent"
            Row {
                anchors { left: parent.left; leftMargin: 6; verticalCenter: parent.verticalCenter }
                spacing: 8
                ZorvanRadioButton { checked: index === root.activePage; parentHovered: rowArea.containsMouse; height: 20; enabled: false }
                Text { textFormat: Text.PlainText; text: qsTr("Page ") + (index + 1); font: Fonts.defaultBold; color: Style.textColor.highlighted; anchors.verticalCenter: parent.verticalCenter }
                Text { text: qsTr("Setup Page"); font: Fonts.control; color: Style.textColor.lessImportant; anchors.verticalCenter: parent.verticalCenter }
            }
            MouseArea { id: rowArea; anchors.fill: parent; hoverEnabled: true; onClicked: root.choose(index) }
        }
    }
}
