#pragma once

namespace zorvan_desktopclient {

class VisualStateModel;

// Closes the dialogs that only make sense while an intercom is connected
// (intercom name, port allocation, device firmware). Called whenever the
// intercom connection or the bridge goes away, so that no flag keeps a dialog
// of a lost session loaded or reopens it with the next session.
void closeConnectedOnlyDialogs(VisualStateModel* vs);

} // namespace zorvan_desktopclient
