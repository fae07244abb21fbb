/*
 * Tests the key panel records, from a single panel to a page of keys, plus the assignment list and
 * label text that keys are built on. Most checks turn on the set flag a property carries beside
 * its value: plain assignment raises it, Update takes over members whose flag is up, and
 * IsAnyParameterSet looks for one. Pages own keys and keys own labels and assignments, so the copy
 * and move rules of the small containers also carry the page tests. Each test builds its own
 * records and shares no state with the others.
 */
#include "model/records/KeypanelModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Kelto::Model;
using IntercomDefinitions::FunctionType;
using IntercomDefinitions::KeypanelLayerDirection;

// Two calls with equal arguments give equal assignments, so the result serves both as input and as
// expected value. The type is a raw number cast to the enumeration, because the tests only need
// types that differ.
KeyAssignmentModel Assignment(KeypanelLayerDirection direction, uint8_t level, unsigned type, uint16_t index)
{
    KeyAssignmentModel a(direction, level);
    a.SetMatrixIndex(0);
    a.SetFunctionType(static_cast<FunctionType>(type));
    a.SetFunctionIndex(index);
    return a;
}

TEST(KeypanelModelTest, DefaultsUpdateAndSetFields)
{
    KeypanelModel panel;
    EXPECT_EQ(panel.configuredType.GetValue(), Kelto::KeypanelDefinitions::KP_NONE);
    EXPECT_EQ(panel.detectedType.GetValue(), Kelto::KeypanelDefinitions::KP_UNKNOWN);
    EXPECT_FALSE(panel.IsAnyParameterSet());

    // Only detectedType is set in the change, so the page index 2 must survive the Update. Copying
    // unset members as well would put a default back over it.
    panel.setupPageIndex = uint8_t(2);
    KeypanelModel change;
    change.detectedType = Kelto::KeypanelDefinitions::KP_TRUNK;
    panel.Update(change);
    EXPECT_EQ(panel.setupPageIndex.GetValue(), 2);
    EXPECT_EQ(panel.detectedType.GetValue(), Kelto::KeypanelDefinitions::KP_TRUNK);
    EXPECT_TRUE(panel.IsAnyParameterSet());
}

TEST(PageModelTest, GetOrCreateAndSetKey)
{
    PageModel page(4);
    EXPECT_EQ(page.GetPageIndex(), 4);
    KeyModel& key = page.GetOrCreate(2);
    EXPECT_FALSE(key.IsAnyParameterSet());
    EXPECT_TRUE(key.GetKeyAssignments().empty());
    // Asking again for an index that exists must return the same object and not a second key.
    // Comparing addresses proves it, and the size of 1 confirms it.
    EXPECT_EQ(&page.GetOrCreate(2), &key);
    EXPECT_EQ(page.GetKeys().size(), 1u);
    // GetKey, unlike GetOrCreate, does not make a missing key; it throws.
    EXPECT_THROW(page.GetKey(3), std::out_of_range);

    key.label = std::string("OLD");
    key.talkRestrict = true;
    KeyModel replacement;
    // A Property built from a value holds it with the flag down, and assigning that Property
    // copies both. The comparison below therefore also checks that SetKey carries over a value
    // that is not set.
    replacement.listenRestrict = Property<bool>(true);
    // SetKey replaces the whole key where Update would merge. The label "OLD" and the talk
    // restriction are unset in the replacement, so both flags must be gone afterwards.
    page.SetKey(2, replacement);
    EXPECT_EQ(page.GetKey(2), replacement);
    EXPECT_FALSE(page.GetKey(2).label.IsSet());
    EXPECT_FALSE(page.GetKey(2).talkRestrict.IsSet());
}

TEST(KeyModelTest, UpdateMatchesAssignmentsByDirectionAndLevel)
{
    KeyModel own;
    own.GetKeyAssignments().push_back(Assignment(KeypanelLayerDirection::Talk, 0, 1, 5));
    KeyModel other;
    // This has the same direction and level as the assignment already held, so it overwrites that
    // one in place and its index goes from 5 to 9. The Listen assignment also has level 0 but
    // another direction, so it finds no match and is appended, giving two in all.
    other.GetKeyAssignments().push_back(Assignment(KeypanelLayerDirection::Talk, 0, 1, 9));
    other.GetKeyAssignments().push_back(Assignment(KeypanelLayerDirection::Listen, 0, 2, 3));
    other.extraValue = uint8_t(1);
    own.Update(other);

    ASSERT_EQ(own.GetKeyAssignments().size(), 2u);
    EXPECT_EQ(own.GetKeyAssignments()[0], Assignment(KeypanelLayerDirection::Talk, 0, 1, 9));
    EXPECT_EQ(own.GetKeyAssignments()[1], Assignment(KeypanelLayerDirection::Listen, 0, 2, 3));
    EXPECT_TRUE(own.extraValue.IsSet());

    KeyModel none;
    // An empty assignment list in the change means nothing to merge. It does not remove what the
    // key holds.
    own.Update(none);
    EXPECT_EQ(own.GetKeyAssignments().size(), 2u);
}

TEST(KeyModelTest, IsAnyParameterSetCases)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*set)(KeyModel&);
        bool expected;
    };
    // The flag decides, not the value: an empty label, a zero and a false all count once assigned.
    // The last row is the reverse, a label holding "x" whose flag is down, which does not count.
    // An assignment counts by being in the list, even with its defaults.
    const Case cases[] = {
        {"nothing", [](KeyModel&) {}, false},
        {"assignment only",
         [](KeyModel& k) { k.GetKeyAssignments().emplace_back(KeypanelLayerDirection::Talk, 0); }, true},
        {"label", [](KeyModel& k) { k.label = std::string(); }, true},
        {"extra value", [](KeyModel& k) { k.extraValue = uint8_t(0); }, true},
        {"listen latch", [](KeyModel& k) { k.listenLatchDisabled = false; }, true},
        {"label text unset", [](KeyModel& k) { k.label = Property<ShortText>("x"); }, false},
    };
    for (const Case& c : cases) {
        KeyModel key;
        c.set(key);
        EXPECT_EQ(key.IsAnyParameterSet(), c.expected) << c.name;
    }
}

TEST(KeyAssignmentModelTest, NewAssignmentDefaults)
{
    // Direction and level come from the constructor; the other fields must start from the defaults
    // checked below.
    const KeyAssignmentModel a(KeypanelLayerDirection::Listen, 2);
    EXPECT_EQ(a.GetDirection(), KeypanelLayerDirection::Listen);
    EXPECT_EQ(a.GetLevelIndex(), 2);
    EXPECT_EQ(a.GetMatrixIndex(), 0);
    EXPECT_EQ(a.GetFunctionType(), FunctionType::NotSet);
    EXPECT_EQ(a.GetFunctionIndex(), 0);
}

// Growing past the items held in place, copying and moving either form,
// appending one of the list's own items while it grows, and erasing.
TEST(KeyAssignmentListTest, KeepsOrderAcrossInPlaceAndHeapForms)
{
    // The counts run from an empty list to nine items, so the same steps are checked with the
    // items in place and after the list has grown.
    for (uint8_t count : {0, 1, 3, 4, 9}) {
        SCOPED_TRACE(static_cast<int>(count));
        KeyAssignmentList list;
        std::vector<KeyAssignmentModel> expected;
        for (uint8_t i = 0; i < count; ++i) {
            // Level and function index both follow i, so no two of these items are equal and a
            // lost or swapped one shows in the comparison.
            list.push_back(Assignment(KeypanelLayerDirection::Talk, i, 1, static_cast<uint16_t>(100 + i)));
            expected.push_back(list.back());
        }
        if (count > 0) {
            list.push_back(list[0]); // may be moved by the growth it causes
            // With a count of 3 the levels are now 0, 1, 2, 0. If the list read its own item only
            // after giving up the old storage, the last one would be wrong.
            expected.push_back(expected[0]);
        }
        ASSERT_EQ(list.size(), expected.size());
        EXPECT_TRUE(std::equal(list.begin(), list.end(), expected.begin()));

        KeyAssignmentList copy = list;
        EXPECT_EQ(copy, list);
        KeyAssignmentList moved = std::move(copy);
        EXPECT_EQ(moved, list);
        // A list that was moved from must be empty and usable again, which the copy assignment
        // below relies on.
        EXPECT_TRUE(copy.empty());
        copy = moved; // reused after the move
        EXPECT_EQ(copy, list);
        // The target starts with an item of its own, so move assignment has to drop old content
        // and not just fill an empty list.
        KeyAssignmentList assigned{Assignment(KeypanelLayerDirection::Listen, 0, 2, 7)};
        assigned = std::move(moved);
        EXPECT_EQ(assigned, list);

        if (count > 1) {
            // Erasing the second item must close the gap and keep the order: levels 0, 1, 2, 0
            // become 0, 2, 0. The source list is untouched, hence the inequality at the end.
            assigned.erase(assigned.begin() + 1);
            expected.erase(expected.begin() + 1);
            ASSERT_EQ(assigned.size(), expected.size());
            EXPECT_TRUE(std::equal(assigned.begin(), assigned.end(), expected.begin()));
            EXPECT_NE(assigned, list);
        }
    }
}

TEST(PageModelTest, UpdateAndIsAnyParameterSet)
{
    PageModel page(0);
    // A key that merely exists does not make the page count as set, but misc flags assigned the
    // value 0 do.
    page.GetOrCreate(1);
    EXPECT_FALSE(page.IsAnyParameterSet());
    page.GetMiscFlags() = uint8_t(0);
    EXPECT_TRUE(page.IsAnyParameterSet());

    PageModel change(0);
    change.GetOrCreate(1).label = std::string("L");
    change.GetMiscFlags() = uint8_t(9);
    // Update merges key 1, which both pages have, yet leaves the receiver's misc flags at 0
    // although the change has them set to 9.
    page.Update(change);
    EXPECT_EQ(page.GetKey(1).label.GetValue(), "L");
    EXPECT_EQ(page.GetMiscFlags().GetValue(), 0);

    PageModel unknown(0);
    unknown.GetOrCreate(0);
    unknown.GetOrCreate(7);
    // The page holds only key 1. Update does not create keys the receiver lacks; it throws.
    EXPECT_THROW(page.Update(unknown), std::out_of_range);
}

// Copies of a page share its keys until one of them changes a key; reads
// never part them, and a change of one copy never shows in the other.
TEST(PageModelTest, CopiesShareKeysUntilOneChanges)
{
    PageModel page(1);
    page.GetOrCreate(3).label = std::string("A");
    PageModel copy = page;
    EXPECT_TRUE(copy.SharesKeysWith(page));
    // The const overload is chosen on purpose of reading: the other one hands out a reference that
    // can be written through, so it has to part the copies first.
    EXPECT_EQ(std::as_const(copy).GetKey(3).label.GetValue(), "A");
    EXPECT_TRUE(copy == page);
    EXPECT_TRUE(copy.SharesKeysWith(page)) << "reads and compares leave the keys shared";

    // Asking for a writable key gives this copy its own keys before the label is written, so the
    // page keeps "A".
    copy.GetKey(3).label = std::string("B");
    EXPECT_FALSE(copy.SharesKeysWith(page));
    EXPECT_EQ(page.GetKey(3).label.GetValue(), "A");
    EXPECT_EQ(copy.GetKey(3).label.GetValue(), "B");

    PageModel held(1);
    // Takes over the keys of a page into one that already exists, with the same sharing a copy
    // would give.
    held.ShareKeys(page);
    EXPECT_TRUE(held.SharesKeysWith(page));
    page.GetOrCreate(4);
    EXPECT_EQ(held.GetKeys().size(), 1u) << "a key made in the source is not made in the holder";
    EXPECT_EQ(page.GetKeys().size(), 2u);

    // A page updated from one that shares its keys stays as it was.
    PageModel same = page;
    same.Update(page);
    EXPECT_TRUE(same == page);
}

TEST(KeypanelPasswordAndScreensaverTest, SetFieldsAndClear)
{
    KeypanelPasswordModel password(12);
    // The port index is set by the constructor but only says which port is meant, so it does not
    // count as a parameter.
    EXPECT_TRUE(password.GetPortIndex().IsSet());
    EXPECT_FALSE(password.IsAnyParameterSet());
    password.GetPassword() = std::string("1234");
    EXPECT_TRUE(password.IsAnyParameterSet());

    KeypanelScreensaverModel saver;
    EXPECT_FALSE(saver.IsAnyParameterSet());
    saver.GetLines()[1] = std::string("LINE 2");
    EXPECT_TRUE(saver.IsAnyParameterSet());
    // Clear lowers the flags and leaves the text stored. Code that reads a line without asking
    // IsSet first would still see the old one.
    saver.Clear();
    EXPECT_FALSE(saver.IsAnyParameterSet());
    EXPECT_EQ(saver.GetLines()[1].GetValue(), "LINE 2");
}

// A label's text across the in-place room's edge (13 bytes and its zero) and
// every way one text replaces another, in place and on the heap alike.
TEST(KeyLabelTextTest, HoldsAnyTextInPlaceOrOnTheHeap)
{
    // The lengths 13 and 14 lie on either side of the in-place limit. The text with a zero in the
    // middle needs its length given, since a string built from the bare literal would stop after
    // one character.
    const std::vector<std::string> texts = {"",
                                            "K",
                                            "Key4",
                                            std::string(13, 'a'),
                                            std::string(14, 'b'),
                                            "\xE6\xBC\xA2\xE5\xAD\x97\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88\xE6\x96\x87",
                                            std::string("a\0b", 3),
                                            std::string(300, 'c')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        const ShortText held(text);
        EXPECT_EQ(held.str(), text);
        EXPECT_EQ(held.size(), text.size());
        EXPECT_EQ(held.empty(), text.empty());
        // Size and pointer together must give back the full text, including a zero inside it,
        // while a zero still follows the last byte.
        EXPECT_EQ(std::string(held.c_str(), held.size()), text);
        EXPECT_EQ(held.c_str()[held.size()], '\0');
        // Pairs each text with each, so short replaces long, long replaces short, and heap text
        // replaces heap text.
        for (const std::string& other : texts) {
            ShortText copied(other);
            copied = held;
            EXPECT_EQ(copied.str(), text);
            ShortText moved(other);
            ShortText source(held);
            moved = std::move(source);
            EXPECT_EQ(moved.str(), text);
            // After a move the source must read as an empty text, not as its old content or a
            // pointer to storage it no longer owns.
            EXPECT_STREQ(source.c_str(), "");
            EXPECT_EQ(ShortText(other) == held, other == text);
        }
        ShortText self(text);
        const ShortText& alias = self;
        // Assigns the text to itself. A copy that released its own storage before reading would
        // lose the heap texts here.
        self = alias;
        EXPECT_EQ(self.str(), text);
        ShortText taken(std::move(self));
        EXPECT_EQ(taken.str(), text);
        EXPECT_STREQ(self.c_str(), "");
    }
    EXPECT_STREQ(ShortText().c_str(), "");
}

// Keys move as a page's sorted keys grow; their labels move with them.
TEST(KeyLabelTextTest, LabelsFollowTheirKeysAsAPageGrows)
{
    PageModel page(0);
    // Counting down makes each new key sort before those already there, so the existing ones have
    // to shift. The label length equals the key number, which gives lengths 0 to 40 and so both
    // storage forms; key 27, for example, holds 27 times 'b'.
    for (int k = 40; k >= 0; --k) {
        page.GetOrCreate(static_cast<uint8_t>(k)).label =
            std::string(static_cast<std::size_t>(k), static_cast<char>('a' + k % 26));
    }
    for (int k = 0; k <= 40; ++k) {
        EXPECT_EQ(page.GetKey(static_cast<uint8_t>(k)).label.GetValue().str(),
                  std::string(static_cast<std::size_t>(k), static_cast<char>('a' + k % 26)));
    }
}

} // namespace
