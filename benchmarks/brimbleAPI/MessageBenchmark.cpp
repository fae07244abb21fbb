// The message library against plain jsoncpp on the same texts, each pair
// timed interleaved in one benchmark so that their ratio can be read: reading
// (parse + factory + read) against parsing alone, and writing (the message's
// compact text) against jsoncpp building and writing the same text, and
// writing the parsed document alone.

#include "messages/MessageFactory.h"
#include "messages/MessageText.h"
#include "messages/PortMessages.h"
#include "messages/ResourceMessages.h"
#include "utilities/CompactJson.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace BrimbleMessages;

namespace {

std::unique_ptr<Json::StreamWriter> CompactWriter()
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
}

std::string WriteText(const Json::Value& value)
{
    static const auto writer = CompactWriter();
    std::ostringstream out;
    writer->write(value, &out);
    return out.str();
}

Json::Value ParseText(const std::string& text)
{
    static const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    Json::Value value;
    std::string errors;
    reader->parse(text.data(), text.data() + text.size(), &value, &errors);
    return value;
}

ResourceListResponse MakeResourceList(int count)
{
    std::vector<Data::Resource> resources;
    resources.reserve(count);
    for (int i = 0; i < count; ++i) {
        Data::Resource resource(i, i % 3, BrimbleAPI::ResourceType(i % 15));
        resource.GetAlpha(BrimbleAPI::AlphaSize(1)) = "P" + std::to_string(i % 1000);
        resource.GetAlpha(BrimbleAPI::AlphaSize(3)) = "PORT" + std::to_string(i);
        resources.push_back(resource);
    }
    ResourceListResponse message;
    message.SetResources(resources);
    return message;
}

PortRequest MakePortRequest()
{
    PortRequest request(17);
    request.SetRequestId(42);
    return request;
}

const std::string& ResourceListText()
{
    static const std::string text = WriteText(*MakeResourceList(10000).Serialize());
    return text;
}

const std::string& PortRequestText()
{
    static const std::string text = WriteText(*MakePortRequest().Serialize());
    return text;
}

// The library and plain jsoncpp doing the same work, paired: each
// iteration times every row once, one after the other, the first row taken
// in turn, so that all see the same machine and none always runs on caches
// another warmed. Reports each row's median (microseconds) and each
// jsoncpp row's ratio as library_over_<row> (the library's median over it).
struct Row {
    std::string name;
    std::function<std::size_t()> run;
};

void Paired(benchmark::State& state, const std::function<std::size_t()>& library, const std::vector<Row>& jsoncpp)
{
    using Clock = std::chrono::steady_clock;
    std::vector<Row> rows{{"library", library}};
    rows.insert(rows.end(), jsoncpp.begin(), jsoncpp.end());
    std::vector<std::vector<double>> times(rows.size());
    std::size_t first = 0;
    for (auto _ : state) {
        for (std::size_t n = 0; n < rows.size(); ++n) {
            const std::size_t i = (first + n) % rows.size();
            const auto start = Clock::now();
            benchmark::DoNotOptimize(rows[i].run());
            times[i].push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        first = (first + 1) % rows.size();
    }
    const auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    const double libraryUs = median(times[0]);
    state.counters["library_us"] = libraryUs;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const double us = median(times[i]);
        state.counters[rows[i].name + "_us"] = us;
        state.counters["library_over_" + rows[i].name] = libraryUs / us;
    }
}

// ---- reading ----

// The library reads (parse + factory + the message's readers) against
// jsoncpp's parse alone; factory_only is the library's share on a parsed
// document, for reference.
void BM_Read_ResourceList(benchmark::State& state)
{
    const std::string& text = ResourceListText();
    // The factory reads the document it is given and leaves it as it was.
    Json::Value parsed = ParseText(text);
    Paired(state,
           [&] {
               Json::Value document = ParseText(text);
               auto message = MessageFactory::GetMessageObject(&document);
               return static_cast<ResourceListResponse&>(*message).GetResources().size();
           },
           {{"jsoncpp_parse", [&] { return static_cast<std::size_t>(ParseText(text).size()); }},
            {"factory_only", [&] {
                 auto message = MessageFactory::GetMessageObject(&parsed);
                 return static_cast<ResourceListResponse&>(*message).GetResources().size();
             }}});
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Read_ResourceList)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_Read_PortRequest(benchmark::State& state)
{
    const std::string& text = PortRequestText();
    Paired(state,
           [&] {
               Json::Value document = ParseText(text);
               auto message = MessageFactory::GetMessageObject(&document);
               return static_cast<std::size_t>(static_cast<PortRequest&>(*message).GetPortIndex());
           },
           {{"jsoncpp_parse", [&] { return static_cast<std::size_t>(ParseText(text).size()); }}});
}
BENCHMARK(BM_Read_PortRequest)->UseRealTime();

// ---- writing ----

// Plain jsoncpp producing the same text from the same data: the document built
// by hand, key by key, then written. This is what the library replaces.
std::string HandWrittenResourceList(const std::vector<Data::Resource>& resources)
{
    static const std::pair<BrimbleAPI::AlphaSize, const char*> kAlphas[] = {{BrimbleAPI::AlphaSize(1), "alpha4"},
        {BrimbleAPI::AlphaSize(2), "alpha6"}, {BrimbleAPI::AlphaSize(3), "alpha8"}, {BrimbleAPI::AlphaSize(4), "alpha8U"}};
    Json::Value document(Json::objectValue);
    document["messageType"] = 2;
    Json::Value& list = document["resource"];
    for (const Data::Resource& resource : resources) {
        Json::Value item(Json::objectValue);
        item["resourceIndex"] = resource.GetResourceIndex();
        item["matrixIndex"] = resource.GetMatrixIndex();
        item["resourceType"] = static_cast<int>(resource.GetResourceType());
        Json::Value& alphas = item["alphas"];
        for (const auto& [size, key] : kAlphas) {
            const auto& alpha = resource.GetAlpha(size);
            if (alpha.IsSet())
                alphas[key] = alpha.GetValue();
        }
        item["trunkedAlphas"] = Json::Value();
        item["nullified"] = false;
        list.append(std::move(item));
    }
    return WriteText(document);
}

// The library's text written straight from the field lists, against plain
// jsoncpp making the same text from the same data (the document built key by
// key, then written: what the library replaces) and jsoncpp's writer alone on
// a parsed document; through_Serialize rows are the library's document path,
// for reference.
void BM_Write_ResourceList(benchmark::State& state)
{
    const ResourceListResponse message = MakeResourceList(10000);
    const Json::Value document = ParseText(ResourceListText());
    if (ToCompactJson(message) != ResourceListText() || HandWrittenResourceList(message.GetResources()) != ResourceListText()) {
        state.SkipWithError("the texts differ");
        return;
    }
    Paired(state, [&] { return ToCompactJson(message).size(); },
           {{"jsoncpp_build_and_write", [&] { return HandWrittenResourceList(message.GetResources()).size(); }},
            {"jsoncpp_writer_alone", [&] { return WriteText(document).size(); }},
            {"through_Serialize_compact", [&] { return BrimbleUtilities::ToCompactJson(*message.Serialize()).size(); }},
            {"through_Serialize_jsoncpp_writer", [&] { return WriteText(*message.Serialize()).size(); }}});
}
BENCHMARK(BM_Write_ResourceList)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_Write_PortRequest(benchmark::State& state)
{
    const PortRequest message = MakePortRequest();
    const Json::Value parsed = ParseText(PortRequestText());
    if (ToCompactJson(message) != PortRequestText()) {
        state.SkipWithError("streamed text differs from the document's");
        return;
    }
    Paired(state, [&] { return ToCompactJson(message).size(); },
           {{"jsoncpp_build_and_write", [&] {
                 Json::Value document(Json::objectValue);
                 document["messageType"] = 1;
                 document["portIndex"] = 17;
                 document["requestId"] = 42;
                 return WriteText(document).size();
             }},
            {"jsoncpp_writer_alone", [&] { return WriteText(parsed).size(); }},
            {"through_Serialize_compact", [&] { return BrimbleUtilities::ToCompactJson(*message.Serialize()).size(); }}});
}
BENCHMARK(BM_Write_PortRequest)->UseRealTime();

} // namespace

// ---- the types once written through Serialize ----

namespace {

// The message of `type` as the factory builds it from `text`.
std::shared_ptr<ZorvanMessage> Built(const std::string& text)
{
    Json::Value document = ParseText(text);
    return MessageFactory::GetMessageObject(&document);
}

// A file message's "data": `bytes` bytes of a configuration file, as Base64.
std::string Base64Of(std::size_t bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text((bytes + 2) / 3 * 4, 'A');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = alphabet[(i * 7919) % 64];
    return text;
}

struct WriteCase {
    const char* name;
    std::string text;
};

const std::vector<WriteCase>& WriteCases()
{
    static const std::vector<WriteCase> cases = [] {
        const std::string statistics = R"("changeStatistics":{"pendingChangeCount":3})";
        std::vector<WriteCase> list;
        for (const auto& [type, name] : std::vector<std::pair<int, const char*>>{{16, "KeyChangeResponse"},
                 {43, "ChangeResponse"}, {47, "KeyActivityChangeResponse"}, {49, "ResourceChangeResponse"},
                 {51, "PortChangeResponse"}, {68, "IFBChangeResponse"}, {70, "ConfigurationChangeResponse"},
                 {74, "IntercomNameChangeResponse"}, {76, "PartyLineChangeResponse"}, {78, "SLChangeResponse"},
                 {80, "IFBSLChangeResponse"}, {85, "AssignmentGroupChangeResponse"},
                 {89, "PortAllocationChangeResponse"}, {93, "FrameMappingChangeResponse"}}) {
            list.push_back({name, "{\"messageType\":" + std::to_string(type) + "," + statistics + "}"});
        }
        list.push_back({"PreviewChangesResponse",
            R"({"messageType":26,"changes":{"change":[{"message":"Port 1 alpha"},{"message":"IFB 2 \"x\""}]}})"});
        list.push_back({"NetworkAdaptersResponse",
            R"({"messageType":9,"selectedAdapter":"eth0","adapters":{"eth0":"10.0.0.2","wlan0":"10.1.0.2"}})"});
        list.push_back({"OpenFileRequest", R"({"messageType":103,"requestId":4,"fileName":"a.cfg","data":")"
                                               + Base64Of(7u * 1024 * 1024 + 400 * 1024) + "\"}"});
        list.push_back({"OpenFileResponse", R"({"messageType":104,"requestId":4,"transferRequestResult":2})"});
        list.push_back({"SaveFileRequest", R"({"messageType":108,"requestId":4})"});
        list.push_back({"SaveFileResponse", R"({"messageType":109,"requestId":4,"result":1,"data":")"
                                                + Base64Of(1800u * 1024) + "\"}"});
        list.push_back({"MergeConfigurationFileRequest",
            R"({"messageType":110,"requestId":4,"fileName":"b.cfg","forceMerge":true,"data":")" + Base64Of(64 * 1024)
                + "\"}"});
        list.push_back({"MergeConfigurationFileResponse", "{\"messageType\":111,\"requestId\":4," + statistics + "}"});
        return list;
    }();
    return cases;
}

// Per iteration: the message's text now, the text through its document (the
// path these types took before), and jsoncpp writing the same document, side by
// side. Reports the medians (microseconds) and both ratios to jsoncpp.
void BM_Write_AgainstJsoncpp(benchmark::State& state)
{
    const WriteCase& c = WriteCases()[static_cast<std::size_t>(state.range(0))];
    const auto message = Built(c.text);
    if (!message) {
        state.SkipWithError("message not built");
        return;
    }
    const Json::Value document = ParseText(ToCompactJson(*message));
    if (ToCompactJson(*message) != WriteText(document))
        state.SkipWithError("the message's text differs from jsoncpp's");
    using Clock = std::chrono::steady_clock;
    std::vector<double> direct;
    std::vector<double> serialized;
    std::vector<double> jsoncpp;
    const auto time = [](auto&& write) {
        const auto start = Clock::now();
        std::string text = write();
        benchmark::DoNotOptimize(text.data());
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    };
    for (auto _ : state) {
        direct.push_back(time([&] { return ToCompactJson(*message); }));
        serialized.push_back(time([&] { return BrimbleUtilities::ToCompactJson(*message->Serialize()); }));
        jsoncpp.push_back(time([&] { return WriteText(document); }));
    }
    const auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    const double jsoncppMedian = median(jsoncpp);
    state.counters["direct_us"] = median(direct);
    state.counters["jsoncpp_us"] = jsoncppMedian;
    state.counters["ratio"] = state.counters["direct_us"] / jsoncppMedian;
    state.counters["ratio_through_Serialize"] = median(serialized) / jsoncppMedian;
    state.SetLabel(c.name);
}
BENCHMARK(BM_Write_AgainstJsoncpp)->DenseRange(0, 21)->MinTime(0.2)->UseRealTime();

} // namespace
