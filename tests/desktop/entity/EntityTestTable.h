#pragma once

#include <velmoclient/Entity.h>
#include <velmoclient/QmlEntityProxy.h>

#include <QSharedPointer>
#include <QVariant>

#include <functional>
#include <vector>

namespace zorvan_desktopclient {

// One value property of an entity table, as the generic tests use it.
struct ValueCase {
    const char* name;
    QVariant defaultValue;
    QVariant sample; // another value than the default; invalid when none exists
    std::function<void(velmoclient::Entity*, const QVariant&)> set;
    bool resets;
    QVariant resetValue;
};

struct ProxyDefault {
    const char* name;
    QVariant value;
};

// One entity table: how to build it, its members and its QML registration.
struct EntityCase {
    const char* name;
    std::function<QSharedPointer<velmoclient::Entity>()> build;
    std::function<void(velmoclient::Entity*)> reset;
    bool customReset;
    std::vector<ValueCase> values;
    std::vector<const char*> references;
    std::vector<const char*> lists;
    std::function<velmoclient::QmlEntityProxy*()> makeProxy; // null when the entity has no proxy
    std::vector<ProxyDefault> proxyDefaults;
    std::vector<const char*> proxyListSignals;
    bool qmlType;
};

// The client's entity tables, and the fixture tables that show the pattern.
const std::vector<EntityCase>& entityCases();
const std::vector<EntityCase>& sampleEntityCases();

} // namespace zorvan_desktopclient
