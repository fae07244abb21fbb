#include "Utility/PreviewChangeItem.h"

#include <ostream>
#include <utility>

namespace OrvelBridge {

using IntercomDefinitions::FunctionType;

PreviewChangeItem::PreviewChangeItem(ChangeType type, std::string text) : type_(type), text_(std::move(text)) {}

PreviewChangeItem::PreviewChangeItem(ChangeType type, int itemIndex, std::string text)
    : type_(type), itemIndex_(itemIndex), text_(std::move(text))
{
}

PreviewChangeItem::PreviewChangeItem(ChangeType type, FunctionType functionType, int itemIndex, std::string text)
    : type_(type), functionType_(functionType), itemIndex_(itemIndex), text_(std::move(text))
{
}

PreviewChangeItem::PreviewChangeItem(ChangeType type, int itemIndex, uint8_t pageIndex, std::string text)
    : type_(type), itemIndex_(itemIndex), pageIndex_(pageIndex), text_(std::move(text))
{
}

FunctionType PreviewChangeItem::GetEffectiveFunctionType() const
{
    switch (type_) {
    case ChangeType::Function:
    case ChangeType::FunctionLatch:
    case ChangeType::FunctionColor:
        return functionType_;
    case ChangeType::Port:
    case ChangeType::PortOther:
        return FunctionType::Port;
    case ChangeType::PartyLine:
        return FunctionType::PartyLine;
    case ChangeType::IFB:
        return FunctionType::IFB;
    case ChangeType::SpecialList:
        return FunctionType::SpecialList;
    case ChangeType::IFBSpecialList:
        return FunctionType::IFBSL;
    case ChangeType::AssignmentGroup:
        return FunctionType::AssignmentGroup;
    case ChangeType::Unspecified:
    case ChangeType::Configuration:
    case ChangeType::Frame:
    case ChangeType::Color:
        break;
    }
    return NO_FUNCTION_TYPE;
}

std::vector<std::string> PreviewChangeItem::ToStringList(const std::vector<PreviewChangeItem>& items)
{
    std::vector<std::string> texts;
    texts.reserve(items.size());
    for (const PreviewChangeItem& item : items)
        texts.push_back(item.text_);
    return texts;
}

std::ostream& operator<<(std::ostream& os, PreviewChangeItem::ChangeType type)
{
    using ChangeType = PreviewChangeItem::ChangeType;
    switch (type) {
    case ChangeType::Function:
    case ChangeType::FunctionLatch:
    case ChangeType::FunctionColor:
        return os << "Function";
    case ChangeType::Port:
    case ChangeType::PortOther:
        return os << "Port";
    case ChangeType::PartyLine:
        return os << "PartyLine";
    case ChangeType::IFB:
        return os << "IFB";
    case ChangeType::SpecialList:
        return os << "SL";
    case ChangeType::IFBSpecialList:
        return os << "IFBSL";
    case ChangeType::AssignmentGroup:
        return os << "AG";
    case ChangeType::Configuration:
        return os << "Configuration";
    case ChangeType::Unspecified:
    case ChangeType::Frame:
    case ChangeType::Color:
        break;
    }
    return os << "Unspecified";
}

} // namespace OrvelBridge
