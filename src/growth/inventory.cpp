// The equipment store and the prize draw of a new piece.
#include <string>

#include "core/main.h"
#include "growth/charaste.h"
#include "platform/random.h"
#include "platform/services.h"

namespace yoi {

namespace {
constexpr int kStoreSlots = 100;
}

void main::getitem3(int g) {
    if (!cs) return;
    int count = 0;
    for (int j = 0; j < charaste::kEquip; ++j) {
        gget[std::size_t(j)] = 0;
        // id 0 is the empty entry, never a prize
        if (j >= 1 && cs->soubirea[std::size_t(j)] == g) gget[std::size_t(count++)] = j;
    }
    // No piece has this rarity: nothing to hand out, and no notice about a piece never given.
    if (count == 0) return;
    const int a = svc().rng->range(0, count - 1);
    const int e = gget[std::size_t(a)];
    poptext = "☆*" + std::to_string(g) + cs->soubiname[std::size_t(e)] + "を拾いました";
    for (int q = 1; q <= kStoreSlots; ++q) {
        if (soubino[std::size_t(q)] == 0) {
            soubino[std::size_t(q)] = e;
            soubilv[std::size_t(q)] = 1;
            break;
        }
    }
}

void main::getitem2(int n) {
    if (soubino[kStoreSlots] == 0) {
        int g = n;
        if (danjon >= 50) g = n + 4;
        else if (danjon >= 30) g = n + 3;
        else if (danjon >= 20) g = n + 2;
        else if (danjon >= 10) g = n + 1;
        getitem3(g);
    }
    if (soubino[kStoreSlots] > 0) poptext = "装備がいっぱいです";
}

}  // namespace yoi
