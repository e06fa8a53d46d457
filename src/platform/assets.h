#pragma once
// Pictures and other files under the content folder. Textures are loaded by the backend on first draw.
#include <map>
#include <string>
#include <vector>

#include "types.h"

namespace yoi::platform {

class Assets {
public:
    std::string contentDir;                       // absolute path of content/
    Texture texture(const std::string& relPath);  // id >= 1, the same id for the same path
    const std::string& textureName(Texture t) const;
    // A small opaque picture of one colour, made by the backend (the fade's overlay); same colour, same id.
    Texture solid(const Color& c);
    // The file of a content name; "" for a name that would lead out of the folder (content_path.h).
    std::string path(const std::string& relPath) const;
    std::vector<std::string> names{""};  // by texture id
private:
    std::map<std::string, Texture> byName_;
};

// The window's icon, read when the window opens.
inline constexpr const char* kWindowIcon = "ui/icon.png";

// Where the content lives: $YOIMACHI_CONTENT, the installed data folder, or the source tree's content/.
std::string findContentDir(const std::string& argv0);

}  // namespace yoi::platform
