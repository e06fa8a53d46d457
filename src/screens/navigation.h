#pragma once
// The labels the keys and pad reach without a focus: the ways back, in order of preference, and the
// field's menu (matched on a control's first line).
#include "platform/gui.h"

namespace yoi::screens {

inline void setupNavigation(platform::Gui& g) {
    g.backLabels = {"戻る", "閉じる", "キャンセル", "帰る"};
    g.menuLabel = "メニュー/セーブ";
}

}  // namespace yoi::screens
