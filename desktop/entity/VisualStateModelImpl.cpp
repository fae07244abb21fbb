#include "VisualStateModel.h"

namespace zorvan_desktopclient {

// Kind and title first: the window shows its new kind with its new text.
void VisualStateModel::showBridgeMessage(const QString& text, bool notice, const QString& title)
{
    setIsBridgeMessageNotice(notice);
    setBridgeMessageTitle(title);
    setBridgeMessageText(text);
    setIsBridgeMessageWindowVisible(true);
}

} // namespace zorvan_desktopclient
