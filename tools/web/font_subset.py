#!/usr/bin/env python3
"""Makes the page's font: the Nanum Gothic Bold glyphs of every character the game's own texts
use (its sources, data files and page) and of printable Latin, as WOFF2. Anything else a player types
is drawn by the browser's own fonts."""
import argparse
import pathlib
import subprocess
import sys
import tempfile


def game_text(root: pathlib.Path) -> str:
    chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    files = [p for d in ("game", "assets", "app/web") for p in (root / d).rglob("*")
             if p.is_file() and p.suffix in (".cpp", ".hpp", ".json", ".html")]
    for path in sorted(files):
        chars |= {c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7E and c.isprintable()}
    return "".join(sorted(chars))


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--root", required=True, help="the repository")
    ap.add_argument("--font", required=True, help="the TrueType font to take the glyphs from")
    ap.add_argument("--pyftsubset", default="pyftsubset")
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    out = pathlib.Path(args.out)
    with tempfile.TemporaryDirectory() as tmp:
        text_file = pathlib.Path(tmp) / "text.txt"
        text_file.write_text(game_text(pathlib.Path(args.root)), encoding="utf-8")
        return subset(args, text_file, out)


def subset(args, text_file: pathlib.Path, out: pathlib.Path) -> int:
    # No hinting: the canvas draws at any size and the hints would only add bytes.
    cmd = [args.pyftsubset, args.font, f"--text-file={text_file}", "--flavor=woff2", "--no-hinting",
           "--desubroutinize", "--layout-features=*", f"--output-file={out}"]
    result = subprocess.run(cmd, capture_output=True, text=True)
    # fontTools warns about tables it drops (TSI*, the font maker's sources); not our concern.
    if result.returncode != 0:
        sys.stderr.write(result.stderr)
        return result.returncode
    return 0


if __name__ == "__main__":
    sys.exit(main())
