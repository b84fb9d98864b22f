// A named builder of an object hierarchy (the engine's prefab): it makes the objects, adds and
// wires their components. Its name is the last part of the path it is registered under.
#pragma once

#include <functional>
#include <string>

namespace eng {

class Scene;
class SceneObject;

class Template {
public:
    // The builder fills `root` (already created, named after the template) with components and children.
    using Builder = std::function<void(SceneObject& root)>;

    Template(std::string path, Builder builder);

    const std::string& path() const { return mPath; }
    const std::string& name() const { return mName; }
    const Builder& builder() const { return mBuilder; }

private:
    std::string mPath;
    std::string mName;
    Builder mBuilder;
};

// Makes a copy of the template under `parent` (a root when null). The copy is built inactive and
// then switched active unless `active` is false, so its creation steps see the whole hierarchy.
SceneObject* Instantiate(Scene& scene, const Template& tmpl, SceneObject* parent = nullptr,
                         bool active = true);

} // namespace eng
