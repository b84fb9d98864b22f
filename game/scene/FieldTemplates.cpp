/*
 * Registers a builder for each battlefield prefab under its resource name. A builder receives a
 * bare object, adds the control component first, then the colliders, pictures and animations, and
 * stores pointers to these parts in the control. Animation clips also capture raw pointers to
 * parts of the same object, so parts and clips have to live and die together. Builders reach their
 * pictures through the SpriteBook given to Register, which must outlive the registrations.
 */
#include "game/scene/FieldTemplates.hpp"

#include <algorithm>
#include <string>

#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/art/ArtBook.hpp"
#include "game/art/ArtPalette.hpp"
#include "game/field/BulletControl.hpp"
#include "game/field/CoinObjectControl.hpp"
#include "game/field/HPGaugeObject.hpp"
#include "game/field/LaserBulletControl.hpp"
#include "game/field/ScoreObjectControl.hpp"
#include "game/scene/Layers.hpp"
#include "game/scene/SceneParts.hpp"
#include "game/scene/SpriteBook.hpp"

namespace {

void BuildBullet(eng::SceneObject& root, const SpriteBook& art) {
    auto* b = root.AddComponent<BulletControl>();
    parts::Circle(root, 0.35f, layers::Bullet, "Bullet");
    b->mpSprite = parts::Sprite(root, art.Get("bullet/user"), 20);
}

void BuildLaser(eng::SceneObject& root, const SpriteBook& art) {
    auto* l = root.AddComponent<LaserBulletControl>();
    // A long beam along the shot's up axis; the grade scales it further.
    auto* c = parts::Box(root, {0.5f, 2.0f}, layers::Laser);
    // Moves the box forward along the beam, so that it reaches ahead of the shot's origin instead
    // of lying centred on it.
    c->SetOffset({0, 0.9f});
    l->mpSprite = parts::Sprite(root, art.Get("laser/shot"), 21);
    // Both sides' beams are stored because this one template serves the player and the rivals
    // alike.
    l->mUserBeam = art.Get("laser/user");
    l->mRivalBeam = art.Get("laser/ai");
    eng::SceneObject* fx = parts::Child(root, "Effect");
    l->mEffectImg = parts::Sprite(*fx, nullptr, 22);
    // The crackle over the flying beam is white, whichever side fired it.
    l->mEffect_Sprite = art.Frames("laser/fx_");
    // Keeps at least one frame in the list when the book has no crackle frames.
    if (l->mEffect_Sprite.empty()) l->mEffect_Sprite.push_back(art.Get("laser/shot"));
}

void BuildTarget(eng::SceneObject& root, int type, const SpriteBook& art) {
    auto* t = root.AddComponent<ScoreObjectControl>();
    t->mObject_Type = type;
    const float radius = type == 4 ? 1.2f : 1.1f;
    t->mCollider = parts::Circle(root, radius, layers::ScoreObject, "ScoreObject");
    // The picture is a child of its own, so the swelling in the Destroy clip scales it alone and
    // leaves the root's collider and gauge as they are.
    eng::SceneObject* pic = parts::Child(root, "Picture");
    t->mSprite = parts::Sprite(*pic, art.Get("target/" + std::to_string(type)), 0);
    t->mSpriteTrans = &pic->transform();
    eng::SpriteRenderer* sprite = t->mSprite;

    eng::SceneObject* label = parts::Child(root, "Gauge", {0, -1.9f, 0});
    auto* canvas = label->AddComponent<eng::Canvas>();
    canvas->renderMode = eng::CanvasRenderMode::WorldSpace;
    canvas->sortingOrder = 40;
    auto* rt = label->AddComponent<eng::RectTransform>();
    rt->sizeDelta = {140, 18};
    // Canvas units become world units here: 140 x 18 at 0.02 gives a bar 2.8 wide and 0.36 high.
    label->transform().SetLocalScale({0.02f, 0.02f, 1});
    parts::Image(*label, art.Get("ui/gauge_back"), eng::Color{0, 0, 0, 0.55f});
    // Makes one bar inset by 2 units from the gauge's back. The trail and the front differ only in
    // name and colour; both are filled horizontally, so each can show a fraction of its width.
    auto fill = [&](const char* n, eng::Color c) {
        eng::SceneObject* o = parts::Child(*label, n);
        o->AddComponent<eng::RectTransform>()->SetStretch(2, 2, 2, 2);
        eng::Image* img = parts::Image(*o, art.Get("ui/gauge_fill"), c);
        img->type = eng::Image::Type::Filled;
        img->fillMethod = eng::Image::FillMethod::Horizontal;
        return img;
    };
    const ArtPalette& pal = ArtPalette::Current();
    t->mHPLerpGauge = fill("Lerp", pal.Of(pal.hpTrail));
    t->mHPGauge = fill("Front", pal.Of(pal.hpTarget));
    auto* hp = label->AddComponent<HPGaugeObject>();
    hp->mObject = t;
    hp->mHPGaugeImage = t->mHPGauge;
    hp->mHPLerpGaugeImage = t->mHPLerpGauge;
    t->mHPGaugeObject = label;
    t->mHPControl = hp;

    auto* anim = root.AddComponent<eng::Animator>();
    // The transitions below look these parameters up by name, so a renamed one must change in both
    // places.
    anim->AddBool("DoHitAni");
    anim->AddTrigger("DoDestroy");
    anim->AddTrigger("ReStart");
    eng::Transform* picT = &pic->transform();
    // A hit flashes the target white: its silhouette over it, fading in a tenth of a second.
    eng::SpriteRenderer* flash = parts::Sprite(
        *parts::Child(*pic, "Flash"), art.Get(ArtBook::FlashName("target/" + std::to_string(type))), 1);
    flash->SetEnabled(false);
    // Idle restores the look once and then rests, so that a resting target's animator costs nothing.
    int idle = anim->AddState("Idle", eng::AnimationClip(0.02f, false, [sprite, picT, flash](float) {
                                  sprite->color = eng::Color::White();
                                  picT->SetLocalScale({1, 1, 1});
                                  flash->SetEnabled(false);
                              }));
    // The fade is squared and ends before the clip does: at 0.05 s k is 0.5 and alpha 0.9 * 0.25 =
    // 0.225; from 0.1 s to 0.12 s it stays at 0.
    eng::AnimationClip hit(0.12f, false, [flash](float time) {
        const float k = std::min(1.0f, time / 0.1f);
        if (!flash->enabled()) flash->SetEnabled(true);
        flash->color = eng::Color::White().WithAlpha(0.9f * (1 - k) * (1 - k));
    });
    // Tells the target that the flash is over. While DoHitAni stays true, Idle goes straight back
    // into Hit.
    hit.OnEnd([t] { t->DoEndHitAni(); });
    int hitState = anim->AddState("Hit", std::move(hit));
    int destroyed =
        anim->AddState("Destroy", eng::AnimationClip(0.35f, false, [sprite, picT, flash](float time) {
                           // k runs from 0 to 1 over the clip: halfway the picture is 1.3 times
                           // its size at half opacity.
                           float k = time / 0.35f;
                           // Destroy can cut a hit short, and the flash is then still showing.
                           if (flash->enabled()) flash->SetEnabled(false);
                           sprite->color = eng::Color::White().WithAlpha(1 - k);
                           picT->SetLocalScale({1 + 0.6f * k, 1 + 0.6f * k, 1});
                       }));
    anim->AddTransition(idle, hitState).WhenBool("DoHitAni", true);
    anim->AddTransition(hitState, idle).HasExitTime();
    // Reachable from any state, so a target can be destroyed in mid-flash. It then rests in
    // Destroy, fully faded, until ReStart leads to Idle, whose clip puts colour and scale back.
    anim->AddAnyStateTransition(destroyed).WhenTrigger("DoDestroy");
    anim->AddTransition(destroyed, idle).WhenTrigger("ReStart");
    t->mObjectAnimator = anim;
}

void BuildCoin(eng::SceneObject& root, const SpriteBook& art) {
    auto* c = root.AddComponent<CoinObjectControl>();
    c->mCollider = parts::Circle(root, 0.8f, layers::Coin, "Coin");
    c->mSprite = parts::Sprite(root, art.Get("coin"), 1);
    auto* player = root.AddComponent<eng::AnimationPlayer>();
    eng::SpriteRenderer* sprite = c->mSprite;
    eng::Transform* t = &root.transform();
    // The pick-up: the coin swells and fades; its return restores scale and colour.
    player->AddClip("GetCoin", eng::AnimationClip(0.3f, false, [sprite, t](float time) {
                        // Halfway through, at 0.15 s, the coin is 1.4 times its size at half
                        // opacity.
                        float k = time / 0.3f;
                        t->SetLocalScale({1 + 0.8f * k, 1 + 0.8f * k, 0});
                        sprite->color = eng::Color::White().WithAlpha(1 - k);
                    }));
    c->mGetCoin_Ani = player;
}

} // namespace

void FieldTemplates::Register(const SpriteBook& art) {
    // The builders keep this pointer and run long after Register returns. GameWorld passes its own
    // book and clears the resources in its destructor body, before its members go.
    const SpriteBook* book = &art;
    eng::Resources::Register("Prefabs/@Bullet", [book](eng::SceneObject& r) { BuildBullet(r, *book); });
    eng::Resources::Register("Prefabs/@LaserBullet", [book](eng::SceneObject& r) { BuildLaser(r, *book); });
    // The type is captured by value, so each of the builders for @ScoreObject_0 to @ScoreObject_4
    // keeps its own number after the loop has ended.
    for (int type = 0; type < 5; ++type)
        eng::Resources::Register("Prefabs/@ScoreObject_" + std::to_string(type),
                                 [book, type](eng::SceneObject& r) { BuildTarget(r, type, *book); });
    eng::Resources::Register("Prefabs/@CoinObject", [book](eng::SceneObject& r) { BuildCoin(r, *book); });
    // The short-lived players of name-based sounds: given their clip and started by the sound manager.
    eng::Resources::Register("Prefabs/@AudioObject", [](eng::SceneObject& r) {
        // Off, so that the player does not start by itself before it has a clip.
        r.AddComponent<eng::AudioPlayer>()->playOnAwake = false;
    });
}
