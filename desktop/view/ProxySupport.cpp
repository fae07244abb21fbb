#include "view/ProxySupport.h"

#include <QAbstractItemModel>
#include <QMetaProperty>

#include <algorithm>

namespace zorvan_desktopclient::view {

namespace {

// Callers pass string literals, so the name's address identifies it: a small
// direct-mapped table of (class, name) gives the property index and its kind
// without a scan of the meta-object on every read.
enum class Kind { Other, String, Int, Object };

struct Slot {
    const QMetaObject* type = nullptr;
    const char* name = nullptr;
    int index = -1;
    Kind kind = Kind::Other;
};

const Slot& propertySlot(const QMetaObject* type, const char* name)
{
    thread_local Slot table[512];
    const quintptr mix = reinterpret_cast<quintptr>(type) * 31u + reinterpret_cast<quintptr>(name);
    Slot& slot = table[(mix ^ (mix >> 9)) & 511u];
    if (slot.type != type || slot.name != name) {
        slot = Slot{type, name, type->indexOfProperty(name), Kind::Other};
        if (slot.index >= 0) {
            const QMetaType metaType = type->property(slot.index).metaType();
            if (metaType == QMetaType::fromType<QString>())
                slot.kind = Kind::String;
            else if (metaType == QMetaType::fromType<int>())
                slot.kind = Kind::Int;
            else if (metaType.flags().testFlag(QMetaType::PointerToQObject))
                slot.kind = Kind::Object;
        }
    }
    return slot;
}

int propertyIndex(const QMetaObject* type, const char* name)
{
    return propertySlot(type, name).index;
}

// A property of a known kind read straight into a value of its type, as
// QMetaProperty::read() calls it but without the variant: a filter pass over
// thousands of rows reads a dozen texts of each. False when the object wrote
// the value elsewhere (the variant); the caller then reads it the usual way.
template <typename T>
bool readDirect(const QObject* object, int index, T& out)
{
    int status = -1;
    QVariant written;
    void* argv[] = {&out, &written, &status};
    QMetaObject::metacall(const_cast<QObject*>(object), QMetaObject::ReadProperty, index, argv);
    if (status != -1)
        return false;
    // Some objects answer with a pointer to their own storage.
    if (argv[0] != &out)
        out = *static_cast<const T*>(argv[0]);
    return true;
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
    if (object && name) {
        const Slot& slot = propertySlot(object->metaObject(), name);
        QString out;
        if (slot.kind == Kind::String && readDirect(object, slot.index, out))
            return out;
    }
    return value(object, name).toString();
}

int number(const QObject* object, const char* name)
{
    if (object && name) {
        const Slot& slot = propertySlot(object->metaObject(), name);
        int out = 0;
        if (slot.kind == Kind::Int && readDirect(object, slot.index, out))
            return out;
    }
    return value(object, name).toInt();
}

bool flag(const QObject* object, const char* name)
{
    return value(object, name).toBool();
}

QObject* ref(const QObject* object, const char* name)
{
    if (object && name) {
        const Slot& slot = propertySlot(object->metaObject(), name);
        // Entity references are pointers to QObject subclasses.
        QObject* out = nullptr;
        if (slot.kind == Kind::Object && readDirect(object, slot.index, out))
            return out;
    }
    const QVariant v = value(object, name);
    // Entity references are pointers to QObject subclasses: read the pointer
    // without going through the variant's conversions.
    if (v.metaType().flags().testFlag(QMetaType::PointerToQObject))
        return *static_cast<QObject* const*>(v.constData());
    return v.value<QObject*>();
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

void PatternCache::setSearch(const QString& searchText, bool wholeWord)
{
    setPattern(searchPattern(searchText, wholeWord));
    literal_ = searchText;
    isLiteral_ = !wholeWord;
    matcherBuilt_[0] = matcherBuilt_[1] = false;
    mayMatchNumber_ = std::all_of(searchText.begin(), searchText.end(),
                                  [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

void PatternCache::setPattern(const QString& pattern)
{
    pattern_ = pattern;
    isLiteral_ = false;
    // An expression of its own: nothing is known of what it matches.
    mayMatchNumber_ = true;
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

bool PatternCache::matches(QRegularExpression::PatternOptions options, QStringView subject) const
{
    if (pattern_.isEmpty())
        return true;
    if (isLiteral_) {
        const bool insensitive = options.testFlag(QRegularExpression::CaseInsensitiveOption);
        if (!matcherBuilt_[insensitive]) {
            matchers_[insensitive] = QStringMatcher(literal_, insensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
            matcherBuilt_[insensitive] = true;
        }
        return subject.size() >= literal_.size() && matchers_[insensitive].indexIn(subject) >= 0;
    }
    return expression(options).match(subject).hasMatch();
}

} // namespace zorvan_desktopclient::view
