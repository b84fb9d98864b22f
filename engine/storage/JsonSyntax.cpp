#include "engine/storage/JsonSyntax.hpp"

#include <string>
#include <unordered_set>

#include <nlohmann/json.hpp>

namespace eng {
namespace {
using json = nlohmann::json;

// Takes every SAX event and keeps the description of the first syntax error.
struct ErrorFinder : json::json_sax_t {
    static constexpr size_t kMaxQuoted = 40;
    std::string message = "damaged or cut short";
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        // "[json.exception.parse_error.101] parse error at line 1, column 9: ..." without the tag.
        std::string_view what = ex.what();
        if (auto p = what.find("] "); p != std::string_view::npos) what.remove_prefix(p + 2);
        message = std::string(what);
        // The parser quotes the token it was reading, which may be a whole long text: keep its end,
        // where the fault is, so the message stays a line a person reads.
        const std::string_view marker = "last read: '";
        if (const size_t at = message.find(marker); at != std::string::npos) {
            const size_t from = at + marker.size();
            size_t to = message.find("'; expected", from);
            if (to == std::string::npos)
                to = !message.empty() && message.back() == '\'' ? message.size() - 1 : message.size();
            const size_t length = to > from ? to - from : 0;
            if (length > kMaxQuoted) {
                size_t keep = from + length - kMaxQuoted;
                while (keep < from + length && (static_cast<unsigned char>(message[keep]) & 0xC0) == 0x80)
                    ++keep;
                message.replace(from, keep - from, "...");
            }
        }
        return false;
    }
};
// Follows where in the document each event is, and notes keys an object has already seen.
struct DuplicateFinder : json::json_sax_t {
    struct Frame {
        bool array = false;
        size_t next = 0, current = 0; // arrays: the element being read
        std::string key;              // objects: the member being read
        std::unordered_set<std::string> seen;
    };
    std::vector<Frame> frames;
    std::vector<std::string> found;
    size_t limit = 0;

    void Element() {
        if (!frames.empty() && frames.back().array) frames.back().current = frames.back().next++;
    }
    std::string Path() const {
        std::string path;
        for (const Frame& f : frames) {
            if (f.array) {
                path += "[" + std::to_string(f.current) + "]";
            } else {
                if (!path.empty()) path += '.';
                path += f.key;
            }
        }
        return path;
    }
    bool null() override { return Element(), true; }
    bool boolean(bool) override { return Element(), true; }
    bool number_integer(number_integer_t) override { return Element(), true; }
    bool number_unsigned(number_unsigned_t) override { return Element(), true; }
    bool number_float(number_float_t, const string_t&) override { return Element(), true; }
    bool string(string_t&) override { return Element(), true; }
    bool binary(binary_t&) override { return Element(), true; }
    bool start_object(std::size_t) override {
        Element();
        frames.push_back({});
        return true;
    }
    bool key(string_t& k) override {
        Frame& f = frames.back();
        f.key = k;
        if (!f.seen.insert(k).second) found.push_back(Path());
        return found.size() < limit;
    }
    bool end_object() override {
        frames.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        Element();
        frames.push_back({true});
        return true;
    }
    bool end_array() override {
        frames.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
};
} // namespace

std::vector<std::string> JsonSyntax::DuplicateKeys(std::string_view text, size_t limit) {
    DuplicateFinder finder;
    finder.limit = limit;
    if (limit > 0) json::sax_parse(text, &finder);
    return finder.found;
}

std::string JsonSyntax::Escape(std::string_view text, size_t maxBytes) {
    const bool cut = text.size() > maxBytes;
    if (cut) {
        size_t end = maxBytes;
        // Back to the start of a character, so the cut does not make a bad byte of its own.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text = text.substr(0, end);
    }
    std::string quoted = json(std::string(text)).dump(-1, ' ', true, json::error_handler_t::replace);
    std::string out = quoted.substr(1, quoted.size() - 2);
    if (cut) out += "...";
    return out;
}

std::string JsonSyntax::Describe(std::string_view text) {
    ErrorFinder finder;
    json::sax_parse(text, &finder);
    return finder.message;
}

} // namespace eng
