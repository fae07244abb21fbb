#pragma once

#include "entity/TextBounds.h"

#include <velmoclient/Entity.h>
#include <velmoclient/QmlEntityProxy.h>

#include <QSharedPointer>
#include <QVariant>

#include <vector>

namespace zorvan_desktopclient {

// One value property of an entity table, as the generic tests use it.
struct ValueCase {
    const char* name;
    QVariant defaultValue;
    QVariant sample; // another value than the default; invalid when none exists
    // Plain function pointers: the generated table has a thousand of them,
    // and a std::function each costs its own handler code.
    void (*set)(velmoclient::Entity*, const QVariant&);
    bool resets;
    QVariant resetValue;
    // Enumerations only: the setter from a number, and numbers that are no
    // value of the enumeration.
    bool (*setNumber)(velmoclient::Entity*, int) = nullptr;
    std::vector<int> outside;
    // Bounded texts only: the bound and what kind of text it is.
    qsizetype textBound = 0;
    textbounds::Kind textKind = textbounds::Kind::Name;
};

struct ProxyDefault {
    const char* name;
    QVariant value;
};

// One entity table: how to build it, its members and its QML registration.
struct EntityCase {
    const char* name;
    QSharedPointer<velmoclient::Entity> (*build)();
    void (*reset)(velmoclient::Entity*);
    bool customReset;
    std::vector<ValueCase> values;
    std::vector<const char*> references;
    std::vector<const char*> lists;
    velmoclient::QmlEntityProxy* (*makeProxy)(); // null when the entity has no proxy
    std::vector<ProxyDefault> proxyDefaults;
    std::vector<const char*> proxyListSignals;
    bool qmlType;
};

// The client's entity tables, and the fixture tables that show the pattern.
const std::vector<EntityCase>& entityCases();
const std::vector<EntityCase>& sampleEntityCases();

} // namespace zorvan_desktopclient
