/*
 * Checks the QML-facing action objects against the generated table by way of Qt's meta-object
 * system. The fixture registers the recorders and builds the objects on one dispatcher, so a call
 * made through a meta-object ends as an entry in recorders.log. One test compares the objects and
 * their method counts, the main one calls each table row's method twice and compares the recorded
 * fields with the arguments, and the last looks up literal signatures. Order counts as well as
 * content: rows are matched by position with the published objects and with the method indices.
 */
#include "ActionTestTable.h"

#include "actions/ActionObjects.h"

#include <velmoclient/ActionDispatcher.h>

#include <QByteArray>
#include <QMetaMethod>
#include <QObject>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace zorvan_desktopclient;
using namespace zorvan_desktopclient::testing;

namespace {

struct Published {
    std::string name;
    std::unique_ptr<QObject> object;
};

// The objects as start-up publishes them, from the same registration table.
std::vector<Published> publishAll(const velmoclient::ActionDispatcher* dispatcher)
{
    // Each entry of the .def file expands to one push_back, so the vector keeps the order of that
    // file.
    std::vector<Published> all;
#define ORVEL_QML_ACTIONS(name, Class) all.push_back({name, std::make_unique<Class>(dispatcher)});
#include "app/QmlActionObjects.def"
#undef ORVEL_QML_ACTIONS
    return all;
}

// Text for failure messages; a field marked secret shows a placeholder instead of its value.
QString shown(const QVariant& value, bool secret)
{
    return secret ? QStringLiteral("<secret>") : value.toString();
}

class ActionObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerRecorders(dispatcher, recorders);
        // The range-for keeps the returned vector alive for the whole loop, so the objects can be
        // moved out of it.
        for (Published& entry : publishAll(&dispatcher))
            byClass[entry.object->metaObject()->className()] = std::move(entry.object);
    }

    // The keys carry the namespace while the rows give the bare class name, so the prefix is added
    // here. An unknown class gives null, which callers assert on.
    QObject* objectOf(const char* className)
    {
        const auto found = byClass.find(std::string("zorvan_desktopclient::") + className);
        return found == byClass.end() ? nullptr : found->second.get();
    }

    // Declared first and so destroyed last, after the objects that were built with its address.
    velmoclient::ActionDispatcher dispatcher;
    Recorders recorders;
    std::map<std::string, std::unique_ptr<QObject>> byClass;
};

} // namespace

TEST_F(ActionObjects, PublishedInTableOrderWithTheirMethodCounts)
{
    const velmoclient::ActionDispatcher none;
    const std::vector<Published> published = publishAll(&none);
    const Rows<ActionObjectRow> rows = actionObjectRows();
    // Both sizes must hold before the loop, which uses the row number to index published as well.
    ASSERT_EQ(19u, rows.size());
    ASSERT_EQ(rows.size(), published.size());
    int total = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ActionObjectRow& row = rows.begin()[i];
        SCOPED_TRACE(row.className);
        const QMetaObject* meta = published[i].object->metaObject();
        EXPECT_EQ(row.contextProperty, published[i].name);
        EXPECT_EQ(row.metaObject, meta);
        EXPECT_EQ(QByteArray("zorvan_desktopclient::") + row.className, QByteArray(meta->className()));
        EXPECT_EQ(&QObject::staticMetaObject, meta->superClass());
        // methodCount() includes inherited methods and methodOffset() is the index of the first
        // own one: a count of 12 with an offset of 5 means 7 own methods.
        EXPECT_EQ(row.methodCount, meta->methodCount() - meta->methodOffset());
        // Only invokable methods: no properties, enumerations or class infos of its own.
        EXPECT_EQ(meta->propertyOffset(), meta->propertyCount());
        EXPECT_EQ(meta->enumeratorOffset(), meta->enumeratorCount());
        EXPECT_EQ(meta->classInfoOffset(), meta->classInfoCount());
        EXPECT_EQ(nullptr, published[i].object->parent());
        total += row.methodCount;
    }
    // Both figures must be the same, so a method that is missing from the method rows shows even
    // if the object rows match their classes.
    EXPECT_EQ(334, total);
    EXPECT_EQ(334u, actionMethodRows().size());
}

// Every method: its name, parameter names and types as QML sees them, its
// place in the meta-object, the one value it dispatches and that value's
// fields, and the fields of the value default-constructed.
TEST_F(ActionObjects, EveryMethodDispatchesItsValueWithTheArgumentsAsGiven)
{
    // The next expected place within each class. A class met for the first time starts at 0, so
    // its first row must sit at methodOffset() itself.
    std::map<std::string, int> position;
    for (const ActionMethodRow& row : actionMethodRows()) {
        const std::vector<FieldSpec> fields = parseFields(row.fields);
        QByteArray signature = QByteArray(row.method) + '(';
        for (std::size_t i = 0; i < fields.size(); ++i)
            signature += (i ? "," : "") + qualifiedTypeName(fields[i].type);
        signature += ')';
        SCOPED_TRACE(std::string(row.className) + "::" + signature.toStdString());
        QObject* object = objectOf(row.className);
        ASSERT_NE(nullptr, object);
        const QMetaObject* meta = object->metaObject();
        // indexOfMethod compares normalized signatures and gives -1 when name or parameter types
        // differ.
        const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(signature.constData()).constData());
        ASSERT_GE(index, 0) << "no such invokable";
        EXPECT_EQ(meta->methodOffset() + position[row.className]++, index) << "out of table order";

        const QMetaMethod method = meta->method(index);
        EXPECT_EQ(QByteArray(row.method), method.name());
        EXPECT_EQ(QMetaMethod::Method, method.methodType());
        EXPECT_EQ(QMetaMethod::Public, method.access());
        // A void return is what allows the null first entry of argv below.
        EXPECT_EQ(QMetaType::fromType<void>(), method.returnMetaType());
        ASSERT_EQ(static_cast<int>(fields.size()), method.parameterCount());
        const QList<QByteArray> names = method.parameterNames();
        QVariantList samples;
        int flags = 0;
        for (int i = 0; i < method.parameterCount(); ++i) {
            const FieldSpec& field = fields[i];
            const QMetaType type = method.parameterMetaType(i);
            EXPECT_EQ(field.name, names[i]);
            EXPECT_EQ(qualifiedTypeName(field.type), QByteArray(type.name())) << field.name.constData();
            if (field.type.endsWith("::Type")) {
                EXPECT_TRUE(type.flags() & QMetaType::IsEnumeration) << field.name.constData();
            }
            // The counter advances on bool parameters alone, so the first flag is true and the
            // second false even with other parameters between them, and two swapped neighbours are
            // noticed.
            samples << sampleArgument(row, field, i, field.type == "bool" ? flags++ : 0, type);
            // The metacall below passes bare addresses without conversion, so a sample of another
            // type would be read as the wrong type.
            EXPECT_EQ(type, samples.back().metaType()) << field.name.constData();
            // Flags are left out because a false sample may equal its default; the flipped second
            // call covers them.
            if (field.type != "bool") {
                EXPECT_FALSE(holdsDefault(field, samples.back())) << "sample equals the default: " << field.name.constData();
            }
        }

        // Defaults: 0, false, the empty (not null) text and the null id.
        const auto defaults = recorders.defaults.find(*row.type);
        // The iterator is dereferenced next, so a type without a recorder has to stop the test
        // here.
        ASSERT_NE(recorders.defaults.end(), defaults) << "no recorder for " << row.valueType;
        ASSERT_EQ(static_cast<int>(fields.size()), defaults->second.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            EXPECT_TRUE(holdsDefault(fields[i], defaults->second[static_cast<int>(i)])) << fields[i].name.constData();
        }

        // Two calls, the second with every flag turned over: both dispatch, and
        // each flag is seen true once and false once.
        QVariantList flipped = samples;
        for (QVariant& value : flipped) {
            if (value.metaType() == QMetaType::fromType<bool>())
                value = !value.toBool();
        }
        recorders.log.clear();
        for (const QVariantList* args : std::vector<const QVariantList*>{&samples, &flipped}) {
            // Entry 0 is the place for a return value and the arguments start at 1. They point
            // into samples and flipped, which outlive the call.
            std::vector<void*> argv{nullptr};
            for (const QVariant& arg : *args)
                argv.push_back(const_cast<void*>(arg.constData()));
            QMetaObject::metacall(object, QMetaObject::InvokeMetaMethod, index, argv.data());
        }
        // A method that dispatches nothing, or more than one value, fails here.
        ASSERT_EQ(2u, recorders.log.size());
        for (std::size_t call = 0; call < recorders.log.size(); ++call) {
            const Dispatched& dispatched = recorders.log[call];
            const QVariantList& args = call == 0 ? samples : flipped;
            EXPECT_TRUE(*dispatched.type == *row.type) << "dispatched " << dispatched.type->name();
            ASSERT_EQ(args.size(), dispatched.fields.size());
            for (int i = 0; i < args.size(); ++i) {
                const bool secret = fields[i].secret;
                // EXPECT_EQ would print both operands itself; EXPECT_TRUE leaves the values to the
                // message, where shown masks the secret ones.
                EXPECT_TRUE(args[i] == dispatched.fields[i])
                    << fields[i].name.constData() << ": expected " << shown(args[i], secret).toStdString()
                    << ", got " << shown(dispatched.fields[i], secret).toStdString();
            }
        }
    }
}

// Spot checks of the names that the contract spells oddly.
TEST_F(ActionObjects, NamesStandAsSpelt)
{
    // The signatures are passed to indexOfMethod as they stand, so they must be in normalized
    // form, without blanks.
    const std::vector<std::pair<const char*, const char*>> names{
        {"AppActions", "showIntercomConnctionLostWindow(bool)"},
        {"AppActions", "application_Hook_Initalize()"},
        {"AppActions", "application_Hook_Shutdown()"},
        {"AppActions", "clearIfbChanges()"},
        {"IFBEditorActions", "setOuputGain(int,int)"},
        {"IFBEditorActions", "iFBEditorOpen()"},
        {"IntercomConfigurationActions", "setTalliesForIndefiniteforPartyLines(bool)"},
        {"PortEditorActions", "setKeyAssignmentFromKeyBlock(int,int,int,bool,int,int,int,bool,bool)"},
    };
    for (const auto& [className, signature] : names) {
        QObject* object = objectOf(className);
        ASSERT_NE(nullptr, object);
        EXPECT_GE(object->metaObject()->indexOfMethod(signature), 0) << className << "::" << signature;
    }
}
