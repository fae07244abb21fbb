import QtQuick

// A copy, paste or clear button of the list and names editors.
ToolbarButton {
    id: root
    property int role: 1
    property int editor: 1
    property string tooltipText: {
        if (role === 1)
            return editor === 4 ? qsTr("Copy all selected cells to clipboard") : qsTr("Copy selected member")
        if (role === 2)
            return editor === 4 ? qsTr("Paste clipboard content, beginning from the selected cell") : qsTr("Paste member from clipboard")
        switch (editor) {
        case 1: return qsTr("Remove all permanent members from this party line")
        case 2: return qsTr("Removes all members from this IFB")
        case 3:
        case 14: return qsTr("Removes all members")
        default: return qsTr("Removes all assignments")
        }
    }
    property string buttonText: ""
    contentText: buttonText
    ZorvanToolTip { visible: root.containsMouse; contentText: root.tooltipText }
}
