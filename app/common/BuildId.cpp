/*
 * Finds the GNU build id in the note segments of the program as loaded in memory. dl_iterate_phdr
 * calls FindInProgram, which walks the notes and adds the id as hex to the Search passed through
 * the data pointer. Without <link.h>, or without such a note, the result is empty.
 */
#include "app/common/BuildId.hpp"

#if __has_include(<link.h>)
#include <elf.h>
#include <link.h>

#include <cstring>

namespace {

struct Search {
    std::string hex;
};

int FindInProgram(dl_phdr_info* info, size_t, void* data) {
    auto* search = static_cast<Search*>(data);
    // The first object listed is the program itself.
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
        const unsigned char* end = p + ph.p_memsz;
        while (p + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, p, sizeof note);
            const unsigned char* name = p + sizeof note;
            // Name and descriptor are each padded to four bytes: a length of 5 takes up 8.
            const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
            const unsigned char* next = desc + ((note.n_descsz + 3) & ~3u);
            if (next > end) break;
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                static const char digits[] = "0123456789abcdef";
                // High half first, so the byte 0x3f becomes "3f".
                for (unsigned j = 0; j < note.n_descsz; ++j) {
                    search->hex += digits[desc[j] >> 4];
                    search->hex += digits[desc[j] & 15];
                }
                // Any value but zero stops dl_iterate_phdr.
                return 1;
            }
            p = next;
        }
    }
    return 1; // only the program, not its libraries
}

} // namespace

std::string BuildId::OfThisProgram() {
    Search search;
    dl_iterate_phdr(FindInProgram, &search);
    return search.hex;
}

#else

std::string BuildId::OfThisProgram() {
    return {};
}

#endif
