import QtQuick

// The memory box above the settings box; the settings only for intercoms of
// more than one frame.
Column {
    id: root
    property int ramPercent: 0
    property int flashPercent: 0
    property bool figuresKnown: true
    property bool hasRedundantAudio: false
    property bool hasTestAudio: false
    property bool hasRingWiring: false
    property bool showSettings: false
    spacing: 8
    MemoryAndFlashBox { ramPercent: root.ramPercent; flashPercent: root.flashPercent; figuresKnown: root.figuresKnown }
    IntercomSettingsBox {
        objectName: "intercomSettingsBox"
        visible: root.showSettings
        hasRedundantAudio: root.hasRedundantAudio; hasTestAudio: root.hasTestAudio; hasRingWiring: root.hasRingWiring
    }
}
