// The save record: every progress field of `main` in the key-value store, arrays as comma-joined texts.
#include "persistence/data.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>

#include "core/invariant.h"
#include "core/ids.h"
#include "core/main.h"
#include "core/numfmt.h"
#include "persistence/keys.h"
#include "platform/registry.h"
#include "platform/services.h"

namespace yoi {

namespace {

constexpr int kParty = 149;     // character ids 0..149
constexpr int kEquipIds = 119;  // equipment ids 0..119

// The numbers a stored array is built from.
using Numbers = std::variant<std::span<const int>, std::span<const float>>;
template <auto Field, std::size_t Count = 200>
Numbers numbers(const main& m) {
    const auto& a = m.*Field;
    return std::span<const typename std::remove_reference_t<decltype(a)>::value_type>(a.data(), Count);
}

// Every stored array in save order: key, working list, joined text, list length, the numbers it holds.
struct Stored {
    const char* key;
    std::vector<std::string> data::*list;
    std::string data::*joined;
    std::size_t length;
    Numbers (*from)(const main&);
};
constexpr Stored kStored[] = {
    {keys::kParty, &data::sthdr1b, &data::savethdr1, 200, numbers<&main::mno, 10>},
    {keys::kBoosts, &data::sthdr2b, &data::savethdr2, 200, numbers<&main::mplas>},
    {keys::kLevels, &data::sthdr3b, &data::savethdr3, 200, numbers<&main::clv1>},
    {keys::kLevelsHigh, &data::sthdr4b, &data::savethdr4, 200, numbers<&main::clv2>},
    {keys::kSkillPoints, &data::sthdr5b, &data::savethdr5, 200, numbers<&main::csp>},
    {keys::kExperience, &data::sthdr6b, &data::savethdr6, 200, numbers<&main::cexp>},
    {keys::kSpellLevels, &data::sthdr7b, &data::savethdr7, 1000, numbers<&main::cspecalv, 1000>},
    {keys::kWorn, &data::sthdr8b, &data::savethdr8, 1000, numbers<&main::csoubi, 1000>},
    {keys::kWornLevels, &data::sthdr9b, &data::savethdr9, 1000, numbers<&main::csoubilv, 1000>},
    {keys::kHp, &data::sthdr10b, &data::savethdr10, 200, numbers<&main::cnhp>},
    {keys::kMp, &data::sthdr11b, &data::savethdr11, 200, numbers<&main::cnmp>},
    {keys::kQuestData, &data::sthdr100b, &data::savethdr100, 200, numbers<&main::questc>},
    {keys::kDailyClears, &data::sthdr101b, &data::savethdr101, 200, numbers<&main::dquestc>},
    {keys::kItems, &data::sthdr102b, &data::savethdr102, 200, numbers<&main::itemno>},
    {keys::kBag, &data::sthdr103b, &data::savethdr103, 200, numbers<&main::soubino>},
    {keys::kBagLevels, &data::sthdr104b, &data::savethdr104, 200, numbers<&main::soubilv>},
    {keys::kQuestLevels, &data::sthdr105b, &data::savethdr105, 200, numbers<&main::dquestlv>},
};
static_assert(std::size(kStored) == data::kStoredArrays);

const Stored& stored(std::string_view key) { return kStored[std::size_t(storedSlot(key))]; }

// Reads stored texts into `main`, noting every key whose text was not what a save writes.
bool parse(const std::string& t, int& v) { return parseInt(t, v); }
bool parse(const std::string& t, float& v) { return parseFloat(t, v); }

// What a save of a played game can hold. A value outside is damage: no play reaches it, and the sums the
// rules make on it (a floor deeper, one item more, a lap higher) must stay inside 32 bits.
constexpr int kCount = 999999999;       // coins, items, boosts, levels, quest counters, enhancement levels
constexpr int kSpellLevel = 10000009;   // the spell screen stops raising a level above 9999999
constexpr int kFloor = 999999;          // dungeon floors, tower laps
constexpr int kTowerFloor = 6;          // tower floors 0..6
constexpr int kTowerState = 2;          // open, won, rewarded
constexpr float kMoney = 1e15f;         // far beyond what play pays out
constexpr float kHuge = 3.4028235e38f;  // skill points, experience, HP and MP: anything finite

template <class T>
bool within(T v, T lo, T hi) {
    if constexpr (std::is_same_v<T, float>)
        if (!std::isfinite(v)) return false;
    return v >= lo && v <= hi;
}

class Loader {
public:
    explicit Loader(data& d) : d_(d) {}

    // Splits the stored text of `key` into its working list, keeping the list's length.
    void split(const char* key) {
        const Stored& s = stored(key);
        std::vector<std::string>& list = d_.*s.list;
        const std::string& text = d_.*s.joined;
        std::size_t field = 0, from = 0;
        bool tooMany = false;
        for (;;) {
            std::size_t comma = text.find(',', from);
            std::string_view piece(text.data() + from, (comma == std::string::npos ? text.size() : comma) - from);
            if (field < list.size()) list[field].assign(piece);
            else tooMany = true;
            ++field;
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        for (std::size_t i = field; i < list.size(); ++i) list[i].clear();
        if (tooMany) damaged(key);
    }

    // Fields first..last of the working list of `key` into `to`; a field that is missing, does not read or
    // lies outside lo..hi keeps the value already there (the start value), and the key is noted.
    template <class T>
    void read(const char* key, std::span<T> to, std::size_t first, std::size_t last, T lo, T hi) {
        const auto& list = d_.*stored(key).list;
        for (std::size_t i = first; i <= last && i < to.size(); ++i) {
            T v{};
            // The scene's own start value is never damage, even outside the range: it is what a
            // replaced value would get anyway.
            if (i < list.size() && parse(list[i], v) && (within(v, lo, hi) || v == to[i])) to[i] = v;
            else damaged(key);
        }
    }
    // The same for ids: an id outside 0..maxId is no id at all, so the slot is left empty.
    void readIds(const char* key, std::span<int> to, std::size_t first, std::size_t last, int maxId) {
        read(key, to, first, last, INT_MIN, INT_MAX);
        for (std::size_t i = first; i <= last && i < to.size(); ++i)
            if (to[i] < 0 || to[i] > maxId) {
                damaged(key);
                to[i] = 0;
            }
    }

    void damaged(const std::string& key) {
        if (std::find(keys_.begin(), keys_.end(), key) == keys_.end()) keys_.push_back(key);
    }
    const std::vector<std::string>& damagedKeys() const { return keys_; }

private:
    data& d_;
    std::vector<std::string> keys_;
};

// Joins into `out`, which keeps its room from one save to the next.
void joinFields(const std::vector<std::string>& list, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        out += list[i];
    }
}

// Element texts straight into the working list's own strings, which keep their room from save to save. An
// element whose number is the one in `builtFrom` (the bytes the list was last built from) keeps its text.
template <class T>
void fill(std::vector<std::string>& list, std::span<const T> from, std::span<const std::byte> builtFrom) {
    char buf[32];
    const bool built = builtFrom.size() == from.size_bytes();
    for (std::size_t i = 0; i < list.size() && i < from.size(); ++i) {
        if (built && std::memcmp(&from[i], builtFrom.data() + i * sizeof(T), sizeof(T)) == 0) continue;
        if constexpr (std::is_same_v<T, float>) list[i].assign(buf, fmtSaveTo(from[i], buf));
        else list[i].assign(buf, std::to_chars(buf, buf + sizeof buf, from[i]).ptr);
    }
}

// Whether the scene has map n. A scene that supplies no maps (a test's) cannot tell: any number goes.
bool mapKnown(const main& m, int n, bool& judged) {
    judged = m.mapobj.size() > 1 && m.mapobj[1] != 0;
    if (!judged) return n >= 1;
    return n >= 1 && std::size_t(n) < m.mapobj.size() && m.mapobj[std::size_t(n)] != 0;
}

// A saved place the scene does not have, or a floor count that does not fit the place (a dungeon floor
// counts from 1, a fixed map has none), starts at home with no floor: an encounter check on a fixed map
// with a floor count would hold the heroine for good.
void placeOnAKnownMap(main& m, Loader& ld) {
    bool judged = false;
    const bool known = mapKnown(m, m.mapno, judged);
    const bool dungeon = m.mapno > maps::kDungeonFirst;
    if (known && (!judged || (dungeon ? m.danjon >= 1 : m.danjon == 0))) return;
    ld.damaged(known ? keys::kFloor : keys::kMap);
    m.mapno = maps::kHome;
    m.danjon = 0;
}

// Copies the store aside before any save can overwrite it; says where, for the log.
std::string copyAside(platform::KvStore& kv, const std::string& suffix) {
    try {
        const std::string where = kv.backup(suffix);
        return where.empty() ? "there is no store file to copy" : "the store was copied to " + where;
    } catch (const std::exception& e) {
        return std::string("copying the store aside failed: ") + e.what();
    }
}

// loaddate's key groups, in the order it reads them.

// A store of keys none of which is the game's is no save at all, yet somebody's data: it is named and kept
// aside, and the game starts anew beside it.
void setAsideAForeignStore(platform::Services& s) {
    platform::KvStore& kv = *s.kv;
    if (const std::vector<std::string> held = kv.keys();
        !held.empty() && std::none_of(held.begin(), held.end(), [](const std::string& k) { return keys::known(k); }))
        s.log->error("save: none of the " + std::to_string(held.size()) +
                     " keys of the store is a key of this game (\"" + held.front() +
                     "\", …), so the game starts anew; " +
                     copyAside(kv, "unknown-keys-" + std::to_string(s.clock->today().yyyymmdd())));
}

// Money, coins and the place; a key holding the other kind of value reads as absent, which is damage all
// the same, and a value out of range is replaced by what a fresh start has.
void readScalars(data& d, platform::KvStore& kv, Loader& ld) {
    main& m = *d.m;
    for (const char* key : {keys::kCoins, keys::kMap, keys::kFloor})
        if (kv.kind(key) == platform::KvKind::String) ld.damaged(key);
    if (kv.kind(keys::kMoney) == platform::KvKind::Int) ld.damaged(keys::kMoney);
    for (const Stored& st : kStored)
        if (kv.kind(st.key) == platform::KvKind::Int) ld.damaged(st.key);

    d.money = kv.getString(keys::kMoney, "100");
    if (float v = 0; parseFloat(d.money, v) && within(v, 0.0f, kMoney)) m.money = v;
    else ld.damaged(keys::kMoney);
    auto scalar = [&](const char* key, int def, int lo, int hi) {
        const int v = kv.getInt(key, def);
        if (within(v, lo, hi)) return v;
        ld.damaged(key);
        return def;
    };
    m.coin = scalar(keys::kCoins, 100, 0, kCount);
    m.mapno = scalar(keys::kMap, 1, 1, INT_MAX);
    m.danjon = scalar(keys::kFloor, 0, 0, kFloor);
    placeOnAKnownMap(m, ld);
}

// The tower's keys are read with the switches, before the save; their damage is the save's all the same.
// No save point writes them, so the start value goes back into the store at once (reported once): the keys
// to write back.
std::vector<const char*> readTowerKeys(main& m, platform::KvStore& kv, Loader& ld) {
    std::vector<const char*> repairs;
    for (auto [key, field, hi] : {std::tuple{keys::kTowerFloor, &main::dan, kTowerFloor},
                                  std::tuple{keys::kTowerState, &main::danon, kTowerState},
                                  std::tuple{keys::kTowerLap, &main::danlv, kFloor}}) {
        const platform::KvKind k = kv.kind(key);
        if (k == platform::KvKind::None) continue;
        if (k == platform::KvKind::Int && within(kv.getInt(key, 0), 0, hi)) continue;
        ld.damaged(key);
        m.*field = 0;
        repairs.push_back(key);
    }
    return repairs;
}

void readParty(data& d, Loader& ld) {
    if (d.savethdr1.empty()) return;
    main& m = *d.m;
    ld.split(keys::kParty);
    ld.readIds(keys::kParty, std::span<int>(m.mno), 1, 5, kParty);
    // one character, one party slot: a repeat is dropped
    for (std::size_t p = 2; p <= 5; ++p)
        for (std::size_t q = 1; q < p; ++q)
            if (m.mno[p] != 0 && m.mno[p] == m.mno[q]) {
                m.mno[p] = 0;
                ld.damaged(keys::kParty);
            }
}

// "qvdrc2" opens its group. Every save writes it whole, and the title's reset leaves it alone, so an empty
// gate beside the group's saved texts is damage: the group still loads, and its copy is kept.
void readCharacters(data& d, Loader& ld) {
    static constexpr const char* kGroup2[] = {keys::kBoosts,     keys::kLevels, keys::kLevelsHigh, keys::kSkillPoints,
                                              keys::kExperience, keys::kHp,     keys::kMp,         keys::kQuestData,
                                              keys::kItems,      keys::kBag,    keys::kBagLevels};
    main& m = *d.m;
    bool group2 = !d.savethdr2.empty();
    if (!group2)
        for (const char* key : kGroup2)
            if (!(d.*stored(key).joined).empty()) {
                ld.damaged(keys::kBoosts);
                group2 = true;
            }
    if (!group2) return;
    for (const char* key : kGroup2) ld.split(key);
    ld.read(keys::kBoosts, std::span<int>(m.mplas), 1, 199, 0, kCount);
    ld.read(keys::kLevels, std::span<int>(m.clv1), 1, 199, 0, kCount);
    ld.read(keys::kLevelsHigh, std::span<int>(m.clv2), 1, 199, 0, kCount);
    ld.read(keys::kSkillPoints, std::span<float>(m.csp), 1, 199, 0.0f, kHuge);
    ld.read(keys::kExperience, std::span<float>(m.cexp), 1, 199, 0.0f, kHuge);
    ld.read(keys::kHp, std::span<float>(m.cnhp), 1, 199, -kHuge, kHuge);
    ld.read(keys::kMp, std::span<float>(m.cnmp), 1, 199, -kHuge, kHuge);
    ld.read(keys::kQuestData, std::span<int>(m.questc), 1, 199, 0, kCount);
    ld.read(keys::kItems, std::span<int>(m.itemno), 1, 199, 0, kCount);
    ld.readIds(keys::kBag, std::span<int>(m.soubino), 1, 199, kEquipIds);
    ld.read(keys::kBagLevels, std::span<int>(m.soubilv), 1, 199, 0, kCount);
}

// Spell levels and what each character wears ("qvdrc7" may be empty beside "qvdrc8" and "qvdrc9": the
// title's reset empties it on purpose), then the quests.
void readSpellsWornQuests(data& d, Loader& ld) {
    main& m = *d.m;
    if (!d.savethdr7.empty()) {
        for (const char* key : {keys::kSpellLevels, keys::kWorn, keys::kWornLevels}) ld.split(key);
        ld.read(keys::kSpellLevels, std::span<int>(m.cspecalv), 1, 999, 0, kSpellLevel);
        ld.readIds(keys::kWorn, std::span<int>(m.csoubi), 1, 999, kEquipIds);
        ld.read(keys::kWornLevels, std::span<int>(m.csoubilv), 1, 999, 0, kCount);
    }
    if (!d.savethdr101.empty()) {
        ld.split(keys::kDailyClears);
        ld.read(keys::kDailyClears, std::span<int>(m.dquestc), 1, 199, 0, kCount);
    }
    if (!d.savethdr105.empty()) {
        ld.split(keys::kQuestLevels);
        ld.read(keys::kQuestLevels, std::span<int>(m.dquestlv), 1, 199, 0, kCount);
    }
    // Quest progress counters live for one run: a counter won before a restart would clear its quest
    // every day without a fight. An older save's counter key is left unread.
    m.dquestct.fill(0);
}

// Daily reset, on the full date so the same day of a later month is a new day too. An old stored day of
// the month (1..31) differs from any yyyymmdd and resets once. The tower keys repaired are written back.
void dailyReset(data& d, platform::KvStore& kv, int today, const std::vector<const char*>& towerRepairs) {
    main& m = *d.m;
    kv.begin();
    const int last = kv.getInt(keys::kResetDay, 0);
    int paid = kv.getInt(keys::kAdvertPaid, 0);
    if (today != last) {
        d.dayad = 0;
        kv.setInt(keys::kAdvertPaid, 0);
        kv.setInt(keys::kAdvertDay, 0);
        for (std::size_t i = 1; i <= 199; ++i) m.dquestc[i] = 0;
        paid = 0;
    }
    m.nen = paid;
    kv.setInt(keys::kResetDay, today);
    for (const char* key : towerRepairs) kv.setInt(key, 0);
    kv.commit();
}

}  // namespace

int storedSlot(std::string_view key) {
    for (std::size_t k = 0; k < std::size(kStored); ++k)
        if (key == kStored[k].key) return int(k);
    // A misspelt key must not quietly write into another key's text.
    programmingError("the save record has no stored array \"" + std::string(key) + "\"");
}

data::data() {
    for (const Stored& s : kStored) (this->*s.list).assign(s.length, std::string());
}

void data::loaddate() {
    auto& s = svc();
    platform::KvStore& kv = *s.kv;
    Loader ld(*this);
    setAsideAForeignStore(s);
    // The working lists now hold the store's texts: the next save builds every array afresh.
    for (auto& last : builtFrom_) last.clear();
    readScalars(*this, kv, ld);
    const std::vector<const char*> towerRepairs = readTowerKeys(*m, kv, ld);
    for (const Stored& st : kStored) this->*st.joined = kv.getString(st.key, "");
    readParty(*this, ld);
    readCharacters(*this, ld);
    readSpellsWornQuests(*this, ld);

    const int today = s.clock->today().yyyymmdd();
    if (!ld.damagedKeys().empty()) {
        // Keep the damaged texts before any save can overwrite them.
        std::string names;
        for (const auto& k : ld.damagedKeys()) names += (names.empty() ? "" : ", ") + k;
        s.log->error("save: damaged keys " + names + " (missing or unreadable fields kept their start values); " +
                     copyAside(kv, "damaged-" + std::to_string(today)));
    }
    dailyReset(*this, kv, today, towerRepairs);
}

void data::savedate() {
    platform::KvStore& kv = *svc().kv;

    money = fmtSave(m->money);
    // An array is formatted and written only when its numbers differ from the ones it was last built
    // from, or the store no longer holds its text; then only the elements that changed are formatted.
    // A load, or a field of a working list written from outside, starts that list afresh.
    bool rebuilt[std::size(kStored)] = {};
    for (std::size_t k = 0; k < std::size(kStored); ++k) {
        const Stored& st = kStored[k];
        const Numbers from = st.from(*m);
        const auto bytes = std::visit([](auto s) { return std::as_bytes(s); }, from);
        std::vector<std::byte>& last = builtFrom_[k];
        std::string& joined = this->*st.joined;
        if (last.size() == bytes.size() && std::memcmp(last.data(), bytes.data(), bytes.size()) == 0 &&
            kv.holds(st.key, joined))
            continue;
        std::visit([&](auto s) { fill(this->*st.list, s, std::span<const std::byte>(last)); }, from);
        joinFields(this->*st.list, joined);
        last.assign(bytes.begin(), bytes.end());
        rebuilt[k] = true;
    }

    // One transaction: a crash leaves the old save or the new one, never a mix of both. The store
    // leaves alone a key set to the value it holds.
    kv.begin();
    kv.setString(keys::kMoney, money);
    kv.setInt(keys::kCoins, m->coin);
    kv.setInt(keys::kMap, m->mapno);
    kv.setInt(keys::kFloor, m->danjon);
    for (std::size_t k = 0; k < std::size(kStored); ++k)
        if (rebuilt[k]) kv.setString(kStored[k].key, this->*kStored[k].joined);
    kv.commit();
}

void data::reflect(platform::Registry& r) {
    // What the driver may set into the saved fields: what loaddate reads back (anything else would come
    // back as a damaged key at the next start).
    for (const auto& [path, lo, hi] : std::initializer_list<std::tuple<const char*, double, double>>{
             {"main.money", 0, kMoney},         {"main.coin", 0, kCount},       {"main.mapno", 1, INT_MAX},
             {"main.danjon", 0, kFloor},        {"main.mplas", 0, kCount},      {"main.clv1", 0, kCount},
             {"main.clv2", 0, kCount},          {"main.csp", 0, kHuge},         {"main.cexp", 0, kHuge},
             {"main.cnhp", -kHuge, kHuge},      {"main.cnmp", -kHuge, kHuge},   {"main.questc", 0, kCount},
             {"main.itemno", 0, kCount},        {"main.soubino", 0, kEquipIds}, {"main.soubilv", 0, kCount},
             {"main.cspecalv", 0, kSpellLevel}, {"main.csoubi", 0, kEquipIds},  {"main.csoubilv", 0, kCount},
             {"main.dquestc", 0, kCount},       {"main.dquestlv", 0, kCount},   {"main.dan", 0, kTowerFloor},
             {"main.danon", 0, kTowerState},    {"main.danlv", 0, kFloor}})
        r.range(path, lo, hi);
    r.field("data.money", &money);
    for (std::size_t k = 0; k < std::size(kStored); ++k) {
        const Stored& st = kStored[k];
        std::string n = std::string(st.key).substr(5);  // "qvdrc7" -> "7"
        // A field written from outside no longer matches the number it was built from.
        r.array("data.sthdr" + n + "b", this->*st.list, [this, k] { builtFrom_[k].clear(); });
        r.field("data.savethdr" + n, &(this->*st.joined));
    }
    r.array("data.sthdr106b", sthdr106b);
    r.field("data.savethdr106", &savethdr106);
    r.field("data.dayad", &dayad);
    r.op("data.loaddate", [this](const platform::Args&) {
        loaddate();
        return std::string();
    });
    r.op("data.savedate", [this](const platform::Args&) {
        savedate();
        return std::string();
    });
    // Whether the disk holds the progress: "saved", or "unsaved: " and the reason.
    r.op("save.state", [this](const platform::Args&) {
        const platform::KvStore& kv = *svc().kv;
        return kv.unsaved() ? "unsaved: " + platform::describe(kv.problem()) : std::string("saved");
    });
    r.op("save.retry", [this](const platform::Args&) {
        svc().kv->flush();
        return std::string();
    });
}

}  // namespace yoi
