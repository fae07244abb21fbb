/*
 * Runs small QML documents against the action objects, to test the argument conversions that
 * direct meta-object calls skip. The fixture publishes the objects as context properties of an
 * engine and registers recorders on their dispatcher, so the calls in a document leave entries in
 * recorders.log in call order. Warnings from the engine and from Qt's message handler gather in
 * messages, which TearDown expects to be empty.
 */
#include "ActionTestTable.h"

#include "actions/ActionObjects.h"
#include "actions/ActionValues.h"

#include <velmoclient/ActionDispatcher.h>

#include <QList>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using namespace zorvan_desktopclient;
using namespace zorvan_desktopclient::testing;

namespace {

// A Qt message handler is a plain function without a context argument, so it reaches the running
// test's list through this pointer, which is null between tests.
QStringList* qmlMessages = nullptr;
QtMessageHandler previousHandler = nullptr;

void collectMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Debug and info output does not count as a failure and goes on to the earlier handler, if
    // there is one.
    if (qmlMessages && type != QtDebugMsg && type != QtInfoMsg)
        *qmlMessages << message;
    else if (previousHandler)
        previousHandler(type, context, message);
}

// The same id as memberText in the first test's document, so the converted text can be compared
// with it.
const QUuid memberId(QStringLiteral("{0b5e0d3c-59a3-4c1e-9a3b-6f0e4f1f2a10}"));

// A QML document calls the objects through their context properties, with
// the argument forms the documents use; any QML warning fails the test.
class QmlActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerRecorders(dispatcher, recorders);
// setContextProperty does not take ownership, so the objects vector keeps the objects alive while
// the engine refers to them.
#define ORVEL_QML_ACTIONS(name, Class)                                                                                 \
    objects.push_back(std::make_unique<Class>(&dispatcher));                                                           \
    engine.rootContext()->setContextProperty(QStringLiteral(name), objects.back().get());
#include "app/QmlActionObjects.def"
#undef ORVEL_QML_ACTIONS
        // A warning may reach the list both here and through the message handler; that does no
        // harm, as the test asks only whether the list is empty.
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError>& errors) {
            for (const QQmlError& error : errors)
                messages << error.toString();
        });
        // Set before the handler is installed, so that the first message already finds its list.
        qmlMessages = &messages;
        previousHandler = qInstallMessageHandler(&collectMessage);
    }

    void TearDown() override
    {
        // The handler comes off before the pointer is cleared and before messages is destroyed
        // with the fixture, so a later message is not written to a dead list.
        qInstallMessageHandler(previousHandler);
        qmlMessages = nullptr;
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    // create() completes the object before it returns, so the calls in Component.onCompleted have
    // been made by then. A document that does not compile gives null with the errors in the
    // failure text, and callers must assert on the result. The caller owns the root object.
    std::unique_ptr<QObject> load(const QByteArray& document)
    {
        QQmlComponent component(&engine);
        // The document comes from memory; the URL serves as its base and as its name in error
        // texts.
        component.setData(document, QUrl(QStringLiteral("qrc:/ActionCalls.qml")));
        std::unique_ptr<QObject> root(component.create());
        EXPECT_NE(nullptr, root) << component.errorString().toStdString();
        return root;
    }

    velmoclient::ActionDispatcher dispatcher;
    Recorders recorders;
    std::vector<std::unique_ptr<QObject>> objects;
    // Declared after objects and therefore destroyed before them, so the context properties do not
    // outlive what they point to.
    QQmlEngine engine;
    QStringList messages;
};

} // namespace

TEST_F(QmlActions, ArgumentsReachTheValuesAsQmlConvertsThem)
{
    const std::unique_ptr<QObject> root = load(R"(
import QtQml
QtObject {
    property string memberText: "{0b5e0d3c-59a3-4c1e-9a3b-6f0e4f1f2a10}"
    Component.onCompleted: {
        intercomConfigurationActions.changePartyLineCount("12")          // text to int
        intercomConfigurationActions.resizeFrameCount(parseInt("3"), 5)  // number to enum
        portEditorActions.openKeyInspector(100, true, memberText, "")    // text and "" to id
        searchOptionActions.activateMatchCase(true, false)               // flag to int
        portAllocationActions.changeChannel(1, 2, -1, 13)
        intercomFrameSetupActions.changeRedundancyMode(2)
        intercomFrameSetupActions.changeFailOverMode(1)
        portAllocationActions.changeCloudConnectionType(0, 3, 2)
        assignmentGroupEditorActions.addAssignmentGroupMember("")
        userActions.intercomLogin("", "")
        workspaceActions.saveLayout("factory presets/factoryPreset1")
        resourceSelectionActions.dragCopiedResource(0, 1, 5, 7, "", "", 100, 101, true, false, true)
        appActions.application_Hook_Initalize()
    }
}
)");
    ASSERT_NE(nullptr, root);
    struct Expected {
        // type_info cannot be copied, so a reference is kept; typeid results live as long as the
        // program.
        const std::type_info& type;
        QVariantList fields;
    };
    // One entry for each call in the document, in the same order. For example,
    // resizeFrameCount(parseInt("3"), 5) must arrive as the int 3 and IntercomDeviceType::Type(5),
    // and the first true of activateMatchCase as the int 1.
    const std::vector<Expected> expected{
        {typeid(ChangePartyLineCountAction), {12}},
        {typeid(ResizeFrameCountAction), {3, QVariant::fromValue(IntercomDeviceType::Type(5))}},
        {typeid(OpenKeyInspectorAction), {100, true, QVariant::fromValue(memberId), QVariant::fromValue(QUuid())}},
        {typeid(ActivateMatchCaseAction), {1, false}},
        {typeid(ChangeChannelAction), {1, 2, -1, QVariant::fromValue(ConnectionType::Type(13))}},
        {typeid(ChangeRedundancyModeAction), {QVariant::fromValue(IntercomRedundancy::Type(2))}},
        {typeid(ChangeFailOverModeAction), {QVariant::fromValue(IntercomFailOver::Type(1))}},
        {typeid(ChangeCloudConnectionTypeAction), {0, 3, QVariant::fromValue(CloudConnectionType::Type(2))}},
        {typeid(AddAssignmentGroupMemberAction), {QVariant::fromValue(QUuid())}},
        {typeid(IntercomLoginAction), {QString(), QString()}},
        {typeid(SaveLayoutAction), {QStringLiteral("factory presets/factoryPreset1")}},
        {typeid(DragCopiedResourceAction), {0, 1, 5, 7, QString(), QString(), 100, 101, true, false, true}},
        {typeid(Application_Hook_InitalizeAction), {}},
    };
    const std::vector<Dispatched>& log = recorders.log;
    // A call that QML rejected would leave no entry, and the entries after it would be compared
    // with the wrong expectations.
    ASSERT_EQ(expected.size(), log.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].type.name());
        EXPECT_TRUE(*log[i].type == expected[i].type) << "got " << log[i].type->name();
        ASSERT_EQ(expected[i].fields.size(), log[i].fields.size());
        for (int f = 0; f < expected[i].fields.size(); ++f) {
            const QVariant& got = log[i].fields[f];
            const QVariant& want = expected[i].fields[f];
            // Texts compare by content: QML's "" may arrive null or empty.
            if (want.metaType() == QMetaType::fromType<QString>())
                EXPECT_EQ(want.toString(), got.toString()) << "field " << f;
            else
                EXPECT_TRUE(want == got) << "field " << f << ": " << got.toString().toStdString();
        }
    }
}

// Every listed method is a function on its context property.
TEST_F(QmlActions, EveryMethodIsCallableByItsName)
{
    const std::unique_ptr<QObject> root = load(R"(
import QtQml
QtObject {
    function has(object, name) { return typeof object[name] === "function" }
}
)");
    ASSERT_NE(nullptr, root);
    std::map<std::string, QObject*> byClass;
    for (const auto& object : objects)
        byClass[object->metaObject()->className()] = object.get();
    int found = 0;
    for (const ActionMethodRow& row : actionMethodRows()) {
        // operator[] adds a null entry for a class that was not published, which the assertion
        // then reports.
        QObject* object = byClass[std::string("zorvan_desktopclient::") + row.className];
        ASSERT_NE(nullptr, object) << row.className;
        QVariant result;
        // An untyped QML function takes and returns QVariant, so the object and the name are
        // wrapped before the call.
        ASSERT_TRUE(QMetaObject::invokeMethod(root.get(), "has", Q_RETURN_ARG(QVariant, result),
                                              Q_ARG(QVariant, QVariant::fromValue(object)),
                                              Q_ARG(QVariant, QString::fromLatin1(row.method))));
        EXPECT_TRUE(result.toBool()) << row.className << "." << row.method;
        found += result.toBool() ? 1 : 0;
    }
    EXPECT_EQ(334, found);
    // Looking a method up with typeof does not call it, so nothing may have been dispatched.
    EXPECT_TRUE(recorders.log.empty());
}
