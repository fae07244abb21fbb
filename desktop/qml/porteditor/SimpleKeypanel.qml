import QtQuick
import EntityRowAdapter 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// The mini preview of a page: per key its listen colours, number and top
// talk colour.
Item {
    id: root
    QEntityRow { id: rows }
    property var keyModel: null
    property bool hasChanges: false
    property int assignedKeypanelIndex: -1
    readonly property int keyCount: keyModel ? keyModel.count : 0
    readonly property real swatchWidth: keyCount > 0 ? Math.min(19, Math.max(4, (width - 62 - 10) / keyCount)) : 19
    clip: true
    implicitWidth: keys.x + keys.width + 8
    implicitHeight: 70

    Column {
        x: 4; y: 8
        spacing: 6
        Text { text: qsTr("Listen Keys"); font: Fonts.extraSmall; color: Style.textColor.lessImportant; height: 11 }
        Item { width: 1; height: 12 }
        Text { text: qsTr("Talk Keys"); font: Fonts.extraSmall; color: Style.textColor.lessImportant; height: 11 }
    }
    Row {
        id: keys
        x: 62; y: 8
        spacing: 0
        Repeater {
            model: root.keyModel
            delegate: Column {
                required property var modelData
                required property int index
                spacing: 6
                rightPadding: index === 7 && root.keyCount <= 16 ? 6 : 0
                Column {
                    spacing: 1
                    Repeater {
                        model: modelData ? modelData.listenAssignments : null
                        Rectangle { required property var modelData; width: root.swatchWidth; height: 11
                            color: modelData && modelData.keyAssignmentResource && modelData.keyAssignmentResource.backgroundColor !== "" ? modelData.keyAssignmentResource.backgroundColor : Style.keyDefaultBackgroundColor }
                    }
                }
                Text {
                    width: root.swatchWidth; height: 12
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    text: root.assignedKeypanelIndex >= 0 ? index + 1 + 16 * root.assignedKeypanelIndex : index + 1
                    font.family: Fonts.fontFamily
                    font.pixelSize: root.swatchWidth < 14 ? 6 : 10
                    color: root.assignedKeypanelIndex >= 0 ? Style.textColor.normal : Style.textColor.disabled
                }
                Rectangle {
                    readonly property var topTalk: modelData && modelData.talkAssignments.count > 0 ? rows.at(modelData.talkAssignments, 0) : null
                    width: root.swatchWidth; height: 11
                    color: topTalk && topTalk.keyAssignmentResource && topTalk.keyAssignmentResource.backgroundColor !== "" ? topTalk.keyAssignmentResource.backgroundColor : Style.keyDefaultBackgroundColor
                }
            }
        }
    }
    Text {
        visible: !root.keyModel || root.keyModel.count === 0
        anchors.centerIn: parent
        text: qsTr("No page assigned")
        font: Fonts.control
        color: Style.textColor.lessImportant
    }
    ChangeIndicator { visible: root.hasChanges; anchors { right: parent.right; top: parent.top } }
}
