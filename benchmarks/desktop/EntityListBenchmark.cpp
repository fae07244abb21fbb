// The entity list model at 10,000 rows: a rebuild with a visible filter and
// sort must fit in one frame (16 ms), and one entity changing costs one row
// notification.
#include "fixture/SampleChild.h"
#include "fixture/SampleEntity.h"

#include <benchmark/benchmark.h>

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSortFilterProxyModel>

#include <algorithm>
#include <vector>

using namespace zorvan_desktopclient;

namespace {

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "desktop_entity_benchmark";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    return application;
}

void fill(SampleChildProxyListModel* model, int rows)
{
    for (int i = 0; i < rows; ++i) {
        auto row = SampleChild::build();
        // Names in an order the sort has to work on.
        row->setName(QStringLiteral("Port %1").arg((i * 7919) % rows, 5, 10, QLatin1Char('0')));
        row->setCount(i);
        model->append(row);
    }
}

void sortAndFilter(SampleChildProxyListModel* model)
{
    model->setVisibleSort([](const SampleChild* a, const SampleChild* b) { return a->name() < b->name(); });
    model->setVisibleFilter([](SampleChild* row) { return row->count() % 10 != 3; });
}

// A rebuild after one edit: the common case of a response changing one row.
void BM_RebuildAfterOneAppend(benchmark::State& state)
{
    app();
    auto owner = SampleEntity::build();
    SampleChildProxyListModel* model = owner->children();
    sortAndFilter(model);
    fill(model, static_cast<int>(state.range(0)));
    model->updateSync();
    for (auto _ : state) {
        auto row = SampleChild::build();
        row->setName(QStringLiteral("Port 00000"));
        model->append(row);
        model->updateSync();
        state.PauseTiming();
        model->remove(row->getId());
        model->updateSync();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RebuildAfterOneAppend)->Arg(10000)->Unit(benchmark::kMillisecond);

// A list filled from nothing in one turn: one folded rebuild shows every row.
void BM_RebuildFromEmpty(benchmark::State& state)
{
    app();
    for (auto _ : state) {
        state.PauseTiming();
        auto owner = SampleEntity::build();
        SampleChildProxyListModel* model = owner->children();
        sortAndFilter(model);
        fill(model, static_cast<int>(state.range(0)));
        state.ResumeTiming();
        model->updateSync();
        benchmark::DoNotOptimize(model->count());
    }
}
BENCHMARK(BM_RebuildFromEmpty)->Arg(10000)->Unit(benchmark::kMillisecond);

// The shown rows to remove: all of them (a session torn down), or blocks of
// 100 with blocks of 100 kept between them.
bool removedAt(int row, int pattern)
{
    return pattern == 0 || (row / 100) % 2 == 0;
}

// A sorting proxy stands in for the views: it pays for every notification.
struct View {
    explicit View(QAbstractItemModel* model)
    {
        proxy.setSourceModel(model);
        proxy.setDynamicSortFilter(true);
        proxy.sort(0);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, [this] { ++removals; });
    }
    QSortFilterProxyModel proxy;
    int removals = 0;
};

// The rebuild that removes 37,000 rows from a shown list, with a view on it.
// Goal: under 100 ms per 10,000 rows removed.
void BM_RebuildRemovingRows(benchmark::State& state)
{
    app();
    const int rows = static_cast<int>(state.range(0));
    const int pattern = static_cast<int>(state.range(1));
    int removed = 0;
    int removals = 0;
    double totalMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto owner = SampleEntity::build();
        SampleChildProxyListModel* model = owner->children();
        fill(model, rows);
        model->updateSync();
        View view(model);
        QList<QUuid> leaving;
        for (int i = 0; i < rows; ++i) {
            if (removedAt(i, pattern))
                leaving.append(model->getVisible(i)->getId());
        }
        for (const QUuid& id : leaving)
            model->remove(id);
        removed = static_cast<int>(leaving.size());
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        model->updateSync();
        const qint64 ns = clock.nsecsElapsed();
        state.PauseTiming();
        totalMs += static_cast<double>(ns) / 1e6;
        removals = view.removals;
        benchmark::DoNotOptimize(view.proxy.rowCount());
        state.ResumeTiming();
    }
    state.counters["rowsRemoved"] = removed;
    state.counters["notifications"] = removals;
    state.counters["msPer10000Rows"] =
        totalMs / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())) * 10000.0
        / std::max(1, removed);
}
BENCHMARK(BM_RebuildRemovingRows)
    ->ArgNames({"rows", "interleaved"})
    ->Args({37000, 0})
    ->Args({37000, 1})
    ->Unit(benchmark::kMillisecond);

// Baseline: the same rows through the same view, one notification per row.
class RowByRow : public QAbstractListModel {
public:
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : int(rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return index.isValid() && role == Qt::DisplayRole ? QVariant(rows[size_t(index.row())]) : QVariant();
    }
    void removeEach(int pattern)
    {
        for (int i = int(rows.size()) - 1; i >= 0; --i) {
            if (!removedAt(i, pattern))
                continue;
            beginRemoveRows({}, i, i);
            rows.erase(rows.begin() + i);
            endRemoveRows();
        }
    }
    std::vector<int> rows;
};

void BM_BaselineRemovingRowByRow(benchmark::State& state)
{
    app();
    const int rows = static_cast<int>(state.range(0));
    const int pattern = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        RowByRow model;
        for (int i = 0; i < rows; ++i)
            model.rows.push_back((i * 7919) % rows);
        View view(&model);
        state.ResumeTiming();
        model.removeEach(pattern);
    }
}
BENCHMARK(BM_BaselineRemovingRowByRow)
    ->ArgNames({"rows", "interleaved"})
    ->Args({37000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// One entity's value changing: the list announces that row alone.
void BM_OneEntityChanging(benchmark::State& state)
{
    app();
    auto owner = SampleEntity::build();
    SampleChildProxyListModel* model = owner->children();
    fill(model, static_cast<int>(state.range(0)));
    model->updateSync();
    int changed = 0;
    QObject::connect(model, &QAbstractItemModel::dataChanged, [&changed] { ++changed; });
    SampleChild* row = model->get(model->count() / 2);
    int value = 0;
    for (auto _ : state) {
        row->setCount(++value);
        model->changed(row);
    }
    state.counters["rowNotificationsPerChange"] =
        benchmark::Counter(static_cast<double>(changed) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OneEntityChanging)->Arg(10000);

} // namespace

#include "Port.h"
#include "KeyPanel.h"
#include "KeyPanelKey.h"
#include "SetupPage.h"

#include <malloc.h>

namespace {

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The entities of a large intercom: 2,400 ports, each with a keypanel and a
// setup page of 64 keys.
void BM_BuildLargeIntercomEntities(benchmark::State& state)
{
    app();
    const int ports = static_cast<int>(state.range(0));
    double megabytes = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        std::vector<QSharedPointer<Port>> built;
        built.reserve(ports);
        for (int p = 0; p < ports; ++p) {
            auto port = Port::build();
            port->setPortIndex(p + 1);
            auto page = SetupPage::build();
            for (int k = 0; k < 64; ++k) {
                auto key = KeyPanelKey::build();
                key->setKeyIndex(k);
                page->keyPanelKeys()->append(key);
            }
            page->keyPanelKeys()->updateSync();
            port->setupPages()->append(page);
            auto panel = KeyPanel::build();
            port->keyPanels()->append(panel);
            port->setupPages()->updateSync();
            port->keyPanels()->updateSync();
            built.push_back(port);
        }
        megabytes = static_cast<double>(heapInUse() - before) / (1024.0 * 1024.0);
        state.PauseTiming();
        built.clear();
        state.ResumeTiming();
    }
    state.counters["heapMiB"] = megabytes;
}
BENCHMARK(BM_BuildLargeIntercomEntities)->Arg(2400)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
