#include "NameEditorFixture.h"

#include "handlers/application/StartupEntities.h"
#include "../RecordedHandler.h"
#include "messages/ZorvanMessage.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace zorvan_desktopclient;

NameEditorFixture::NameEditorFixture()
{
    handler = makeRecordedHandler<NameEditorActionHandler>(context, dispatcher, api, requests);
    QGuiApplication::clipboard()->clear();
    settings()->setForceUpperCaseAlphasAscii(false);
    settings()->setForceUpperCaseAlphasUnicode(false);
}

NameEditorFixture::~NameEditorFixture() = default;

NameEditorViewModel* NameEditorFixture::vm() const
{
    return context.find<NameEditorViewModel>([](NameEditorViewModel*) { return true; });
}

NameModel* NameEditorFixture::addRow(int type, int number, Names names, Names trunked, Names inputs)
{
    auto resource = context.build<KeyAssignmentResource>();
    resource->setRole(type);
    resource->setKeyAssignmentIndex(number);
    resource->setAlpha_4(names.a4);
    resource->setAlpha_6(names.a6);
    resource->setAlpha_8(names.a8);
    resource->setAlpha_8U(names.a8U);
    resource->setTrunkedAlpha_4(trunked.a4);
    resource->setTrunkedAlpha_6(trunked.a6);
    resource->setTrunkedAlpha_8(trunked.a8);
    resource->setTrunkedAlpha_8U(trunked.a8U);
    auto inputAlpha = context.build<InputAlphaResource>();
    inputAlpha->setKeyAssignmentIndex(number);
    inputAlpha->setAlpha_4(inputs.a4);
    inputAlpha->setAlpha_6(inputs.a6);
    inputAlpha->setAlpha_8(inputs.a8);
    inputAlpha->setAlpha_8U(inputs.a8U);
    auto item = context.build<IntercomManagerItemViewModel>();
    item->setKeyAssignmentResource(resource);
    item->setInputAlphaResource(inputAlpha);
    auto row = context.build<NameModel>();
    row->setIntercomManagerItemViewModel(item);
    alias<ApplicationState>("appState")->nameModels()->append(row);
    return row.data();
}

KeyAssignmentResource* NameEditorFixture::resource(NameModel* row) const
{
    return row->intercomManagerItemViewModel()->keyAssignmentResource().data();
}

InputAlphaResource* NameEditorFixture::input(NameModel* row) const
{
    return row->intercomManagerItemViewModel()->inputAlphaResource().data();
}

QString NameEditorFixture::cell(NameModel* row, int column)
{
    return row->getId().toString() + QLatin1Char('=') + QString::number(column);
}

std::vector<int> NameEditorFixture::requestTypes() const
{
    std::vector<int> types;
    for (const auto& request : requests)
        types.push_back(request["messageType"].asInt());
    return types;
}

std::string NameEditorFixture::brief(const Json::Value& record)
{
    std::string text = std::to_string(record["resourceIndex"].asInt()) + "/" + std::to_string(record["resourceType"].asInt())
                       + "/" + std::to_string(record["matrixIndex"].asInt());
    for (const std::string& key : record.getMemberNames()) {
        const Json::Value& value = record[key];
        if (key == "resourceIndex" || key == "resourceType" || key == "matrixIndex" || key == "nullified" || value.isNull())
            continue;
        if (value.isObject() && value.isMember("isSet")) {
            // A scroll enable: on / off as sent by an edit, reset as sent by a reset.
            const bool enabled = value["isEnabled"].asBool();
            const bool set = value["isSet"].asBool();
            text += " " + key + "=" + (enabled ? (set ? "on" : "off") : (set ? "reset" : "disabled"));
        } else if (value.isObject()) {
            for (const std::string& inner : value.getMemberNames()) {
                const Json::Value& field = value[inner];
                text += " " + key + "." + inner + "=";
                if (field.isString())
                    text += field.asString();
                else if (field.isBool())
                    text += field.asBool() ? "true" : "false";
                else if (field.isObject() && field.isMember("value"))
                    text += field["value"].asString();
                else
                    text += field.toStyledString();
            }
        } else if (value.isString()) {
            text += " " + key + "=" + value.asString();
        } else {
            text += " " + key + "=" + value.toStyledString();
        }
    }
    return text;
}

std::vector<std::string> NameEditorFixture::lastRecords() const
{
    std::vector<std::string> records;
    if (requests.empty())
        return records;
    for (const auto& record : requests.back()["resource"])
        records.push_back(brief(record));
    return records;
}

void NameEditorFixture::setClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

QString NameEditorFixture::clipboardText() const
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}
