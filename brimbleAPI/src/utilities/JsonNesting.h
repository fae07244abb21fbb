#pragma once

// The one nesting bound of every JSON text either program receives. The
// readers recurse once per level of arrays and objects, and so do the
// documents they build (copies and destruction), so a text nested deeper than
// this is refused before anything walks it; the JSON reader's stack limit and
// the strict reader's depth are this bound too, so no path reads deeper.

#include <cstddef>
#include <memory>
#include <string_view>

namespace Json {
class CharReader;
}

namespace BrimbleUtilities {

// Levels of arrays and objects, the outermost counting as one: far beyond
// any message's own (a few levels), far below what a thread's stack takes.
constexpr std::size_t JsonNestingLimit = 1000;

// The deepest nesting of arrays and objects in `text`, counted as the JSON
// scanner classes its characters (brackets inside strings do not count);
// counting stops at `stopPast` + 1 once that is reached.
std::size_t JsonNestingDepth(std::string_view text, std::size_t stopPast = JsonNestingLimit);

// Whether `text` nests deeper than the bound.
inline bool NestsTooDeep(std::string_view text)
{
    return JsonNestingDepth(text) > JsonNestingLimit;
}

// The reader of received texts: the JSON reader's defaults (comments allowed),
// nesting to the bound; without `collectComments`, comments are skipped
// without being kept, which spares their cost on every value.
std::unique_ptr<Json::CharReader> NewJsonReader(bool collectComments = true);

} // namespace BrimbleUtilities
