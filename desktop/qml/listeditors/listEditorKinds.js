.pragma library
// What the four member-list editor windows do differently, by the resource
// type that names their lists; the documents read every difference here.

var kinds = {
    3: { widgetId: 5, shortName: "SL", activeList: "activeSL", vms: "specialListEditorVms", dock: "specialListEditorDock",
         helpPage: "Special_List_editor.html", countProperty: "specialListCount",
         upDownToolTip: "Switch to previous/next Special List.", buttonToolTip: "Open Special List in editor",
         searchPlaceholder: "Search SLs", pendingCountToolTip: "Number of pending changes to this Special List",
         resetToolTip: "Clear pending changes to this Special List",
         sendToolTip: "Send all pending Special List changes to the intercom",
         clearTitle: "CLEAR SPECIAL LIST", clearToolTip: "Removes all members", copyRole: 0, allowedRoles: [0],
         searchToolTip: "Search for a member.", searchHeadline: "CTRL + F",
         pendingAlwaysShown: false, toolBarEditor: 3 },
    1: { widgetId: 2, shortName: "PL", activeList: "activePL", vms: "partyLineEditorVms", dock: "partyLineEditorDock",
         helpPage: "PL_editor.html", countProperty: "partyLineCount",
         upDownToolTip: "Switch to previous/next party line.", buttonToolTip: "Open party line in editor",
         searchPlaceholder: "Search PLs", pendingCountToolTip: "Number of pending changes to this party line",
         resetToolTip: "Clear pending changes to this party line",
         sendToolTip: "Send all pending party line changes to the intercom",
         clearTitle: "CLEAR PARTYLINE", clearToolTip: "Remove all permanent members from this party line",
         copyRole: 0, allowedRoles: [0], searchToolTip: "Search for a party line member.", searchHeadline: "CTRL+F",
         pendingAlwaysShown: true, toolBarEditor: 1 },
    14: { widgetId: 4, shortName: "IFB SL", activeList: "activeIfbSl", vms: "ifbSpecialListEditorVms", dock: "ifbSpecialListEditorDock",
          helpPage: "IFB_SL_Editor.html", countProperty: "ifbSpecialListCount",
          upDownToolTip: "Switch to previous/next IFB Special List.", buttonToolTip: "Open IFB Special List in editor",
          searchPlaceholder: "Search ILs", pendingCountToolTip: "Number of pending changes to this IFB Special List",
          resetToolTip: "Clear pending changes to this IFB Special List",
          sendToolTip: "Send all pending IFB Special List changes to the intercom.",
          clearTitle: "CLEAR IFB SPECIAL LIST", clearToolTip: "Removes all members", copyRole: 2, allowedRoles: [2],
          searchToolTip: "Search for a member.", searchHeadline: "CTRL + F",
          pendingAlwaysShown: true, toolBarEditor: 14 },
    13: { widgetId: 9, shortName: "AGRP", activeList: "activeAGRP", vms: "assignmentGroupEditorVms", dock: "assignmentGroupEditorDock",
          helpPage: "assignment_group_editor.html", countProperty: "assignmentGroupCount",
          upDownToolTip: "Switch to previous/next Assignment Group.", buttonToolTip: "Open Assignment Group in editor",
          searchPlaceholder: "Search AGRPs", pendingCountToolTip: "Number of pending changes to this Assignment Group ",
          resetToolTip: "Clear pending changes to this Assignment Group ",
          sendToolTip: "Send all pending Assignment Group changes to the intercom",
          clearTitle: "CLEAR ASSIGNMENT GROUP", clearToolTip: "Removes all members", copyRole: 0, allowedRoles: [0],
          searchToolTip: "Search for a member.", searchHeadline: "CTRL + F",
          pendingAlwaysShown: false, toolBarEditor: 3 }
}

function of(resourceType) { return kinds[resourceType] }

function clearDialogTitle(role) {
    var kind = kinds[role]
    return kind ? kind.clearTitle : "CLEAR LIST"
}

// Relay slots: actions and the bridge number them 0 to 3, the special list
// entity holds them as relayIndex1 to relayIndex4. The one conversion.
function relaySlot(list, relayIndex) {
    return list && relayIndex >= 0 && relayIndex < 4 ? list["relayIndex" + (relayIndex + 1)] : null
}
function relaySlotChanged(list, relayIndex) {
    return list && relayIndex >= 0 && relayIndex < 4 ? list["isRelayIndex" + (relayIndex + 1) + "_changed"] : false
}

// "No Assignment": the special function resource number 1.
function isNoAssignment(role, index) { return role === 6 && index === 1 }

function contains(list, value) {
    for (var i = 0; i < list.length; ++i)
        if (list[i] === value)
            return true
    return false
}
