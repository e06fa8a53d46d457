// Contact sheets of the content's pictures, for looking at them side by side (the gallery).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/backend.h"
#include "platform/render/painter.h"

namespace yoi::platform {

namespace {

// Lays pictures out in a grid on one surface, row by row in the order of their paths, and returns
// it as an Image. Each cell gets a checkerboard first, then its picture scaled and centred over
// it, then its name underneath. A picture that cannot be loaded leaves its checkerboard bare, and
// without a usable font the sheet has no names.
constexpr int kLabel = 16;  // pixels under each cell for its name

// A checkerboard, so a picture's clear ground shows as clear.
void checker(SDL_Surface* s, const SDL_Rect& r) {
    for (int y = 0; y < r.h; y += 8)
        for (int x = 0; x < r.w; x += 8) {
            // Squares at the right and bottom edges are cut to the cell: at 100 pixels wide the
            // last is 4.
            SDL_Rect c{r.x + x, r.y + y, std::min(8, r.w - x), std::min(8, r.h - y)};
            const Uint8 v = ((x + y) / 8) % 2 ? 150 : 110;
            SDL_FillRect(s, &c, SDL_MapRGBA(s->format, v, v, Uint8(v + 20), 255));
        }
}

}  // namespace

Image contactSheet(const std::vector<std::string>& paths, const std::vector<std::string>& labels, int cell, int columns,
                   const std::string& fontFile) {
    const int n = int(paths.size());
    const int cols = std::max(1, std::min(columns, n));
    // Rounds up, so 7 pictures in 3 columns take (7 + 2) / 3 = 3 rows; an empty list still gives
    // one blank cell's space.
    const int rows = std::max(1, (n + cols - 1) / cols);
    const int pad = 4, w = cols * (cell + pad) + pad, h = rows * (cell + kLabel + pad) + pad;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) throw std::runtime_error(std::string("contact sheet: ") + SDL_GetError());
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 28, 24, 44, 255));
    const bool ttf = TTF_WasInit() || TTF_Init() == 0;
    TTF_Font* font = ttf && !fontFile.empty() ? TTF_OpenFont(fontFile.c_str(), 11) : nullptr;
    for (int i = 0; i < n; ++i) {
        const int x = pad + (i % cols) * (cell + pad), y = pad + (i / cols) * (cell + kLabel + pad);
        SDL_Rect box{x, y, cell, cell};
        checker(sheet, box);
        if (SDL_Surface* pic = IMG_Load(paths[std::size_t(i)].c_str())) {
            // the whole picture, as large as the cell allows, its shape kept
            const float k = std::min(float(cell) / float(pic->w), float(cell) / float(pic->h));
            // At least one pixel each way: 1000x4 in a 100 cell scales by 0.1, and its height of
            // 0.4 would truncate to nothing.
            SDL_Rect d{0, 0, std::max(1, int(float(pic->w) * k)), std::max(1, int(float(pic->h) * k))};
            d.x = x + (cell - d.w) / 2;
            d.y = y + (cell - d.h) / 2;
            SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
            SDL_BlitScaled(pic, nullptr, sheet, &d);
            SDL_FreeSurface(pic);
        }
        // There may be fewer labels than pictures; the rest go unnamed.
        if (font && i < int(labels.size())) {
            if (SDL_Surface* t =
                    TTF_RenderUTF8_Blended(font, labels[std::size_t(i)].c_str(), SDL_Color{236, 228, 210, 255})) {
                // A long name is cropped at the cell's width, so it cannot run under the next
                // picture.
                SDL_Rect src{0, 0, std::min(t->w, cell), t->h}, d{x, y + cell + 1, src.w, src.h};
                SDL_BlitSurface(t, &src, sheet, &d);
                SDL_FreeSurface(t);
            }
        }
    }
    if (font) TTF_CloseFont(font);
    Image img = imageOf(sheet);
    SDL_FreeSurface(sheet);
    return img;
}

}  // namespace yoi::platform
