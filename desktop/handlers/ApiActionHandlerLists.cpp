/*
 * Writes the name of an arriving action to the debug log and leaves the entities untouched. The
 * handlers leave their parameter unnamed, so nothing of the message is read, and they share one
 * helper for the log line. What the views show for these subjects therefore stays as it was before
 * the action came.
 */
#include "handlers/ApiActionHandler.h"

#include <QDebug>

// Party line change responses, special lists, assignment groups, colours,
// keypanel firmware, Excel export, configuration files, merge and duplicate
// checks: received and dropped until their handling lands in this file.

namespace zorvan_desktopclient {

namespace {

// The unnamed namespace keeps this helper local, so another source file can define one of the same
// name without a clash at link time.
void dropped(const char* action)
{
    qDebug() << "Not handled yet, dropped:" << action;
}

} // namespace

// Party line entities keep their values here, even if the bridge reports new ones.
void ApiActionHandler::process(const BrimbleApiClient::PartyLineUpdateAction&) const
{
    dropped("PartyLineUpdateAction");
}

void ApiActionHandler::process(const BrimbleApiClient::PartyLineChangeResponseAction&) const
{
    dropped("PartyLineChangeResponseAction");
}

void ApiActionHandler::process(const BrimbleApiClient::SpecialListResponseAction&) const
{
    dropped("SpecialListResponseAction");
}

void ApiActionHandler::process(const BrimbleApiClient::SpecialListUpdateAction&) const
{
    dropped("SpecialListUpdateAction");
}

void ApiActionHandler::process(const BrimbleApiClient::SpecialListChangeResponseAction&) const
{
    dropped("SpecialListChangeResponseAction");
}

void ApiActionHandler::process(const BrimbleApiClient::AssignmentGroupResponseAction&) const
{
    dropped("AssignmentGroupResponseAction");
}

void ApiActionHandler::process(const BrimbleApiClient::AssignmentGroupUpdateAction&) const
{
    dropped("AssignmentGroupUpdateAction");
}

void ApiActionHandler::process(const BrimbleApiClient::AssignmentGroupChangeResponseAction&) const
{
    dropped("AssignmentGroupChangeResponseAction");
}

// Colours sent by the bridge are not stored, so a later reader finds none from this handler.
void ApiActionHandler::process(const BrimbleApiClient::ColorsResponseAction&) const
{
    dropped("ColorsResponseAction");
}

void ApiActionHandler::process(const BrimbleApiClient::ColorsUpdateAction&) const
{
    dropped("ColorsUpdateAction");
}

void ApiActionHandler::process(const BrimbleApiClient::KeyPanelFirmwareResponseAction&) const
{
    dropped("KeyPanelFirmwareResponseAction");
}

void ApiActionHandler::process(const BrimbleApiClient::KeyPanelFirmwareUpdateAction&) const
{
    dropped("KeyPanelFirmwareUpdateAction");
}

// The logged text follows the spelling of the type, so that one search finds both.
void ApiActionHandler::process(const BrimbleApiClient::ExportExcelResposeAction&) const
{
    dropped("ExportExcelResposeAction");
}

void ApiActionHandler::process(const BrimbleApiClient::OpenFileResponseAction&) const
{
    dropped("OpenFileResponseAction");
}

void ApiActionHandler::process(const BrimbleApiClient::SaveFileResponseAction&) const
{
    dropped("SaveFileResponseAction");
}

void ApiActionHandler::process(const BrimbleApiClient::MergeFileResponseAction&) const
{
    dropped("MergeFileResponseAction");
}

// The outcome of the check is not read, so this handler reports neither a duplicate nor its
// absence.
void ApiActionHandler::process(const BrimbleApiClient::DuplicateAlphaCheckResponseAction&) const
{
    dropped("DuplicateAlphaCheckResponseAction");
}

} // namespace zorvan_desktopclient
