import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// Which elements of the editor show: a "Show" menu and one toggle per offered
// element that fits in the bar; the menu lists the ones that do not fit.
Rectangle {
    id: root
    property bool showDevicePreviewOption: false
    property bool devicePreviewShown: true
    property bool showCompactOption: true
    property bool compactShown: false
    property bool showActivityLightsOption: true
    property bool activityLightsShown: true
    property bool showListenKeysOption: true
    property bool listenKeysShown: true
    property bool showTalkKeysOption: true
    property bool talkKeysShown: true
    property bool showTalkLayersOption: true
    property bool talkLayersShown: true
    property bool showLabelsOption: true
    property bool labelsShown: true
    property bool showGainsOption: true
    property bool gainsShown: true
    property bool showOptionsOption: true
    property bool optionsShown: true
    property bool showColorsOption: true
    property bool colorsShown: true
    property bool showAssignmentsInfoOption: true
    property bool assignmentInfoShown: true
    property bool labelsEnabled: true

    // Element key, button text, menu text; in the order of the buttons.
    readonly property var elements: [
        ["devicePreview", qsTr("Preview"), qsTr("Device Preview")],
        ["compact", qsTr("Compact"), qsTr("Compact")],
        ["activityLights", qsTr("On/Off"), qsTr("On/Off")],
        ["listenKeys", qsTr("Listen Keys"), qsTr("Listen Keys")],
        ["talkKeys", qsTr("Talk Keys"), qsTr("Talk Keys")],
        ["talkLayers", qsTr("Talk Layers"), qsTr("Talk Layers")],
        ["labels", qsTr("Labels"), qsTr("Labels")],
        ["gains", qsTr("Gain"), qsTr("Gain")],
        ["options", qsTr("Options"), qsTr("Options")],
        ["colors", qsTr("Colors"), qsTr("Colors")],
        ["assignmentInfo", qsTr("Assignment Info"), qsTr("Assignment Info")]
    ]
    readonly property var menuOrder: ["compact", "activityLights", "listenKeys", "talkKeys", "talkLayers", "labels", "gains",
                                      "options", "colors", "assignmentInfo", "devicePreview"]
    property var fits: ({})

    function offered(key) {
        switch (key) {
        case "devicePreview": return showDevicePreviewOption
        case "compact": return showCompactOption
        case "activityLights": return showActivityLightsOption
        case "listenKeys": return showListenKeysOption
        case "talkKeys": return showTalkKeysOption
        case "talkLayers": return showTalkLayersOption
        case "labels": return showLabelsOption
        case "gains": return showGainsOption
        case "options": return showOptionsOption
        case "colors": return showColorsOption
        case "assignmentInfo": return showAssignmentsInfoOption
        }
        return false
    }
    function shown(key) {
        switch (key) {
        case "devicePreview": return devicePreviewShown
        case "compact": return compactShown
        case "activityLights": return activityLightsShown
        case "listenKeys": return listenKeysShown
        case "talkKeys": return talkKeysShown
        case "talkLayers": return talkLayersShown
        case "labels": return labelsShown && labelsEnabled
        case "gains": return gainsShown
        case "options": return optionsShown
        case "colors": return colorsShown
        case "assignmentInfo": return assignmentInfoShown
        }
        return false
    }
    function showAll() {
        labelsShown = true; activityLightsShown = true; listenKeysShown = true; talkKeysShown = true
        talkLayersShown = true; gainsShown = true; optionsShown = true; colorsShown = true; assignmentInfoShown = true
    }
    function toggle(key) {
        switch (key) {
        case "devicePreview": devicePreviewShown = !devicePreviewShown; break
        case "compact":
            if (!compactShown) {
                listenKeysShown = false; talkLayersShown = false; labelsShown = false; gainsShown = false; optionsShown = false
            } else {
                showAll()
            }
            compactShown = !compactShown
            break
        case "activityLights": activityLightsShown = !activityLightsShown; break
        case "listenKeys": listenKeysShown = !listenKeysShown; break
        case "talkKeys": talkKeysShown = !talkKeysShown; break
        case "talkLayers": talkLayersShown = !talkLayersShown; break
        case "labels": if (labelsEnabled) labelsShown = !labelsShown; break
        case "gains": gainsShown = !gainsShown; break
        case "options": optionsShown = !optionsShown; break
        case "colors": colorsShown = !colorsShown; break
        case "assignmentInfo": assignmentInfoShown = !assignmentInfoShown; break
        }
    }
    function textOf(key, column) {
        for (let i = 0; i < elements.length; ++i)
            if (elements[i][0] === key)
                return elements[i][column]
        return ""
    }

    height: 36
    color: Style.headerBackgroundColor

    ToolbarButton {
        id: showButton
        objectName: "showMenuButton"
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        contentText: qsTr("Show") + " \u25be"
        onClicked: showMenu.popup(showButton, 0, showButton.height)
        ZorvanToolTip { visible: showButton.containsMouse; contentText: qsTr("Show/Hide editor elements") }
    }
    Row {
        id: buttons
        anchors { left: showButton.right; leftMargin: 8; right: parent.right; verticalCenter: parent.verticalCenter }
        spacing: 4
        Repeater {
            model: root.elements
            delegate: KPEShowHideButton {
                required property var modelData
                readonly property string key: modelData[0]
                // Laid out always; shown only while it ends inside the bar.
                readonly property bool fits: root.offered(key) && x + width <= buttons.width
                objectName: "toggle_" + key
                visible: root.offered(key)
                opacity: fits ? 1 : 0
                enabled: fits && (key !== "labels" || root.labelsEnabled)
                text: modelData[1]
                status: root.shown(key)
                onClicked: root.toggle(key)
                onFitsChanged: { const f = root.fits; f[key] = fits; root.fits = f }
                Component.onCompleted: { const f = root.fits; f[key] = fits; root.fits = f }
            }
        }
    }
    MenuPopup {
        id: showMenu
        objectName: "showMenu"
        Instantiator {
            model: root.menuOrder
            onObjectAdded: function (index, object) { showMenu.insertItem(index, object) }
            onObjectRemoved: function (index, object) { showMenu.removeItem(object) }
            delegate: ContextMenuItem {
                required property var modelData
                visible: root.offered(modelData) && !root.fits[modelData]
                text: root.textOf(modelData, 2)
                checkable: true
                checked: root.shown(modelData)
                enabled: modelData !== "labels" || root.labelsEnabled
                textColor: enabled ? Style.textColor.normal : Style.textColor.disabled
                onTriggered: root.toggle(modelData)
            }
        }
        MenuSeparator {}
        ContextMenuItem { text: qsTr("Show All"); onTriggered: root.showAll() }
    }
}
