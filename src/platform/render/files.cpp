// Font lookup and PNG files.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/backend.h"
#include "platform/file_io.h"
#include "platform/render/painter.h"

namespace yoi::platform {

// Finds a font for Japanese text, tests a font for the glyphs of a text, and moves Image pixels to
// and from PNG files. An Image holds four bytes per pixel in R, G, B, A order, its rows packed
// without padding. Saving wraps those bytes in a surface, encodes them into a MemOut through the
// mem callbacks and hands the result to writeFileWhole; loading decodes, converts to RGBA32 and
// copies out through imageOf. A failed load or save throws with the path, while a failed font
// lookup gives an empty string, for which fontHasGlyphs returns false.
Color Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::string findJapaneseFont() {
    // Read on every call, ahead of the cached lookup; a variable set to nothing counts as unset.
    if (const char* env = std::getenv("YOIMACHI_FONT"); env && *env) return env;
#ifdef __EMSCRIPTEN__
    return "/font/japanese.otf";  // the page's own subset, packed with the content (scripts/web)
#else
    // One lookup per process; fontconfig is let go afterwards so it holds no memory for the game's lifetime.
    static const std::string found = [] {
        std::string file;
        // The empty result is kept as well: a failed lookup is not tried again in this process.
        if (!FcInit()) return file;
        if (FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans:lang=ja"))) {
            FcConfigSubstitute(nullptr, pat, FcMatchPattern);
            FcDefaultSubstitute(pat);
            FcResult res = FcResultNoMatch;
            if (FcPattern* m = FcFontMatch(nullptr, pat, &res)) {
                FcChar8* f = nullptr;
                // The string belongs to the matched pattern, so it is copied before that pattern
                // is destroyed.
                if (FcPatternGetString(m, FC_FILE, 0, &f) == FcResultMatch && f)
                    file = reinterpret_cast<const char*>(f);
                FcPatternDestroy(m);
            }
            FcPatternDestroy(pat);
        }
        FcFini();
        return file;
    }();
    return found;
#endif
}

bool fontHasGlyphs(const std::string& fontFile, const std::string& utf8) {
    // SDL_ttf counts its initialisations, so the TTF_Quit below undoes only this one and a live
    // Painter keeps its font.
    if (fontFile.empty() || TTF_Init() != 0) return false;
    TTF_Font* f = TTF_OpenFont(fontFile.c_str(), 16);
    bool ok = f != nullptr;
    for (std::size_t i = 0; ok && i < utf8.size();) {
        // Decode one UTF-8 character.
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length: 0xE3 >> 4 is 14, so E3 81 82 is three bytes and decodes
        // to 0x3042.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        Uint32 cp = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
        // The size check keeps a character cut off at the end of the text from reading past it.
        for (int k = 1; k < n && i + std::size_t(k) < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + std::size_t(k)]) & 0x3f);
        i += std::size_t(n);
        if (cp != '\n' && cp != ' ' && !TTF_GlyphIsProvided32(f, cp)) ok = false;
    }
    if (f) TTF_CloseFont(f);
    TTF_Quit();
    return ok;
}

namespace {

// An SDL stream that collects what is written into memory.
struct MemOut {
    std::string bytes;
    Sint64 pos = 0;
};
MemOut& memOf(SDL_RWops* rw) { return *static_cast<MemOut*>(rw->hidden.unknown.data1); }
Sint64 SDLCALL memSize(SDL_RWops* rw) { return Sint64(memOf(rw).bytes.size()); }
// Seeking past the end is allowed and memWrite fills the gap with zeros; a target before the start
// returns -1 and leaves the position alone.
Sint64 SDLCALL memSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    MemOut& m = memOf(rw);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? m.pos : Sint64(m.bytes.size());
    if (base + offset < 0) return -1;
    return m.pos = base + offset;
}
size_t SDLCALL memRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t SDLCALL memWrite(SDL_RWops* rw, const void* p, size_t size, size_t n) {
    MemOut& m = memOf(rw);
    const std::size_t bytes = size * n, at = std::size_t(m.pos);
    // Grows only as needed, so writing after a seek back overwrites in place: 4 bytes at 8 of 10
    // make 12.
    if (m.bytes.size() < at + bytes) m.bytes.resize(at + bytes);
    std::memcpy(m.bytes.data() + at, p, bytes);
    m.pos += Sint64(bytes);
    return n;
}
// Frees the stream alone; the MemOut is savePng's local, read after the close.
int SDLCALL memClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

void savePng(const Image& img, const std::string& path) {
    // The surface borrows the image's pixels, so freeing it leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(img.rgba.data()), img.width,
                                                        img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error("cannot write " + path + ": " + SDL_GetError());
    // Encoded in memory first, then written whole: a full disk leaves no half picture under the name.
    MemOut out;
    SDL_RWops* rw = SDL_AllocRW();
    int rc = -1;
    if (rw) {
        rw->size = memSize;
        rw->seek = memSeek;
        rw->read = memRead;
        rw->write = memWrite;
        rw->close = memClose;
        rw->hidden.unknown.data1 = &out;
        // The final 1 makes SDL_image close the stream, which runs memClose.
        rc = IMG_SavePNG_RW(s, rw, 1);
    }
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
    std::string why;
    if (!writeFileWhole(path, out.bytes, why)) throw std::runtime_error("cannot write " + path + ": " + why);
}

Image loadPng(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) throw std::runtime_error("cannot read " + path + ": " + IMG_GetError());
    // Files may decode to palette or 24-bit pixels, but imageOf copies four bytes per pixel.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) throw std::runtime_error("cannot read " + path + ": " + SDL_GetError());
    Image img = imageOf(c);
    SDL_FreeSurface(c);
    return img;
}

Image imageOf(SDL_Surface* s) {
    Image img;
    img.width = s->w;
    img.height = s->h;
    img.rgba.resize(std::size_t(s->w) * std::size_t(s->h) * 4);
    SDL_LockSurface(s);
    // Copied by row because a surface's pitch may exceed width * 4.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&img.rgba[std::size_t(y) * std::size_t(s->w) * 4],
                    static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch, std::size_t(s->w) * 4);
    SDL_UnlockSurface(s);
    return img;
}

}  // namespace yoi::platform
