import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import QtQuick.Layouts
import "../controls"
import "../dialogs"
import "../scripts/helpfilePaths.js" as Help

// Counts and options of the connected intercom: every edit is a pending change
// on the bridge; Apply only after a passing test; any other way out clears the
// pending configuration.
ZorvanDialog {
    id: root
    // Apply restarts the intercom: never the Return default.
    objectName: "intercomConfigurationDialog"
    title: qsTr("Intercom Configuration (Local)")
    dialogWidth: 800
    dialogHeight: 480

    RIntercomConfigurationModelProxy { id: cfg; entityAlias: "intercomConfigurationModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    RApplicationStateProxy { id: appState; entityAlias: "appState" }

    function dispatch(object, method) {
        object[method].apply(object, Array.prototype.slice.call(arguments, 2))
    }
    function closeAs(applied) {
        if (!applied)
            dispatch(intercomConfigurationActions, "clearConfigurationChanges")
        tabs.currentIndex = 0
        close()
    }
    function onClose() { closeAs(false) }
    onEscapePressed: closeAs(false)
    onHelpFilePressed: Help.openIntercomConfigurationHelpFile()

    Connections {
        target: activeIntercom
        function onIntercomStatusChanged() {
            console.log("Intercom Configuration Dialog: onIntercomStatusChanged")
            if (root.opened && activeIntercom.intercomStatus !== 4)
                root.closeAs(false)
        }
    }

    IntercomResizingResultsDialog { id: results }
    ApplySettingsDialog {
        id: confirmation
        followsFlag: false
        onApplySettings: {
            confirmation.close()
            root.dispatch(intercomConfigurationActions, "applyConfigurationChanges")
            root.closeAs(true)
        }
    }

    // Tab walks Test, Apply (when it can be chosen), Cancel, the tab button
    // of the page not shown, then the shown page and back to Test; the tab
    // button of the shown page leads to the other one.
    readonly property Item shownTab: tabs.currentIndex === 0 ? configurationTab : optionsTab
    readonly property Item otherTab: tabs.currentIndex === 0 ? optionsTab : configurationTab
    readonly property Item shownPage: tabs.currentIndex === 0 ? configurationView : optionsView
    function moveTo(item, forward) { item.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason) }
    function tabFrom(tab) { moveTo(tab === shownTab ? otherTab : shownPage.firstItem, true) }

    innerContent: Item {
        anchors.fill: parent
        TabBar {
            id: tabs
            objectName: "configurationTabs"
            anchors { left: parent.left; top: parent.top; margins: 8 }
            width: 260
            TabButton {
                id: configurationTab
                objectName: "configurationTab"
                text: qsTr("Configuration") + (cfg.hasConfigurationChanged ? " \u2022" : "")
                Keys.onTabPressed: root.tabFrom(configurationTab)
                Keys.onBacktabPressed: root.moveTo(cancelButton, false)
                FocusMark { shown: configurationTab.activeFocus }
            }
            TabButton {
                id: optionsTab
                objectName: "optionsTab"
                text: qsTr("Options") + (cfg.hasOptionsChanged ? " \u2022" : "")
                Keys.onTabPressed: root.tabFrom(optionsTab)
                Keys.onBacktabPressed: root.moveTo(cancelButton, false)
                FocusMark { shown: optionsTab.activeFocus }
            }
        }
        StackLayout {
            anchors { left: parent.left; right: parent.right; top: tabs.bottom; bottom: parent.bottom }
            currentIndex: tabs.currentIndex
            IntercomConfigurationView {
                id: configurationView
                matrixResources: appState.matrixResources
                enteredFrom: root.otherTab
                leftTo: testButton
            }
            IntercomOptionsView {
                id: optionsView
                enteredFrom: root.otherTab
                leftTo: testButton
            }
        }
    }
    toolbar: Item {
        anchors.fill: parent
        // A grey Apply says what it waits for.
        Text {
            objectName: "applyBlockedText"
            anchors { left: parent.left; leftMargin: 12; right: buttons.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            visible: !cfg.isValidConfiguration
            text: cfg.isTestPending ? qsTr("Apply waits for the test's result.")
                : (cfg.testResult !== 0 && cfg.testResult !== 5 ? qsTr("Apply is disabled: the last test failed. Change the configuration and test again.")
                                                                : qsTr("Apply is enabled once Test has passed."))
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Fonts.control
            color: Style.textColor.normal
        }
        Row {
            id: buttons
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            spacing: 8
            ToolbarButton {
                id: testButton; objectName: "testButton"
                width: 80; height: 26; contentText: qsTr("Test")
                Keys.onTabPressed: root.moveTo(applyButton.enabled ? applyButton : cancelButton, true)
                Keys.onBacktabPressed: root.moveTo(root.shownPage.lastItem, false)
                onClicked: { console.log("Test button clicked"); results.open() }
            }
            ToolbarButton {
                id: applyButton; objectName: "applyButton"
                width: 80; height: 26; contentText: qsTr("Apply"); important: true
                enabled: cfg.isValidConfiguration
                Keys.onTabPressed: root.moveTo(cancelButton, true)
                Keys.onBacktabPressed: root.moveTo(testButton, false)
                onClicked: { console.log("Apply button clicked"); confirmation.open() }
            }
            ToolbarButton {
                id: cancelButton; objectName: "cancelButton"
                width: 80; height: 26; contentText: qsTr("Cancel")
                Keys.onTabPressed: root.moveTo(root.otherTab, true)
                Keys.onBacktabPressed: root.moveTo(applyButton.enabled ? applyButton : testButton, false)
                onClicked: root.closeAs(false)
            }
        }
    }
}
