#pragma once
// `main`: the one game-state record of the game scene. Plain public fields, read and written directly by
// every other component. How to read its short names (`c…`, `e…`, `…up`, joutai, soubi): docs/GLOSSARY.md.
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
    float width = 960;      // reference width of the screen frame, 960
    float height = 540;     // reference height, 540
    float aspect = 1;       // sw / sh measured at start-up
    float sw = 1;           // horizontal scale: screen pixels per reference unit
    float sh = 1;           // vertical scale
    GuiStyle buttonStyle;   // panels and pop-ups
    GuiStyle buttonStyle2;  // ordinary buttons
    GuiStyle buttonStyle3;  // pictures and invisible hit areas
    float buttonsize = 20;  // font size; 20 by default, multiplied by sw once at start-up
    std::vector<Texture> jtexture = std::vector<Texture>(130, 0);  // condition icons by code
    std::vector<Texture> ztexture = std::vector<Texture>(40, 0);   // attribute icons 1..5, kind icons 10+kind
    std::array<Texture, 241> itemtexture{};                        // item icon by item id

    // World objects and effects
    std::vector<Obj> mapobj = std::vector<Obj>(301, 0);  // map templates by number; [0] = shown instance
    Obj vorelobj = 0;                                    // the heroine
    std::array<Obj, 9> mbattlebg{};                      // [1] battle bg template, [0] its instance,
                                                         // [5] backdrop instance, [6..8] backdrop templates
    // particle effects: element 0 is played on the party's attacks, element 5 on the enemies' actions
    std::vector<Effect> m_particleSystem = std::vector<Effect>(30, 0);
    // by spell id: index into m_particleSystem of the effect played when the spell is cast, 0 for none
    std::array<int, 900> c_particleSystem{};

    // Party and wallet
    // party: mno[p] = character id in party slot p (1..5), 0 = empty; entries 6..9 stay 0 (saved)
    std::array<int, 10> mno{};
    std::array<int, 200> mplas{};  // by character: boost count, +1 for every gacha draw of that character
    float money = 0;               // funds, shown as 資金 (saved)
    int coin = 0;                  // coins, shown as コイン; the gacha's currency (saved)

    // Location and dungeon
    int mapno = 1;  // current map number: 1 the home base that the return buttons lead to, up to 100 towns and fields
    // floors walked in the current dungeon; 0 on maps up to 100; random encounters need it above 0 (saved)
    int danjon = 0;

    // Battle state
    int battleon = 0;        // 1 while a battle is shown, else 0
    int battleno = 0;        // actor number (see index spaces)
    int bmark = 1;           // targeted enemy slot 1..3
    int turn = 0;            // 0 command phase, 1 actions under way, 10 battle over (result shown, next click closes)
    std::string battletext;  // text of the current action, shown in the battle text box
    int btrigger = 0;        // set to 1 when the commands of a battle cycle are committed; nothing reads it
    int ctrigger = 0;        // 1 while the spell-card cut-in runs
    float time = 0;          // frame counter of the cut-in
    int timer = 0;  // horizontal offset of the cut-in portrait; the portrait is drawn at x = (timer − 150)·sw

    // Quests and story
    int queno = 0;                    // story number of the last accepted quest; quest-specific encounters, drops
    std::array<int, 200> questc{};    // by quest number; saved and loaded, no other behaviour attached
    std::array<int, 200> dquestc{};   // by quest number: 1 = cleared today; all reset to 0 every day (saved)
    std::array<int, 200> dquestlv{};  // by quest number: quest level, +1 per clear
    int dquestno = 0;                 // board number of the quest board on show: 0 none
    float getexp = 0;  // reward pool of the running battle: set to 0 at encounter, each defeated enemy adds to it
    // by quest number: progress counter, set by the spoils of the quest's battle and by dungeon floor
    // milestones; not saved, 0 at every start
    std::array<int, 200> dquestct{};

    // Battle commands
    // by party slot: index n of the chosen command in mact[p·10+n]; 0 attack, 1 defend, 2 evade, 3..6 spell cards
    std::array<int, 6> mactno{};
    std::array<std::string, 60> mact{};  // command captions, ten per party slot

    // Character progress
    std::array<float, 150> clv{};  // level used by all formulas: clv1 + clv2·999999999
    std::array<int, 200> clv1{};   // level (saved)
    std::array<int, 200> clv2{};   // level high part; only loaded and saved, never changed by play (saved)
    std::array<float, 200> csp{};  // unspent spell points (SP); +1 per level gained (saved)
    // experience toward the next level; a level is gained when cexp ≥ clv1·10, which subtracts clv1·10 (saved)
    std::array<float, 200> cexp{};
    std::array<int, 1000> cspecalv{};  // by spell id: spell card level, 1 = base (saved)
    std::array<float, 900> skillmp{};  // by spell id: MP cost at the current spell level
    std::array<float, 900> skillap{};  // by spell id: power at the current spell level

    // Stores
    std::array<int, 241> itemno{};  // by item id: count held (saved)
    // by inventory slot 1..100: equipment id, 0 = empty; the store counts as full when slot 100 is occupied (saved)
    std::array<int, 200> soubino{};
    // by inventory slot: enhancement level, 1 = unenhanced; screens show level minus 1 after a plus sign (saved)
    std::array<int, 200> soubilv{};
    std::array<int, 1000> csoubi{};    // by equip index: equipment id worn in that slot, 0 = none (saved)
    std::array<int, 1000> csoubilv{};  // by equip index: enhancement level of the worn piece (saved)

    // Character statistics: base parts, current HP/MP, bonus parts
    std::array<float, 150> chp{};   // base HP by character (level, boosts, definition)
    std::array<float, 200> cnhp{};  // current HP without the bonus: the live HP is cnhp + chpup (saved)
    std::array<float, 150> cmp{};   // base MP
    std::array<float, 200> cnmp{};  // current MP without the bonus (saved)
    std::array<float, 150> catk{}, cdef{}, cagi{}, cint{}, cluk{};  // base attack .. luck
    // bonus parts from spell cards, the party and equipment
    std::array<float, 150> chpup{}, cmpup{}, catkup{}, cdefup{}, cagiup{}, cintup{}, clukup{};

    // Party status conditions (blocks of 20 per party slot)
    std::array<int, 100> cjoutai1{};     // condition code of the entry, 0 = free
    std::array<int, 100> cjoutait{};     // turns left
    std::array<float, 100> cjoutailv{};  // strength

    // Enemies of the running battle (by enemy slot 1..3)
    std::array<int, 5> eno{};  // by enemy slot 1..3: enemy id, 0 = empty or defeated
    std::array<float, 4> ehp{}, eatk{}, edef{}, eagi{}, eint{}, eluk{};  // scaled base values by slot
    std::array<float, 4> ehpup{}, eatkup{}, edefup{}, eagiup{}, eintup{},
        elukup{};                       // bonus parts (damage lowers ehpup)
    std::array<int, 70> ejoutai1{};     // condition code by status entry of the enemy block, 0 = free
    std::array<int, 70> ejoutait{};     // turns left
    std::array<float, 70> ejoutailv{};  // strength

    // Screen selection
    int menu = 0;         // current screen: the values of menus:: in core/ids.h
    std::string poptext;  // the one-line notice shown by the current screen; empty when none
    int selectb1 = 0;     // selected character id (item id on the item screen)
    int selectb3 = 0;     // selected inventory slot (equipment screens)
    int selectb4 = 0;     // inventory slot chosen as enhancement material
    // pager of the character grid (20 per page), the item grid (40 per page) and the gacha banner (0..16)
    int page = 0;
    int page2 = 0;      // tab or sub-page: 0 status, 1 spell cards, 2 equipment on the formation screen
    int page3 = 0;      // pager of the equipment store (20 slots per page)
    int wr = 0;         // enhancement success chance in percent for the selected piece: max(10, 100 − soubilv)
    std::string gtext;  // caption of the gacha banner on show
    // scratch list of the equipment ids of one rarity, rebuilt by every equipment prize draw
    std::array<int, 120> gget{};
    int nen = 0;      // 1 when today's rewarded-video coins have been paid, else 0
    int storyon = 0;  // story state: 0 none; 1 a help page is open; 2 or more: number of the story script being played
    int storyl = 0;   // story number offered by the field's story button; 0 none; 11 on map 1
    int spage = 0;    // current page of the running story
    int s1 = 0;       // character id of the left portrait of the running story
    int soubisell = 0;  // total sale price of all stored equipment, for the sell-all confirmation
    int musicon = 0;    // 0 music plays, 1 music off (key "qvkkbgm")
    std::vector<AudioSrc> music = std::vector<AudioSrc>(10, 0);  // 1 field, 2 dungeon/victory, 3 battle
    std::string danjonname;  // dungeon name shown before the floor number on the return button
    int mise = 0;        // town facility open: 0 none; 880 dumpling shop, 881 training, 882 dowsing, 900 fortune slips
    int dau = 0;         // item id of the last dowsing prize
    std::string gtext2;  // second caption line of the gacha banner
    int dan = 0;         // tower floor 0..6 (key "qvdrdan1")
    // tower state: 0 ready to challenge, 1 floor won and reward waiting, 2 reward taken (key "qvdrdan2")
    int danon = 0;
    int danlv = 0;      // tower lap, shown as lap+1 (key "qvdrdan3")
    int levelhint = 0;  // the defeat screen's advice to level up: 0 not yet, 1 showing, 2 given (not saved)

    // Fields the record carries without any behaviour attached (kept so the record is whole): no rule,
    // screen or save reads or writes them; the driver shows each as main.NAME.
    float hosei = 0;                                              // a correction factor; always 0
    std::vector<Texture> btexture = std::vector<Texture>(10, 0);  // ten texture slots; never loaded or drawn
    int encount = 0;                                              // the step counter lives in mains
    float time2 = 0;                                              // a second timer; never advanced
    std::array<int, 10> st{};                                     // ten spare integers; always 0
    int pcount = 0;                                               // a spare counter of the screens; always 0
    int selectb2 = 0;               // a second selection no screen makes (selectb1, selectb3 and selectb4 are used)
    int page4 = 0;                  // a fourth pager no screen has (page, page2 and page3 are used)
    std::array<int, 10> gatyano{};  // ten banner slots; the banner shown is `page`
    int musicno = 0;                // a tune number; the tunes are started by musicons(k)
    int VRLV = 0;                   // a training level; the booth's level comes from traininglevel()
    float tes = 0;                  // a spare value; always 0

    // The other components of "mainc" and the heroine's; wired when the scene is built.
    charaste* cs = nullptr;  // the definition tables
    data* dat = nullptr;     // the save
    text* tx = nullptr;      // story, quest and help pages
    mains* ms = nullptr;     // the heroine

    // Calls into the story, which ranks above the field that triggers it; wired by the scene assembly.
    StoryHooks hooks;
    // The start-up sequence, the frame tick and the GUI pass, wired by the scene assembly.
    void (*onStart)(main&) = nullptr;  // the start-up sequence
    void (*onTick)(main&) = nullptr;   // the frame tick (the cut-in)
    void (*onPass)(main&) = nullptr;   // the GUI pass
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
