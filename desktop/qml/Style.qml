pragma Singleton
import QtQuick
import App.Colors 1.0

// The colour roles documents use, each bound to a palette colour; grouped
// roles are sub-objects (Style.textColor.hovered).
QtObject {
    // Shell sizes of the main window.
    readonly property int windowWidth: 1280
    readonly property int windowHeight: 800
    readonly property int minimumWindowWidth: 800
    readonly property int minimumWindowHeight: 500
    readonly property int margin: 12
    readonly property int headerHeight: 44

    readonly property int miniumDialogVisibility: 2000
    // How long a wait lasts before its notice (connecting, opening a file) comes up.
    readonly property int waitNoticeAfter: 400
    // The smallest widths of the editor docks: what their header and tool
    // rows need (the properties editor's is given), and the size the names
    // editor floats at when first shown (its tool bar is 960 wide).
    readonly property QtObject docks: QtObject {
        readonly property int intercomManagerWidth: 320
        readonly property int propertiesWidth: 220
        readonly property int listEditorWidth: 400
        readonly property int namesEditorWidth: 640
        readonly property size namesEditorFloating: Qt.size(1200, 720)
        readonly property int height: 200
    }
    readonly property color outlineColor: Colors.gray09
    readonly property color screenColor: Colors.gray07
    readonly property color widgetColor: Colors.gray05
    readonly property color appBarColor: Colors.gray09
    readonly property color listBackgroundColor: Colors.bgList
    readonly property color windowBackgroundColor: Colors.bgWindows
    readonly property color dialogBackgroundColor: Colors.bgDialog
    readonly property color menuBackgroundColor: Colors.bgMenu
    readonly property color headerBackgroundColor: Colors.bgWindows
    readonly property color menuDividerColor: Colors.grey_text_4
    readonly property color listHeaderColor: Colors.listTableHeaderBG
    readonly property color listViewSeperatorColor: Colors.black
    readonly property color listTableHeaderBackgroundColor: Colors.listTableHeaderBG
    readonly property color listBorderColor: Colors.tabsUnselected
    readonly property color statusBackgroundColor: Colors.light_black_111
    readonly property color portEditorMainHeaderButtonBackgroundColor: Colors.bgList
    readonly property color kpLabelColor: Colors.bgKPLabel
    readonly property color brandColor: Colors.orvelColor
    readonly property color scrollbarColor: Colors.bgWindows
    readonly property color scrollbarBackgroundColor: Colors.bgList
    readonly property color scrollbarBorderColor: Colors.black
    readonly property color updateColor: Colors.yellow
    readonly property color pendingChangesColor: Colors.pendingChanges
    readonly property color goodStatusColor: Colors.green
    readonly property color statusSeperatorColor: Colors.blue_top_border_windows
    readonly property color specialPortStatusColor: Colors.warning_dark
    readonly property color warningColor: Colors.warning_low_contrast
    readonly property color warningDarkColor: Colors.warning_dark
    readonly property color discardChangesRedColor: Colors.discardChangesRed
    readonly property color acceptChangesGreenColor: Colors.green_ok
    readonly property color defaultControlColor: Colors.grey_text_4
    readonly property color darkControlColor: Colors.bgList
    readonly property color unselectedControlColor: Colors.tabsUnselected
    readonly property color disabledControlColor: Colors.listTableHeaderBG
    readonly property color selectionColor: Colors.mouseOver
    readonly property color selectionBorderColor: Colors.yellow
    readonly property color listSelectionColor: Colors.listSelection
    readonly property color enabledColor: Colors.selectionOn
    readonly property color hoverColor: Colors.mouseOver
    readonly property color hoverBorderColor: Colors.blue_top_border_windows
    readonly property color changedColor: Colors.yellow
    readonly property color focusedColor: Colors.orvelColor
    // The keyboard focus frame: a light ring between two dark ones, so that
    // one of them stands out on whatever it is drawn over (a dark panel, a
    // lit control, a key in the intercom's colours).
    readonly property color focusFrameColor: Colors.white
    readonly property color focusHaloColor: Colors.black
    readonly property color removeColor: Colors.redA03
    readonly property color greenLED: Colors.green
    readonly property color redLED: Colors.red_error
    readonly property color greyLED: Colors.grey_text_4
    readonly property color systemMessageBackground: Colors.tabsUnselected
    readonly property color systemMessageSolutionText: Colors.solutionHint
    readonly property color connectionSuccessfulText: Colors.solutionHint
    readonly property color connectionUnsuccessfulText: Colors.warning_text
    readonly property color rubberband: Colors.rubberbandColor
    readonly property color keyDefaultBackgroundColor: Colors.grey_text_5
    readonly property color keyBlockHotSpotColor: Colors.keyBlockHotSpot
    readonly property color defaultTooltipBackground: Colors.bgTooltip
    readonly property color defaultTooltipText: Colors.tooltip_text
    readonly property color defaultTooltipIcon: Colors.tooltip_text
    readonly property color errorTooltipBackground: Colors.bgTooltip
    readonly property color errorTooltipText: Colors.tooltip_text
    readonly property color errorTooltipIcon: Colors.red_error
    readonly property color warningTooltipBackground: Colors.warning_dark
    readonly property color warningTooltipText: Colors.white
    readonly property color warningTooltipIcon: Colors.white
    readonly property color tooltipBorder: Colors.bgTooltip
    readonly property QtObject textColor: QtObject {
        readonly property color highlighted: Colors.grey_text_1
        readonly property color normal: Colors.grey_text_2
        readonly property color lessImportant: Colors.grey_text_3b
        // grey_text_4 reads at about 2:1 in the fields.
        readonly property color placeholder: Colors.grey_text_3
        readonly property color disabled: Colors.grey_text_5
        readonly property color dialogTitle: Colors.grey_text_5
        readonly property color hovered: Colors.white
        readonly property color active: Colors.yellow
        readonly property color description: Colors.blue_text_descriptions
        readonly property color selectionOn: Colors.selectionOn
        readonly property color toolTip: Colors.tooltip_text
        readonly property color warning: Colors.warning_text
        // Errors and warning signs in dialogs (red_error reads at 2.6:1 there).
        readonly property color error: Colors.warning_text
    }
    // The bands of a usage figure (memory, name storage): the mark beside a
    // figure is drawn in the band's colour, the figure in a text colour of the
    // same hue that reads on the dialogs (the band colours read at under 3:1).
    readonly property QtObject usage: QtObject {
        readonly property color success: Colors.solutionHint
        readonly property color caution: Colors.warning_dark
        readonly property color failure: Colors.red_error
        readonly property color successText: Colors.solutionHint
        readonly property color cautionText: Colors.warning_text
        readonly property color failureText: Colors.error_text
    }
    readonly property QtObject dialogs: QtObject {
        readonly property color background: Colors.bgWindows
        readonly property color dialogBackground: Colors.bgDialog
        readonly property color toolbar: Colors.listTableHeaderBG
        readonly property color borderColor: Colors.grey_text_4
        readonly property color modalOverlay: Colors.modalOverlay
        readonly property color contentArea: Colors.dialogContentArea
        readonly property color seperator: Colors.black
        readonly property color greySeperator: Colors.grey_text_5
        readonly property color titleBarBackground: Colors.grey_text_5
        readonly property color headerBarBackground: Colors.bgList
        readonly property color radioButtonOff: Colors.grey_text_3
        readonly property color radioButtonOn: Colors.selectionOn
    }
    readonly property QtObject mainHeader: QtObject {
        readonly property color messageCloseButton: Colors.grey_text_5
        readonly property color messageCloseButtonDisabled: Colors.bgList
        readonly property color seperator: Colors.headerSeperatorColor
    }
    readonly property QtObject gainColor: QtObject {
        readonly property color basic: Colors.bgWindows
        readonly property color green: Colors.solutionHint
        readonly property color yellow: Colors.yellow
        readonly property color orange: Colors.orange1
        readonly property color red: Colors.warning_low_contrast
    }
    readonly property QtObject dockWidgets: QtObject {
        readonly property color groupBorder: Colors.black
        readonly property color header: Colors.bgWindows
        readonly property color headerHovered: Colors.bgHeader
        readonly property color tabBar: Colors.bgWindows
        readonly property color activeTab: Colors.gray05
        readonly property color focusedTab: Colors.orvelColor
        readonly property color hoveredTab: Colors.mouseOver
        readonly property color defaultTab: Colors.tabsUnselected
        readonly property color floatingWindowBorder: Colors.black
        readonly property color separator: Colors.bgWindows
    }
    readonly property QtObject setupPage: QtObject {
        readonly property color activeBackground: Colors.tabsUnselected
        readonly property color inactiveBackground: Colors.bgList
        readonly property color activePageBackground: Colors.bgList
        readonly property color inactivePageBackground: Colors.black
    }
    readonly property QtObject panelView: QtObject {
        readonly property color background: Colors.bgKPLabel
        readonly property color borderColor: Colors.grey_text_4
        readonly property color panelBackground: Colors.light_black_111
        readonly property color panelSelectionBorder: Colors.selectionOn
        readonly property color panelSelectionBackground: Colors.buttonOnBgGreen
        readonly property color panelSelectionTextBackground: Colors.tabsUnselected
        readonly property color keyRowBorderColor: Colors.grey_text_5
        readonly property color noPageTextColor: Colors.redA02
        readonly property color removeSetupPageButton: Colors.gray10
        readonly property color removeSetupPageBackground: Colors.listTableHeaderBG
        readonly property color keyRowBackgroundColor: Colors.gray11
    }
    readonly property QtObject quickSearch: QtObject {
        readonly property color listHighlight: Colors.mouseOver
        readonly property color listHighlightValid: Colors.selectionOn
    }
    readonly property QtObject propertyEditor: QtObject {
        readonly property color background: Colors.light_black_111
        readonly property color remoteBackground: Colors.bgWindows
        readonly property color optionBackground: Colors.listTableHeaderBG
        readonly property color popupBackground: Colors.bgDialog
        readonly property color popupToolbar: Colors.listTableHeaderBG
        readonly property color popupBorder: Colors.grey_text_4
        readonly property color seperator: Colors.grey_text_5
        readonly property color remoteSeperator: Colors.grey_text_4
        readonly property color alphaBorder: Colors.grey_text_5
        readonly property color checkboxOff: Colors.peCheckboxOff
        readonly property color deviceImageBackground: Colors.bgList
    }
    readonly property QtObject resourceEditor: QtObject {
        readonly property color background: Colors.bgList
        readonly property color secondaryBackground: Colors.listTableHeaderBG
    }
    readonly property QtObject faderControl: QtObject {
        readonly property color background: Colors.dialogContentArea
        readonly property color borderColor: Colors.black
        readonly property color tickMarkColor: Colors.grey_text_3
        readonly property color labelColor: Colors.grey_text_2
        readonly property color handleBorderColor: Colors.grey_text_3
        readonly property color handleInnerColor: "#688ca7"
        readonly property color handleBarColor: "#d9d9d9"
        readonly property color handleCenterColor: Colors.grey_text_2
        readonly property color trackBarBackgroundColor: Colors.light_black_111
        readonly property color redTrackBarColor: Colors.red_error
        readonly property color yellowTrackBarColor: Colors.yellow
        readonly property color orangeTrackBarColor: Colors.orange1
        readonly property color greenTrackBarColor: Colors.solutionHint
    }
    readonly property QtObject tabControl: QtObject {
        readonly property color upButtonColor: Colors.bgList
        readonly property color downButtonColor: Colors.bgDialog
        readonly property color mouseOverButtonColor: Colors.mouseOver
        readonly property color buttonBorderColor: Colors.mouseOver
    }
    readonly property QtObject intercomConfigurationDialog: QtObject {
        readonly property color darkBackground: Colors.listTableHeaderBG
        readonly property color lightBackground: Colors.bgDialog
        readonly property color frameListDarkBackground: Colors.tabsUnselected
        readonly property color warningColor: Colors.warning_dark
        readonly property color warningLowContrastColor: Colors.warning_low_contrast
        readonly property color redErrorColor: Colors.red_error
        readonly property color dividerColor: Colors.grey_text_4
        readonly property color maximumIndicator: Colors.warning_low_contrast
        readonly property color maximumWarningText: Colors.white
        readonly property color resourceInputBackground: Colors.light_black_111
        readonly property color revertButtonDisabled: Colors.grey_text_5
        readonly property color revertButtonTextDisabled: Colors.grey_text_4
        readonly property color testResultSuccessText: Colors.tooltip_text
        readonly property color testResultGreenPercentColor: Colors.solutionHint
        readonly property color testResultOrangePercentColor: Colors.orange1
        readonly property color testResultRedPercentColor: Colors.red_error
    }
    readonly property QtObject intercomSizeDialog: QtObject {
        readonly property color darkBackground: Colors.listTableHeaderBG
        readonly property color lightBackground: Colors.bgDialog
        readonly property color inputFieldBackground: Colors.bgList
        readonly property color inputFieldError: Colors.red_error
        readonly property color cloudIntercomColor: Colors.cloudColor
    }
    readonly property QtObject resourceEditorListView: QtObject {
        readonly property color mouseHoverBackground: Colors.listTableHeaderBG
        readonly property color mouseHoverBorder: Colors.mouseOver
        readonly property color selectedBackground: Colors.listTableHeaderBG
    }
    readonly property QtObject assignmentGroupEditor: QtObject {
        readonly property color agrpTextColor: Colors.grey_text_6
        readonly property color argpBackgroundColor: Colors.bgList
    }
    readonly property QtObject frameSetup: QtObject {
        readonly property color applyTextColor: Colors.tooltip_text
        readonly property color lightBackground: Colors.bgDialog
        readonly property color frameListViewBodyBackground: Colors.bgList
        readonly property color testTextDialog: Colors.tooltip_text
        readonly property color inputFieldValid: Colors.solutionHint
        readonly property color inputFieldInvalid: Colors.red_error
        readonly property color frameSelection: Colors.grey_text_5
        readonly property color frameIndexSelection: Colors.selectionOn
        readonly property color warningLowContrast: Colors.warning_low_contrast
        readonly property color warningError: Colors.red_error
        readonly property color separatorLine: Colors.grey_text_5
        readonly property color guardBackground: Colors.bgMenu
        readonly property color guardText: Colors.blue_text_descriptions
        readonly property color buttonBackground: Colors.grey_text_5
        readonly property color toolbarButtonBackground: Colors.bgWindows
        readonly property color separatorColor: Colors.black
        readonly property color borderColor: Colors.grey_text_4
    }
    readonly property QtObject applySettingsDialog: QtObject {
        readonly property color backgroundColor: Colors.bgDialog
        readonly property color dialogTextColor: Colors.tooltip_text
        readonly property color dialogRedWarningColor: Colors.red_error
    }
    readonly property QtObject tableViewStyle: QtObject {
        readonly property color baseBackgroundColor: Colors.bgList
        readonly property color alternateBackgroundColor: Colors.listTableHeaderBG
        readonly property color cellSelectionBackgroundColor: Colors.listSelection
        readonly property color rowSelectionBackgroundColor: Colors.mouseOver
        readonly property color baseHeaderBackgroundColor: Colors.listTableHeaderBG
        readonly property color nameHeaderBackgroundColor: Colors.blue01
        readonly property color inputNameHeaderBackgroundColor: Colors.blue02
        readonly property color trunkedNameHeaderBackgroundColor: Colors.green02
    }
    readonly property QtObject workspaces: QtObject {
        readonly property color imPresetColor: Colors.blue_top_border_windows
        readonly property color kpPresetColor: Colors.grey_text_5
        readonly property color pePresetColor: Colors.dialogContentArea
        readonly property color plPresetColor: Colors.grey_text_4
    }
    readonly property QtObject progressBarStyle: QtObject {
        readonly property color backgroundColor: Colors.bgDialog
        readonly property color foregroundColor: Colors.selectionOn
    }
}
