// The data files the tests build their games from: a fixed copy of the stat and settings tables,
// kept apart from assets/ so that balancing the shipped game changes no test's numbers. A test
// that is about the shipped files reads GameData::DefaultAssetDir() instead.
#pragma once

#include <string>

inline std::string TestAssetDir() {
    return VANTOR_TEST_ASSET_DIR;
}
