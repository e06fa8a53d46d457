#pragma once
// Battle operations on the game record: set-up, command lists, actions, spell cards, conditions, spoils.
namespace yoi::platform {
class Registry;
}

namespace yoi {

class main;
class charaste;

void enemyon(charaste& cs, int k);          // line-up and level of a random encounter of area k
int towerlevel(const main& m);              // the enemies' level on the tower floor reached
void enemyon2(charaste& cs, int k, int p);  // line-up of a scripted battle (story k, quest p)
void mset(main& m);                         // the party's command lists
bool enemyon(main& m);                      // open a random encounter on a dungeon floor; false if none opened
void enemyon2(main& m);                     // open the scripted battle set up in `eno`
void esteup(main& m);                       // the party's passive debuffs on the enemies
void battlestart(main& m, int i);           // party slot i acts
void ebattlestart(main& m, int i);          // enemy slot i acts
void eact(main& m, int k, int i);           // enemy slot i's ordinary attack on party slot k
void eact2(main& m, int k, int i);          // one hit of enemy slot i's barrage on party slot k
void spellon(main& m, int n, int i);        // spell card n cast by party slot i
void cjoutai(main& m, int p);               // party slot p's conditions added to its member's bonus parts
void ejoutai(main& m, int e);               // enemy slot e's conditions added to the slot's bonus parts
void cjoutaidame(main& m, int p);           // one damage-over-time tick of party slot p's conditions
void ejoutaidame(main& m, int e);           // one damage-over-time tick of enemy slot e's conditions
// Party slot p tries to curse enemy slot e with curse x (code 100 + x) at entry l (1..19) of e's block,
// against e's resistance; b = 1 renews an entry already holding it, b = 2 fills a free one; h is the
// casting card's power, the entry's strength.
void joutaihuyo(main& m, int p, int e, int x, int b, int l, float h);
// Enemy slot e tries to curse party slot p with curse x at entry l of p's block (4 turns); b is not used.
void ejoutaihuyo(main& m, int p, int e, int x, int b, int l);
void espellon(main& m, int k, int i, int u);  // enemy slot i's spell on party slot k; u = 2: its second action
void getitemive2(main& m);                    // item spoils of a victory
void battlewin(main& m);                      // the victory: money, experience, level-ups, tower flag, spoils
void battlelose(main& m);                     // the defeat: its text, conditions cleared, party rebuilt
void battleclear(main& m);                    // the party's conditions cleared and its members rebuilt
// The order of a battle's steps, as the battle screen and the simulator both play it.
enum class BattleStep { Acting, Commands, Won, Lost };  // after a step: more actors, a new cycle, the end
void battlecommit(main& m);  // "行動決定": party rebuilt, passives, enemy conditions, first actor
// One step of the log: the next actor, or the end of the cycle. `afterWin` runs between the victory's
// pay-out and the party's clean-up (the screen's map move).
BattleStep battlestep(main& m, void (*afterWin)(main&) = nullptr);
void battleremove(main& m);  // the closing click: figures and background gone, heroine free
// The training booth: a paid practice battle at the leader's level.
int traininglevel(const main& m);    // the leader's level, 1..999999
float trainingprice(const main& m);  // 4,000 per level
bool trainingready(const main& m);   // affordable, no battle shown, someone in the party can fight
bool trainingon(main& m);            // pays and opens the battle (`battleon` = battles::kTraining)
void reflectBattle(main& m, platform::Registry& r);

}  // namespace yoi
