#pragma once
// The races of characters and enemies. A race text is compared whole: "人・霊" is a race of its own.
#include <cstdint>
#include <string>
#include <utility>

namespace yoi::growth {

enum class Race : std::uint8_t { Other, Human, Youkai, Fairy, Spirit, Demon, God, HumanSpirit };

inline constexpr std::pair<const char*, Race> kRaceNames[] = {
    {"人", Race::Human}, {"妖怪", Race::Youkai}, {"妖精", Race::Fairy},        {"霊", Race::Spirit},
    {"魔", Race::Demon}, {"神", Race::God},      {"人・霊", Race::HumanSpirit}};

inline Race raceOf(const std::string& t) {
    for (const auto& [name, race] : kRaceNames)
        if (t == name) return race;
    return Race::Other;
}

inline bool knownRace(const std::string& t) { return raceOf(t) != Race::Other; }

// "人 妖怪 …", for messages.
inline std::string raceList() {
    std::string out;
    for (const auto& [name, race] : kRaceNames) out += (out.empty() ? "" : " ") + std::string(name);
    return out;
}

}  // namespace yoi::growth
