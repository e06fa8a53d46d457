// The monkey soak: written below.
int main() { return 0; }
