import QtQuick
import QtTest
import EntityRowAdapter 1.0
import App.Colors 1.0
import App.Style 1.0
import "qrc:/qml/porteditor"

// The editor's documents around the key blocks: alpha lengths, the port
// stepper, the show/hide bar, the setup page manager, the clear keys dialog,
// labels, gains, lights, screens, page windows and key numbering, seen as
// what they show and the actions they send.
Item {
    id: top
    width: 1500; height: 1000
    readonly property var vm: scene.editorViewModel
    QEntityRow { id: rows }

    KPEditor { id: editor; width: 1400; height: 700; editorNumber: 100; editorViewModel: top.vm; viewModel: top.vm.activePort; visible: false }
    KPStatusBar { id: statusBar; width: 1400; viewModel: top.vm }
    KPShowHideBar { id: bar; width: 1400; y: 60 }
    SetupPageManager { id: manager; width: 1200; y: 100; visible: false; portModel: top.vm.activePort }
    Component { id: shownManager; SetupPageManager { width: 1200; y: 100; z: 10 } }
    KeypanelKeyClearDialog { id: clearDialog; kpEditorId: 100 }
    Row {
        y: 120
        KPEditorLabel { id: label; text: "CAM"; baseState: "WithLabel"; maximumLength: 4 }
        GainBar { id: gain }
        KeyActivityIndicator { id: listenLight; active: true }
        KeyActivityIndicator { id: talkLight; active: true; type: KeyActivityIndicator.Type.Talk }
        DeviceViewScreenSelection { id: screens; widgetId: 100; screenCount: 4 }
    }
    DeviceViewSetupPageSelectorWindow {
        id: pageWindow
        setupPages: top.vm.activePort.setupPages
        keyPanels: top.vm.activePort.keyPanels
        deviceFormFactor: 1
    }
    PortSelectorWindow { id: portWindow; portSelectorViewModel: top.vm }
    // Two editors' tool bars: the clear dialog belongs to the one that asked.
    QtObject { id: editorA; property int editorNumber: 100 }
    QtObject { id: editorB; property int editorNumber: 101 }
    KPToolBar { id: toolBarA; y: 300; width: 600; viewModel: top.vm; editor: editorA }
    KPToolBar { id: toolBarB; y: 340; width: 600; viewModel: top.vm; editor: editorB }
    SignalSpy { id: labelEdits; target: label; signalName: "editingFinished" }
    // Puts a text on the clipboard as a user's copy does.
    TextInput { id: clipboardSource; visible: false }

    TestCase {
        name: "Editor"
        when: windowShown

        function init() {
            failOnWarning(/./)   // any QML warning fails the test
            scene.clearCalls()
            labelEdits.clear()
        }

        function test_effective_alpha_length_of_the_keypanel() {
            scene.setApplicationAlphaLength(1)
            scene.setUnicodeSupported(false)
            const cases = [[0, 1], [1, 0], [2, 1], [3, 2], [4, 1], [5, 1], [6, 1]]
            for (const c of cases)
                compare(editor.getEffectiveKeypanelAlphaLength(c[0]), c[1], "size " + c[0])
            scene.setUnicodeSupported(true)
            compare(editor.getEffectiveKeypanelAlphaLength(4), 3, "8W with Unicode is 8U")
            scene.setApplicationAlphaLength(0)
        }

        function test_title_names_the_port_page_and_editor() {
            compare(editor.title, "STUD : Page 1;100")
        }

        function test_port_stepper_stays_within_the_intercom() {
            const stepper = findChild(statusBar, "portStepper")
            scene.setPortCount(64)
            stepper.downClicked()
            compare(scene.calls(), [], "no port below 1")
            stepper.upClicked()
            compare(scene.calls(), ["portRequest(2, 100)"])
            scene.clearCalls()
            scene.setPortCount(1)
            stepper.upClicked()
            compare(scene.calls(), [], "no port above the last")
            scene.setPortCount(64)
        }

        function test_compact_then_show_all() {
            bar.showDevicePreviewOption = true
            bar.devicePreviewShown = false
            bar.toggle("compact")
            verify(bar.compactShown)
            verify(!bar.listenKeysShown && !bar.talkLayersShown && !bar.labelsShown && !bar.gainsShown && !bar.optionsShown)
            verify(bar.talkKeysShown && bar.activityLightsShown && bar.colorsShown && bar.assignmentInfoShown)
            bar.showAll()
            verify(bar.listenKeysShown && bar.talkLayersShown && bar.labelsShown && bar.gainsShown && bar.optionsShown)
            verify(bar.compactShown, "the compact button stays on")
            verify(!bar.devicePreviewShown, "the device preview keeps its state")
            bar.toggle("compact")
            verify(!bar.compactShown)
        }

        function test_labels_toggle_is_disabled_without_key_labels() {
            bar.labelsEnabled = false
            bar.toggle("labels")
            verify(bar.labelsShown)
            verify(!bar.shown("labels"))
            bar.labelsEnabled = true
        }

        function test_setup_page_manager_count_and_page_choices() {
            compare(findChild(manager, "pageCountText").text, "10 Setup Pages / 2 Assigned")
            const main = findChild(manager, "keypanelPageCtrl")
            const boxes = []
            for (const ctrl of [main]) boxes.push(findChild(ctrl, "pageComboBox"))
            compare(boxes[0].model[0], "Page 1", "the main keypanel has no \"No Page\"")
            // The expansion keypanel: "No Page" first, which frees it.
            let expansion = null
            const flowChildren = main.parent.children
            for (let i = 0; i < flowChildren.length; ++i)
                if (flowChildren[i].keyPanelIndex === 1) expansion = flowChildren[i]
            verify(expansion)
            const box = findChild(expansion, "pageComboBox")
            compare(box.model[0], "No Page")
            compare(box.currentIndex, 2, "page 2, after \"No Page\"")
            box.activated(0)
            box.activated(3)
            compare(scene.calls(), ["changeSetupPageAssignment(1, -1, 1)", "changeSetupPageAssignment(1, 2, 1)"])
        }

        // The shown items of that object name, depth first.
        function shownNamed(item, name) {
            let found = []
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (!child.visible)
                    continue
                if (child.objectName === name)
                    found.push(child)
                found = found.concat(shownNamed(child, name))
            }
            return found
        }
        // A pointer drag from the centre of one item to the centre of another.
        function dragOnto(from, to) {
            mousePress(from, from.width / 2, from.height / 2)
            for (let i = 1; i <= 10; ++i) {
                const at = to.mapToItem(from, to.width / 2, to.height / 2)
                mouseMove(from, from.width / 2 + (at.x - from.width / 2) * i / 10, from.height / 2 + (at.y - from.height / 2) * i / 10)
            }
            const end = to.mapToItem(from, to.width / 2, to.height / 2)
            mouseRelease(from, end.x, end.y)
        }

        // Pages move by the pointer: an inactive page onto a keypanel, a
        // keypanel's page into the pool of inactive pages.
        function test_setup_pages_dragged_onto_a_keypanel_and_into_the_pool() {
            const shown = createTemporaryObject(shownManager, top, { "portModel": top.vm.activePort })
            waitForRendering(shown)
            const expansion = shownNamed(shown, "keypanelPageCtrl").filter(function (c) { return c.keyPanelIndex === 1 })[0]
            verify(expansion)
            const page = shownNamed(shown, "setupPageItem")[0]
            verify(page)
            dragOnto(page, findChild(expansion, "pagePreview"))
            compare(scene.calls(), ["changeSetupPageAssignment(1, " + page.pageIndex + ", 1)"])
            scene.clearCalls()
            dragOnto(findChild(expansion, "pagePreview"), findChild(shown, "inactivePool"))
            compare(scene.calls(), ["changeSetupPageAssignment(1, -1, 1)"])
        }

        function test_clear_dialog_asks_and_sends_both_flags() {
            clearDialog.open()
            compare(findChild(clearDialog, "question").text, "Clear all keys in this setup page?")
            findChild(clearDialog, "assignmentsBox").checked = false
            findChild(clearDialog, "optionsBox").checked = false
            clearDialog.accept()
            tryCompare(clearDialog, "visible", false)
            compare(scene.calls(), ["clearKeys(100, false, false)", "showClearKeypanelEditorWindow(false)"])
        }

        // The keyboard starts on Cancel: Return there clears nothing; OK
        // takes it once the user has moved to it.
        function test_clear_dialog_opens_on_cancel() {
            clearDialog.open()
            tryVerify(function () { return clearDialog.opened && clearDialog.holdsKeyboard() })
            keyClick(Qt.Key_Return)
            tryCompare(clearDialog, "visible", false)
            compare(scene.calls(), ["showClearKeypanelEditorWindow(false)"])
            scene.clearCalls()
            clearDialog.open()
            tryVerify(function () { return clearDialog.opened && clearDialog.holdsKeyboard() })
            keyClick(Qt.Key_Backtab)
            keyClick(Qt.Key_Return)
            tryCompare(clearDialog, "visible", false)
            compare(scene.calls(), ["clearKeys(100, true, true)", "showClearKeypanelEditorWindow(false)"])
        }

        function test_label_edits() {
            mouseClick(label)
            keyClick(Qt.Key_Return)
            tryCompare(label, "editing", false)
            compare(labelEdits.count, 1)
            compare(labelEdits.signalArguments[0][0], "CAM", "the host sends nothing for an unchanged text")
            labelEdits.clear()
            label.forceUpper = true
            mouseClick(label)
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_A); keyClick(Qt.Key_B); keyClick(Qt.Key_C)
            keyClick(Qt.Key_D)
            tryCompare(label, "editing", false)
            compare(labelEdits.count, 1, "the last allowed character ends the edit")
            compare(labelEdits.signalArguments[0][0], "ABCD")
            label.forceUpper = false
        }

        // What a paste brings that the label cannot hold is left out, and the
        // label says so while it shows the text that edit kept.
        function test_label_field_keeps_its_rules_and_says_what_it_left_out() {
            const cases = [
                { unicode: false, length: 6, pasted: "CAMERALONG12", kept: "CAMERA", note: "Cut to 6 characters" },
                { unicode: false, length: 8, pasted: "C\u00c4M1", kept: "CM1", note: "Left out: \u00c4" },
                { unicode: false, length: 8, pasted: "AB~ ", kept: "AB~ ", note: "" },
                { unicode: true, length: 8, pasted: "\u00c4\u6771", kept: "\u00c4\u6771", note: "" }
            ]
            for (const c of cases) {
                label.allowUnicode = c.unicode
                label.maximumLength = c.length
                clipboardSource.text = c.pasted
                clipboardSource.selectAll()
                clipboardSource.copy()
                labelEdits.clear()
                mouseClick(label)
                verify(findChild(label, "labelField"))
                keySequence(StandardKey.Paste)
                if (label.editing)
                    keyClick(Qt.Key_Return)
                tryCompare(label, "editing", false)
                compare(labelEdits.count, 1, c.pasted)
                compare(labelEdits.signalArguments[0][0], c.kept, c.pasted)
                compare(label.entryNote, c.note, c.pasted)
                compare(findChild(label, "entryNoteMark").visible, c.note !== "", c.pasted)
                // The host shows what was kept: the note stays; another text ends it.
                label.text = c.kept
                compare(label.entryNote, c.note, c.pasted)
                label.text = "CAM"
                compare(label.entryNote, "", c.pasted)
            }
            mouseClick(label)
            keyClick(Qt.Key_Escape)
            tryCompare(label, "editing", false)
            compare(labelEdits.count, 1, "Escape cancels the edit")
            label.allowUnicode = false
            label.maximumLength = 4
        }

        function test_gain_values_and_colours() {
            const cases = [[6, "0 dB"], [12, "-6 dB"], [13, "-7 dB"], [0, "6 dB"], [27, "Mute"], [-1, "N/A"]]
            for (const c of cases) {
                gain.gainValue = c[0]
                compare(gain.valueText, c[1])
            }
            gain.gainValue = 6; compare(String(gain.barColor), String(Style.gainColor.basic))
            gain.gainValue = 12; compare(String(gain.barColor), String(Style.gainColor.yellow))
            gain.gainValue = 13; compare(String(gain.barColor), String(Style.gainColor.green))
            gain.gainValue = 0; compare(String(gain.barColor), String(Style.gainColor.red))
        }

        function test_lights_without_intercom_colours() {
            scene.setIntercomColors("#FFFFFFFF", "#FFFFFFFF")
            compare(String(listenLight.lightColor), String(Style.enabledColor))
            compare(String(talkLight.lightColor), String(Colors.orange1))
            scene.setIntercomColors("#112233", "#445566")
            compare(String(listenLight.lightColor), "#112233")
        }

        function test_screen_arrows_wrap() {
            screens.screenIndex = 0
            findChild(screens, "screenLeft").clicked()
            screens.screenIndex = 3
            findChild(screens, "screenRight").clicked()
            compare(scene.calls(), ["clearSelectedKeyBlocks(100)", "changeScreen(100, 3)", "clearSelectedKeyBlocks(100)", "changeScreen(100, 0)"])
        }

        function test_page_window_size_and_remove_bar() {
            pageWindow.keyPanelIndex = 1
            pageWindow.setupPageIndex = 1
            pageWindow.mainKpSetupPageIndex = 0
            compare(pageWindow.width, 808, "more than 8 pages")
            compare(pageWindow.listedCount, 9, "the main keypanel's page is not offered")
            compare(pageWindow.height, 572 + 56)
            pageWindow.keyPanelIndex = 0
            pageWindow.setupPageIndex = 0
            verify(!pageWindow.showRemoveBar, "no remove bar for the main keypanel")
            compare(pageWindow.listedCount, 10, "the row's own page is offered")
            pageWindow.changed(2, 1)
        }

        function test_key_numbers_by_form_factor() {
            const key = rows.at(top.vm.activeSetupPage.keyPanelKeys, 0)
            const c = Qt.createComponent("qrc:/qml/porteditor/DeviceViewKey.qml")
            const cases = [[4, 2, 0, "C"], [6, 0, 2, "19"], [1, 4, 0, "5"]]
            for (const k of cases) {
                const item = c.createObject(top, { keyPanelKey: key, formFactor: k[0], keyIndex: k[1], screenIndex: k[2], widgetId: 100 })
                compare(item.numberText, k[3])
                item.destroy()
            }
            const i = Qt.createComponent("qrc:/qml/porteditor/KeyInspectorPopup.qml")
            const inspector = i.createObject(top, { keyModel: key, formFactor: 6, currentIndex: 4, screenIndex: 1, viewModel: top.vm })
            compare(inspector.numberText, "14")
            compare(inspector.height, 384, "four talk levels")
            inspector.destroy()
        }

        function test_key_search_at_the_mobile_form_factor_changes_screen() {
            scene.setFormFactor(6)
            const toolBar = findChild(editor, "kpToolBar")
            const row = { setupPage: { setupPageIndex: 1, assignedKeypanelIndex: 0 }, keyPanelKey: { keyIndex: 4, id: "" },
                          keyAssignment: { id: "" }, keyPanel: { effectiveKeyPanel: { panelType: 293 } } }
            toolBar.goToRow(row)
            compare(scene.calls(), ["changeScreen(100, 2)", "setActiveSetupPage(1, 1, 100)", "clearSelectedKeyBlocks(100)",
                                    "addSelectedKeyBlock(100, null, 4)", "openQuickEdit(null, true)"])
            scene.setFormFactor(1)
        }

        function test_key_search_of_a_hidden_desktop_key_goes_to_the_page_view() {
            scene.setDisplayMode(2)
            scene.clearCalls()
            const toolBar = findChild(editor, "kpToolBar")
            const row = { setupPage: { setupPageIndex: 0, assignedKeypanelIndex: 0 }, keyPanelKey: { keyIndex: 0, id: "" },
                          keyAssignment: { id: "" }, keyPanel: { effectiveKeyPanel: { panelType: 209 } } }
            toolBar.goToRow(row)
            const calls = scene.calls()
            compare(calls[0], "openKeypanelEditorView(100)")
            compare(calls[1], "setActiveSetupPage(1, 0, 100)")
            scene.setDisplayMode(0)
        }
    
        function test_clear_dialog_of_the_editor_that_asked() {
            toolBarB.requestClear()
            compare(scene.calls(), ["showClearKeypanelEditorWindow(true)"])
            scene.setClearWindowVisible(true)
            const dialogOf = function (bar) { return findChild(bar, "clearKeysLoader").item }
            tryVerify(function () { return dialogOf(toolBarB) !== null })
            verify(dialogOf(toolBarA) === null, "the other editor shows no dialog")
            compare(dialogOf(toolBarB).kpEditorId, 101)
            scene.clearCalls()
            dialogOf(toolBarB).accept()
            compare(scene.calls()[0], "clearKeys(101, true, true)")
            scene.setClearWindowVisible(false)
            tryVerify(function () { return dialogOf(toolBarB) === null })
        }

        function test_port_selector_search_and_choice() {
            portWindow.open()
            const field = findChild(portWindow, "portSearchField")
            const list = findChild(portWindow, "portList")
            tryCompare(list, "count", 4)
            compare(list.currentIndex, 0, "the shown port's row is current")
            field.text = "CAM2"
            tryCompare(list, "count", 1)
            compare(list.currentIndex, 0, "a single row becomes current")
            portWindow.choose()
            compare(scene.calls(), ["portRequest(2, 100)"])
            verify(!portWindow.opened)
            compare(field.text, "", "the search is cleared")
            scene.clearCalls()
            portWindow.open()
            field.text = "STUD"
            tryCompare(list, "count", 1)
            portWindow.choose()
            compare(scene.calls(), [], "the shown port is not requested again")
            verify(!portWindow.opened)
        }
    }
}
