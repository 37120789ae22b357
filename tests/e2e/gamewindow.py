"""The game's main window as a player sees it: where the client area, the slots, displays and buttons are, and what they show."""
from checks import ScenarioFailure, expect, wait_until

CLIENT_SIZE = (583, 409)
BACK_COLOUR = (255, 224, 192)
SLOTS = 40
PICTURE_SIZE = 65
CLEARED = bytes([255]) * (PICTURE_SIZE * PICTURE_SIZE * 3)  # the cleared picture is pure white

# Rectangles (x, y, w, h) in the client area.
TIME_DISPLAY = (500, 376, 53, 19)
SCORE_DISPLAY = (80, 378, 53, 19)
EXIT_BUTTON = (320, 368, 75, 35)
MENU_ITEMS = 4


def slot_picture_rect(slot):
    """The 65 x 65 picture inside slot's 2-pixel sunken border."""
    row, column = divmod(slot, 8)
    return (8 + 70 * column + 2, 8 + 70 * row + 2, PICTURE_SIZE, PICTURE_SIZE)


def slot_border(image, slot):
    """The 2-pixel frame around slot's picture in a client-area image, as raw
    bytes: where the keyboard cursor is drawn."""
    x, y, w, h = slot_picture_rect(slot)
    strips = [(x - 2, y - 2, w + 4, 2), (x - 2, y + h, w + 4, 2), (x - 2, y, 2, h), (x + w, y, 2, h)]
    return b"".join(image.crop(_box(strip)).tobytes() for strip in strips)


def _box(rect):
    x, y, w, h = rect
    return (x, y, x + w, y + h)


def overlaps(a, b):
    """Whether two rectangles (x, y, w, h) share any pixel."""
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def _centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2


class GameWindow:
    def __init__(self, screen, window_id):
        self.screen = screen
        self.id = window_id
        self.menu_height = None
        self.client_origin = None

    def locate_client_area(self, timeout=10):
        """Waits for the first paint and finds the client area below the menu
        bar: the first row of the back colour down the window's left edge."""
        def find():
            _, height = self.screen.size(self.id)
            x, y = self.screen.origin(self.id)
            column = self.screen.grab(x + 2, y, 1, height)
            for row in range(height):
                if column.getpixel((0, row)) == BACK_COLOUR:
                    return x, y, row
            return None
        x, y, top = wait_until(find, timeout, "the main window to show its back colour")
        self.menu_height = top
        self.client_origin = (x, y + top)
        return self.client_origin

    def client_size(self):
        width, height = self.screen.size(self.id)
        return width, height - self.menu_height

    def grab_client(self):
        x, y = self.client_origin
        return self.screen.grab(x, y, *CLIENT_SIZE)

    def client_rect_on_screen(self):
        return self._on_screen((0, 0, *CLIENT_SIZE))

    @staticmethod
    def pictures(image):
        """The 40 slot pictures of a client-area image, as raw bytes."""
        return [image.crop(_box(slot_picture_rect(s))).tobytes() for s in range(SLOTS)]

    @staticmethod
    def area(image, rect):
        return image.crop(_box(rect)).tobytes()

    def click_client(self, x, y):
        self.screen.click(self.client_origin[0] + x, self.client_origin[1] + y)

    def click_slot(self, slot):
        self.click_client(*_centre(slot_picture_rect(slot)))

    def click_exit_button(self):
        self.click_client(*_centre(EXIT_BUTTON))

    def choose_menu_item(self, index):
        """Opens the menu "選項", the only one on the bar, and clicks its item
        index (0 新遊戲, 1 排行榜, 2 說明, 3 結束) in the list that drops down."""
        before = set(self.screen.popups())
        x, y = self.screen.origin(self.id)
        self.screen.click(x + 16, y + self.menu_height // 2)
        new = wait_until(lambda: [p for p in self.screen.popups() if p not in before],
                         5, "the menu 選項 to drop down")
        px, py, pw, ph = new[0]
        self.screen.click(px + pw // 2, py + ph * (2 * index + 1) // (2 * MENU_ITEMS))

    def slots_covered_by(self, rect):
        """Slots whose picture a window at screen rect (x, y, w, h) overlaps."""
        return {s for s in range(SLOTS) if overlaps(rect, self._on_screen(slot_picture_rect(s)))}

    def _on_screen(self, rect):
        x, y, w, h = rect
        return (self.client_origin[0] + x, self.client_origin[1] + y, w, h)

    def wait_for_board(self, expected, timeout, what, skip=()):
        """Polls until every slot not in skip shows expected[slot]; returns the
        matching image."""
        def matches():
            image = self.grab_client()
            shown = self.pictures(image)
            if all(shown[s] == expected[s] for s in range(SLOTS) if s not in skip):
                return image
            return None
        try:
            return wait_until(matches, timeout, what)
        except ScenarioFailure:
            shown = self.pictures(self.grab_client())
            wrong = [s for s in range(SLOTS) if s not in skip and shown[s] != expected[s]]
            raise ScenarioFailure(f"timed out waiting for {what}: slots {wrong} show something else")


def check_main_window(screen, window):
    """Caption, size of the client area, and a place centred on the screen."""
    expect(screen.window_name(window.id) == "Duomori",
           f"main window caption is {screen.window_name(window.id)!r}")
    expect(window.client_size() == CLIENT_SIZE,
           f"client area is {window.client_size()}, expected {CLIENT_SIZE}")
    image = window.grab_client()
    for corner in [(0, 0), (CLIENT_SIZE[0] - 1, 0), (0, CLIENT_SIZE[1] - 1),
                   (CLIENT_SIZE[0] - 1, CLIENT_SIZE[1] - 1)]:
        expect(image.getpixel(corner) == BACK_COLOUR,
               f"client area corner {corner} shows {image.getpixel(corner)}, not the back colour")
    screen_w, screen_h = screen.screen_size()
    x, y = screen.origin(window.id)
    w, h = screen.size(window.id)
    fx, fy, fw, fh = screen.frame_rect(window.id)
    # Centred means the window, or its frame, sits in the middle of the screen.
    centres = [(x + w / 2, y + h / 2), (fx + fw / 2, fy + fh / 2)]
    expect(any(abs(cx - screen_w / 2) <= 4 and abs(cy - screen_h / 2) <= 4 for cx, cy in centres),
           f"main window is not centred on the {screen_w} x {screen_h} screen: "
           f"window at {(x, y, w, h)}, frame at {(fx, fy, fw, fh)}")
