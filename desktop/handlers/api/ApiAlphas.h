#pragma once

#include "dispatch/AlphaRules.h"
#include "messages/data/Alphas.h"

#include <QString>

#include <string>

namespace zorvan_desktopclient {

// The resource type of a port's input names in the bridge's messages.
constexpr int InputAlphaType = 10;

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

// A name of size n as the client holds what the bridge sent: without what no
// name shows and no longer than the size holds.
inline QString receivedAlpha(const std::string& text, int n)
{
    return alpharules::received(QString::fromStdString(text), n);
}
inline QString receivedAlpha(const BrimbleMessages::Data::Alphas& alphas, int n)
{
    return receivedAlpha(alphaAt(alphas, n).GetValue(), n);
}
inline QString receivedDescription(const std::string& text)
{
    return alpharules::receivedDescription(QString::fromStdString(text));
}

} // namespace zorvan_desktopclient
