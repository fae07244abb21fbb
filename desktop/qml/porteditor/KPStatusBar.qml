import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "qrc:/qml/scripts/utility.js" as Utility

// The editor's status bar: view mode, port choice, port information, the
// keypanel list of the device view and the send row.
Rectangle {
    id: root
    property var viewModel: null
    property bool specialPort: false
    property bool unsupportedDevice: false
    readonly property var port: viewModel ? viewModel.activePort : null
    readonly property int portIndex: port ? port.portIndex : 0
    readonly property bool loaded: portIndex !== 0
    readonly property int widgetId: viewModel ? viewModel.widgetId : -1
    readonly property int displayMode: viewModel ? viewModel.displayMode : 0
    readonly property bool deviceViewActive: displayMode === 2
    readonly property var intercom: activeIntercom
    readonly property var application: appModel
    readonly property var fileMode: fileModeModel
    readonly property int pendingChanges: port ? port.pendingChangesCount : 0
    readonly property bool isMacPlatform: !!window.isMac

    height: 48
    color: Style.statusBackgroundColor

    // The port chooser, the page chooser and the clear dialog are compiled
    // and built on their first opening, by address: the port chooser filters
    // and sorts every port of the intercom, which an editor that never opens
    // it need not pay for, and none of them is in the editor's first picture.
    readonly property bool portWindowOpened: !!portWindowLoader.item && portWindowLoader.item.opened
    readonly property bool pageWindowOpened: !!pageWindowLoader.item && pageWindowLoader.item.opened
    function openPortSelectorWindow() {
        if (!portWindowLoader.item) {
            portWindowLoader.setSource(Qt.resolvedUrl("PortSelectorWindow.qml"), {
                "y": Qt.binding(function () { return -this.height }),
                "portSelectorViewModel": Qt.binding(function () { return root.viewModel })
            })
        }
        const portWindow = portWindowLoader.item
        if (!portWindow)
            return
        if (portWindow.opened)
            portWindow.close()
        else
            portWindow.open()
    }
    function togglePageSelectorWindow() {
        if (!pageWindowLoader.item) {
            pageWindowLoader.setSource(Qt.resolvedUrl("SetupPageSelectorWindow.qml"), {
                "y": Qt.binding(function () { return -this.height }),
                "setupPageSelectorWindowViewModel": Qt.binding(function () { return root.viewModel })
            })
        }
        const pageWindow = pageWindowLoader.item
        if (!pageWindow)
            return
        if (pageWindow.opened)
            pageWindow.close()
        else
            pageWindow.open()
    }
    function openClearPendingPortChangesDialog() {
        if (!clearLoader.item) {
            clearLoader.setSource(Qt.resolvedUrl("../controls/ClearPendingPortChangesDialog.qml"), {
                "pendingChangeCount": Qt.binding(function () { return root.pendingChanges }),
                "widgetId": Qt.binding(function () { return root.widgetId })
            })
        }
        if (clearLoader.item)
            clearLoader.item.open()
    }

    // View mode rules.
    Connections {
        target: root.port
        ignoreUnknownSignals: true
        function onIsDeviceViewSupportedChanged() {
            if (root.displayMode === 1)
                return
            if (!root.port.isDeviceViewSupported) {
                if (root.deviceViewActive) portEditorActions.openKeypanelEditorView(root.widgetId)
            } else if (root.port.defaultViewMode === 0) {
                portEditorActions.openKeypanelEditorView(root.widgetId)
            } else {
                portEditorActions.openDeviceView(root.widgetId)
            }
        }
    }
    onPortIndexChanged: {
        if (!port || portIndex === 0)
            return
        if (port.defaultViewMode === 1 && port.isDeviceViewSupported)
            portEditorActions.openDeviceView(widgetId)
        else
            portEditorActions.openKeypanelEditorView(widgetId)
    }
    onDeviceViewActiveChanged: portEditorActions.displayModeChanged(widgetId)

    Row {
        id: leftRow
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 8
        DeviceViewModeButton {
            objectName: "viewModeButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.loaded
            isDeviceViewSupported: !!root.port && root.port.isDeviceViewSupported
            isDeviceViewModeActive: root.deviceViewActive
            onClicked: {
                if (!isDeviceViewSupported)
                    return
                if (root.displayMode !== 2) portEditorActions.openDeviceView(root.widgetId)
                else portEditorActions.openKeypanelEditorView(root.widgetId)
            }
        }
        ResourceSelectorUpDownControl {
            objectName: "portStepper"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.loaded
            resourceSelectorToolTip: qsTr("Switch to previous/next Port.")
            onUpClicked: if (root.intercom && root.portIndex < root.intercom.portCount) portEditorActions.portRequest(root.portIndex + 1, root.widgetId)
            onDownClicked: if (root.portIndex > 1) portEditorActions.portRequest(root.portIndex - 1, root.widgetId)
        }
        PortSelectorButton {
            id: portButton
            objectName: "portSelectorButton"
            anchors.verticalCenter: parent.verticalCenter
            portSelectorViewModel: root.viewModel
            specialPort: root.specialPort
            changed: root.pendingChanges > 0
            enabled: !root.portWindowOpened
            state: root.portWindowOpened ? "On" : "Default"
            onClicked: root.openPortSelectorWindow()
            Loader { id: portWindowLoader }
            Connections {
                target: portWindowLoader.item
                function onClosed() { root.forceActiveFocus() }
            }
        }
    }
    Row {
        id: infoRow
        anchors { left: leftRow.right; leftMargin: 12; right: sendRow.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 10
        visible: root.loaded
        // An element shows only while it ends left of the send row.
        function fits(item) { return item.x + item.width <= infoRow.width }
        Column {
            id: descriptions
            objectName: "descriptions"
            opacity: infoRow.fits(this) ? 1 : 0
            width: 190
            anchors.verticalCenter: parent.verticalCenter
            readonly property var detail: root.port ? root.port.portDetail : null
            readonly property string first: detail ? detail.description : ""
            readonly property string second: detail ? detail.descriptionEx : ""
            Row {
                spacing: 4
                Text { text: "1"; font: Fonts.extraSmallBold; color: Style.textColor.lessImportant; anchors.verticalCenter: parent.verticalCenter }
                Text { text: descriptions.first !== "" ? descriptions.first : "-"; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal; width: 160; elide: Text.ElideRight }
                ChangeIndicator {
                    objectName: "descriptionChangeMark"
                    size: ChangeIndicator.Size.Small
                    anchors.verticalCenter: parent.verticalCenter
                    visible: descriptions.first !== "" && !!descriptions.detail && descriptions.detail.description_changed
                }
            }
            Row {
                visible: root.application.showSecondaryDescriptions
                spacing: 4
                Text { text: "2"; font: Fonts.extraSmallBold; color: Style.textColor.lessImportant; anchors.verticalCenter: parent.verticalCenter }
                Text { text: descriptions.second !== "" ? descriptions.second : "-"; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal; width: 160; elide: Text.ElideRight }
                ChangeIndicator {
                    objectName: "descriptionExChangeMark"
                    size: ChangeIndicator.Size.Small
                    anchors.verticalCenter: parent.verticalCenter
                    visible: descriptions.second !== "" && !!descriptions.detail && descriptions.detail.descriptionEx_changed
                }
            }
            HoverHandler { id: descriptionsHover }
            ZorvanToolTip { visible: descriptionsHover.hovered && descriptions.opacity > 0; contentText: qsTr("Port Descriptions") }
        }
        OverviewButton {
            objectName: "overviewButton"
            opacity: infoRow.fits(this) ? (enabled ? 1 : 0.4) : 0
            anchors.verticalCenter: parent.verticalCenter
            visible: root.displayMode !== 2
            enabled: !!root.viewModel && root.viewModel.hasSetupPages
            selected: root.displayMode === 1
            onClicked: {
                if (!selected) portEditorActions.openSetupPageView(root.widgetId)
                else portEditorActions.openKeypanelEditorView(root.widgetId)
            }
        }
        SetupPageSelectorButton {
            id: pageButton
            objectName: "setupPageSelectorButton"
            opacity: infoRow.fits(this) ? (enabled ? 1 : 0.4) : 0
            anchors.verticalCenter: parent.verticalCenter
            visible: root.displayMode !== 2
            viewModel: root.viewModel
            enabled: !root.pageWindowOpened && !root.unsupportedDevice
            state: root.pageWindowOpened ? "On" : "Default"
            changed: !!root.viewModel && !!root.viewModel.activeSetupPage && root.viewModel.activeSetupPage.pendingChangesCount > 0
            onClicked: root.togglePageSelectorWindow()
            Loader { id: pageWindowLoader }
        }
        Item {
            visible: root.displayMode !== 2 && !!root.port && root.port.setupPageRestrictEnabled_visible
            width: 20; height: 24
            anchors.verticalCenter: parent.verticalCenter
            LockGlyph { objectName: "restrictLock"; anchors.centerIn: parent; closed: !!root.port && root.port.setupPageRestrictEnabled
                        color: closed ? Style.goodStatusColor : Style.defaultControlColor }
            MouseArea { id: lockArea; anchors.fill: parent; hoverEnabled: true }
            ZorvanToolTip { visible: lockArea.containsMouse
                contentText: root.port && root.port.setupPageRestrictEnabled ? qsTr("Keypanel user may not change selected setup page(s)")
                                                                             : qsTr("Keypanel user may change selected setup page(s)") }
        }
        Text {
            id: deviceType
            objectName: "deviceType"
            visible: root.displayMode !== 2
            opacity: infoRow.fits(this) ? 1 : 0
            anchors.verticalCenter: parent.verticalCenter
            readonly property var device: root.viewModel && root.viewModel.activeKeyPanel ? root.viewModel.activeKeyPanel.effectiveKeyPanel : null
            text: device ? device.typeAsString : ""
            textFormat: Text.PlainText
            font: Fonts.defaultBold
            color: Style.textColor.lessImportant
            HoverHandler { id: deviceTypeHover }
            ZorvanToolTip { visible: deviceTypeHover.hovered && deviceType.opacity > 0; contentText: qsTr("Keypanel device type") }
        }
        KeypanelPanelListControl {
            objectName: "keypanelList"
            opacity: infoRow.fits(this) ? (enabled ? 1 : 0.4) : 0
            visible: root.displayMode === 2 && maxWidth > 63
            anchors.verticalCenter: parent.verticalCenter
            maxWidth: Math.min(606, infoRow.width - 210)
            keyPanelList: root.port ? root.port.hardwareKeyPanels : null
            selectedIndex: root.viewModel && root.viewModel.activeKeyPanel ? root.viewModel.activeKeyPanel.keyPanelIndex : -1
            portChangeCount: root.pendingChanges
            portIndex: root.portIndex
            displayMode: root.displayMode
            onKeypanelItemClicked: function (index) {
                if (index !== selectedIndex)
                    portEditorActions.setActiveKeypanel(root.portIndex, index, root.widgetId)
            }
        }
    }
    Row {
        id: sendRow
        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 8
        visible: root.loaded
        Text {
            objectName: "pendingCount"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: String(root.pendingChanges)
            font: Fonts.mediumBold
            color: root.pendingChanges > 0 ? Style.pendingChangesColor : Style.textColor.disabled
            MouseArea { id: countArea; anchors.fill: parent; hoverEnabled: true }
            ZorvanToolTip { visible: countArea.containsMouse; contentText: qsTr("Number of pending changes to this keypanel") }
        }
        ToolbarButton {
            objectName: "clearChangesButton"
            visible: root.pendingChanges > 0
            contentText: "\u2715"
            onClicked: root.openClearPendingPortChangesDialog()
            ZorvanToolTip { visible: parent.containsMouse; contentText: qsTr("Clear pending changes to this keypanel") }
        }
        ToolbarButton {
            objectName: "sendButton"
            contentText: qsTr("SEND")
            important: true
            enabled: root.pendingChanges > 0 && !root.fileMode.isInFileMode
            opacity: enabled ? 1 : 0.4
            onClicked: portEditorActions.applyPortChanges(root.widgetId)
            ZorvanToolTip { visible: parent.containsMouse; contentText: qsTr("Send all pending keypanel changes to the intercom") }
        }
    }
    Loader { id: clearLoader }
    Connections {
        target: clearLoader.item
        function onClearChanges() { appActions.clearPortChanges(root.widgetId) }
        function onCloseWindow() { clearLoader.item.close() }
        function onClosed() { Qt.callLater(function () { clearLoader.source = "" }) }
    }
    Shortcut {
        context: Qt.WindowShortcut
        sequence: "Ctrl+Shift+I"
        // Several editors share the window: the focused one answers.
        enabled: root.pendingChanges > 0 && vsModel.activeFocusKeypanelEditor === root.widgetId
        onActivated: portEditorActions.applyPortChanges(root.widgetId)
    }
}
