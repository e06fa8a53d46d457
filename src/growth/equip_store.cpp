// Moving pieces between the equipment store and the equip slots, discarding, and the rarity sort.
#include <utility>

#include "core/main.h"
#include "growth/charaste.h"
#include "growth/growth.h"
#include "growth/store.h"

namespace yoi {

namespace {

using growth::storeSlot;
// Character c wears pieces at 6c-5 to 6c-1, the layout soubisteup reads, so index 0 belongs to
// nobody.
bool equipIndex(int k) { return k >= 1 && k < 6 * charaste::kChars; }
int rarity(const main& m, int q) { return growth::rarityOf(m.cs, m.soubino[std::size_t(q)]); }

}  // namespace

int soubiout(main& m, int k) {
    // The last store slot decides whether there is room: while it is occupied nothing comes off,
    // even with a lower slot free.
    if (!equipIndex(k) || m.csoubi[std::size_t(k)] == 0 || m.soubino[kSoubiSlots] != 0) return 0;
    for (int q = 1; q <= kSoubiSlots; ++q) {
        if (m.soubino[std::size_t(q)] != 0) continue;
        m.soubino[std::size_t(q)] = m.csoubi[std::size_t(k)];
        m.soubilv[std::size_t(q)] = m.csoubilv[std::size_t(k)];
        m.csoubi[std::size_t(k)] = 0;
        return q;
    }
    return 0;
}

void soubiin(main& m, int k, int q) {
    if (!equipIndex(k) || !storeSlot(q)) return;
    // Overwrites whatever is worn at k, so a piece to be kept must go through soubiout first. An
    // empty q leaves k bare.
    m.csoubi[std::size_t(k)] = m.soubino[std::size_t(q)];
    m.csoubilv[std::size_t(k)] = m.soubilv[std::size_t(q)];
    m.soubino[std::size_t(q)] = 0;
}

void soubisute(main& m, int q) {
    if (storeSlot(q)) m.soubino[std::size_t(q)] = 0;
}

void soubisort(main& m) {
    // Highest rarity ends up first. Ties may change order: with rarities 2, 2, 3 the first piece
    // swaps with the third and ends last.
    for (int i = 1; i <= kSoubiSlots; ++i)
        for (int j = i + 1; j <= kSoubiSlots; ++j)
            if (rarity(m, i) < rarity(m, j)) {
                std::swap(m.soubino[std::size_t(i)], m.soubino[std::size_t(j)]);
                std::swap(m.soubilv[std::size_t(i)], m.soubilv[std::size_t(j)]);
            }
}

}  // namespace yoi
