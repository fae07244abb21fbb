/*
 * Logs each call to clear pending change marks and clears none, so the marks on the entities
 * outlast the call. All these methods take the same action type, which is why the log line carries
 * the method's name: the type alone would not tell which editor was meant.
 */
#include "handlers/ApiActionHandler.h"

#include <QDebug>

// Answers whose handling is still to come: received and dropped.

namespace zorvan_desktopclient {

namespace {

// Expects a name that tells the callers apart, as nothing else goes into the line.
void dropped(const char* action)
{
    qDebug() << "Not handled yet, dropped:" << action;
}

} // namespace

// The response is not read, so a failed change and an accepted one end the same way here.
void ApiActionHandler::ClearPartyLinePendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction&) const
{
    dropped("ClearPartyLinePendingChangeUiIndicators");
}

void ApiActionHandler::ClearIfbPendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction&) const
{
    dropped("ClearIfbPendingChangeUiIndicators");
}

void ApiActionHandler::ClearSpecialListPendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction&) const
{
    dropped("ClearSpecialListPendingChangeUiIndicators");
}

void ApiActionHandler::ClearAssignmentGroupPendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction&) const
{
    dropped("ClearAssignmentGroupPendingChangeUiIndicators");
}

void ApiActionHandler::ClearIFBSpecialListPendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction&) const
{
    dropped("ClearIFBSpecialListPendingChangeUiIndicators");
}

void ApiActionHandler::ClearNamesEditorPendingChangeUiIndicators(const BrimbleApiClient::ChangeResponseAction&) const
{
    dropped("ClearNamesEditorPendingChangeUiIndicators");
}

} // namespace zorvan_desktopclient
