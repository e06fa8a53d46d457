/*
 * Turns the argument list into one Options record, or throws UsageError with a message that main
 * prints above the usage text before it exits with 2. parseOptions walks the arguments once,
 * checking each value as it is read, and only then tests which options may stand together, so
 * their order on the command line does not matter there. Numbers go through toInt as 64-bit values
 * and are range-checked before they are narrowed. An empty string in the record often means "not
 * given", which is why several options refuse an empty value.
 */
#include "app/options.h"

#include "platform/textnum.h"

namespace yoi::app {

namespace {

// Adds two refusals in front of parseInt64: an empty text and a leading plus sign. It checks no
// range, so each caller has to do that before casting the result down.
bool toInt(const std::string& s, long long& out) { return !s.empty() && s[0] != '+' && platform::parseInt64(s, out); }

}  // namespace

// The limits in this text are written by hand and have to follow the constants: 5184000 frames is
// Driver::kMaxFrames (60 * 60 * 60 * 24), 64 MiB is kMaxScriptBytes and 1 MiB a line is
// kMaxLineBytes. A new option or script command needs its entry here too, as nothing generates the
// list.
std::string usage() {
    // A raw string: quotes and backslashes such as \n print as they stand, and line breaks and
    // indentation are part of the output. The text ends at the first closing parenthesis directly
    // followed by a double quote, so that pair cannot be used inside it.
    return R"(usage: yoimachi [options]

  (no options)          open the window on the title scene
  --headless            no window and no sound; needs --script
  --script FILE         run a driver script (FILE "-" reads standard input); a file up to 64 MiB, or a
                        named pipe or standard input read line by line, each line up to 1 MiB
  --save PATH           the save file (default: $XDG_DATA_HOME/yoimachi/save.db or
                        ~/.local/share/yoimachi/save.db; headless: a store in memory). One running
                        copy per save; a file that is not a save of this game is refused untouched
  --fresh               start from an empty save: removes the save at PATH first (needs --save; only
                        a save of this game that no running copy holds, anything else is refused)
  --content DIR         the content folder (default: $YOIMACHI_CONTENT, the installed one, or the
                        source tree's content/); each of its files a regular file up to 16 MiB
  --seed N              seed the dice (headless default 1)
  --today YYYY-MM-DD    the local date the game sees
  --screen WxH          the screen size in pixels (default 960x540; the window otherwise opens at the
                        size the settings remember)
  --settings FILE       the settings file (window default: $XDG_CONFIG_HOME/yoimachi/settings.ini or
                        ~/.config/yoimachi/settings.ini; headless: none, unless given): a regular file up
                        to 1 MiB, else left as it is and the defaults used
  --font FILE           the font for texts (default: $YOIMACHI_FONT, else a Japanese sans from fontconfig)
  --renderer R          how the window draws: auto (the GPU, unless its GL is a software rasteriser),
                        gpu, or software (SDL's own, no GL); default: the settings' "renderer", else auto
  --effect-log FILE     window: write the sound effects played, one name a line, at exit
  --gallery DIR         write contact sheets of every picture and screenshots of the screen tour at three
                        sizes into DIR (--tour FILE: another tour script), then exit
  --check-content [DIR] check the content, print every problem, exit 1 when there is any
  --record FILE         write a recording: the seed, date, screen, content checksum, every frame's input
                        and the save at the start and the end (window or headless); written as FILE.part
                        and renamed to FILE when whole; a failed write exits 1
  --replay FILE         play a recording back (window, or with --headless) and check that it ends with
                        the recorded save; a divergence names the first frame that differs. A recording
                        is a regular file up to 256 MiB holding only commands that change the game
                        (scene, set, call, rng and the input commands); a damaged one names file:line
                        and exits 2
  --simulate ...        the balance simulator: battles by the game's rules, figures per depth
                        (yoimachi --simulate --help lists its options)
  --help                this text

Keys and pad buttons (the window; confirm, cancel and menu keys can be rebound on the settings screen):
  everywhere            arrows / d-pad / left stick: move the focus to the nearest control that way
                        (it stops at the edge); Tab, Shift+Tab: the next / previous control; Enter,
                        Space, Z, pad A: press the focused control; Escape, Backspace, X, pad B: the
                        way back ("戻る", "閉じる", "キャンセル", "帰る"), else the menu; M, pad Start:
                        the menu, else the way back; F11, Alt+Enter: full screen on / off; mouse wheel:
                        page a list with arrows; right button: a battle command back
  title                 the focus starts on "スタート"; "設定" opens the settings screen
  field                 arrows / W A S D / stick walk; Escape or Start opens "メニュー/セーブ"
  battle                the focus starts on "行動決定", then on the log: Enter alone plays a battle;
                        up / down: the members' commands and "行動決定"; left / right or the shoulders:
                        a command back / forward; left / right of "行動決定": the enemies to aim at
  story                 Enter, Space, Z or A turns the page; Escape closes it
  boards and shops      the focus starts on the first offered quest; Escape leaves
  settings              the volumes, full screen and the keys (press a key button, then the new key)

Script lines (one command a line; # starts a comment; TEXT and VALUE may be "quoted" with \n \" \\):
  scene NAME            load a scene and run one frame (its start-up and first GUI pass)
  frames N              run N frames (0..5184000, a day) with no new input (a pressed pointer stays down)
  click TEXT            click the centre of the first control of the last pass whose text is TEXT
  clickat X Y           click at reference point X Y (960x540 frame)
  press X Y             hold the pointer down at X Y, run one frame
  release               let the pointer go (a click where it was), run one frame
  key NAME N            press a key or pad button and hold it for N frames (0..5184000): left, right,
                        up, down (walk on the open field, else move the focus once), enter, space, z
                        (confirm), escape, backspace, x (the way back, else the menu), m (the menu), tab,
                        backtab (next / previous control), any other letter (only while a prompt waits
                        for a key), pad a, b, start, dpad_left, dpad_right, dpad_up, dpad_down, lb, rb (a
                        command back / forward), pad_x, o (the auto-battle switch), pad_y, f
                        (fast-forward: the window's pace only), pad_back (Tab); the keys act on the
                        controls the last frame showed
  hold NAME N           as key, with a held key's repeats (from frame 40, every other frame): a held
                        arrow moves the focus again and again where it does not walk
  focus [TEXT]          print the focused control as controls does; with TEXT, fail unless it is that one
  get PATH              print PATH = VALUE (a field such as main.money or main.mno[1], or kv:KEY;
                        a key never written prints (none))
  set PATH VALUE        assign a field or kv:KEY (an integer VALUE is stored as an integer)
  call PATH ARGS...     call an operation by name, print what it returns
  names [PREFIX]        list the registered fields and operations (with "op " before an operation)
  controls              print the controls of the last pass: kind style x y w h "text"
  controls px           the same with the pixel rectangle too: kind style x y w h px X Y W H "text"
  controls lines        the same with each text as laid out on screen, its lines joined by " | "
  rng int V...          force the next uniform integer draws, in order
  rng float U...        force the next uniform float draws (0..1), in order
  rng left              print the forced values not drawn yet: rng left: int [V...] float [U...]
  expect PATH VALUE     fail unless PATH has VALUE
  screenshot FILE.png   draw the last frame to a PNG file
  textcheck NAME        fail, naming NAME, the size and the texts, when a text of the last frame does not
                        fit the visible part of its box or two visible texts overlap
  figures               print each figure the world draws: figure KIND ID x y w h (KIND enemy with its
                        slot, hero, person or prop with its number on the map; the drawn rectangle)

A click (click, clickat, release) is a press and release delivered before the next frame; that one
frame is then run. Buttons see the click; the touch reading sees only a held pointer (press). The
window's safe clicks (a button new under the pointer takes no click for 0.25 s) do not apply to the
driver's frames: a script may click a button in the frame after it appeared.
Each frame lasts 1/60 s. A failing line prints "error: line N: ..." and exits 1; a bad command line
exits 2. A call is refused before it runs when its arguments are not the operation's own (count, type,
range): the message gives its usage, e.g. "call main.spellon CARD SLOT".
The driver flushes its output after every command, so a program can steer the game line by line over a
pipe (--script - or a named pipe): send a command, read its answer, then send the next.
)";
}

// The month is tested before days[m - 1] is read, so a month of 0 or 13 never indexes outside the
// table. Years start at 1 and have no upper limit here.
bool realDate(int y, int m, int d) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap years only when 400 divides them: 2000 is one, 1900 is not (1900 %
    // 400 is 300). 2024 passes the first half, so February gets 28 + 1 = 29 days.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return y >= 1 && m >= 1 && m <= 12 && d >= 1 && d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

// The length and the two dashes fix where each field lies: in "2026-12-23" the year is characters
// 0 to 3, the month 5 and 6, the day 8 and 9. Leading zeros are therefore required; "2026-1-5" has
// only 8 characters and is refused as badly formed.
platform::Date parseDate(const std::string& s) {
    long long y = 0, m = 0, d = 0;
    // The size test has to come first: it makes s[4], s[7] and the substr calls valid for short
    // input.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-' || !toInt(s.substr(0, 4), y) || !toInt(s.substr(5, 2), m) ||
        !toInt(s.substr(8, 2), d))
        throw UsageError("--today wants YYYY-MM-DD, not " + s);
    // The casts to int cannot overflow, since a field has at most four characters. A well-formed
    // text with an impossible day, such as 2026-02-30, gets this message of its own.
    if (!realDate(int(y), int(m), int(d))) throw UsageError("--today: no such date " + s);
    return {int(y), int(m), int(d)};
}

// Value options simply assign, so when one is repeated the last one wins. The has... flags record
// that an option was given where the value alone cannot tell: --seed 0 leaves seed at its default
// of 0 but sets hasSeed.
Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    // Takes the argument after args[i] and moves i onto it, so the loop's own ++i then steps past
    // the value. The next argument is taken as it stands, even when it begins with two dashes. The
    // returned reference points into args and stays valid during the whole parse.
    auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
        return args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Bound to the option's own name; it keeps naming the option after value(i) has moved i
        // forward.
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            o.script = value(i);
            // The checks after the loop go by this flag, not by the text, so an empty FILE still
            // counts as a script given.
            o.hasScript = true;
        } else if (a == "--save") {
            o.save = value(i);
            // An empty path would read as "no --save" later on: a window run would take the
            // player's default save and a headless one the store in memory.
            if (o.save.empty()) throw UsageError("--save needs a path");
        } else if (a == "--fresh") {
            o.fresh = true;
        } else if (a == "--content") {
            // Empty is allowed here: main then looks for the content folder as if the option were
            // absent.
            o.content = value(i);
        } else if (a == "--font") {
            o.font = value(i);
        } else if (a == "--renderer") {
            const std::string& v = value(i);
            // The choice is written straight into o.renderer; hasRenderer is set only after the
            // word was accepted.
            if (!platform::parseRendererChoice(v, o.renderer))
                throw UsageError("--renderer wants auto, gpu or software, not " + v);
            o.hasRenderer = true;
        } else if (a == "--seed") {
            const std::string& v = value(i);
            long long n = 0;
            // The upper bound is 2^32 - 1, the largest value of the 32-bit seed, so the cast below
            // cannot wrap. toInt runs first, and n is compared only when it succeeded.
            if (!toInt(v, n) || n < 0 || n > 4294967295LL)
                throw UsageError("--seed wants a number 0..4294967295, not " + v);
            o.seed = std::uint32_t(n);
            o.hasSeed = true;
        } else if (a == "--today") {
            o.today = parseDate(value(i));
            o.hasToday = true;
        } else if (a == "--screen") {
            const std::string& v = value(i);
            // Splits at the first x: for "1920x1080" it is at index 4, giving 1920 before it and
            // 1080 after.
            auto x = v.find('x');
            long long w = 0, h = 0;
            // A missing x must be caught first, as npos + 1 wraps to 0 and the whole text would be
            // read as the height. Both sides are compared as 64-bit numbers before they are cast
            // to int. The message spells out 16..16384, so it has to change together with
            // kMinScreen and kMaxScreen.
            if (x == std::string::npos || !toInt(v.substr(0, x), w) || !toInt(v.substr(x + 1), h) || w < kMinScreen ||
                h < kMinScreen || w > kMaxScreen || h > kMaxScreen)
                throw UsageError("--screen wants WxH in pixels (16..16384), not " + v);
            o.width = int(w);
            o.height = int(h);
            o.hasScreen = true;
        } else if (a == "--settings") {
            o.settings = value(i);
            if (o.settings.empty()) throw UsageError("--settings needs a path");
            o.hasSettings = true;
        } else if (a == "--gallery") {
            o.gallery = value(i);
            if (o.gallery.empty()) throw UsageError("--gallery needs a folder");
        } else if (a == "--tour") {
            // An empty value is accepted and means the tour of the source tree, the same as
            // leaving the option out.
            o.tour = value(i);
        } else if (a == "--record") {
            o.record = value(i);
            if (o.record.empty()) throw UsageError("--record needs a file");
        } else if (a == "--replay") {
            o.replay = value(i);
            // main plays the game when replay is empty, so an empty name would start a normal run
            // in place of the playback.
            if (o.replay.empty()) throw UsageError("--replay needs a file");
        } else if (a == "--effect-log") {
            o.effectLog = value(i);
            if (o.effectLog.empty()) throw UsageError("--effect-log needs a file");
        } else if (a == "--check-content") {
            o.checkContent = true;
            // The only option with an optional value. The next argument is looked at first and
            // used up only when it does not begin with two dashes: in "--check-content --font F"
            // the folder stays empty and --font is read as the next option. A folder given here
            // wins over --content in main.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.checkDir = args[++i];
        } else {
            throw UsageError("unknown argument " + a);
        }
    }
    // From here on the options are judged together, after the loop, so "--script FILE --headless"
    // is as good as the reverse order.
    if (o.hasScript && !o.headless) throw UsageError("--script needs --headless");
    // Without a window the frames come from a script, so one is required. A content check plays
    // nothing and a replay brings its own input, so those two may be headless without it.
    if (o.headless && !o.hasScript && !o.checkContent && o.replay.empty())
        throw UsageError("--headless needs --script");
    // A recording carries its own input and its own save at the start, so a script or a save file
    // beside it would compete with what it holds.
    if (!o.replay.empty() && (o.hasScript || !o.record.empty() || !o.save.empty()))
        throw UsageError("--replay plays its recording alone: no --script, --record or --save");
    // A fresh start deletes a file: only ever one named on purpose, never the player's own save by default.
    if (o.fresh && o.save.empty()) throw UsageError("--fresh needs --save PATH");
    return o;
}

}  // namespace yoi::app
