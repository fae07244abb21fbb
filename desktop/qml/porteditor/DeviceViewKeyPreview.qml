import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "qrc:/qml/scripts/utility.js" as Utility
import EntityRowAdapter 1.0

// One key of a device face preview: the top talk level's colours and name
// (or the key's label), with the listen and talk activity as strips.
Item {
    id: root
    QEntityRow { id: rows }
    property var keyPanelKey: null
    property int finalAlphaLength: 0
    property bool labelsShown: true
    property bool large: true
    property bool useDefaultColors: false
    readonly property var topTalk: keyPanelKey && keyPanelKey.talkAssignments.count > 0 ? rows.at(keyPanelKey.talkAssignments, 0) : null
    readonly property var resource: topTalk ? topTalk.keyAssignmentResource : null
    readonly property string alpha: Utility.getAlpha(resource, finalAlphaLength)
    readonly property string label: keyPanelKey ? keyPanelKey.label : ""
    readonly property string shownText: labelsShown && label !== "" && label !== alpha
                                        ? label.substring(0, Utility.convertAlphaFormatEnumToLength(finalAlphaLength)) : alpha
    readonly property var colors: intercomColors
    function stateColor(listen) {
        // The colours' entity goes before the previews do as the program ends.
        const c = !colors ? "" : String(listen ? colors.listenStateColor : colors.talkStateColor)
        if (useDefaultColors || c === "" || c.toUpperCase() === "#FFFFFFFF")
            return listen ? Style.enabledColor : Colors.orange1
        return c
    }
    readonly property bool listenActive: !!keyPanelKey && !!keyPanelKey.keyActivity && keyPanelKey.keyActivity.listenActive
    readonly property bool talkActive: !!keyPanelKey && !!keyPanelKey.keyActivity && keyPanelKey.keyActivity.talkActive

    width: large ? 56 : 22
    height: large ? 40 : 16
    Rectangle {
        anchors.fill: parent
        radius: 2
        color: root.resource && root.resource.backgroundColor !== "" ? root.resource.backgroundColor : Style.keyDefaultBackgroundColor
        Text {
            anchors.centerIn: parent
            visible: root.large
            horizontalAlignment: Text.AlignHCenter
            text: Utility.splitAlpha(root.shownText).txt
            textFormat: Text.StyledText
            font.family: Fonts.fontFamilyMono
            font.pixelSize: 9
            color: Utility.readableTextColor(parent.color, root.resource && root.resource.textColor !== "" ? root.resource.textColor : Style.textColor.normal)
        }
        Text {
            visible: root.large && !!root.resource && !!root.resource.matrixResource && root.resource.matrixResource.matrixIndex !== 0
            anchors { right: parent.right; top: parent.top; margins: 1 }
            text: "\u21c4"; font.pixelSize: 7; color: Style.textColor.normal
        }
    }
    Rectangle { visible: root.listenActive; width: parent.width; height: root.large ? 3 : 2; color: root.stateColor(true) }
    Rectangle { visible: root.talkActive; y: parent.height - height; width: parent.width; height: root.large ? 3 : 2; color: root.stateColor(false) }
}
