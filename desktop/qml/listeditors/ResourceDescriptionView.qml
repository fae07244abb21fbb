import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import "../controls"

// Description 1 and, while extended descriptions are shown, description 2;
// "-" for an empty one; a change mark beside a changed, non-empty line.
Column {
    id: root
    property string description: ""
    property bool descriptionChanged: false
    property string descriptionEx: ""
    property bool descriptionExChanged: false
    property bool showSecondLine: true
    property bool showNumbers: true
    property int minimumWidth: 0
    spacing: 2
    width: Math.max(minimumWidth, Math.max(line1.implicitWidth, line2.implicitWidth))

    Repeater {
        model: root.showSecondLine ? 2 : 1
        delegate: Row {
            id: line
            spacing: 4
            readonly property string value: index === 0 ? root.description : root.descriptionEx
            readonly property bool changedMark: value !== "" && (index === 0 ? root.descriptionChanged : root.descriptionExChanged)
            Text { visible: root.showNumbers; textFormat: Text.PlainText; text: String(index + 1); font: Fonts.extraSmall; color: Style.textColor.lessImportant }
            Text { text: line.value === "" ? "-" : line.value; textFormat: Text.PlainText; font: Fonts.defaultFont; color: Style.textColor.description; elide: Text.ElideRight }
            ChangeIndicator { visible: line.changedMark; anchors.verticalCenter: parent.verticalCenter }
        }
    }
    // Width probes of the two lines.
    TextMetrics { id: line1Metrics; font: Fonts.defaultFont; text: root.description === "" ? "-" : root.description }
    TextMetrics { id: line2Metrics; font: Fonts.defaultFont; text: root.descriptionEx === "" ? "-" : root.descriptionEx }
    QtObject { id: line1; readonly property real implicitWidth: line1Metrics.width + 30 }
    QtObject { id: line2; readonly property real implicitWidth: root.showSecondLine ? line2Metrics.width + 30 : 0 }
}
