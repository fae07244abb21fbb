#include "Utility/BrimbleChangeStatisticsGenerator.h"

namespace OrvelBridge {

using BrimbleAPI::ResourceType;
using BrimbleMessages::Data::ResourceChangeCounter;
using BrimbleMessages::Data::ResourceTypeChangeCounter;
using IntercomDefinitions::FunctionType;

namespace {

bool IsPortLike(int type)
{
    return type == static_cast<int>(ResourceType::PointToPoint) || type == static_cast<int>(ResourceType::InputAlpha);
}

// A port and its point-to-point and input-alpha functions count as one.
bool FunctionTypeMatches(FunctionType itemType, ResourceType addressType)
{
    if (IsPortLike(static_cast<int>(addressType)))
        return IsPortLike(static_cast<int>(itemType));
    return static_cast<int>(itemType) == static_cast<int>(addressType);
}

bool HasPerResourceCount(ResourceType type)
{
    switch (type) {
    case ResourceType::PointToPoint:
    case ResourceType::PartyLine:
    case ResourceType::IFB:
    case ResourceType::SpecialList:
    case ResourceType::Relay:
    case ResourceType::ISO:
    case ResourceType::SPCL:
    case ResourceType::UPLResource:
    case ResourceType::InputAlpha:
    case ResourceType::AutoDial:
    case ResourceType::AGRP:
    case ResourceType::IFBSL:
        return true;
    default:
        return false;
    }
}

} // namespace

void BrimbleChangeStatisticsGenerator::Populate(Statistics& statistics, const Items& items)
{
    PopulateGlobalChangeCounts(statistics, items);
    // By position and by copy: the per-resource step may append counters.
    const std::size_t counterCount = statistics.GetResourceChangeCounts().size();
    for (std::size_t i = 0; i < counterCount; ++i) {
        const Address address = statistics.GetResourceChangeCounts()[i].GetResourceAddress();
        if (address.GetMatrixIndex() != 0)
            continue;
        PopulateResourceChangeCounts(statistics, items, address);
        PopulateResourceTypeChangeCounts(statistics, items, address);
    }
}

void BrimbleChangeStatisticsGenerator::PopulateGlobalChangeCounts(Statistics& statistics, const Items& items)
{
    const auto counts = GetGlobalChangeCounts(items);
    statistics.SetPendingChangeCount(counts.first);
    statistics.SetPendingNamesEditorChangeCount(counts.second);
}

void BrimbleChangeStatisticsGenerator::PopulateResourceChangeCounts(Statistics& statistics, const Items& items,
                                                                   const Address& address)
{
    if (!HasPerResourceCount(address.GetResourceType()))
        return;
    int count = 0;
    for (const PreviewChangeItem& item : items) {
        if (item.GetItemIndex() == address.GetResourceIndex()
            && FunctionTypeMatches(item.GetEffectiveFunctionType(), address.GetResourceType()))
            ++count;
    }
    // Matched on the whole address, matrix included, so that a counter of
    // another matrix with the same type and index is never overwritten.
    for (ResourceChangeCounter& counter : statistics.GetResourceChangeCounts()) {
        if (counter.GetResourceAddress() == address) {
            counter.SetPendingChangeCount(count);
            return;
        }
    }
    ResourceChangeCounter counter(address.GetResourceType(), address.GetResourceIndex(), count);
    counter.SetResource(address);
    statistics.GetResourceChangeCounts().push_back(counter);
}

void BrimbleChangeStatisticsGenerator::PopulateResourceTypeChangeCounts(Statistics& statistics, const Items& items,
                                                                       const Address& address)
{
    const ResourceType reported =
        address.GetResourceType() == ResourceType::InputAlpha ? ResourceType::PointToPoint : address.GetResourceType();
    for (const ResourceTypeChangeCounter& counter : statistics.GetResourceTypeChangeCounts()) {
        if (counter.GetResourceType() == reported)
            return;
    }
    int count = 0;
    for (const PreviewChangeItem& item : items) {
        if (item.GetType() == PreviewChangeItem::ChangeType::Function
            && FunctionTypeMatches(item.GetFunctionType(), address.GetResourceType()))
            ++count;
    }
    statistics.GetResourceTypeChangeCounts().emplace_back(reported, count);
}

std::pair<int, int> BrimbleChangeStatisticsGenerator::GetGlobalChangeCounts(const Items& items)
{
    int names = 0;
    for (const PreviewChangeItem& item : items) {
        if (item.GetType() == PreviewChangeItem::ChangeType::Function)
            ++names;
    }
    return {static_cast<int>(items.size()), names};
}

} // namespace OrvelBridge
