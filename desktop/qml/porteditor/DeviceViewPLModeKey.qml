import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "qrc:/qml/scripts/utility.js" as Utility
import EntityRowAdapter 1.0

// A conference key of a two-by-two device: the top talk level's name and
// colour, with a triangle in the top and bottom corner that turns orange on
// its row while the key talks.
Item {
    id: root
    QEntityRow { id: rows }
    property var keyPanelKey: null
    property int finalAlphaLength: 0
    property bool topRow: true
    property bool mirrored: false
    readonly property var topTalk: keyPanelKey && keyPanelKey.talkAssignments.count > 0 ? rows.at(keyPanelKey.talkAssignments, 0) : null
    readonly property var resource: topTalk ? topTalk.keyAssignmentResource : null
    readonly property bool talkActive: !!keyPanelKey && !!keyPanelKey.keyActivity && keyPanelKey.keyActivity.talkActive
    width: 56
    height: 40
    Rectangle {
        anchors.fill: parent
        radius: 2
        color: root.resource && root.resource.backgroundColor !== "" ? root.resource.backgroundColor : Style.keyDefaultBackgroundColor
        Text {
            anchors.centerIn: parent
            text: Utility.getAlpha(root.resource, root.finalAlphaLength)
            textFormat: Text.PlainText
            font.family: Fonts.fontFamilyMono
            font.pixelSize: 9
            color: Utility.readableTextColor(parent.color, root.resource && root.resource.textColor !== "" ? root.resource.textColor : Style.textColor.normal)
        }
    }
    Repeater {
        model: 2
        Canvas {
            required property int index
            readonly property bool lit: root.talkActive && ((index === 0) === root.topRow)
            width: 10; height: 10
            x: root.mirrored ? 0 : root.width - width
            y: index === 0 ? 0 : root.height - height
            onLitChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.fillStyle = lit ? String(Colors.orange1) : "black"
                ctx.beginPath()
                const right = !root.mirrored
                const topCorner = index === 0
                ctx.moveTo(right ? width : 0, topCorner ? 0 : height)
                ctx.lineTo(right ? 0 : width, topCorner ? 0 : height)
                ctx.lineTo(right ? width : 0, topCorner ? height : 0)
                ctx.closePath()
                ctx.fill()
            }
        }
    }
}
