/*
 * Keeps the calling thread's templates by path and owns them; pointers handed out last until the
 * path is registered again, the table is cleared or the thread ends.
 */
#include "engine/resources/Resources.hpp"

#include "engine/core/Log.hpp"

namespace eng {

std::map<std::string, std::unique_ptr<Template>, std::less<>>& Resources::Table() {
    // One per thread: templates capture their world's art, and each thread builds its own world.
    thread_local std::map<std::string, std::unique_ptr<Template>, std::less<>> table;
    return table;
}

const Template& Resources::Register(const std::string& path, Template::Builder builder) {
    // The slot starts empty for a new path; for a known one the assignment below destroys the old
    // template.
    auto& slot = Table()[path];
    slot = std::make_unique<Template>(path, std::move(builder));
    return *slot;
}

const Template* Resources::Load(const std::string& path) {
    auto& t = Table();
    auto it = t.find(path);
    if (it == t.end()) {
        Log::Error("Resources.Load: no template at '" + path + "'");
        return nullptr;
    }
    return it->second.get();
}

void Resources::Clear() {
    Table().clear();
}
size_t Resources::Count() {
    return Table().size();
}

} // namespace eng
