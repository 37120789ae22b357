"""One connection to the X server: windows by name, their places, pixels, and input as a player gives it."""
from PIL import Image
from Xlib import X, XK, error as xerror
from Xlib.ext import xtest


class XScreen:
    def __init__(self, connection):
        self.x = connection
        self.root = connection.screen().root
        if connection.screen().root_depth != 24:
            raise RuntimeError("the pixel reader expects a 24-bit screen")
        self._atoms = {}

    def close(self):
        try:
            self.x.close()
        except Exception:
            pass  # the server may be gone already

    def _atom(self, name):
        if name not in self._atoms:
            self._atoms[name] = self.x.intern_atom(name)
        return self._atoms[name]

    def _window(self, wid):
        return self.x.create_resource_object("window", wid)

    def _property(self, wid, name, kind=X.AnyPropertyType):
        try:
            prop = self._window(wid).get_full_property(self._atom(name), kind)
        except (xerror.BadWindow, xerror.BadMatch):
            return None  # the window went away meanwhile
        return prop.value if prop is not None else None

    # Windows -----------------------------------------------------------------

    def window_manager_running(self):
        return self._property(self.root.id, "_NET_SUPPORTING_WM_CHECK") is not None

    def client_windows(self):
        """The managed top-level windows, oldest first."""
        value = self._property(self.root.id, "_NET_CLIENT_LIST")
        return list(value) if value is not None else []

    def window_name(self, wid):
        """The caption, or None when the window is gone."""
        value = self._property(wid, "_NET_WM_NAME", self._atom("UTF8_STRING"))
        if value is None:
            value = self._property(wid, "WM_NAME")
        if value is None:
            return None
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)

    def window_pid(self, wid):
        value = self._property(wid, "_NET_WM_PID")
        return int(value[0]) if value else None

    def windows_named(self, name, pid=None):
        return [w for w in self.client_windows()
                if self.window_name(w) == name and (pid is None or self.window_pid(w) == pid)]

    def active_window(self):
        value = self._property(self.root.id, "_NET_ACTIVE_WINDOW")
        return int(value[0]) if value else None

    def popups(self):
        """Mapped override-redirect windows (menus), as (x, y, w, h)."""
        found = []
        for child in self.root.query_tree().children:
            try:
                attributes = child.get_attributes()
                if attributes.override_redirect and attributes.map_state == X.IsViewable:
                    geometry = child.get_geometry()
                    found.append((geometry.x, geometry.y, geometry.width, geometry.height))
            except (xerror.BadWindow, xerror.BadDrawable):
                continue  # gone meanwhile
        return found

    def origin(self, wid):
        """Screen position of the window's top left corner (inside any frame)."""
        reply = self.root.translate_coords(self._window(wid), 0, 0)
        return reply.x, reply.y

    def size(self, wid):
        geometry = self._window(wid).get_geometry()
        return geometry.width, geometry.height

    def frame_rect(self, wid):
        """(x, y, w, h) of the window manager's frame around a client window."""
        window = self._window(wid)
        while True:
            parent = window.query_tree().parent
            if parent.id == self.root.id:
                break
            window = parent
        geometry = window.get_geometry()
        border = geometry.border_width
        return (geometry.x, geometry.y, geometry.width + 2 * border, geometry.height + 2 * border)

    def screen_size(self):
        screen = self.x.screen()
        return screen.width_in_pixels, screen.height_in_pixels

    # Pixels ------------------------------------------------------------------

    def grab(self, x, y, width, height):
        """What the screen shows in a rectangle, as an RGB image."""
        reply = self.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (width, height), reply.data, "raw", "BGRX")

    # Input -------------------------------------------------------------------

    def move_pointer(self, x, y):
        xtest.fake_input(self.x, X.MotionNotify, x=x, y=y)
        self.x.sync()

    def click(self, x, y):
        xtest.fake_input(self.x, X.MotionNotify, x=x, y=y)
        xtest.fake_input(self.x, X.ButtonPress, 1)
        xtest.fake_input(self.x, X.ButtonRelease, 1)
        self.x.sync()

    def press_key(self, keysym_name):
        self._stroke(XK.string_to_keysym(keysym_name))

    def type_text(self, text):
        """Types letters and digits into the focused window, as keys of the
        keyboard map (so Qt reads them as typed; remapping keys for other
        characters races with the program's reading of the map)."""
        for char in text:
            if not (char.isascii() and char.isalnum()):
                raise ValueError(f"cannot type {char!r} with the plain keyboard map")
            self._stroke(XK.string_to_keysym(char))

    def _stroke(self, keysym):
        code = self.x.keysym_to_keycode(keysym)
        shifted = self.x.keycode_to_keysym(code, 0) != keysym
        shift = self.x.keysym_to_keycode(XK.XK_Shift_L)
        if shifted:
            xtest.fake_input(self.x, X.KeyPress, shift)
        xtest.fake_input(self.x, X.KeyPress, code)
        xtest.fake_input(self.x, X.KeyRelease, code)
        if shifted:
            xtest.fake_input(self.x, X.KeyRelease, shift)
        self.x.sync()

    def move_window(self, wid, x, y):
        """Asks the window manager to move a client window's frame to (x, y)."""
        self._window(wid).configure(x=x, y=y)
        self.x.sync()
