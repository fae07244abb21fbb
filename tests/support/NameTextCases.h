#pragma once

// What a name field keeps of a text: one table of cases for every side that
// keeps names by the one rule (the rule itself, the bridge's edits and
// writers, the client's handlers and fields), so that no side drifts from
// the others. Texts are UTF-8; the fields are those of the intercom: 4, 6 or
// 8 printable ASCII characters, or 8 UTF-16 units of any text.

#include <cstddef>
#include <ostream>

namespace NameTextTest {

struct Case {
    const char* name;
    const char* text;
    bool unicode;        // the 8-character Unicode name, else an ASCII one
    std::size_t length;  // 4, 6 or 8
    const char* kept;
    const char* leftOut; // visible characters the field cannot hold
    bool hidden;         // hidden characters (or bytes that are no UTF-8) went too
    bool cut;
};

inline std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

// U+00C4 (two UTF-8 bytes), U+4E2D (three), U+1F600 (four, two UTF-16 units).
#define NAME_TEXT_A_UMLAUT "\xC3\x84"
#define NAME_TEXT_HAN "\xE4\xB8\xAD"
#define NAME_TEXT_EMOJI "\xF0\x9F\x98\x80"

inline const Case kCases[] = {
    {"ascii_that_fits", "CAM1", false, 4, "CAM1", "", false, false},
    {"ascii_cut_to_its_length", "CAMERALONG", false, 6, "CAMERA", "", false, true},
    {"umlaut_left_out_of_ascii", "C" NAME_TEXT_A_UMLAUT "M9", false, 4, "CM9", NAME_TEXT_A_UMLAUT, false, false},
    {"umlaut_left_out_and_cut", "c" NAME_TEXT_A_UMLAUT "meralong", false, 6, "cmeral", NAME_TEXT_A_UMLAUT, false, true},
    {"four_byte_character_left_out_whole", "AB" NAME_TEXT_EMOJI "C", false, 8, "ABC", NAME_TEXT_EMOJI, false, false},
    {"control_characters_hidden", "CA\tM\x7F", false, 4, "CAM", "", true, false},
    {"byte_that_is_no_utf8_hidden", "C\xC4M9", false, 4, "CM9", "", true, false},
    {"the_first_character_past_the_length_ends_it", "ABCDE" NAME_TEXT_A_UMLAUT, false, 4, "ABCD", "", false, true},
    {"empty", "", false, 8, "", "", false, false},
    {"unicode_keeps_the_umlaut", "C" NAME_TEXT_A_UMLAUT "M9", true, 8, "C" NAME_TEXT_A_UMLAUT "M9", "", false, false},
    {"unicode_counts_units_not_bytes",
     NAME_TEXT_HAN NAME_TEXT_HAN NAME_TEXT_HAN NAME_TEXT_HAN NAME_TEXT_HAN NAME_TEXT_HAN NAME_TEXT_HAN NAME_TEXT_HAN
         NAME_TEXT_HAN,
     true, 8,
     NAME_TEXT_HAN NAME_TEXT_HAN NAME_TEXT_HAN NAME_TEXT_HAN NAME_TEXT_HAN NAME_TEXT_HAN NAME_TEXT_HAN NAME_TEXT_HAN, "",
     false, true},
    {"unicode_never_splits_a_pair", "ABCDEFG" NAME_TEXT_EMOJI, true, 8, "ABCDEFG", "", false, true},
    {"unicode_pair_that_fits", "ABCDEF" NAME_TEXT_EMOJI, true, 8, "ABCDEF" NAME_TEXT_EMOJI, "", false, false},
    {"unicode_hides_direction_overrides", "AB\xE2\x80\xAE" "C", true, 8, "ABC", "", true, false},
    {"unicode_hides_encoded_surrogates", "\xED\xA0\x80" "A", true, 8, "A", "", true, false},
    {"unicode_hides_the_replacement_character", "A\xEF\xBF\xBD", true, 8, "A", "", true, false},
};

} // namespace NameTextTest
