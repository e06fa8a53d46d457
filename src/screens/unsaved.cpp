// The notice shown while the game could not be saved: the progress is only in memory until the disk
// takes it again. The store retries on its own; a tap retries at once.
#include "screens/unsaved.h"

#include <string>

#include "core/ids.h"
#include "core/main.h"
#include "core/mains.h"
#include "platform/services.h"

namespace yoi::screens {

namespace {

const char* reasonText(platform::KvProblem p) {
    switch (p) {
        case platform::KvProblem::Busy: return "ほかのプログラムがセーブファイルを使用中です";
        case platform::KvProblem::ReadOnly: return "セーブファイルに書き込みできません";
        case platform::KvProblem::Full: return "ディスクの空き容量がありません";
        default: return "ディスクの読み書きに失敗しました";
    }
}

}  // namespace

void unsavedNotice(main& m) {
    platform::KvStore* kv = m.svc().kv;
    if (!kv || !kv->unsaved()) return;
    const std::string text = std::string("！セーブできていません！\n") + reasonText(kv->problem()) +
                             "\n（自動で再試行中・タップで今すぐ再試行）";
    if (m.svc().gui->button(m.R(370, 0, 420, 90), text, m.buttonStyle2)) {
        if (m.ms) m.ms->btimer = kTouchUsed;
        kv->flush();
    }
}

}  // namespace yoi::screens
