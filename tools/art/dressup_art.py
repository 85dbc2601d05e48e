#!/usr/bin/env python3
"""Writes the decoration items and the chef's wardrobe as SVG sprites in the house style
(assets/README.md): assets/sprites/decor/ and assets/sprites/dressup/. Run it from the repository
root after changing a shape or a colour; the sprites are committed, not built."""
import os

OUT = "#5A3825"
ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")

# light / base / dark of the house palette
RED = ("#FF9A8F", "#F25C54", "#C93C3C")
ORANGE = ("#FFC98A", "#FF9F43", "#E0761E")
YELLOW = ("#FFEC99", "#FFD43B", "#F0A500")
GREEN = ("#C2EA97", "#7CC95A", "#4E9A3A")
BLUE = ("#B3E3FC", "#4DB6F0", "#2A86C8")
PURPLE = ("#DCCCFB", "#B08CF0", "#7F5FC6")
PINK = ("#FFD0E0", "#FF8FB3", "#E0608A")
PAPER = ("#FFFFFF", "#FFF4DC", "#F3DDB3")
WOOD = ("#F0CC9A", "#DDA368", "#B57841")
BROWN = ("#8A4B2A", "#6B3A22", "#4A2816")
STEEL = ("#EEF3F7", "#C7D2DC", "#8E9DAC")


class Svg:
    def __init__(self, w, h):
        self.w, self.h, self.defs, self.body, self.n = w, h, [], [], 0

    def grad(self, c, top=0, bottom=1):
        self.n += 1
        gid = "g%d" % self.n
        self.defs.append('<linearGradient id="%s" x1="0%%" y1="0%%" x2="0%%" y2="100%%"><stop offset="0%%" '
                         'stop-color="%s"/><stop offset="100%%" stop-color="%s"/></linearGradient>' % (gid, c[top], c[bottom]))
        return "url(#%s)" % gid

    def add(self, s):
        self.body.append(s)

    def shape(self, tag, fill, width=8, extra=""):
        self.add('<%s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"%s/>'
                 % (tag, fill, OUT, width, extra))

    def line(self, d, color, width):
        self.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
                 'stroke-linecap="round"/>' % (d, color, width))

    def thick(self, d, color, width):
        self.line(d, OUT, width + 12)
        self.line(d, color, width)

    def shine(self, cx, cy, rx, ry):
        self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" fill-opacity="0.5"/>' % (cx, cy, rx, ry))

    def face(self, cx, cy, s=1.0, open_mouth=False):
        for dx in (-18, 18):
            self.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (cx + dx * s, cy, 6 * s, OUT))
            self.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#FFFFFF"/>' % (cx + dx * s + 2 * s, cy - 2 * s, 2 * s))
            self.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#FF9AA2" fill-opacity="0.8"/>'
                     % (cx + dx * 1.6 * s, cy + 10 * s, 7 * s, 4.5 * s))
        if open_mouth:
            self.shape('path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f Z"' % (cx - 12 * s, cy + 10 * s, cx, cy + 30 * s,
                                                                      cx + 12 * s, cy + 10 * s), "#C93C3C", 5 * s)
        else:
            self.line("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx - 10 * s, cy + 11 * s, cx, cy + 21 * s, cx + 10 * s,
                                                            cy + 11 * s), OUT, 5 * s)

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                % (self.w, self.h, self.w, self.h) + "<defs>" + "".join(self.defs) + "</defs>\n"
                + "\n".join(self.body) + "\n</svg>\n")

    def save(self, path):
        full = os.path.join(ROOT, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(self.text())


# ---- decoration items (panel look 180 x 180; sauces also have a drizzle for the dish)

def egg(s):
    s.shape('ellipse cx="90" cy="94" rx="70" ry="56"', s.grad(PAPER))
    s.shape('circle cx="90" cy="98" r="30"', s.grad(YELLOW), 6)
    s.shine(62, 62, 18, 8)

def shrimp(s):
    s.thick("M50 130 Q30 60 96 44 Q150 36 152 92", ORANGE[1], 42)
    for x, y in ((70, 62), (100, 48), (132, 60)):
        s.line("M%d %d l10 18" % (x, y), ORANGE[2], 5)
    s.shape('path d="M152 92 L170 120 L136 118 Z"', ORANGE[0], 6)

def mushroom(s):
    s.shape('rect x="70" y="88" width="40" height="70" rx="16"', s.grad(PAPER))
    s.shape('path d="M20 100 Q24 26 90 24 Q156 26 160 100 Z"', s.grad(WOOD))
    for x, y in ((60, 62), (104, 50), (126, 78)):
        s.add('<circle cx="%d" cy="%d" r="9" fill="%s"/>' % (x, y, WOOD[0]))

def meatball(s):
    for cx, cy in ((62, 110), (118, 110), (90, 64)):
        s.shape('circle cx="%d" cy="%d" r="40"' % (cx, cy), s.grad(BROWN, 0, 1))
        s.shine(cx - 12, cy - 18, 12, 6)

def cheese(s):
    s.shape('path d="M20 140 L160 140 L160 80 L40 40 Z"', s.grad(YELLOW))
    for cx, cy, r in ((70, 100, 12), (122, 112, 9), (138, 88, 7)):
        s.add('<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (cx, cy, r, YELLOW[2]))

def bottle(c):
    def draw(s):
        s.shape('rect x="72" y="12" width="36" height="34" rx="10"', s.grad(c, 1, 2), 8)
        s.shape('path d="M44 58 Q44 44 62 44 L118 44 Q136 44 136 58 L136 160 Q136 174 120 174 L60 174 Q44 174 44 160 Z"',
                s.grad(c))
        s.shape('rect x="58" y="92" width="64" height="46" rx="14"', PAPER[1], 6)
        s.add('<circle cx="90" cy="115" r="12" fill="%s"/>' % c[1])
        s.shine(64, 66, 10, 18)
    return draw

def drizzle(c):
    def draw(s):
        s.thick("M20 70 Q50 20 80 70 T140 70 T200 70 T260 70 T300 60", c[1], 16)
        s.line("M30 62 Q50 34 70 62", c[0], 5)
    return draw

def leaf_cluster(c, n=3, width=44):
    def draw(s):
        for i, a in enumerate((-40, 0, 40)[:n] if n == 3 else (-50, -15, 20, 55)):
            s.add('<g transform="rotate(%d 90 150)">' % a)
            s.shape('path d="M90 150 Q%d 80 90 24 Q%d 80 90 150 Z"' % (90 - width, 90 + width), s.grad(c))
            s.line("M90 140 L90 50", c[2], 5)
            s.add("</g>")
    return draw

def spring_onion(s):
    for cx, cy in ((58, 66), (120, 60), (80, 122), (132, 124)):
        s.shape('circle cx="%d" cy="%d" r="30"' % (cx, cy), s.grad(GREEN))
        s.add('<circle cx="%d" cy="%d" r="13" fill="%s" stroke="%s" stroke-width="5"/>' % (cx, cy, GREEN[0], GREEN[2]))

def chives(s):
    for x in (50, 80, 110, 140):
        s.thick("M%d 150 L%d 30" % (x - 20, x + 10), GREEN[1], 12)

def slice_(ring, flesh, seeds, seed_col):
    def draw(s):
        s.shape('circle cx="90" cy="90" r="72"', s.grad(ring))
        s.shape('circle cx="90" cy="90" r="56"', s.grad(flesh), 5)
        for a in range(0, 360, 360 // seeds):
            import math
            x, y = 90 + 32 * math.cos(math.radians(a)), 90 + 32 * math.sin(math.radians(a))
            if seed_col:
                s.add('<ellipse cx="%.1f" cy="%.1f" rx="7" ry="11" fill="%s" transform="rotate(%d %.1f %.1f)"/>'
                      % (x, y, seed_col, a + 90, x, y))
            else:
                s.line("M90 90 L%.1f %.1f" % (90 + 54 * math.cos(math.radians(a)), 90 + 54 * math.sin(math.radians(a))),
                       ring[0], 5)
        s.shine(62, 50, 16, 8)
    return draw

def carrot_flower(s):
    import math
    pts = []
    for i in range(10):
        r = 74 if i % 2 == 0 else 46
        a = math.radians(i * 36 - 90)
        pts.append("%.1f %.1f" % (90 + r * math.cos(a), 90 + r * math.sin(a)))
    s.shape('path d="M%s Z"' % " L".join(pts), s.grad(ORANGE))
    s.shape('circle cx="90" cy="90" r="20"', ORANGE[0], 5)

ITEMS = {
    "topping_egg": egg, "topping_shrimp": shrimp, "topping_mushroom": mushroom,
    "topping_meatball": meatball, "topping_cheese": cheese,
    "herb_parsley": leaf_cluster(GREEN), "herb_basil": leaf_cluster(GREEN, 3, 60),
    "herb_mint": leaf_cluster(("#E2F7C8", "#A8E07C", "#4E9A3A"), 4, 36), "herb_spring_onion": spring_onion,
    "herb_chives": chives,
    "garnish_lemon": slice_(YELLOW, ("#FFFBE0", "#FFEC99", "#FFD43B"), 8, None),
    "garnish_tomato": slice_(RED, RED, 6, "#FFEC99"),
    "garnish_cucumber": slice_(GREEN, ("#F4FCEB", "#C2EA97", "#7CC95A"), 7, "#FFFBE0"),
    "garnish_carrot": carrot_flower,
    "garnish_radish": slice_(PINK, PAPER, 8, None),
}
SAUCES = {"ketchup": RED, "mayo": YELLOW, "soy": BROWN, "pesto": GREEN, "chili": ORANGE}


def round_button(s, inner):
    """A round paper button (180 x 180) with `inner` drawn on a 180 x 180 frame inside it."""
    s.shape('circle cx="90" cy="90" r="82"', PAPER[2])
    s.add('<circle cx="90" cy="83" r="71" fill="%s"/>' % s.grad(PAPER, 0, 1))
    s.add('<g transform="translate(27 22) scale(0.7)">')
    inner(s)
    s.add("</g>")


def decor():
    for name, draw in ITEMS.items():
        s = Svg(180, 180)
        draw(s)
        s.save("decor/%s.svg" % name)
    for name, c in SAUCES.items():
        s = Svg(180, 180)
        bottle(c)(s)
        s.save("decor/sauce_%s.svg" % name)
        s = Svg(320, 120)
        drizzle(c)(s)
        s.save("decor/sauce_%s_drizzle.svg" % name)
    for name, draw in (("topping", mushroom), ("sauce", bottle(RED)), ("herb", leaf_cluster(GREEN)),
                       ("garnish", slice_(YELLOW, ("#FFFBE0", "#FFEC99", "#FFD43B"), 8, None))):
        s = Svg(180, 180)
        round_button(s, draw)
        s.save("decor/cat_%s.svg" % name)


# ---- the chef's wardrobe

HAT_COLOURS = [PAPER, PINK, BLUE, YELLOW, RED, GREEN, PURPLE, ORANGE]
SKIN = [("#FFE6CC", "#FFD6AE", "#F0B98A"), ("#F8D7A8", "#F1C27D", "#D9A35E"),
        ("#DDA070", "#C68642", "#A86B30"), ("#B07548", "#8D5524", "#6E3F18")]
HAIR = [BROWN, ("#FFE08A", "#F0C24A", "#C99A20"), ("#5A5A5A", "#333333", "#1E1E1E"), ("#E07A3A", "#C0541E", "#8E3A10")]
CLOTH = [BLUE, PINK, GREEN, YELLOW, RED, PURPLE, ORANGE, PAPER]


def hat(i, s):
    c = HAT_COLOURS[i]
    if i < 4:  # a tall chef's hat with a face on its band
        for cx, cy, r in ((70, 80, 50), (130, 70, 56), (190, 80, 50), (130, 40, 40)):
            s.shape('circle cx="%d" cy="%d" r="%d"' % (cx, cy, r), s.grad(c))
        for cx, cy, r in ((70, 80, 50), (130, 70, 56), (190, 80, 50), (130, 40, 40)):
            s.add('<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (cx, cy, r - 4, s.grad(c)))
        s.shape('rect x="44" y="110" width="172" height="70" rx="20"', s.grad(c, 1, 2))
        s.shine(96, 40, 22, 10)
        s.face(130, 136, 0.8)
    elif i < 6:  # a cap with a brim
        s.shape('path d="M40 150 Q40 40 130 40 Q220 40 220 150 Z"', s.grad(c))
        s.shape('path d="M150 150 L250 150 Q250 180 220 180 L150 180 Z"', s.grad(c, 1, 2))
        s.shape('circle cx="130" cy="40" r="14"', c[0], 6)
        s.shine(90, 80, 24, 12)
    else:  # a beret
        s.shape('ellipse cx="130" cy="120" rx="116" ry="54"', s.grad(c))
        s.shape('rect x="120" y="46" width="20" height="30" rx="8"', c[2], 6)
        s.shine(90, 100, 30, 12)


def face(i, s):
    skin, hair = SKIN[i % 4], HAIR[(i // 2) % 4]
    s.shape('circle cx="40" cy="120" r="24"', s.grad(skin))
    s.shape('circle cx="200" cy="120" r="24"', s.grad(skin))
    s.shape('circle cx="120" cy="120" r="92"', s.grad(skin))
    s.shape('path d="M36 96 Q40 24 120 26 Q200 24 204 96 Q160 70 120 76 Q80 70 36 96 Z"', s.grad(hair), 6)
    s.face(120, 120, 1.6, open_mouth=i >= 4)


def shirt(i, s):
    c = CLOTH[i]
    s.shape('path d="M80 30 L240 30 L310 110 L262 150 L240 128 L240 250 L80 250 L80 128 L58 150 L10 110 Z"', s.grad(c))
    s.shape('path d="M130 30 L160 66 L190 30 Z"', PAPER[1], 6)
    for y in (100, 150, 200):
        s.add('<circle cx="160" cy="%d" r="9" fill="%s" stroke="%s" stroke-width="5"/>' % (y, c[2], OUT))
    if i % 2:
        for y in (120, 170, 220):
            s.line("M96 %d L140 %d M180 %d L224 %d" % (y, y, y, y), c[0], 8)
    s.shine(110, 60, 22, 10)


def apron(i, s):
    c = CLOTH[(i + 3) % 8]
    s.line("M70 40 Q120 -10 170 40", OUT, 10)
    s.shape('path d="M64 30 L176 30 L176 110 Q224 112 224 150 L214 260 Q120 280 26 260 L16 150 Q16 112 64 110 Z"',
            s.grad(c))
    s.shape('rect x="80" y="170" width="80" height="56" rx="18"', c[0], 6)
    if i % 2:
        s.shape('path d="M120 100 Q100 76 86 92 Q76 108 120 136 Q164 108 154 92 Q140 76 120 100 Z"', RED[1], 5)
    else:
        s.shape('circle cx="120" cy="104" r="18"', YELLOW[1], 5)
    s.shine(96, 58, 10, 16)


def shoes(i, s):
    c = CLOTH[(i + 5) % 8]
    for x in (20, 170):
        s.shape('path d="M%d 90 L%d 40 Q%d 20 %d 20 L%d 20 Q%d 20 %d 60 L%d 90 Z"'
                % (x, x, x, x + 30, x + 60, x + 110, x + 120, x + 120), s.grad(c))
        s.shape('rect x="%d" y="80" width="124" height="20" rx="10"' % (x - 2), c[2], 6)
        s.shine(x + 40, 36, 16, 7)


PARTS = [("hat", hat, 260, 190), ("face", face, 240, 230), ("shirt", shirt, 320, 270), ("apron", apron, 240, 280),
         ("shoes", shoes, 310, 110)]


def body(s):
    # trousers and hands; the wardrobe goes on top
    s.shape('path d="M150 520 L290 520 L300 800 L230 800 L220 600 L210 800 L140 800 Z"', s.grad(STEEL, 1, 2))
    for cx in (60, 380):
        s.shape('circle cx="%d" cy="400" r="34"' % cx, s.grad(SKIN[0]))
    s.shape('rect x="190" y="220" width="60" height="60" rx="20"', s.grad(SKIN[0]), 6)


def dressup():
    for name, draw, w, h in PARTS:
        for i in range(8):
            s = Svg(w, h)
            draw(i, s)
            s.save("dressup/%s%d.svg" % (name, i))
        s = Svg(180, 180)
        s.shape('circle cx="90" cy="90" r="82"', PAPER[2])
        s.add('<circle cx="90" cy="83" r="71" fill="%s"/>' % s.grad(PAPER, 0, 1))
        k = 130.0 / max(w, h)
        s.add('<g transform="translate(%.1f %.1f) scale(%.3f)">' % (90 - w * k / 2, 86 - h * k / 2, k))
        draw(0 if name != "face" else 4, s)
        s.add("</g>")
        s.save("dressup/part_%s.svg" % name)
    s = Svg(440, 820)
    body(s)
    s.save("dressup/chef_body.svg")
    pager()


def pager():
    """The page arrows of the parts and the wardrobe: a smaller orange disc with a double chevron, in a
    180 x 180 frame (the whole frame takes the finger), so that "more clothes" never looks like the
    green arrow that leaves the screen or the blue tick that is done."""
    for name, sign in (("page_next", 1), ("page_prev", -1)):
        s = Svg(180, 180)
        s.shape('circle cx="90" cy="90" r="68"', ORANGE[2])
        s.add('<circle cx="90" cy="85" r="57" fill="%s"/>' % s.grad(ORANGE, 0, 1))
        s.shine(90, 56, 30, 10)
        chevrons = ["M%d 62 L%d 88 L%d 114" % (90 + sign * (x - 10), 90 + sign * (x + 14), 90 + sign * (x - 10))
                    for x in (-16, 14)]
        for d in chevrons:  # both outlines first, so neither covers the other's white
            s.line(d, OUT, 25)
        for d in chevrons:
            s.line(d, "#FFFFFF", 13)
        s.save("dressup/%s.svg" % name)


# ---- finished dishes on a plate, put together from the food sprites (for the decoration table)

def inner(path, prefix):
    """The drawing of a sprite, its gradient ids prefixed so that several can share a file."""
    import re
    text = open(os.path.join(ROOT, path)).read()
    body = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    body = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (prefix, m.group(1)), body)
    return re.sub(r'url\(#([^)]+)\)', lambda m: "url(#%s%s)" % (prefix, m.group(1)), body)


def plated(name, pieces):
    s = Svg(620, 360)
    s.add('<g transform="translate(30 40)">%s</g>' % inner("kitchen/plate.svg", "p"))
    for i, (path, x, y, scale, angle) in enumerate(pieces):
        s.add('<g transform="translate(%d %d) rotate(%d) scale(%.2f)">%s</g>' % (x, y, angle, scale, inner(path, "f%d" % i)))
    s.save("food/%s.svg" % name)


def dishes():
    plated("chicken_plate", [("food/chicken_fried.svg", 115, 60, 1.3, 0)])
    # The fish's crisp onions (from tools/art/carry_through_art.py) end on its plate, as in the pan.
    plated("fish_plate", [("food/fish_fried.svg", 60, 100, 0.95, -6), ("food/fish_fried.svg", 310, 80, 0.95, 6),
                          ("food/onion_crisp_in.svg", 150, 110, 0.75, 0)])


if __name__ == "__main__":
    decor()
    dressup()
    dishes()
