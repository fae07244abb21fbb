#!/usr/bin/env python3
"""Expands the entity tables (desktop/entity/tables) into C++ sources.

Writes, into the output folder:
  EntityEnums.h                 the enumerations, as Qt meta-object namespaces
  <Entity>.h / <Entity>.cpp     each entity class and its list model
  EntityProxies.h / .cpp        the QML proxies of the entities marked "proxy"
  EntityRegistrations.inc       the QML registration rows
  EntityTestTable.cpp           the table the generic entity tests walk
A file is only rewritten when its text changes, so editing one table rebuilds
only what depends on it.
"""
import argparse
import os
import re
import shlex
import sys

SCALARS = {"bool", "int", "uint", "ulong", "double", "float", "qint64", "quint64"}

# The kinds of bounded text (value key text=<kind>), as textbounds::Kind names them.
TEXT_KINDS = {"address": "Address", "name": "Name", "description": "Description", "label": "Label",
              "message": "Message", "path": "Path"}


class TableError(Exception):
    pass


class Enum:
    def __init__(self, name, keys):
        self.name = name
        self.keys = keys  # list of (key, number)


class Value:
    def __init__(self, name, type_, default, opts):
        self.name, self.type, self.default, self.opts = name, type_, default, opts


class Ref:
    def __init__(self, name, type_):
        self.name, self.type = name, type_


class ListM:
    def __init__(self, name, type_, opts):
        self.name, self.type, self.opts = name, type_, opts

    @property
    def model_class(self):
        return self.opts.get("class", self.type + "ProxyListModel")

    @property
    def proxy_signal(self):
        if "signal" in self.opts:
            return self.opts["signal"]
        base = self.name[:-1] if self.name.endswith("s") else self.name
        return base + "Changed"


class Entity:
    def __init__(self, name, path):
        self.name, self.path = name, path
        self.options = set()
        self.includes = []
        self.members = []  # Value | Ref | ListM in declaration order
        self.decls = []
        self.signals = []

    def values(self):
        return [m for m in self.members if isinstance(m, Value)]

    def refs(self):
        return [m for m in self.members if isinstance(m, Ref)]

    def lists(self):
        return [m for m in self.members if isinstance(m, ListM)]


def split_line(line):
    lexer = shlex.shlex(line, posix=True)
    lexer.whitespace_split = True
    lexer.commenters = "#"
    return list(lexer)


def parse_opts(fields, where):
    opts = {}
    for f in fields:
        if "=" in f:
            k, v = f.split("=", 1)
            opts[k] = v
        else:
            opts[f] = True
    return opts


def read_enums(path, root):
    enums = []
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            fields = split_line(raw)
            if not fields:
                continue
            where = "%s:%d" % (path, n)
            if fields[0] == "enum":
                keys = []
                for f_ in fields[2:]:
                    k, _, v = f_.partition("=")
                    if not v:
                        raise TableError("%s: key without a number: %s" % (where, f_))
                    keys.append((k, int(v, 0)))
                enums.append(Enum(fields[1], keys))
            elif fields[0] == "enumdef":
                if len(fields) != 4:
                    raise TableError("%s: enumdef <Namespace> <path> <MACRO>" % where)
                macro = re.escape(fields[3])
                keys = []
                with open(os.path.join(root, fields[2]), encoding="utf-8") as d:
                    for line in d:
                        m = re.match(r"\s*%s\(\s*([0-9xXa-fA-F]+)\s*,\s*(\w+)" % macro, line)
                        if m:
                            keys.append((m.group(2), int(m.group(1), 0)))
                if not keys:
                    raise TableError("%s: no %s entries in %s" % (where, fields[3], fields[2]))
                enums.append(Enum(fields[1], keys))
            else:
                raise TableError("%s: unknown directive %s" % (where, fields[0]))
    return enums


def read_entity(path):
    entity = None
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            where = "%s:%d" % (path, n)
            stripped = raw.strip()
            if not stripped or stripped.startswith("#"):
                continue
            head, _, rest = stripped.partition(" ")
            if head in ("decl", "signal"):
                if entity is None:
                    raise TableError("%s: %s before entity" % (where, head))
                (entity.decls if head == "decl" else entity.signals).append(rest.strip())
                continue
            fields = split_line(raw)
            if head == "entity":
                if entity is not None:
                    raise TableError("%s: one entity a file" % where)
                entity = Entity(fields[1], path)
                continue
            if entity is None:
                raise TableError("%s: table must start with 'entity'" % where)
            if head == "option":
                entity.options.update(fields[1:])
            elif head == "include":
                entity.includes.append(fields[1])
            elif head == "value":
                if len(fields) < 4:
                    raise TableError("%s: value <name> <type> <default>" % where)
                entity.members.append(Value(fields[1], fields[2], fields[3], parse_opts(fields[4:], where)))
            elif head == "ref":
                entity.members.append(Ref(fields[1], fields[2]))
            elif head == "list":
                entity.members.append(ListM(fields[1], fields[2], parse_opts(fields[3:], where)))
            else:
                raise TableError("%s: unknown directive %s" % (where, head))
    if entity is None:
        raise TableError("%s: empty table" % path)
    expected = os.path.splitext(os.path.basename(path))[0]
    if entity.name != expected:
        raise TableError("%s: entity %s must live in %s.entity" % (path, entity.name, entity.name))
    return entity


class Model:
    def __init__(self, enums, entities):
        self.enums = {e.name: e for e in enums}
        self.enum_list = enums
        self.entities = {e.name: e for e in entities}
        self.entity_list = entities

    def enum_of(self, type_):
        if type_.endswith("::Type"):
            return self.enums.get(type_[: -len("::Type")])
        return None

    def is_enum(self, type_):
        return type_.endswith("::Type")

    def param(self, type_):
        if type_ in SCALARS or self.is_enum(type_):
            return type_
        return "const %s&" % type_

    def cxx_default(self, type_, text, where):
        enum = self.enum_of(type_)
        if self.is_enum(type_):
            if enum is None:
                raise TableError("%s: unknown enumeration %s" % (where, type_))
            if re.fullmatch(r"-?\d+", text):
                if int(text) not in [v for _, v in enum.keys]:
                    raise TableError("%s: %s is no value of %s" % (where, text, type_))
                return "static_cast<%s>(%s)" % (type_, text)
            if text not in dict(enum.keys):
                raise TableError("%s: %s has no key %s" % (where, type_, text))
            return "%s::%s" % (enum.name, text)
        if type_ == "bool":
            if text not in ("true", "false"):
                raise TableError("%s: bool default must be true or false" % where)
            return text
        if type_ in ("QString",):
            return "QString()" if text == "" else "QStringLiteral(%s)" % cstring(text)
        if type_ == "QUuid":
            if text in ("null", ""):
                return "QUuid()"
            return "QUuid(QStringLiteral(%s))" % cstring(text)
        if type_ == "QStringList":
            return "QStringList()" if text in ("", "{}") else text
        if type_ == "QVariant":
            return "QVariant()" if text in ("", "null") else "QVariant(%s)" % text
        if type_ == "ulong":
            return text + "UL" if re.fullmatch(r"\d+", text) else text
        return text

    def sample(self, type_, default_text):
        """A value other than the default, as C++ (for the generic tests)."""
        enum = self.enum_of(type_)
        if enum is not None:
            numbers = [v for _, v in enum.keys]
            current = dict(enum.keys).get(default_text)
            if current is None and re.fullmatch(r"-?\d+", default_text):
                current = int(default_text)
            other = next((v for v in numbers if v != current), None)
            if other is None:
                return None
            return "QVariant::fromValue(static_cast<%s>(%d))" % (type_, other)
        if type_ == "bool":
            return "QVariant(%s)" % ("false" if default_text == "true" else "true")
        if type_ in ("int", "uint", "qint64"):
            return "QVariant::fromValue<%s>(%s(%s) + 7)" % (type_, type_, default_text if re.fullmatch(r"-?\d+", default_text) else "0")
        if type_ in ("ulong", "quint64"):
            base = default_text if re.fullmatch(r"\d+", default_text) else "0"
            return "QVariant::fromValue<%s>(%sUL + 7)" % (type_, base)
        if type_ in ("double", "float"):
            return "QVariant::fromValue<%s>(%s(%s) + 1.5)" % (type_, type_, default_text if re.fullmatch(r"-?[\d.]+", default_text) else "0")
        if type_ == "QString":
            return "QVariant(QStringLiteral(%s))" % cstring(default_text + " changed")
        if type_ == "QUuid":
            return "QVariant::fromValue(QUuid::createUuid())"
        if type_ == "QStringList":
            return "QVariant(QStringList{QStringLiteral(\"sample\")})"
        if type_ == "QVariant":
            return "QVariant::fromValue(QVariant(4242))"
        return None


def cstring(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def cap(name):
    return name[:1].upper() + name[1:]


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


GEN_NOTE = "// Generated by desktop/entity/gen/generate_entities.py from its tables; do not edit.\n"


def gen_enums(model):
    out = [GEN_NOTE, "#pragma once\n\n#include <QObject>\n\nnamespace zorvan_desktopclient {\n"]
    for e in model.enum_list:
        out.append("\nnamespace %s {\nQ_NAMESPACE\nenum Type {\n" % e.name)
        for k, v in e.keys:
            out.append("    %s = %d,\n" % (k, v))
        out.append("};\nQ_ENUM_NS(Type)\n")
        # Numbers from outside (the bridge, a file, QML) are checked with this
        # before they become a Type: a number that is no key is no value.
        numbers = sorted(set(v for _, v in e.keys))
        cases = "".join("    case %d:\n" % v for v in numbers)
        out.append("constexpr bool isValue(int number)\n{\n    switch (number) {\n%s"
                   "        return true;\n    default:\n        return false;\n    }\n}\n" % cases)
        out.append("} // namespace %s\n" % e.name)
    out.append("\n} // namespace zorvan_desktopclient\n")
    return "".join(out)


def entity_header(model, ent):
    where = ent.path
    inc = set()
    for m in ent.members:
        if isinstance(m, Ref):
            inc.add('"%s.h"' % m.type)
        elif isinstance(m, ListM):
            if "class" in m.opts:
                inc.add('"entity/%s.h"' % m.opts["class"])
            elif m.type != ent.name:
                inc.add('"%s.h"' % m.type)
    o = [GEN_NOTE, "#pragma once\n\n"]
    o.append('#include "EntityEnums.h"\n#include "entity/EntityListModel.h"\n')
    for i in sorted(inc):
        o.append("#include %s\n" % i)
    for i in ent.includes:
        o.append("#include %s\n" % (i if i[0] in "<\"" else '"%s"' % i))
    o.append("\n#include <velmoclient/Entity.h>\n\n#include <QSharedPointer>\n#include <QString>\n#include <QStringList>\n#include <QUuid>\n#include <QVariant>\n\n")
    o.append("namespace zorvan_desktopclient {\n\n")
    o.append("class %sProxyListModel;\n\n" % ent.name)
    o.append("class %s : public velmoclient::Entity {\n    Q_OBJECT\n" % ent.name)
    for m in ent.members:
        if isinstance(m, Value):
            write = " WRITE set%s" % cap(m.name) if m.opts.get("write") else ""
            o.append("    Q_PROPERTY(%s %s READ %s%s NOTIFY %sChanged)\n" % (m.type, m.name, m.name, write, m.name))
        elif isinstance(m, Ref):
            o.append("    Q_PROPERTY(zorvan_desktopclient::%s* %s READ %sProperty NOTIFY %sChanged)\n" % (m.type, m.name, m.name, m.name))
        else:
            o.append("    Q_PROPERTY(zorvan_desktopclient::%s* %s READ %s CONSTANT)\n" % (m.model_class, m.name, m.name))
    o.append("\npublic:\n")
    o.append("    %s(const QUuid& id, QObject* parent = nullptr);\n" % ent.name)
    o.append("    ~%s() override;\n\n" % ent.name)
    o.append("    static QSharedPointer<%s> build();\n" % ent.name)
    o.append("    static QSharedPointer<%s> build(const QUuid& id);\n\n" % ent.name)
    if "customreset" in ent.options:
        o.append("    // The pattern's reset steps; reset() is the entity's own.\n    void resetDefaults();\n")
    else:
        o.append("    virtual void reset();\n")
    o.append("\n")
    for m in ent.members:
        if isinstance(m, Value):
            o.append("    %s %s() const { return m_%s; }\n" % (m.type, m.name, m.name))
            o.append("    void set%s(%s value);\n" % (cap(m.name), model.param(m.type)))
            if model.is_enum(m.type):
                o.append("    // A number from outside: stored when it is a value of the enumeration,\n"
                         "    // else refused (logged); true when it is a value.\n")
                o.append("    bool set%s(int number);\n" % cap(m.name))
        elif isinstance(m, Ref):
            o.append("    QSharedPointer<%s> %s() const;\n" % (m.type, m.name))
            o.append("    QUuid %sId() const { return %s()->getId(); }\n" % (m.name, m.name))
            o.append("    %s* %sProperty() const { return %s().data(); }\n" % (m.type, m.name, m.name))
            o.append("    void set%s(QSharedPointer<%s> value);\n" % (cap(m.name), m.type))
        else:
            o.append("    %s* %s() const;\n" % (m.model_class, m.name))
    if ent.decls:
        o.append("\n")
        for d in ent.decls:
            o.append("    %s\n" % d)
    o.append("\nsignals:\n")
    for m in ent.members:
        if isinstance(m, Value):
            o.append("    void %sChanged(%s %s);\n" % (m.name, model.param(m.type), m.name))
        elif isinstance(m, Ref):
            o.append("    void %sChanged();\n" % m.name)
    for s in ent.signals:
        o.append("    %s\n" % s)
    o.append("\nprotected:\n")
    o.append("    qint64 writesOfClass() const override { return s_writes.load(std::memory_order_relaxed); }\n")
    o.append("    // Counts a write through a setter or reset of any entity of this class.\n")
    o.append("    static void noteWrite() { s_writes.fetch_add(1, std::memory_order_relaxed); }\n")
    for m in ent.values():
        o.append("    %s m_%s;\n" % (m.type, m.name))
    if ent.refs() or ent.lists():
        # A reference's default instance and an owned list are made on first use:
        # a large intercom has many entities whose lists and references nobody reads.
        o.append("\nprivate:\n")
    for m in ent.refs():
        o.append("    mutable QSharedPointer<%s> m_%s;\n" % (m.type, m.name))
    for m in ent.lists():
        o.append("    mutable %s* m_%s = nullptr;\n" % (m.model_class, m.name))
    o.append("\nprivate:\n    static inline std::atomic<qint64> s_writes{0};\n")
    o.append("};\n\n")
    if "nolistmodel" not in ent.options:
        # The list model is instantiated once, in the entity's source: every
        # file that includes the header would otherwise build it again.
        o.append("extern template class EntityListModel<%s>;\n\n" % ent.name)
        o.append(list_model_decl(ent.name))
    o.append("} // namespace zorvan_desktopclient\n")
    return "".join(o)


def list_model_decl(type_):
    return (
        "class %(t)sProxyListModel : public EntityListModel<%(t)s> {\n"
        "    Q_OBJECT\n\n"
        "public:\n"
        "    explicit %(t)sProxyListModel(QObject* parent = nullptr) : EntityListModel<%(t)s>(parent) {}\n\n"
        "    Q_INVOKABLE zorvan_desktopclient::%(t)s* getVisible(int index) const;\n"
        "    Q_INVOKABLE zorvan_desktopclient::%(t)s* getVisible(const QModelIndex& index) const;\n"
        "};\n\n" % {"t": type_}
    )


def entity_source(model, ent):
    where = ent.path
    o = [GEN_NOTE, '#include "%s.h"\n\n#include "entity/TextBounds.h"\n\n#include <QDebug>\n#include <velmoclient/EntityId.h>\n\nnamespace zorvan_desktopclient {\n\n' % ent.name]
    inits = []
    for m in ent.values():
        inits.append("m_%s(%s)" % (m.name, model.cxx_default(m.type, m.default, where)))
    o.append("%s::%s(const QUuid& id, QObject* parent)\n    : velmoclient::Entity(id, parent)" % (ent.name, ent.name))
    for i in inits:
        o.append("\n    , %s" % i)
    o.append("\n{\n")
    if "customctor" in ent.options:
        o.append("    init();\n")
    o.append("}\n\n%s::~%s() = default;\n\n" % (ent.name, ent.name))
    o.append("QSharedPointer<%s> %s::build()\n{\n    return build(velmoclient::newEntityId());\n}\n\n" % (ent.name, ent.name))
    o.append("QSharedPointer<%s> %s::build(const QUuid& id)\n{\n    return QSharedPointer<%s>::create(id);\n}\n\n" % (ent.name, ent.name, ent.name))
    reset_name = "resetDefaults" if "customreset" in ent.options else "reset"
    o.append("void %s::%s()\n{\n    noteWrite();\n" % (ent.name, reset_name))
    for m in ent.refs():
        # A default instance not made yet holds its defaults already.
        o.append("    if (m_%s)\n        m_%s->reset();\n" % (m.name, m.name))
    for m in ent.values():
        if not resets(model, m):
            continue
        target = m.opts.get("resetto", m.default)
        o.append("    m_%s = %s;\n    emit %sChanged(m_%s);\n" % (m.name, model.cxx_default(m.type, target, where), m.name, m.name))
    o.append("}\n\n")
    for m in ent.values():
        bound = ""
        if "text" in m.opts:
            # A text past its kind's bound is kept within it before it is stored.
            bound = ("    if (textbounds::exceeds(value, textbounds::Kind::%(k)s)) {\n"
                     "        set%(N)s(textbounds::bounded(value, textbounds::Kind::%(k)s, \"%(e)s\", \"%(n)s\"));\n"
                     "        return;\n    }\n" % {"k": TEXT_KINDS[m.opts["text"]], "N": cap(m.name), "e": ent.name, "n": m.name})
        o.append("void %s::set%s(%s value)\n{\n%s    if (m_%s == value)\n        return;\n    m_%s = value;\n    noteWrite();\n    emit %sChanged(m_%s);\n}\n\n"
                 % (ent.name, cap(m.name), model.param(m.type), bound, m.name, m.name, m.name, m.name))
        if model.is_enum(m.type):
            enum = m.type[: -len("::Type")]
            o.append("bool %(e)s::set%(N)s(int number)\n{\n    if (!%(t)s::isValue(number)) {\n"
                     "        qWarning() << \"%(e)s: %(n)s\" << number << \"is no %(t)s value; refused\";\n"
                     "        return false;\n    }\n    set%(N)s(static_cast<%(t)s::Type>(number));\n    return true;\n}\n\n"
                     % {"e": ent.name, "N": cap(m.name), "n": m.name, "t": enum})
    for m in ent.refs():
        o.append("QSharedPointer<%(t)s> %(e)s::%(n)s() const\n{\n    if (!m_%(n)s)\n        m_%(n)s = %(t)s::build();\n    return m_%(n)s;\n}\n\n"
                 % {"e": ent.name, "n": m.name, "t": m.type})
    for m in ent.lists():
        o.append("%(c)s* %(e)s::%(n)s() const\n{\n    if (m_%(n)s == nullptr)\n        m_%(n)s = new %(c)s(const_cast<%(e)s*>(this));\n    return m_%(n)s;\n}\n\n"
                 % {"e": ent.name, "n": m.name, "c": m.model_class})
    for m in ent.refs():
        o.append(
            "void %(e)s::set%(N)s(QSharedPointer<%(t)s> value)\n{\n"
            "    if (!value) {\n        qWarning() << \"%(e)s: a null %(n)s is refused\";\n        return;\n    }\n"
            "    // An unmade default instance has an id no other entity has.\n"
            "    const QUuid before = m_%(n)s ? m_%(n)s->getId() : QUuid();\n    m_%(n)s = std::move(value);\n"
            "    // Another object of the same id may hold other values.\n    noteWrite();\n"
            "    if (before != m_%(n)s->getId())\n        emit %(n)sChanged();\n}\n\n"
            % {"e": ent.name, "N": cap(m.name), "n": m.name, "t": m.type})
    if "nolistmodel" not in ent.options:
        o.append("template class EntityListModel<%s>;\n\n" % ent.name)
        o.append(
            "%(t)s* %(t)sProxyListModel::getVisible(int index) const\n{\n"
            "    %(t)s* row = visibleAt(index);\n    keepOwnedByCpp(row);\n    return row;\n}\n\n"
            "%(t)s* %(t)sProxyListModel::getVisible(const QModelIndex& index) const\n{\n"
            "    %(t)s* row = visibleAt(index);\n    keepOwnedByCpp(row);\n    return row;\n}\n\n" % {"t": ent.name})
    o.append("} // namespace zorvan_desktopclient\n")
    return "".join(o)


def resets(model, value):
    if value.opts.get("noreset"):
        return False
    if model.is_enum(value.type):
        return bool(value.opts.get("reset")) or "resetto" in value.opts
    return True


def proxy_default(model, ent, m):
    text = m.opts.get("proxy", m.default)
    return model.cxx_default(m.type, text, ent.path)


def gen_proxies(model):
    ents = [e for e in model.entity_list if "proxy" in e.options]
    h = [GEN_NOTE, "#pragma once\n\n#include <velmoclient/QmlEntityProxy.h>\n\n#include <QPointer>\n\n"]
    for e in ents:
        h.append('#include "%s.h"\n' % e.name)
    h.append("\nnamespace zorvan_desktopclient {\n\n")
    c = [GEN_NOTE, '#include "EntityProxies.h"\n\nnamespace zorvan_desktopclient {\n\n']
    for e in ents:
        p = "R%sProxy" % e.name
        h.append("// Read-only mirror of one %s for QML, bound by alias or id.\n" % e.name)
        h.append("class %s : public velmoclient::QmlEntityProxy {\n    Q_OBJECT\n" % p)
        for m in e.values():
            h.append("    Q_PROPERTY(%s %s READ %s NOTIFY %sChanged)\n" % (m.type, m.name, m.name, m.name))
        for m in e.lists():
            h.append("    Q_PROPERTY(zorvan_desktopclient::%s* %s READ %s NOTIFY %s)\n" % (m.model_class, m.name, m.name, m.proxy_signal))
        h.append("\npublic:\n    explicit %s(QObject* parent = nullptr);\n\n" % p)
        for m in e.values():
            h.append("    %s %s() const;\n" % (m.type, m.name))
        for m in e.lists():
            h.append("    %s* %s() const;\n" % (m.model_class, m.name))
        h.append("\nsignals:\n")
        for m in e.values():
            h.append("    void %sChanged(%s %s);\n" % (m.name, model.param(m.type), m.name))
        for m in e.lists():
            h.append("    void %s();\n" % m.proxy_signal)
        h.append("\nprotected:\n    void onDataChanged(QObject* data) override;\n\nprivate:\n    QPointer<%s> bound_;\n};\n\n" % e.name)

        c.append("%s::%s(QObject* parent) : velmoclient::QmlEntityProxy(parent) {}\n\n" % (p, p))
        for m in e.values():
            c.append("%s %s::%s() const\n{\n    return bound_ ? bound_->%s() : %s;\n}\n\n" % (m.type, p, m.name, m.name, proxy_default(model, e, m)))
        for m in e.lists():
            c.append("%s* %s::%s() const\n{\n    return bound_ ? bound_->%s() : nullptr;\n}\n\n" % (m.model_class, p, m.name, m.name))
        c.append("void %s::onDataChanged(QObject* data)\n{\n" % p)
        c.append("    // A proxy follows only the entity bound now: connections to an earlier\n    // one go, so its changes are neither forwarded nor doubled.\n")
        c.append("    if (bound_)\n        QObject::disconnect(bound_, nullptr, this, nullptr);\n")
        c.append("    bound_ = qobject_cast<%s*>(data);\n" % e.name)
        if e.values():
            c.append("    if (bound_) {\n")
            for m in e.values():
                c.append("        connect(bound_, &%s::%sChanged, this, [this] {\n            if (bound_)\n                emit %sChanged(bound_->%s());\n        });\n"
                         % (e.name, m.name, m.name, m.name))
            c.append("    }\n")
        for m in e.values():
            c.append("    emit %sChanged(%s());\n" % (m.name, m.name))
        for m in e.lists():
            c.append("    emit %s();\n" % m.proxy_signal)
        c.append("}\n\n")
    h.append("} // namespace zorvan_desktopclient\n")
    c.append("} // namespace zorvan_desktopclient\n")
    return "".join(h), "".join(c)


def gen_registrations(model):
    o = [GEN_NOTE, "// ORVEL_QML_ENTITY(creatable proxy), ORVEL_QML_ENTITY_UNCREATABLE(entity read as a list row)\n"]
    for e in model.entity_list:
        if "proxy" in e.options:
            o.append("ORVEL_QML_ENTITY(R%sProxy)\n" % e.name)
    for e in model.entity_list:
        if "qmltype" in e.options:
            o.append("ORVEL_QML_ENTITY_UNCREATABLE(%s)\n" % e.name)
    return "".join(o)


def gen_all_header(model):
    o = [GEN_NOTE, "#pragma once\n\n"]
    for e in model.entity_list:
        o.append('#include "%s.h"\n' % e.name)
    return "".join(o)


def gen_test_table(model, function):
    o = [GEN_NOTE, '#include "EntityTestTable.h"\n#include "AllEntities.h"\n#include "EntityProxies.h"\n#include "entity/TextBounds.h"\n\nnamespace zorvan_desktopclient {\n\n']
    o.append("const std::vector<EntityCase>& %s()\n{" % function)
    o.append("\n    static const std::vector<EntityCase> cases = {\n")
    for e in model.entity_list:
        o.append("        {\"%s\", [] { return QSharedPointer<velmoclient::Entity>(%s::build()); },\n" % (e.name, e.name))
        o.append("         [](velmoclient::Entity* x) { static_cast<%s*>(x)->reset(); },\n" % e.name)
        o.append("         %s,\n" % ("true" if "customreset" in e.options else "false"))
        o.append("         {\n")
        for m in e.values():
            sample = model.sample(m.type, m.default)
            setter = ("[](velmoclient::Entity* x, const QVariant& v) { static_cast<%s*>(x)->set%s(v.value<%s>()); }"
                      % (e.name, cap(m.name), m.type)) if sample else "nullptr"
            reset_to = m.opts.get("resetto", m.default)
            numbers = ", nullptr, {}"
            text_bound = (", textbounds::limit(textbounds::Kind::%s), textbounds::Kind::%s"
                          % (TEXT_KINDS[m.opts["text"]], TEXT_KINDS[m.opts["text"]])) if "text" in m.opts else ""
            enum = model.enum_of(m.type)
            if enum is not None:
                keys = [v for _, v in enum.keys]
                gap = next((n for n in range(min(keys), max(keys)) if n not in keys), None)
                outside = [n for n in (-2147483648, min(keys) - 1, gap, max(keys) + 1) if n is not None and n not in keys]
                numbers = (", [](velmoclient::Entity* x, int n) { return static_cast<%s*>(x)->set%s(n); }, {%s}"
                           % (e.name, cap(m.name), ", ".join("%d" % n if n > -2147483648 else "-2147483647 - 1" for n in outside)))
            o.append("             {\"%s\", QVariant::fromValue<%s>(%s), %s, %s, %s, QVariant::fromValue<%s>(%s)%s%s},\n" % (
                m.name, m.type, model.cxx_default(m.type, m.default, e.path), sample or "QVariant()", setter,
                "true" if resets(model, m) else "false", m.type, model.cxx_default(m.type, reset_to, e.path), numbers,
                text_bound))
        o.append("         },\n         {")
        o.append(", ".join('"%s"' % r.name for r in e.refs()))
        o.append("},\n         {")
        o.append(", ".join('"%s"' % l.name for l in e.lists()))
        o.append("},\n")
        if "proxy" in e.options:
            o.append("         [] { return static_cast<velmoclient::QmlEntityProxy*>(new R%sProxy); },\n         {" % e.name)
            o.append(", ".join("{\"%s\", QVariant::fromValue<%s>(%s)}" % (m.name, m.type, proxy_default(model, e, m)) for m in e.values()))
            o.append("},\n         {")
            o.append(", ".join('"%s"' % l.proxy_signal for l in e.lists()))
            o.append("},\n")
        else:
            o.append("         nullptr, {}, {},\n")
        o.append("         %s},\n" % ("true" if "qmltype" in e.options else "false"))
    o.append("    };\n    return cases;\n}\n\n} // namespace zorvan_desktopclient\n")
    return "".join(o)


def check(model):
    for e in model.entity_list:
        names = set()
        for m in e.members:
            if m.name in names:
                raise TableError("%s: %s declared twice" % (e.path, m.name))
            names.add(m.name)
            if isinstance(m, Ref) and m.type not in model.entities:
                raise TableError("%s: reference %s names unknown entity %s" % (e.path, m.name, m.type))
            if isinstance(m, ListM) and "class" not in m.opts:
                target = model.entities.get(m.type)
                if target is None:
                    raise TableError("%s: list %s names unknown entity %s" % (e.path, m.name, m.type))
                if "nolistmodel" in target.options:
                    raise TableError("%s: list %s of %s, which has no list model" % (e.path, m.name, m.type))
            if isinstance(m, Value) and "text" in m.opts:
                if m.type != "QString":
                    raise TableError("%s: %s: text= bounds a QString only" % (e.path, m.name))
                if m.opts["text"] not in TEXT_KINDS:
                    raise TableError("%s: %s: text=%s is none of %s" % (e.path, m.name, m.opts["text"], ", ".join(sorted(TEXT_KINDS))))
            if isinstance(m, Value) and model.is_enum(m.type) and model.enum_of(m.type) is None:
                raise TableError("%s: unknown enumeration %s" % (e.path, m.type))
    # References must not form a cycle: building one entity builds its references.
    state = {}

    def visit(name, trail):
        if state.get(name) == 1:
            raise TableError("reference cycle: %s" % " -> ".join(trail + [name]))
        if state.get(name) == 2:
            return
        state[name] = 1
        for r in model.entities[name].refs():
            visit(r.type, trail + [name])
        state[name] = 2

    for e in model.entity_list:
        visit(e.name, [])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tables", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--root", required=True, help="repository root, for enumdef paths")
    ap.add_argument("--cases-function", default="entityCases", help="name of the test table function")
    args = ap.parse_args()
    try:
        tables = sorted(f for f in os.listdir(args.tables) if f.endswith(".entity"))
        enum_files = sorted(f for f in os.listdir(args.tables) if f.endswith(".enums"))
        enums = []
        for f in enum_files:
            enums.extend(read_enums(os.path.join(args.tables, f), args.root))
        seen = set()
        for e in enums:
            if e.name in seen:
                raise TableError("enumeration %s defined twice" % e.name)
            seen.add(e.name)
        entities = [read_entity(os.path.join(args.tables, f)) for f in tables]
        model = Model(enums, entities)
        check(model)
    except (TableError, OSError, ValueError) as err:
        print("generate_entities: %s" % err, file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    files = {"EntityEnums.h": gen_enums(model), "EntityRegistrations.inc": gen_registrations(model),
             "AllEntities.h": gen_all_header(model), "EntityTestTable.cpp": gen_test_table(model, args.cases_function)}
    files["EntityProxies.h"], files["EntityProxies.cpp"] = gen_proxies(model)
    # Each source compiles the meta-object code of its own header: the one
    # file AUTOMOC would otherwise gather every entity's into takes minutes and
    # gigabytes to compile alone.
    if "Q_OBJECT" in files["EntityProxies.h"]:
        files["EntityProxies.cpp"] += '\n#include "moc_EntityProxies.cpp"\n'
    for e in entities:
        files[e.name + ".h"] = entity_header(model, e)
        files[e.name + ".cpp"] = entity_source(model, e) + '\n#include "moc_%s.cpp"\n' % e.name
    for name, text in files.items():
        write_if_changed(os.path.join(args.out, name), text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
