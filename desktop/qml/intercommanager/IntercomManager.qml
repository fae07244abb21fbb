import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Style 1.0
import App.Entity 1.0
import App.Component 1.0
import "../controls"
import "qrc:/qml/scripts/utility.js" as Utility
import "qrc:/qml/scripts/helpfilePaths.js" as HelpFiles

// The resource finder panel: search field, filter bar and the list of every
// assignable resource of the connected intercom, filtered by matrix and type
// and searched by name or description. Target 0 of the search options.
// Given the keyboard (F12, its dock), it hands it to the item of the panel
// that had it last, at first the search field.
FocusScope {
    id: root
    objectName: "intercomManager"
    readonly property bool focused: focusScope.activeFocus
    property alias focusScopeArea: focusScope
    property var kpeditorList: null
    property bool dockWidgetFocus: false
    property alias searchField: searchField
    property alias filterMenu: filterMenu
    property alias resourceList: resourceList
    property alias searchProxy: searchProxy
    signal openKeypanelEditor(int portIndex)

    Rectangle { anchors.fill: parent; color: Colors.background }

    RApplicationStateProxy { id: appStateProxy; entityAlias: "appState" }
    RApplicationModelProxy { id: appModelProxy; entityAlias: "appModel" }
    RApplicationSettingsProxy { id: settingsProxy; entityAlias: "applicationSettings" }
    RIntercomDeviceProxy { id: intercomProxy; entityAlias: "activeIntercom" }
    RSearchOptionModelProxy { id: searchOptionProxy; entityAlias: "imSearchOptionModel" }
    RResourceFilterModelProxy { id: resourceFilterProxy; entityAlias: "imResourceFilterModel" }
    RMatrixFilterModelProxy { id: matrixFilterProxy; entityAlias: "imResourceMatrixModel" }

    readonly property bool typeFiltersOn: resourceFilterProxy.areFiltersActive

    function setSearchFocus() {
        if (!focusScope.activeFocus)
            focusScope.forceActiveFocus()
        searchField.textInput.forceActiveFocus()
    }
    // The main window's search button focuses the panel's search field.
    function focusSearchField() { setSearchFocus() }

    onDockWidgetFocusChanged: if (dockWidgetFocus) focusScope.forceActiveFocus()

    MatrixFilterProxyModel {
        id: matrixProxy
        sourceModel: appStateProxy.intercomManagerItemViewModels
        isFilterActive: matrixFilterProxy.isFilterActive
        matrixIndexList: matrixFilterProxy.matrixIndexList
    }
    AssignableResourceFilterProxyModel {
        id: typeProxy
        sourceModel: matrixProxy
        areFiltersActive: root.typeFiltersOn
        isP2P: root.typeFiltersOn && resourceFilterProxy.isPointToPointFilterActive
        isPL: root.typeFiltersOn && resourceFilterProxy.isPartyLineFilterActive
        isIFB: root.typeFiltersOn && resourceFilterProxy.isIFBFilterActive
        isIFB_SL: root.typeFiltersOn && resourceFilterProxy.isIFBSpecialListFilterActive
        isSL: root.typeFiltersOn && resourceFilterProxy.isSpecialListFilterActive
        isRY: root.typeFiltersOn && resourceFilterProxy.isRelayFilterActive
        isISO: root.typeFiltersOn && resourceFilterProxy.isISOFilterActive
        isUR: root.typeFiltersOn && resourceFilterProxy.isUserResourceFilterActive
        // Special functions and resources that cannot be assigned never show here.
        isSPCL: false
    }
    AssignableResourceSearchProxyModel {
        id: searchProxy
        sourceModel: typeProxy
        searchQuery: searchField.text
        alphaFormat: appModelProxy.applicationAlphaLength
        isCaseSensitive: searchOptionProxy.isMatchCaseActive
        isMatchWholeWord: searchOptionProxy.isWholeWordActive
        isInvertedMatch: searchOptionProxy.isExcludeMatchesActive
        minSearchLength: 0
        isDescriptionSearchEnabled: true
        isDescriptionExSearchEnabled: intercomProxy.usesSecondaryDescriptions
        isInputAlphasEnabled: intercomProxy.isInputAlphaEnabled
        showAllAlphas: true
        matrixSortOrder: Qt.AscendingOrder
        roleSortOrder: Qt.AscendingOrder
        keyIndexSortOrder: Qt.AscendingOrder
        sortByChanged: false
        sortByAlpha: settingsProxy.isSortedByAlpha
    }
    // The manager's list asks for a re-sort after a batch of changes; a running
    // drag keeps its rows where they are.
    Connections {
        target: appStateProxy.intercomManagerItemViewModels
        ignoreUnknownSignals: true
        function onResort() {
            if (resourceList.isDragging)
                return
            resourceList.isResorting = true
            typeProxy.invalidate()
            searchProxy.sortList()
            resourceList.isResorting = false
        }
    }

    FocusScope {
        id: focusScope
        anchors.fill: parent
        focus: true
        onActiveFocusChanged: if (activeFocus) appActions.setCurrentWidgetFocus(0)

        Keys.onPressed: function (event) {
            const control = (event.modifiers & Qt.ControlModifier) !== 0
            const shift = (event.modifiers & Qt.ShiftModifier) !== 0
            // The panel loads with the main window, before the window is
            // published: it is read when a key comes.
            const isMac = window.isMac
            if (event.key === Qt.Key_M && (event.modifiers & Qt.AltModifier)) {
                window.intercomManagerDock.toggleMaximized()
                event.accepted = true
            } else if (event.key === Qt.Key_F && control) {
                root.setSearchFocus()
                event.accepted = true
            } else if (event.key === Qt.Key_Down && searchField.textInput.activeFocus) {
                // Down from the search goes on to its results, as Down in
                // the list from no row takes the first one.
                resourceList.enterByKeyboard()
                event.accepted = true
            } else if ((event.key === Qt.Key_F1 && !isMac) || (isMac && control && shift && event.key === Qt.Key_H)) {
                HelpFiles.openIntercomManagerHelpFile()
                event.accepted = true
            } else {
                Utility.HandleCommonKeyPressEvent(event, window)
            }
        }

        // A click anywhere gives the panel the focus; the click goes on to the item below.
        MouseArea {
            anchors.fill: parent
            propagateComposedEvents: true
            onPressed: function (mouse) { if (!focusScope.activeFocus) focusScope.forceActiveFocus(); mouse.accepted = false }
        }

        Column {
            anchors.fill: parent
            SearchField {
                id: searchField
                objectName: "imSearchField"
                width: parent.width
                height: 50
                isAdvancedSearch: false
                searchModel: searchOptionProxy
                searchTerms: appStateProxy.resourceSearchTerms
                // (Its text field holds the panel's focus at first.)
            }
            FilterMenu {
                id: filterMenu
                objectName: "imFilterMenu"
                width: parent.width
                height: 40
                isAdvancedSearch: 0
                resourceModel: resourceFilterProxy
                matrixModel: matrixFilterProxy
                stateModel: appStateProxy
                intercom: intercomProxy
                application: appModelProxy
            }
            ResourceListView {
                id: resourceList
                objectName: "imResourceList"
                width: parent.width
                height: parent.height - searchField.height - filterMenu.height
                model: searchProxy
                parentHasFocus: root.focused
                isAdvancedSearch: false
                isSortedByAlpha: settingsProxy.isSortedByAlpha
                alphaLength: appModelProxy.applicationAlphaLength
                stateModel: appStateProxy
                appModelObject: appModelProxy
                intercom: intercomProxy
                onSortAlphaToggle: {
                    searchProxy.sortByAlpha = !searchProxy.sortByAlpha
                    isSortedByAlpha = !isSortedByAlpha
                }
                onSortChangedToggle: searchProxy.sortByChanged = !searchProxy.sortByChanged
                onOpenKeypanelEditor: function (portIndex) { root.openKeypanelEditor(portIndex) }
                Component.onCompleted: searchProxy.sortList()
            }
        }
    }
}
