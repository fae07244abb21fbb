// Opens the pages of the help with the system's handler for URLs. Reads the
// root-context property helpPath (the help folder, ending in "/").

function openHelpPage(page) {
    Qt.openUrlExternally(helpPath + page)
}

function openHelpFile() { openHelpPage("index.html") }
function openIntercomManagerHelpFile() { openHelpPage("intercom_manager.html") }
function openKeypanelEditorHelpFile() { openHelpPage("keypanel_editor.html") }
function openPropertyEditorHelpFile() { openHelpPage("property_editor.html") }
function openMainWindowHelpFile() { openHelpPage("main_window.html") }
function openIFBSpecialListEditorHelpFile() { openHelpPage("IFB_SL_Editor.html") }
function openIFBEditorHelpFile() { openHelpPage("IFB_Editor.html") }
function openSpecialListEditorHelpFile() { openHelpPage("Special_List_editor.html") }
function openPartyLineEditorHelpFile() { openHelpPage("PL_editor.html") }
function openAssignmentGroupEditorHelpFile() { openHelpPage("assignment_group_editor.html") }
function openFrameLicensingHelpFile() { openHelpPage("frame_licensing_overview.html") }
function openFrameMappingHelpFile() { openHelpPage("frame_mapping.html") }
function openIntercomConfigurationHelpFile() { openHelpPage("Intercom_configuration_window.html") }
function openPortAllocationHelpFile() { openHelpPage("port_allocation.html") }
function openApplicationSettingsHelpFile() { openHelpPage("application_settings_screen.html") }
function openIntercomNameHelpFile() { openHelpPage("edit_intercom_name_widow.html") }
function openDeviceFirmwareHelpFile() { openHelpPage("device_firmware.html") }
function openNameEditorHelpFile() { openHelpPage("names_editor.html") }
function openWorkspacesHelpFile() { openHelpPage("work_spaces.html") }
