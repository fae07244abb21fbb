#include "api/WindowSubscriptions.h"

namespace zorvan_desktopclient {

void WindowSubscriptions::Held(BrimbleAPI::UnsubscribeType type, int index, int window)
{
    ++held_[Key{static_cast<int>(type), index, window}];
}

int WindowSubscriptions::Release(BrimbleAPI::UnsubscribeType type, int index, int window)
{
    const auto found = held_.find(Key{static_cast<int>(type), index, window});
    if (found == held_.end())
        return 0;
    const int count = found->second;
    held_.erase(found);
    return count;
}

int WindowSubscriptions::ReleaseAll(BrimbleAPI::UnsubscribeType type, int index)
{
    int count = 0;
    for (auto it = held_.begin(); it != held_.end();) {
        if (std::get<0>(it->first) == static_cast<int>(type) && std::get<1>(it->first) == index) {
            count += it->second;
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    return count;
}

} // namespace zorvan_desktopclient
