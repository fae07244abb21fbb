#include "view/ProxySupport.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QMetaProperty>

namespace zorvan_desktopclient::view {

namespace {

struct PropertyKey {
    const QMetaObject* type;
    const char* name;
    bool operator==(const PropertyKey& o) const { return type == o.type && name == o.name; }
};

size_t qHash(const PropertyKey& key, size_t seed = 0)
{
    return ::qHash(reinterpret_cast<quintptr>(key.type), seed) ^ ::qHash(reinterpret_cast<quintptr>(key.name), seed);
}

// Callers pass string literals, so the name's address identifies it; one
// lookup per class and name instead of a scan of the meta-object per read.
int propertyIndex(const QMetaObject* type, const char* name)
{
    thread_local QHash<PropertyKey, int> cache;
    const PropertyKey key{type, name};
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    const int index = type->indexOfProperty(name);
    cache.insert(key, index);
    return index;
}

} // namespace

QObject* rowEntity(const QAbstractItemModel* model, int row, const QModelIndex& parent)
{
    if (!model)
        return nullptr;
    return rowEntity(model->index(row, 0, parent));
}

QObject* rowEntity(const QModelIndex& index)
{
    if (!index.isValid())
        return nullptr;
    return index.data(ModelDataRole).value<QObject*>();
}

QVariant value(const QObject* object, const char* name)
{
    if (!object || !name)
        return {};
    const QMetaObject* type = object->metaObject();
    const int index = propertyIndex(type, name);
    if (index < 0)
        return object->property(name); // a dynamic property, if any
    return type->property(index).read(object);
}

QString text(const QObject* object, const char* name)
{
    return value(object, name).toString();
}

int number(const QObject* object, const char* name)
{
    return value(object, name).toInt();
}

bool flag(const QObject* object, const char* name)
{
    return value(object, name).toBool();
}

QObject* ref(const QObject* object, const char* name)
{
    return value(object, name).value<QObject*>();
}

QUuid idOf(const QObject* object)
{
    return value(object, "id").toUuid();
}

const char* alphaPropertyName(int alphaFormat)
{
    switch (alphaFormat) {
    case 0:
        return "alpha_4";
    case 1:
        return "alpha_6";
    case 2:
        return "alpha_8";
    case 3:
        return "alpha_8U";
    default:
        return nullptr;
    }
}

QString alphaOf(const QObject* resource, int alphaFormat)
{
    const char* name = alphaPropertyName(alphaFormat);
    return name ? text(resource, name) : QString();
}

QString searchPattern(const QString& searchText, bool wholeWord)
{
    const QString escaped = QRegularExpression::escape(searchText);
    return wholeWord ? QStringLiteral("\\b") + escaped + QStringLiteral("\\b") : escaped;
}

bool naturalLessThan(const QString& a, const QString& b)
{
    int i = 0;
    int j = 0;
    const int na = a.size();
    const int nb = b.size();
    for (;;) {
        if (i >= na || j >= nb)
            return i >= na && j < nb;
        const QChar ca = a.at(i);
        const QChar cb = b.at(j);
        if (ca.isDigit() && cb.isDigit()) {
            int ei = i;
            while (ei < na && a.at(ei).isDigit())
                ++ei;
            int ej = j;
            while (ej < nb && b.at(ej).isDigit())
                ++ej;
            // A run too long for an int reads as 0.
            const int va = QStringView(a).mid(i, ei - i).toInt();
            const int vb = QStringView(b).mid(j, ej - j).toInt();
            i = ei;
            j = ej;
            if (va != vb)
                return va < vb;
            continue;
        }
        if (ca != cb)
            return ca.unicode() < cb.unicode();
        ++i;
        ++j;
    }
}

bool roleCompare(int a, int b)
{
    constexpr int IfbSpecialList = 14;
    if (a == b)
        return false;
    if (a == IfbSpecialList)
        return b > 2;
    if (b == IfbSpecialList)
        return a < 3;
    return a < b;
}

void PatternCache::setPattern(const QString& pattern)
{
    pattern_ = pattern;
    for (bool& b : built_)
        b = false;
}

const QRegularExpression& PatternCache::expression(QRegularExpression::PatternOptions options) const
{
    const int slot = (options.testFlag(QRegularExpression::CaseInsensitiveOption) ? 1 : 0)
        | (options.testFlag(QRegularExpression::UseUnicodePropertiesOption) ? 2 : 0);
    if (!built_[slot]) {
        compiled_[slot] = QRegularExpression(pattern_, options);
        compiled_[slot].optimize();
        built_[slot] = true;
    }
    return compiled_[slot];
}

bool PatternCache::matches(QRegularExpression::PatternOptions options, const QString& subject) const
{
    if (pattern_.isEmpty())
        return true;
    return expression(options).match(subject).hasMatch();
}

} // namespace zorvan_desktopclient::view
