#pragma once
// Small shared steps of the equipment store's rules (forge.cpp, equip_store.cpp). Internal to src/growth.
#include <cstddef>

#include "growth/charaste.h"
#include "growth/growth.h"

namespace yoi::growth {

inline bool storeSlot(int q) { return q >= 1 && q <= kSoubiSlots; }

// Rarity of equipment id d; 0 without tables or for an id outside them.
inline int rarityOf(const charaste* cs, int d) {
    return cs && d >= 0 && d < charaste::kEquip ? cs->soubirea[std::size_t(d)] : 0;
}

}  // namespace yoi::growth
