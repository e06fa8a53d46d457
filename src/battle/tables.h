/*
 * Holds the battle rules as constant tables and turns the id lists, during compilation, into one
 * rule per party card and per enemy spell. An id may stand in several lists: buildCards and
 * buildESpells set one bit for each and store the codes and particle indices that go with it. The
 * static_asserts check that the rows can be folded without losing a code. Run-time code then reads
 * kCards, kESpells and kActsTwice through cardRule, espellRule and actsTwice, which also handle
 * ids outside the tables. Area, quest level, regeneration, spoil and milestone rows are not folded
 * and stay plain tables.
 */
#pragma once
// The id lists that decide what a battle action does. Each list is written once and folded at compile time
// into per-id lookups that the rules consult.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/invariant.h"

namespace yoi::battle {

// Also the size of kCards and of the counting arrays below, so index 0 exists but stands for no
// card.
inline constexpr int kSpellIds = 900;   // party spell ids 1..899
inline constexpr int kEnemyIds = 360;   // enemy ids
inline constexpr int kESpellIds = 300;  // enemy spell ids

// ---------------------------------------------------------------------------------------------------------
// Encounter set-up

// Random encounters on a dungeon floor (field's `enc`): each step counts one; past kEncounterSteps a roll
// of 0..99 above kEncounterRoll opens a battle (39 in 100), and a roll that does not sets the count back
// to kEncounterRetry, so the next roll comes kEncounterSteps - kEncounterRetry steps later.
inline constexpr int kEncounterSteps = 400;
inline constexpr int kEncounterRetry = 250;
inline constexpr int kEncounterRoll = 60;

// In kAreas only Plus80 and OpenPool rows carry a non-zero add or perDanjon; the other kinds leave
// both at 0.
enum class AreaLevel : std::uint8_t { None, QuestLv, Plus80, OpenPool, Tower };

struct AreaRow {
    int lo, hi;  // area numbers, both included
    int base;    // first enemy id of the line-up
    AreaLevel kind;
    int add;        // level bonus before the +80
    int perDanjon;  // bonus per floor walked
};

// The ranges do not overlap, so the order of the rows does not decide a lookup; the Tower row
// stands last although its numbers are lower. Numbers between the ranges, such as 205..212, have
// no row. OpenPool and Tower have base 0, which enemyPresent counts as an empty slot and not as an
// enemy.
inline constexpr AreaRow kAreas[] = {
    {101, 104, 23, AreaLevel::None, 0, 0},          {105, 116, 47, AreaLevel::None, 0, 0},
    {117, 120, 59, AreaLevel::None, 0, 0},          {121, 124, 11, AreaLevel::None, 0, 0},
    {125, 128, 47, AreaLevel::None, 0, 0},          {129, 132, 59, AreaLevel::None, 0, 0},
    {133, 140, 71, AreaLevel::None, 0, 0},          {141, 148, 83, AreaLevel::None, 0, 0},
    {149, 152, 47, AreaLevel::None, 0, 0},          {153, 156, 59, AreaLevel::None, 0, 0},
    {157, 160, 83, AreaLevel::None, 0, 0},          {201, 204, 11, AreaLevel::None, 0, 0},
    {213, 216, 35, AreaLevel::None, 0, 0},          {225, 228, 39, AreaLevel::QuestLv, 0, 0},
    {240, 243, 302, AreaLevel::Plus80, 0, 0},       {244, 247, 305, AreaLevel::Plus80, 0, 0},
    {248, 251, 309, AreaLevel::Plus80, 0, 0},       {252, 255, 313, AreaLevel::Plus80, 0, 0},
    {256, 259, 317, AreaLevel::Plus80, 0, 0},       {260, 263, 321, AreaLevel::Plus80, 850, 0},
    {264, 267, 325, AreaLevel::Plus80, 380, 0},     {268, 271, 329, AreaLevel::Plus80, 400, 0},
    {272, 275, 333, AreaLevel::Plus80, 4000, 10},   {276, 279, 337, AreaLevel::Plus80, 3700, 10},
    {280, 283, 341, AreaLevel::Plus80, 6500, 20},   {284, 287, 345, AreaLevel::Plus80, 14000, 20},
    {288, 291, 349, AreaLevel::Plus80, 45000, 100}, {292, 295, 0, AreaLevel::OpenPool, 95000, 100},
    {180, 190, 0, AreaLevel::Tower, 0, 0},
};

// Quest level bonus of a scripted battle, by quest number.
struct QuestLevelRow {
    // Both ends belong to the row: 181..183 is followed directly by 184..189.
    int lo, hi;
    int add;
    int perLevel;  // times dquestlv[p]
};
inline constexpr QuestLevelRow kQuestLevels[] = {
    {190, 192, 90000, 100}, {184, 189, 49000, 10}, {181, 183, 29000, 10}, {178, 180, 14000, 10},
    {166, 177, 9000, 10},   {142, 144, 250, 0},    {136, 138, 400, 0},
};

// Passive debuffs of the party's spells on every enemy slot.
namespace debuff {
inline constexpr int kSpiritsFolk[] = {5, 246};                    // 0.03 all five on fairies and youkai
inline constexpr int kNotDivine[] = {543};                         // 0.02 all five unless divine
// Card 521 is here and in kAttr4, so it holds both bits: 0.02 on enemies of other attributes and
// 0.03 on those of attribute 4.
inline constexpr int kNotAttr4[] = {521};                          // 0.02 all five unless attribute 4
inline constexpr int kAttr4[] = {233, 329, 521};                   // 0.03 all five on attribute 4
inline constexpr int kAllFive[] = {300, 318, 390, 418, 588, 612};  // 0.01 all five
// This list and the four below each concern a single statistic, unlike the five above, which lower
// all five at once.
inline constexpr int kAtk[] = {28, 72, 89, 136, 216, 252, 273, 328, 336, 346, 443, 568, 576, 611, 629, 664};
inline constexpr int kDef[] = {101, 112, 138, 155, 203, 213, 227, 274, 281, 444,
                               575, 594, 599, 646, 654, 658, 666, 681, 712};
inline constexpr int kAgi[] = {29, 71, 118, 137, 186, 204, 228, 239, 262, 275, 282, 298, 366, 454, 540, 545};
inline constexpr int kInt[] = {70, 100, 192, 210, 461, 665};
inline constexpr int kLuk[] = {88, 226, 288, 580, 587};
}  // namespace debuff

// One bit per list of the debuff namespace, set by buildCards in CardRule::debuffs. The bits are
// separate from CardBit, so a card that is only a passive debuff has no cast effect. A new list
// needs its own bit within the 16 and a mark call in buildCards.
enum DebuffBit : std::uint16_t {
    kDebSpiritsFolk = 1 << 0,
    kDebNotDivine = 1 << 1,
    kDebNotAttr4 = 1 << 2,
    kDebAttr4 = 1 << 3,
    kDebAllFive = 1 << 4,
    kDebAtk = 1 << 5,
    kDebDef = 1 << 6,
    kDebAgi = 1 << 7,
    kDebInt = 1 << 8,
    kDebLuk = 1 << 9,
};

// ---------------------------------------------------------------------------------------------------------
// Party action

// Passive regeneration on every action of an able member.
struct RegenRow {
    // Each character has one row at most; a character who regenerates both HP and MP, such as 27,
    // names both spells in it.
    int chara;
    int hpSpell;  // 0 = none
    int mpSpell;  // 0 = none
    // 1 in every row but that of character 136, which has 3.
    int mpTimes;
};
inline constexpr RegenRow kRegen[] = {
    {10, 60, 0, 1},     {13, 76, 0, 1},     {21, 0, 125, 1},  {27, 162, 161, 1}, {28, 168, 0, 1},  {29, 174, 0, 1},
    {43, 258, 0, 1},    {52, 0, 311, 1},    {57, 0, 340, 1},  {59, 0, 352, 1},   {66, 395, 0, 1},  {67, 0, 402, 1},
    {70, 0, 419, 1},    {84, 504, 0, 1},    {108, 0, 647, 1}, {113, 677, 0, 1},  {116, 0, 702, 1}, {121, 0, 726, 1},
    {123, 738, 0, 1},   {124, 744, 0, 1},   {125, 750, 0, 1}, {128, 0, 767, 1},  {129, 773, 0, 1}, {136, 0, 814, 3},
    {144, 861, 862, 1}, {145, 868, 869, 1}, {146, 0, 875, 1},
};

// ---------------------------------------------------------------------------------------------------------
// Spell cards

namespace card {
// Being in one strike list does not exclude another. Card 514 is here and in kAllStrike, so
// spellon strikes the marked enemy first and then sweeps all three slots.
inline constexpr int kSingleStrike[] = {
    1,   9,   13,  15,  19,  25,  33,  37,  43,  49,  51,  56,  63,  68,  75,  81,  106, 111, 127, 139, 145, 151,
    152, 153, 157, 169, 178, 181, 193, 199, 200, 201, 205, 207, 223, 224, 225, 229, 235, 237, 243, 250, 253, 259,
    266, 271, 277, 284, 285, 290, 291, 296, 301, 308, 315, 332, 337, 339, 343, 357, 361, 362, 364, 376, 385, 392,
    393, 397, 403, 410, 416, 421, 433, 439, 440, 447, 452, 458, 463, 471, 477, 481, 483, 487, 493, 495, 501, 514,
    518, 524, 532, 544, 547, 554, 577, 579, 595, 601, 602, 603, 610, 614, 625, 632, 637, 645, 649, 656, 668, 673,
    679, 686, 692, 697, 727, 741, 745, 748, 752, 753, 765, 769, 775, 776, 794, 806, 812, 817, 829, 836, 855};
inline constexpr int kPiercing[] = {104, 110, 331, 643, 651, 685};
inline constexpr int kAttrStrike[] = {787, 788, 789, 790};
inline constexpr int kAllStrike[] = {
    4,   7,   20,  26,  38,  46,  57,  62,  67,  69,  74,  80,  85,  86,  91,  97,  99,  103, 109, 117, 124,
    128, 129, 133, 141, 154, 160, 163, 170, 171, 177, 183, 195, 208, 232, 242, 249, 255, 261, 267, 272, 292,
    297, 303, 309, 313, 321, 326, 327, 333, 338, 345, 351, 356, 363, 367, 373, 379, 381, 388, 399, 404, 409,
    417, 424, 429, 434, 441, 446, 453, 459, 475, 482, 489, 494, 505, 514, 517, 519, 525, 531, 543, 549, 555,
    574, 578, 597, 598, 616, 619, 626, 631, 633, 644, 652, 655, 657, 661, 669, 674, 680, 687, 693, 698, 704,
    711, 717, 724, 728, 733, 740, 746, 757, 759, 770, 777, 781, 793, 799, 807, 813, 818, 823, 830, 835, 860};
inline constexpr int kSpiritBurst[] = {10};
inline constexpr int kSpiritStrike[] = {691, 721};
// Most of these cards also strike, for instance 153 on one enemy and 381 on all. spellon handles
// the dispel after the strikes, so the blessing still counts while the damage is worked out.
inline constexpr int kDispel[] = {153, 224, 362, 381, 511, 571, 577, 649};
inline constexpr int kSelfHeal[] = {31, 166, 172, 248, 391, 411, 771};
inline constexpr int kPartyHeal[] = {21, 93, 158, 219, 344, 382, 500, 556, 566, 604, 699, 751, 800, 808, 859};

// Gives one status code to a group of ids. The rules keep codes in 8 bits, so a code has to fit
// there. The id lists only refer to their elements, which live as long as the row; that holds here
// because the rows are namespace-scope constants.
struct CodeRow {
    int code;
    std::initializer_list<int> ids;
};

// A card may stand in up to three rows and then places all of their codes. Cards 2 and 121 do so,
// and kSelfBlessingOrder fixes which code goes first.
inline constexpr CodeRow kSelfBlessing[] = {
    {1, {1, 4, 45, 165, 530, 632, 633, 637, 722, 795}},
    {2, {2, 50, 51, 121}},
    {3, {230, 297, 313, 703}},
    {6, {194, 361, 387, 427, 470, 758}},
    {8, {2, 27, 182, 493}},
    {9, {121}},
    {10, {319}},
    {11, {32, 61, 73, 98, 115, 164, 176, 236, 247, 265, 445, 499, 548, 627, 739}},
    {12, {8, 44, 241, 350, 488, 553, 715, 723, 819}},
    {13, {307, 314, 542, 716, 766, 772}},
    {14, {301, 302, 397}},
    {15, {428}},
    {16, {613, 614, 615, 620, 621, 622}},
};
// CardRule::partyCode holds one code, so an id may appear here only once; a static_assert below
// enforces it.
inline constexpr CodeRow kPartyBlessing[] = {
    {1, {140, 380, 572, 650, 729}},
    {6, {92, 217, 368, 436, 476, 565, 590, 735, 841, 865}},
    {7, {116, 218, 320, 435, 567, 589, 620}},
    {8, {146, 374, 621, 867}},
    {9, {622, 783}},
    {10, {147, 325, 375, 866}},
    {11, {469}},
    {13, {398, 675}},
};
// The code is the x handed to Cast::curse, which stores it in the enemy's block as 100 + x. Cards
// 512 and 586 stand in several rows and need an entry in kSingleCurseOrder.
inline constexpr CodeRow kSingleCurse[] = {
    // code = curse x
    {1, {3, 27, 55, 79, 122, 152, 159, 231, 289}},
    {2, {133, 512}},
    {3, {512, 541}},
    {6, {584, 586}},
    {11, {15, 357, 370, 376, 440, 471, 602}},
    {12, {25, 26, 68}},
    {13, {43, 46, 141, 169, 170, 410, 421, 518, 793, 794}},
    {14, {49, 326, 595, 601}},
    {15, {50, 296}},
    {16, {56, 237, 302, 393, 447, 603, 668, 745}},
    {17, {63, 111, 123, 157, 190, 201, 315, 332, 339, 483, 523, 748, 753, 764, 848}},
    {18, {128, 129, 160, 189, 392}},
    {19, {175, 259, 364, 477, 667, 697}},
    {20, {199, 205}},
    {21, {151}},
    {22, {223, 253, 284}},
    {23, {422, 586}},
    {24, {295}},
    {25, {337, 433, 434, 799}},
    {26, {423, 464, 763, 805, 832, 837, 847, 871}},
    {27, {873}},
    {28, {586}},
};
// Numbered like kSingleCurse, but CardRule::allCurse holds a single code, so each id may appear
// once.
inline constexpr CodeRow kAllCurse[] = {
    {1, {87, 825, 831, 854}},
    {2, {212, 451}},
    {3, {213, 457, 536, 734}},
    {4, {560}},
    {11, {14, 86, 135, 369, 662, 669, 710}},
    {12, {69}},
    {13, {280, 517, 782, 849}},
    {14, {67, 85, 535, 596, 608}},
    {16, {278, 747}},
    {18, {134, 188, 279, 356, 801, 824}},
    {19, {187, 260, 405, 607, 663, 826}},
    {20, {206}},
    {21, {211, 489, 506, 537, 559, 872}},
    {22, {254, 283}},
    {23, {349, 355, 465, 529, 573, 583, 609, 638, 709, 811}},
    {24, {358, 386}},
    {25, {338}},
    {26, {705}},
    {27, {507, 538, 561, 853}},
    {28, {585}},
};

// Strike extras of single cards.
enum class Block : std::uint8_t { Target, Caster };
// Codes are compared as the block stores them. In an enemy block a curse is found at 100 + x, so
// 120 is curse 20 of the lists above; the Caster rows name blessing codes such as 14 as they are.
struct TurnRaise {  // raise the attack by `per` for every turn left on entries of `code`
    int id;
    Block block;
    int code;
    float per;
};
// Card 207 against an enemy with 3 turns of code 120 left raises the attack by 3 x 0.1 = 0.3 of
// its base.
inline constexpr TurnRaise kSingleTurnRaise[] = {
    {207, Block::Target, 120, 0.1f}, {225, Block::Target, 122, 0.1f}, {285, Block::Target, 122, 0.1f}};
// Kept apart from the single-strike table because spellon applies these raises after the critical
// roll, and again for each enemy. The rows need no sorting, as rowOf scans them all.
inline constexpr TurnRaise kSweepTurnRaise[] = {{208, Block::Target, 120, 0.6f}, {255, Block::Target, 122, 0.6f},
                                                {505, Block::Target, 127, 0.6f}, {303, Block::Caster, 14, 0.4f},
                                                {399, Block::Caster, 14, 0.4f},  {429, Block::Caster, 15, 0.3f},
                                                {619, Block::Caster, 16, 0.4f}};
struct LuckRaise {  // raise by share x the luck ratio, at most 5
    int id;
    float share;
};
// A luck ratio of 2 gives 0.6 x 2 = 1.2, so the attack rises by 120 percent of its base.
inline constexpr LuckRaise kSingleLuckRaise[] = {{579, 0.6f}};
inline constexpr LuckRaise kSweepLuckRaise[] = {{578, 0.5f}};
inline constexpr int kGhostBane[] = {200, 752};   // raise by 2.0 against the race "霊"
inline constexpr int kSingleCritExtra[] = {343};  // a critical adds a further tenth
inline constexpr int kSweepCritExtra[] = {321};
// Both values are compared, so a card aimed at one attribute repeats it in a and b, as 788 does
// with 4.
struct AttrAim {  // attribute strike: raise by 0.5 against these attributes
    int id;
    int a, b;
};
inline constexpr AttrAim kAttrAim[] = {{787, 1, 3}, {788, 4, 4}, {789, 2, 2}, {790, 5, 5}};

// A plain scan, so the lists need no order; N comes from the array, and adding an id needs no
// other change.
template <std::size_t N>
constexpr bool among(const int (&ids)[N], int n) {
    for (int id : ids)
        if (id == n) return true;
    return false;
}
// Returns the first row with this id, so a second row for the same card in one table would be
// ignored. Null means the card has no such extra; perTurn and luckRaise accept that and do
// nothing.
template <class Row, std::size_t N>
constexpr const Row* rowOf(const Row (&rows)[N], int n) {
    for (const Row& r : rows)
        if (r.id == n) return &r;
    return nullptr;
}

// Cards that take several codes of one list, in the order they are placed.
struct Ordered {
    // Has to be a card that the matching CodeRow table lists, with the same codes, because reorder
    // overwrites what the rows gave.
    int id;
    std::array<int, 3> codes;  // 0 ends the list
};
// The rows alone would give card 2 the codes 2 and then 8; this puts 8 first. Order matters in a
// nearly full block: with one free entry and neither code present, only the first is placed.
inline constexpr Ordered kSelfBlessingOrder[] = {{2, {8, 2, 0}}, {121, {9, 2, 0}}};
// Card 586 uses all three places, so it has no ending 0.
inline constexpr Ordered kSingleCurseOrder[] = {{512, {3, 2, 0}}, {586, {23, 28, 6}}};
}  // namespace card

// One bit per card list. spellon tests them in this same order, but the sequence of effects comes
// from its if blocks, so renumbering a bit would not move an effect. 13 of the 16 bits of
// CardRule::lists are in use.
enum CardBit : std::uint16_t {
    kCardSingle = 1 << 0,
    kCardPiercing = 1 << 1,
    kCardAttr = 1 << 2,
    kCardAll = 1 << 3,
    kCardBurst = 1 << 4,
    kCardSpiritStrike = 1 << 5,
    kCardSelfBless = 1 << 6,
    kCardPartyBless = 1 << 7,
    kCardCurse = 1 << 8,
    kCardDispel = 1 << 9,
    kCardAllCurse = 1 << 10,
    kCardSelfHeal = 1 << 11,
    kCardPartyHeal = 1 << 12,
};

// Everything known about one card id, filled by buildCards. The default value has no bits and no
// codes, and is what cardRule returns for an id outside the table, so such a card does nothing.
struct CardRule {
    std::uint16_t lists = 0;
    std::uint16_t debuffs = 0;                // DebuffBit: the card as a passive of slots 1..5
    std::array<std::uint8_t, 3> selfCodes{};  // 0 ends
    std::uint8_t partyCode = 0;
    std::array<std::uint8_t, 3> curses{};  // curse x, 0 ends
    std::uint8_t allCurse = 0;
};

// ---------------------------------------------------------------------------------------------------------
// Enemy turn and enemy spells

struct IdRange {
    // Both ends are included, so a single id is written with lo equal to hi.
    int lo, hi;
};
// Enemies that act twice, as ranges of enemy ids. buildDoubleAction spreads them into one flag per
// id, and every hi has to stay below kEnemyIds.
inline constexpr IdRange kDoubleAction[] = {
    {119, 121}, {128, 130}, {146, 148}, {155, 157}, {161, 166}, {173, 175}, {182, 184}, {191, 193}, {200, 202},
    {209, 211}, {218, 220}, {224, 229}, {233, 238}, {243, 247}, {251, 256}, {267, 267}, {270, 270}, {273, 273},
    {276, 276}, {279, 279}, {281, 281}, {283, 283}, {288, 288}, {290, 291}, {293, 301},
};

namespace espell {
// A list of ids with the particle index it sets: `fx` for the ids of `special`, else `otherwise`.
struct FxRow {
    int fx;
    std::initializer_list<int> ids;
};
// An id in special counts only if it is also in ids, because fxList walks ids and merely looks the
// exceptions up.
struct FxList {
    std::initializer_list<int> ids;
    std::initializer_list<FxRow> special;
    int otherwise;  // -1 leaves the index as it was
};

// Spell 4 has no special row and gets 3, while 126 gets 13 and 151 gets 16.
inline constexpr FxList kStrike30 = {{4, 9, 126, 128, 132, 133, 138, 151, 168, 171, 181, 186, 191, 238, 244},
                                     {{13, {126, 132}}, {6, {128, 133}}, {16, {151}}, {17, {168}}},
                                     3};
// Spell 169 sets 16; 242 and 253 get -1 and so keep the index that was there.
inline constexpr FxList kDirectHit = {{169, 242, 253}, {{16, {169}}}, -1};
inline constexpr FxList kStrike60 = {
    {106, 108, 109, 110, 111, 124, 135, 148, 153, 158, 184, 185, 195,
     198, 202, 210, 213, 214, 217, 219, 223, 229, 240, 249, 256, 261},
    {{3, {106}}, {13, {108}}, {17, {109, 111}}, {16, {110, 135}}, {10, {124}}, {2, {148}}, {14, {153, 158}}},
    25};
// An id may sit in a barrage and in a curse list as well: 102 is here and in kPartyCurse. Each
// list has its own particle slot in the rule, so neither index replaces the other.
inline constexpr FxList kBarrage = {
    {2, 102, 119, 131, 137, 144, 161, 166, 192, 193, 196, 230, 233, 237, 251, 252, 257, 259},
    {{16, {131, 137}}, {19, {102}}, {20, {144}}},
    15};
inline constexpr FxList kBarrage20 = {{120, 121, 122, 140, 150, 152, 154, 174, 175, 178, 220, 232, 239, 248, 250, 255},
                                      {{20, {120, 121, 122, 152}}, {23, {154}}, {25, {150}}},
                                      21};
inline constexpr FxList kBarrage40 = {
    {8,   12,  101, 107, 113, 115, 123, 130, 134, 142, 146, 149, 157, 160, 167, 172,
     173, 177, 182, 204, 207, 208, 209, 216, 221, 222, 225, 231, 241, 265, 270},
    {{14, {8, 101, 115, 142}}, {10, {107}}, {18, {113}}, {8, {123}}, {23, {130, 134, 157}}, {7, {167}}},
    9};
// Particle index of the single-member curse (its ids come from kMemberCurse).
inline constexpr FxRow kMemberCurseFx[] = {{17, {13, 126, 128, 132, 133}}, {12, {3, 114, 187, 227}}, {18, {5}}};
// Used for a member curse without a row above, such as spell 107.
inline constexpr int kMemberCurseFxOtherwise = 25;
inline constexpr int kPartyCurseFx = 11;

// This list and kHeal hold bare ids. buildESpells only sets their flags, so their particle slots
// stay at -1.
inline constexpr int kDispelParty[] = {186, 226, 258};
inline constexpr int kHeal[] = {103, 118, 141, 155, 162, 164, 211, 214};

// Uses the row type of the cards, but the ids are enemy spells below kESpellIds. Unlike a card's
// own blessing, a spell takes one code here, so each id may appear once and no order table is
// needed.
inline constexpr card::CodeRow kSelfBlessing[] = {
    {7, {11}}, {2, {105}}, {11, {112, 201, 254}}, {12, {116}}, {6, {125, 206}}, {13, {159}}, {1, {228, 262}},
};
inline constexpr card::CodeRow kGroupBlessing[] = {
    {11, {129, 136, 189, 203, 247}},
    {10, {139}},
    {7, {143, 165, 235}},
    {13, {180, 211, 224}},
    {6, {190, 236, 243}},
    {8, {205}},
    {1, {260, 264}},
    {12, {269}},
};
// Code 0 is a real row, for spell 127, which is why ESpellRule marks a missing curse with -1 and
// not with 0.
inline constexpr card::CodeRow kMemberCurse[] = {
    // code = curse s
    {0, {127}},
    {1, {3, 227}},
    {11, {107}},
    {13, {106, 115, 142}},
    {15, {114}},
    {16, {5}},
    {17, {13, 109, 111, 126, 128, 132, 133, 151, 168, 181, 223, 268}},
    {18, {1, 210}},
    {19, {191, 246}},
    {21, {138}},
    {26, {267}},
    {28, {187}},
};
// Spells such as 161 and 166 are also in kBarrage; both flags are then set and both effects apply.
inline constexpr card::CodeRow kPartyCurse[] = {
    {1, {6, 170, 176, 188, 194, 218, 234, 245}},
    {2, {117}},
    {11, {104, 163, 197}},
    {12, {102}},
    {13, {200}},
    {14, {10}},
    {18, {7, 198, 263}},
    {19, {145, 179, 183, 266}},
    {21, {156}},
    {26, {161, 166}},
};
}  // namespace espell

// The effect lists of an enemy spell, in the order they apply. A list's flag and its particle slot are both
// indexed by this enum, so the two cannot drift apart; a bare list number does not compile.
enum class ESpellList : std::uint8_t {
    Strike30,
    DirectHit,
    Strike60,
    SelfBless,
    DispelParty,
    GroupBless,
    Heal,
    Barrage,
    Barrage20,
    Barrage40,
    MemberCurse,
    // Has to stay last, since kESpellLists is counted from it.
    PartyCurse,
};
// The last enumerator is 11, so there are 12 lists. A list added before PartyCurse raises this by
// itself.
inline constexpr std::size_t kESpellLists = std::size_t(ESpellList::PartyCurse) + 1;

// Something per effect list, indexed only by ESpellList.
template <class T>
struct PerESpellList {
    // The element type has to be default-constructible; the braces zero plain numbers unless the
    // owner supplies values, as ESpellRule::fx does.
    std::array<T, kESpellLists> v{};
    constexpr T& operator[](ESpellList l) { return v[std::size_t(l)]; }
    constexpr const T& operator[](ESpellList l) const { return v[std::size_t(l)]; }
};

// Everything known about one enemy spell. The flags say which effects apply, and a code or curse
// field means something only when its flag is set.
struct ESpellRule {
    std::uint16_t lists = 0;                                                          // bit 1 << ESpellList
    // The values are written out one by one. If a list is added, this row needs another -1,
    // because elements left out of the braces start at 0, which would be a particle index and not
    // "unchanged".
    PerESpellList<std::int8_t> fx{{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};  // -1 = unchanged
    std::uint8_t selfCode = 0;
    std::uint8_t groupCode = 0;
    std::int8_t memberCurse = -1;  // curse s, -1 = none (0 is the curse that does nothing)
    std::int8_t partyCurse = -1;

    constexpr bool has(ESpellList l) const { return lists & (1u << unsigned(l)); }
    // The or is computed as an unsigned int, so it is cast back to the 16 bits of lists.
    constexpr void add(ESpellList l) { lists = std::uint16_t(lists | (1u << unsigned(l))); }
};
static_assert(kESpellLists <= 16, "the list flags fit ESpellRule::lists");
// Compares bytes with lists, which works because a slot is one byte; it does not check the
// starting values.
static_assert(sizeof(ESpellRule::fx.v) == kESpellLists, "one particle slot per list");

// ---------------------------------------------------------------------------------------------------------
// Battle spoils

struct SpoilRow {
    // Rows are tried from the top and the first match wins, so a row with queno -1 would hide any
    // later row of the same map.
    int map;
    int queno;  // -1 = any
    // At least 1, since getitemive2 uses 0 for "nothing found".
    int item;
};
// Map 19 with quest number 1029 gives item 40. A map that is listed only with other quest numbers
// gives nothing.
inline constexpr SpoilRow kSpoils[] = {
    {5, 1007, 13},  {5, 1008, 14},  {5, 1009, 15},  {7, -1, 24},     {8, -1, 18},     {16, -1, 22},    {17, -1, 23},
    {18, 1020, 25}, {18, 1021, 26}, {18, 1022, 27}, {19, 1023, 28},  {19, 1024, 29},  {19, 1025, 30},  {19, 1029, 40},
    {19, 1030, 41}, {19, 1031, 42}, {20, 1032, 43}, {20, 1033, 44},  {20, 1034, 45},  {21, 1040, 61},  {21, 1041, 62},
    {21, 1042, 63}, {25, 1045, 70}, {25, 1046, 71}, {25, 1047, 72},  {28, 1062, 100}, {28, 1063, 101}, {28, 1064, 102},
    {29, 1050, 79}, {29, 1051, 80}, {29, 1052, 81}, {30, 1067, 106}, {30, 1068, 107}, {30, 1069, 108},
};
// Map 8 also has a row in kSpoils, so it yields item 18 with the notice and items 16 and 17
// silently.
inline constexpr int kSpoilExtrasMap = 8;
inline constexpr int kSpoilExtras[] = {16, 17};  // added on that map without a notice of their own

struct MilestoneRow {
    int map;  // -1 = any
    int lo, hi;
    // Later numbers count on from here: on map 33, 1080 marks 142 + (1080 - 1079) = 143.
    int firstQuest;  // quest number of `lo`
};
// Only the first matching row is applied. The last row ignores the map and turns 1102..1116 into
// quests 178..192.
inline constexpr MilestoneRow kMilestones[] = {
    {32, 1075, 1077, 136}, {33, 1079, 1081, 142}, {40, 1090, 1098, 166}, {41, 1099, 1101, 175}, {-1, 1102, 1116, 178},
};

// ---------------------------------------------------------------------------------------------------------
// Folding the lists into lookups

namespace detail {

template <std::size_t N>
constexpr void mark(std::array<std::uint16_t, N>& bits, std::initializer_list<int> ids, std::uint16_t bit) {
    for (int id : ids) bits[std::size_t(id)] |= bit;
}
// Sets one list's bit for each id and keeps the bits already there, so a card can gather several
// lists. During compilation an id outside the array is an invalid access and stops the build.
template <std::size_t N, std::size_t M>
constexpr void mark(std::array<std::uint16_t, N>& bits, const int (&ids)[M], std::uint16_t bit) {
    for (int id : ids) bits[std::size_t(id)] |= bit;
}

// Puts the code in the first place holding 0, so codes keep the order in which the rows are
// walked. A code of 0 could not be stored, as it marks a free place.
constexpr void append(std::array<std::uint8_t, 3>& codes, int code) {
    for (auto& c : codes)
        if (c == 0) {
            c = std::uint8_t(code);
            return;
        }
    throw "more than three codes for one card";  // not a constant expression: stops the build
}

// Replaces all three codes of each listed card with the written order; self chooses between the
// blessings and the curses. It has to run after the rows are appended, or append would add the
// same codes again behind these.
template <std::size_t N>
constexpr void reorder(std::array<CardRule, kSpellIds>& rules, const card::Ordered (&order)[N], bool self) {
    for (const auto& o : order) {
        std::array<std::uint8_t, 3> codes{};
        for (std::size_t k = 0; k < 3; ++k) codes[k] = std::uint8_t(o.codes[k]);
        (self ? rules[std::size_t(o.id)].selfCodes : rules[std::size_t(o.id)].curses) = codes;
    }
}

// True when the card has a written order. The codes of that entry are not compared with the rows.
template <std::size_t N>
constexpr bool listed(const card::Ordered (&order)[N], int id) {
    for (const auto& o : order)
        if (o.id == id) return true;
    return false;
}

// A card in several rows of one list must have its order written down.
template <std::size_t R, std::size_t N>
constexpr bool orderKnown(const card::CodeRow (&rows)[R], const card::Ordered (&order)[N]) {
    // Counts how often each id occurs over all rows. Card 586 reaches 3 in kSingleCurse, so it has
    // to be listed; an id counted once needs no order.
    std::array<int, kSpellIds> count{};
    for (const auto& r : rows)
        for (int id : r.ids) ++count[std::size_t(id)];
    for (int id = 0; id < kSpellIds; ++id)
        if (count[std::size_t(id)] > 1 && !listed(order, id)) return false;
    return true;
}

// Guards the tables whose rule field holds one code. There a second row would overwrite the first
// without a sign. Ids of 0 or less, or at or beyond size, fail as well.
template <std::size_t R>
constexpr bool oneRowEach(const card::CodeRow (&rows)[R], int size) {
    // Sized for cards, which also covers the shorter range of enemy spell ids.
    std::array<int, kSpellIds> count{};
    for (const auto& r : rows)
        for (int id : r.ids) {
            // Tested before the count is touched, so a bad id makes the static_assert fail with a
            // plain false and is never used as an index.
            if (id < 1 || id >= size) return false;
            if (++count[std::size_t(id)] > 1) return false;
        }
    return true;
}

// Works in three steps: the plain id lists become bits, the code rows add their codes and bits,
// and the order tables then settle cards with several codes.
constexpr std::array<CardRule, kSpellIds> buildCards() {
    std::array<std::uint16_t, kSpellIds> lists{}, debuffs{};
    mark(lists, card::kSingleStrike, kCardSingle);
    mark(lists, card::kPiercing, kCardPiercing);
    mark(lists, card::kAttrStrike, kCardAttr);
    mark(lists, card::kAllStrike, kCardAll);
    mark(lists, card::kSpiritBurst, kCardBurst);
    mark(lists, card::kSpiritStrike, kCardSpiritStrike);
    mark(lists, card::kDispel, kCardDispel);
    mark(lists, card::kSelfHeal, kCardSelfHeal);
    mark(lists, card::kPartyHeal, kCardPartyHeal);
    mark(debuffs, debuff::kSpiritsFolk, kDebSpiritsFolk);
    mark(debuffs, debuff::kNotDivine, kDebNotDivine);
    mark(debuffs, debuff::kNotAttr4, kDebNotAttr4);
    mark(debuffs, debuff::kAttr4, kDebAttr4);
    mark(debuffs, debuff::kAllFive, kDebAllFive);
    mark(debuffs, debuff::kAtk, kDebAtk);
    mark(debuffs, debuff::kDef, kDebDef);
    mark(debuffs, debuff::kAgi, kDebAgi);
    mark(debuffs, debuff::kInt, kDebInt);
    mark(debuffs, debuff::kLuk, kDebLuk);

    std::array<CardRule, kSpellIds> rules{};
    for (std::size_t n = 0; n < rules.size(); ++n) {
        // A plain assignment, so it has to come before the code rows below, which add their own
        // bits to lists; afterwards it would erase them.
        rules[n].lists = lists[n];
        rules[n].debuffs = debuffs[n];
    }
    for (const auto& r : card::kSelfBlessing)
        for (int id : r.ids) {
            append(rules[std::size_t(id)].selfCodes, r.code);
            rules[std::size_t(id)].lists |= kCardSelfBless;
        }
    for (const auto& r : card::kPartyBlessing)
        for (int id : r.ids) {
            // Assigned and not appended: the oneRowEach check guarantees there is no earlier code
            // to lose.
            rules[std::size_t(id)].partyCode = std::uint8_t(r.code);
            rules[std::size_t(id)].lists |= kCardPartyBless;
        }
    for (const auto& r : card::kSingleCurse)
        for (int id : r.ids) {
            append(rules[std::size_t(id)].curses, r.code);
            rules[std::size_t(id)].lists |= kCardCurse;
        }
    for (const auto& r : card::kAllCurse)
        for (int id : r.ids) {
            rules[std::size_t(id)].allCurse = std::uint8_t(r.code);
            rules[std::size_t(id)].lists |= kCardAllCurse;
        }
    // The last step, once each card has its codes from the rows.
    reorder(rules, card::kSelfBlessingOrder, true);
    reorder(rules, card::kSingleCurseOrder, false);
    return rules;
}

// Enters one list into the rules: each id gets the list's flag and the default particle index,
// then a special row replaces the index. Spell 126 in kStrike30 first gets 3 and then 13. If two
// special rows named an id, the later would win.
constexpr void fxList(std::array<ESpellRule, kESpellIds>& rules, const espell::FxList& l, ESpellList list) {
    for (int id : l.ids) {
        auto& r = rules[std::size_t(id)];
        r.add(list);
        r.fx[list] = std::int8_t(l.otherwise);
        for (const auto& s : l.special)
            for (int sid : s.ids)
                if (sid == id) r.fx[list] = std::int8_t(s.fx);
    }
}

constexpr std::array<ESpellRule, kESpellIds> buildESpells() {
    using enum ESpellList;
    // Each rule starts with no flags, particle slots at -1 and both curses at -1, so steps below
    // that set no index leave it unchanged.
    std::array<ESpellRule, kESpellIds> rules{};
    fxList(rules, espell::kStrike30, Strike30);
    fxList(rules, espell::kDirectHit, DirectHit);
    fxList(rules, espell::kStrike60, Strike60);
    fxList(rules, espell::kBarrage, Barrage);
    fxList(rules, espell::kBarrage20, Barrage20);
    fxList(rules, espell::kBarrage40, Barrage40);
    for (int id : espell::kDispelParty) rules[std::size_t(id)].add(DispelParty);
    for (int id : espell::kHeal) rules[std::size_t(id)].add(Heal);
    for (const auto& r : espell::kSelfBlessing)
        for (int id : r.ids) {
            rules[std::size_t(id)].selfCode = std::uint8_t(r.code);
            rules[std::size_t(id)].add(SelfBless);
        }
    for (const auto& r : espell::kGroupBlessing)
        for (int id : r.ids) {
            rules[std::size_t(id)].groupCode = std::uint8_t(r.code);
            rules[std::size_t(id)].add(GroupBless);
        }
    for (const auto& r : espell::kMemberCurse)
        for (int id : r.ids) {
            auto& e = rules[std::size_t(id)];
            e.memberCurse = std::int8_t(r.code);
            e.add(MemberCurse);
            // The same default-then-exception scheme as fxList, written out here because the ids
            // come from code rows. Spell 107 keeps 25, while 114 is changed to 12.
            e.fx[MemberCurse] = std::int8_t(espell::kMemberCurseFxOtherwise);
            for (const auto& s : espell::kMemberCurseFx)
                for (int sid : s.ids)
                    if (sid == id) e.fx[MemberCurse] = std::int8_t(s.fx);
        }
    for (const auto& r : espell::kPartyCurse)
        for (int id : r.ids) {
            auto& e = rules[std::size_t(id)];
            e.partyCurse = std::int8_t(r.code);
            e.add(PartyCurse);
            e.fx[PartyCurse] = std::int8_t(espell::kPartyCurseFx);
        }
    return rules;
}

// The upper end is included, so {119, 121} sets three flags. A range reaching kEnemyIds would stop
// the build, as kActsTwice is evaluated during compilation.
constexpr std::array<bool, kEnemyIds> buildDoubleAction() {
    std::array<bool, kEnemyIds> d{};
    for (const auto& r : kDoubleAction)
        for (int id = r.lo; id <= r.hi; ++id) d[std::size_t(id)] = true;
    return d;
}

}  // namespace detail

// Without a written order, a card in several rows would take its codes in row order, and moving a
// row would silently change what it places first.
static_assert(detail::orderKnown(card::kSelfBlessing, card::kSelfBlessingOrder));
static_assert(detail::orderKnown(card::kSingleCurse, card::kSingleCurseOrder));
// The tables from here on fill a field for a single code, so a repeated id would lose one of its
// codes.
static_assert(detail::oneRowEach(card::kPartyBlessing, kSpellIds));
static_assert(detail::oneRowEach(card::kAllCurse, kSpellIds));
static_assert(detail::oneRowEach(espell::kSelfBlessing, kESpellIds));
static_assert(detail::oneRowEach(espell::kGroupBlessing, kESpellIds));
static_assert(detail::oneRowEach(espell::kMemberCurse, kESpellIds));
static_assert(detail::oneRowEach(espell::kPartyCurse, kESpellIds));

// These three are finished during compilation and need no start-up step; being inline, they are
// shared by every source file that includes the header.
inline constexpr std::array<CardRule, kSpellIds> kCards = detail::buildCards();
inline constexpr std::array<ESpellRule, kESpellIds> kESpells = detail::buildESpells();
inline constexpr std::array<bool, kEnemyIds> kActsTwice = detail::buildDoubleAction();

// Any int is accepted: an id outside the table gets the empty rule. Both results are static, so
// the reference stays valid.
inline const CardRule& cardRule(int n) {
    static constexpr CardRule none{};
    return n >= 0 && n < kSpellIds ? kCards[std::size_t(n)] : none;
}
// What enemy spell m does. The content check proves every spell an enemy can cast (its `espell`, and
// `espell` + 1 for one that acts twice) inside the table; a checked build stops on one outside it.
inline const ESpellRule& espellRule(int m) {
    static const ESpellRule none{};
    if (m >= 0 && m < kESpellIds) return kESpells[std::size_t(m)];
    if constexpr (kCheckedBuild) programmingError("enemy spell " + std::to_string(m) + " outside the rule table");
    return none;
}
// An id outside the table counts as acting once; the range test comes first, so it never reaches
// the array.
inline bool actsTwice(int id) { return id >= 0 && id < kEnemyIds && kActsTwice[std::size_t(id)]; }

// True when a rule reads card n as a passive: statistics, regeneration, debuffs of the enemies, or the
// percentage of card 11.
bool passiveCard(int n);

// What casting card n does, as the content check and the tests read it.
inline bool castEffect(int n) { return cardRule(n).lists != 0; }  // a command with an effect
// True as soon as one strike list holds the card, even if it also blesses, curses or heals. In
// those other effects the power is a strength or an added amount of HP, not a factor of the
// attack.
inline bool isStrike(int n) {                                     // its power multiplies the attack
    return (cardRule(n).lists &
            (kCardSingle | kCardPiercing | kCardAttr | kCardAll | kCardBurst | kCardSpiritStrike)) != 0;
}

}  // namespace yoi::battle
