import QtQuick
import App.Docking 1.0
import App.Colors 1.0
import "../scripts/focusChain.js" as FocusChain

// One editor dock of the main window: its title carries the widget id after
// ";" (the title bar splits it), its content document is loaded by URL and
// only while the program holds it, so a missing document leaves an empty
// panel. The content is loaded when the dock first opens and kept from then
// on: the editors that start closed cost nothing at start-up. opened() and
// closed() report every change of isOpen, the content already in place,
// except for a dock that creates its content asynchronously: a large
// document then builds over several frames instead of holding the GUI
// thread in one stretch, and takes the focus when it is there. Its document
// is compiled first, while the GUI thread waits: only its creation is spread
// over frames, never a compile (no document is compiled in the background,
// see Zorvan_desktopApplication::doReady). A dock of the start layout holds
// its content back while contentDeferred (until the window's first frame),
// then makes it at once. It takes the focus on arrival only if it was the
// last dock to ask for it and nothing has taken the keyboard since.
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
    // While true an open dock waits with its content; once false, the
    // content is made.
    property bool contentDeferred: false
    // The content comes (or came) after a deferral.
    property bool contentLate: false
    // Asked for the focus while its content was still to come.
    property bool focusPending: false
    readonly property Item content: contentLoader.item
    signal opened()
    signal closed()
    // The content asks for a keypanel editor on a port.
    signal keypanelRequested(int port)

    title: displayTitle + ";" + (widgetId >= 0 ? widgetId : "")
    // Its minimum size comes from the editor's own wishes (see DockWidget).
    contentItem: contentLoader.item

    function focusContent() {
        if (contentLoader.item) {
            contentLoader.item.forceActiveFocus()
        } else if (contentDeferred || contentLate) {
            // The loader holds the keyboard's place until the content is there.
            focusPending = true
            contentLoader.forceActiveFocus()
        }
    }

    // The user has put the keyboard somewhere already: in this dock, or in a
    // popup opened over it, while its content was still being made.
    // The popups' layer is known by its type: named through the controls
    // module, it would make this document need that module, which the
    // window's first frame does without.
    function focusIsTaken() {
        for (let item = dock.Window.activeFocusItem; item !== null; item = item.parent) {
            if (item === dock || String(item).startsWith("QQuickOverlay("))
                return true
        }
        return false
    }

    function loadContent() {
        if (contentLoader.status !== Loader.Null)
            return
        if (contentSource === "")
            return
        if (contentDeferred) {
            contentLate = true
            return
        }
        // The Loader would compile the document on the loader thread while
        // this thread goes on; compiled here, it only creates it over frames.
        if (asynchronousContent)
            Qt.createComponent(contentSource)
        if (editorNumber >= 0)
            contentLoader.setSource(contentSource, { "editorNumber": editorNumber })
        else
            contentLoader.setSource(contentSource)
    }
    Component.onCompleted: if (isOpen) loadContent()
    onContentDeferredChanged: if (!contentDeferred && contentLate && isOpen) loadContent()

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
        // A Tab that nothing in the content took (the keyboard on an editor's
        // own focus scope, which is no Tab stop) goes on from where the
        // keyboard is: Qt would take it from the window's first item.
        Keys.onPressed: function (event) { FocusChain.onwards(event, dock.Window.activeFocusItem) }
        Loader {
            id: contentLoader
            anchors.fill: parent
            focus: true
            asynchronous: dock.asynchronousContent
            onLoaded: {
                if (dock.focusPending) {
                    dock.focusPending = false
                    if (dock.isOpen && dock.Window.activeFocusItem === contentLoader)
                        dock.focusContent()
                } else if (dock.asynchronousContent && dock.isOpen && !dock.focusIsTaken()) {
                    dock.focusContent()
                }
            }
        }
        Connections {
            target: contentLoader.item
            ignoreUnknownSignals: true
            function onOpenKeypanelEditor(port) { dock.keypanelRequested(port) }
            function onCreateNewKeypanel(port) { dock.keypanelRequested(port) }
        }
    }
}
