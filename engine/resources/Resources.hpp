// Templates by resource path ("Prefabs/@Bullet"). The game registers its templates at start;
// Load finds them again by path.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/resources/Template.hpp"

namespace eng {

class Resources {
public:
    static const Template& Register(const std::string& path, Template::Builder builder);
    // The template under `path`, or nullptr (and a log line) when none is registered.
    static const Template* Load(const std::string& path);
    static void Clear();
    static size_t Count();

private:
    static std::map<std::string, std::unique_ptr<Template>, std::less<>>& Table();
};

} // namespace eng
