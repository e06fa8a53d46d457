// Full decodes through SDL_image and SDL_mixer. A sound is decoded into memory on a dummy audio device, so
// the check needs no sound card and a truncated stream fails here rather than half-way through a tune.
#include "platform/decode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace yoi::platform {

namespace {

std::string lowerExtension(const std::string& path) {
    std::string e = std::filesystem::path(path).extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return e;
}

// A regular file with at least one byte; an empty file never decodes and the decoders' own messages for it
// are vague.
bool readable(const std::string& path, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        why = "not a file";
        return false;
    }
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        why = "cannot be read: " + ec.message();
        return false;
    }
    if (size == 0) {
        why = "the file is empty";
        return false;
    }
    return true;
}

// Opens the mixer on the dummy driver when nobody has opened it yet; closes what it opened.
class MixerForCheck {
public:
    MixerForCheck() {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&freq, &format, &channels)) return;  // already open (a running game)
        const char* old = SDL_getenv("SDL_AUDIODRIVER");
        std::string saved = old ? old : "";
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            initedAudio_ = true;
            Mix_Init(MIX_INIT_OGG);
            opened_ = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        }
        if (old) SDL_setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }
    ~MixerForCheck() {
        if (opened_) Mix_CloseAudio();
        if (initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool ready() const {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        return Mix_QuerySpec(&freq, &format, &channels) != 0;
    }

private:
    bool initedAudio_ = false;
    bool opened_ = false;
};

}  // namespace

MediaKind mediaKindOf(const std::string& path) {
    const std::string e = lowerExtension(path);
    if (e == ".png" || e == ".jpg" || e == ".jpeg" || e == ".bmp") return MediaKind::Picture;
    if (e == ".ogg" || e == ".wav") return MediaKind::Sound;
    return MediaKind::None;
}

bool decodePicture(const std::string& path, std::string& why) {
    if (!readable(path, why)) return false;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        why = std::string("does not decode as a picture: ") + IMG_GetError();
        return false;
    }
    bool ok = s->w > 0 && s->h > 0;
    SDL_FreeSurface(s);
    if (!ok) why = "the picture has no pixels";
    return ok;
}

bool decodeSound(const std::string& path, std::string& why) {
    if (!readable(path, why)) return false;
    MixerForCheck mixer;
    if (mixer.ready()) {
        // The whole stream into memory: every packet is decoded.
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (!c) {
            why = std::string("does not decode as a sound: ") + Mix_GetError();
            return false;
        }
        bool ok = c->alen > 0;
        Mix_FreeChunk(c);
        if (!ok) why = "the sound has no samples";
        return ok;
    }
    // No audio at all on this machine: the stream's headers are all that can be read.
    Mix_Music* mus = Mix_LoadMUS(path.c_str());
    if (!mus) {
        why = std::string("does not decode as a sound: ") + Mix_GetError();
        return false;
    }
    Mix_FreeMusic(mus);
    return true;
}

std::vector<MediaFault> undecodableMedia(const std::string& dir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (mediaKindOf(it->path().string()) != MediaKind::None) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    MixerForCheck mixer;  // one device for every sound of the check
    std::vector<MediaFault> out;
    for (const fs::path& p : files) {
        std::string why;
        bool ok = mediaKindOf(p.string()) == MediaKind::Picture ? decodePicture(p.string(), why)
                                                                : decodeSound(p.string(), why);
        if (!ok) out.push_back({p.lexically_relative(dir).generic_string(), why});
    }
    return out;
}

}  // namespace yoi::platform
