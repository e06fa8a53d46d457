// Fuzz target: the save record's loading from stored texts. One input line per key, in kKeys order (an
// empty line leaves the key absent; an integer key whose line is not a number holds it as text, which is
// damage too). Loads, saves, loads the saved texts again and saves: the two saves must be the same texts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/main.h"
#include "persistence/data.h"
#include "platform/services.h"
#include "platform/textnum.h"

namespace {

struct Key {
    const char* name;
    bool integer;
};
constexpr Key kKeys[] = {
    {"qvdr1", false},    {"qvdr2", true},     {"qvdr3", true},     {"qvdr4", true},     {"qvdrc1", false},
    {"qvdrc2", false},   {"qvdrc3", false},   {"qvdrc4", false},   {"qvdrc5", false},   {"qvdrc6", false},
    {"qvdrc7", false},   {"qvdrc8", false},   {"qvdrc9", false},   {"qvdrc10", false},  {"qvdrc11", false},
    {"qvdrc100", false}, {"qvdrc101", false}, {"qvdrc102", false}, {"qvdrc103", false}, {"qvdrc104", false},
    {"qvdrc105", false}, {"qvdrday2", true},  {"qvdrda2", true},   {"qvdrdan1", true},  {"qvdrdan2", true},
    {"qvdrdan3", true},
};

// The texts a save writes (the progress keys).
std::string saved(yoi::platform::MemoryKvStore& kv) {
    std::string out;
    for (const Key& k : kKeys) {
        if (std::string_view(k.name).substr(0, 5) == "qvdrd") continue;  // day stamps and tower: not savedate's
        out += k.name;
        out += '=';
        out += kv.kind(k.name) == yoi::platform::KvKind::Int ? std::to_string(kv.getInt(k.name, 0))
                                                             : kv.getString(k.name, "(none)");
        out += '\n';
    }
    return out;
}

// A fresh record and save component on the shared services; the store is filled by the caller.
std::string loadAndSave(yoi::platform::TestServices& ts, yoi::platform::GameObject& holder) {
    auto m = std::make_unique<yoi::main>();
    auto d = std::make_unique<yoi::data>();
    m->gameObject = d->gameObject = &holder;
    m->dat = d.get();
    d->m = m.get();
    d->loaddate();
    d->savedate();
    return saved(ts.kv);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static yoi::platform::TestServices* ts = [] {
        auto* t = new yoi::platform::TestServices();
        t->log.toStderr = false;
        return t;
    }();
    ts->kv.ints.clear();
    ts->kv.strings.clear();
    std::string_view in(reinterpret_cast<const char*>(bytes), size);
    std::size_t from = 0;
    for (const Key& k : kKeys) {
        if (from > in.size()) break;
        std::size_t nl = in.find('\n', from);
        std::string_view line = in.substr(from, nl == std::string_view::npos ? std::string_view::npos : nl - from);
        from = nl == std::string_view::npos ? in.size() + 1 : nl + 1;
        if (line.empty()) continue;
        int v = 0;
        if (k.integer && yoi::platform::parseInt32(line, v)) ts->kv.setInt(k.name, v);
        else ts->kv.setString(k.name, std::string(line));
    }
    static yoi::platform::GameObject& holder = *ts->world->get(ts->world->create("mainc"));
    const std::string first = loadAndSave(*ts, holder);
    const std::string second = loadAndSave(*ts, holder);
    if (first != second) {
        std::fprintf(stderr, "a save does not load back to itself:\n--- first\n%s\n--- second\n%s\n", first.c_str(),
                     second.c_str());
        std::abort();
    }
    return 0;
}
