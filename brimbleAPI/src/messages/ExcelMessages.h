#pragma once

// The names editor's duplicate name check and the Excel import and export of
// all resource names. Workbooks travel as Base64 text ("fileContents").

#include "BrimbleProperty.h"
#include "Enumerations.h"
#include "ZorvanMessage.h"
#include "data/BinaryData.h"
#include "data/Resource.h"

#include <string>
#include <string_view>
#include <vector>

namespace BrimbleMessages {

// With a resource: check that resource's names; without: check all names.
class DuplicateAlphaCheckRequest : public ZorvanMessage {
public:
    DuplicateAlphaCheckRequest();
    ORVEL_MESSAGE_IO_DECL(DuplicateAlphaCheckRequest)

    BrimbleProperty<Data::Resource>& GetResource() { return resource_; }
    const BrimbleProperty<Data::Resource>& GetResource() const { return resource_; }
    void SetResource(const Data::Resource& resource) { resource_ = resource; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("resource", self.resource_);
    }

    BrimbleProperty<Data::Resource> resource_;
};

class DuplicateAlphaCheckResponse : public ZorvanMessage {
public:
    DuplicateAlphaCheckResponse();
    explicit DuplicateAlphaCheckResponse(const DuplicateAlphaCheckRequest& request);
    ORVEL_MESSAGE_IO_DECL(DuplicateAlphaCheckResponse)

    BrimbleProperty<Data::Resource>& GetResource() { return resource_; }
    const BrimbleProperty<Data::Resource>& GetResource() const { return resource_; }
    void SetResource(const Data::Resource& resource) { resource_ = resource; }
    std::vector<Data::Resource>& GetDuplicateResources() { return duplicates_; }
    const std::vector<Data::Resource>& GetDuplicateResources() const { return duplicates_; }
    void SetDuplicateResources(const std::vector<Data::Resource>& duplicates) { duplicates_ = duplicates; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("resource", self.resource_);
        visit("duplicate", self.duplicates_);
    }

    BrimbleProperty<Data::Resource> resource_;
    std::vector<Data::Resource> duplicates_;
};

class ImportExcelRequest : public ZorvanMessage {
public:
    ImportExcelRequest();
    ORVEL_MESSAGE_IO_DECL(ImportExcelRequest)

    const std::vector<std::byte>& GetFileContents() const { return fileContents_.GetData(); }
    void SetFileContents(const std::vector<std::byte>& bytes) { fileContents_.GetData() = bytes; }
    void SetFileContents(std::vector<std::byte>&& bytes) { fileContents_.GetData() = std::move(bytes); }
    bool GetForceASCIIToUppercase() const { return forceASCIIToUppercase_; }
    void SetForceASCIIToUppercase(bool force) { forceASCIIToUppercase_ = force; }
    bool GetForceUnicodeToUppercase() const { return forceUnicodeToUppercase_; }
    void SetForceUnicodeToUppercase(bool force) { forceUnicodeToUppercase_ = force; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("fileContents", self.fileContents_);
        visit("forceASCIIToUppercase", self.forceASCIIToUppercase_);
        visit("forceUnicodeToUppercase", self.forceUnicodeToUppercase_);
    }

    Data::BinaryData fileContents_;
    bool forceASCIIToUppercase_ = false;
    bool forceUnicodeToUppercase_ = false;
};

// Asks for all resource names as a workbook; it has no member of its own.
class ExportExcelRequest : public ZorvanMessage {
public:
    ExportExcelRequest() : ZorvanMessage(BrimbleAPI::MessageTypes::ExportExcelRequest) {}
    explicit ExportExcelRequest(const Json::Value* received) : ZorvanMessage(received) {}
};

class ExportExcelResponse : public ZorvanMessage {
public:
    ExportExcelResponse();
    ORVEL_MESSAGE_IO_DECL(ExportExcelResponse)

    BrimbleAPI::ExportExcelResult GetResult() const { return result_; }
    void SetResult(BrimbleAPI::ExportExcelResult result) { result_ = result; }
    std::string GetFileName() const { return fileName_; }
    void SetFileName(std::string_view name) { fileName_ = name; }
    const std::vector<std::byte>& GetFileContents() const { return fileContents_.GetData(); }
    void SetFileContents(const std::vector<std::byte>& bytes) { fileContents_.GetData() = bytes; }
    void SetFileContents(std::vector<std::byte>&& bytes) { fileContents_.GetData() = std::move(bytes); }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("result", self.result_);
        visit("fileName", self.fileName_);
        visit("fileContents", self.fileContents_);
    }

    BrimbleAPI::ExportExcelResult result_ = BrimbleAPI::ExportExcelResult(0);
    std::string fileName_;
    Data::BinaryData fileContents_;
};

} // namespace BrimbleMessages
