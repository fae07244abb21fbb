// A large intercom's resource list read by the client's connection as it
// reads it (with simdjson, in parts side by side) beside the hand-written
// scanner it replaced, interleaved in one benchmark: 2,400 ports' and 20,000
// other resources' records as the bridge writes them. Reports each row's
// median (ms) and simdjson_over_hand_written; the JSON reader's whole read
// of the same text is timed beside them.

#include "HandWrittenAnswerText.h"

#include "api/AnswerText.h"
#include "messages/MessageFactory.h"
#include "messages/MessageText.h"
#include "messages/ResourceMessages.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace answertext = zorvan_desktopclient::answertext;

const std::string& ListText()
{
    static const std::string text = [] {
        std::vector<BrimbleMessages::Data::Resource> resources;
        for (int i = 0; i < 22400; ++i) {
            const bool port = i < 2400;
            BrimbleMessages::Data::Resource resource(port ? i : i - 2400, 0,
                                                     BrimbleAPI::ResourceType(port ? 0 : 1 + i % 12));
            auto& alphas = resource.GetAlphas();
            alphas.SetAlpha4("P" + std::to_string(i % 1000));
            alphas.SetAlpha6("PT" + std::to_string(i % 10000));
            alphas.SetAlpha8("PORT" + std::to_string(i));
            alphas.SetAlpha8U("Pörtchen " + std::to_string(i));
            resource.GetTrunkedAlphas().SetAlpha4("T" + std::to_string(i % 1000));
            resource.SetDescription("Studio \"" + std::to_string(i % 40) + "\" desk");
            resource.SetScrollLocal({true, i % 2 == 0});
            resource.SetLatch({i % 3 == 0, true});
            resource.SetTextColor("#bec8d3");
            resources.push_back(resource);
        }
        BrimbleMessages::ResourceListResponse message;
        message.SetResources(resources);
        std::string written = BrimbleMessages::ToCompactJson(message);
        // As the connection receives it: the frame buffer keeps the scanner's padding.
        std::string frame;
        frame.reserve(written.size() + 64);
        frame = written;
        return frame;
    }();
    return text;
}

std::size_t Count(const std::shared_ptr<BrimbleMessages::ZorvanMessage>& message)
{
    const auto list = std::dynamic_pointer_cast<BrimbleMessages::ResourceListResponse>(message);
    return list ? list->GetResources().size() : 0;
}

void BM_ResourceListRead_SideBySide(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::string& text = ListText();
    const int parts = answertext::usableProcessors(4);
    struct Row {
        const char* name;
        std::function<std::size_t()> run;
    };
    const std::vector<Row> rows = {
        {"simdjson", [&] { return Count(answertext::readResourceListInParts(text, parts, 0)); }},
        {"hand_written", [&] { return Count(handwritten_answer_text::readResourceListInParts(text, parts, 0)); }},
    };
    for (const Row& row : rows) {
        if (row.run() != 22400) {
            state.SkipWithError((std::string(row.name) + " did not read the list").c_str());
            return;
        }
    }
    std::vector<std::vector<double>> times(rows.size());
    std::size_t first = 0;
    for (auto _ : state) {
        for (std::size_t n = 0; n < rows.size(); ++n) {
            const std::size_t i = (first + n) % rows.size();
            const auto start = Clock::now();
            benchmark::DoNotOptimize(rows[i].run());
            times[i].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        first = (first + 1) % rows.size();
    }
    const auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    const double simdjsonMs = median(times[0]);
    state.counters["simdjson_ms"] = simdjsonMs;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const double ms = median(times[i]);
        state.counters[std::string(rows[i].name) + "_ms"] = ms;
        state.counters[std::string("simdjson_over_") + rows[i].name] = simdjsonMs / ms;
    }
    state.counters["parts"] = parts;
    state.counters["text_MiB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ResourceListRead_SideBySide)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The same list read whole by the JSON reader, as every other answer is: the
// reading that splitting the list saves, for reference.
void BM_ResourceListRead_JsonReaderWhole(benchmark::State& state)
{
    const std::string& text = ListText();
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (auto _ : state) {
        Json::Value document;
        std::string errors;
        reader->parse(text.data(), text.data() + text.size(), &document, &errors);
        benchmark::DoNotOptimize(Count(BrimbleMessages::MessageFactory::GetMessageObject(&document)));
    }
}
BENCHMARK(BM_ResourceListRead_JsonReaderWhole)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
