// Ports, editor view models, tallies, party lines and special lists: what reaches
// across entities. reset() resets the referenced entities first, in the order the
// QML documents and handlers rely on, and nested view models reset all the way
// down; the QML registrations of these types are part of the QML contract.
#include "AllEntities.h"
#include "EntityTestTable.h"

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QSignalSpy>

#include <set>
#include <string>
#include <vector>

using namespace zorvan_desktopclient;

namespace {

// Records which object emitted, in emission order.
class EmissionLog : public QObject {
    Q_OBJECT

public:
    // Connects the notify signal of each property that the object's most derived class declares.
    // Starting at propertyOffset() leaves out inherited properties, so signals from base classes
    // do not enter the log.
    void watch(QObject* object)
    {
        const QMetaObject* meta = object->metaObject();
        // The signals are known only at run time, so the connection uses meta-methods. record()
        // takes no arguments and therefore fits a notify signal with any parameters.
        const QMetaMethod record = metaObject()->method(metaObject()->indexOfSlot("record()"));
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal())
                connect(object, property.notifySignal(), this, record);
        }
    }

    // Kept only for comparing identities; the log owns none of these objects.
    std::vector<const QObject*> senders;

public slots:
    // sender() is valid only while the slot is being called by a signal, so record() is of use
    // only as a connected slot.
    void record() { senders.push_back(sender()); }
};

const EntityCase& caseNamed(const std::string& name)
{
    for (const EntityCase& c : entityCases()) {
        if (name == c.name)
            return c;
    }
    ADD_FAILURE() << "no entity table " << name;
    // Static, so the returned reference stays valid after the call. Its build pointer is null,
    // which lets the caller's ASSERT_TRUE(c.build) stop the test instead of calling through it.
    static const EntityCase none{};
    return none;
}

// Reads the reference through the property system, so one helper serves entities of any type. The
// result is null when the property holds no object, which callers have to check.
QObject* referenced(QObject* entity, const char* reference)
{
    const QMetaObject* meta = entity->metaObject();
    return meta->property(meta->indexOfProperty(reference)).read(entity).value<QObject*>();
}

struct ResetOrder {
    const char* entity;
    std::vector<std::string> references; // in the order reset() must reach them
};

class CascadingReset : public ::testing::TestWithParam<ResetOrder> {};

TEST_P(CascadingReset, ResetsReferencedEntitiesInOrderBeforeItsOwnValues)
{
    const ResetOrder& order = GetParam();
    const EntityCase& c = caseNamed(order.entity);
    ASSERT_TRUE(c.build);
    std::vector<std::string> declared(c.references.begin(), c.references.end());
    // The table must list the same references in the same order before the behaviour is tried.
    // When a reference is added to an entity, its ResetOrder entry has to follow.
    ASSERT_EQ(declared, order.references);

    const auto entity = c.build();
    EmissionLog log;
    std::vector<const QObject*> expected;
    for (const std::string& name : order.references) {
        QObject* target = referenced(entity.data(), name.c_str());
        ASSERT_NE(target, nullptr) << name;
        log.watch(target);
        expected.push_back(target);
    }
    log.watch(entity.data());
    expected.push_back(entity.data());

    // No value is changed beforehand, so the test relies on reset() emitting notify signals even
    // on a freshly built entity. A reference that stayed silent would be absent from the runs.
    c.reset(entity.data());

    // Emitters, with consecutive repeats folded, must be the references in order
    // and then the entity itself; no reference signal is among the entity's.
    std::vector<const QObject*> runs;
    // For example, senders detail, detail, port fold to detail, port, which is what Port expects.
    // The sequence detail, port, detail would give three runs and fail, because a reference was
    // reset after the entity had begun its own values.
    for (const QObject* s : log.senders) {
        if (runs.empty() || runs.back() != s)
            runs.push_back(s);
    }
    EXPECT_EQ(runs, expected) << order.entity;
    // Resetting must not replace the referenced objects: each property still gives the object
    // recorded before the reset.
    for (std::size_t i = 0; i < order.references.size(); ++i)
        EXPECT_EQ(referenced(entity.data(), order.references[i].c_str()), expected[i]) << order.references[i];
}

// The last argument names each case after its entity. GoogleTest needs these names to be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    PortAndLists, CascadingReset,
    ::testing::Values(
        ResetOrder{"Port", {"portDetail"}},
        ResetOrder{"PortEditorViewModel", {"activePort", "activeSetupPage", "activeKeyPanel", "panelModeViewModel"}},
        ResetOrder{"PanelModeViewModel", {"inspectorKey", "inspectorKeyAssignment"}},
        ResetOrder{"PropertyEditorViewModel", {"port", "resource", "inputAlpha", "imViewModel", "tallies", "agrpResource"}},
        ResetOrder{"PartyLineModel", {"resourceDetail", "tallies"}},
        ResetOrder{"PartyLineMember", {"memberDetail"}},
        ResetOrder{"PartyLineEditorViewModel", {"nullAssignmentResource", "activePL"}},
        ResetOrder{"SpecialListModel", {"resourceDetail", "relayIndex1", "relayIndex2", "relayIndex3", "relayIndex4"}},
        ResetOrder{"SpecialListEditorViewModel", {"nullAssignmentResource", "activeSL"}}),
    [](const ::testing::TestParamInfo<ResetOrder>& info) { return std::string(info.param.entity); });

TEST(PortAndListEntities, ResetReachesNestedViewModels)
{
    const auto editor = PortEditorViewModel::build();
    const auto panelMode = editor->panelModeViewModel();
    panelMode->setWidgetId(104);
    panelMode->setIsInspectorOpen(true);
    panelMode->setFormFactor(FormFactorType::MOBILE_APP);
    editor->activePort()->setPortIndex(12);
    editor->activePort()->setDefaultViewMode(PortDefaultViewMode::BY_PANEL_TYPE);
    // Watching starts after the setup above, so the log holds only what the reset emits. The key
    // sits two levels down, below the panel mode, which shows that the cascade does not stop at
    // direct references.
    EmissionLog inspectorKey;
    inspectorKey.watch(panelMode->inspectorKeyProperty());

    editor->reset();

    EXPECT_EQ(editor->panelModeViewModel(), panelMode);
    EXPECT_EQ(panelMode->widgetId(), 0);
    EXPECT_FALSE(panelMode->isInspectorOpen());
    // Not every value goes back: the form factor and the port's default view mode keep what was
    // set, while the widget id, the inspector flag and the port index are reset.
    EXPECT_EQ(panelMode->formFactor(), FormFactorType::MOBILE_APP);
    EXPECT_EQ(editor->activePort()->portIndex(), 0);
    EXPECT_EQ(editor->activePort()->defaultViewMode(), PortDefaultViewMode::BY_PANEL_TYPE);
    EXPECT_FALSE(inspectorKey.senders.empty());

    // The property editor's tallies and the editors' placeholder lists reset in place.
    const auto properties = PropertyEditorViewModel::build();
    properties->tallies()->setIsRemoteTallySet(true);
    // Attached after the flag was set to true, so the one signal is the reset's, and its argument
    // carries the new value false.
    QSignalSpy remoteSet(properties->tallies().data(), &TallyStates::isRemoteTallySetChanged);
    properties->reset();
    ASSERT_EQ(remoteSet.count(), 1);
    EXPECT_FALSE(remoteSet.at(0).at(0).toBool());

    const auto specialLists = SpecialListEditorViewModel::build();
    // The reset value of this flag is true, so it must first be false for the reset to have a
    // visible effect.
    specialLists->activeSL()->setIsRelaySupported(false);
    specialLists->activeSL()->setResourceIndex(3);
    specialLists->reset();
    EXPECT_TRUE(specialLists->activeSL()->isRelaySupported());
    EXPECT_EQ(specialLists->activeSL()->resourceIndex(), 0);
}

TEST(PortAndListEntities, QmlSeesTheRegisteredTypesAndProxies)
{
    const std::set<std::string> share{"Port", "SetupPage", "PanelDevice", "PortEditorViewModel",
                                      "PanelModeViewModel", "PropertyEditorViewModel",
                                      "SpecialAssignmentKeyChangeViewModel", "TallyStates", "PartyLineModel",
                                      "PartyLineMember", "PartyLineEditorViewModel", "SpecialListModel",
                                      "SpecialListEditorViewModel"};
    std::set<std::string> types;
    std::set<std::string> proxies;
    std::set<std::string> seen;
    for (const EntityCase& c : entityCases()) {
        if (!share.count(c.name))
            continue;
        seen.insert(c.name);
        if (c.qmlType)
            types.insert(c.name);
        if (c.makeProxy)
            proxies.insert(c.name);
    }
    // Without this check, a type missing from entityCases() would go unnoticed if it belongs in
    // neither of the two sets below.
    EXPECT_EQ(seen, share);
    EXPECT_EQ(types, (std::set<std::string>{"Port", "PortEditorViewModel", "TallyStates"}));
    EXPECT_EQ(proxies, (std::set<std::string>{"SpecialAssignmentKeyChangeViewModel", "SpecialListEditorViewModel"}));
}

} // namespace

#include "PortAndListEntitiesTest.moc"
