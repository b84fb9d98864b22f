// Headless simulation of the battle world.
#include <cstdio>
#include <string>

#include "app/common/DemoScene.hpp"

int main(int argc, char** argv) {
    float seconds = 10.0f;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) {
            seconds = std::stof(argv[++i]);
        } else {
            std::fprintf(stderr, "vantor-sim: unknown option '%s'\nusage: vantor-sim [--seconds N]\n", argv[i]);
            return 2;
        }
    }
    demo::DemoReport r = demo::RunDemoScene(seconds);
    std::printf("%s\n", r.text.c_str());
    return 0;
}
