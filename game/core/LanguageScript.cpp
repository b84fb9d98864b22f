/*
 * Keeps the bilingual tables and copies them into the two static lists that names and labels are
 * drawn from. The word list is laid out with the Korean half first and the English half after it,
 * and SuggestNickName finds a half by position alone, so the order in which the list is filled
 * matters. The dialog list gets one language only, chosen by the caller. Asking for a name before
 * the word list is filled gives an empty string.
 */
#include "game/core/LanguageScript.hpp"

#include <array>

#include "engine/core/Random.hpp"

namespace {

// Short Korean words (at most four characters) and their English renderings, entry for entry.
constexpr std::array<std::string_view, LanguageScript::kWordsPerLanguage> kKoreanWords = {
    "호랑이", "독수리", "당근",   "번개",   "별빛",   "바람",   "구름",   "용감한", "빠른", "작은",
    "거대한", "서울",   "부산",   "제주",   "한강",   "늑대",   "여우",   "곰",     "사자", "상어",
    "고래",   "펭귄",   "토끼",   "고양이", "강아지", "판다",   "부엉이", "매",     "까치", "참새",
    "감자",   "고구마", "사과",   "딸기",   "수박",   "만두",   "김치",   "떡볶이", "라면", "치킨",
    "피자",   "초코",   "우유",   "사탕",   "쿠키",   "졸린",   "배고픈", "행복한", "화난", "수줍은",
    "용",     "유령",   "마법사", "기사",   "닌자",   "해적",   "왕",     "여왕",   "왕자", "공주",
    "장군",   "대장",   "조종사", "에이스", "로켓",   "혜성",   "은하",   "태양",   "달",   "화성",
    "목성",   "불꽃",   "얼음",   "폭풍",   "무지개", "그림자", "황금",   "은빛",   "붉은", "푸른",
    "검은",   "하얀",   "초록",   "보라",   "대구",   "인천",   "광주",   "독도",   "설악", "백두",
    "한라",   "미친",   "전설",   "영웅",   "괴물",   "천사",   "악마",   "바보",   "꼬마", "최강",
};

// Names join two entries with no space between them, so a two-word rendering is written as one, as
// in HanRiver.
constexpr std::array<std::string_view, LanguageScript::kWordsPerLanguage> kEnglishWords = {
    "Tiger",  "Eagle",      "carrot",     "Thunder",   "Starlight", "Wind",       "Cloud",    "Brave",
    "Swift",  "Tiny",       "Giant",      "Seoul",     "Busan",     "Jeju",       "HanRiver", "Wolf",
    "Fox",    "Bear",       "Lion",       "Shark",     "Whale",     "Penguin",    "Rabbit",   "Cat",
    "Puppy",  "Panda",      "Owl",        "Hawk",      "Magpie",    "Sparrow",    "potato",   "SweetPotato",
    "apple",  "strawberry", "watermelon", "Dumpling",  "Kimchi",    "Tteokbokki", "Ramen",    "Chicken",
    "Pizza",  "Choco",      "Milk",       "Candy",     "Cookie",    "Sleepy",     "Hungry",   "Happy",
    "Angry",  "Shy",        "Dragon",     "Ghost",     "Wizard",    "Knight",     "Ninja",    "Pirate",
    "King",   "Queen",      "Prince",     "Princess",  "General",   "Captain",    "Pilot",    "Ace",
    "Rocket", "Comet",      "Galaxy",     "Sun",       "Moon",      "Mars",       "Jupiter",  "Flame",
    "Ice",    "Storm",      "Rainbow",    "Shadow",    "Golden",    "Silver",     "Red",      "Blue",
    "Black",  "White",      "Green",      "Purple",    "Daegu",     "Incheon",    "Gwangju",  "Dokdo",
    "Seorak", "Baekdu",     "Halla",      "Crazy",     "Legend",    "Hero",       "Monster",  "Angel",
    "Devil",  "Silly",      "Kid",        "Strongest",
};

// Every entry filled (a short initialiser list would leave empty words) and short enough for the
// label above an aircraft: four Hangul syllables (three bytes each) or twelve Latin letters.
constexpr bool AllWords(const std::array<std::string_view, LanguageScript::kWordsPerLanguage>& tWords,
                        size_t tMaxBytes) {
    // size() counts bytes, so a three-syllable word such as 고양이 measures 9 against the limit of
    // 12.
    for (std::string_view word : tWords)
        if (word.empty() || word.size() > tMaxBytes) return false;
    return true;
}
static_assert(AllWords(kKoreanWords, 12));
static_assert(AllWords(kEnglishWords, 12));

// "\n" is the line break of the window labels.
constexpr std::array<std::string_view, LanguageScript::kDialogCount> kKoreanDialog = {
    "게임을 종료\n하시겠습니까?",
    "게임을 재미있게 즐기고 계신가요?\n게임에 대한 평가와\n리뷰를 작성해주시겠습니까?",
    "게임에 대한 평가와\n좋은 의견 주셔서 감사합니다!",
    "광고 시청 후, 선택한 전투기로\n게임을 플레이 하시겠습니까?",
    "게임을 포기하고\n메뉴로 이동하시겠습니까?",
    "현재 레벨의 70% 상태로\n게임을 이어하시겠습니까?",
    "즐거운 전투가 당신을 기다리고 있습니다! 지금 바로 전투에 참가하세요!",
};

// The order must match the Korean table, since labels take their text by index whichever table was
// copied.
constexpr std::array<std::string_view, LanguageScript::kDialogCount> kEnglishDialog = {
    "Exit the game?",
    "Thanks for playing the game!\nWould you like to rate the game\nand write a review?",
    "Thank you for rating the game!",
    "Watch the ad and play the\nselected fighter?",
    "Do you want to\ngo to the menu?",
    "Continue the game with 70%\nof your current level?",
    "Pleasant battle awaits you! Join the battle now!",
};

std::string Join(std::string_view tFirst, std::string_view tSecond) {
    std::string name;
    name.reserve(tFirst.size() + tSecond.size());
    name.append(tFirst).append(tSecond);
    return name;
}

} // namespace

bool LanguageScript::IsKoreanLocale(std::string_view tLocale) {
    return tLocale == "KR";
}

// Korean goes in first because SuggestNickName takes the lower half as Korean. A second call
// without ResetStatics would make 400 entries, and the lower 200 would then hold both languages.
void LanguageScript::Set_NickName() {
    mNickName.reserve(mNickName.size() + kKoreanWords.size() + kEnglishWords.size());
    for (std::string_view word : kKoreanWords) mNickName.emplace_back(word);
    for (std::string_view word : kEnglishWords) mNickName.emplace_back(word);
}

// A second call without a reset would leave the first seven texts in front, and UIChange, reading
// from index 0, would go on showing those.
void LanguageScript::Set_Dialog(bool tIsKorean) {
    for (std::string_view text : tIsKorean ? kKoreanDialog : kEnglishDialog) mDialog.emplace_back(text);
}

std::string LanguageScript::RandomNickName() {
    const int n = static_cast<int>(mNickName.size());
    if (n == 0) return {};
    // The draw is used directly as an index, so this relies on Range leaving out its upper bound:
    // with 200 words the indexes run from 0 to 199.
    const int a = eng::Random::Range(0, n);
    const int b = eng::Random::Range(0, n);
    return Join(mNickName[static_cast<size_t>(a)], mNickName[static_cast<size_t>(b)]);
}

std::string LanguageScript::SuggestNickName(bool tIsKorean) {
    const int n = static_cast<int>(mNickName.size());
    // With a single word the lower half would be empty, as 1 / 2 is 0, leaving nothing to draw
    // from.
    if (n < 2) return {};
    // With 200 words a Korean player draws from 0 to 99 and an English one from 100 to 199. The
    // two draws are separate and may give the same word twice.
    const int first = tIsKorean ? 0 : n / 2;
    const int end = tIsKorean ? n / 2 : n;
    const int a = eng::Random::Range(first, end);
    const int b = eng::Random::Range(first, end);
    return Join(mNickName[static_cast<size_t>(a)], mNickName[static_cast<size_t>(b)]);
}

// Must come before any refill, because both Set_ methods append.
void LanguageScript::ResetStatics() {
    mNickName.clear();
    mDialog.clear();
}
