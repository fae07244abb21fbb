#pragma once

// Table helpers of the family tests: request bodies as hex, and answers read
// after synchronising with their request.

#include "MessageTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace MessageTest {

struct BodyRow {
    const char* what;
    std::function<std::string()> body;
    std::string expected;
};

inline void ExpectBodies(const std::vector<BodyRow>& rows)
{
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.body(), row.expected);
    }
}

// The answer to request whose body is bodyHex (raw frame bytes), and
// whether it was accepted.
template <class M>
std::pair<bool, M> ReadAnswer(const M& request, const std::string& bodyHex)
{
    const auto frame = Frame(static_cast<uint16_t>(M::kMessageType), Bytes(bodyHex));
    M answer(frame.data(), frame.size());
    answer.Synchronize(request);
    const bool accepted = answer.Deserialize();
    return {accepted, answer};
}

template <class M>
std::string Body(M message)
{
    return BodyHex(message);
}

} // namespace MessageTest
