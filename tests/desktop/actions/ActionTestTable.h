#pragma once

#include <velmoclient/ActionDispatcher.h>

#include <QMetaObject>
#include <QMetaType>
#include <QVariant>

#include <memory>
#include <typeinfo>
#include <vector>

// The test table generated from actions.table beside the action objects:
// every object and method with its argument types, sample arguments and the
// value type and fields a call must dispatch.
namespace zorvan_desktopclient::testing {

struct ActionObjectRow {
    const char* className;
    const char* contextProperty;
    int methodCount;
    const QMetaObject* metaObject;
};

struct ActionMethodRow {
    const char* className;
    const char* method;
    const char* signature;
    const char* valueType;
    const std::type_info* type;
    std::vector<const char*> fieldNames;
    std::vector<QMetaType> fieldTypes;
    QVariantList samples;           // arguments that differ from every default
    QVariantList defaults;          // the table's defaults
    QVariantList defaultConstructed; // the fields of a default-constructed value
    std::vector<bool> secret;       // never print these fields
};

// One dispatched action as a recorder saw it.
struct Dispatched {
    const std::type_info* type;
    QVariantList fields;
};
using DispatchLog = std::vector<Dispatched>;
using Recorders = std::vector<std::unique_ptr<velmoclient::ActionHandlerBase>>;

template <typename T>
class Recorder : public velmoclient::ActionHandler<T> {
public:
    using Reader = QVariantList (*)(const T&);
    Recorder(DispatchLog& log, Reader read) : log_(log), read_(read) {}
    void process(const T& action) const override { log_.push_back({&typeid(T), read_(action)}); }

private:
    DispatchLog& log_;
    Reader read_;
};

template <typename T>
void addRecorder(velmoclient::ActionDispatcher& dispatcher, Recorders& recorders, DispatchLog& log,
                 QVariantList (*read)(const T&))
{
    auto recorder = std::make_unique<Recorder<T>>(log, read);
    dispatcher.registerHandler(recorder.get());
    recorders.push_back(std::move(recorder));
}

// Registers one recorder for each of the action value types.
void registerRecorders(velmoclient::ActionDispatcher& dispatcher, Recorders& recorders, DispatchLog& log);

const std::vector<ActionObjectRow>& actionObjectRows();
const std::vector<ActionMethodRow>& actionMethodRows();

} // namespace zorvan_desktopclient::testing
