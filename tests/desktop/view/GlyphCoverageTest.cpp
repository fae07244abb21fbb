// Every character beyond ASCII that a document draws (written as a \uXXXX
// escape or as itself) has a glyph in the fonts the machine has: the client
// carries no font files, and a character no installed font holds is drawn as
// an empty box. The text is laid out as the documents lay it out, in the
// client's families with the system's fallbacks, and each glyph the layout
// picks must be a real one (index 0 is a font's "missing" box).

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QGlyphRun>
#include <QMap>
#include <QRawFont>
#include <QRegularExpression>
#include <QStringList>
#include <QTextLayout>

namespace {

// Where each character is used, "file:line", by code point.
using Uses = QMap<char32_t, QStringList>;

void collect(const QString& folder, Uses& uses)
{
    static const QRegularExpression escape(QStringLiteral("\\\\u([0-9a-fA-F]{4})"));
    QDirIterator it(folder, {QStringLiteral("*.qml"), QStringLiteral("*.js")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (int n = 0; n < lines.size(); ++n) {
            const QString where = QDir(folder).relativeFilePath(path) + QLatin1Char(':') + QString::number(n + 1);
            for (auto m = escape.globalMatch(lines[n]); m.hasNext();)
                uses[m.next().captured(1).toUInt(nullptr, 16)] << where;
            for (char32_t c : lines[n].toUcs4())
                if (c > 0x7f)
                    uses[c] << where;
        }
    }
}

// The families whose glyphs are missing for the character, "" when every
// glyph of its layout is real.
QString missingIn(char32_t c, const QFont& font)
{
    QTextLayout layout(QString::fromUcs4(&c, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList missing;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty())
        missing << QStringLiteral("(no glyph laid out)");
    for (const QGlyphRun& run : runs)
        for (quint32 index : run.glyphIndexes())
            if (index == 0)
                missing << run.rawFont().familyName();
    return missing.join(QStringLiteral(", "));
}

TEST(GlyphCoverage, EveryCharacterTheDocumentsDrawHasAGlyph)
{
    Uses uses;
    collect(QStringLiteral(VIEW_QML_DIR), uses);
    collect(QStringLiteral(DOCKING_QML_DIR), uses);
    ASSERT_FALSE(uses.isEmpty());

    // The documents' families (Fonts.qml), regular and bold.
    for (const char* family : {"Roboto", "Roboto Mono", "Roboto Condensed"}) {
        for (bool bold : {false, true}) {
            QFont font(QString::fromLatin1(family));
            font.setPixelSize(12);
            font.setBold(bold);
            for (auto it = uses.cbegin(); it != uses.cend(); ++it) {
                if (QChar::isSpace(it.key()))
                    continue;
                const QString missing = missingIn(it.key(), font);
                EXPECT_EQ(missing, QString())
                    << "U+" << QString::number(it.key(), 16).toUpper().rightJustified(4, QLatin1Char('0')).toStdString()
                    << " in " << family << (bold ? " bold" : "") << ", used at "
                    << it.value().mid(0, 3).join(QStringLiteral(", ")).toStdString();
            }
        }
    }
}

} // namespace
