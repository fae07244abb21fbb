/*
 * Turns the field text of a table row into specs, and derives from a spec a sample argument and
 * the check for its default value. Samples depend on nothing but the row, the field and the
 * positions, so a failure repeats with the same values.
 */
#include "ActionTestTable.h"

#include <QList>
#include <QString>
#include <QUuid>

namespace zorvan_desktopclient::testing {

std::vector<FieldSpec> parseFields(const char* fields)
{
    std::vector<FieldSpec> parsed;
    // The text int frameIndex=0 QString name="" secret splits into five tokens and gives two
    // specs, the second one secret. A default must not contain a blank, or it would be split too.
    const QList<QByteArray> tokens = QByteArray(fields).split(' ');
    for (int i = 0; i < tokens.size(); ++i) {
        // Empty text splits into one empty token, so a method without parameters yields no specs.
        if (tokens[i].isEmpty())
            continue;
        if (tokens[i] == "secret") {
            if (!parsed.empty())
                parsed.back().secret = true;
            continue;
        }
        FieldSpec field;
        field.type = tokens[i];
        if (i + 1 < tokens.size()) {
            const QByteArray& assignment = tokens[++i];
            const int equals = assignment.indexOf('=');
            field.name = assignment.left(equals);
            field.defaultText = assignment.mid(equals + 1);
        }
        parsed.push_back(field);
    }
    return parsed;
}

QByteArray qualifiedTypeName(const QByteArray& type)
{
    return type.endsWith("::Type") ? "zorvan_desktopclient::" + type : type;
}

QVariant sampleArgument(const ActionMethodRow& row, const FieldSpec& field, int position, int flagPosition,
                        QMetaType parameterType)
{
    // Eleven different non-zero numbers: positions 0 to 10 get distinct values, and position 11
    // would get 7 again.
    static const int numbers[] = {7, -2, 19, 42, 101, -13, 5, 88, 3, 64, 23};
    if (field.type == "int")
        return numbers[position % 11];
    if (field.type == "bool")
        return flagPosition % 2 == 0;
    if (field.type == "QString")
        return QStringLiteral("%1 \u00e9 %2").arg(QString::fromLatin1(field.name)).arg(position);
    // A version 5 id is computed from its input, so two id fields of one value type get different
    // ids.
    if (field.type == "QUuid")
        return QUuid::createUuidV5(QUuid(), QByteArray(row.valueType) + '.' + field.name);
    const int one = 1;  // an enumerator every enumeration of the table has
    return QVariant(parameterType, &one);
}

bool holdsDefault(const FieldSpec& field, const QVariant& value)
{
    if (field.type == "QString")
        return value.metaType() == QMetaType::fromType<QString>() && value.toString().isEmpty() &&
               !value.toString().isNull() && field.defaultText == "\"\"";
    if (field.type == "QUuid")
        return value.metaType() == QMetaType::fromType<QUuid>() && value.toUuid().isNull() && field.defaultText == "null";
    if (field.type == "bool")
        return value.metaType() == QMetaType::fromType<bool>() && value.toBool() == (field.defaultText == "true");
    // Integers and enumerations both end here and compare as numbers; default text that is no
    // number counts as 0.
    return value.toInt() == field.defaultText.toInt();
}

} // namespace zorvan_desktopclient::testing
