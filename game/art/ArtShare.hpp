// Which of a painter's pictures one call paints, so that the pictures of one painter can be shared
// among threads: picture i, in the painter's own order, belongs to part i % parts. Every part
// counts every picture, so each knows its own without the others.
#pragma once

struct ArtShare {
    int part = 0, parts = 1;
    int next = 0;

    // Whether the painter's next picture is this part's to paint (counting it either way).
    bool Take() { return next++ % parts == part; }
    // Where picture i of the painter lies in its part's list.
    static int PartOf(int i, int parts) { return i % parts; }
    static int IndexInPart(int i, int parts) { return i / parts; }
};
