// The client's name fields keep a text by the rule the bridge keeps, on the
// same table of cases.

#include "view/NameEntry.h"

#include "../../support/NameTextCases.h"

#include <gtest/gtest.h>

#include <QVariantMap>

namespace {

using namespace zorvan_desktopclient;

class NameEntryKeep : public testing::TestWithParam<NameTextTest::Case> {};

TEST_P(NameEntryKeep, KeepsWhatTheBridgeKeeps)
{
    const NameTextTest::Case& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    const nameentry::Kept kept = nameentry::keep(text, !c.unicode, static_cast<int>(c.length));
    EXPECT_EQ(kept.text, QString::fromUtf8(c.kept));
    EXPECT_EQ(kept.leftOut, QString::fromUtf8(c.leftOut));
    EXPECT_EQ(kept.hidden, c.hidden);
    EXPECT_EQ(kept.cut, c.cut);
    EXPECT_EQ(nameentry::kept(text, !c.unicode, static_cast<int>(c.length)), kept.text);

    // As a document's field asks for it, the cursor at the end.
    const QVariantMap entered = QmlNameEntry().entered(text, !c.unicode, static_cast<int>(c.length), text.size());
    EXPECT_EQ(entered.value(QStringLiteral("text")).toString(), kept.text);
    EXPECT_EQ(entered.value(QStringLiteral("dropped")).toString(), kept.leftOut);
    EXPECT_EQ(entered.value(QStringLiteral("hidden")).toBool(), c.hidden);
    EXPECT_EQ(entered.value(QStringLiteral("cut")).toBool(), c.cut);
    EXPECT_EQ(entered.value(QStringLiteral("cursor")).toInt(), kept.text.size());
}

INSTANTIATE_TEST_SUITE_P(Table, NameEntryKeep, testing::ValuesIn(NameTextTest::kCases),
                         [](const testing::TestParamInfo<NameTextTest::Case>& info) { return std::string(info.param.name); });

// What only Qt's texts can carry, and where a field's cursor goes.
TEST(NameEntry, ALoneSurrogateIsHiddenAndTheCursorFollowsWhatWasKept)
{
    const QString lone = QStringLiteral("AB") + QChar(0xD800) + QStringLiteral("C");
    const nameentry::Kept kept = nameentry::keep(lone, false, 8);
    EXPECT_EQ(kept.text, QStringLiteral("ABC"));
    EXPECT_TRUE(kept.hidden);

    // "C\u00c4M9" typed with the cursor after the umlaut: it stands after C.
    const struct {
        QString text;
        int cursor;
        int units;
        int kept;
    } cursors[] = {
        {QStringLiteral("C\u00c4M9"), 2, 4, 1},
        {QStringLiteral("C\u00c4M9"), 4, 4, 3},
        {QStringLiteral("CAMERALONG"), 9, 4, 4},
        {QStringLiteral("XCAME"), 1, 4, 1},
    };
    for (const auto& c : cursors) {
        const QVariantMap entered = QmlNameEntry().entered(c.text, true, c.units, c.cursor);
        EXPECT_EQ(entered.value(QStringLiteral("cursor")).toInt(), c.kept) << c.text.toStdString() << " at " << c.cursor;
    }
}

} // namespace
