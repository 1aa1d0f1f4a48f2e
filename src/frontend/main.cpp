// Program entry.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage: cryptward [--version] [--help]\n");
            return 0;
        }
    }
    std::printf("Cryptward %s\n", CRYPTWARD_VERSION);
    return 0;
}
