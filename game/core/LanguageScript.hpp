// The texts of the language chosen at start-up (Korean or English) and the bilingual word list
// that nicknames are made of. Plain class with static state, filled once when the game starts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class LanguageScript {
public:
    static constexpr size_t kDialogCount = 7;  // 0 exit .. 5 continue, 6 reminder notification
    static constexpr size_t kDialogLabels = 6; // entries 0..5 are shown by window labels
    static constexpr size_t kWordsPerLanguage = 100;

    // Entries 0..99 are Korean words, 100..199 their English renderings in the same order.
    static inline thread_local std::vector<std::string> mNickName;
    // The seven dialog texts of the chosen language.
    static inline thread_local std::vector<std::string> mDialog;

    // The device answers "KR" on Korean devices; anything else (also "kr") means English.
    static bool IsKoreanLocale(std::string_view tLocale);

    // Both append, and run once per run of the game.
    static void Set_NickName();
    static void Set_Dialog(bool tIsKorean);

    // Writes dialog texts 0..5 into the window labels (anything with SetText(std::string)).
    template <class LabelList> static void UIChange(const LabelList& tLabels) {
        size_t i = 0;
        for (auto* label : tLabels) {
            if (i >= kDialogLabels || i >= mDialog.size()) break;
            if (label) label->SetText(mDialog[i]);
            ++i;
        }
    }

    // A computer aircraft's nickname: two words drawn independently from the whole list, so the two
    // may mix the languages or repeat a word.
    static std::string RandomNickName();
    // The hangar's dice: two words of the player's language half of the list.
    static std::string SuggestNickName(bool tIsKorean);

    static void ResetStatics();
};
