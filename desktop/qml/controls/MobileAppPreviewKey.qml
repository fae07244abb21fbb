import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// One key of the mobile app preview.
Item {
    id: root
    property string talkAssignmentText: "TEST"
    property bool isListenActive: false
    property bool isTalkActive: false
    required property color color
    required property color textColor
    readonly property bool haveColors: intercomColors !== null
    width: 60
    height: column.implicitHeight + 6
    Rectangle { anchors.fill: parent; radius: 12; color: Style.intercomConfigurationDialog.frameListDarkBackground }
    Column {
        id: column
        x: 3; y: 3; width: parent.width - 6
        spacing: 3
        Rectangle { width: parent.width; height: 30; radius: 9; color: root.color
            Text { anchors.centerIn: parent; text: root.talkAssignmentText; textFormat: Text.PlainText; color: root.textColor; font: Fonts.mobileAppKeyFont } }
        Rectangle { width: parent.width; height: 23
            color: !root.isListenActive ? Colors.mobileDefaultListenTalkColor
                 : (root.haveColors && String(intercomColors.listenStateColor).toUpperCase() !== "#FFFFFFFF" && String(intercomColors.listenStateColor).toUpperCase() !== "#FFFFFF"
                    ? intercomColors.listenStateColor : Style.quickSearch.listHighlightValid)
            Text { anchors.centerIn: parent; text: qsTr("LISTEN"); color: Colors.white; font: Fonts.extraSmallBold; textFormat: Text.PlainText } }
        Rectangle { width: parent.width; height: 40; radius: 9
            color: !root.isTalkActive ? Colors.mobileDefaultListenTalkColor
                 : (root.haveColors && String(intercomColors.talkStateColor).toUpperCase() !== "#FFFFFFFF" && String(intercomColors.talkStateColor).toUpperCase() !== "#FFFFFF"
                    ? intercomColors.talkStateColor : Style.intercomConfigurationDialog.testResultOrangePercentColor)
            Text { anchors.centerIn: parent; text: qsTr("TALK"); color: Colors.white; font: Fonts.extraSmallBold; textFormat: Text.PlainText } }
    }
}
