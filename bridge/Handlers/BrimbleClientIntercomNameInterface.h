#pragma once

#include "IBrimbleClientInterface.h"
#include "PocoLogger.h"

#include <memory>

namespace BrimbleMessages {
class ChangeRequest;
class IntercomNameChangeRequest;
class IntercomNameChangeResponse;
class IntercomNameResponse;
namespace Data {
class Alphas;
}
} // namespace BrimbleMessages

namespace Kelto {
namespace Model {
class IntercomConfigurationModel;
}
} // namespace Kelto

namespace OrvelBridge {

// The connected intercom's own name: function 0 of matrix 0's MatrixName
// list. Reads it, edits it as an undoable pending edit, and applies or clears
// that edit for the change types Intercom Name and Intercom Name Clear.
class BrimbleClientIntercomNameInterface : public IBrimbleClientInterface, private PocoLogger {
public:
    explicit BrimbleClientIntercomNameInterface(BrimbleClient* client);

    std::unique_ptr<BrimbleMessages::IntercomNameResponse> ProcessRequest();
    std::unique_ptr<BrimbleMessages::IntercomNameChangeResponse> ProcessRequest(
        const BrimbleMessages::IntercomNameChangeRequest& request);

    // Called by the change request handler for apply and clear; the apply
    // is false when the change stays pending.
    bool ProcessApplyChangesRequest(const BrimbleMessages::ChangeRequest& request);
    void ProcessClearChangesRequest(const BrimbleMessages::ChangeRequest& request);

private:
    static BrimbleMessages::Data::Alphas GenerateIntercomNameAlphas(const Kelto::Model::IntercomConfigurationModel* record);
    static Kelto::Model::IntercomConfigurationModel GenerateModel(const BrimbleMessages::Data::Alphas& alphas,
        bool unicode);
    static bool ValidateRequest(const Kelto::Model::IntercomConfigurationModel& record);
};

} // namespace OrvelBridge
