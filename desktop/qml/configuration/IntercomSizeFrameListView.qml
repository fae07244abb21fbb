import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// The preview frames: position, kind, number of ports (chosen, or typed for
// the cloud frame) and the port range.
Item {
    id: root
    property var viewModel: null
    property int cloudPosition: 0
    property int currentIndex: -1
    readonly property var portChoices: [16, 32, 48, 64, 80, 96, 112, 128]
    implicitHeight: 300

    // The standard sizes, and a frame's own size among them when it has
    // another (a small frame of 8 ports), so its box shows what it has.
    function choicesFor(size, live) {
        const choices = portChoices.slice()
        for (const own of [size, live])
            if (own > 0 && choices.indexOf(own) < 0)
                choices.push(own)
        return choices.sort(function (a, b) { return a - b })
    }
    // The intercom's own frame sizes by frame index: a preview row is made
    // anew on every edit, so it cannot remember what its frame came with.
    RApplicationStateProxy { id: appState; entityAlias: "appState" }
    property var liveSizes: ({})
    function collectLiveSizes() {
        const sizes = {}
        for (let i = 0; i < liveFrames.count; ++i) {
            const frame = liveFrames.objectAt(i)
            if (frame && frame.modelData)
                sizes[frame.modelData.frameIndex] = frame.modelData.frameSize
        }
        liveSizes = sizes
    }
    Instantiator {
        id: liveFrames
        model: appState.intercomFrameModels
        delegate: QtObject {
            required property var modelData
            readonly property int size: modelData ? modelData.frameSize : 0
            onSizeChanged: Qt.callLater(root.collectLiveSizes)
        }
        onObjectAdded: Qt.callLater(root.collectLiveSizes)
        onObjectRemoved: Qt.callLater(root.collectLiveSizes)
    }
    function changePorts(size, frameIndex) {
        intercomConfigurationActions.changePortIndex(size, frameIndex)
    }

    Row {
        id: header
        Repeater {
            model: [qsTr("Frame #"), qsTr("Number of Ports"), qsTr("Port Assignment")]
            Text { width: index === 0 ? 110 : 130; textFormat: Text.PlainText; text: modelData; font: Fonts.control; color: Style.textColor.description }
        }
    }
    ListView {
        id: list
        objectName: "sizeFrameList"
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; topMargin: 4 }
        clip: true
        model: root.viewModel ? root.viewModel.intercomFrameModels : null
        ScrollBar.vertical: ListScrollBar {}
        delegate: Rectangle {
            id: row
            required property var modelData
            required property int index
            readonly property int cloudMaximum: 2400 - modelData.startingPortIndex + 1
            width: ListView.view.width
            height: modelData.isCloud ? 40 : 30
            color: root.currentIndex === index ? Style.hoverColor : "transparent"
            Component.onCompleted: if (modelData.isCloud) root.cloudPosition = index + 1
            Rectangle { visible: row.modelData.isCloud; width: parent.width; height: 1; color: Style.textColor.description }
            MouseArea { anchors.fill: parent; onClicked: root.currentIndex = row.index }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 0
                Text { width: 40; textFormat: Text.PlainText; text: row.index + 1; font: Fonts.control; color: Style.textColor.normal }
                Text { width: 70; text: row.modelData.isCloud ? qsTr("CLOUD") : qsTr("HW"); font: Fonts.control; color: Style.textColor.description }
                Item {
                    width: 130; height: 26
                    ZorvanComboBox {
                        objectName: "portsChoice"
                        visible: !row.modelData.isCloud
                        width: 80; height: 24
                        // Room for every size, a frame's own among them.
                        popupHeight: 240
                        readonly property var choices: root.choicesFor(row.modelData.frameSize, root.liveSizes[row.modelData.frameIndex] || 0)
                        model: choices
                        currentIndex: choices.indexOf(row.modelData.frameSize)
                        onActivated: function (i) { root.changePorts(choices[i], row.modelData.frameIndex) }
                    }
                    Rectangle {
                        id: cloudBox
                        objectName: "cloudPortsBox"
                        visible: row.modelData.isCloud
                        width: 110; height: 24; radius: 4
                        color: "transparent"; border.color: "#3d8fe0"
                        // A Tab stop: Return, Space or F2 open its field, as a click does.
                        activeFocusOnTab: true
                        function edit() { cloudField.text = row.modelData.frameSize; cloudField.open() }
                        Keys.onPressed: function (event) {
                            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space || event.key === Qt.Key_F2) {
                                event.accepted = true
                                edit()
                            }
                        }
                        FocusMark { shown: cloudBox.activeFocus }
                        Text { anchors.centerIn: parent; textFormat: Text.PlainText; text: row.modelData.frameSize + "/" + row.cloudMaximum + "  \u270e"
                            font: Fonts.control; color: Style.textColor.normal }
                        MouseArea { anchors.fill: parent; onClicked: cloudBox.edit() }
                        CloudIntercomInputField { id: cloudField; y: parent.height; maximum: row.cloudMaximum; frameIndex: row.modelData.frameIndex
                            // Closed by Return or Escape, it gives the keyboard back to the
                            // box it edits; a click elsewhere keeps it there.
                            onClosed: {
                                const now = cloudBox.Window.activeFocusItem
                                if (cloudBox.visible && (now === null || !now.activeFocusOnTab))
                                    cloudBox.forceActiveFocus()
                            } }
                    }
                }
                Text { width: 130; textFormat: Text.PlainText; text: row.modelData.startingPortIndex + " - " + row.modelData.endingPortIndex; font: Fonts.control; color: Style.textColor.normal }
            }
        }
    }
}
