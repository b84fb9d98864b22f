// The running program's build id (the linker's note that changes with every build), as hex: a key
// for what the program caches about its own output, such as its painted pictures. Empty where the
// platform has none.
#pragma once

#include <string>

class BuildId {
public:
    static std::string OfThisProgram();
};
