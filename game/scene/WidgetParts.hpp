// The screens' building blocks: canvases, panels, labels, buttons, gauges and modal windows in the
// game's look, shared by every builder of a screen.
#pragma once

#include <string>

#include "engine/core/Math.hpp"

namespace eng {
class Scene;
class SceneObject;
class Image;
class TextLabel;
} // namespace eng
class Button;
class SpriteBook;

namespace widgets {

inline const eng::Color kPanel = eng::Color::Rgba8(16, 28, 54, 235);
inline const eng::Color kAccent = eng::Color::Rgba8(70, 210, 255);
inline const eng::Color kGold = eng::Color::Rgba8(255, 205, 70);
inline const eng::Color kTextDim = eng::Color::Rgba8(170, 195, 225);

// A screen-space canvas drawn at `order`, scaled with the screen by CanvasManager.
eng::SceneObject* ScreenCanvas(eng::Scene& scene, const char* name, int order);
eng::SceneObject* Panel(eng::SceneObject& parent, const char* name, eng::Vec2 anchor, eng::Vec2 size,
                        eng::Vec2 pos, const SpriteBook& art, eng::Color c = kPanel);
eng::TextLabel* Label(eng::SceneObject& parent, const char* name, const std::string& text, float size,
                      eng::Vec2 anchor, eng::Vec2 box, eng::Vec2 pos, eng::Color c = eng::Color::White());
// Keeps a label on one line, shrinking it (not below `minFontSize`) until it fits its box: names
// and amounts of any length. Returns the label.
eng::TextLabel* OneLine(eng::TextLabel* label, float minFontSize);
// Gives a label its Korean text beside the English one it was made with; returns the label.
eng::TextLabel* Korean(eng::TextLabel* label, const std::string& korean);
// The same for a button's caption.
::Button* Korean(::Button* button, const std::string& korean);
// Every button made here plays the click sound.
::Button* MakeButton(eng::SceneObject& parent, const char* name, const std::string& text, eng::Vec2 anchor,
                     eng::Vec2 size, eng::Vec2 pos, const SpriteBook& art, eng::Color c = kAccent);
// A button drawn in a colour of its own rather than the blue one tinted: gold for what the
// player gains, red for what ends or leaves, grey for declining.
enum class Face { Gold, Red, Grey };
::Button* MakeButton(eng::SceneObject& parent, const char* name, const std::string& text, eng::Vec2 anchor,
                     eng::Vec2 size, eng::Vec2 pos, const SpriteBook& art, Face face);
eng::Image* Gauge(eng::SceneObject& parent, const char* name, eng::Vec2 anchor, eng::Vec2 size, eng::Vec2 pos,
                  eng::Color fill, const SpriteBook& art);
// A window over the screen: a full-screen shade that dims what lies under it and takes the
// touches, with the panel in its middle. Returns the panel; the window component goes on `window`.
eng::SceneObject* ModalPanel(eng::SceneObject& canvas, const char* name, eng::Vec2 size,
                             const SpriteBook& art, eng::SceneObject*& window);
// The window's "Open" and "Close" clips: it grows from 90 % to full size as it fades in, and
// shrinks a little as it fades out. A canvas group on the window carries the fade.
void WindowClips(eng::SceneObject& window);

} // namespace widgets
