// The desktop game. Until the window backend lands it runs the engine's headless demo scene.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/common/DemoScene.hpp"

static void Usage(std::FILE* to) {
    std::fprintf(to, "usage: vantor [--seconds N] [--help]\n");
}

int main(int argc, char** argv) {
    float seconds = 3.0f;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            Usage(stdout);
            return 0;
        } else if (a == "--seconds" && i + 1 < argc) {
            seconds = std::stof(argv[++i]);
        } else {
            std::fprintf(stderr, "vantor: unknown option '%s'\n", argv[i]);
            Usage(stderr);
            return 2;
        }
    }
    std::printf("vantor: no window backend yet; running the headless engine demo for %.0f s\n", seconds);
    demo::DemoReport r = demo::RunDemoScene(seconds);
    std::printf("%s\n", r.text.c_str());
    return 0;
}
