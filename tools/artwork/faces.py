"""The 105 face glyphs in face-number order and the file format of every face."""

# (codepoint, Unicode name) for face numbers 0..104. Chosen so that no two are
# alike at a glance: one of each kind of animal, and characters with clearly
# different colours and outlines.
FACES = [
    (0x1F436, "dog face"),
    (0x1F431, "cat face"),
    (0x1F42D, "mouse face"),
    (0x1F439, "hamster"),
    (0x1F430, "rabbit face"),
    (0x1F47E, "alien monster"),
    (0x1F98A, "fox"),
    (0x1F43B, "bear"),
    (0x1F43C, "panda"),
    (0x1F42F, "tiger face"),
    (0x1F981, "lion"),
    (0x1F42E, "cow face"),
    (0x1F437, "pig face"),
    (0x1F438, "frog"),
    (0x1F435, "monkey face"),
    (0x1F414, "chicken"),
    (0x1F427, "penguin"),
    (0x1F426, "bird"),
    (0x1F424, "baby chick"),
    (0x1F986, "duck"),
    (0x1F985, "eagle"),
    (0x1F989, "owl"),
    (0x1F987, "bat"),
    (0x1F43A, "wolf"),
    (0x1F417, "boar"),
    (0x1F434, "horse face"),
    (0x1F984, "unicorn"),
    (0x1F383, "jack-o-lantern"),
    (0x1F41D, "honeybee"),
    (0x1F41B, "bug"),
    (0x1F98B, "butterfly"),
    (0x1F40C, "snail"),
    (0x1F41E, "lady beetle"),
    (0x1F577, "spider"),
    (0x1F982, "scorpion"),
    (0x1F422, "turtle"),
    (0x1F40D, "snake"),
    (0x1F98E, "lizard"),
    (0x1F996, "T-Rex"),
    (0x1F419, "octopus"),
    (0x1F980, "crab"),
    (0x1F421, "blowfish"),
    (0x1F420, "tropical fish"),
    (0x1F42C, "dolphin"),
    (0x1F988, "shark"),
    (0x1F40A, "crocodile"),
    (0x1F993, "zebra"),
    (0x1F418, "elephant"),
    (0x1F98F, "rhinoceros"),
    (0x1F42B, "two-hump camel"),
    (0x1F992, "giraffe"),
    (0x1F998, "kangaroo"),
    (0x1F411, "ewe"),
    (0x1F98C, "deer"),
    (0x1F43F, "chipmunk"),
    (0x1F994, "hedgehog"),
    (0x1F9A5, "sloth"),
    (0x1F9A6, "otter"),
    (0x1F9A8, "skunk"),
    (0x1F9A1, "badger"),
    (0x1F983, "turkey"),
    (0x1F99A, "peacock"),
    (0x1F99C, "parrot"),
    (0x1F9A2, "swan"),
    (0x1F9A9, "flamingo"),
    (0x1F999, "llama"),
    (0x1F99B, "hippopotamus"),
    (0x1F432, "dragon face"),
    (0x1F9AD, "seal"),
    (0x1F9AB, "beaver"),
    (0x1F9A4, "dodo"),
    (0x1F47B, "ghost"),
    (0x1F997, "cricket"),
    (0x1F41A, "spiral shell"),
    (0x1F99D, "raccoon"),
    (0x1F406, "leopard"),
    (0x1F54A, "dove"),
    (0x1FABC, "jellyfish"),
    (0x1FAB1, "worm"),
    (0x1F9A0, "microbe"),
    (0x1F410, "goat"),
    (0x1F47D, "alien"),
    (0x1F916, "robot"),
    (0x1F480, "skull"),
    (0x1F479, "ogre"),
    (0x1F921, "clown face"),
    (0x026C4, "snowman without snow"),
    (0x1F9D9, "mage"),
    (0x1F9DA, "fairy"),
    (0x1F9DB, "vampire"),
    (0x1F9DD, "elf"),
    (0x1F9DE, "genie"),
    (0x1F9DF, "zombie"),
    (0x1F385, "Santa Claus"),
    (0x1F478, "princess"),
    (0x1F977, "ninja"),
    (0x1F47C, "baby angel"),
    (0x1F9B8, "superhero"),
    (0x1F9B9, "supervillain"),
    (0x1F920, "cowboy hat face"),
    (0x1F608, "smiling face with horns"),
    (0x1FA86, "nesting dolls"),
    (0x1F46E, "police officer"),
    (0x1F482, "guard"),
    (0x1F477, "construction worker"),
]

# GIF faces: face number -> palette size. The program must read all three
# palette sizes, so each occurs at least once.
GIF_PALETTE_SIZES = {
    5: 64, 15: 64, 25: 64, 36: 64,
    7: 128, 16: 128, 26: 128, 71: 128,
    12: 256, 19: 256, 27: 256, 28: 256,
}

# GIF faces whose tile is transparent, so the slot's own background shows.
TRANSPARENT_FACES = {5, 27}

# The one face stored as an 8-bit Windows bitmap.
BMP_FACES = {4}


def face_format(face):
    """'gif', 'bmp', 'jpeg-progressive' or 'jpeg-baseline' for a face number."""
    if face in GIF_PALETTE_SIZES:
        return "gif"
    if face in BMP_FACES:
        return "bmp"
    return "jpeg-progressive" if is_progressive(face) else "jpeg-baseline"


def is_progressive(number):
    """Every third JPEG is progressive, so both kinds are exercised."""
    return number % 3 == 2
