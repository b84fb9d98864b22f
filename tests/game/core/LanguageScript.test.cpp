// Language from the locale answer, the dialog texts of each language, and nicknames made of two words.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "game/core/LanguageScript.hpp"

namespace {

// Checks LanguageScript through its static tables, which outlive a test, so they are cleared both
// before and after each one. A test first fills the table it needs, with Set_Dialog for the window
// texts or Set_NickName for the words, and then reads it or draws names from it. Drawn names are
// taken apart again by Split, whose word indexes tell the language: below 100 is the Korean half,
// from 100 the English half.
class LanguageScriptTest : public testing::Test {
protected:
    void SetUp() override {
        LanguageScript::ResetStatics();
        // A fixed seed makes the random draws the same on each run, so the loops over many names
        // cannot fail by chance now and then.
        eng::Random::Seed(1234);
    }
    void TearDown() override { LanguageScript::ResetStatics(); }

    // The two word indexes a name is made of, or {-1, -1}. Words may be prefixes of one another,
    // so every split is tried.
    static std::pair<int, int> Split(const std::string& tName) {
        const auto& words = LanguageScript::mNickName;
        for (size_t a = 0; a < words.size(); ++a) {
            // With start position 0, rfind compares at the front of the name only, which makes
            // this a prefix test.
            if (tName.rfind(words[a], 0) != 0) continue;
            const std::string rest = tName.substr(words[a].size());
            for (size_t b = 0; b < words.size(); ++b)
                if (words[b] == rest) return {static_cast<int>(a), static_cast<int>(b)};
        }
        // Also the answer while the word list is empty, since neither loop then runs.
        return {-1, -1};
    }
};

TEST_F(LanguageScriptTest, OnlyExactlyKRIsKorean) {
    EXPECT_TRUE(LanguageScript::IsKoreanLocale("KR"));
    // The near misses cover lower case, another country, no answer, a trailing space, a longer
    // code and a full locale name that merely ends in KR.
    for (const char* locale : {"kr", "US", "", "KR ", "KOR", "ko_KR"})
        EXPECT_FALSE(LanguageScript::IsKoreanLocale(locale)) << '"' << locale << '"';
}

TEST_F(LanguageScriptTest, DialogTextsFollowTheLanguage) {
    LanguageScript::Set_Dialog(LanguageScript::IsKoreanLocale("KR"));
    ASSERT_EQ(LanguageScript::mDialog.size(), 7u);
    EXPECT_EQ(LanguageScript::mDialog[0], "게임을 종료\n하시겠습니까?");
    EXPECT_EQ(LanguageScript::mDialog[5], "현재 레벨의 70% 상태로\n게임을 이어하시겠습니까?");
    EXPECT_EQ(LanguageScript::mDialog[6],
              "즐거운 전투가 당신을 기다리고 있습니다! 지금 바로 전투에 참가하세요!");

    // Emptied between the languages, so the texts checked below can come only from the second
    // Set_Dialog call.
    LanguageScript::ResetStatics();
    LanguageScript::Set_Dialog(LanguageScript::IsKoreanLocale("US"));
    ASSERT_EQ(LanguageScript::mDialog.size(), 7u);
    EXPECT_EQ(LanguageScript::mDialog[0], "Exit the game?");
    EXPECT_EQ(LanguageScript::mDialog[1],
              "Thanks for playing the game!\nWould you like to rate the game\nand write a review?");
    EXPECT_EQ(LanguageScript::mDialog[4], "Do you want to\ngo to the menu?");
    EXPECT_EQ(LanguageScript::mDialog[5], "Continue the game with 70%\nof your current level?");
}

TEST_F(LanguageScriptTest, UIChangeFillsTheSixWindowLabels) {
    // A stand-alone label with just SetText is enough for UIChange, so no scene has to be built.
    struct Label {
        std::string text;
        void SetText(const std::string& t) { text = t; }
    };
    std::array<Label, 6> labels;
    std::array<Label*, 6> slots{};
    for (size_t i = 0; i < 6; ++i) slots[i] = &labels[i];
    slots[2] = nullptr; // a label missing from the scene is skipped

    LanguageScript::Set_Dialog(false);
    LanguageScript::UIChange(slots);
    EXPECT_EQ(labels[0].text, "Exit the game?");
    // Slot 2 was null, so nothing wrote to this label; slots 3 and 5 show that filling went on
    // after the gap.
    EXPECT_EQ(labels[2].text, "");
    EXPECT_EQ(labels[3].text, "Watch the ad and play the\nselected fighter?");
    EXPECT_EQ(labels[5].text, LanguageScript::mDialog[5]);
}

TEST_F(LanguageScriptTest, WordListHasTwoMatchingHalves) {
    LanguageScript::Set_NickName();
    const auto& words = LanguageScript::mNickName;
    ASSERT_EQ(words.size(), 200u);
    EXPECT_EQ(words[0], "호랑이");
    EXPECT_EQ(words[100], "Tiger");
    for (const char* word : {"Eagle", "carrot"})
        EXPECT_NE(std::find(words.begin() + 100, words.end(), word), words.end()) << word;
    for (size_t i = 100; i < 200; ++i) {
        // size() counts bytes; the next check holds these words to ASCII, so here it is also the
        // number of characters.
        EXPECT_LE(words[i].size(), 12u) << words[i];
        // The loop variable is unsigned because a plain char may be signed, and bytes from 0x80 up
        // would then be negative and pass.
        for (unsigned char ch : words[i]) EXPECT_LT(ch, 0x80) << words[i];
    }
    // Hangul in UTF-8 starts with a byte of at least 0x80, so the first byte is enough to tell the
    // halves apart.
    for (size_t i = 0; i < 100; ++i) EXPECT_GE(static_cast<unsigned char>(words[i][0]), 0x80) << words[i];
}

TEST_F(LanguageScriptTest, DiceGivesTwoWordsOfThePlayersLanguage) {
    LanguageScript::Set_NickName();
    for (bool korean : {true, false}) {
        for (int draw = 0; draw < 200; ++draw) {
            const std::string name = LanguageScript::SuggestNickName(korean);
            const auto [a, b] = Split(name);
            ASSERT_GE(a, 0) << name;
            // Both words from the same half; a split into the other half would mean a wrong draw.
            const int lo = korean ? 0 : 100;
            EXPECT_TRUE(a >= lo && a < lo + 100 && b >= lo && b < lo + 100) << name;
            EXPECT_EQ(name.find(' '), std::string::npos) << name;
        }
    }
}

TEST_F(LanguageScriptTest, ComputerNicknamesDrawFromTheWholeList) {
    LanguageScript::Set_NickName();
    bool mixed = false, sawKoreanFirst = false, sawEnglishFirst = false;
    for (int draw = 0; draw < 400; ++draw) {
        const std::string name = LanguageScript::RandomNickName();
        const auto [a, b] = Split(name);
        ASSERT_GE(a, 0) << name;
        // Indexes 3 and 150, for example, lie in different halves and count as mixed; 3 and 40 do
        // not.
        mixed = mixed || ((a < 100) != (b < 100));
        sawKoreanFirst = sawKoreanFirst || a < 100;
        sawEnglishFirst = sawEnglishFirst || a >= 100;
    }
    EXPECT_TRUE(mixed);
    EXPECT_TRUE(sawKoreanFirst && sawEnglishFirst);
}

TEST_F(LanguageScriptTest, NoWordsNoName) {
    // Set_NickName has not run since SetUp cleared the list, so both draws must cope with zero
    // words.
    EXPECT_EQ(LanguageScript::RandomNickName(), "");
    EXPECT_EQ(LanguageScript::SuggestNickName(true), "");
}

} // namespace
