#pragma once

#include "Model/IntercomConfiguration.h"
#include "Utility/PreviewChangeItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ModelTestSupport {

// The preview lines of a root's pending edits.
inline std::vector<std::string> ChangeTexts(const OrvelBridge::Model::IntercomConfiguration& config)
{
    std::vector<OrvelBridge::PreviewChangeItem> items;
    config.GenerateChangeList(items);
    return OrvelBridge::PreviewChangeItem::ToStringList(items);
}

// Sets a record field from a test value; a negative value leaves it unset.
template <typename T, typename Field>
void SetUnlessNegative(Field& field, int value)
{
    if (value >= 0)
        field = static_cast<T>(value);
}

// A live root and one connection's root over it.
struct LiveAndClient : ::testing::Test {
    OrvelBridge::Model::IntercomConfiguration live;
    OrvelBridge::Model::IntercomConfiguration client{&live};

    std::vector<std::string> Lines() const { return ChangeTexts(client); }
};

} // namespace ModelTestSupport
