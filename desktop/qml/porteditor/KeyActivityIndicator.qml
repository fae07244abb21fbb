import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "qrc:/qml/scripts/utility.js" as Utility

// The light of a key's listen or talk activity, with a tab towards the key.
FocusScope {
    id: root
    enum Type { Listen, Talk }
    property int type: KeyActivityIndicator.Type.Listen
    property bool active: false
    // True on the first key of a row: the light names its side in full.
    property bool firstIndex: false
    property color borderColor: Style.hoverColor
    property string toolTipText: ""
    readonly property var colors: intercomColors
    // The colours' entity goes before the editors do as the program ends.
    readonly property string intercomColor: !colors ? "" : String(type === KeyActivityIndicator.Type.Listen ? colors.listenStateColor : colors.talkStateColor)
    // "#FFFFFFFF" means the intercom defines no colour of its own.
    readonly property color activeColor: intercomColor === "" || intercomColor.toUpperCase() === "#FFFFFFFF"
                                          ? (type === KeyActivityIndicator.Type.Listen ? Style.enabledColor : Colors.orange1)
                                          : intercomColor
    readonly property color lightColor: active ? activeColor : Style.unselectedControlColor
    signal clicked()

    width: 76
    height: 17

    Rectangle {
        id: light
        anchors.fill: parent
        radius: 4
        color: root.lightColor
        border.width: area.containsMouse ? 1 : 0
        border.color: root.borderColor
        Text {
            anchors.centerIn: parent
            text: root.type === KeyActivityIndicator.Type.Listen ? (root.firstIndex ? qsTr("Listen") : qsTr("L"))
                                                                 : (root.firstIndex ? qsTr("Talk") : qsTr("T"))
            font: Fonts.extraSmallBoldUppercase
            // The intercom may give any light colour: white only where it reads.
            color: root.active ? Utility.readableTextColor(root.lightColor, Colors.white) : Style.textColor.lessImportant
        }
    }
    Rectangle {
        width: 24; height: 3
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.type === KeyActivityIndicator.Type.Listen ? parent.height : -3
        color: root.lightColor
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: { root.forceActiveFocus(Qt.MouseFocusReason); root.clicked() }
    }
    HoverToolTip { shown: area.containsMouse && root.toolTipText !== ""; contentText: root.toolTipText }
}
