#pragma once

#include <utility>

namespace zorvan_desktopclient {

// Calls a member function taken from a table of member pointers, which comes
// in by value. Written inline, `(object->*table[i])(...)` makes GCC's bounds
// check read the index from a temporary that only one arm of the
// member-pointer call sets, so it reports indexes the code never uses; the
// copy here is one checked read of the element at the real index.
template <typename Object, typename Member, typename... Args>
decltype(auto) callMember(Object* object, Member member, Args&&... args)
{
    return (object->*member)(std::forward<Args>(args)...);
}

} // namespace zorvan_desktopclient
