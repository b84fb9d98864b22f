// A real host handed to the game: its toasts show as the game's own toast, and the words it adds
// itself (after a copy, for a link the system would not open) are in the player's language.
#include "game/services/PlatformShell.hpp"

#include "engine/platform/SystemShell.hpp"
#include "game/services/LocalToast.hpp"
#include "game/support/GameFixture.hpp"

namespace {

// A host whose system can copy but opens no link.
class CopyOnlyHost : public eng::SystemShell {
public:
    void OpenLink(const std::string& url) override { LinkFailed(url, "no opener here"); }
    void ShareText(const std::string&) override { Toast(shareToastText()); }
};

struct Words {
    const char* locale;
    const char* copied;
    const char* noLink;
};

class PlatformShellTest : public GameFixture, public ::testing::WithParamInterface<Words> {};

TEST_P(PlatformShellTest, TheHostsOwnToastsAreTheGamesInThePlayersLanguage) {
    GameOptions o;
    o.locale = GetParam().locale;
    Build(o);
    CopyOnlyHost host;
    PlatformShell::Connect(host);
    LocalToast& toast = *world->scene().FindComponent<LocalToast>();
    PlatformShell::ShareText("Vantor.IO https://example.org");
    PlatformShell::OpenLink("https://example.org/more");
    Frames(1);
    EXPECT_EQ(toast.current(), GetParam().copied);
    Seconds(LocalToast::kShowSeconds + 2 * LocalToast::kFadeSeconds + 0.05f);
    EXPECT_EQ(toast.current(), std::string(GetParam().noLink) + "https://example.org/more");
    PlatformShell::ResetStatics();
}

INSTANTIATE_TEST_SUITE_P(
    Locales, PlatformShellTest,
    ::testing::Values(Words{"en_US", "Copied to the clipboard", "Could not open the link:\n"},
                      Words{"ko_KR", "클립보드에 복사했습니다", "링크를 열 수 없습니다:\n"}),
    [](const ::testing::TestParamInfo<Words>& p) { return std::string(p.param.locale); });

} // namespace
