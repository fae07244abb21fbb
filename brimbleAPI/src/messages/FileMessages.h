#pragma once

// The offline file mode: open, save and merge configuration files. Every one of
// these messages carries "requestId", written by the auto-serialising base.

#include "Enumerations.h"
#include "data/BinaryData.h"
#include "data/AssignmentGroup.h"
#include "data/IFB.h"
#include "data/IFBSpecialMember.h"
#include "data/IntercomConfigurationPreview.h"
#include "data/PartyLine.h"
#include "data/Port.h"
#include "data/Resource.h"
#include "data/SetupPage.h"
#include "data/SpecialMember.h"
#include "interface/IHasChangeStatistics.h"
#include "interface/AutoSerializableZorvanMessage.h"
#include "interface/IHasRequestID.h"

#include <string>
#include <string_view>

namespace BrimbleMessages {

// Common base of the file messages: registers its request id in every
// constructor, copies included, so a copy never points into its original.
class FileMessage : public Interface::AutoSerializableZorvanMessage, public Interface::IHasRequestID {
protected:
    explicit FileMessage(BrimbleAPI::MessageTypes type) : AutoSerializableZorvanMessage(type) { Register(this); }
    explicit FileMessage(const Json::Value* received)
        : AutoSerializableZorvanMessage(received), IHasRequestID(received)
    {
        Register(this);
    }
    FileMessage(const FileMessage& other) : AutoSerializableZorvanMessage(other), IHasRequestID(other) { Register(this); }
    FileMessage& operator=(const FileMessage& other)
    {
        AutoSerializableZorvanMessage::operator=(other);
        IHasRequestID::operator=(other);
        return *this;
    }
};

class OpenFileRequest : public FileMessage {
public:
    OpenFileRequest();
    ORVEL_MESSAGE_IO_DECL(OpenFileRequest)

    std::string GetFilename() const { return filename_; }
    void SetFilename(std::string_view name) { filename_ = name; }
    std::vector<std::byte>& GetData() { return data_.GetData(); }
    const std::vector<std::byte>& GetData() const { return data_.GetData(); }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("data", self.data_);
        visit("fileName", self.filename_);
    }

    std::string filename_;
    Data::BinaryData data_;
};

class OpenFileResponse : public FileMessage {
public:
    OpenFileResponse();
    ORVEL_MESSAGE_IO_DECL(OpenFileResponse)

    BrimbleAPI::OpenFileResult GetResult() const { return result_; }
    void SetResult(BrimbleAPI::OpenFileResult result) { result_ = result; }
    Data::IntercomConfigurationPreview& GetPreview() { return preview_; }
    const Data::IntercomConfigurationPreview& GetPreview() const { return preview_; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("transferRequestResult", self.result_);
        visit("data", self.preview_);
    }

    BrimbleAPI::OpenFileResult result_ = BrimbleAPI::OpenFileResult(0);
    Data::IntercomConfigurationPreview preview_;
};

// Asks for the contents of the configuration, in the form of a file.
class SaveFileRequest : public FileMessage {
public:
    SaveFileRequest();
    ORVEL_MESSAGE_IO_DECL(SaveFileRequest)
};

class SaveFileResponse : public FileMessage {
public:
    SaveFileResponse();
    ORVEL_MESSAGE_IO_DECL(SaveFileResponse)

    BrimbleAPI::SaveFileResult GetResult() const { return result_; }
    void SetResult(BrimbleAPI::SaveFileResult result) { result_ = result; }
    std::vector<std::byte>& GetData() { return data_.GetData(); }
    const std::vector<std::byte>& GetData() const { return data_.GetData(); }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("result", self.result_);
        visit("data", self.data_);
    }

    BrimbleAPI::SaveFileResult result_ = BrimbleAPI::SaveFileResult(0);
    Data::BinaryData data_;
};

// Merges a file into the intercom; without the force flag the bridge refuses a
// file whose structure or resource counts differ.
class MergeConfigurationFileRequest : public FileMessage {
public:
    MergeConfigurationFileRequest();
    ORVEL_MESSAGE_IO_DECL(MergeConfigurationFileRequest)

    std::string GetFilename() const { return filename_; }
    void SetFilename(std::string_view name) { filename_ = name; }
    bool ForceMerge() const { return forceMerge_; }
    void SetForceMerge(bool force) { forceMerge_ = force; }
    std::vector<std::byte>& GetData() { return data_.GetData(); }
    const std::vector<std::byte>& GetData() const { return data_.GetData(); }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("data", self.data_);
        visit("fileName", self.filename_);
        visit("forceMerge", self.forceMerge_);
    }

    std::string filename_;
    bool forceMerge_ = false;
    Data::BinaryData data_;
};

// The outcome of a merge: every change it makes, as records in their usual
// form, and the pending-change counts afterwards.
class MergeConfigurationFileResponse : public FileMessage, public Interface::IHasChangeStatistics {
public:
    MergeConfigurationFileResponse();
    ORVEL_MESSAGE_IO_DECL(MergeConfigurationFileResponse)

    BrimbleAPI::MergeConfigurationFileResult GetResult() const { return result_; }
    void SetResult(BrimbleAPI::MergeConfigurationFileResult result) { result_ = result; }

    std::vector<Data::Resource>& GetResourceChanges() { return resourceChanges_; }
    const std::vector<Data::Resource>& GetResourceChanges() const { return resourceChanges_; }
    void SetResourceChanges(const std::vector<Data::Resource>& changes) { resourceChanges_ = changes; }
    std::vector<Data::Port>& GetPortChanges() { return portChanges_; }
    const std::vector<Data::Port>& GetPortChanges() const { return portChanges_; }
    std::vector<Data::SetupPage>& GetSetupPageChanges() { return setupPageChanges_; }
    const std::vector<Data::SetupPage>& GetSetupPageChanges() const { return setupPageChanges_; }
    std::vector<Data::PartyLine>& GetPartyLineChanges() { return partyLineChanges_; }
    const std::vector<Data::PartyLine>& GetPartyLineChanges() const { return partyLineChanges_; }
    std::vector<Data::IFB>& GetIFBChanges() { return ifbChanges_; }
    const std::vector<Data::IFB>& GetIFBChanges() const { return ifbChanges_; }
    std::vector<Data::SpecialMember>& GetSpecialListChanges() { return specialListChanges_; }
    const std::vector<Data::SpecialMember>& GetSpecialListChanges() const { return specialListChanges_; }
    std::vector<Data::IFBSpecialMember>& GetIFBSpecialListChanges() { return ifbSpecialListChanges_; }
    const std::vector<Data::IFBSpecialMember>& GetIFBSpecialListChanges() const { return ifbSpecialListChanges_; }
    std::vector<Data::AssignmentGroup>& GetAssignmentGroupChanges() { return assignmentGroupChanges_; }
    const std::vector<Data::AssignmentGroup>& GetAssignmentGroupChanges() const { return assignmentGroupChanges_; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("result", self.result_);
        visit("resourceChanges", self.resourceChanges_);
        visit("portChanges", self.portChanges_);
        visit("pageChanges", self.setupPageChanges_);
        visit("partyLineChanges", self.partyLineChanges_);
        visit("ifbChanges", self.ifbChanges_);
        visit("slChanges", self.specialListChanges_);
        visit("ifbslChanges", self.ifbSpecialListChanges_);
        visit("agChanges", self.assignmentGroupChanges_);
    }

    BrimbleAPI::MergeConfigurationFileResult result_ = BrimbleAPI::MergeConfigurationFileResult(0);
    std::vector<Data::Resource> resourceChanges_;
    std::vector<Data::Port> portChanges_;
    std::vector<Data::SetupPage> setupPageChanges_;
    std::vector<Data::PartyLine> partyLineChanges_;
    std::vector<Data::IFB> ifbChanges_;
    std::vector<Data::SpecialMember> specialListChanges_;
    std::vector<Data::IFBSpecialMember> ifbSpecialListChanges_;
    std::vector<Data::AssignmentGroup> assignmentGroupChanges_;
};

} // namespace BrimbleMessages
