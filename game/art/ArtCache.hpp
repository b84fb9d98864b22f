// The painted pictures kept in a file of the user's cache folder, so that a start after the
// first shows its first frame without painting. A cache, not a store: a file that is missing,
// torn, damaged or written under another key is simply not used, and the pictures are painted
// again and written anew.
//
// The key names what the pixels depend on (the program's build, for one); a file made under any
// other key is never read.
#pragma once

#include <string>
#include <vector>

#include "engine/storage/MappedFile.hpp"
#include "game/art/ArtImage.hpp"

class ArtCache {
public:
    // $VANTOR_CACHE, else $XDG_CACHE_HOME/vantor, else ~/.cache/vantor; empty when none is known.
    static std::string DefaultFolder();

    // Reads the pictures stored under `key`. False (with `why` set and `out` untouched) when the
    // file is missing, not a regular file, damaged, or of another key.
    static bool Load(const std::string& path, const std::string& key, std::vector<ArtImage>& out,
                     std::string& why);
    // The same without copying a pixel: the views point into `file`, which holds the file open
    // (mapped) for as long as they are used. On failure `file` and `out` are left as they were.
    static bool Read(const std::string& path, const std::string& key, eng::MappedFile& file,
                     std::vector<ArtImageView>& out, std::string& why);
    // Writes the pictures under `key` through a temporary file renamed over the old one, making
    // the folder when needed. False with `why` set when it cannot.
    static bool Save(const std::string& path, const std::string& key, const std::vector<ArtImage>& images,
                     std::string& why);
};
