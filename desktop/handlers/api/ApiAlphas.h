#pragma once

#include "messages/data/Alphas.h"

namespace zorvan_desktopclient {

// The name of one size in a message's names: 0 is 4 characters, 1 is 6, 2 is
// 8 and anything else the 8-character Unicode name, the order of the entities'
// name fields.
inline const BrimbleMessages::Data::Alphas::Alpha& alphaAt(const BrimbleMessages::Data::Alphas& alphas, int n)
{
    switch (n) {
    case 0:
        return alphas.GetAlpha4();
    case 1:
        return alphas.GetAlpha6();
    case 2:
        return alphas.GetAlpha8();
    default:
        return alphas.GetAlpha8U();
    }
}

} // namespace zorvan_desktopclient
