#pragma once
// `text`: the story player's page arrays, the open quest board and the help book, on "mainc" beside `main`.
#include <array>
#include <string>
#include <vector>

#include "platform/world.h"
#include "story/scripts.h"

namespace yoi::platform {
class Registry;
}

namespace yoi {

class main;
struct BoardTable;

constexpr int kBoardArray = 6;  // slots 1..5 of the open board

class text : public platform::Component {
public:
    // The loaded story: page k = 1..P, then an empty text as the end marker.
    std::array<std::string, kStorySlots> storytext{};
    std::array<int, kStorySlots> storychara{};   // speaker of page k
    std::array<int, kStorySlots> storychara2{};  // right-hand portrait of page k (0 and 1 show none)
    std::array<int, kStorySlots> storymood{};    // the speaker's expression on page k (kMoodNames; 0 plain)

    // The open quest board.
    std::string ptext;
    std::array<std::string, kBoardArray> dquetitle{};
    std::array<int, kBoardArray> dquetextno{};  // story played on accepting
    std::array<int, kBoardArray> dqueno{};      // quest number, 0 = empty slot
    std::array<int, kBoardArray> dqueget{};     // money reward
    std::array<int, kBoardArray> dqueitem{};    // required count
    int dqueitemno = 0;                         // item base of boards 101 and above

    // The help book: [n] the template of page n, [0] the page shown.
    std::vector<platform::Obj> setuobj = std::vector<platform::Obj>(10, 0);
    int eveno = 0;  // page shown, 0 = closed

    int lastStory = 0;  // last story, board and help page asked for
    int lastBoard = 0;
    int lastHelp = 0;

    main* m = nullptr;
    const StoryBook* book = nullptr;
    const BoardTable* boards = nullptr;

    // Plays story n: its pages into the arrays and its battle set-up; the heroine is held. A number without
    // a script shows one empty page.
    void storyon(int n);
    // Opens quest board (or signpost) n: its text and five slots; an unknown number opens an empty board.
    void queston(int n);
    // Opens help page n over the map where the heroine stands (1..8; another number shows none).
    void eveon(int n);
    // Closes the help page shown.
    void eveoff();
    // The arrays and the operations above by driver name ("text.storyon", "text.questclear", ...).
    void reflect(platform::Registry& r);
};

// The closing steps of the story shown: its battle or map move, then the heroine is free and any board
// is closed.
void storyclose(main& m);
// The quest board's buttons for slot s (1..5): what they show and what a clear pays.
int queststock(const main& m, int s);  // the stock the slot's quest counts
bool questcanaccept(const main& m, int s);
bool questcanclear(const main& m, int s);
int questcoins(const main& m, int s);  // coins a clear pays (0 when the quest has no clear)
void questaccept(main& m, int s);
void questclear(main& m, int s);

}  // namespace yoi
