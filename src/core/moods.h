#pragma once
// The expressions a character's scene figure comes in. A story page names one for its speaker ("@smile"),
// and the figure busts/cNNN_smile.png stands beside busts/cNNN.png; 0 is the plain figure.
namespace yoi {

constexpr int kMoods = 5;
constexpr const char* kMoodNames[kMoods] = {"calm", "smile", "angry", "sad", "surprised"};

}  // namespace yoi
