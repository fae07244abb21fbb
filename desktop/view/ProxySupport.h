#pragma once

// What every view proxy shares: reading a source row's entity and its values by
// property name, the search pattern, the natural text order and the resource
// type order.
//
// Proxies read entities only through the Qt property system (the names QML
// sees), so they work on any list whose rows expose those names; property
// indexes are cached per class so that a 10,000-row pass stays cheap.

#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringMatcher>
#include <QUuid>
#include <QVariant>

class QAbstractItemModel;
class QModelIndex;

namespace zorvan_desktopclient::view {

// The role through which every entity list gives its row's entity.
constexpr int ModelDataRole = Qt::UserRole + 1;

// The entity of a source row, or null.
QObject* rowEntity(const QAbstractItemModel* model, int row, const QModelIndex& parent);
QObject* rowEntity(const QModelIndex& index);

// A property read by name; an invalid variant when the object or the property is missing.
QVariant value(const QObject* object, const char* name);
QString text(const QObject* object, const char* name);
int number(const QObject* object, const char* name);
bool flag(const QObject* object, const char* name);
// A reference property (an entity pointer), or null.
QObject* ref(const QObject* object, const char* name);
// The entity id ("id"), null for a missing object.
QUuid idOf(const QObject* object);

// "alpha_4", "alpha_6", "alpha_8", "alpha_8U" by alpha format 0 to 3; null otherwise.
const char* alphaPropertyName(int alphaFormat);
// The alpha of the format, empty text for a format outside 0 to 3.
QString alphaOf(const QObject* resource, int alphaFormat);

// The search text taken literally, inside word boundaries when asked.
QString searchPattern(const QString& searchText, bool wholeWord);

// Natural order: digit runs compare as numbers, everything else by UTF-16 code unit.
bool naturalLessThan(const QString& a, const QString& b);
// Resource type order, with the IFB special list between the IFB and the special list.
bool roleCompare(int a, int b);

// Compiled forms of one pattern by match options, built once per pattern: a
// filter pass asks the same few option sets for every row.
class PatternCache {
public:
    void setPattern(const QString& pattern);
    // The search text and whether it stands inside word boundaries; without
    // them the pattern is the text taken literally, which a plain substring
    // search finds faster than the expression does.
    void setSearch(const QString& searchText, bool wholeWord);
    const QString& pattern() const { return pattern_; }
    // False when the search text holds anything but digits: the decimal text
    // of a number cannot match it, so a search need not print the number.
    bool mayMatchNumber() const { return mayMatchNumber_; }
    bool matches(QRegularExpression::PatternOptions options, QStringView subject) const;
    bool matches(QRegularExpression::PatternOptions options, const QString& subject) const
    {
        return matches(options, QStringView(subject));
    }
    bool matches(QRegularExpression::PatternOptions options, const QVariant& subject) const
    {
        return matches(options, subject.toString());
    }

private:
    const QRegularExpression& expression(QRegularExpression::PatternOptions options) const;

    QString pattern_;
    QString literal_;
    bool isLiteral_ = false;
    bool mayMatchNumber_ = true;
    // The literal's matchers by case sensitivity, built once per text.
    mutable QStringMatcher matchers_[2];
    mutable bool matcherBuilt_[2] = {false, false};
    mutable QRegularExpression compiled_[4];
    mutable bool built_[4] = {false, false, false, false};
};

// Stores a new value and reports whether it changed.
template <typename T>
bool assign(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace zorvan_desktopclient::view
