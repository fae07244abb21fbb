// The view choices and the column rule of the names editor.

#include "NameEditorFixture.h"

#include <QSignalSpy>

#include <functional>

using namespace zorvan_desktopclient;

namespace {

class NameEditorView : public NameEditorFixture {};

struct ViewCase {
    const char* name;
    std::function<void(NameEditorView&)> send;
    std::function<QVariant(NameEditorViewModel*)> read;
    QVariant expected;
};

TEST_F(NameEditorView, EachViewActionSetsItsPropertyAndSignalsOnlyOnAChange)
{
    const ViewCase cases[] = {
        {"open", [](auto& f) { f.dispatch(NameEditorOpenAction{}); }, [](auto* v) { return QVariant(v->isEditorOpen()); }, true},
        {"close", [](auto& f) { f.dispatch(NameEditorOpenAction{}); f.dispatch(NameEditorCloseAction{}); },
         [](auto* v) { return QVariant(v->isEditorOpen()); }, false},
        // The widget id is not read: another id still picks the type.
        {"type", [](auto& f) { f.dispatch(ViewResourceTypeAction{14, 3}); }, [](auto* v) { return QVariant(v->activeRole()); }, 14},
        {"search", [](auto& f) { f.dispatch(UpdateSearchTextAction{QStringLiteral("CAM")}); },
         [](auto* v) { return QVariant(v->searchText()); }, QStringLiteral("CAM")},
        {"match case", [](auto& f) { f.dispatch(IsMatchCaseActiveAction{true}); }, [](auto* v) { return QVariant(v->isMatchCaseActive()); }, true},
        {"whole word", [](auto& f) { f.dispatch(IsWholeWordActiveAction{true}); }, [](auto* v) { return QVariant(v->isWholeWordActive()); }, true},
        {"exclude", [](auto& f) { f.dispatch(IsExcludeMatchesActiveAction{true}); }, [](auto* v) { return QVariant(v->isExcludeMatchesActive()); }, true},
        {"4", [](auto& f) { f.dispatch(Show4CharNamesAction{false}); }, [](auto* v) { return QVariant(v->are4CharNamesShown()); }, false},
        {"6", [](auto& f) { f.dispatch(Show6CharNamesAction{false}); }, [](auto* v) { return QVariant(v->are6CharNamesShown()); }, false},
        {"8", [](auto& f) { f.dispatch(Show8CharNamesAction{false}); }, [](auto* v) { return QVariant(v->are8CharNamesShown()); }, false},
        {"8U", [](auto& f) { f.dispatch(ShowUnicodeNamesAction{false}); }, [](auto* v) { return QVariant(v->areUnicodeNamesShown()); }, false},
        {"input", [](auto& f) { f.dispatch(ShowInputNamesAction{false}); }, [](auto* v) { return QVariant(v->areInputNamesShown()); }, false},
        {"desc 1", [](auto& f) { f.dispatch(ShowDescription1Action{false}); }, [](auto* v) { return QVariant(v->isDescription1Shown()); }, false},
        {"desc 2", [](auto& f) { f.dispatch(ShowDescription2Action{false}); }, [](auto* v) { return QVariant(v->isDescription2Shown()); }, false},
        {"scroll", [](auto& f) { f.dispatch(ShowScrollEnablesAction{false}); }, [](auto* v) { return QVariant(v->areScrollEnablesShown()); }, false},
        {"trunked", [](auto& f) { f.dispatch(ShowTrunkedNamesAction{false}); }, [](auto* v) { return QVariant(v->areTrunkedNamesShown()); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vm()->reset();
        c.send(*this);
        EXPECT_EQ(c.read(vm()), c.expected);
    }
    EXPECT_TRUE(requests.empty());

    // The current value again changes nothing and signals nothing.
    vm()->reset();
    QSignalSpy spy(vm(), &NameEditorViewModel::are4CharNamesShownChanged);
    dispatch(Show4CharNamesAction{true});
    EXPECT_EQ(spy.count(), 0);
}

struct ColumnCase {
    const char* name;
    std::function<void(NameEditorView&)> setUp;
    std::vector<int> visible;
};

TEST_F(NameEditorView, ColumnRule)
{
    const auto fullIntercom = [](NameEditorView& f) {
        f.intercom()->setIsUnicodeSupported(true);
        f.intercom()->setIsInputAlphaEnabled(true);
        f.intercom()->setUsesSecondaryDescriptions(true);
        f.intercom()->setIsTrunkingActive(true);
    };
    const ColumnCase cases[] = {
        {"plain intercom, ports", [](auto&) {}, {2, 3, 4, 5, 11, 13, 14, 15, 16}},
        {"every capability, ports", fullIntercom, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {"input names hidden", [&](auto& f) { fullIntercom(f); f.vm()->setAreInputNamesShown(false); },
         {2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {"party lines: no input names, no TAV", [&](auto& f) { fullIntercom(f); f.vm()->setActiveRole(1); },
         {2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 17, 18, 19, 20}},
        {"assignment groups keep RC and R KP", [&](auto& f) { fullIntercom(f); f.vm()->setActiveRole(13); },
         {2, 3, 4, 5, 6, 11, 13, 14, 15}},
        {"device type 13 keeps only LOCAL", [](auto& f) { f.intercom()->setIntercomType(static_cast<IntercomDeviceType::Type>(13)); },
         {2, 3, 4, 5, 11, 13}},
        {"6 hidden hides name, input and trunk 6", [&](auto& f) { fullIntercom(f); f.vm()->setAre6CharNamesShown(false); },
         {2, 3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20}},
        {"duplicates dialog shows the type", [](auto& f) { f.vs()->setIsDuplicatesDialogVisible(true); },
         {1, 2, 3, 4, 5, 11, 13, 14, 15, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vm()->reset();
        intercom()->reset();
        vs()->setIsDuplicatesDialogVisible(false);
        intercom()->setIntercomType(static_cast<IntercomDeviceType::Type>(10));
        c.setUp(*this);
        std::vector<int> visible;
        for (int column = -1; column <= 22; ++column) {
            if (handler->isColumnVisible(column))
                visible.push_back(column);
        }
        EXPECT_EQ(visible, c.visible);
    }
}

TEST_F(NameEditorView, NextVisibleColumn)
{
    EXPECT_EQ(handler->GetNextVisibleColumn(20), -1);
    vm()->setAre4CharNamesShown(false);
    vm()->setAre6CharNamesShown(false);
    vm()->setAre8CharNamesShown(false);
    EXPECT_EQ(handler->GetNextVisibleColumn(2), 11);
    vm()->setAreScrollEnablesShown(false);
    EXPECT_EQ(handler->GetNextVisibleColumn(11), -1);
}

TEST_F(NameEditorView, ResourceTypeTexts)
{
    const std::pair<int, const char*> cases[] = {{0, "P-P"}, {9, "UR"}, {10, "INPUT_NAME"}, {12, "Auto Dial"},
                                                 {13, "AGRP"}, {14, "IFB SL"}, {15, "UNKNOWN"}, {-1, "UNKNOWN"}};
    for (const auto& [type, text] : cases)
        EXPECT_EQ(NameEditorActionHandler::ResourceTypeToString(type).toStdString(), text) << type;
}

} // namespace
