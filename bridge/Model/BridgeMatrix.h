#pragma once

#include "Model/FunctionList.h"
#include "model/records/FunctionModel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace OrvelBridge {
namespace Model {

class IMatrixHost;

// The function lists of one matrix, with the duplicate-name state of its
// functions. Duplicate checks run on matrix 0 only. A port and the input
// alpha of the same index are one resource and never duplicates of each
// other.
class BridgeMatrix {
public:
    using FunctionType = IntercomDefinitions::FunctionType;
    using FunctionListMap = std::map<FunctionType, std::unique_ptr<FunctionList>>;
    using AlphaSize = IntercomDefinitions::AlphaSize;

    BridgeMatrix(uint8_t index, const IMatrixHost* host, BridgeMatrix* source = nullptr, ModelLock* lock = nullptr);
    BridgeMatrix(const BridgeMatrix&) = delete;
    BridgeMatrix& operator=(const BridgeMatrix&) = delete;

    uint8_t GetIndex() const { return index_; }

    // The list of a type, or null when the matrix has none (a derived
    // matrix mirrors the lists of its source).
    FunctionList* GetFunctionList(FunctionType type);
    FunctionList& CreateOrGetFunctionList(FunctionType type);
    const FunctionListMap& GetFunctionLists();

    // The key-assignable types; on matrix 0 without InputAlpha unless input
    // alphas are used; on other matrices without SPCL and InputAlpha.
    std::vector<FunctionType> GetSupportedFunctionTypes() const;
    std::vector<FunctionType> GetDuplicateCheckableFunctionTypes() const;
    // The same list for a configuration that does or does not use input alphas.
    static std::vector<FunctionType> GetDuplicateCheckableFunctionTypes(bool useInputAlphas);
    static std::vector<FunctionType> GetDuplicateCheckableFunctionTypesRemote();

    // Recomputes every duplicate flag of the checkable lists; returns, for each
    // function that has duplicates, its record followed by the records of the
    // later functions found (address and duplicate flags only).
    std::vector<Kelto::Model::FunctionModel> ExecuteGlobalDuplicateCheck();

    // After one function's names changed: updates the flags of the other
    // functions (a text now matching newPattern becomes a duplicate; one that
    // matched an old text only loses the flag unless a third function still
    // has it) and sets the flags of the edited alphas in the function and the
    // change record. Functions whose flags changed are appended to found.
    void UpdateAllDuplicateAlphas(std::vector<Kelto::Model::FunctionModel>& found, Function& function,
                                  Kelto::Model::FunctionModel& change, const std::vector<std::string>& oldTexts,
                                  const std::vector<std::string>& newPattern);
    void UpdateAllDuplicateRemoteAlphas(std::vector<Kelto::Model::FunctionModel>& found, Function& function,
                                        Kelto::Model::FunctionModel& change, const std::vector<std::string>& oldTexts,
                                        const std::vector<std::string>& newPattern);

    // True when a function other than (type, index) of the checkable lists
    // has that non-empty text as an alpha (remote: as a remote alpha).
    bool HasDuplicateAlpha(FunctionType type, uint16_t index, const std::string& text);
    bool HasDuplicateRemoteAlpha(FunctionType type, uint16_t index, const std::string& text);

    // Preview lines of all lists' pending edits.
    void GenerateChangeList(std::vector<PreviewChangeItem>& items);
    // The lines of one function: those of GenerateChangeList for that type
    // and index.
    void GenerateChangeList(FunctionType type, uint16_t index, std::vector<PreviewChangeItem>& items);

private:
    std::vector<Function*> CheckableFunctions(bool remote);
    bool HasDuplicate(bool remote, FunctionType type, uint16_t index, const std::string& text);
    void UpdateDuplicates(bool remote, std::vector<Kelto::Model::FunctionModel>& found, Function& function,
                          Kelto::Model::FunctionModel& change, const std::vector<std::string>& oldTexts,
                          const std::vector<std::string>& newPattern);

    uint8_t index_;
    ModelLock* lock_;
    const IMatrixHost* host_;
    BridgeMatrix* source_;
    FunctionListMap lists_;
};

} // namespace Model
} // namespace OrvelBridge
