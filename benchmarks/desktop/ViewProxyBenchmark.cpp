// One keystroke in the search field at 10,000 rows: the search proxy filters
// and sorts again, alone and under the filter chain of the resource pickers.
// The target is one frame (16 ms) per keystroke.

#include "view/FilterProxyModels.h"
#include "view/NameSearchProxyModel.h"
#include "view/SearchProxyModels.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace bench {

// Entities with real (static) properties under the names the proxies read.
class Matrix : public QObject {
    Q_OBJECT
    Q_PROPERTY(int matrixIndex MEMBER matrixIndex CONSTANT)
public:
    int matrixIndex = 0;
};

// Values sit in plain members and are read by property name through Qt's meta-object system.
// trunkedAlpha_8 has no storage of its own: it reads the alpha_8 member.
class Resource : public QObject {
    Q_OBJECT
    Q_PROPERTY(QUuid id MEMBER id CONSTANT)
    Q_PROPERTY(int keyAssignmentIndex MEMBER keyAssignmentIndex CONSTANT)
    Q_PROPERTY(int role MEMBER role CONSTANT)
    Q_PROPERTY(int changeCount MEMBER changeCount CONSTANT)
    Q_PROPERTY(bool isAssignable MEMBER isAssignable CONSTANT)
    Q_PROPERTY(QString alpha_4 MEMBER alpha_4 CONSTANT)
    Q_PROPERTY(QString alpha_6 MEMBER alpha_6 CONSTANT)
    Q_PROPERTY(QString alpha_8 MEMBER alpha_8 CONSTANT)
    Q_PROPERTY(QString alpha_8U MEMBER alpha_8U CONSTANT)
    Q_PROPERTY(QString trunkedAlpha_8 MEMBER alpha_8 CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(bench::Matrix* matrixResource MEMBER matrixResource CONSTANT)
public:
    // Random, so ids differ from run to run, while the fields the fixture fills depend only on the
    // row number.
    QUuid id = QUuid::createUuid();
    int keyAssignmentIndex = 0;
    int role = 0;
    int changeCount = 0;
    bool isAssignable = true;
    QString alpha_4, alpha_6, alpha_8, alpha_8U, description;
    // Not owned; the fixture keeps the matrices alive.
    Matrix* matrixResource = nullptr;
};

class Item : public QObject {
    Q_OBJECT
    Q_PROPERTY(bench::Resource* keyAssignmentResource MEMBER keyAssignmentResource CONSTANT)
    Q_PROPERTY(bench::Resource* inputAlphaResource MEMBER inputAlphaResource CONSTANT)
public:
    Resource* keyAssignmentResource = nullptr;
    Resource* inputAlphaResource = nullptr;
};

class NameRow : public QObject {
    Q_OBJECT
    Q_PROPERTY(bench::Item* intercomManagerItemViewModel MEMBER item CONSTANT)
public:
    Item* item = nullptr;
};

class Rows : public QAbstractListModel {
public:
    // A flat list: a valid parent is itself a row and has no children, so it reports 0.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : int(rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // One role carries the object; other roles and invalid indexes give an empty QVariant.
        if (role != Qt::UserRole + 1 || !index.isValid())
            return {};
        // Stored as QObject*, so one model class can serve both Item and NameRow rows.
        return QVariant::fromValue<QObject*>(rows[size_t(index.row())]);
    }
    // Not owned. Filled directly, without insert signals, so the rows must be complete before a
    // proxy is attached.
    std::vector<QObject*> rows;
};

// 10,000 resources of mixed types on three matrices, names like "CAM 0123".
struct Fixture {
    Fixture()
    {
        for (int m = 0; m < 3; ++m) {
            matrices.push_back(std::make_unique<Matrix>());
            matrices.back()->matrixIndex = m;
        }
        static const char* const stems[] = {"CAM", "DESK", "STUDIO", "OB", "MIC", "PGM"};
        for (int i = 0; i < 10000; ++i) {
            auto resource = std::make_unique<Resource>();
            // Runs 1 to 2400 and wraps: rows 0 and 2400 both get 1, so sorting meets equal keys.
            resource->keyAssignmentIndex = i % 2400 + 1;
            // 7 and 15 share no factor, so all values 0 to 14 occur, scattered: 0, 7, 14, 6, 13.
            resource->role = (i * 7) % 15;
            resource->changeCount = i % 13 == 0 ? 1 : 0;
            // Tied to the stem, as 3 divides 6: CAM and OB rows fall on matrix 0, DESK and MIC on
            // 1, STUDIO and PGM on 2.
            resource->matrixResource = matrices[size_t(i % 3)].get();
            // Row 6 becomes "CAM 0006". Names starting with "CAM 12" are the multiples of 6 from
            // 1200 to 1296, 17 rows.
            const QString name = QStringLiteral("%1 %2").arg(QLatin1String(stems[i % 6])).arg(i, 4, 10, QLatin1Char('0'));
            resource->alpha_4 = name.left(4);
            resource->alpha_6 = name.left(6);
            resource->alpha_8 = name;
            resource->alpha_8U = name;
            resource->description = QStringLiteral("line %1").arg(i);
            auto item = std::make_unique<Item>();
            item->keyAssignmentResource = resource.get();
            item->inputAlphaResource = resource.get();
            auto row = std::make_unique<NameRow>();
            row->item = item.get();
            // The raw pointers are taken before the moves below, which leave the locals null.
            // Moving a unique_ptr does not move its object, so they stay valid.
            items.rows.push_back(item.get());
            names.rows.push_back(row.get());
            resources.push_back(std::move(resource));
            itemObjects.push_back(std::move(item));
            nameObjects.push_back(std::move(row));
        }
    }
    // Members are destroyed in reverse order, so the models and rows go before the objects they
    // point to.
    std::vector<std::unique_ptr<Matrix>> matrices;
    std::vector<std::unique_ptr<Resource>> resources;
    std::vector<std::unique_ptr<Item>> itemObjects;
    std::vector<std::unique_ptr<NameRow>> nameObjects;
    Rows items;
    Rows names;
};

Fixture& fixture()
{
    // Built on the first call, which the benchmarks make before their timed loops, then shared by
    // them all; a change to it would carry over into later runs.
    static Fixture f;
    return f;
}

// Typing "C", "CA", "CAM", "CAM ", "CAM 1", "CAM 12", then back again.
const char* const keystrokes[] = {"C", "CA", "CAM", "CAM ", "CAM 1", "CAM 12", "CAM 1", "CAM ", "CAM", "CA"};

void NameSearchKeystroke(benchmark::State& state)
{
    zorvan_desktopclient::NameSearchProxyModel proxy;
    proxy.setSourceModel(&fixture().names);
    proxy.setSearchByPortNumber(true);
    proxy.setIs4CharNamesEnabled(true);
    proxy.setIs8CharNamesEnabled(true);
    proxy.setIsUnicodeNamesEnabled(true);
    proxy.setIsDescriptionSearchEnabled(true);
    if (state.range(0)) proxy.sortList();
    size_t i = 0;
    for (auto _ : state) {
        // Neighbouring entries differ, also where the last "CA" wraps to "C", so no iteration sets
        // the text already there.
        proxy.setSearchQuery(QString::fromLatin1(keystrokes[i++ % std::size(keystrokes)]));
        // Asking for the count also times filtering that a proxy puts off until it is queried.
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
// Argument 0 measures filtering without the sortList call, 1 with it.
BENCHMARK(NameSearchKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void ResourcePickerKeystroke(benchmark::State& state)
{
    using namespace zorvan_desktopclient;
    // Declared from source to end of chain, so each proxy is destroyed before the one it reads
    // from.
    MatrixFilterProxyModel matrix;
    matrix.setSourceModel(&fixture().items);
    // Leaves out matrix 2: 6,667 of the 10,000 rows belong to the listed matrices.
    matrix.setMatrixIndexList({0, 1});
    matrix.setIsFilterActive(true);
    AssignableResourceFilterProxyModel types;
    types.setSourceModel(&matrix);
    types.setAreFiltersActive(true);
    types.setIsP2P(true);
    types.setIsPL(true);
    types.setIsIFB(true);
    types.setIsSPCL(true);
    AssignableResourceSearchProxyModel search;
    search.setSourceModel(&types);
    search.setSortByAlpha(true);
    search.setAlphaFormat(2);
    search.sortList();
    size_t i = 0;
    for (auto _ : state) {
        // Only the last proxy gets new input here; the settings of the two below it stay fixed
        // during the loop.
        search.setSearchQuery(QString::fromLatin1(keystrokes[i++ % std::size(keystrokes)]));
        benchmark::DoNotOptimize(search.rowCount());
    }
}
BENCHMARK(ResourcePickerKeystroke)->Unit(benchmark::kMillisecond);

// A switch of the type filter at the head of the chain re-runs everything below.
void ResourceTypeSwitch(benchmark::State& state)
{
    using namespace zorvan_desktopclient;
    AssignableResourceFilterProxyModel types;
    types.setSourceModel(&fixture().items);
    types.setAreFiltersActive(true);
    types.setIsP2P(true);
    types.setIsSPCL(true);
    AssignableResourceSearchProxyModel search;
    search.setSourceModel(&types);
    search.setSortByAlpha(true);
    search.sortList();
    bool on = false;
    for (auto _ : state) {
        // Starts with true and flips each time, so every call is a real change and the reported
        // time averages switching on and off.
        types.setIsPL(on = !on);
        // Counted at the end of the chain, so the search proxy's share of the work is included.
        benchmark::DoNotOptimize(search.rowCount());
    }
}
BENCHMARK(ResourceTypeSwitch)->Unit(benchmark::kMillisecond);

} // namespace bench

#include "ViewProxyBenchmark.moc"
