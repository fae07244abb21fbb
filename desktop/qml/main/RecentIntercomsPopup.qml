import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import App.Component 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// The connection history below the connect button; the connected intercom is
// left out. Up and Down move the current row, Return or a click chooses it.
Popup {
    id: root
    objectName: "recentIntercomsPopup"
    property int connectionStatus: 0
    property string activeConnectionString: ""
    readonly property int rowHeight: 58
    readonly property int minimumListHeight: rowHeight
    readonly property int maximumListHeight: rowHeight * 6
    signal itemSelected(var entry)

    RApplicationSettingsProxy { id: settings; entityAlias: "applicationSettings" }

    IntercomConnectionListSortProxyModel {
        id: history
        sourceModel: settings.intercomConnectionHistoryEntrys
        hideActiveIntercom: root.connectionStatus === 2
        activeIntercomConnectionString: root.activeConnectionString
        Component.onCompleted: sortList()
    }

    function choose(entry) {
        if (!entry)
            return
        root.itemSelected(entry)
        root.close()
    }

    width: 320
    padding: 1
    // Inside the window it opens in: in a dialog's own window, what lay
    // past its edge would not be drawn.
    margins: 0
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: { list.currentIndex = -1; list.forceActiveFocus() }
    background: Rectangle { color: Style.menuBackgroundColor; border.color: Style.outlineColor }

    contentItem: Column {
        spacing: 0
        ListView {
            id: list
            objectName: "recentIntercomsList"
            width: parent.width
            height: Math.max(root.minimumListHeight, Math.min(root.maximumListHeight, contentHeight))
            clip: true
            model: history
            currentIndex: -1
            keyNavigationWraps: false
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ListScrollBar {}
            Keys.onUpPressed: if (currentIndex > 0) currentIndex = currentIndex - 1
            Keys.onDownPressed: if (currentIndex < count - 1) currentIndex = currentIndex + 1
            Keys.onReturnPressed: if (currentItem) root.choose(currentItem.entry)
            Keys.onEnterPressed: if (currentItem) root.choose(currentItem.entry)

            delegate: Rectangle {
                id: row
                required property var modelData
                required property int index
                readonly property var entry: modelData
                readonly property bool isIp: Utility.isIPAddress(entry ? entry.connectionString : "")
                width: list.width
                height: root.rowHeight
                color: ListView.isCurrentItem ? Style.enabledColor : (rowArea.containsMouse ? Style.hoverColor : "transparent")
                MouseArea {
                    id: rowArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: root.choose(row.entry)
                }
                Column {
                    anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter; right: deleteButton.left }
                    spacing: 1
                    Text { text: row.entry ? row.entry.intercomName : ""; textFormat: Text.PlainText; font: Fonts.defaultBold; color: Style.textColor.normal; elide: Text.ElideRight; width: parent.width }
                    Text {
                        id: addressText
                        text: row.entry ? row.entry.connectionString : ""
                        textFormat: Text.PlainText; font: Fonts.defaultFont; color: Style.textColor.normal
                        elide: Text.ElideRight; width: parent.width
                        MouseArea { id: addressArea; anchors.fill: parent; hoverEnabled: !row.isIp; acceptedButtons: Qt.NoButton }
                        ZorvanToolTip { visible: addressArea.containsMouse && !row.isIp; contentText: addressText.text }
                    }
                    Text {
                        text: (row.entry ? Utility.intercomTypeToString(row.entry.intercomType, true) : "") + "   "
                              + qsTr("Ports:") + " " + (row.entry ? row.entry.intercomPortCount : 0) + "   "
                              + qsTr("PI-P:") + " " + (row.entry && row.entry.partnerConnectionString !== "0.0.0.0"
                                                     ? row.entry.partnerConnectionString : qsTr("n/a"))
                        textFormat: Text.PlainText; font: Fonts.extraSmall; color: Style.textColor.lessImportant
                        elide: Text.ElideRight; width: parent.width
                    }
                }
                HeaderButton {
                    id: deleteButton
                    anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
                    visible: rowArea.containsMouse || hovered
                    text: "\u2715"
                    toolTipHeadline: qsTr("DEL")
                    toolTipText: qsTr("Removes intercom connection from history")
                    onClicked: if (row.entry) appActions.removeIntercomConnectionHistoryEntry(row.entry.id)
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Style.outlineColor }
        HeaderButton {
            objectName: "clearHistoryButton"
            width: parent.width
            text: qsTr("Clear History")
            onClicked: appActions.clearAllIntercomConnectionHistory()
        }
    }
}
