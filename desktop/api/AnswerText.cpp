#include "api/AnswerText.h"

#include "messages/MessageFactory.h"
#include "messages/ResourceMessages.h"

#include <json/json.h>

#include <sched.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <string_view>
#include <thread>
#include <vector>

namespace zorvan_desktopclient::answertext {

namespace {

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Finds where the values of a JSON text begin and end without building them.
// It takes only plain JSON (no comments); anything else is refused and the
// text is read whole, so the JSON reader still has the last word on it.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    std::size_t at() const { return at_; }
    bool done() const { return at_ >= text_.size(); }
    char peek() const { return done() ? '\0' : text_[at_]; }

    void skipSpace()
    {
        while (!done()) {
            const char c = text_[at_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            ++at_;
        }
    }

    bool take(char c)
    {
        skipSpace();
        if (peek() != c)
            return false;
        ++at_;
        return true;
    }

    // A string's raw text between its quotes; false when unterminated.
    bool string(std::string_view& raw, bool& escaped)
    {
        if (peek() != '"')
            return false;
        const std::size_t first = ++at_;
        escaped = false;
        while (!done()) {
            const char c = text_[at_];
            if (c == '"') {
                raw = text_.substr(first, at_ - first);
                ++at_;
                return true;
            }
            if (c == '\\') {
                escaped = true;
                ++at_;
            }
            ++at_;
        }
        return false;
    }

    // Skips one value; its nesting is only counted, the reader checks it.
    bool value()
    {
        skipSpace();
        const char first = peek();
        if (first == '"') {
            std::string_view raw;
            bool escaped = false;
            return string(raw, escaped);
        }
        if (first == '{' || first == '[') {
            int depth = 0;
            while (!done()) {
                const char c = text_[at_];
                if (c == '"') {
                    std::string_view raw;
                    bool escaped = false;
                    if (!string(raw, escaped))
                        return false;
                    continue;
                }
                if (c == '/')
                    return false;
                if (c == '{' || c == '[')
                    ++depth;
                else if (c == '}' || c == ']')
                    --depth;
                ++at_;
                if (depth == 0)
                    return true;
            }
            return false;
        }
        const std::size_t start = at_;
        while (!done()) {
            const char c = text_[at_];
            if (c == ',' || c == '}' || c == ']' || c == ' ' || c == '\t' || c == '\n' || c == '\r')
                break;
            if (c == '/' || c == '"' || c == '{' || c == '[')
                return false;
            ++at_;
        }
        return at_ > start;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// The top object's "resource" array and its elements; false when the text is
// not a plain object with that key once.
bool findList(std::string_view text, Span& list, std::vector<Span>& elements)
{
    Scanner scan(text);
    if (!scan.take('{'))
        return false;
    bool found = false;
    scan.skipSpace();
    if (scan.peek() == '}')
        return false;
    for (;;) {
        scan.skipSpace();
        std::string_view key;
        bool escaped = false;
        if (!scan.string(key, escaped) || escaped || !scan.take(':'))
            return false;
        scan.skipSpace();
        if (key == BrimbleMessages::Keys::Resource) {
            if (found || scan.peek() != '[')
                return false;
            found = true;
            list.begin = scan.at();
            scan.take('[');
            scan.skipSpace();
            if (scan.peek() == ']') {
                scan.take(']');
            } else {
                for (;;) {
                    scan.skipSpace();
                    Span element;
                    element.begin = scan.at();
                    if (!scan.value())
                        return false;
                    element.end = scan.at();
                    elements.push_back(element);
                    if (scan.take(','))
                        continue;
                    if (scan.take(']'))
                        break;
                    return false;
                }
            }
            list.end = scan.at();
        } else if (!scan.value()) {
            return false;
        }
        if (scan.take(','))
            continue;
        if (scan.take('}'))
            break;
        return false;
    }
    return found;
}

std::unique_ptr<Json::CharReader> newReader()
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

// Reads the elements [first, last) as one array into records, as the list's
// own reader does: elements that are not objects are left out.
bool readPart(std::string_view text, const std::vector<Span>& elements, std::size_t first, std::size_t last,
              Json::Value& array, std::vector<BrimbleMessages::Data::Resource>& records)
{
    if (first >= last)
        return true;
    const std::size_t begin = elements[first].begin;
    const std::size_t end = elements[last - 1].end;
    std::string part;
    part.reserve(end - begin + 2);
    part += '[';
    part.append(text.data() + begin, end - begin);
    part += ']';
    try {
        std::string errors;
        if (!newReader()->parse(part.data(), part.data() + part.size(), &array, &errors) || !array.isArray()
            || array.size() != last - first)
            return false;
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
    const std::string_view view(text);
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
