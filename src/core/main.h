#pragma once
// `main`: the one game-state record of the game scene. Plain public fields, read and written directly by
// every other component.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui.h"
#include "platform/types.h"
#include "platform/world.h"

namespace yoi::platform {
class Registry;
}

namespace yoi {

class charaste;
class data;
class text;
class mains;

using platform::AudioSrc;
using platform::Effect;
using platform::GuiStyle;
using platform::Obj;
using platform::Texture;

// Requests a lower folder makes of a higher one (a map trigger opens a story, a board or a help page).
struct StoryHooks {
    std::function<void(int)> storyon;  // play story n
    std::function<void(int)> queston;  // open quest board or signpost n
    std::function<void(int)> eveon;    // open help page n
};

// The game-state record. Its operations live with the folder that owns them (growth/growth.h,
// battle/battle.h, field/field.h, core/music.h); the scene assembly drives its hooks.
class main : public platform::Component {
public:
    // Screen and styles
    float width = 960;
    float height = 540;
    float aspect = 1;
    float sw = 1;
    float sh = 1;
    GuiStyle buttonStyle;   // panels and pop-ups
    GuiStyle buttonStyle2;  // ordinary buttons
    GuiStyle buttonStyle3;  // pictures and invisible hit areas
    float buttonsize = 20;
    std::vector<Texture> jtexture = std::vector<Texture>(130, 0);  // condition icons by code
    std::vector<Texture> ztexture = std::vector<Texture>(40, 0);   // attribute icons 1..5, kind icons 10+kind
    std::array<Texture, 241> itemtexture{};

    // World objects and effects
    std::vector<Obj> mapobj = std::vector<Obj>(301, 0);  // map templates by number; [0] = shown instance
    Obj vorelobj = 0;                                    // the heroine
    std::array<Obj, 9> mbattlebg{};                      // [1] battle bg template, [0] its instance,
                                                         // [5] backdrop instance, [6..8] backdrop templates
    std::vector<Effect> m_particleSystem = std::vector<Effect>(30, 0);
    std::array<int, 900> c_particleSystem{};

    // Party and wallet
    std::array<int, 10> mno{};
    std::array<int, 200> mplas{};
    float money = 0;
    int coin = 0;

    // Location and dungeon
    int mapno = 1;
    int danjon = 0;

    // Battle state
    int battleon = 0;
    int battleno = 0;
    int bmark = 1;
    int turn = 0;
    std::string battletext;
    int btrigger = 0;
    int ctrigger = 0;
    float time = 0;
    int timer = 0;

    // Quests and story
    int queno = 0;
    std::array<int, 200> questc{};
    std::array<int, 200> dquestc{};
    std::array<int, 200> dquestlv{};
    int dquestno = 0;
    float getexp = 0;
    std::array<int, 200> dquestct{};

    // Battle commands
    std::array<int, 6> mactno{};
    std::array<std::string, 60> mact{};

    // Character progress
    std::array<float, 150> clv{};
    std::array<int, 200> clv1{};
    std::array<int, 200> clv2{};
    std::array<float, 200> csp{};
    std::array<float, 200> cexp{};
    std::array<int, 1000> cspecalv{};
    std::array<float, 900> skillmp{};
    std::array<float, 900> skillap{};

    // Stores
    std::array<int, 241> itemno{};
    std::array<int, 200> soubino{};
    std::array<int, 200> soubilv{};
    std::array<int, 1000> csoubi{};
    std::array<int, 1000> csoubilv{};

    // Character statistics: base parts, current HP/MP, bonus parts
    std::array<float, 150> chp{};
    std::array<float, 200> cnhp{};
    std::array<float, 150> cmp{};
    std::array<float, 200> cnmp{};
    std::array<float, 150> catk{}, cdef{}, cagi{}, cint{}, cluk{};
    std::array<float, 150> chpup{}, cmpup{}, catkup{}, cdefup{}, cagiup{}, cintup{}, clukup{};

    // Party status conditions (blocks of 20 per party slot)
    std::array<int, 100> cjoutai1{};
    std::array<int, 100> cjoutait{};
    std::array<float, 100> cjoutailv{};

    // Enemies of the running battle (by enemy slot 1..3)
    std::array<int, 5> eno{};
    std::array<float, 4> ehp{}, eatk{}, edef{}, eagi{}, eint{}, eluk{};
    std::array<float, 4> ehpup{}, eatkup{}, edefup{}, eagiup{}, eintup{}, elukup{};
    std::array<int, 70> ejoutai1{};
    std::array<int, 70> ejoutait{};
    std::array<float, 70> ejoutailv{};

    // Screen selection
    int menu = 0;
    std::string poptext;
    int selectb1 = 0;
    int selectb3 = 0;
    int selectb4 = 0;
    int page = 0;
    int page2 = 0;
    int page3 = 0;
    int wr = 0;
    std::string gtext;
    std::array<int, 120> gget{};
    int nen = 0;
    int storyon = 0;
    int storyl = 0;
    int spage = 0;
    int s1 = 0;
    int soubisell = 0;
    int musicon = 0;
    std::vector<AudioSrc> music = std::vector<AudioSrc>(10, 0);  // 1 field, 2 dungeon/victory, 3 battle
    std::string danjonname;
    int mise = 0;
    int dau = 0;
    std::string gtext2;
    int dan = 0;
    int danon = 0;
    int danlv = 0;

    // The other components of "mainc" and the heroine's; wired when the scene is built.
    charaste* cs = nullptr;
    data* dat = nullptr;
    text* tx = nullptr;
    mains* ms = nullptr;

    // Calls into the story, which ranks above the field that triggers it; wired by the scene assembly.
    StoryHooks hooks;
    // The start-up sequence, the frame tick and the GUI pass, wired by the scene assembly.
    void (*onStart)(main&) = nullptr;
    void (*onTick)(main&) = nullptr;
    void (*onPass)(main&) = nullptr;
    void start() override {
        if (onStart) onStart(*this);
    }
    void update() override {
        if (onTick) onTick(*this);
    }
    void onGui() override {
        if (onPass) onPass(*this);
    }

    // Pixel rectangle of a reference rectangle.
    platform::Rect R(float x, float y, float w, float h) const { return {x * sw, y * sh, w * sw, h * sh}; }
};

}  // namespace yoi
