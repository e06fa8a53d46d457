#pragma once
// `data`: moves the progress fields of `main` into and out of the key-value store.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/world.h"

namespace yoi::platform {
class Registry;
}

namespace yoi {

class main;

class data : public platform::Component {
public:
    std::string money;
    // Working lists (element texts) and joined texts of the stored arrays, by their number. The lists keep
    // the length the constructor gives them (1000 for 7, 8, 9, else 200): the driver holds their storage.
    std::vector<std::string> sthdr1b, sthdr2b, sthdr3b, sthdr4b, sthdr5b, sthdr6b, sthdr7b, sthdr8b, sthdr9b, sthdr10b,
        sthdr11b, sthdr100b, sthdr101b, sthdr102b, sthdr103b, sthdr104b, sthdr105b;
    std::string savethdr1, savethdr2, savethdr3, savethdr4, savethdr5, savethdr6, savethdr7, savethdr8, savethdr9,
        savethdr10, savethdr11, savethdr100, savethdr101, savethdr102, savethdr103, savethdr104, savethdr105;
    int dayad = 0;
    // The quest counters' list and text of older versions: the counters live for one run now, so these stay
    // empty and are never read or written; kept so scripts that name them still run.
    std::vector<std::string> sthdr106b = std::vector<std::string>(200);
    std::string savethdr106;

    main* m = nullptr;

    // Gives every working list its length, all entries empty.
    data();
    // Once per entry into the game scene: reads the save into `main` (a group whose gate key is empty keeps
    // the scene's values), reports damaged keys once and copies the store aside, then runs the daily reset.
    void loaddate();
    // A save point: writes money, coins, place and the stored arrays in one transaction; an array whose
    // numbers have not changed since the last save is neither formatted nor written again.
    void savedate();
    // The fields and the operations data.loaddate, data.savedate, save.state and save.retry for the driver.
    void reflect(platform::Registry& r);

    static constexpr std::size_t kStoredArrays = 17;

private:
    // By stored array: the bytes of the numbers its text was last built from (empty: build it anew).
    std::array<std::vector<std::byte>, kStoredArrays> builtFrom_;
};

// Place of a stored array's key ("qvdrc1" .. "qvdrc105") in save order. An unknown key is a programming
// error: it stops a checked build and throws std::logic_error in a release build.
int storedSlot(std::string_view key);

}  // namespace yoi
