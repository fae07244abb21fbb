import QtQuick
import App.Style 1.0
import "../controls"
import "qrc:/qml/scripts/utility.js" as Utility
import EntityRowAdapter 1.0

// The phone's face: the shown rows as rows of mobile keys.
Column {
    id: root
    QEntityRow { id: rows }
    property var keyPanelRows: null
    property int alphaLength: 0
    property bool keyLabelsEnabled: false
    spacing: 6
    Repeater {
        model: root.keyPanelRows
        delegate: Row {
            required property var modelData
            spacing: 6
            Repeater {
                model: modelData ? modelData.keyPanelKeys : null
                delegate: MobileAppPreviewKey {
                    required property var modelData
                    readonly property var topTalk: modelData && modelData.talkAssignments.count > 0 ? rows.at(modelData.talkAssignments, 0) : null
                    readonly property var resource: topTalk ? topTalk.keyAssignmentResource : null
                    width: 59
                    talkAssignmentText: root.keyLabelsEnabled && modelData && modelData.label !== "" ? modelData.label : Utility.getAlpha(resource, root.alphaLength)
                    color: resource && resource.backgroundColor !== "" ? resource.backgroundColor : Style.keyDefaultBackgroundColor
                    textColor: resource && resource.textColor !== "" ? resource.textColor : Style.textColor.normal
                    isListenActive: !!modelData && !!modelData.keyActivity && modelData.keyActivity.listenActive
                    isTalkActive: !!modelData && !!modelData.keyActivity && modelData.keyActivity.talkActive
                }
            }
        }
    }
}
