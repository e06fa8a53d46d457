// The yoimachi program (window, --headless, --check-content). Filled in by the engine work.
#include <cstdio>

int main(int, char**) {
    std::puts("yoimachi");
    return 0;
}
