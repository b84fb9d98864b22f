#include "game/scene/FlightTemplates.hpp"

#include <array>
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/anim/Animator.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/aircraft/BoomSkill.hpp"
#include "game/aircraft/FlightCrashCheck.hpp"
#include "game/aircraft/Flight_AI.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/aircraft/ShieldRotate.hpp"
#include "game/aircraft/SubFlightControl.hpp"
#include "game/art/ArtBook.hpp"
#include "game/art/ArtPalette.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/field/HPGaugeObject.hpp"
#include "game/field/PlaySpriteEffect.hpp"
#include "game/scene/Layers.hpp"
#include "game/scene/SceneParts.hpp"
#include "game/scene/SpriteBook.hpp"
#include "game/ui/NameplateLayout.hpp"

namespace {

// Aim markers by type: their offsets from the muzzle give each volley its spread.
struct Muzzles {
    eng::Vec3 dir[3];
};
Muzzles MuzzlesOf(int type) {
    switch (type) {
    case kFlightLazer:
    case kFlightSupport:
        return {{{-0.35f, 3.8f, 0}, {0.35f, 3.8f, 0}, {0, 3.8f, 0}}};
    case kFlightDash:
    case kFlightBoom:
        return {{{-0.7f, 3.7f, 0}, {0, 3.8f, 0}, {0.7f, 3.7f, 0}}};
    default:
        return {{{0, 3.8f, 0}, {0, 3.8f, 0}, {0, 3.8f, 0}}};
    }
}

// The white silhouettes of an aircraft's four pictures (one per grade): the hit flash shows the
// one that matches the picture the aircraft wears at the time.
struct FlashSet {
    std::array<const eng::Sprite*, kGradeCount> pictures{}, flashes{};
    const eng::Sprite* For(const eng::Sprite& s) const {
        for (size_t g = 0; g < pictures.size(); ++g)
            if (pictures[g] && pictures[g]->texture == s.texture && pictures[g]->pixelRect == s.pixelRect)
                return flashes[g];
        return nullptr;
    }
};

FlashSet FlashesOf(const SpriteBook& art, bool user, int type) {
    FlashSet set;
    for (int g = 0; g < kGradeCount; ++g) {
        const std::string name = ArtBook::FlightName(user, FlightSpriteIndex(type, g));
        set.pictures[static_cast<size_t>(g)] = art.Get(name);
        set.flashes[static_cast<size_t>(g)] = art.Get(ArtBook::FlashName(name));
    }
    return set;
}

// Where a volley leaves the hull: the muzzle on the nose, or the shield's two side guns.
constexpr eng::Vec3 kFirePos{0, 1.8f, 0};
constexpr eng::Vec3 kShieldMuzzle[2] = {{-0.8f, 1.3f, 0}, {0.8f, 1.3f, 0}};

// The flying pose, run every frame for every aircraft. Once the aircraft wears its plain look (no
// blink, no blast, no flash) a pose only writes the same values again: nothing but the animator's
// own clips writes them, and entering the state poses it at time 0. So it then reads only what
// the animator's step has at hand, the animator and these few bytes (small and plain enough for
// the clip's function to hold them in place, not in a block of their own), and visits the
// aircraft's renderers, which a large world finds cold in the cache, only to change them.
struct FlyPose {
    eng::Animator* anim;
    int spawnAnti;
    bool plain = false;

    void operator()(float t) {
        // Spawn protection blinks the aircraft.
        const bool blink = anim->BoolAt(spawnAnti);
        if (plain && !blink && t != 0) return;
        const auto* f = anim->sceneObject().GetComponent<FlightObjectControl>();
        if (!f || !f->mFlight_Image || !f->mBlast_Image || !f->mHitFlash_Image) return;
        const float a = blink ? 0.45f + 0.55f * std::fabs(std::cos(t * 6.2831853f * 3)) : 1.0f;
        f->mFlight_Image->color = eng::Color::White().WithAlpha(a);
        f->mBlast_Image->sprite = eng::Sprite{};
        if (f->mHitFlash_Image->enabled()) f->mHitFlash_Image->SetEnabled(false);
        plain = !blink;
    }
};
static_assert(sizeof(FlyPose) <= 16 && std::is_trivially_copyable_v<FlyPose>);

void BuildAnimator(eng::SceneObject& root, FlightObjectControl& f, eng::SpriteRenderer& body,
                   eng::SpriteRenderer& blast, std::vector<const eng::Sprite*> explosion, FlashSet flashes,
                   float length) {
    // The flash: a white silhouette over the picture that fades in a tenth of a second.
    eng::SceneObject* flashObj = parts::Child(body.sceneObject(), "Flash");
    eng::SpriteRenderer* flash = parts::Sprite(*flashObj, nullptr, body.sortingOrder + 1);
    flash->SetEnabled(false);
    auto* anim = root.AddComponent<eng::Animator>();
    anim->AddBool("DoHitAni");
    anim->AddTrigger("DoDestroy");
    anim->AddTrigger("ReStart");
    anim->AddBool("SpawnAnti");
    const int spawnAnti = anim->FindBool("SpawnAnti");
    eng::SpriteRenderer* b = &body;
    eng::SpriteRenderer* x = &blast;
    f.mBlast_Image = &blast;
    f.mHitFlash_Image = flash;
    int fly = anim->AddState("Fly", eng::AnimationClip(1.0f, true, FlyPose{anim, spawnAnti}));
    eng::AnimationClip hitClip(0.15f, false, [b, flash, flashes](float t) {
        const float k = std::min(1.0f, t / 0.12f);
        b->color = eng::Color::White();
        if (t == 0 || !flash->enabled()) {
            const eng::Sprite* white = flashes.For(b->sprite);
            if (!white) return;
            flash->sprite = *white;
            flash->SetEnabled(true);
        }
        flash->color = eng::Color::White().WithAlpha(0.9f * (1 - k) * (1 - k));
    });
    hitClip.OnEnd([&f] { f.DoEndHitAni(); });
    int hit = anim->AddState("Hit", std::move(hitClip));
    eng::AnimationClip destroyClip(length, false, [b, x, explosion, length, flash](float t) {
        b->color = eng::Color::White().WithAlpha(std::max(0.0f, 1.0f - t * 8));
        if (flash->enabled()) flash->SetEnabled(false);
        if (explosion.empty()) return;
        size_t i = std::min(explosion.size() - 1, static_cast<size_t>(t / length * explosion.size()));
        x->sprite = explosion[i] ? *explosion[i] : eng::Sprite{};
    });
    destroyClip.OnEnd([&f] { f.Dead_To_ReStart(); });
    int destroy = anim->AddState("Destroy", std::move(destroyClip));
    anim->AddTransition(fly, hit).WhenBool("DoHitAni", true);
    anim->AddTransition(hit, fly).HasExitTime();
    anim->AddAnyStateTransition(destroy).WhenTrigger("DoDestroy");
    anim->AddTransition(destroy, fly).WhenTrigger("ReStart");
    f.mObjectAnimator = anim;
}

// Nickname, score, grade badge, profile icon and HP gauge on a small world-space canvas that
// flies above the aircraft without turning with it.
void BuildLabels(eng::SceneObject& root, FlightObjectControl& f, const SpriteBook& art, bool user) {
    // Sized to read on a phone: the name is 66 canvas units, 1.3 world units, about 23 pixels on a
    // 720-line screen; every text has a dark outline so it reads over any background.
    eng::SceneObject* label = parts::Child(root, "Label", {0, NameplateLayout::kLift, 0});
    auto* canvas = label->AddComponent<eng::Canvas>();
    canvas->renderMode = eng::CanvasRenderMode::WorldSpace;
    canvas->sortingOrder = 50;
    auto* rt = label->AddComponent<eng::RectTransform>();
    rt->sizeDelta = {640, 170};
    rt->pivot = {0.5f, 0.0f};
    label->transform().SetLocalScale({0.02f, 0.02f, 1});

    const ArtPalette& pal = ArtPalette::Current();
    const eng::Color nameColor = pal.Of(user ? pal.nameUser : pal.nameRival);
    auto outlined = [](eng::TextLabel* t) {
        t->outline = true;
        t->outlineDistance = 5;
        t->outlineColor = eng::Color{0.02f, 0.03f, 0.08f, 0.95f};
        t->alignment = eng::TextAlignment::MiddleCenter;
        t->wrap = false;
        return t;
    };
    eng::SceneObject* name = parts::Child(*label, "NickName");
    parts::Rect(*name, {0.5f, 1.0f}, {500, 76}, {0, -2});
    f.mFlight_Profile_NickName = outlined(parts::Text(*name, "", 66, nameColor));
    f.mFlight_Profile_NickName->bestFit = true;
    f.mFlight_Profile_NickName->minFontSize = 44;
    eng::SceneObject* score = parts::Child(*label, "Score");
    parts::Rect(*score, {0.5f, 1.0f}, {400, 54}, {0, -78});
    f.mFlight_Profile_Exp = outlined(parts::Text(*score, "0", 46, eng::Color{1, 1, 1, 0.9f}));

    eng::SceneObject* badge = parts::Child(*label, "Grade");
    // Badge and icon flank the score, close to the name whatever its length.
    parts::Rect(*badge, {0.5f, 1.0f}, {54, 54}, {-100, -78});
    f.mFlightGrade_Image = parts::Image(*badge, art.Get("grade/0"));
    eng::SceneObject* icon = parts::Child(*label, "Icon");
    parts::Rect(*icon, {0.5f, 1.0f}, {58, 58}, {100, -76});
    f.mFlight_Profile_Icon = parts::Picture(*icon);

    eng::SceneObject* gauge = parts::Child(*label, "HPGauge");
    parts::Rect(*gauge, {0.5f, 0.0f}, {260, 26}, {0, 8});
    parts::Image(*gauge, art.Get("ui/gauge_back"), eng::Color{0, 0, 0, 0.55f});
    auto fill = [&](const char* n, eng::Color c) {
        eng::SceneObject* o = parts::Child(*gauge, n);
        auto* r = o->AddComponent<eng::RectTransform>();
        r->SetStretch(3, 3, 3, 3);
        eng::Image* img = parts::Image(*o, art.Get("ui/gauge_fill"), c);
        img->type = eng::Image::Type::Filled;
        img->fillMethod = eng::Image::FillMethod::Horizontal;
        return img;
    };
    f.mHPLerpGauge = fill("Lerp", pal.Of(pal.hpTrail));
    f.mHPGauge = fill("Front", pal.Of(user ? pal.hpUser : pal.hpRival));
    auto* hp = gauge->AddComponent<HPGaugeObject>();
    hp->mObject = &f;
    hp->mHPGaugeImage = f.mHPGauge;
    hp->mHPLerpGaugeImage = f.mHPLerpGauge;
    f.mHPGaugeObject = gauge;
    f.mHPControl = hp;

    // Grade-up burst, centred on the aircraft.
    eng::SceneObject* up = parts::Child(*label, "Upgrade");
    parts::Rect(*up, {0.5f, 0.0f}, {300, 300}, {0, -295});
    auto* upImg = parts::Picture(*up);
    auto* upFx = up->AddComponent<PlaySpriteEffect>();
    upFx->mEffectObject = up;
    upFx->mEffectImg = upImg;
    upFx->mEffect_Sprite = art.Frames("fx/upgrade_");
    up->SetActive(false);
    f.mUpgrade_EffectObject = up;
    f.mUpgrade_Effect = upFx;
}

template <class T> void BuildAircraft(eng::SceneObject& root, int type, const SpriteBook& art, bool user) {
    const std::string side = user ? "user" : "ai";
    root.SetTag("Flight");
    auto* f = root.AddComponent<T>();
    f->mCollider = parts::Circle(root, 1.5f, layers::Flight, "Flight");

    eng::SceneObject* body = parts::Child(root, "Body");
    f->mpFlightTrans = &body->transform();
    // The art points along +x; the aircraft flies along its body's up axis.
    eng::SceneObject* pic = parts::Child(*body, "Picture");
    pic->transform().SetLocalRotation(eng::Quat::EulerZ(90));
    eng::SpriteRenderer* bodySprite =
        parts::Sprite(*pic, art.Get("flight/" + side + "/" + std::to_string(type) + "_0"), 10);
    f->mFlight_Image = bodySprite;
    f->mpFlightHeadTrans = &parts::Child(*body, "Head", steering::kHeadOffset)->transform();
    f->mpFireVector = &parts::Child(*body, "Fire", kFirePos)->transform();
    f->mpLaserFireVector = &parts::Child(*body, "LaserFire", {0, 2.6f, 0})->transform();
    Muzzles m = MuzzlesOf(type);
    for (int i = 0; i < 3; ++i)
        f->mpFlightBulletDir[i] = &parts::Child(*body, "Aim" + std::to_string(i), m.dir[i])->transform();
    f->mpShieldBulletStart[0] = &parts::Child(*body, "ShieldMuzzle0", kShieldMuzzle[0])->transform();
    f->mpShieldBulletStart[1] = &parts::Child(*body, "ShieldMuzzle1", kShieldMuzzle[1])->transform();

    eng::SceneObject* sensor = parts::Child(root, "CrashSensor");
    parts::Circle(*sensor, 2.0f, layers::CrashSensor);
    sensor->AddComponent<FlightCrashCheck>()->mFlight = f;

    eng::SceneObject* blastObj = parts::Child(root, "Blast");
    blastObj->transform().SetLocalScale({1.6f, 1.6f, 1});
    eng::SpriteRenderer* blast = parts::Sprite(*blastObj, nullptr, 30);

    BuildLabels(root, *f, art, user);

    // The active skill's parts.
    eng::SceneObject* fx = parts::Child(root, "SkillEffect");
    fx->transform().SetLocalScale({1.8f, 1.8f, 1});
    auto* fxSprite = parts::Sprite(*fx, nullptr, 31);
    auto* fxPlay = fx->AddComponent<PlaySpriteRendererEffect>();
    fxPlay->mEffectObject = fx;
    fxPlay->mEffectImg = fxSprite;
    fxPlay->mEffect_Sprite = type == kFlightLazer ? art.Frames(user ? "laser/charge_" : "laser/charge_ai_")
                                                  : art.Frames("fx/hit_");
    fx->SetActive(false);
    f->mSkill_EffectObject = fx;
    f->mSkill_Effect = fxPlay;

    if (type == kFlightSupport) {
        eng::SceneObject* ring = parts::Child(root, "Wingmen");
        ring->transform().SetLocalScale({2.6f, 2.6f, 1});
        auto* sub = ring->AddComponent<SubFlightControl>();
        sub->mParentFlight = f;
        sub->mParentFlight_Trans = f->mpFlightTrans;
        sub->mParentHeadTrans = f->mpFlightHeadTrans;
        for (int k = 0; k < static_cast<int>(sub->mSubFlight_Trans.size()); ++k) {
            eng::SceneObject* w = parts::Child(*ring, "Wingman" + std::to_string(k));
            w->transform().SetLocalScale({1 / 2.6f, 1 / 2.6f, 1});
            eng::SceneObject* wp = parts::Child(*w, "Picture");
            wp->transform().SetLocalRotation(eng::Quat::EulerZ(90));
            parts::Sprite(*wp, art.Get("wingman/" + side), 9);
            sub->mSubFlight_Trans[k] = &w->transform();
            if (k == 0) sub->mSubFlight_FireDir = &parts::Child(*w, "FireDir", {0, 1, 0})->transform();
            w->SetActive(false);
        }
        f->mSubFlight_Skill = sub;
    }
    if (type == kFlightShield) {
        eng::SceneObject* shield = parts::Child(root, "Shield");
        shield->transform().SetLocalScale({1.3f, 1.3f, 1});
        parts::Sprite(*shield, art.Get(user ? "shield/bubble" : "shield/bubble_ai"), 25,
                      eng::Color{1, 1, 1, 0.9f});
        auto* rot = shield->AddComponent<ShieldRotate>();
        rot->mShieldTrans = &shield->transform();
        eng::SceneObject* flash = parts::Child(root, "ShieldHit");
        flash->transform().SetLocalScale({1.45f, 1.45f, 1});
        parts::Sprite(*flash, art.Get("shield/hit"), 26, eng::Color{1, 1, 1, 1});
        shield->SetActive(false);
        flash->SetActive(false);
        f->mShield_Effect = {shield, flash};
    }
    if (type == kFlightBoom) {
        eng::SceneObject* area = parts::Child(root, "BoomArea");
        auto* boom = area->AddComponent<BoomSkill>();
        boom->mParentFlight = f;
        boom->mArea = parts::Circle(*area, 9.0f, layers::BombArea);
        boom->mArea->SetEnabled(false);
        fxPlay->mEffect_Sprite = art.Frames("fx/explode_");
        fx->transform().SetLocalScale({6, 6, 1});
        f->mBoom_Skill = boom;
    }
    if constexpr (std::is_same_v<T, Flight_User>) {
        auto* u = static_cast<Flight_User*>(f);
        eng::SceneObject* area = parts::Child(root, "AIContactArea");
        parts::Circle(*area, 26.0f, layers::UserArea, "UserArea");
        u->mAI_ContactArea = area;
        u->mCameraFollowObject = &parts::Child(root, "CameraAnchor")->transform();
    }
    // The player's own end is a moment of its own: a larger explosion that burns for 1.5 s.
    if (user) blastObj->transform().SetLocalScale({2.6f, 2.6f, 1});
    BuildAnimator(root, *f, *bodySprite, *blast, art.Frames("fx/explode_"), FlashesOf(art, user, type),
                  user ? 1.5f : 0.7f);
}

} // namespace

void FlightTemplates::Register(const SpriteBook& art) {
    const SpriteBook* book = &art;
    for (int type = 0; type < kFlightTypeCount; ++type) {
        eng::Resources::Register(
            std::string("Prefabs/@FlightUser_") + FlightSuffix(type),
            [book, type](eng::SceneObject& root) { BuildAircraft<Flight_User>(root, type, *book, true); });
        eng::Resources::Register(
            std::string("Prefabs/@FlightAI_") + FlightSuffix(type),
            [book, type](eng::SceneObject& root) { BuildAircraft<Flight_AI>(root, type, *book, false); });
    }
}

std::vector<FlightTemplates::VolleyShot> FlightTemplates::Volley(int type) {
    // The same aim markers and starts FlightObjectControl::DoFireAttack fires from; a test holds
    // the two together.
    const Muzzles m = MuzzlesOf(type);
    auto shot = [](eng::Vec3 aim, eng::Vec3 start) {
        const eng::Vec3 d = aim - kFirePos;
        return VolleyShot{{start.x, start.y}, eng::Vec2{d.x, d.y}.Normalized()};
    };
    std::vector<VolleyShot> out;
    if (type == kFlightShield) {
        out = {shot(m.dir[0], kShieldMuzzle[0]), shot(m.dir[0], kShieldMuzzle[1])};
    } else {
        const int n = IsFlightType(type) ? kFlightTypes[type].volleyShots : 0;
        for (int i = 0; i < n && i < 3; ++i) out.push_back(shot(m.dir[i], kFirePos));
    }
    return out;
}
