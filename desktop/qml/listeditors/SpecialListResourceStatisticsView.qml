import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import "../controls"

// The member count of the list on show (special lists, IFB special lists,
// assignment groups).
Row {
    id: root
    property var viewModel: null
    spacing: 4
    Text { text: qsTr("Members"); font: Fonts.defaultFont; color: Style.textColor.lessImportant }
    Text {
        objectName: "memberCount"
        textFormat: Text.PlainText
        text: root.viewModel && root.viewModel.memberLists ? String(root.viewModel.memberLists.count) : "0"
        font: Fonts.defaultBold
        color: Style.textColor.normal
    }
    ChangeIndicator { visible: !!root.viewModel && root.viewModel.isMemberList_changed; anchors.verticalCenter: parent.verticalCenter }
    ZorvanToolTip { visible: area.containsMouse; contentText: qsTr("Number of all members") }
    MouseArea { id: area; width: 20; height: 20; hoverEnabled: true }
}
