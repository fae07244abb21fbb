#pragma once

#include "docking/Docking.h"

#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickWindow>
#include <QStringList>

#include <memory>

// Every Qt message while a test runs; a warning the test did not expect
// fails it.
class MessageLog {
public:
    static void install();
    static QStringList warnings();
    static void clear();
    static bool contains(const QString& text);
};

// A window with one docking area "MainLayout-1" and the docks A to E,
// built from QML with any chrome the registry's view factory names.
class DockingFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a window document; extra goes inside the Window.
    QQuickWindow* load(const QByteArray& extra = {});
    zorvan_desktopclient::docking::DockWidget* dock(const QString& name) const;
    zorvan_desktopclient::docking::DockingArea* area() const;
    zorvan_desktopclient::docking::DockRegistry* registry() const
    {
        return zorvan_desktopclient::docking::DockRegistry::instance();
    }
    // Lays out and runs pending events.
    void settle();
    // Rectangle of a dock's group in the area's coordinates.
    QRectF groupRect(const QString& name) const;
    // The warnings this test expects; they don't fail it.
    void expectWarning(const QString& text) { expected_.append(text); }

    std::unique_ptr<QQmlEngine> engine_;
    QQuickWindow* window_ = nullptr;
    QStringList expected_;
};

QString screenshotFolder();
