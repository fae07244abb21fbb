import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import "../controls"

// Permanent members, listeners, talkers and transient members of the party
// line on show; the listener and talker counts come from the editor's view model.
Row {
    id: root
    property var editorViewModel: null
    readonly property var list: editorViewModel ? editorViewModel.activePL : null
    spacing: 6
    Text { text: qsTr("Members"); font: Fonts.defaultFont; color: Style.textColor.lessImportant }
    Text { objectName: "memberCount"; textFormat: Text.PlainText; text: root.list ? String(root.list.permanentMemberLists.count) : "0"; font: Fonts.defaultBold; color: Style.textColor.normal }
    ChangeIndicator { visible: !!root.list && root.list.isPermanentMemberList_changed; anchors.verticalCenter: parent.verticalCenter }
    Text { textFormat: Text.PlainText; text: (root.editorViewModel ? root.editorViewModel.permanentListenersCount : 0) + qsTr("L / "); font: Fonts.defaultFont; color: Style.textColor.normal }
    ChangeIndicator { visible: !!root.editorViewModel && root.editorViewModel.permanentListenersCount_changed; anchors.verticalCenter: parent.verticalCenter }
    Text { textFormat: Text.PlainText; text: (root.editorViewModel ? root.editorViewModel.permanentTalkersCount : 0) + qsTr("T"); font: Fonts.defaultFont; color: Style.textColor.normal }
    ChangeIndicator { visible: !!root.editorViewModel && root.editorViewModel.permanentTalkersCount_changed; anchors.verticalCenter: parent.verticalCenter }
    Text { textFormat: Text.PlainText; text: (root.list ? root.list.transientMemberLists.count : 0) + qsTr(" TRANSIENT"); font: Fonts.defaultFont; color: Style.textColor.lessImportant }
    MouseArea { id: area; width: 20; height: 20; hoverEnabled: true }
    ZorvanToolTip { visible: area.containsMouse; contentText: qsTr("Number of members\nL = Listeners / T = Talkers") }
}
