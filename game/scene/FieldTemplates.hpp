// Templates of the battlefield objects other than aircraft: bullet, laser shot, the five score
// targets and the field coin.
#pragma once

class SpriteBook;

class FieldTemplates {
public:
    static void Register(const SpriteBook& art);
};
