// The 130 × 130 set's resource data (built by rcc into one file), built into the program in a
// section of its own.
//
// A screen of ratio 1 never reads these 1.3 MB, but where they lay beside the data the game does
// read, the kernel mapped their neighbouring pages into the process along with it (it maps up to
// 64 KiB around every page read from the program file), a quarter of a megabyte in all. Starting
// and ending on a 64 KiB boundary, the set shares no such block with anything else.
// DUOMORI_PICTURES_2X_HASH names the set's contents, so that a compiler cache never hands out an
// object built from an older set.
#ifndef DUOMORI_PICTURES_2X_RCC
#error "DUOMORI_PICTURES_2X_RCC must name the set's .rcc file"
#endif

asm(".pushsection .rodata.duomori_pictures_2x, \"a\"\n"
    ".balign 65536\n"
    ".globl duomori_pictures_2x\n"
    ".type duomori_pictures_2x, @object\n"
    "duomori_pictures_2x:\n"
    ".incbin \"" DUOMORI_PICTURES_2X_RCC "\"\n"
    ".balign 65536\n"
    ".popsection\n");
