#pragma once

// Which windows hold which of the bridge's subscriptions. The bridge keeps
// one subscription per data request of an item (a port, party line, IFB, IFB
// special list, special list or assignment group) until an unsubscribe
// request of that item ends one. Each window's requests carry its widget id;
// counted per window, a window ends only what it asked for, never another
// window's, so an item stays subscribed while any window shows it.

#include "messages/Enumerations.h"

#include <map>
#include <tuple>

namespace zorvan_desktopclient {

class WindowSubscriptions {
public:
    // A data request of `window` subscribed the item once more.
    void Held(BrimbleAPI::UnsubscribeType type, int index, int window);
    // The window lets go of the item: how many subscriptions it held (each
    // one unsubscribe request), none from now on.
    int Release(BrimbleAPI::UnsubscribeType type, int index, int window);
    // Every window lets go of the item: how many subscriptions they held.
    int ReleaseAll(BrimbleAPI::UnsubscribeType type, int index);
    // The bridge holds none of them any more (another connection or intercom).
    void Clear() { held_.clear(); }

private:
    using Key = std::tuple<int, int, int>; // type, index, window
    std::map<Key, int> held_;
};

} // namespace zorvan_desktopclient
