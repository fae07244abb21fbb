// Checks every entity table against the pattern all entities share: defaults,
// setters that emit once, reset(), references and the unbound proxy.
#include "EntityTestTable.h"

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QSignalSpy>

#include <memory>
#include <set>

using namespace zorvan_desktopclient;

namespace {

// Joins the fixture's table and the client's own into one list of pointers. The pointers refer
// into the tables, so these must stay alive and unmoved for the whole run.
std::vector<const EntityCase*> allCases()
{
    std::vector<const EntityCase*> all;
    for (const auto* list : {&sampleEntityCases(), &entityCases()}) {
        for (const EntityCase& c : *list)
            all.push_back(&c);
    }
    return all;
}

// Enumerations compare by number: a property read gives the enum's meta-type.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if ((a.metaType().flags() & QMetaType::IsEnumeration) || (b.metaType().flags() & QMetaType::IsEnumeration))
        return a.toInt() == b.toInt();
    return a == b;
}

// An unknown name has index -1, for which the meta-object gives an invalid property. Callers
// detect a misspelt table entry with isValid().
QMetaProperty propertyOf(const QObject* object, const char* name)
{
    const QMetaObject* meta = object->metaObject();
    return meta->property(meta->indexOfProperty(name));
}

// Takes the signal from the property, so a name from the table is enough to watch it. The spy
// lives on the heap because a QObject can be neither copied nor moved, and one test keeps spies in
// a vector.
std::unique_ptr<QSignalSpy> spyOn(QObject* object, const QMetaProperty& property)
{
    return std::make_unique<QSignalSpy>(object, property.notifySignal());
}

// The parameter is a pointer to a table entry, so the entries themselves are not copied for each
// test.
class EntityTable : public ::testing::TestWithParam<const EntityCase*> {};

TEST_P(EntityTable, BuildsWithDefaultsAndTheMembersInTableOrder)
{
    const EntityCase& c = *GetParam();
    const auto entity = c.build();
    ASSERT_TRUE(entity);
    EXPECT_FALSE(entity->getId().isNull());
    EXPECT_EQ(entity->toSharedPointer(), entity);
    const QMetaObject* meta = entity->metaObject();
    // Starts below the lowest index, 0. Each index must then exceed the one before: 1, 2, 5 passes
    // though numbers are skipped, while 1, 5, 2 fails, as does a name listed twice.
    int previous = -1;
    for (const ValueCase& v : c.values) {
        const int index = meta->indexOfProperty(v.name);
        ASSERT_GE(index, 0) << c.name << "." << v.name;
        EXPECT_GT(index, previous) << c.name << "." << v.name << " out of table order";
        previous = index;
        const QMetaProperty property = meta->property(index);
        EXPECT_FALSE(property.isConstant()) << v.name;
        EXPECT_TRUE(property.hasNotifySignal()) << v.name;
        // The signal name is fixed by convention as the property name plus "Changed", which is
        // also what QML's change handlers and bindings written by name expect.
        EXPECT_EQ(QByteArray(property.notifySignal().name()), QByteArray(v.name) + "Changed");
        EXPECT_TRUE(sameValue(property.read(entity.data()), v.defaultValue)) << c.name << "." << v.name;
    }
    for (const char* list : c.lists) {
        const QMetaProperty property = propertyOf(entity.data(), list);
        ASSERT_TRUE(property.isValid()) << list;
        // A list property is constant because the model object itself is not swapped; its rows
        // change instead. The entity is the model's parent, so the model is deleted with it.
        EXPECT_TRUE(property.isConstant()) << list;
        QObject* model = property.read(entity.data()).value<QObject*>();
        ASSERT_NE(model, nullptr) << list;
        EXPECT_EQ(model->parent(), entity.data()) << list;
    }
}

TEST_P(EntityTable, SettersEmitOnceAndOnlyOnChange)
{
    const EntityCase& c = *GetParam();
    const auto entity = c.build();
    for (const ValueCase& v : c.values) {
        // Entries without a typed setter or a sample value cannot be driven from the table and are
        // passed over.
        if (!v.set || !v.sample.isValid())
            continue;
        const QMetaProperty property = propertyOf(entity.data(), v.name);
        auto spy = spyOn(entity.data(), property);
        // Three steps with one spy: writing the default the entity already holds gives 0 signals,
        // the sample gives 1 that carries the new value, and the sample again leaves it at 1. The
        // sample in the table must therefore differ from the default.
        v.set(entity.data(), v.defaultValue);
        EXPECT_EQ(spy->count(), 0) << c.name << "." << v.name << " emitted for an unchanged value";
        v.set(entity.data(), v.sample);
        ASSERT_EQ(spy->count(), 1) << c.name << "." << v.name;
        EXPECT_TRUE(sameValue(spy->at(0).at(0), v.sample)) << c.name << "." << v.name;
        EXPECT_TRUE(sameValue(property.read(entity.data()), v.sample)) << c.name << "." << v.name;
        v.set(entity.data(), v.sample);
        EXPECT_EQ(spy->count(), 1) << c.name << "." << v.name;
    }
}

// A number from the bridge or a file that is no key of the enumeration is
// never stored (holding it in the enumeration type is undefined); a key's
// number is stored as the typed setter stores it.
TEST_P(EntityTable, EnumerationSettersRefuseNumbersOutsideTheirKeys)
{
    const EntityCase& c = *GetParam();
    const auto entity = c.build();
    for (const ValueCase& v : c.values) {
        // Only entries with a setter that takes a number are checked here.
        if (!v.setNumber)
            continue;
        // An entry with no number to refuse would pass the loop below without testing anything, so
        // the table must supply at least one.
        ASSERT_FALSE(v.outside.empty()) << c.name << "." << v.name;
        const QMetaProperty property = propertyOf(entity.data(), v.name);
        auto spy = spyOn(entity.data(), property);
        for (int number : v.outside) {
            EXPECT_FALSE(v.setNumber(entity.data(), number)) << c.name << "." << v.name << " took " << number;
            // A refusal leaves the stored value alone: it neither falls back on another key nor
            // clamps to the nearest.
            EXPECT_EQ(property.read(entity.data()).toInt(), v.defaultValue.toInt()) << c.name << "." << v.name;
        }
        EXPECT_EQ(spy->count(), 0) << c.name << "." << v.name;
        if (!v.sample.isValid())
            continue;
        // The spy is still at 0 after the refusals, so exactly 1 here belongs to the accepted
        // number.
        EXPECT_TRUE(v.setNumber(entity.data(), v.sample.toInt())) << c.name << "." << v.name;
        EXPECT_EQ(spy->count(), 1) << c.name << "." << v.name;
        EXPECT_TRUE(sameValue(property.read(entity.data()), v.sample)) << c.name << "." << v.name;
    }
}

// A Qt message handler is a plain function and cannot capture, so the test hands it the list to
// fill through this pointer. While it is null, messages are dropped.
QStringList* boundLines = nullptr;

void keepBoundLine(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (boundLines != nullptr)
        boundLines->append(message);
}

// A bounded text past its bound is stored within it, whoever sets it, with a
// log line naming the property: cut, never inside a surrogate pair, or for a
// path refused as a whole (a cut path names another file).
TEST_P(EntityTable, BoundedTextsAreKeptWithinTheirBound)
{
    const EntityCase& c = *GetParam();
    const auto entity = c.build();
    QStringList lines;
    boundLines = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(&keepBoundLine);
    for (const ValueCase& v : c.values) {
        if (v.textBound == 0)
            continue;
        const QString where = QString::fromLatin1(c.name) + "." + v.name;
        const QMetaProperty property = propertyOf(entity.data(), v.name);
        const bool path = v.textKind == textbounds::Kind::Path;
        // Exactly as many units as the bound allows: the bound is inclusive, so this text must be
        // stored whole.
        const QString within(v.textBound, QLatin1Char('a'));
        v.set(entity.data(), within);
        EXPECT_EQ(property.read(entity.data()).toString(), within) << where.toStdString();

        // Drops what was logged before, so that the one line counted below comes from the overlong
        // text alone.
        lines.clear();
        v.set(entity.data(), within + QLatin1Char('b'));
        // A plain text loses its final 'b' and ends as it was. A path ends empty, so the valid
        // path stored just before is not kept either.
        EXPECT_EQ(property.read(entity.data()).toString(), path ? QString() : within) << where.toStdString();
        ASSERT_EQ(lines.size(), 1) << where.toStdString();
        EXPECT_TRUE(lines[0].startsWith(where + ": ")) << lines[0].toStdString();

        // A character of two units across the bound goes whole.
        const QString straddling = QString(v.textBound - 1, QLatin1Char('c')) + QString::fromUcs4(U"\U0001F3A4");
        // With a bound of 8 this is seven 'c' and a surrogate pair, 9 units in all. Cutting at 8
        // would leave half of the pair, so only the seven are kept.
        v.set(entity.data(), straddling);
        EXPECT_EQ(property.read(entity.data()).toString(), path ? QString() : straddling.left(v.textBound - 1))
            << where.toStdString();
    }
    qInstallMessageHandler(previous);
    boundLines = nullptr;
}

TEST_P(EntityTable, ResetWritesDefaultsBackAndKeepsTheRest)
{
    const EntityCase& c = *GetParam();
    // Entities with their own reset do not follow the table's expectations and are skipped, not
    // failed.
    if (c.customReset)
        GTEST_SKIP() << c.name << " resets in its own way; its own tests cover it";
    const auto entity = c.build();
    // Moves the values off their defaults first; a reset of an untouched entity would change
    // nothing and so emit nothing.
    for (const ValueCase& v : c.values) {
        if (v.set && v.sample.isValid())
            v.set(entity.data(), v.sample);
    }
    // The spies are created after the samples are written, so they count only what reset() emits.
    // They are added in table order, which makes spies[i] the spy of c.values[i] in the loop
    // below.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const ValueCase& v : c.values)
        spies.push_back(spyOn(entity.data(), propertyOf(entity.data(), v.name)));
    c.reset(entity.data());
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        const ValueCase& v = c.values[i];
        const QVariant now = propertyOf(entity.data(), v.name).read(entity.data());
        if (v.resets) {
            EXPECT_EQ(spies[i]->count(), 1) << c.name << "." << v.name;
            // The value after a reset has its own table column, so it may differ from the value
            // the entity was built with.
            EXPECT_TRUE(sameValue(now, v.resetValue)) << c.name << "." << v.name;
        } else {
            EXPECT_EQ(spies[i]->count(), 0) << c.name << "." << v.name << " must keep its value";
            if (v.sample.isValid()) {
                EXPECT_TRUE(sameValue(now, v.sample)) << c.name << "." << v.name;
            }
        }
    }
}

TEST_P(EntityTable, ReferencesAreDistinctPrivateInstances)
{
    const EntityCase& c = *GetParam();
    const auto entity = c.build();
    // The set starts with the entity's own id, so a reference back to the entity fails like one
    // shared between two properties: insert() reports false for an id already present.
    std::set<QUuid> ids{entity->getId()};
    for (const char* reference : c.references) {
        const QMetaProperty property = propertyOf(entity.data(), reference);
        ASSERT_TRUE(property.isValid()) << reference;
        const auto* target = qobject_cast<velmoclient::Entity*>(property.read(entity.data()).value<QObject*>());
        ASSERT_NE(target, nullptr) << c.name << "." << reference;
        EXPECT_TRUE(ids.insert(target->getId()).second) << c.name << "." << reference << " shares an instance";
    }
}

TEST(EntityTables, UnboundProxiesShowTheirDefaults)
{
    for (const EntityCase* c : allCases()) {
        // Entities without a proxy have nothing to check here.
        if (!c->makeProxy)
            continue;
        // makeProxy() returns a raw pointer that the caller owns. No alias is set, so the proxy
        // stays unbound.
        std::unique_ptr<velmoclient::QmlEntityProxy> proxy(c->makeProxy());
        for (const ProxyDefault& d : c->proxyDefaults) {
            const QMetaProperty property = propertyOf(proxy.get(), d.name);
            ASSERT_TRUE(property.isValid()) << c->name << " proxy " << d.name;
            // Proxy properties are read-only; QML reads an entity through them and cannot assign
            // to them.
            EXPECT_FALSE(property.isWritable()) << d.name;
            EXPECT_TRUE(sameValue(property.read(proxy.get()), d.value)) << c->name << " proxy " << d.name;
        }
        for (const char* list : c->lists)
            EXPECT_EQ(propertyOf(proxy.get(), list).read(proxy.get()).value<QObject*>(), nullptr) << list;
        // The lookup needs the full signature, hence the "()": the list signals carry no
        // arguments. It returns -1 for a signal that does not exist.
        for (const char* signal : c->proxyListSignals) {
            const QByteArray signature = QByteArray(signal) + "()";
            EXPECT_GE(proxy->metaObject()->indexOfSignal(signature), 0) << c->name << " proxy " << signal;
        }
    }
}

// The name becomes part of the test's name, so each table entry needs a unique one made of
// letters, digits and underscores.
std::string caseName(const ::testing::TestParamInfo<const EntityCase*>& info)
{
    return info.param->name;
}

INSTANTIATE_TEST_SUITE_P(Tables, EntityTable, ::testing::ValuesIn(allCases()), caseName);
// With no entries the suite would have no instances, which googletest reports as a failure unless
// it is allowed here.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EntityTable);

} // namespace
