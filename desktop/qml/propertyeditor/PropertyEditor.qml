import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import App.Entity 1.0
import "../scripts/utility.js" as Utility
import "../scripts/helpfilePaths.js" as Helpfile

// The "Properties" dock: the port or resource selected last anywhere in the
// client, from the one property editor view model.
Rectangle {
    id: root
    // Optional, so that a dock loading the panel by URL alone gets a working
    // panel: the main window stands in for the parent window.
    property var focusedWidget: null
    property var focusedComponent: null
    property var parentWindow: window
    property var storedFocusedComponent: null
    property bool focused: focusScope.activeFocus
    property alias focusScopeArea: focusScope
    property bool dockWidgetFocus: false

    RApplicationStateProxy { id: appState; entityAlias: "appState" }
    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RApplicationSettingsProxy { id: applicationSettings; entityAlias: "applicationSettings" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }

    readonly property bool isMac: Qt.platform.os === "osx" || Qt.platform.os === "macos"
    readonly property url portPageDocument: Qt.resolvedUrl("PEPortPage.qml")

    function isInside(item) {
        for (var i = item; i; i = i.parent)
            if (i === root)
                return true
        return false
    }

    color: Style.propertyEditor.background
    border.width: 1
    border.color: focused ? Style.focusedColor : "transparent"

    onDockWidgetFocusChanged: if (dockWidgetFocus) focusScope.forceActiveFocus()
    onFocusedComponentChanged: {
        if (focusedComponent && !isInside(focusedComponent))
            storedFocusedComponent = focusedComponent
    }

    FocusScope {
        id: focusScope
        objectName: "propertyEditorFocusScope"
        anchors.fill: parent
        anchors.margins: 1
        onActiveFocusChanged: if (activeFocus) appActions.setCurrentWidgetFocus(1)
        Keys.onPressed: (event) => {
            var help = root.isMac ? (event.key === Qt.Key_H && (event.modifiers & Qt.ControlModifier) && (event.modifiers & Qt.ShiftModifier))
                                  : event.key === Qt.Key_F1
            if (help)
                Helpfile.openPropertyEditorHelpFile()
            Utility.HandleCommonKeyPressEvent(event, root.parentWindow)
        }

        MouseArea {
            anchors.fill: parent
            onPressed: (mouse) => { focusScope.forceActiveFocus(); mouse.accepted = false }
        }

        Repeater {
            model: appState.propertyEditorVms
            delegate: Loader {
                id: pageLoader
                readonly property var editorVm: modelData
                readonly property int target: editorVm ? editorVm.targetObjectType : 0
                width: focusScope.width
                height: focusScope.height
                sourceComponent: target === 1 ? resourcePage : target === 2 ? groupPage : emptyPage

                Component {
                    id: emptyPage
                    Rectangle { objectName: "emptyPage"; color: "transparent" }
                }
                // The port page is most of the panel's documents: loaded by
                // its address, it is made with the first port shown, not with
                // the panel, which starts empty; the main window compiles it
                // after its first frame (EditorDocuments.qml).
                function portPage(resource) {
                    return {
                        "objectName": "portPage",
                        "portModel": Qt.binding(function () { return pageLoader.editorVm.port }),
                        "resourceModel": Qt.binding(function () { return resource() }),
                        "inputAlphaModel": Qt.binding(function () { return pageLoader.editorVm.inputAlpha }),
                        "imViewModel": Qt.binding(function () { return pageLoader.editorVm.imViewModel }),
                        "tallies": Qt.binding(function () { return pageLoader.editorVm.tallies }),
                        "targetObjectType": Qt.binding(function () { return pageLoader.editorVm.targetObjectType })
                    }
                }
                Component {
                    id: resourcePage
                    Loader {
                        Component.onCompleted: setSource(root.portPageDocument,
                                                         pageLoader.portPage(function () { return pageLoader.editorVm.resource }))
                    }
                }
                Component {
                    id: groupPage
                    Loader {
                        Component.onCompleted: setSource(root.portPageDocument,
                                                         pageLoader.portPage(function () { return pageLoader.editorVm.agrpResource }))
                    }
                }
            }
        }
    }
}
