// A 1,000-port intercom as a configuration file carries it (keypanels, keys,
// every crosspoint gain, lists and names), taken over as an opened file is,
// with 10,000 pending edits spread over ports, keys and functions: the change
// list and the undo snapshot (a copy of the root), beside copying the same
// edit records as plain vectors.
#include "LargeIntercom.h"

#include "Model/IntercomConfiguration.h"
#include "Model/Port.h"
#include "Utility/PreviewChangeItem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace OrvelBridge;
using namespace OrvelBridge::Model;
using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;
using IntercomDefinitions::KeypanelLayerDirection;

namespace {

constexpr uint16_t kPorts = 1000;
constexpr uint16_t kLists = 100;

struct Intercom {
    IntercomConfiguration live;
    IntercomConfiguration client{&live};
    // The edits as plain records.
    std::vector<Kelto::Model::PortModel> ports;
    std::vector<Kelto::Model::FunctionModel> functions;
    std::vector<Kelto::Model::KeyModel> keys;

    Intercom()
    {
        live.Update(LargeIntercom::Build(kPorts, kLists));
        for (uint16_t port = 0; port < kPorts; ++port) {
            live.GetPort(port)->SetConfigurableParametersReady(true);
        }

        // 3,000 port edits, 3,000 function edits, 4,000 key edits.
        for (uint16_t port = 0; port < kPorts; ++port) {
            Kelto::Model::PortModel edit(port);
            edit.toneEnabled = true;
            edit.keyLabels = true;
            edit.doNotInterrupt = true;
            client.GetPort(port)->ApplyChanges(edit, false);
            ports.push_back(edit);

            Kelto::Model::FunctionModel names(FunctionType::Port, port);
            names.GetAlpha(AlphaSize::Four) = "E" + std::to_string(port % 1000);
            names.GetAlpha(AlphaSize::Six) = "EDIT" + std::to_string(port % 100);
            names.GetDescription() = "edited";
            ApplyFunctionChangeResultModel change(0, names);
            client.GetMatrix(0)->GetFunctionList(FunctionType::Port)->CreateOrGetFunction(port).ApplyChange(
                change, false, false, false);
            functions.push_back(names);

            for (uint8_t key = 0; key < 4; ++key) {
                Kelto::Model::KeyModel edited;
                Kelto::Model::KeyAssignmentModel level(KeypanelLayerDirection::Talk, 0);
                level.SetFunctionType(FunctionType::Port);
                level.SetFunctionIndex(static_cast<uint16_t>((port + key + 1) % kPorts));
                edited.GetKeyAssignments().push_back(level);
                client.ApplyKeyChange(port, 0, key, edited, false);
                keys.push_back(edited);
            }
        }
    }
};

Intercom& Shared()
{
    static Intercom intercom;
    return intercom;
}

void BM_GenerateChangeList(benchmark::State& state)
{
    Intercom& intercom = Shared();
    std::size_t lines = 0;
    for (auto _ : state) {
        std::vector<PreviewChangeItem> items;
        intercom.client.GenerateChangeList(items);
        lines = items.size();
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_GenerateChangeList)->Unit(benchmark::kMillisecond);

void BM_UndoSnapshot(benchmark::State& state)
{
    Intercom& intercom = Shared();
    for (auto _ : state) {
        auto snapshot = std::make_unique<IntercomConfiguration>(intercom.client);
        benchmark::DoNotOptimize(snapshot.get());
    }
    // The snapshot holds every pending edit.
    const IntercomConfiguration snapshot(intercom.client);
    std::vector<PreviewChangeItem> items;
    snapshot.GenerateChangeList(items);
    state.counters["lines"] = static_cast<double>(items.size());
}
BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMillisecond);

void BM_PlainVectorCopy(benchmark::State& state)
{
    Intercom& intercom = Shared();
    for (auto _ : state) {
        auto ports = intercom.ports;
        auto functions = intercom.functions;
        auto keys = intercom.keys;
        benchmark::DoNotOptimize(ports.data());
        benchmark::DoNotOptimize(functions.data());
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_PlainVectorCopy)->Unit(benchmark::kMillisecond);

} // namespace
