#pragma once

#include "model/records/IntercomModel.h"

namespace Kelto::File {

// Gives the function lists without a colour of their own the default colours
// of their function type before a configuration is written: the lists of
// matrix 0 whose background is DEFAULT_COLOR (or unset, for the types the
// file carries colours of) take the type's pair
// (the text colour only when it has none either), and every matrix 0 to 255
// gets a list of each type of the default-colour table where it has none,
// with the type's pair at matrix 0 and DEFAULT_COLOR elsewhere.
void FillDefaultColors(Model::IntercomModel& model);

} // namespace Kelto::File
