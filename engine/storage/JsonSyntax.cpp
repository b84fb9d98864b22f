#include "engine/storage/JsonSyntax.hpp"

#include <nlohmann/json.hpp>

namespace eng {
namespace {
using json = nlohmann::json;

// Takes every SAX event and keeps the description of the first syntax error.
struct ErrorFinder : json::json_sax_t {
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
        return false;
    }
};
} // namespace

std::string JsonSyntax::Describe(std::string_view text) {
    ErrorFinder finder;
    json::sax_parse(text, &finder);
    return finder.message;
}

} // namespace eng
