#pragma once
// Decoding a picture or a sound file all the way through, for the content check: a file that exists but
// does not decode (empty, cut short, not what its name says) would otherwise show up only as a blank
// picture or a silent tune in the window.
#include <string>
#include <vector>

namespace yoi::platform {

enum class MediaKind { None, Picture, Sound };

// By the file name's extension: .png .jpg .jpeg .bmp are pictures, .ogg .wav sounds.
MediaKind mediaKindOf(const std::string& path);

// True when the whole file decodes; otherwise false, and `why` says what the decoder found.
bool decodePicture(const std::string& path, std::string& why);
bool decodeSound(const std::string& path, std::string& why);

struct MediaFault {
    std::string file;  // relative to the folder searched
    std::string why;
};
// Every picture and sound file under `dir` that does not decode, in path order.
std::vector<MediaFault> undecodableMedia(const std::string& dir);

}  // namespace yoi::platform
