// Every picture of the game, drawn procedurally at start: no image files are shipped. DrawAll
// paints them into rgba images; LoadInto puts them into the engine's texture atlas and hands back
// their sprites by name.
//
// Orientation: aircraft and wingmen point their nose along +x of the picture (right) at rotation 0;
// a template that flies its body along the up axis turns the picture by 90 degrees. Bullets and
// laser shots point along +y (up), the axis a shot is turned along its direction. The dash
// streaks trail along -x, behind an unturned aircraft picture.
//
// Scale: battlefield pictures have kArtWorldPixelsPerUnit (24) pixels per world unit unless noted;
// an aircraft picture is 128 px = 5.3 units, its hull about 4.5 units long. Pictures of the user
// interface have 1 pixel per canvas unit; a UI image takes its size from its rectangle anyway.
// Every pivot is the centre.
//
// Names (a contract other code relies on; type 0-5 = Base, Lazer, Support, Shield, Dash, Boom;
// grade 0-3):
//   flight/user/<type>_<grade>, flight/ai/<type>_<grade>   128 px aircraft; sprite index of the game
//                                                          is FlightSpriteIndex(type, grade)
//   wingman/user, wingman/ai            40 px support drones
//   bullet/user, bullet/ai              20 x 36 px
//   laser/user, laser/ai                48 x 128 px at 96 px per unit (0.5 x 1.33 units before the
//                                       shot's own scale of 4.5-6.75)
//   laser/shot                          the same in a side-neutral violet, for one shared laser pool
//   laser/fx_<0..3>                     crackle frames over a flying laser, same size and scale
//   laser/charge_<0..5>, laser/charge_ai_<0..5>   64 px charge-up frames (0.1 s each) at the nose
//   target/<0..4>                       80 px: triangle, square, pentagon, hexagon, circle; the game
//                                       scales them by 1 + 0.2 * type
//   coin                                40 px field coin
//   fx/explode_<0..7>                   128 px destruction
//   fx/hit_<0..3>                       48 px hit spark
//   fx/levelup_<0..7>                   192 px (8 units) level-up ring in the player's colour
//   fx/shard_0                          24 px white splinter of a broken target (tint it)
//   flash/<flight or target name>       white silhouette of that picture, same size (hit flash)
//   fx/heal_<0..7>                      128 px heal skill, around the aircraft
//   fx/dash_<0..3>                      128 px dash streaks, trailing along -x
//   fx/boom_<0..7>                      256 px bomb blast (10.7 units across)
//   boom/area                           256 px bomb area marker
//   shield/bubble, shield/bubble_ai     160 px shield (6.7 units), with arcs that show its turning
//   shield/hit                          160 px white shield-hit flash
//   arena/tile                          120 px = 5 units floor tile with grid lines on its border;
//                                       repeat it edge to edge over the arena
//   arena/wall                          64 x 24 px glowing border strip, stretched along the walls
//   fx/upgrade_<0..7>                   256 px grade-up burst (UI, 0.05 s a frame)
//   ui/coin_fx_<0..7>                   96 px coin turning once over the frames (UI)
//   skill/<type>, skill_off/<type>      160 px skill button, ready and greyed (cooling down)
//   grade/<0..3>                        64 px grade badge
//   rank/0 (leader's crown), rank/1 (skull of the player's killer)   64 px
//   minimap/frame                       176 px panel; the arena maps onto its central 152 units
//   minimap/user (28 px dart pointing up: turn it with the heading), minimap/ai, minimap/dot
//   (12 px, white), minimap/crown, minimap/skull (32 px)
//   minimap/arena (64 px, sliced: opaque floor, grid, bright walls), minimap/view (16 px sliced outline)
//   ui/panel, ui/frame, ui/button, ui/button_gold, ui/button_red, ui/button_grey, ui/button_start
//                                       96 px, nine-slice with a 32 px border (set on the sprite)
//   ui/dice                             96 px die in colour, for the nickname roll
//   ui/button_round                     160 px
//   ui/gauge_back, ui/gauge_fill        64 x 24 px bar (the fill is white: tint it), 12 px ends; the
//                                       back is sliced
//   ui/white (8 px), ui/circle (128 px white disc, for radial fills)
//   ui/joystick_base (320 px), ui/joystick_knob (160 px); the knob travels to the base's rim
//   ui/icon_coin (64 px, gold)
//   ui/icon_sound_on, ui/icon_sound_off, ui/icon_back, ui/icon_close, ui/icon_lock, ui/icon_play,
//   ui/icon_settings, ui/icon_share, ui/icon_star, ui/icon_trophy, ui/icon_help, ui/icon_control,
//   ui/icon_map                         96 px white glyphs with a soft shadow
#pragma once

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.hpp"
#include "game/art/ArtImage.hpp"
#include "game/art/ArtShare.hpp"

namespace eng {
class TextureAtlas;
}

class ArtBook {
public:
    // The pictures fall into independent groups (aircraft, field, effects, interface) that share
    // no state, so they may be drawn at once on several threads.
    static constexpr int kGroupCount = 4;
    static void DrawGroup(int group, std::vector<ArtImage>& out);
    // How many threads share each group in DrawAllParallel: the aircraft, the effects and the
    // interface take four to eight times as long as the field, and the pictures are ready to read
    // only when the slowest thread is done.
    static constexpr int kGroupParts[kGroupCount] = {3, 1, 2, 2};

    // Draws every picture, appending them to `out`.
    static void DrawAll(std::vector<ArtImage>& out);
    // The same pictures in the same order, each group shared among kGroupParts threads.
    static std::vector<ArtImage> DrawAllParallel();

    // Adds the pictures to the atlas. Use the sprites returned here rather than atlas.Find: they
    // carry each picture's pivot and pixels per unit.
    static std::unordered_map<std::string, eng::Sprite> LoadInto(eng::TextureAtlas& atlas,
                                                                 const std::vector<ArtImage>& images);
    static std::unordered_map<std::string, eng::Sprite> LoadInto(eng::TextureAtlas& atlas,
                                                                 std::span<const ArtImageView> images);
    // Draws everything and adds it to the atlas.
    static std::unordered_map<std::string, eng::Sprite> LoadInto(eng::TextureAtlas& atlas);

    // "flight/user/<type>_<grade>" or "flight/ai/..." for the game's sprite index (FlightSpriteIndex).
    static std::string FlightName(bool user, int flightTypeNum);
    // The white silhouette of a picture, shown over it for a hit's flash: "flash/" + name, for
    // every aircraft ("flight/...") and score target ("target/...").
    static std::string FlashName(const std::string& name) { return "flash/" + name; }
    // A frame name such as Frame("fx/explode_", 3) == "fx/explode_3".
    static std::string Frame(const char* prefix, int index) { return prefix + std::to_string(index); }

private:
    // Appends a group's pictures, or the share of them `share` names, without their flashes.
    static void PaintGroup(int group, ArtShare share, std::vector<ArtImage>& out);
    // Appends the silhouettes of the pictures from `first` on that have one.
    static void AddFlashes(std::vector<ArtImage>& out, size_t first);
};
