// The file chooser's reading of a typed name or path: which file it means,
// whether it is there, which folder to enter, and why nothing can be chosen.

#include "view/FileChoice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zorvan_desktopclient;

namespace {

// home/ with Intercom Files/, which holds show.korb and sub/.
class FileChoiceFixture : public ::testing::Test {
protected:
    // Builds a real folder tree, because the functions under test look at the disk. A failed
    // ASSERT here makes GoogleTest skip the test body, so no test runs on half a tree.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        home_ = dir_.path() + QStringLiteral("/home");
        files_ = home_ + QStringLiteral("/Intercom Files");
        // mkpath also creates the missing parents, home and Intercom Files, in one call.
        ASSERT_TRUE(QDir().mkpath(files_ + QStringLiteral("/sub")));
        QFile show(files_ + QStringLiteral("/show.korb"));
        ASSERT_TRUE(show.open(QIODevice::WriteOnly));
        // The file stays empty; the tests ask only whether it exists.
        show.close();
    }
    FileChoice resolve(const QString& typed, bool saving)
    {
        // Passes the temporary home in place of the user's own, so "~" resolves inside the test
        // tree.
        return resolveFileChoice(files_, typed, QStringLiteral("korb"), saving, home_);
    }

    // Removes the whole tree when the fixture is destroyed, so each test starts from a fresh one.
    QTemporaryDir dir_;
    QString home_;
    QString files_;
};

// One typed text and what should come of it. The path is relative to home because the real prefix
// is known only at run time.
struct Case {
    const char* name;
    const char* typed;
    bool saving;
    FileChoice::Kind kind;
    const char* path;  // relative to home, "" when none
    bool exists;
    const char* error; // a part of the error text
};

// An "@" in the typed text is replaced by the home path before the call. The same word can give
// different results by mode: a missing name is a File when saving, but Invalid when opening.
const Case cases[] = {
    {"a new name gets the suffix", "new show", true, FileChoice::Kind::File, "Intercom Files/new show.korb", false, ""},
    {"a name with the suffix keeps it", "new.korb", true, FileChoice::Kind::File, "Intercom Files/new.korb", false, ""},
    {"the suffix in capitals counts", "NEW.KORB", true, FileChoice::Kind::File, "Intercom Files/NEW.KORB", false, ""},
    {"another suffix is kept, the filter's added", "show.v2", true, FileChoice::Kind::File,
     "Intercom Files/show.v2.korb", false, ""},
    {"an existing file is there to replace", "show", true, FileChoice::Kind::File, "Intercom Files/show.korb", true, ""},
    {"blanks around the name are dropped", "  show.korb  ", true, FileChoice::Kind::File, "Intercom Files/show.korb",
     true, ""},
    {"a relative path lies in the folder", "sub/a", true, FileChoice::Kind::File, "Intercom Files/sub/a.korb", false, ""},
    {"dot-dot leaves the folder", "../b", true, FileChoice::Kind::File, "b.korb", false, ""},
    {"a tilde is the home folder", "~/c", true, FileChoice::Kind::File, "c.korb", false, ""},
    {"an absolute path stands", "@/d.korb", true, FileChoice::Kind::File, "d.korb", false, ""},
    {"a folder is entered", "sub", true, FileChoice::Kind::Folder, "Intercom Files/sub", true, ""},
    {"the home folder is entered", "~", false, FileChoice::Kind::Folder, "", true, ""},
    {"a missing folder is named", "nowhere/e", true, FileChoice::Kind::Invalid, "", false, "does not exist"},
    {"a missing folder with a slash", "nowhere/", true, FileChoice::Kind::Invalid, "", false, "does not exist"},
    {"nothing typed is no choice yet", "   ", true, FileChoice::Kind::Invalid, "", false, ""},
    {"opening finds the file without its suffix", "show", false, FileChoice::Kind::File, "Intercom Files/show.korb",
     true, ""},
    {"opening a missing file says so", "gone", false, FileChoice::Kind::Invalid, "", false, "does not exist"},
};

TEST_F(FileChoiceFixture, TypedNamesAndPaths)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString typed = QString::fromUtf8(c.typed);
        typed.replace(QLatin1Char('@'), home_);
        const FileChoice choice = resolve(typed, c.saving);
        EXPECT_EQ(choice.kind, c.kind);
        const QString expected = QString::fromUtf8(c.path);
        if (c.kind != FileChoice::Kind::Invalid) {
            // For a valid choice an empty path means home itself, as in the "~" row; appending it
            // would leave a trailing slash.
            EXPECT_EQ(choice.path, expected.isEmpty() ? home_ : home_ + QLatin1Char('/') + expected);
        }
        EXPECT_EQ(choice.exists, c.exists);
        EXPECT_TRUE(choice.error.contains(QString::fromUtf8(c.error))) << choice.error.toStdString();
        // Every string contains the empty string, so the check above passes for whatever error is
        // given. Rows that are Invalid without an error text need this extra check for silence.
        if (c.kind == FileChoice::Kind::Invalid && c.error[0] == '\0') {
            EXPECT_TRUE(choice.error.isEmpty());
        }
    }
}

TEST_F(FileChoiceFixture, StartFoldersAndFilters)
{
    EXPECT_EQ(existingFolder(files_, home_), files_);
    // A folder that went away: the nearest one that is still there.
    EXPECT_EQ(existingFolder(files_ + QStringLiteral("/gone/deeper"), home_), files_);
    // An empty path and a relative one have no place to climb from, so both give the fallback
    // folder.
    EXPECT_EQ(existingFolder(QString(), home_), home_);
    EXPECT_EQ(existingFolder(QStringLiteral("relative/path"), home_), home_);

    EXPECT_EQ(filterSuffix(QStringLiteral("KORB files (*.korb)")), QStringLiteral("korb"));
    EXPECT_EQ(filterSuffix(QStringLiteral("Excel Workbook (*.xlsx)")), QStringLiteral("xlsx"));
    // A filter without a pattern in brackets gives no suffix.
    EXPECT_EQ(filterSuffix(QStringLiteral("All files")), QString());
    QmlFileChoiceAdapter adapter;
    EXPECT_EQ(adapter.patterns(QStringLiteral("KORB files (*.korb)")), QStringList{QStringLiteral("*.korb")});
    // Without a filter the pattern is "*", so the list is not narrowed.
    EXPECT_EQ(adapter.patterns(QString()), QStringList{QStringLiteral("*")});
}

} // namespace
