// Building blocks the scene construction uses for templates and screens.
#pragma once

#include <string>

#include "engine/core/Math.hpp"

namespace eng {
class SceneObject;
class SpriteRenderer;
class Collider2D;
class RectTransform;
class Image;
class TextLabel;
struct Sprite;
} // namespace eng

namespace parts {
eng::SceneObject* Child(eng::SceneObject& parent, const std::string& name, eng::Vec3 localPosition = {});
eng::SpriteRenderer* Sprite(eng::SceneObject& o, const eng::Sprite* s, int order,
                            eng::Color c = eng::Color::White());
eng::Collider2D* Circle(eng::SceneObject& o, float radius, int layer, const char* tag = nullptr);
eng::Collider2D* Box(eng::SceneObject& o, eng::Vec2 size, int layer, const char* tag = nullptr);
// A UI child with a rectangle anchored at `anchor` (0..1 of the parent) with its pivot there too.
eng::RectTransform* Rect(eng::SceneObject& o, eng::Vec2 anchor, eng::Vec2 size, eng::Vec2 position = {});
eng::Image* Image(eng::SceneObject& o, const eng::Sprite* s, eng::Color c = eng::Color::White(),
                  bool raycast = false);
// A slot for a picture the game sets later: hidden until it has one (see visuals::Show).
eng::Image* Picture(eng::SceneObject& o);
eng::TextLabel* Text(eng::SceneObject& o, const std::string& text, float size,
                     eng::Color c = eng::Color::White());
} // namespace parts
