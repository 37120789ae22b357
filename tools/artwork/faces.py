"""The 105 face glyphs in face-number order, their names and the file format of every face."""

# (codepoint, Unicode name, the face's name in the game) for face numbers
# 0..104. The game's names are short words a child would say, all different.
# Chosen so that no two are alike at a glance: one of each kind of animal, and
# characters with clearly different colours and outlines.
FACES = [
    (0x1F436, "dog face", "小狗"),
    (0x1F431, "cat face", "貓"),
    (0x1F42D, "mouse face", "老鼠"),
    (0x1F439, "hamster", "倉鼠"),
    (0x1F430, "rabbit face", "兔子"),
    (0x1F47E, "alien monster", "小怪獸"),
    (0x1F98A, "fox", "狐狸"),
    (0x1F43B, "bear", "熊"),
    (0x1F43C, "panda", "熊貓"),
    (0x1F42F, "tiger face", "老虎"),
    (0x1F981, "lion", "獅子"),
    (0x1F42E, "cow face", "乳牛"),
    (0x1F437, "pig face", "小豬"),
    (0x1F438, "frog", "青蛙"),
    (0x1F435, "monkey face", "猴子"),
    (0x1F414, "chicken", "母雞"),
    (0x1F427, "penguin", "企鵝"),
    (0x1F426, "bird", "小鳥"),
    (0x1F424, "baby chick", "小雞"),
    (0x1F986, "duck", "鴨子"),
    (0x1F985, "eagle", "老鷹"),
    (0x1F989, "owl", "貓頭鷹"),
    (0x1F987, "bat", "蝙蝠"),
    (0x1F43A, "wolf", "狼"),
    (0x1F417, "boar", "山豬"),
    (0x1F434, "horse face", "馬"),
    (0x1F984, "unicorn", "獨角獸"),
    (0x1F383, "jack-o-lantern", "南瓜燈"),
    (0x1F41D, "honeybee", "蜜蜂"),
    (0x1F41B, "bug", "毛毛蟲"),
    (0x1F98B, "butterfly", "蝴蝶"),
    (0x1F40C, "snail", "蝸牛"),
    (0x1F41E, "lady beetle", "瓢蟲"),
    (0x1F577, "spider", "蜘蛛"),
    (0x1F982, "scorpion", "蠍子"),
    (0x1F422, "turtle", "烏龜"),
    (0x1F40D, "snake", "蛇"),
    (0x1F98E, "lizard", "蜥蜴"),
    (0x1F996, "T-Rex", "恐龍"),
    (0x1F419, "octopus", "章魚"),
    (0x1F980, "crab", "螃蟹"),
    (0x1F421, "blowfish", "河豚"),
    (0x1F420, "tropical fish", "熱帶魚"),
    (0x1F42C, "dolphin", "海豚"),
    (0x1F988, "shark", "鯊魚"),
    (0x1F40A, "crocodile", "鱷魚"),
    (0x1F993, "zebra", "斑馬"),
    (0x1F418, "elephant", "大象"),
    (0x1F98F, "rhinoceros", "犀牛"),
    (0x1F42B, "two-hump camel", "駱駝"),
    (0x1F992, "giraffe", "長頸鹿"),
    (0x1F998, "kangaroo", "袋鼠"),
    (0x1F411, "ewe", "綿羊"),
    (0x1F98C, "deer", "小鹿"),
    (0x1F43F, "chipmunk", "花栗鼠"),
    (0x1F994, "hedgehog", "刺蝟"),
    (0x1F9A5, "sloth", "樹懶"),
    (0x1F9A6, "otter", "水獺"),
    (0x1F9A8, "skunk", "臭鼬"),
    (0x1F9A1, "badger", "獾"),
    (0x1F983, "turkey", "火雞"),
    (0x1F99A, "peacock", "孔雀"),
    (0x1F99C, "parrot", "鸚鵡"),
    (0x1F9A2, "swan", "天鵝"),
    (0x1F9A9, "flamingo", "紅鶴"),
    (0x1F999, "llama", "羊駝"),
    (0x1F99B, "hippopotamus", "河馬"),
    (0x1F432, "dragon face", "龍"),
    (0x1F9AD, "seal", "海豹"),
    (0x1F9AB, "beaver", "河狸"),
    (0x1F9A4, "dodo", "渡渡鳥"),
    (0x1F47B, "ghost", "幽靈"),
    (0x1F997, "cricket", "蟋蟀"),
    (0x1F41A, "spiral shell", "貝殼"),
    (0x1F99D, "raccoon", "浣熊"),
    (0x1F406, "leopard", "花豹"),
    (0x1F54A, "dove", "鴿子"),
    (0x1FABC, "jellyfish", "水母"),
    (0x1FAB1, "worm", "蚯蚓"),
    (0x1F9A0, "microbe", "細菌"),
    (0x1F410, "goat", "山羊"),
    (0x1F47D, "alien", "外星人"),
    (0x1F916, "robot", "機器人"),
    (0x1F480, "skull", "骷髏頭"),
    (0x1F479, "ogre", "妖怪"),
    (0x1F921, "clown face", "小丑"),
    (0x026C4, "snowman without snow", "雪人"),
    (0x1F9D9, "mage", "魔法師"),
    (0x1F9DA, "fairy", "小仙女"),
    (0x1F9DB, "vampire", "吸血鬼"),
    (0x1F9DD, "elf", "精靈"),
    (0x1F9DE, "genie", "神燈精靈"),
    (0x1F9DF, "zombie", "殭屍"),
    (0x1F385, "Santa Claus", "聖誕老人"),
    (0x1F478, "princess", "公主"),
    (0x1F977, "ninja", "忍者"),
    (0x1F47C, "baby angel", "小天使"),
    (0x1F9B8, "superhero", "超人"),
    (0x1F9B9, "supervillain", "大壞蛋"),
    (0x1F920, "cowboy hat face", "牛仔"),
    (0x1F608, "smiling face with horns", "小惡魔"),
    (0x1FA86, "nesting dolls", "套娃"),
    (0x1F46E, "police officer", "警察"),
    (0x1F482, "guard", "衛兵"),
    (0x1F477, "construction worker", "工人"),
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
