#pragma once

// Strict reading with the JSON scanner (simdjson's On-Demand parser). The
// scanner checks a text's UTF-8, its strings' characters and its brackets in
// one pass, but a value's own form only when the value is read: a value it
// merely skips may be anything, and the JSON reader (which also takes
// comments) could read such a text otherwise. Whatever a fast path takes from
// the scanner is therefore read through these first, so that the text is
// strict JSON and the scanner and the reader see the same values in it.
// Include only where the scanner is used: it brings its whole header.

#include "utilities/JsonNesting.h"

#include <simdjson.h>

#include <cstddef>

namespace BrimbleUtilities {

// The scanner's depth: its iterator counts the values inside the innermost
// container one deeper, and wants its bound above them.
constexpr std::size_t ScannerDepth = JsonNestingLimit + 2;

// A JSON scanner of that depth. Its texts were checked against the nesting
// bound before (a deeper text is not scanned at all); the scanner itself
// checks depth only in its development builds.
class Scanner : public simdjson::ondemand::parser {
public:
    Scanner()
    {
        const simdjson::error_code error = allocate(0, ScannerDepth);
        static_cast<void>(error); // without memory, its first text fails instead
    }
};

// Reads a scalar of the given kind; a string without escapes needs no more
// than the scanner's first pass and is not copied.
simdjson::error_code CheckScalar(simdjson::ondemand::value& value, simdjson::ondemand::json_type type);

// Reads `value` and everything inside it; `depth`: the value's nesting (1
// for the whole document, 2 for a member of the top-level object). Nesting
// past the bound is refused (DEPTH_ERROR) without reading further.
simdjson::error_code ReadStrictly(simdjson::ondemand::value& value, std::size_t depth);

// Reads the whole document, and checks that nothing but white space follows
// it; `depth`: its nesting in the text it was cut from.
simdjson::error_code ReadStrictly(simdjson::ondemand::document& document, std::size_t depth = 1);

} // namespace BrimbleUtilities
