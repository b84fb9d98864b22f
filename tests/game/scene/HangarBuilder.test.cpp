// The hangar's layout on every screen shape a player may hold, from 4:3 to 21:9: every button on
// the screen and clear of the others, and the column of side buttons spaced for a thumb.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/input/PushButton.hpp"
#include "game/support/PlayerFixture.hpp"

namespace {

class HangarLayoutTest : public PlayerFixture {};

TEST_F(HangarLayoutTest, EveryButtonIsOnScreenApartAndTheSideColumnFitsAThumb) {
    ToHangar();
    // A type the wallet can open shows the most buttons: the lock's OPEN and the trial badge.
    GameManager::mMainFlightType = GameManager::mActor_FlightType = 2;
    UIWindowMain::instance()->SetFlightProfile(2);
    eng::SceneObject& hangar = UIWindowMain::instance()->sceneObject();
    const auto* scaler = hangar.transform().parent()->sceneObject().GetComponent<eng::CanvasScaler>();
    ASSERT_TRUE(scaler);
    const char* side[] = {"Option", "Achieve", "LeaderBoard", "Share", "MoreGame", "Help"};

    const struct {
        int w, h;
    } screens[] = {{1024, 768}, {1280, 800},  {1280, 720}, {1920, 1080},
                   {844, 390},  {2340, 1080}, {3360, 1440}};
    for (const auto& s : screens) {
        eng::Input::SetScreenSize(s.w, s.h);
        Frames(2);
        const std::string shape = std::to_string(s.w) + "x" + std::to_string(s.h);
        const float unit = scaler->ScaleFactor({static_cast<float>(s.w), static_cast<float>(s.h)});

        std::vector<::Button*> buttons;
        hangar.GetComponentsInChildren(buttons);
        ASSERT_GE(buttons.size(), std::size(side) + 6) << shape;
        for (size_t i = 0; i < buttons.size(); ++i) {
            const eng::Rect a = buttons[i]->sceneObject().GetComponent<eng::RectTransform>()->ScreenRect();
            const std::string name = buttons[i]->sceneObject().name();
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.xMax() <= s.w && a.yMax() <= s.h)
                << shape << ": " << name << " leaves the screen";
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const eng::Rect b =
                    buttons[j]->sceneObject().GetComponent<eng::RectTransform>()->ScreenRect();
                EXPECT_FALSE(a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax())
                    << shape << ": " << name << " lies over " << buttons[j]->sceneObject().name();
            }
        }
        // Each side button is a thumb's size, and neighbours are far enough apart that a thumb
        // aimed at one does not press the next.
        for (size_t i = 0; i < std::size(side); ++i) {
            eng::SceneObject* o = hangar.Find(side[i]);
            ASSERT_TRUE(o) << side[i];
            const eng::Rect r = o->GetComponent<eng::RectTransform>()->ScreenRect();
            EXPECT_GE(std::min(r.width, r.height), 120 * unit) << shape << ": " << side[i];
            if (i == 0) continue;
            const eng::Rect above =
                hangar.Find(side[i - 1])->GetComponent<eng::RectTransform>()->ScreenRect();
            const float gap = std::max(above.y, r.y) - std::min(above.yMax(), r.yMax());
            EXPECT_GE(gap, 40 * unit) << shape << ": " << side[i - 1] << " and " << side[i];
        }
    }
}

} // namespace
