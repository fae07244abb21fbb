import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import EntityRowAdapter 1.0

// The keys of a device face laid out as the device shows them: a number of
// columns, gaps after chosen columns, the first keys on the lower row when
// the rows are turned, right to left when asked.
Item {
    id: root
    QEntityRow { id: rows }
    property var keys: null
    property int columns: 16
    // Column positions after which a gap follows, and the wide one.
    property var gapsAfter: []
    property int wideGapAfter: -1
    // With more keys than one row holds, the first row is the lowest.
    property bool lowerRowFirst: false
    property bool rightToLeft: false
    property bool large: true
    property bool useDefaultColors: false
    property bool conference: false
    property int finalAlphaLength: 0
    property bool labelsShown: true
    readonly property int count: keys ? keys.count : 0
    readonly property int rowCount: Math.max(1, Math.ceil(count / columns))
    // The key shown at a place of the grid.
    function keyIndexAt(place) {
        const r = Math.floor(place / columns), c = place % columns
        const row = lowerRowFirst ? rowCount - 1 - r : r
        return row * columns + c
    }
    implicitWidth: grid.width
    implicitHeight: grid.height

    Grid {
        id: grid
        columns: root.columns
        spacing: root.large ? 4 : 2
        layoutDirection: root.rightToLeft ? Qt.RightToLeft : Qt.LeftToRight
        Repeater {
            model: root.rowCount * root.columns
            delegate: Item {
                required property int index
                readonly property int keyIndex: root.keyIndexAt(index)
                readonly property int column: index % root.columns
                width: preview.width + (root.gapsAfter.indexOf(column) >= 0 ? (column === root.wideGapAfter ? 12 : 6) : 0)
                height: preview.height
                Loader {
                    id: preview
                    readonly property var key: parent.keyIndex < root.count ? rows.at(root.keys, parent.keyIndex) : null
                    readonly property bool topRow: Math.floor(parent.index / root.columns) === 0
                    readonly property bool mirrored: parent.column >= root.columns / 2
                    sourceComponent: root.conference ? plKey : normalKey
                }
            }
        }
    }
    Component {
        id: normalKey
        DeviceViewKeyPreview {
            keyPanelKey: parent ? parent.key : null
            large: root.large
            useDefaultColors: root.useDefaultColors
            finalAlphaLength: root.finalAlphaLength
            labelsShown: root.labelsShown
        }
    }
    Component {
        id: plKey
        DeviceViewPLModeKey {
            keyPanelKey: parent ? parent.key : null
            topRow: parent ? parent.topRow : true
            mirrored: parent ? parent.mirrored : false
            finalAlphaLength: root.finalAlphaLength
        }
    }
}
