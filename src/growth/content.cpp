/*
 * Reads the tab-separated tables and start.json of a content folder into a TablesContent, then
 * copies that result into the live charaste and main. Loading collects faults as Problem entries
 * with file and line and carries on where it can, so one run reports many of them. loadTables runs
 * one loader per table over a shared Loader, referenced tables first, and hands their id maps to
 * the loaders that point into them. It touches no scene object. applyTables is the separate second
 * step: it loads textures, defines effects, builds enemy templates and sets the values of a new
 * game.
 */
#include "growth/content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/main.h"
#include "core/numfmt.h"
#include "growth/races.h"
#include "platform/textnum.h"
#include "platform/assets.h"
#include "platform/services.h"
#include "platform/content_path.h"
#include "platform/file_io.h"

namespace yoi {

namespace {

// One data row of a table, with helpers that report into the shared problem list.
struct Row {
    // file, cols and problems refer to objects of the running Loader::table call, so a Row must
    // not be kept after the callback returns. Only cells is owned.
    const std::string& file;
    int line;
    const std::vector<std::string>& cols;
    std::vector<std::string> cells;
    std::vector<Problem>& problems;
    // Goes false at the first fault and is never set back. Loaders read a group of cells first and
    // test it afterwards, so one row can report several bad cells but is stored only when all of
    // them passed.
    bool ok = true;

    void problem(const std::string& what) {
        problems.push_back({file, line, what});
        ok = false;
    }
    // The cell exactly as written, used for paths and for parsing; text() passes it through
    // unescape first and suits names and descriptions.
    const std::string& raw(size_t i) const { return cells[i]; }
    std::string text(size_t i) const { return platform::unescape(cells[i]); }
    // Both bounds are inclusive. A failure returns 0, which can also be a legal value, so callers
    // must look at ok and not at the result.
    int integer(size_t i, int lo, int hi) {
        int v = 0;
        if (!parseInt(cells[i], v)) {
            problem(cols[i] + " \"" + cells[i] + "\" is not a whole number");
            return 0;
        }
        if (v < lo || v > hi) {
            problem(cols[i] + " " + cells[i] + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
            return 0;
        }
        return v;
    }
    // Checks only that the cell parses; limits such as 0..1 for colours are left to the caller,
    // which must test ok first because a failed parse also gives 0.
    float number(size_t i) {
        float v = 0;
        if (!parseFloat(cells[i], v)) {
            problem(cols[i] + " \"" + cells[i] + "\" is not a number");
            return 0;
        }
        return v;
    }
    // Reports an empty cell but still returns, so the remaining cells of the row are checked in
    // the same pass.
    std::string nonEmpty(size_t i) {
        if (cells[i].empty()) problem(cols[i] + " is empty");
        return text(i);
    }
};

// 16 shifted left by 20 bits is 16 * 1048576 = 16777216 bytes; shifting back by 20 gives the 16
// printed in the "MiB" message.
constexpr std::size_t kMaxFileBytes = 16u << 20;
// Compared before each line and not after each fault, so a last row with several bad cells can
// take a file a little past 50.
constexpr std::size_t kMaxProblemsPerFile = 50;

// The reader used when the caller supplies none. False ends up as "missing file", so an empty
// path, a folder and a failed read are all reported that way.
bool readFromDisk(const std::string& dir, const std::string& rel, std::string& text) {
    std::error_code ec;
    const std::string path = platform::contentFile(dir, rel);
    std::string why;
    // A file too large is read as the limit and one byte more, so the loader names it as too large.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    // The size limit is handed down, so an oversized file is turned away by readRegularFile and
    // told apart only by the reason in `why`.
    if (platform::readRegularFile(path, kMaxFileBytes, text, why)) return true;
    // Depends on the wording of that reason: if it no longer began with "is larger", an oversized
    // file would be reported as missing. The 16777217 blanks are never parsed, because
    // Loader::read looks at the size first and refuses them.
    if (why.rfind("is larger", 0) == 0) return text.assign(kMaxFileBytes + 1, ' '), true;
    return false;
}

// What the table loaders share: reading text, walking rows, checking ids and pictures, and
// reporting. It keeps references to the problem list and the reader, so both must outlive it; the
// folder name is copied.
class Loader {
public:
    Loader(const std::string& dir, std::vector<Problem>& problems, const TableReader& read)
        : dir_(dir), problems_(problems), read_(read) {}

    // The text of a content file; false (reported) when it is missing or too large to be a table.
    bool read(const std::string& file, std::string& text) {
        if (!read_(file, text)) {
            problems_.push_back({file, 0, "missing file"});
            return false;
        }
        if (text.size() > kMaxFileBytes) {
            problems_.push_back({file, 0, "is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB"});
            return false;
        }
        return true;
    }

    // Calls `each` for every data row with the right number of cells. False when the file is missing or its
    // header is wrong (then no rows are read: columns cannot be trusted).
    template <class F>
    bool table(const std::string& name, const std::vector<std::string>& cols, F each) {
        // True means only that the file was read and its header matched; single rows may still
        // have failed. Callers use the result to decide whether the id map is good enough to check
        // references against.
        const std::string file = "tables/" + name;
        std::string text;
        if (!read(file, text)) return false;
        // The problem list is shared by all tables, so the count at entry is kept to measure this
        // file's faults alone.
        const std::size_t before = problems_.size();
        std::string line;
        int n = 0;
        bool header = false;
        // Cuts the text at each newline. A last line without one runs to the end of the text, and
        // `from` then equals the size, which ends the loop.
        for (std::size_t from = 0; from < text.size();) {
            std::size_t nl = text.find('\n', from);
            line.assign(text, from, nl == std::string::npos ? std::string::npos : nl - from);
            from = nl == std::string::npos ? text.size() : nl + 1;
            // Counts physical lines, including the blank and comment lines skipped below, so
            // reported numbers match what an editor shows.
            ++n;
            if (problems_.size() - before >= kMaxProblemsPerFile) {
                problems_.push_back({file, n, "too many problems: the rest of the file is not read"});
                break;
            }
            // Drops the carriage return of a CRLF file; otherwise it would stick to the last
            // column, the header would not match and numbers there would not parse.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // A UTF-8 byte order mark can only open the file. Left in place it would become part
            // of the first column name.
            if (n == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
            // Must come before the header test, so that comments may stand above the header. A
            // data row whose first cell begins with # is skipped as well.
            if (line.empty() || line[0] == '#') continue;
            if (!header) {
                header = true;
                // Names and order must both match, since loaders address cells by number. If the
                // names are all present but reordered, or there are extra ones, the message has no
                // "missing" part.
                auto got = platform::splitTabs(line);
                if (got != cols) {
                    std::string want;
                    for (auto& c : cols) want += (want.empty() ? "" : " ") + c;
                    std::string missing;
                    for (auto& c : cols)
                        if (std::find(got.begin(), got.end(), c) == got.end()) missing += " " + c;
                    problems_.push_back({file, n,
                                         "header must be the columns: " + want +
                                             (missing.empty() ? "" : " (missing:" + missing + ")")});
                    return false;
                }
                continue;
            }
            // A new Row for each line starts with ok true, so a bad row does not affect the next
            // one.
            Row row{file, n, cols, platform::splitTabs(line), problems_};
            // Checked before the callback because the Row helpers index cells without a bounds
            // test.
            if (row.cells.size() != cols.size()) {
                row.problem("expected " + std::to_string(cols.size()) + " columns, found " +
                            std::to_string(row.cells.size()));
                continue;
            }
            each(row);
        }
        // Also reached when the file holds nothing but blank lines and comments.
        if (!header) {
            problems_.push_back({file, 0, "empty file (no header)"});
            return false;
        }
        return true;
    }

    // Reads the id column (column 0) and checks range and uniqueness; 0 when unusable.
    int id(Row& r, int lo, int hi, std::map<int, int>& seen) {
        // The id is recorded as soon as its own cell is valid, even if the rest of the row fails
        // later. A faulty row is therefore not reported a second time as a missing id or a
        // dangling reference. Where 0 is inside the range, as for particles and banners, only r.ok
        // tells a real 0 from a failure.
        int v = r.integer(0, lo, hi);
        if (!r.ok) return 0;
        // emplace leaves an existing entry alone, so the first definition wins and its line is the
        // one quoted.
        auto [it, fresh] = seen.emplace(v, r.line);
        if (!fresh) {
            r.problem(r.cols[0] + " " + std::to_string(v) + " already defined on line " + std::to_string(it->second));
            return 0;
        }
        return v;
    }

    // Returns the path relative to the content folder, or "" with a problem reported. The cell is
    // used raw, so escapes are not undone in paths.
    std::string picture(Row& r, size_t col) {
        std::string p = r.raw(col);
        if (p.empty()) {
            r.problem(r.cols[col] + " is empty");
            return p;
        }
        // contentNameProblem gives an empty string for an acceptable name and otherwise the
        // reason. It runs before the name is joined to the folder and looked up on disk.
        if (std::string why = platform::contentNameProblem(p); !why.empty()) {
            r.problem(r.cols[col] + " \"" + p + "\" must be a path inside the content folder: " + why);
            return "";
        }
        std::error_code ec;
        // Looks in dir_ on disk even when the table text came through a custom reader, so that
        // folder must hold the pictures in either case.
        if (!std::filesystem::is_regular_file(platform::contentFile(dir_, p), ec)) {
            r.problem(r.cols[col] + " \"" + p + "\" does not exist");
            return "";
        }
        return p;
    }

    void missing(const std::string& name, const std::map<int, int>& seen, int lo, int hi, const std::string& what) {
        std::string list;
        int count = 0;
        for (int i = lo; i <= hi; ++i) {
            if (seen.count(i)) continue;
            // count keeps rising past 12 while the list stops growing, which gives the total for
            // the message.
            if (++count <= 12) list += (list.empty() ? "" : ", ") + std::to_string(i);
        }
        if (count == 0) return;
        if (count > 12) list += ", ... (" + std::to_string(count) + " in all)";
        problems_.push_back({"tables/" + name, 0, "missing " + what + ": " + list});
    }

    const std::string& dir() const { return dir_; }
    std::vector<Problem>& problems() { return problems_; }

private:
    std::string dir_;
    std::vector<Problem>& problems_;
    const TableReader& read_;
};

int lineOf(const std::string& text, size_t offset) { return platform::lineAt(text, offset); }

// Line of the first "key" in the text at or after `from` (for messages about start.json values).
int lineOfKey(const std::string& text, const std::string& key, size_t from = 0) {
    // A plain text search for the quoted word, needed because the parsed JSON carries no
    // positions. It serves messages only; 0 means not found.
    size_t at = text.find("\"" + key + "\"", from);
    return at == std::string::npos ? 0 : lineOf(text, at);
}
// Gives 0 when the key is absent, so a search started from the result simply covers the whole
// text.
size_t offsetOfKey(const std::string& text, const std::string& key) {
    size_t at = text.find("\"" + key + "\"");
    return at == std::string::npos ? 0 : at;
}

// A null table means it could not be read: its references are not checked (one fault, one message).
void loadStart(Loader& L, TablesContent& out, const std::map<int, int>* chars, const std::map<int, int>* items,
               const std::map<int, int>* equip) {
    const std::string file = "tables/start.json";
    auto& P = L.problems();
    std::string text;
    if (!L.read(file, text)) return;
    // Brackets nested past any sane depth: refused before parsing (messages print values recursively).
    if (std::size_t at = 0; !platform::jsonNestedWithin(text, 64, at)) {
        // `at` was set by the depth check to the offset where it stopped, and is turned into a
        // line here.
        P.push_back({file, lineOf(text, at), "nested deeper than 64 levels"});
        return;
    }
    nlohmann::json j;
    try {
        // parse_error derives from json::exception, so its handler must stay first or the position
        // would be lost. Its byte count starts at 1, hence the step back by one before the line is
        // looked up.
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        P.push_back({file, lineOf(text, e.byte > 0 ? e.byte - 1 : 0), std::string("not valid JSON: ") + e.what()});
        return;
    } catch (const nlohmann::json::exception& e) {  // a number past any range ("1e437") is no parse error
        P.push_back({file, 0, std::string("not valid JSON: ") + e.what()});
        return;
    }
    if (!j.is_object()) {
        P.push_back({file, 1, "must be an object"});
        return;
    }
    // Accepts JSON integers only: 5 passes, 5.0 does not. The value is fetched as long long so the
    // 32-bit limits can be tested before narrowing, and `o` is left untouched on failure.
    auto wholeNumber = [](const nlohmann::json& v, int& o) {
        if (!v.is_number_integer()) return false;
        auto x = v.get<long long>();
        if (x < INT32_MIN || x > INT32_MAX) return false;
        o = static_cast<int>(x);
        return true;
    };
    // JSON object keys are strings, so the ids used as keys in "worn" and "items" need the text
    // parser.
    auto keyInt = [](const std::string& k, int& o) { return parseInt(k, o); };

    // party
    int ln = lineOfKey(text, "party");
    // The one required entry; money, worn, items and store may be left out, and then `out` keeps
    // what it had. Short-circuiting matters here, as j["party"] is only read once the key is known
    // to exist.
    if (!j.contains("party") || !j["party"].is_array()) {
        P.push_back({file, ln, "\"party\" must be a list of five character ids"});
    } else {
        const auto& a = j["party"];
        if (a.size() != 5) P.push_back({file, ln, "\"party\" must hold exactly five character ids"});
        // Bad and repeated members are reported and dropped. [3, 3, 7, 1, 2] leaves the party 3,
        // 7, 1, 2, and applyTables then fills the fifth place with 0.
        std::set<int> seen;
        for (const auto& v : a) {
            int c = 0;
            if (!wholeNumber(v, c) || c < 1 || c > 149) {
                P.push_back({file, ln, "party member " + v.dump() + " is not a character id 1..149"});
                continue;
            }
            if (chars && !chars->count(c))
                P.push_back({file, ln, "party member " + std::to_string(c) + " is not in characters.tsv"});
            if (!seen.insert(c).second) {
                P.push_back({file, ln, "party member " + std::to_string(c) + " appears twice"});
                continue;
            }
            // The size was already reported above if wrong; this keeps a longer list from growing
            // the party past five.
            if (out.party.size() < 5) out.party.push_back(c);
        }
    }
    // money
    if (j.contains("money")) {
        const auto& v = j["money"];
        // The upper bound of 1e30 keeps the value well within what a float can hold, so the
        // conversion below cannot overflow.
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1e30)
            P.push_back({file, lineOfKey(text, "money"), "\"money\" must be a number 0 or more"});
        else out.startMoney = static_cast<float>(v.get<double>());
    }
    // worn
    if (j.contains("worn")) {
        ln = lineOfKey(text, "worn");
        if (!j["worn"].is_object()) {
            P.push_back({file, ln, "\"worn\" must map equip indices to equipment ids"});
        } else {
            for (auto& [k, v] : j["worn"].items()) {
                int idx = 0, e = 0;
                // Starts at "worn" because a short key such as "7" may also appear earlier in the
                // file, for example among the items.
                int kl = lineOfKey(text, k, offsetOfKey(text, "worn"));
                // The index is 6c-6+k, so the remainder by 6 is the slot k and multiples of 6
                // belong to no slot. 14 is character 3, slot 2 (12 + 2). The highest usable index
                // is 893, character 149 slot 5; 894 passes the upper bound but fails the remainder
                // test.
                if (!keyInt(k, idx) || idx < 1 || idx > 6 * 149 || idx % 6 == 0) {
                    P.push_back({file, kl, "worn \"" + k + "\" is not an equip index (6c-6+k, k = 1..5)"});
                    continue;
                }
                // When equipment.tsv could not be read, `equip` is null and only a whole number is
                // asked for.
                if (!wholeNumber(v, e) || (equip && !equip->count(e))) {
                    P.push_back({file, kl, "worn " + k + ": " + v.dump() + " is not an equipment id of equipment.tsv"});
                    continue;
                }
                out.worn.emplace_back(idx, e);
            }
        }
    }
    // items
    if (j.contains("items")) {
        ln = lineOfKey(text, "items");
        if (!j["items"].is_object()) {
            P.push_back({file, ln, "\"items\" must map item ids to counts"});
        } else {
            for (auto& [k, v] : j["items"].items()) {
                int id = 0, n = 0;
                int kl = lineOfKey(text, k, offsetOfKey(text, "items"));
                // Unlike equipment ids, item ids are also held to 1..kItems-1, so the range
                // applies even when items.tsv could not be read.
                if (!keyInt(k, id) || id < 1 || id >= charaste::kItems || (items && !items->count(id))) {
                    P.push_back({file, kl, "items \"" + k + "\" is not an item id of items.tsv"});
                    continue;
                }
                if (!wholeNumber(v, n) || n < 0) {
                    P.push_back({file, kl, "items " + k + ": count " + v.dump() + " must be a whole number 0 or more"});
                    continue;
                }
                out.items.emplace_back(id, n);
            }
        }
    }
    // store
    if (j.contains("store")) {
        ln = lineOfKey(text, "store");
        // 100 is also the number of soubino slots applyTables fills from this list. The type is
        // tested first, so the size is taken only from a real array.
        if (!j["store"].is_array() || j["store"].size() > 100) {
            P.push_back({file, ln, "\"store\" must be a list of at most 100 equipment ids"});
        } else {
            // Order counts, since an entry's position decides its slot. The same id may appear
            // more than once, and a rejected entry moves the later ones up by one place.
            for (const auto& v : j["store"]) {
                int e = 0;
                if (!wholeNumber(v, e) || (equip && !equip->count(e))) {
                    P.push_back({file, ln, "store: " + v.dump() + " is not an equipment id of equipment.tsv"});
                    continue;
                }
                out.store.push_back(e);
            }
        }
    }
}

// A portrait "portraits/NAME" may have a scene figure "busts/NAME" beside it; "" when it has none.
std::string bustBeside(const std::string& dir, const std::string& portrait) {
    const std::string folder = "portraits/";
    // rfind from position 0 succeeds only at the very start, so this is a prefix test. A portrait
    // kept elsewhere simply has no figure, which is not a fault.
    if (portrait.rfind(folder, 0) != 0) return "";
    std::string bust = "busts/" + portrait.substr(folder.size());
    std::error_code ec;
    return std::filesystem::is_regular_file(dir + "/" + bust, ec) ? bust : "";
}

// A scene figure "busts/NAME.png" may come in other expressions, "busts/NAME_MOOD.png"; "" when not.
std::string moodBeside(const std::string& dir, const std::string& bust, const std::string& mood) {
    // The last dot separates the extension, so earlier dots stay in the name: "busts/a.b.png"
    // becomes "busts/a.b_MOOD.png".
    const std::size_t dot = bust.rfind('.');
    if (dot == std::string::npos) return "";
    std::string path = bust.substr(0, dot) + "_" + mood + bust.substr(dot);
    std::error_code ec;
    return std::filesystem::is_regular_file(dir + "/" + path, ec) ? path : "";
}

// The tables one by one, referenced ones first. Each fills `ids` (id -> line) and returns whether its file
// was read; a table that references another gets that one's ids, or nullptr when it could not be read (no
// reference into it is checked then).

bool loadParticles(Loader& L, TablesContent& out, std::map<int, int>& ids) {
    // Id 0 is a legal row here, although the spell table uses 0 to mean no particle.
    bool read = L.table("particles.tsv", {"id", "name", "r", "g", "b", "count", "speed", "life", "size"}, [&](Row& r) {
        int id = L.id(r, 0, TablesContent::kParticles - 1, ids);
        if (!r.ok) return;
        platform::EffectDef d;
        d.name = r.nonEmpty(1);
        d.color = {r.number(2), r.number(3), r.number(4), 1};
        // The ok test keeps range messages from following a cell that failed to parse, and stops
        // after the first colour value out of range.
        for (float c : {d.color.r, d.color.g, d.color.b})
            if (r.ok && (c < 0 || c > 1)) r.problem("colour values must lie in 0..1");
        d.count = r.integer(5, 1, 500);
        d.speed = r.number(6);
        d.life = r.number(7);
        d.size = r.number(8);
        if (r.ok && (d.speed < 0 || d.life <= 0 || d.size <= 0))
            r.problem("speed must be 0 or more, life and size above 0");
        if (!r.ok) return;
        out.particles[id] = d;
        out.particleDefined[id] = true;
    });
    // Only gaps in 0..25 are reported; the range accepted for a row is set separately by
    // kParticles.
    if (read) L.missing("particles.tsv", ids, 0, 25, "particle effects");
    return read;
}

void loadAttributes(Loader& L, TablesContent& out) {
    std::map<int, int> ids;
    if (L.table("attributes.tsv", {"attribute", "name", "icon"}, [&](Row& r) {
            int a = L.id(r, 1, 5, ids);
            if (!r.ok) return;
            std::string name = r.nonEmpty(1);
            std::string icon = L.picture(r, 2);
            if (!r.ok) return;
            out.attributeNames[a] = name;
            out.attributeIcons[a] = icon;
        }))
        L.missing("attributes.tsv", ids, 1, 5, "attributes");
}

bool loadKinds(Loader& L, TablesContent& out, std::map<int, int>& ids) {
    return L.table("kinds.tsv", {"kind", "name", "icon"}, [&](Row& r) {
        int k = L.id(r, 1, TablesContent::kKinds - 1, ids);
        if (!r.ok) return;
        std::string name = r.nonEmpty(1);
        std::string icon = L.picture(r, 2);
        if (!r.ok) return;
        out.kindNames[k] = name;
        out.kindIcons[k] = icon;
    });
}

// Fills the definitions and the picture paths only. The textures themselves are loaded later, in
// applyTables.
bool loadCharacters(Loader& L, TablesContent& out, std::map<int, int>& ids) {
    charaste& t = out.tables;
    bool read = L.table("characters.tsv",
                        {"id", "name", "race", "attribute", "hp", "mp", "atk", "def", "agi", "int", "luk", "portrait"},
                        [&](Row& r) {
                            int c = L.id(r, 1, charaste::kChars - 1, ids);
                            if (!r.ok) return;
                            std::string name = r.nonEmpty(1);
                            std::string race = r.text(2);
                            if (!growth::knownRace(race))
                                r.problem("race \"" + race + "\" is not one of " + growth::raceList());
                            int attr = r.integer(3, 1, 5);
                            int v[7];
                            // Cells 4..10 land in v[0..6] in header order: hp, mp, atk, def, agi,
                            // int, luk. Moving a column means changing the assignments below as
                            // well.
                            for (int k = 0; k < 7; ++k) v[k] = r.integer(4 + k, 0, 100000000);
                            std::string portrait = L.picture(r, 11);
                            // The single gate before storing: nothing of a faulty row reaches the
                            // tables, so `out` never holds half a character.
                            if (!r.ok) return;
                            t.cname[c] = name;
                            t.csyu[c] = race;
                            t.czoku[c] = attr;
                            t.chp[c] = v[0], t.cmp[c] = v[1], t.catk[c] = v[2], t.cdef[c] = v[3];
                            t.cagi[c] = v[4], t.cint[c] = v[5], t.cluk[c] = v[6];
                            out.portraits[c] = portrait;
                            out.busts[c] = bustBeside(L.dir(), portrait);
                            // Expressions are looked for only when the neutral figure exists,
                            // because their names are built from its path. k starts at 1 as index
                            // 0 is unused.
                            for (int k = 1; k < kMoods && !out.busts[c].empty(); ++k)
                                out.bustMoods[c][k] = moodBeside(L.dir(), out.busts[c], kMoodNames[k]);
                        });
    if (read) L.missing("characters.tsv", ids, 1, 149, "characters");
    return read;
}

// A spell's particle effect: 0 for none, else an id of particles.tsv.
int particleRef(Row& r, std::size_t col, const std::map<int, int>* particles) {
    // Skips the lookup if the row has already failed, and also when particles.tsv was unreadable.
    // The result counts only while r.ok holds.
    int p = r.integer(col, 0, TablesContent::kParticles - 1);
    if (r.ok && p > 0 && particles && !particles->count(p))
        r.problem("particle " + std::to_string(p) + " is not in particles.tsv");
    return p;
}

// The description may be empty here, unlike those of items and equipment.
void loadSpells(Loader& L, TablesContent& out, const std::map<int, int>* particles) {
    charaste& t = out.tables;
    std::map<int, int> ids;
    if (L.table("spells.tsv", {"id", "name", "description", "cost", "power", "growth", "particle"}, [&](Row& r) {
            int s = L.id(r, 1, charaste::kSpells - 1, ids);
            if (!r.ok) return;
            std::string name = r.nonEmpty(1);
            std::string desc = r.text(2);
            int cost = r.integer(3, 0, 214);
            float power = r.number(4);
            // The bounds span the whole int range, so the only demand is that the cell is a whole
            // number; negative growth is accepted.
            int growth = r.integer(5, INT32_MIN, INT32_MAX);
            int particle = particleRef(r, 6, particles);
            if (!r.ok) return;
            t.skillname[s] = name;
            t.skillsetu[s] = desc;
            t.skillmp[s] = cost;
            t.skillap[s] = power;
            t.cskill[s] = growth;
            out.particleOfSpell[s] = particle;
        }))
        L.missing("spells.tsv", ids, 1, 899, "spells");
}

// Gaps are allowed. loadEnemies uses the ids to check the spell column.
bool loadEnemySpells(Loader& L, TablesContent& out, std::map<int, int>& ids) {
    charaste& t = out.tables;
    return L.table("enemy_spells.tsv", {"id", "name"}, [&](Row& r) {
        int s = L.id(r, 1, charaste::kEnemySpells - 1, ids);
        if (!r.ok) return;
        std::string name = r.nonEmpty(1);
        if (r.ok) t.espellname[s] = name;
    });
}

// Does its own id check instead of calling Loader::id, because it adds a hint for the reserved ids
// 1..3 and records the line of each id in enemyLine. Gaps are not reported, so an enemy without a
// row keeps its empty entry.
void loadEnemies(Loader& L, TablesContent& out, const std::map<int, int>* espells) {
    charaste& t = out.tables;
    std::map<int, int> ids;
    L.table("enemies.tsv",
            {"id", "name", "race", "attribute", "hp", "atk", "def", "agi", "int", "luk", "exp", "spell", "figure"},
            [&](Row& r) {
                int e = r.integer(0, 4, charaste::kEnemies - 1);
                if (!r.ok) {
                    int v = 0;
                    // integer() has just pushed its range message, so back() is that very message
                    // and the hint is appended to it.
                    if (parseInt(r.raw(0), v) && v >= 1 && v <= 3)
                        r.problems.back().what += " (ids 1..3 hold the running battle's figures)";
                    return;
                }
                auto [it, fresh] = ids.emplace(e, r.line);
                // Set before the other cells are checked, so the line is known even for a row that
                // is later rejected.
                if (fresh) out.enemyLine[std::size_t(e)] = r.line;
                if (!fresh) {
                    r.problem("id " + std::to_string(e) + " already defined on line " + std::to_string(it->second));
                    return;
                }
                std::string name = r.nonEmpty(1);
                std::string race = r.text(2);
                if (!growth::knownRace(race)) r.problem("race \"" + race + "\" is not one of " + growth::raceList());
                int attr = r.integer(3, 1, 5);
                int v[6];
                for (int k = 0; k < 6; ++k) v[k] = r.integer(4 + k, 0, 100000000);
                int exp = r.integer(10, 0, 100000000);
                int spell = r.integer(11, 0, charaste::kEnemySpells - 1);
                // Spell 0 means none and needs no entry in enemy_spells.tsv.
                if (r.ok && spell > 0 && espells) {
                    if (!espells->count(spell))
                        r.problem("spell " + std::to_string(spell) + " is not in enemy_spells.tsv");
                }
                std::string figure = L.picture(r, 12);
                if (!r.ok) return;
                t.ename[e] = name;
                t.esyu[e] = race;
                t.ezoku[e] = attr;
                t.ehp[e] = v[0], t.eatk[e] = v[1], t.edef[e] = v[2], t.eagi[e] = v[3], t.eint[e] = v[4],
                t.eluk[e] = v[5];
                t.exp[e] = exp;
                t.espell[e] = spell;
                out.enemyFigures[e] = figure;
            });
}

// Gaps are allowed; the ids serve to check the item counts of start.json.
bool loadItems(Loader& L, TablesContent& out, std::map<int, int>& ids) {
    charaste& t = out.tables;
    return L.table("items.tsv", {"id", "name", "description", "icon"}, [&](Row& r) {
        int i = L.id(r, 1, charaste::kItems - 1, ids);
        if (!r.ok) return;
        std::string name = r.nonEmpty(1);
        std::string desc = r.nonEmpty(2);
        std::string icon = L.picture(r, 3);
        if (!r.ok) return;
        t.itemname[i] = name;
        t.itemsetu[i] = desc;
        out.itemIcons[i] = icon;
    });
}

// Kinds are checked against the range first and then against the rows of kinds.tsv, the latter
// only if that table was read.
bool loadEquipment(Loader& L, TablesContent& out, std::map<int, int>& ids, const std::map<int, int>* kinds) {
    charaste& t = out.tables;
    bool read = L.table("equipment.tsv", {"id", "name", "description", "rarity", "kind"}, [&](Row& r) {
        int e = L.id(r, 1, charaste::kEquip - 1, ids);
        if (!r.ok) return;
        std::string name = r.nonEmpty(1);
        std::string desc = r.nonEmpty(2);
        int rarity = r.integer(3, 1, 7);
        int kind = r.integer(4, 1, TablesContent::kKinds - 1);
        if (r.ok && kinds && !kinds->count(kind)) r.problem("kind " + std::to_string(kind) + " is not in kinds.tsv");
        if (!r.ok) return;
        t.soubiname[e] = name;
        t.soubisetu[e] = desc;
        t.soubirea[e] = rarity;
        t.soubisyu[e] = kind;
    });
    if (read) L.missing("equipment.tsv", ids, 1, 119, "equipment");
    return read;
}

void loadBanners(Loader& L, TablesContent& out) {
    charaste& t = out.tables;
    std::map<int, int> ids;
    // Sized before the file is read, so the list has kBanners entries, empty where needed, even if
    // gacha.tsv is missing.
    out.gachaCaptions.assign(TablesContent::kBanners, {});
    if (L.table("gacha.tsv", {"banner", "caption", "caption2"}, [&](Row& r) {
            int b = L.id(r, 0, TablesContent::kBanners - 1, ids);
            if (!r.ok) return;
            std::string c1 = r.nonEmpty(1);
            std::string c2 = r.nonEmpty(2);
            if (!r.ok) return;
            // The captions are kept twice, as pairs and in the two charaste arrays. Those arrays
            // have 17 entries, so kBanners must not exceed 17.
            out.gachaCaptions[b] = {c1, c2};
            t.gachatext[b] = c1;
            t.gachatext2[b] = c2;
        }))
        L.missing("gacha.tsv", ids, 0, TablesContent::kBanners - 1, "banners");
}

}  // namespace

// Sizes the vectors to the id ranges up front, because the loaders assign by id and do not grow
// them. Ids that get no row keep an empty entry, which applyTables skips for pictures.
TablesContent::TablesContent()
    : portraits(charaste::kChars),
      busts(charaste::kChars),
      bustMoods(charaste::kChars),
      itemIcons(charaste::kItems),
      enemyFigures(charaste::kEnemies),
      enemyLine(charaste::kEnemies),
      attributeIcons(kAttributes),
      attributeNames(kAttributes),
      kindIcons(kKinds),
      kindNames(kKinds) {}

// Reads from disk. The lambda holds `dir` by reference, which is fine because the reader is used
// only during this call.
void loadTables(const std::string& dir, TablesContent& out, std::vector<Problem>& problems) {
    loadTables(dir, out, problems,
               [&dir](const std::string& rel, std::string& text) { return readFromDisk(dir, rel, text); });
}

// Expects a freshly built `out`: party, worn, items and store are appended to, so a second load
// into the same object would add to the first. Problems are appended too, and the caller learns of
// faults only from that list.
void loadTables(const std::string& dir, TablesContent& out, std::vector<Problem>& problems, const TableReader& read) {
    Loader L(dir, problems, read);
    std::map<int, int> particles, kinds, chars, espells, items, equip;
    // The result decides between passing the id map and passing nullptr. If kinds.tsv is missing,
    // that is one message instead of another for each piece of equipment.
    const bool particlesRead = loadParticles(L, out, particles);
    loadAttributes(L, out);
    const bool kindsRead = loadKinds(L, out, kinds);
    const bool charsRead = loadCharacters(L, out, chars);
    loadSpells(L, out, particlesRead ? &particles : nullptr);
    const bool espellsRead = loadEnemySpells(L, out, espells);
    loadEnemies(L, out, espellsRead ? &espells : nullptr);
    const bool itemsRead = loadItems(L, out, items);
    const bool equipRead = loadEquipment(L, out, equip, kindsRead ? &kinds : nullptr);
    loadBanners(L, out);
    // Last, since start.json refers to characters, items and equipment.
    loadStart(L, out, charsRead ? &chars : nullptr, itemsRead ? &items : nullptr, equipRead ? &equip : nullptr);
}

// Expects the result of loadTables and reports nothing itself. An empty picture path leaves the
// texture already in place.
void applyTables(const TablesContent& in, charaste& cs, main& m, platform::Assets& assets) {
    const charaste& t = in.tables;
    // Field by field: the live component keeps its object and its `m`.
    cs.cname = t.cname;
    // eobj is not copied with the enemy values, because the templates are built further down from
    // the figure paths.
    cs.chp = t.chp, cs.cmp = t.cmp, cs.catk = t.catk, cs.cdef = t.cdef;
    cs.cagi = t.cagi, cs.cint = t.cint, cs.cluk = t.cluk;
    cs.csyu = t.csyu;
    cs.czoku = t.czoku;
    cs.cskill = t.cskill;
    cs.skillname = t.skillname;
    cs.skillsetu = t.skillsetu;
    cs.skillmp = t.skillmp;
    cs.skillap = t.skillap;
    cs.ename = t.ename;
    cs.ehp = t.ehp, cs.eatk = t.eatk, cs.edef = t.edef, cs.eagi = t.eagi, cs.eint = t.eint, cs.eluk = t.eluk;
    cs.esyu = t.esyu;
    cs.ezoku = t.ezoku;
    cs.exp = t.exp;
    cs.espell = t.espell;
    cs.espellname = t.espellname;
    cs.itemname = t.itemname;
    cs.itemsetu = t.itemsetu;
    cs.soubiname = t.soubiname;
    cs.soubisetu = t.soubisetu;
    cs.soubirea = t.soubirea;
    cs.soubisyu = t.soubisyu;
    cs.gachatext = t.gachatext;
    cs.gachatext2 = t.gachatext2;

    // Pictures
    for (int c = 1; c < charaste::kChars && c < static_cast<int>(in.portraits.size()); ++c)
        if (!in.portraits[c].empty()) cs.ctexture[c] = assets.texture(in.portraits[c]);
    for (int c = 1; c < charaste::kChars && c < static_cast<int>(in.busts.size()); ++c)
        if (!in.busts[c].empty()) cs.cbust[c] = assets.texture(in.busts[c]);
    for (int c = 1; c < charaste::kChars && c < static_cast<int>(in.bustMoods.size()); ++c)
        for (int k = 1; k < kMoods; ++k)
            if (!in.bustMoods[c][k].empty()) cs.cbustmood[c][k] = assets.texture(in.bustMoods[c][k]);
    for (int i = 1; i < charaste::kItems && i < static_cast<int>(in.itemIcons.size()); ++i)
        if (!in.itemIcons[i].empty()) m.itemtexture[i] = assets.texture(in.itemIcons[i]);
    for (int a = 1; a < static_cast<int>(in.attributeIcons.size()) && a < static_cast<int>(m.ztexture.size()); ++a)
        if (!in.attributeIcons[a].empty()) m.ztexture[a] = assets.texture(in.attributeIcons[a]);
    // ztexture is shared: attribute icons sit at their own id and kind icons at 10 + kind, so kind
    // 3 goes to index 13. Attribute ids must therefore stay below 11.
    for (int k = 1; k < static_cast<int>(in.kindIcons.size()) && 10 + k < static_cast<int>(m.ztexture.size()); ++k)
        if (!in.kindIcons[k].empty()) m.ztexture[10 + k] = assets.texture(in.kindIcons[k]);

    // Effects and figure templates need the scene's services.
    platform::Services* svc = m.gameObject && m.gameObject->world ? &m.svc() : nullptr;
    // svc is null when main has no game object or the object has no world. Effects and templates
    // are then left out, while the definitions, icons and starting values still apply.
    if (svc && svc->particles) {
        for (int p = 0; p < TablesContent::kParticles && p < static_cast<int>(m.m_particleSystem.size()); ++p)
            if (in.particleDefined[p]) m.m_particleSystem[p] = svc->particles->define(in.particles[p]);
    }
    // Plain ids, so they are copied even without services; 0 stands for no effect.
    for (int s = 0; s < charaste::kSpells; ++s) m.c_particleSystem[s] = in.particleOfSpell[s];
    if (svc && svc->world) {
        // Starts at 4 because eobj[1..3] belong to the running battle.
        for (int e = 4; e < charaste::kEnemies && e < static_cast<int>(in.enemyFigures.size()); ++e) {
            if (in.enemyFigures[e].empty()) continue;
            platform::Texture tex = assets.texture(in.enemyFigures[e]);
            // The texture is captured by value, so the builder does not depend on this loop's
            // local variable.
            cs.eobj[e] = svc->world->makeTemplate("enemy" + std::to_string(e), [tex](platform::GameObject& o) {
                auto& sp = o.add<platform::Sprite>();
                sp.texture = tex;
                sp.size = {2, 2};
                sp.layer = 20;
            });
        }
    }

    // Fresh-install values; a save, when there is one, overwrites them at start-up.
    for (int p = 1; p <= 5; ++p) m.mno[p] = p - 1 < static_cast<int>(in.party.size()) ? in.party[p - 1] : 0;
    for (int c = 1; c < charaste::kChars; ++c) {
        m.clv1[c] = 1;
        // Full HP and MP at level 1 with no boosts (the base part at level 1 is 1.1 times the definition).
        float hp = static_cast<float>(t.chp[c]), mp = static_cast<float>(t.cmp[c]);
        // A definition of 200 gives 1 * 200 * 0.1 + 200 = 220.
        m.cnhp[c] = (1.0f * hp) * 0.1f + hp;
        m.cnmp[c] = (1.0f * mp) * 0.1f + mp;
    }
    for (int s = 1; s < charaste::kSpells; ++s) m.cspecalv[s] = 1;
    // Level 1 everywhere so empty slots read as "+0" and pieces moved in keep a sane level.
    for (size_t i = 1; i < m.csoubilv.size(); ++i) m.csoubilv[i] = 1;
    for (size_t q = 1; q < m.soubilv.size(); ++q) m.soubilv[q] = 1;
    // Uses the same 6c-6+k index that loadStart checked; the bound here guards against a shorter
    // csoubi.
    for (auto [idx, e] : in.worn)
        if (idx > 0 && idx < static_cast<int>(m.csoubi.size())) m.csoubi[idx] = e;
    for (auto [id, n] : in.items)
        if (id > 0 && id < static_cast<int>(m.itemno.size())) m.itemno[id] = n;
    // Slot 0 is not used, so entry q goes to slot q + 1 and at most slots 1..100 are filled.
    for (size_t q = 0; q < in.store.size() && q + 1 <= 100; ++q) m.soubino[q + 1] = in.store[q];
    m.money = in.startMoney;
    // The caption pair on show starts with banner 0. If that banner was not loaded, the present
    // text stays.
    if (!t.gachatext[0].empty()) {
        m.gtext = t.gachatext[0];
        m.gtext2 = t.gachatext2[0];
    }
}

}  // namespace yoi
