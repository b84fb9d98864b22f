// Music and effect sounds by name. The synthesised sound bank plugs in here; until it does every
// call is silent, so the game code already calls the right operation at the right moment.
#pragma once

#include "game/core/Singleton.hpp"

class SoundManager : public Singleton<SoundManager> {
public:
    static void BGM_Title() {}
    static void BGM_Game() {}
    static void Effect_Click() {}
    static void Effect_Attack() {}
    static void Effect_Machin() {}
    static void Effect_Skill() {}
    static void Effect_LevelUp() {}
    static void Effect_Explosion() {}
    static void Effect_Destroy_EnemyFlight() {}
    static void Effect_Coin_Get() {}
    static void Effect_Skill_HPHeal() {}
    static void Effect_Skill_Laser() {}
    static void Effect_Skill_Summon() {}
    static void Effect_Skill_Shield() {}
    static void Effect_Skill_Dash() {}
    static void Effect_Skill_Bomb() {}
    static void Effect_MenuWindow_Pop() {}
    static void StopBGMSound() {}
    static void Effect_Skill_UP() {}
};
