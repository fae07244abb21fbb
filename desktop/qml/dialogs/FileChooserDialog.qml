import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Qt.labs.folderlistmodel
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Docking 1.0
import FilePathAdapter 1.0
import "../controls"

// The program's file chooser for opening and saving: a folder list, a field
// for the file name (or a path, absolute, relative or from "~"), and the
// accepting button "Open" or "Save". Saving adds the filter's suffix and
// asks before it replaces a file. A window of its own, transient for the
// window it was declared in, so that a floating editor can use it too; the
// window system draws no frame around it: its title bar is its own (it moves
// the window) and its edges resize it.
Window {
    id: root
    // Saving (a new name may be typed) or opening (an existing file).
    property bool saving: false
    property var nameFilters: []
    property url currentFolder: ""
    property url selectedFile: ""
    readonly property string nameFilter: nameFilters.length > 0 ? nameFilters[0] : ""
    readonly property string acceptText: saving ? qsTr("Save") : qsTr("Open")
    property string errorText: ""
    signal accepted()
    signal rejected()

    // Shows the chooser over `owner` (else the window it was declared in), in
    // currentFolder (or the nearest folder of it that exists), with no file
    // chosen.
    function open(owner) {
        if (owner !== undefined && owner !== null)
            transientParent = owner
        errorText = ""
        selectedFile = ""
        nameField.text = ""
        currentFolder = choice.startFolder(currentFolder)
        files.currentIndex = -1
        // Over its window, and on that window's screen even when the window is smaller.
        const over = transientParent
        if (over !== null) {
            let left = over.x + (over.width - width) / 2
            let top = over.y + (over.height - height) / 3
            const screen = over.screen
            if (screen) {
                left = Math.max(screen.virtualX, Math.min(left, screen.virtualX + screen.width - width))
                top = Math.max(screen.virtualY, Math.min(top, screen.virtualY + screen.height - height))
            }
            x = left
            y = top
        }
        show()
        raise()
        requestActivate()
        nameField.forceActiveFocus()
        // The choice's notice (or a save's progress) is a dialog: its window
        // is made ready while the user chooses.
        DialogWindows.prepare(root, Qt.resolvedUrl("../controls/DialogSample.qml"))
    }
    // Qt's software renderer draws only what changed: the part the chooser
    // uncovers is drawn on its exposure, which stays then.
    Item { id: renderer; readonly property bool drawsWholeFrames: GraphicsInfo.api !== GraphicsInfo.Software }
    function redrawUncovered() {
        if (renderer.drawsWholeFrames)
            choice.redrawWhenUncovered(transientParent)
    }
    function cancel() {
        redrawUncovered()
        close()
    }
    function enter(folder) {
        currentFolder = folder
        files.currentIndex = -1
        errorText = ""
    }
    function finish(url) {
        selectedFile = url
        finished = true
        redrawUncovered()
        close()
        accepted()
    }
    // Accepts what the name field holds: a file, or a folder to enter.
    function accept() {
        const result = choice.resolve(currentFolder, nameField.text, nameFilter, saving)
        if (result.kind === "folder") {
            enter(result.url)
            nameField.text = ""
        } else if (result.kind === "invalid") {
            errorText = result.error
        } else if (saving && result.exists) {
            replaceQuestion.path = result.path
            replaceQuestion.url = result.url
            replaceQuestion.open()
        } else {
            finish(result.url)
        }
    }
    function activateRow(index) {
        if (index < 0 || index >= folderModel.count)
            return
        if (folderModel.isFolder(index)) {
            enter(folderModel.get(index, "fileUrl"))
        } else {
            nameField.text = folderModel.get(index, "fileName")
            accept()
        }
    }

    property bool finished: false
    onVisibleChanged: if (visible) finished = false
    onClosing: function () {
        if (!finished)
            rejected()
        finished = true
    }

    title: saving ? qsTr("Save File") : qsTr("Open File")
    flags: Qt.Dialog | Qt.FramelessWindowHint
    modality: Qt.ApplicationModal
    visible: false
    width: 640
    height: 460
    minimumWidth: 480
    minimumHeight: 340
    color: Style.dialogs.contentArea

    QFileChoice { id: choice }
    component Grip: MouseArea {
        required property int edges
        onPressed: root.startSystemResize(edges)
    }
    // The folder is read and watched only while the chooser is shown: the
    // program holds several hidden choosers, and each one without a folder
    // read the working folder at start and again whenever a file in it
    // changed.
    Loader {
        id: folderLoader
        active: root.visible
        sourceComponent: FolderListModel {
            folder: root.currentFolder
            nameFilters: choice.patterns(root.nameFilter)
            showDirsFirst: true
            showDotAndDotDot: false
            showHidden: false
            caseSensitive: false
            sortCaseSensitive: false
        }
    }
    ListModel { id: noFolder }
    readonly property var folderModel: folderLoader.item ? folderLoader.item : noFolder

    Shortcut {
        sequence: "Escape"
        enabled: root.visible && !replaceQuestion.visible
        onActivated: root.cancel()
    }

    FocusScope {
        id: content
        objectName: "fileChooser"
        anchors.fill: parent

        DialogTitleBar {
            id: titleBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            radius: 0
            movesWindow: true
            title: root.title
            onCloseRequested: root.cancel()
        }

        // The folder shown, which can be typed into, and the way up.
        Row {
            id: folderRow
            anchors { left: parent.left; right: parent.right; top: titleBar.bottom; margins: 12 }
            spacing: 8
            Text {
                id: lookInLabel
                anchors.verticalCenter: parent.verticalCenter
                width: 80
                text: qsTr("Folder:")
                textFormat: Text.PlainText
                font: Fonts.control
                color: Style.textColor.normal
            }
            InputField {
                id: folderField
                objectName: "folderField"
                width: folderRow.width - lookInLabel.width - upButton.width - 2 * folderRow.spacing
                height: 26
                font: Fonts.defaultFont
                horizontalAlignment: TextInput.AlignLeft
                backgroundColor: Style.listBackgroundColor
                text: choice.localPath(root.currentFolder)
                onAccepted: {
                    const result = choice.resolve(root.currentFolder, text, root.nameFilter, root.saving)
                    if (result.kind === "folder")
                        root.enter(result.url)
                    else
                        root.errorText = qsTr("The folder %1 does not exist.").arg(text)
                    text = Qt.binding(function () { return choice.localPath(root.currentFolder) })
                }
            }
            ActionButton {
                id: upButton
                objectName: "upButton"
                anchors.verticalCenter: parent.verticalCenter
                height: 26
                text: qsTr("Up")
                onClicked: root.enter(choice.parentFolder(root.currentFolder))
            }
        }

        Rectangle {
            id: listFrame
            anchors { left: parent.left; right: parent.right; top: folderRow.bottom; bottom: nameRow.top; margins: 12 }
            color: Style.listBackgroundColor
            border.color: files.activeFocus ? Style.selectionColor : Style.listBorderColor
            border.width: 1
            clip: true
            ListView {
                id: files
                objectName: "fileList"
                anchors.fill: parent
                anchors.margins: 1
                model: folderModel
                currentIndex: -1
                activeFocusOnTab: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ListScrollBar {}
                Keys.onReturnPressed: root.activateRow(currentIndex)
                Keys.onEnterPressed: root.activateRow(currentIndex)
                Keys.onPressed: function (event) {
                    if (event.key === Qt.Key_Backspace) {
                        root.enter(choice.parentFolder(root.currentFolder))
                        event.accepted = true
                    }
                }
                onCurrentIndexChanged: {
                    if (currentIndex >= 0 && currentIndex < folderModel.count && !folderModel.isFolder(currentIndex))
                        nameField.text = folderModel.get(currentIndex, "fileName")
                }
                delegate: Rectangle {
                    id: row
                    required property int index
                    required property string fileName
                    required property bool fileIsDir
                    width: ListView.view.width
                    height: 24
                    color: ListView.isCurrentItem ? Style.listSelectionColor
                                                  : (rowArea.containsMouse ? Style.hoverColor : "transparent")
                    // A folder is drawn as a tabbed box, a file as a page.
                    Item {
                        id: glyph
                        x: 8
                        width: 14
                        height: 12
                        anchors.verticalCenter: parent.verticalCenter
                        Rectangle { visible: row.fileIsDir; x: 0; y: 0; width: 6; height: 3; radius: 1; color: Colors.yellow }
                        Rectangle { visible: row.fileIsDir; x: 0; y: 2; width: 14; height: 10; radius: 1; color: Colors.yellow }
                        Rectangle { visible: !row.fileIsDir; x: 2; y: 0; width: 10; height: 12; color: "transparent"
                            border.color: Style.textColor.normal; border.width: 1 }
                    }
                    Text {
                        anchors { left: glyph.right; leftMargin: 8; right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                        text: row.fileName
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font: Fonts.defaultFont
                        color: row.ListView.isCurrentItem ? Style.textColor.highlighted : Style.textColor.normal
                    }
                    MouseArea {
                        id: rowArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: { files.currentIndex = row.index; files.forceActiveFocus() }
                        onDoubleClicked: root.activateRow(row.index)
                    }
                }
            }
            Text {
                objectName: "emptyFolderText"
                anchors.centerIn: parent
                visible: folderModel.status === FolderListModel.Ready && folderModel.count === 0
                text: qsTr("No folders or matching files here")
                textFormat: Text.PlainText
                font: Fonts.controlItalic
                color: Style.textColor.lessImportant
            }
        }

        // The name, the filter and what went wrong with the last try.
        Column {
            id: nameRow
            anchors { left: parent.left; right: parent.right; bottom: toolbar.top; margins: 12 }
            spacing: 6
            Row {
                spacing: 8
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 80
                    text: qsTr("File name:")
                    textFormat: Text.PlainText
                    font: Fonts.control
                    color: Style.textColor.normal
                }
                InputField {
                    id: nameField
                    objectName: "chosenNameField"
                    width: nameRow.width - 88
                    height: 26
                    font: Fonts.defaultFont
                    horizontalAlignment: TextInput.AlignLeft
                    backgroundColor: Style.listBackgroundColor
                    placeholderText: root.saving ? qsTr("Type a file name") : qsTr("Type or choose a file name")
                    placeholderTextColor: Style.textColor.placeholder
                    onTextEdited: root.errorText = ""
                    onAccepted: root.accept()
                }
            }
            Row {
                spacing: 8
                Text { width: 80; text: qsTr("File type:"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                Text { objectName: "filterText"; text: root.nameFilter; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.lessImportant }
            }
            Text {
                objectName: "errorText"
                width: nameRow.width
                height: Math.max(implicitHeight, 14)
                text: root.errorText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Fonts.control
                color: Style.warningColor
            }
        }

        // Accepting before cancelling, as everywhere in the program.
        Rectangle {
            id: toolbar
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 40
            color: Style.dialogs.toolbar
            Row {
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                spacing: 8
                ToolbarButton {
                    objectName: "acceptButton"
                    contentText: root.acceptText
                    important: true
                    enabled: nameField.text.trim().length > 0
                    onClicked: root.accept()
                    Keys.onReturnPressed: root.accept()
                    Keys.onEnterPressed: root.accept()
                }
                ToolbarButton {
                    objectName: "cancelButton"
                    contentText: qsTr("Cancel")
                    onClicked: root.cancel()
                    Keys.onReturnPressed: root.cancel()
                    Keys.onEnterPressed: root.cancel()
                }
            }
        }

        // Its edge, and the grips along it that resize the window.
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.color: Style.dialogs.borderColor
        }
        Grip { edges: Qt.LeftEdge; cursorShape: Qt.SizeHorCursor; width: 4
            anchors { left: parent.left; top: titleBar.bottom; bottom: parent.bottom } }
        Grip { edges: Qt.RightEdge; cursorShape: Qt.SizeHorCursor; width: 4
            anchors { right: parent.right; top: titleBar.bottom; bottom: parent.bottom } }
        Grip { edges: Qt.BottomEdge; cursorShape: Qt.SizeVerCursor; height: 4
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom } }
        Grip { edges: Qt.BottomEdge | Qt.RightEdge; cursorShape: Qt.SizeFDiagCursor; width: 10; height: 10
            anchors { right: parent.right; bottom: parent.bottom } }

        // Replacing a file is asked for, in the chooser's own window.
        Popup {
            id: replaceQuestion
            property string path: ""
            property url url: ""
            modal: true
            dim: true
            closePolicy: Popup.CloseOnEscape
            anchors.centerIn: Overlay.overlay
            padding: 0
            width: 420
            onOpened: replaceButton.forceActiveFocus()
            Overlay.modal: Rectangle { color: Style.dialogs.modalOverlay }
            background: Rectangle { radius: 8; color: Style.dialogs.contentArea; border.color: Style.dialogs.borderColor }
            contentItem: Column {
                DialogTitleBar { width: parent.width; title: qsTr("Replace File?"); onCloseRequested: replaceQuestion.close() }
                Text {
                    objectName: "replaceText"
                    width: parent.width
                    padding: 14
                    wrapMode: Text.WrapAnywhere
                    textFormat: Text.PlainText
                    font: Fonts.control
                    color: Style.textColor.normal
                    text: qsTr("%1 already exists.\nDo you want to replace it?").arg(replaceQuestion.path)
                }
                Rectangle {
                    width: parent.width
                    height: 40
                    radius: 8
                    color: Style.dialogs.toolbar
                    Row {
                        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                        spacing: 8
                        ToolbarButton {
                            id: replaceButton
                            objectName: "replaceButton"
                            contentText: qsTr("Replace")
                            type: ToolbarButton.Type.Danger
                            important: true
                            onClicked: { replaceQuestion.close(); root.finish(replaceQuestion.url) }
                            Keys.onReturnPressed: clicked()
                            Keys.onEnterPressed: clicked()
                        }
                        ToolbarButton {
                            objectName: "keepButton"
                            contentText: qsTr("Cancel")
                            onClicked: { replaceQuestion.close(); nameField.forceActiveFocus() }
                            Keys.onReturnPressed: clicked()
                            Keys.onEnterPressed: clicked()
                        }
                    }
                }
            }
        }
    }
}
