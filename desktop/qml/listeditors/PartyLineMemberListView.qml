import QtQuick

// The permanent members of a party line: member rows with the talk and listen
// button; Alt+L and Alt+T toggle the current member's flags.
MemberListView {
    id: root
    isPartyLine: true
    onToggleListener: (port, value) => partyLineEditorActions.setPartyLineMemberListener(port, value)
    onToggleTalker: (port, value) => partyLineEditorActions.setPartyLineMemberTalker(port, value)
}
