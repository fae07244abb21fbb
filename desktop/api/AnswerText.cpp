#include "api/AnswerText.h"

#include "messages/MessageFactory.h"
#include "messages/ResourceMessages.h"

#include "utilities/FramePadding.h"
#include "utilities/JsonNesting.h"
#include "utilities/StrictJson.h"

#include <json/json.h>
#include <simdjson.h>

#include <QDebug>
#include <QString>

#include <sched.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace zorvan_desktopclient::answertext {

namespace {

namespace od = simdjson::ondemand;
using simdjson::SUCCESS;

static_assert(BrimbleUtilities::FrameTextPadding >= simdjson::SIMDJSON_PADDING,
              "frame buffers keep the JSON scanner's padding");

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// A text as the JSON scanner reads it: in place when its buffer has the
// scanner's padding after it, else from a padded copy.
class ScannedText {
public:
    ScannedText(std::string_view text, std::size_t readable)
    {
        if (readable >= text.size() + simdjson::SIMDJSON_PADDING) {
            data_ = text.data();
            size_ = text.size();
            readable_ = readable;
        } else {
            copy_ = simdjson::padded_string(text.data(), text.size());
            data_ = copy_.data();
            size_ = copy_.size();
            readable_ = size_ + simdjson::SIMDJSON_PADDING;
        }
    }

    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    // The bytes that may be read from `at` on.
    std::size_t readableFrom(std::size_t at) const { return readable_ - at; }
    std::size_t offsetOf(const char* at) const { return static_cast<std::size_t>(at - data_); }

private:
    simdjson::padded_string copy_;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t readable_ = 0;
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether only white space and the list's own commas and brackets lie around
// and between the elements: the scanner skips the elements without reading
// them (their readers do), and so checks none of that itself. Each element's
// view ends where the next token starts.
bool separated(const ScannedText& text, std::size_t opening, const std::vector<Span>& elements)
{
    const char* data = text.data();
    std::size_t at = opening + 1;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        while (at < elements[i].begin && isSpace(data[at]))
            ++at;
        if (at != elements[i].begin)
            return false;
        at = elements[i].end;
        if (data[at] != (i + 1 < elements.size() ? ',' : ']'))
            return false;
        ++at;
    }
    return true;
}

// The top object's "resource" array and where each of its elements lies;
// false when the scanner refuses the text or it is not a plain object with
// that key once and nothing after it. The other keys' values are the
// envelope's, read by the JSON reader.
bool findList(const ScannedText& text, Span& list, std::vector<Span>& elements)
{
    BrimbleUtilities::Scanner parser;
    od::document document;
    od::object object;
    if (parser.iterate(text.data(), text.size(), text.readableFrom(0)).get(document) != SUCCESS
        || document.get_object().get(object) != SUCCESS)
        return false;
    bool found = false;
    for (auto field : object) {
        std::string_view key;
        od::value value;
        if (field.unescaped_key().get(key) != SUCCESS || field.value().get(value) != SUCCESS)
            return false;
        if (key != BrimbleMessages::Keys::Resource) {
            // The envelope's values are the reader's to read, but must be strict JSON
            // for the scanner to have found the list where the reader does.
            if (BrimbleUtilities::ReadStrictly(value, 2) != SUCCESS)
                return false;
            continue;
        }
        const std::string_view opening = value.raw_json_token();
        od::array array;
        if (found || opening.empty() || value.get_array().get(array) != SUCCESS)
            return false;
        found = true;
        list.begin = text.offsetOf(opening.data());
        for (auto element : array) {
            od::value item;
            od::json_type type;
            if (element.get(item) != SUCCESS || item.type().get(type) != SUCCESS)
                return false;
            // Each view ends where the next token starts: the ',' or ']' after the element.
            std::string_view raw;
            simdjson::error_code error = SUCCESS;
            if (type == od::json_type::object) {
                od::object record;
                error = item.get_object().get(record);
                if (error == SUCCESS)
                    error = record.raw_json().get(raw);
            } else if (type == od::json_type::array) {
                od::array inner;
                error = item.get_array().get(inner);
                if (error == SUCCESS)
                    error = inner.raw_json().get(raw);
            } else {
                raw = item.raw_json_token();
            }
            if (error != SUCCESS || raw.empty())
                return false;
            const std::size_t begin = text.offsetOf(raw.data());
            elements.push_back({begin, begin + raw.size()});
        }
        if (elements.empty() || !separated(text, list.begin, elements))
            return false;
        list.end = elements.back().end + 1;
    }
    // Nothing but white space after the object.
    const char* after = nullptr;
    return found && document.current_location().get(after) != SUCCESS;
}

// Reads resource records straight from their texts with the JSON scanner, as
// the record's document reader would read the document the JSON reader makes
// of it, for the forms the bridge writes: known keys once each, strings, whole
// numbers, booleans, null and the records' objects. Anything else (an unknown
// or repeated key, a number with a fraction, a value of another kind than its
// key takes, a text the scanner refuses) is refused, and the part is then read
// through documents as before.
class RecordReader {
public:
    // The record whose text is `size` bytes at `data`, of which `readable` may
    // be read (the scanner's padding included).
    bool read(const char* data, std::size_t size, std::size_t readable, BrimbleMessages::Data::Resource& record)
    {
        od::document document;
        od::object object;
        if (parser_.iterate(data, size, readable).get(document) != SUCCESS
            || document.get_object().get(object) != SUCCESS || !resource(object, record))
            return false;
        const char* after = nullptr;
        return document.current_location().get(after) != SUCCESS;
    }

private:
    static int indexOf(std::string_view key, std::initializer_list<std::string_view> keys)
    {
        int index = 0;
        for (std::string_view known : keys) {
            if (known == key)
                return index;
            ++index;
        }
        return -1;
    }

    // Every member of `object`, each key's value read by `member`.
    template <typename Member>
    static bool members(od::object& object, Member&& member)
    {
        for (auto field : object) {
            std::string_view key;
            od::value value;
            if (field.unescaped_key().get(key) != SUCCESS || field.value().get(value) != SUCCESS
                || !member(key, value))
                return false;
        }
        return true;
    }

    static bool null(od::value& value)
    {
        bool isNull = false;
        return value.is_null().get(isNull) == SUCCESS && isNull;
    }

    static bool kind(od::value& value, od::json_type wanted)
    {
        od::json_type type;
        return value.type().get(type) == SUCCESS && type == wanted;
    }

    // A text read by presence: a string as it is, null as the empty text.
    static bool text(od::value& value, std::string& out)
    {
        if (null(value))
            return true;
        std::string_view read;
        if (!kind(value, od::json_type::string) || value.get_string().get(read) != SUCCESS)
            return false;
        out.assign(read.data(), read.size());
        return true;
    }

    static bool boolean(od::value& value, bool& out)
    {
        return kind(value, od::json_type::boolean) && value.get_bool().get(out) == SUCCESS;
    }

    // A whole number of the signed 32-bit range; null leaves the member alone.
    static bool integer(od::value& value, std::optional<int>& number)
    {
        if (null(value))
            return true;
        std::int64_t read = 0;
        if (!kind(value, od::json_type::number) || value.get_int64().get(read) != SUCCESS
            || read < std::numeric_limits<int>::min() || read > std::numeric_limits<int>::max())
            return false;
        number = static_cast<int>(read);
        return true;
    }

    static bool alphas(od::value& value, BrimbleMessages::Data::Alphas& names)
    {
        using BrimbleAPI::AlphaSize;
        od::object object;
        if (!kind(value, od::json_type::object) || value.get_object().get(object) != SUCCESS)
            return false;
        unsigned seen = 0;
        return members(object, [&](std::string_view key, od::value& member) {
            const int field = indexOf(key, {"alpha4", "alpha4IsDuplicate", "alpha6", "alpha6IsDuplicate", "alpha8",
                                            "alpha8IsDuplicate", "alpha8U", "alpha8UIsDuplicate"});
            if (field < 0 || (seen & (1u << field)) != 0)
                return false;
            seen |= 1u << field;
            static constexpr AlphaSize sizes[] = {AlphaSize::Alpha4, AlphaSize::Alpha6, AlphaSize::Alpha8,
                                                  AlphaSize::Alpha8U};
            auto& alpha = names.GetAlpha(sizes[field / 2]);
            if (field % 2 == 0) {
                std::string read;
                if (!text(member, read))
                    return false;
                alpha = read;
                return true;
            }
            // Null reads as false and still marks the marker set.
            bool duplicate = false;
            if (!null(member) && !boolean(member, duplicate))
                return false;
            alpha.IsDuplicate() = duplicate;
            return true;
        });
    }

    // An option's two flags; null, or an object lacking one, leaves it alone.
    static bool enabledState(od::value& value, std::optional<BrimbleMessages::Data::EnabledBoolState>& state)
    {
        if (null(value))
            return true;
        od::object object;
        if (!kind(value, od::json_type::object) || value.get_object().get(object) != SUCCESS)
            return false;
        std::optional<bool> enabled;
        std::optional<bool> set;
        const bool read = members(object, [&](std::string_view key, od::value& member) {
            std::optional<bool>* flag = key == "isEnabled" ? &enabled : key == "isSet" ? &set : nullptr;
            bool flagValue = false;
            if (flag == nullptr || flag->has_value() || !boolean(member, flagValue))
                return false;
            *flag = flagValue;
            return true;
        });
        if (!read)
            return false;
        if (enabled && set)
            state = BrimbleMessages::Data::EnabledBoolState(*enabled, *set);
        return true;
    }

    static bool resource(od::object& object, BrimbleMessages::Data::Resource& record)
    {
        using BrimbleMessages::Data::Alphas;
        using BrimbleMessages::Data::EnabledBoolState;
        unsigned seen = 0;
        return members(object, [&](std::string_view key, od::value& value) {
            const int field = indexOf(key, {"resourceIndex", "matrixIndex", "resourceType", "alphas", "trunkedAlphas",
                                            "description", "descriptionEx", "textColor", "backgroundColor",
                                            "scrollLocal", "scrollTrunk", "scrollKeltoEdit", "scrollTavMirel",
                                            "latch", "nullified"});
            if (field < 0 || (seen & (1u << field)) != 0)
                return false;
            seen |= 1u << field;
            switch (field) {
            case 0:
            case 1:
            case 2: {
                std::optional<int> number;
                if (!integer(value, number))
                    return false;
                if (number && field == 0)
                    record.SetResourceIndex(*number);
                else if (number && field == 1)
                    record.SetMatrixIndex(*number);
                else if (number)
                    record.SetResourceType(static_cast<BrimbleAPI::ResourceType>(*number));
                return true;
            }
            case 3:
            case 4: {
                if (null(value))
                    return true;
                Alphas names;
                if (!alphas(value, names))
                    return false;
                (field == 3 ? record.GetAlphas() : record.GetTrunkedAlphas()) = std::move(names);
                return true;
            }
            case 5:
            case 6:
            case 7:
            case 8: {
                std::string read;
                if (!text(value, read))
                    return false;
                if (field == 5)
                    record.SetDescription(read);
                else if (field == 6)
                    record.SetDescriptionEx(read);
                else if (field == 7)
                    record.SetTextColor(read);
                else
                    record.SetBackgroundColor(read);
                return true;
            }
            case 14: {
                if (null(value))
                    return true;
                bool read = false;
                if (!boolean(value, read))
                    return false;
                record.SetNullified(read);
                return true;
            }
            default: {
                std::optional<EnabledBoolState> state;
                if (!enabledState(value, state))
                    return false;
                if (!state)
                    return true;
                if (field == 9)
                    record.SetScrollLocal(*state);
                else if (field == 10)
                    record.SetScrollTrunk(*state);
                else if (field == 11)
                    record.SetScrollKeltoEdit(*state);
                else if (field == 12)
                    record.SetScrollTavMirel(*state);
                else
                    record.SetLatch(*state);
                return true;
            }
            }
        });
    }

    BrimbleUtilities::Scanner parser_;
};

// The elements [first, last) read straight from the text; false (and nothing
// kept) when one of them is not in a form RecordReader takes.
bool readDirectly(const ScannedText& text, const std::vector<Span>& elements, std::size_t first, std::size_t last,
                  std::vector<BrimbleMessages::Data::Resource>& records)
{
    RecordReader reader;
    records.reserve(last - first);
    for (std::size_t i = first; i < last; ++i) {
        BrimbleMessages::Data::Resource record;
        const Span& element = elements[i];
        if (!reader.read(text.data() + element.begin, element.end - element.begin, text.readableFrom(element.begin),
                         record)) {
            records.clear();
            return false;
        }
        records.push_back(std::move(record));
    }
    return true;
}

std::unique_ptr<Json::CharReader> newReader()
{
    return BrimbleUtilities::NewJsonReader(false);
}

// A list element's nesting in the whole text: in the "resource" array of the top object.
constexpr std::size_t ElementDepth = 3;

// Reads the elements [first, last) into records, as the list's own reader
// does: elements that are not objects are left out. Read through a document,
// they lie two levels deep, as in the whole text (an array in the top
// object), so that the reader's nesting limit falls where it falls there.
bool readPart(const ScannedText& text, const std::vector<Span>& elements, std::size_t first, std::size_t last,
              Json::Value& document, std::vector<BrimbleMessages::Data::Resource>& records)
{
    if (first >= last || readDirectly(text, elements, first, last, records))
        return true;
    // The reader takes comments and other forms beyond strict JSON, in which
    // the scanner could have cut the elements elsewhere than the reader does.
    BrimbleUtilities::Scanner parser;
    for (std::size_t i = first; i < last; ++i) {
        od::document element;
        if (parser.iterate(text.data() + elements[i].begin, elements[i].end - elements[i].begin,
                           text.readableFrom(elements[i].begin))
                    .get(element)
                != SUCCESS
            || BrimbleUtilities::ReadStrictly(element, ElementDepth) != SUCCESS)
            return false;
    }
    const std::size_t begin = elements[first].begin;
    const std::size_t end = elements[last - 1].end;
    std::string part;
    part.reserve(end - begin + 4);
    part += "[[";
    part.append(text.data() + begin, end - begin);
    part += "]]";
    try {
        std::string errors;
        if (!newReader()->parse(part.data(), part.data() + part.size(), &document, &errors) || !document.isArray()
            || document.size() != 1 || !document[0].isArray() || document[0].size() != last - first)
            return false;
        const Json::Value& array = document[0];
        records.reserve(array.size());
        for (const Json::Value& element : array) {
            if (element.isObject())
                records.emplace_back(&element);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The parts' documents: freeing them is left until the message has been
// handed on, and done on as many threads as there were parts.
struct PartDocuments {
    std::vector<Json::Value> documents;

    ~PartDocuments()
    {
        std::vector<std::thread> threads;
        try {
            for (std::size_t i = 1; i < documents.size(); ++i)
                threads.emplace_back([document = std::move(documents[i])]() mutable { document = Json::Value(); });
        } catch (const std::exception&) {
            // No thread to be had: what is left is freed here.
        }
        documents.clear();
        for (auto& thread : threads)
            thread.join();
    }
};

} // namespace

bool readResourceRecord(std::string_view text, BrimbleMessages::Data::Resource& record)
{
    const ScannedText scanned(text, text.size());
    return RecordReader().read(scanned.data(), scanned.size(), scanned.readableFrom(0), record);
}

std::shared_ptr<BrimbleMessages::ZorvanMessage> readAnswer(const std::string& text, Json::CharReader& reader,
                                                           std::shared_ptr<void>* parts)
{
    try {
        auto message = readResourceListInParts(text, usableProcessors(4), SplitFromBytes, parts);
        if (message)
            return message;
        // The reader and the document it builds recurse per level: a deeper
        // text is dropped before either walks it.
        if (BrimbleUtilities::NestsTooDeep(text)) {
            qWarning() << "Bridge frame dropped: nested deeper than" << BrimbleUtilities::JsonNestingLimit
                       << "levels of arrays and objects";
            return {};
        }
        Json::Value document;
        std::string errors;
        // A frame cut short parses in part: none of it is taken as an answer.
        if (!reader.parse(text.data(), text.data() + text.size(), &document, &errors)) {
            qWarning() << "Bridge frame dropped: not a JSON document -"
                       << QString::fromStdString(errors).simplified().left(200);
            return {};
        }
        return BrimbleMessages::MessageFactory::GetMessageObject(&document);
    } catch (const std::exception& e) {
        qWarning() << "Bridge frame dropped:" << e.what();
    } catch (...) {
        qWarning() << "Bridge frame dropped";
    }
    return {};
}

int usableProcessors(int cap)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    int count = 1;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        count = CPU_COUNT(&set);
    return std::clamp(count, 1, std::max(cap, 1));
}

std::shared_ptr<BrimbleMessages::ZorvanMessage> readResourceListInParts(const std::string& text, int parts,
                                                                        std::size_t minimum,
                                                                        std::shared_ptr<void>* documents)
{
    if (text.size() < minimum || parts < 2)
        return {};
    const ScannedText view(text, text.capacity());
    Span list;
    std::vector<Span> elements;
    if (!findList(view, list, elements) || elements.size() < static_cast<std::size_t>(parts))
        return {};

    // The message without its list, then the list's parts appended in order.
    std::string rest;
    rest.reserve(text.size() - (list.end - list.begin) + 2);
    rest.append(text, 0, list.begin);
    rest += "[]";
    rest.append(text, list.end, std::string::npos);
    Json::Value document;
    std::string errors;
    if (!newReader()->parse(rest.data(), rest.data() + rest.size(), &document, &errors))
        return {};
    const auto message = BrimbleMessages::MessageFactory::GetMessageObject(&document);
    const auto resources = std::dynamic_pointer_cast<BrimbleMessages::ResourceListResponse>(message);
    if (!resources || !resources->GetResources().empty())
        return {};

    const std::size_t count = elements.size();
    std::vector<std::vector<BrimbleMessages::Data::Resource>> read(static_cast<std::size_t>(parts));
    std::vector<char> ok(static_cast<std::size_t>(parts), 0);
    auto kept = std::make_shared<PartDocuments>();
    kept->documents.resize(static_cast<std::size_t>(parts));
    const auto readOne = [&](int index) {
        const std::size_t first = count * static_cast<std::size_t>(index) / static_cast<std::size_t>(parts);
        const std::size_t last = count * static_cast<std::size_t>(index + 1) / static_cast<std::size_t>(parts);
        const auto at = static_cast<std::size_t>(index);
        ok[at] = readPart(view, elements, first, last, kept->documents[at], read[at]);
    };
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(parts - 1));
    try {
        for (int index = 1; index < parts; ++index)
            threads.emplace_back(readOne, index);
    } catch (const std::exception&) {
        // No thread to be had: the parts not started are read here.
    }
    for (int index = static_cast<int>(threads.size()) + 1; index < parts; ++index)
        readOne(index);
    readOne(0);
    for (auto& thread : threads)
        thread.join();
    if (std::find(ok.begin(), ok.end(), 0) != ok.end())
        return {};

    auto& records = resources->GetResources();
    std::size_t total = 0;
    for (const auto& part : read)
        total += part.size();
    records.reserve(total);
    for (auto& part : read)
        std::move(part.begin(), part.end(), std::back_inserter(records));
    if (documents != nullptr)
        *documents = std::move(kept);
    return message;
}

} // namespace zorvan_desktopclient::answertext
