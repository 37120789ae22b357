"""The 105 face glyphs in face-number order, their names and the file format of every face."""

# (codepoint, Unicode name, the face's name in the game) for face numbers
# 0..104. The game's names are short words a child would say, all different.
# Chosen so that no two are alike at a glance (generate.py prints the closest
# pairs): one of each kind of animal, friendly characters, foods, vehicles and
# toys, with clearly different colours and outlines, and none that could
# frighten a small child.
FACES = [
    (0x1F436, "dog face", "小狗"),
    (0x1F431, "cat face", "貓"),
    (0x1F42D, "mouse face", "老鼠"),
    (0x1F439, "hamster", "倉鼠"),
    (0x1F430, "rabbit face", "兔子"),
    (0x1F308, "rainbow", "彩虹"),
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
    (0x1F34E, "red apple", "蘋果"),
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
    (0x1F697, "automobile", "汽車"),
    (0x1F42B, "two-hump camel", "駱駝"),
    (0x1F992, "giraffe", "長頸鹿"),
    (0x1F998, "kangaroo", "袋鼠"),
    (0x1F411, "ewe", "綿羊"),
    (0x1F353, "strawberry", "草莓"),
    (0x1F43F, "chipmunk", "花栗鼠"),
    (0x1F994, "hedgehog", "刺蝟"),
    (0x1F9A5, "sloth", "樹懶"),
    (0x1F680, "rocket", "火箭"),
    (0x1F9A8, "skunk", "臭鼬"),
    (0x1F33B, "sunflower", "向日葵"),
    (0x1F983, "turkey", "火雞"),
    (0x1F99A, "peacock", "孔雀"),
    (0x1F99C, "parrot", "鸚鵡"),
    (0x1F9A2, "swan", "天鵝"),
    (0x1F381, "wrapped gift", "禮物"),
    (0x1F999, "llama", "羊駝"),
    (0x1F99B, "hippopotamus", "河馬"),
    (0x1F432, "dragon face", "龍"),
    (0x1F9AD, "seal", "海豹"),
    (0x1F34C, "banana", "香蕉"),
    (0x1F9A4, "dodo", "渡渡鳥"),
    (0x1F47B, "ghost", "幽靈"),
    (0x1F349, "watermelon", "西瓜"),
    (0x1F3B8, "guitar", "吉他"),
    (0x1F682, "locomotive", "火車"),
    (0x1F406, "leopard", "花豹"),
    (0x1F54A, "dove", "鴿子"),
    (0x1FABC, "jellyfish", "水母"),
    (0x1F366, "soft ice cream", "冰淇淋"),
    (0x1F34D, "pineapple", "鳳梨"),
    (0x1F410, "goat", "山羊"),
    (0x1F3A1, "ferris wheel", "摩天輪"),
    (0x1F916, "robot", "機器人"),
    (0x02B50, "star", "星星"),
    (0x1F369, "doughnut", "甜甜圈"),
    (0x1F335, "cactus", "仙人掌"),
    (0x026C4, "snowman without snow", "雪人"),
    (0x1F3E0, "house", "房子"),
    (0x1F9C1, "cupcake", "杯子蛋糕"),
    (0x026BD, "soccer ball", "足球"),
    (0x1F347, "grapes", "葡萄"),
    (0x1F9DE, "genie", "神燈精靈"),
    (0x1F955, "carrot", "紅蘿蔔"),
    (0x1F385, "Santa Claus", "聖誕老人"),
    (0x1F478, "princess", "公主"),
    (0x1F692, "fire engine", "消防車"),
    (0x1F319, "crescent moon", "月亮"),
    (0x1F388, "balloon", "氣球"),
    (0x1F355, "pizza", "披薩"),
    (0x1F354, "hamburger", "漢堡"),
    (0x1F36D, "lollipop", "棒棒糖"),
    (0x1F941, "drum", "鼓"),
    (0x026F5, "sailboat", "帆船"),
    (0x1F344, "mushroom", "蘑菇"),
    (0x1F681, "helicopter", "直升機"),
]

# GIF faces: face number -> palette size. The program must read all three
# palette sizes, so each occurs at least once; 64-colour faces get flat tiles
# and glyphs of few, flat colours, so that no colour is lost.
GIF_PALETTE_SIZES = {
    25: 64, 36: 64,
    7: 128, 15: 128, 26: 128, 71: 128,
    5: 256, 12: 256, 16: 256, 19: 256, 27: 256, 28: 256,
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
