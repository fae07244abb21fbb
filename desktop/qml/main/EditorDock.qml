import QtQuick
import QtQuick.Controls
import App.Docking 1.0
import App.Colors 1.0

// One editor dock of the main window: its title carries the widget id after
// ";" (the title bar splits it), its content document is loaded by URL and
// only while the program holds it, so a missing document leaves an empty
// panel. The content is loaded when the dock first opens and kept from then
// on: the editors that start closed cost nothing at start-up. opened() and
// closed() report every change of isOpen, the content already in place,
// except for a dock that creates its content asynchronously: a large
// document then builds over several frames instead of holding the GUI
// thread in one stretch, and takes the focus when it is there.
DockWidget {
    id: dock
    property string displayTitle: uniqueName
    property int widgetId: -1
    property string contentSource: ""
    // Keypanel editors only: their number, which is their widget id.
    property int editorNumber: -1
    // Set when the editor was closed as part of hiding all keypanel editors.
    property bool isHidden: false
    property bool isDeleted: false
    // Creates the content over several frames; content stays null until then.
    property bool asynchronousContent: false
    readonly property Item content: contentLoader.item
    signal opened()
    signal closed()
    // The content asks for a keypanel editor on a port.
    signal keypanelRequested(int port)

    title: displayTitle + ";" + (widgetId >= 0 ? widgetId : "")
    // Its minimum size comes from the editor's own wishes (see DockWidget).
    contentItem: contentLoader.item

    function focusContent() {
        if (contentLoader.item)
            contentLoader.item.forceActiveFocus()
    }

    // The user has put the keyboard somewhere already: in this dock, or in a
    // popup opened over it, while its content was still being made.
    function focusIsTaken() {
        for (let item = dock.Window.activeFocusItem; item !== null; item = item.parent) {
            if (item === dock || item === dock.Overlay.overlay)
                return true
        }
        return false
    }

    function loadContent() {
        if (contentLoader.status !== Loader.Null)
            return
        if (contentSource === "")
            return
        if (editorNumber >= 0)
            contentLoader.setSource(contentSource, { "editorNumber": editorNumber })
        else
            contentLoader.setSource(contentSource)
    }
    Component.onCompleted: if (isOpen) loadContent()

    // The focused editor is the one the title bars and tab bars light up.
    onIsFocusedChanged: {
        if (!isFocused || widgetId < 0)
            return
        appActions.setCurrentWidgetFocus(widgetId)
        if (editorNumber >= 0)
            appActions.setKeypanelActiveFocus(editorNumber)
    }

    onIsOpenChanged: {
        if (isOpen) {
            loadContent()
            opened()
            focusContent()
        } else {
            closed()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Colors.background
        Loader {
            id: contentLoader
            anchors.fill: parent
            focus: true
            asynchronous: dock.asynchronousContent
            onLoaded: if (dock.asynchronousContent && dock.isOpen && !dock.focusIsTaken()) dock.focusContent()
        }
        Connections {
            target: contentLoader.item
            ignoreUnknownSignals: true
            function onOpenKeypanelEditor(port) { dock.keypanelRequested(port) }
            function onCreateNewKeypanel(port) { dock.keypanelRequested(port) }
        }
    }
}
