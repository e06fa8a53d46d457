// The gacha draw: a banner hands one boost to a character of its block.
#include <string>

#include "core/main.h"
#include "growth/charaste.h"
#include "growth/growth.h"
#include "growth/wrap.h"
#include "platform/random.h"
#include "platform/services.h"

namespace yoi {

namespace {

// First character of each banner's block; a block ends where the next begins, the last at 146.
constexpr int kBlockFirst[kGatyaBanners + 1] = {1,  12, 22, 30,  36,  46,  54,  62,  72,
                                                81, 90, 99, 106, 117, 124, 130, 137, 147};

}  // namespace

bool gatyarange(int gno, int& first, int& last) {
    if (gno < 0 || gno >= kGatyaBanners) return false;
    first = kBlockFirst[gno];
    last = kBlockFirst[gno + 1] - 1;
    return true;
}

void gatya(main& m, int gno) {
    int first = 0, last = 0;
    if (!gatyarange(gno, first, last)) return;
    const int c = m.svc().rng->range(first, last);
    m.mplas[std::size_t(c)] = wrapAdd(m.mplas[std::size_t(c)], 1);
    m.poptext += (m.cs ? m.cs->cname[std::size_t(c)] : std::string()) + "\n";
}

}  // namespace yoi
