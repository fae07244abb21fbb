#!/usr/bin/env python3
"""Expands the action table into the action values, the QML action objects
and the test table.

    generate_actions.py TABLE --out DIR --enums-header HEADER [--test-table FILE]

Writes DIR/actions/ActionValues.h, DIR/actions/ActionObjects.h and
DIR/actions/ActionObjects.cpp; with --test-table also the C++ test table.
A file whose text is unchanged is not rewritten, so a rerun rebuilds nothing.
Any fault in the table stops the build with the line it was found on.
"""

import argparse
import os
import re
import sys

NAMESPACE = "zorvan_desktopclient"
ENUM_TYPE = re.compile(r"^([A-Z][A-Za-z0-9]*)::Type$")
IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


class TableError(Exception):
    pass


class Field:
    def __init__(self, ftype, name, default):
        self.type = ftype
        self.name = name
        self.default = default
        self.secret = False

    @property
    def is_enum(self):
        return ENUM_TYPE.match(self.type) is not None

    @property
    def by_ref(self):
        return self.type in ("QString", "QUuid")

    def cpp_type(self):
        return f"{NAMESPACE}::{self.type}" if self.is_enum else self.type

    def param(self):
        t = self.cpp_type()
        return f"const {t}& {self.name}" if self.by_ref else f"{t} {self.name}"

    def initializer(self):
        if self.type == "QString":
            # Empty, not null: what QML hands over for "" too.
            return 'QStringLiteral("")'
        if self.type == "QUuid":
            return "QUuid()"
        if self.is_enum:
            return f"{self.type}({self.default})"
        return self.default


class Method:
    def __init__(self, name, value, fields, line):
        self.name = name
        self.value = value
        self.fields = fields
        self.line = line


class ActionObject:
    def __init__(self, cls, prop, count, line):
        self.cls = cls
        self.prop = prop
        self.count = count
        self.line = line
        self.methods = []


def parse_default(ftype, text, where):
    if ftype == "QString":
        if text != '""':
            raise TableError(f"{where}: a text's default is \"\"")
    elif ftype == "QUuid":
        if text != "null":
            raise TableError(f"{where}: an id's default is null")
    elif ftype == "bool":
        if text not in ("false", "true"):
            raise TableError(f"{where}: a flag's default is false or true")
    elif ftype == "int" or ENUM_TYPE.match(ftype):
        if not re.match(r"^-?[0-9]+$", text):
            raise TableError(f"{where}: a number's default is a number")
    else:
        raise TableError(f"{where}: unknown type {ftype}")
    return text


def parse(path):
    objects = []
    values = {}
    with open(path, encoding="utf-8") as table:
        lines = table.read().splitlines()
    for number, raw in enumerate(lines, 1):
        where = f"{path}:{number}"
        text = raw.split("#", 1)[0].strip()
        if not text:
            continue
        tokens = text.split()
        if tokens[0] == "object":
            if len(tokens) != 4 or not tokens[3].isdigit():
                raise TableError(f"{where}: object <Class> <context property> <count>")
            objects.append(ActionObject(tokens[1], tokens[2], int(tokens[3]), where))
            continue
        if not objects:
            raise TableError(f"{where}: a method before the first object")
        if len(tokens) < 2:
            raise TableError(f"{where}: <method> <ValueType> [<type> <field>=<default>]...")
        name, value = tokens[0], tokens[1]
        if not IDENT.match(name) or not IDENT.match(value):
            raise TableError(f"{where}: bad name")
        expected = name[0].upper() + name[1:] + "Action"
        if value != expected:
            raise TableError(f"{where}: {name} builds {expected}, not {value}")
        if value in values:
            raise TableError(f"{where}: {value} also built at {values[value]}")
        values[value] = where
        fields = []
        rest = tokens[2:]
        i = 0
        while i < len(rest):
            if rest[i] == "secret":
                if not fields:
                    raise TableError(f"{where}: secret before any field")
                fields[-1].secret = True
                i += 1
                continue
            if i + 1 >= len(rest) or "=" not in rest[i + 1]:
                raise TableError(f"{where}: a field is <type> <name>=<default>")
            ftype = rest[i]
            fname, default = rest[i + 1].split("=", 1)
            if not IDENT.match(fname) or any(f.name == fname for f in fields):
                raise TableError(f"{where}: bad or repeated field {fname}")
            fields.append(Field(ftype, fname, parse_default(ftype, default, where)))
            i += 2
        objects[-1].methods.append(Method(name, value, fields, where))
    for obj in objects:
        if len(obj.methods) != obj.count:
            raise TableError(f"{obj.line}: {obj.cls} lists {len(obj.methods)} methods, not {obj.count}")
        names = [m.name for m in obj.methods]
        if len(set(names)) != len(names):
            raise TableError(f"{obj.line}: {obj.cls} repeats a method name")
    return objects


HEADER_NOTE = "// Generated from desktop/actions/actions.table by generate_actions.py; do not edit.\n"


def gen_values(objects, enums_header):
    out = [HEADER_NOTE, "#pragma once\n\n"]
    out.append(f'#include "{enums_header}"\n\n')
    out.append("#include <QString>\n#include <QUuid>\n\n")
    out.append(f"namespace {NAMESPACE} {{\n\n")
    out.append("// One plain value per action object method, named after it. Values live on\n"
               "// the caller's stack for one synchronous dispatch; a handler that needs a\n"
               "// field later copies it. No value has a printer: fields marked secret (the\n"
               "// login password) must never reach a log.\n")
    for obj in objects:
        out.append(f"\n// {obj.cls}\n")
        for m in obj.methods:
            if not m.fields:
                out.append(f"struct {m.value} {{}};\n")
                continue
            members = [f"{f.type} {f.name} = {f.initializer()};" for f in m.fields]
            if len(m.fields) <= 2 and not any(f.secret for f in m.fields):
                out.append(f"struct {m.value} {{ {' '.join(members)} }};\n")
                continue
            out.append(f"struct {m.value} {{\n")
            for f, member in zip(m.fields, members):
                note = "  // secret: never printed or logged" if f.secret else ""
                out.append(f"    {member}{note}\n")
            out.append("};\n")
    out.append(f"\n}} // namespace {NAMESPACE}\n")
    return "".join(out)


def gen_objects_header(objects, enums_header):
    out = [HEADER_NOTE, "#pragma once\n\n"]
    out.append(f'#include "{enums_header}"\n\n')
    out.append("#include <QObject>\n#include <QString>\n#include <QUuid>\n\n")
    out.append("namespace velmoclient {\nclass ActionDispatcher;\n}\n\n")
    out.append(f"namespace {NAMESPACE} {{\n")
    for obj in objects:
        out.append(f"\n// Published to QML as \"{obj.prop}\". Each method builds its action value\n"
                   "// from the arguments as given and dispatches it once; no state, no result.\n")
        out.append(f"class {obj.cls} : public QObject {{\n    Q_OBJECT\n\npublic:\n")
        out.append(f"    explicit {obj.cls}(const velmoclient::ActionDispatcher* dispatcher, QObject* parent = nullptr);\n\n")
        for m in obj.methods:
            params = ", ".join(f.param() for f in m.fields)
            out.append(f"    Q_INVOKABLE void {m.name}({params}) const;\n")
        out.append("\nprivate:\n    const velmoclient::ActionDispatcher* dispatcher_;\n};\n")
    out.append(f"\n}} // namespace {NAMESPACE}\n")
    return "".join(out)


def gen_objects_source(objects):
    out = [HEADER_NOTE]
    out.append('#include "actions/ActionObjects.h"\n\n#include "actions/ActionValues.h"\n'
               '#include "dispatch/SafeDispatch.h"\n\n')
    out.append(f"namespace {NAMESPACE} {{\n")
    for obj in objects:
        out.append(f"\n{obj.cls}::{obj.cls}(const velmoclient::ActionDispatcher* dispatcher, QObject* parent)\n"
                   "    : QObject(parent), dispatcher_(dispatcher)\n{\n}\n\n")
        for m in obj.methods:
            params = ", ".join(f.param() for f in m.fields)
            args = ", ".join(f.name for f in m.fields)
            out.append(f"void {obj.cls}::{m.name}({params}) const\n"
                       f"{{ dispatchSafely(dispatcher_, {m.value}{{{args}}}); }}\n")
    out.append(f"\n}} // namespace {NAMESPACE}\n")
    return "".join(out)


def field_spec(method):
    parts = []
    for f in method.fields:
        parts.append(f"{f.type} {f.name}={f.default}" + (" secret" if f.secret else ""))
    return " ".join(parts).replace("\\", "\\\\").replace('"', '\\"')


def gen_test_table(objects, values_header):
    # Rows are constant data (the test parses their field lists); only the
    # recorders and field readers are code, one of each per value type.
    out = [HEADER_NOTE]
    out.append('#include "ActionTestTable.h"\n\n')
    out.append(f'#include "{values_header}"\n#include "actions/ActionObjects.h"\n\n')
    out.append("#include <QString>\n#include <QUuid>\n#include <QVariant>\n\n")
    out.append(f"namespace {NAMESPACE}::testing {{\n\nnamespace {{\n\n")
    for obj in objects:
        for m in obj.methods:
            parts = ", ".join(f"QVariant::fromValue(v.{f.name})" for f in m.fields)
            arg = "v" if m.fields else ""
            out.append(f"QVariantList fieldsOf(const {m.value}& {arg}) {{ return {{{parts}}}; }}\n")
    out.append("\nconst ActionMethodRow methodRows[] = {\n")
    for obj in objects:
        for m in obj.methods:
            out.append(f'    {{"{obj.cls}", "{m.name}", "{m.value}", &typeid({m.value}), "{field_spec(m)}"}},\n')
    out.append("};\n\nconst ActionObjectRow objectRows[] = {\n")
    for obj in objects:
        out.append(f'    {{"{obj.cls}", "{obj.prop}", {obj.count}, &{obj.cls}::staticMetaObject}},\n')
    out.append("};\n\n} // namespace\n\n")
    out.append("void registerRecorders(velmoclient::ActionDispatcher& dispatcher, Recorders& recorders)\n{\n")
    for obj in objects:
        for m in obj.methods:
            out.append(f"    addRecorder<{m.value}>(dispatcher, recorders, &fieldsOf);\n")
    out.append("}\n\n")
    out.append("Rows<ActionObjectRow> actionObjectRows()\n{\n    return {std::begin(objectRows), std::end(objectRows)};\n}\n\n")
    out.append("Rows<ActionMethodRow> actionMethodRows()\n{\n    return {std::begin(methodRows), std::end(methodRows)};\n}\n\n")
    out.append(f"}} // namespace {NAMESPACE}::testing\n")
    return "".join(out)


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, encoding="utf-8") as old:
            if old.read() == text:
                return
    except FileNotFoundError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as new:
        new.write(text)
    os.replace(tmp, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("table")
    parser.add_argument("--out", help="folder that receives actions/*.h and .cpp")
    parser.add_argument("--enums-header", required=True)
    parser.add_argument("--test-table", help="path of the generated test table source")
    parser.add_argument("--summary", action="store_true", help="print the method count per object")
    args = parser.parse_args()
    try:
        objects = parse(args.table)
    except (TableError, OSError) as error:
        print(f"generate_actions.py: {error}", file=sys.stderr)
        return 1
    if args.summary:
        for obj in objects:
            print(f"{obj.cls} {len(obj.methods)}")
        print(f"total {sum(len(o.methods) for o in objects)}")
    if args.out:
        base = os.path.join(args.out, "actions")
        write_if_changed(os.path.join(base, "ActionValues.h"), gen_values(objects, args.enums_header))
        write_if_changed(os.path.join(base, "ActionObjects.h"), gen_objects_header(objects, args.enums_header))
        write_if_changed(os.path.join(base, "ActionObjects.cpp"), gen_objects_source(objects))
    if args.test_table:
        write_if_changed(args.test_table, gen_test_table(objects, "actions/ActionValues.h"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
