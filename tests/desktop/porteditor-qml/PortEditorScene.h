#pragma once

// A small port editor world for the keypanel editor's documents: the start-up
// singletons, one PortEditorViewModel with a port, its pages, keypanels and
// keys, the action objects with every dispatched action recorded, and the QML
// types and context properties the client publishes.

#include "ActionTestTable.h"

#include <velmoclient/ActionDispatcher.h>
#include <velmoclient/EntityContext.h>

#include <QObject>
#include <QSharedPointer>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class QQmlEngine;

namespace zorvan_desktopclient {
class ApiActionHandler;
class KeyAssignment;
class KeyAssignmentResource;
class KeyPanelKey;
class Port;
class PortEditorViewModel;
class SetupPage;
} // namespace zorvan_desktopclient

namespace porteditortest {

struct EditorSpec {
    int widgetId = 100;
    int panelType = 193;   // a 16-key panel
    int formFactor = 1;
    int rows = 1;
    int columns = 16;
    int keysPerPage = 16;
    int pageCount = 4;
    int talkLevels = 4;
    int hardwarePanels = 1;
    int portIndex = 1;
    int displayMode = 0;
    bool keyLabels = true;
    QString typeText = QStringLiteral("KP-16");
};

class PortEditorScene : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* editorViewModel READ editorViewModel NOTIFY editorViewModelChanged)

public:
    PortEditorScene();
    ~PortEditorScene() override;

    // Registers the QML types once per process.
    static void registerTypes();
    // Publishes the action objects, singletons and this scene on the engine.
    void publish(QQmlEngine* engine);
    void build(const EditorSpec& spec);
    // An editor that asked for a port and shows none yet, connected to an
    // intercom; the bridge's answers reach it through receive().
    void buildWaiting(int widgetId, int portNumber);
    // Hands a bridge message (its JSON) to the client's response handler, as
    // the API client does; false when it is no answer the handler takes.
    bool receive(const std::string& json);
    // The same from a test document, for the editor built by build(): the
    // intercom connected and its answers taken by the client's handler.
    Q_INVOKABLE bool receiveAnswer(const QString& json);

    QObject* editorViewModel() const;

    // "method(arg, arg, ...)" of every action dispatched since the last clear.
    Q_INVOKABLE QStringList calls() const;
    Q_INVOKABLE QStringList callsOf(const QString& method) const;
    Q_INVOKABLE void clearCalls();
    // What the handlers would do, for the documents to show: select a block,
    // open quick assign, switch the display mode.
    Q_INVOKABLE void setSelected(int keyIndex, bool talk, int level, bool selected);
    Q_INVOKABLE void setEditOpen(int keyIndex, bool talk, int level, bool open);
    Q_INVOKABLE void setDisplayMode(int mode);
    Q_INVOKABLE void setActiveFocusWidget(int widgetId);
    // The port the editor last asked for, as the port request handler sets it.
    Q_INVOKABLE void setRequestedPortIndex(int portIndex);
    Q_INVOKABLE void setKeyLabel(int keyIndex, const QString& label);
    Q_INVOKABLE void setScreen(int index, int count);
    Q_INVOKABLE void setPortCount(int count);
    Q_INVOKABLE void setClearWindowVisible(bool visible);
    Q_INVOKABLE void setKeypanelType(int type);
    // A fresh editor of another keypanel type (the previous one stays listed).
    Q_INVOKABLE void rebuild(int panelType, int formFactor, int rows, int columns, int hardwarePanels);
    Q_INVOKABLE void setFormFactor(int formFactor);
    Q_INVOKABLE void setUnicodeSupported(bool supported);
    Q_INVOKABLE void setApplicationAlphaLength(int format);
    Q_INVOKABLE void setIntercomColors(const QString& listen, const QString& talk);

signals:
    void editorViewModelChanged();

private:
    void connectIntercom();
    QSharedPointer<zorvan_desktopclient::KeyAssignmentResource> resource(int role, int index, const QString& alpha,
                                                                       int matrix = 0);
    QSharedPointer<zorvan_desktopclient::SetupPage> page(int index, int assignedPanel, const EditorSpec& spec);
    zorvan_desktopclient::KeyAssignment* assignmentAt(int keyIndex, bool talk, int level) const;

    velmoclient::EntityContext context_;
    velmoclient::ActionDispatcher dispatcher_;
    zorvan_desktopclient::testing::Recorders recorders_;
    std::vector<std::unique_ptr<QObject>> actionObjects_;
    QSharedPointer<zorvan_desktopclient::PortEditorViewModel> editor_;
    std::unique_ptr<QObject> window_;
    std::unique_ptr<zorvan_desktopclient::ApiActionHandler> responses_;
    int resourceCounter_ = 0;
};

} // namespace porteditortest
