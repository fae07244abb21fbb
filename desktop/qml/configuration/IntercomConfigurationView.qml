import QtQuick
import QtQuick.Controls
import QtQml.Models
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "Usage.js" as Usage

// The Configuration page: the intercom's name and live frames, the size, the
// resource counts and the memory figures.
Item {
    id: root
    property var matrixResources: null
    // Where Tab enters and leaves the page (the dialog's own order around it).
    readonly property Item firstItem: frameList.list
    readonly property Item lastItem: capacities.lastBox
    property Item enteredFrom: null
    property Item leftTo: null
    implicitWidth: 760
    implicitHeight: 440

    RIntercomConfigurationModelProxy { id: cfg; entityAlias: "intercomConfigurationModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    RApplicationStateProxy { id: appState; entityAlias: "appState" }
    RApplicationSettingsProxy { id: settings; entityAlias: "applicationSettings" }

    function dispatch(object, method) {
        object[method].apply(object, Array.prototype.slice.call(arguments, 2))
    }

    // The listed frames' ports, summed.
    property int framePorts: 0
    function countPorts() {
        let ports = 0
        for (let i = 0; i < frameRows.count; ++i) {
            const row = frameRows.objectAt(i)
            if (row && row.modelData)
                ports += row.modelData.frameSize
        }
        framePorts = ports
    }
    Instantiator {
        id: frameRows
        model: appState.intercomFrameModels
        delegate: QtObject {
            required property var modelData
            readonly property int size: modelData ? modelData.frameSize : 0
            onSizeChanged: Qt.callLater(root.countPorts)
        }
        onObjectAdded: Qt.callLater(root.countPorts)
        onObjectRemoved: Qt.callLater(root.countPorts)
    }

    Repeater {
        id: localMatrix
        model: root.matrixResources
        Item {
            required property var modelData
            visible: false
            Component.onCompleted: if (modelData.matrixIndex === 0) nameText.matrix = modelData
        }
    }

    Column {
        id: left
        anchors { left: parent.left; top: parent.top; margins: 12 }
        width: 400
        spacing: 8
        Row { spacing: 8
            Text { text: qsTr("Intercom"); font: Fonts.defaultBold; color: Style.textColor.normal }
            Text {
                id: nameText
                objectName: "intercomName"
                property var matrix: null
                readonly property var names: ["alpha_4", "alpha_6", "alpha_8", "alpha_8U"]
                textFormat: Text.PlainText
                text: matrix ? (matrix[names[Math.max(0, Math.min(3, settings.preferredAlphaLength))]] || "") : ""
                font: Fonts.defaultFont; color: Style.textColor.normal
            }
        }
        FrameListView {
            id: frameList
            width: 400; height: 160
            frames: appState.intercomFrameModels
            backtabTo: root.enteredFrom
        }
        // Counted from the frames listed above, which carry a size change
        // the bridge holds before it is applied; marked while they differ
        // from what the intercom has.
        Row { spacing: 16
            Text { objectName: "frameCountText"; textFormat: Text.PlainText; text: qsTr("FRAMES") + "  " + frameRows.count; font: Fonts.control; color: Style.textColor.normal }
            Text { objectName: "portCountText"; textFormat: Text.PlainText; text: qsTr("PORTS") + "  " + root.framePorts; font: Fonts.control; color: Style.textColor.normal }
            ChangeIndicator {
                objectName: "sizeChangeMark"
                anchors.verticalCenter: parent.verticalCenter
                visible: frameRows.count !== activeIntercom.frameCount || root.framePorts !== activeIntercom.portCount
            }
        }
        Row { spacing: 8
            ActionButton {
                objectName: "changeSizeButton"
                width: 140; height: 26; text: qsTr("Change Intercom Size")
                onClicked: root.dispatch(appActions, "showNewIntercomSizeWindow", true)
            }
            ActionButton {
                objectName: "licensesButton"
                width: 90; height: 26; text: qsTr("Licenses")
                onClicked: {
                    root.dispatch(intercomConfigurationActions, "requestFrameLicenses")
                    root.dispatch(appActions, "showFrameLicenseWindow", true)
                }
            }
        }
        IntercomSettingsAndMemory {
            ramPercent: Usage.percent(cfg.ramUsage, cfg.ramAvailable)
            flashPercent: Usage.percent(cfg.flashUsage, cfg.flashAvailable)
            figuresKnown: cfg.ramUsage !== 0 || cfg.ramAvailable !== 0 || cfg.flashUsage !== 0 || cfg.flashAvailable !== 0
            hasRedundantAudio: cfg.hasRedundantAudio; hasTestAudio: cfg.hasTestAudio; hasRingWiring: cfg.hasRingWiring
            showSettings: activeIntercom.frameCount > 1
        }
    }
    ScrollView {
        anchors { left: left.right; top: parent.top; bottom: parent.bottom; right: parent.right; margins: 12 }
        clip: true
        ResourceCapacityList { id: capacities; model: cfg; portCount: activeIntercom.portCount; tabAfter: root.leftTo }
    }
}
