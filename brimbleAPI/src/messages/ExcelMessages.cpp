#include "ExcelMessages.h"

#include "FieldIO.h"

namespace BrimbleMessages {

DuplicateAlphaCheckRequest::DuplicateAlphaCheckRequest()
    : ZorvanMessage(BrimbleAPI::MessageTypes::DuplicateAlphaCheckRequest)
{
}
ORVEL_MESSAGE_FIELD_IO(DuplicateAlphaCheckRequest, ZorvanMessage)

DuplicateAlphaCheckResponse::DuplicateAlphaCheckResponse()
    : ZorvanMessage(BrimbleAPI::MessageTypes::DuplicateAlphaCheckResponse)
{
}
DuplicateAlphaCheckResponse::DuplicateAlphaCheckResponse(const DuplicateAlphaCheckRequest& request)
    : ZorvanMessage(BrimbleAPI::MessageTypes::DuplicateAlphaCheckResponse), resource_(request.GetResource())
{
}
ORVEL_MESSAGE_FIELD_IO(DuplicateAlphaCheckResponse, ZorvanMessage)

ImportExcelRequest::ImportExcelRequest() : ZorvanMessage(BrimbleAPI::MessageTypes::ImportExcelRequest) {}
ORVEL_MESSAGE_FIELD_IO(ImportExcelRequest, ZorvanMessage)

ExportExcelResponse::ExportExcelResponse() : ZorvanMessage(BrimbleAPI::MessageTypes::ExportExcelResponse) {}
ORVEL_MESSAGE_FIELD_IO(ExportExcelResponse, ZorvanMessage)

} // namespace BrimbleMessages
