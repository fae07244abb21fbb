#pragma once

#include "../data/ChangeStatistics.h"
#include "IHasObject.h"

namespace BrimbleMessages {
namespace Interface {

extern template class IHasObject<Data::ChangeStatistics>;

// The pending-change counts that every change response of the resource, port,
// list and file areas carries under "changeStatistics".
class IHasChangeStatistics : public IHasObject<Data::ChangeStatistics> {
public:
    IHasChangeStatistics() : IHasObject("changeStatistics") {}
    explicit IHasChangeStatistics(const Json::Value* received) : IHasObject("changeStatistics", received) {}
    ~IHasChangeStatistics() override = default;

    Data::ChangeStatistics& GetChangeStatistics() { return Get(); }
    const Data::ChangeStatistics& GetChangeStatistics() const { return Get(); }
    void SetChangeStatistics(const Data::ChangeStatistics& statistics) { Set(statistics); }
};

} // namespace Interface
} // namespace BrimbleMessages
