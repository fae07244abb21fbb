#pragma once

#include "model/definitions/IntercomDefinitions.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace OrvelBridge {

// One line of the change preview: which kind of entity a pending edit belongs
// to, its function type and indexes where they apply, and the text shown.
class PreviewChangeItem {
public:
    enum class ChangeType : int32_t {
        Unspecified = 0,
        Function = 1,      // names, descriptions and scroll options
        FunctionLatch = 2,
        FunctionColor = 3,
        Port = 4,          // ports, keypanels, keys, port allocation
        PortOther = 5,     // never produced by the model; treated as Port
        PartyLine = 6,
        IFB = 7,
        SpecialList = 8,
        IFBSpecialList = 9,
        AssignmentGroup = 10,
        Configuration = 11, // root, options, frame table
        Frame = 12,
        Color = 13,
    };

    static constexpr IntercomDefinitions::FunctionType NO_FUNCTION_TYPE = IntercomDefinitions::FunctionType::NotSet;
    static constexpr int NO_ITEM_INDEX = -1;
    static constexpr uint8_t NO_PAGE_INDEX = 255;

    PreviewChangeItem(ChangeType type, std::string text);
    PreviewChangeItem(ChangeType type, int itemIndex, std::string text);
    PreviewChangeItem(ChangeType type, IntercomDefinitions::FunctionType functionType, int itemIndex,
                      std::string text);
    PreviewChangeItem(ChangeType type, int itemIndex, uint8_t pageIndex, std::string text);

    ChangeType GetType() const { return type_; }
    IntercomDefinitions::FunctionType GetFunctionType() const { return functionType_; }
    int GetItemIndex() const { return itemIndex_; }
    uint8_t GetPageIndex() const { return pageIndex_; }
    std::string GetText() const { return text_; }

    // The function type the entry counts for: the stored one for function
    // entries, the list's own type for ports and lists, none otherwise.
    IntercomDefinitions::FunctionType GetEffectiveFunctionType() const;

    static std::vector<std::string> ToStringList(const std::vector<PreviewChangeItem>& items);

private:
    ChangeType type_;
    IntercomDefinitions::FunctionType functionType_ = NO_FUNCTION_TYPE;
    int itemIndex_ = NO_ITEM_INDEX;
    uint8_t pageIndex_ = NO_PAGE_INDEX;
    std::string text_;
};

// The first word of a preview line: "Function", "Port", "PartyLine", "IFB",
// "SL", "IFBSL", "AG", "Configuration", else "Unspecified".
std::ostream& operator<<(std::ostream& os, PreviewChangeItem::ChangeType type);

} // namespace OrvelBridge
