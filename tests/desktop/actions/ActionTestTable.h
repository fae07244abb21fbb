#pragma once

#include <velmoclient/ActionDispatcher.h>

#include <QByteArray>
#include <QMetaObject>
#include <QMetaType>
#include <QVariant>

#include <cstddef>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

// The test table generated from actions.table beside the action objects:
// every object, and every method with the value type it must dispatch and
// its fields as the table lists them ("int frameIndex=0 QString name=\"\" ...").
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
    const char* valueType;
    const std::type_info* type;
    const char* fields;
};

template <typename Row>
struct Rows {
    const Row* first;
    const Row* last;
    const Row* begin() const { return first; }
    const Row* end() const { return last; }
    std::size_t size() const { return static_cast<std::size_t>(last - first); }
};

Rows<ActionObjectRow> actionObjectRows();
Rows<ActionMethodRow> actionMethodRows();

// One field of a row, parsed.
struct FieldSpec {
    QByteArray type;  // as the table spells it: int, bool, QString, QUuid or X::Type
    QByteArray name;
    QByteArray defaultText;
    bool secret = false;
};
std::vector<FieldSpec> parseFields(const char* fields);

// The type QML sees for a table type (enumerations namespace-qualified).
QByteArray qualifiedTypeName(const QByteArray& type);

// An argument for the field at this position that differs from its default
// and from the method's other fields (flags alternate, starting with true).
// Enumerations take the parameter's own meta-type.
QVariant sampleArgument(const ActionMethodRow& row, const FieldSpec& field, int position, int flagPosition,
                        QMetaType parameterType);

// Whether a recorded field holds the table's default (0, false, the empty
// but not null text, the null id).
bool holdsDefault(const FieldSpec& field, const QVariant& value);

// One dispatched action as a recorder saw it.
struct Dispatched {
    const std::type_info* type;
    QVariantList fields;
};

// A recorder for every value type: what reached them, and the fields of each
// type's default-constructed value.
struct Recorders {
    std::vector<Dispatched> log;
    std::map<std::type_index, QVariantList> defaults;
    std::vector<std::unique_ptr<velmoclient::ActionHandlerBase>> handlers;
};

template <typename T>
class Recorder : public velmoclient::ActionHandler<T> {
public:
    using Reader = QVariantList (*)(const T&);
    Recorder(std::vector<Dispatched>& log, Reader read) : log_(log), read_(read) {}
    void process(const T& action) const override { log_.push_back({&typeid(T), read_(action)}); }

private:
    std::vector<Dispatched>& log_;
    Reader read_;
};

template <typename T>
void addRecorder(velmoclient::ActionDispatcher& dispatcher, Recorders& recorders, QVariantList (*read)(const T&))
{
    velmoclient::ActionHandlerBase* recorder = new Recorder<T>(recorders.log, read);
    recorders.handlers.emplace_back(recorder);
    dispatcher.registerHandler(recorder);
    recorders.defaults[typeid(T)] = read(T{});
}

void registerRecorders(velmoclient::ActionDispatcher& dispatcher, Recorders& recorders);

} // namespace zorvan_desktopclient::testing
