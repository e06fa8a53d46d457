// One GUI pass of 100 text buttons, recorded headless (no drawing): the cost the game pays every frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/gui.h"

namespace {

using namespace yoi::platform;

void GuiPass100TextButtons(benchmark::State& state) {
    Gui gui;
    GuiStyle style;
    style.name = "buttonStyle2";
    style.fontSize = 20;
    std::vector<std::string> labels;
    for (int k = 0; k < 100; ++k)
        labels.push_back("キャラクター" + std::to_string(k) + "\nLV:" + std::to_string(k * 37));
    PointerState pointer{false, true, 955, 535};  // a click that lands on none of them
    int clicked = 0;
    for (auto _ : state) {
        gui.beginPass(pointer, 960, 540);
        for (int k = 0; k < 100; ++k) {
            Rect r{float(k % 10) * 90, float(k / 10) * 50, 88, 48};
            clicked += gui.button(r, labels[std::size_t(k)], style);
        }
        benchmark::DoNotOptimize(gui.controls().data());
    }
    benchmark::DoNotOptimize(clicked);
}
BENCHMARK(GuiPass100TextButtons);

}  // namespace
