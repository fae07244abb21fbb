import QtQuick
import App.Component 1.0
import "../controls"
import "qrc:/qml/scripts/helpfilePaths.js" as HelpPaths

// Quick assign of a port editor key block: the assignable resources that the
// key's panel type, side, level and parent level allow, searched by name.
QuickSearch {
    id: root
    property string portViewModelId: ""
    property int keyLevel: 0
    property int parentRole: -1
    property bool isLeaveListenActiveSupported: false
    property int effectiveKeyPanelType: 0
    property var parentItem: null
    property int keyIndex: 0

    readonly property var stateModel: appState

    useInputAlpha: !isTalkKey
    listModel: searchModel
    onListenFilterActive: listenFilter.active = false
    onHelpFile: HelpPaths.openKeypanelEditorHelpFile()

    DeviceTypeKeyAssignmentFilterProxyModel {
        id: deviceFilter
        sourceModel: root.stateModel.intercomManagerItemViewModels
        keypanelEffectiveDeviceType: root.effectiveKeyPanelType
        isTalkKey: root.isTalkKey
    }
    ListenKeyAssignmentFilterProxyModel {
        id: listenFilter
        sourceModel: deviceFilter
        active: !root.isTalkKey
    }
    AssignableResourceFilterProxyModel {
        id: roleFilter
        sourceModel: listenFilter
        areFiltersActive: false
    }
    KeyAssignmentFilterProxyModel {
        id: levelFilter
        sourceModel: roleFilter
        keyIndex: root.keyIndex
        keyLevel: root.keyLevel
        isTalkKey: root.isTalkKey
        parentRole: root.parentRole
        isLeaveListenActiveSupported: root.isLeaveListenActiveSupported
    }
    AssignableResourceSearchProxyModel {
        id: searchModel
        sourceModel: levelFilter
        searchQuery: root.searchBarText
        alphaFormat: root.finalAlphaLength
        isCaseSensitive: false
        isMatchWholeWord: false
        isInvertedMatch: false
        searchByPortNumber: false
        minSearchLength: 0
        isDescriptionSearchEnabled: false
        isInputAlphasEnabled: !!root.intercom && !!root.intercom.isInputAlphaEnabled
        showInputAlphas: !root.isTalkKey
        showAllAlphas: false
        sortByChanged: false
        sortByAlpha: false
        isTalkKey: root.isTalkKey
        onSourceModelChanged: sortList()
        Component.onCompleted: sortList()
    }
}
