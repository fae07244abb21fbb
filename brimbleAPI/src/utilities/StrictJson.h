#pragma once

// Strict reading with the JSON scanner (simdjson's On-Demand parser). The
// scanner checks a text's UTF-8, its strings' characters and its brackets in
// one pass, but a value's own form only when the value is read: a value it
// merely skips may be anything, and the JSON reader (which also takes
// comments) could read such a text otherwise. Whatever a fast path takes from
// the scanner is therefore read through these first, so that the text is
// strict JSON and the scanner and the reader see the same values in it.
// Include only where the scanner is used: it brings its whole header.

#include <simdjson.h>

namespace BrimbleUtilities {

// Reads a scalar of the given kind; a string without escapes needs no more
// than the scanner's first pass and is not copied.
simdjson::error_code CheckScalar(simdjson::ondemand::value& value, simdjson::ondemand::json_type type);

// Reads `value` and everything inside it.
simdjson::error_code ReadStrictly(simdjson::ondemand::value& value);

// Reads the whole document, and checks that nothing but white space follows it.
simdjson::error_code ReadStrictly(simdjson::ondemand::document& document);

} // namespace BrimbleUtilities
