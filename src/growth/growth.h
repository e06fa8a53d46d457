#pragma once
// Growth operations on the game record: statistics, equipment bonuses, spell card levels, the stores.
#include <cstdint>
#include <span>

namespace yoi::platform {
class Registry;
}

namespace yoi {

class main;
class charaste;

void ste2(main& m, int c);          // base statistics from level and boosts
void steup(main& m, int c, int p);  // bonus parts from the party's spell cards (p: party slot)
void steup2(main& m, int c);        // the party-wide bonuses of one character's cards
void ssteup(main& m, int l, int i, int k);
void soubisteup(main& m, int c);  // equipment bonuses of character c
void specalv(main& m);            // every spell card's cost and power from its level
void getitem2(main& m, int n);    // put equipment n into the first free inventory slot
void getitem3(main& m, int g);    // a random piece of rarity group g
// True when the statistics rules read spell s as a passive (own or party bonus, slayer, synergy).
bool passiveSpell(int s);
void reflectGrowth(main& m, platform::Registry& r);

// Town counters and the item shop. Each returns what it did; a counter the player cannot afford does nothing.
inline constexpr float kDangoPrice = 2000;  // either dango at the stall
inline constexpr float kDowsingPrice = 3000;
inline constexpr float kFortunePrice = 1000;  // one fortune slip
inline constexpr int kMushroom = 11;          // the magic mushroom, the item shop's currency
inline constexpr int kMushroomPrice = 10;     // mushrooms per item; offered only with more than this
bool dangobuy(main& m, int n);                // dango n (4 strawberry, 5 berry-berry) for money
int dowsing(main& m);                         // pays, draws a group and an item; the item found (0: not paid)
struct ItemRange {
    int lo, hi;
};
std::span<const ItemRange> dowsingGroups();  // one drawn evenly, then an item of it evenly
int omikuji(main& m);                        // pays, draws a fortune; its story 901..906 (0: not paid)
bool kinokoshop(const main& m);              // enough mushrooms for an item at the shop
bool kinokobuy(main& m, int n);              // item n (1..3) for mushrooms

// The forge: enhancement and sale of stored equipment (inventory slot q).
int soubibonus(const charaste& cs, int d, int lv);  // bonus in percent of piece d at level lv
int kyoukahi(const main& m, int q);                 // enhancement price of the piece in slot q
int soubine(const main& m, int q);                  // selling price of the piece in slot q
int kyoukaritu(int lv);                             // success chance in percent at level lv
void soubipick(main& m, int q);                     // a click on slot q: the piece, then its material
bool kyouka(main& m);                               // enhance the picked piece with the picked material
int soubisellsum(const main& m);                    // selling price of the whole store
void sellone(main& m);                              // sell the picked piece
void sellall(main& m);                              // sell the whole store for `soubisell`
void reflectTown(main& m, platform::Registry& r);

// The menu screens' rules (gacha.cpp, items.cpp, levels.cpp, equip_store.cpp).
inline constexpr int kGatyaBanners = 17;          // banners 0..16
inline constexpr int kConsumables = 5;            // items 1..5 are used from the item screen
inline constexpr int kSpecaMaxLv = 9999999;       // a spell card is raised only while at or below this
inline constexpr int kSoubiSlots = 100;           // equipment store slots 1..100; full when 100 is taken
bool gatyarange(int gno, int& first, int& last);  // banner gno's block of characters; false outside 0..16
void gatya(main& m, int gno);                     // one draw on banner gno: a boost and its name on the notice
bool itemuse(main& m, int n, int p);  // consumable n on party slot p; false (nothing spent) when it cannot apply
int clvint(const main& m, int c);     // clv1 + clv2 * 999999999, wrapping
void clvset(main& m, int c);          // clv[c] from the two counters
void lvcatchup(main& m);              // one level per party member whose experience covers it
bool lvfromexp(main& m, int c);       // one level (and a point) for character c's experience, if it covers it
std::int64_t lvupprice(const main& m, int s);  // money for one level, in 64 bits
bool lvupoffered(const main& m, int s);        // the price fits 32 bits and the money covers it
bool lvupbuy(main& m, int s);                  // buys one level when it is offered
bool specaup(main& m, int s, int n);           // spell card n of s up one level for one point
bool specaup10(main& m, int s, int n);         // up ten for ten points, only with more than ten held
void spreset(main& m, int s);                  // every card of s to level 1, points back to level - 1
int soubiout(main& m, int k);                  // worn piece k into the first empty store slot; that slot, or 0
void soubiin(main& m, int k, int q);           // store slot q onto equip index k
void soubisute(main& m, int q);                // discards store slot q
void soubisort(main& m);                       // the store by rarity, highest first
void reflectMenuRules(main& m, platform::Registry& r);

}  // namespace yoi
