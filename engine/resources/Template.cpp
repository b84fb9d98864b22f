/*
 * Builds object hierarchies from named templates by running the builder on a new root.
 */
#include "engine/resources/Template.hpp"

#include <functional>

#include "engine/core/Scene.hpp"

namespace eng {

Template::Template(std::string path, Builder builder) : mPath(std::move(path)), mBuilder(std::move(builder)) {
    size_t slash = mPath.find_last_of('/');
    // "Prefabs/@Bullet" gives "@Bullet"; a path without a slash is the name itself.
    mName = slash == std::string::npos ? mPath : mPath.substr(slash + 1);
}

SceneObject* Instantiate(Scene& scene, const Template& tmpl, SceneObject* parent, bool active) {
    SceneObject* root = scene.CreateObject(tmpl.name(), parent);
    root->SetActive(false);
    if (tmpl.builder()) tmpl.builder()(*root);
    // Marked after the builder has run, so the children it added share the group.
    uint32_t group = scene.NewInstanceGroup();
    std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
        o.SetInstanceGroup(group);
        for (SceneObject* ch : o.children()) mark(*ch);
    };
    mark(*root);
    if (active) root->SetActive(true);
    return root;
}

} // namespace eng
