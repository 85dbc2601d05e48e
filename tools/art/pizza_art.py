#!/usr/bin/env python3
"""Writes the vegetable pizza's sprites in the house style (assets/README.md): the whole tomato and
mushroom with their faces and the mushroom's slices, the dough in the bowl, the pizza base on its
board with one layer per topping (sauce, cheese, capsicum, onion, tomato, mushroom: same size, so
they stack on the base), the raw and the baked pizza on the oven tray, the baked pizza on a plate,
the menu card (pink, the pizza's colour) and the recipe book's cover and two pages. The pages are
drawn from the game's own sprites, so they stay in step with them. Run it from anywhere after
changing a shape or a colour; the sprites are committed, not built. Toppings are scattered from
a fixed seed, so a run that changes nothing rewrites the same files."""
import math
import random
import re
from pathlib import Path

from house import OL, S, face, svg

SPRITES = Path(__file__).resolve().parents[2] / "assets" / "sprites"
RED, RED_L, RED_D = "#F25C54", "#FF9A8F", "#C93C3C"
YEL, YEL_L, YEL_D = "#FFD43B", "#FFEC99", "#F0A500"
GRN, GRN_L, GRN_D = "#7CC95A", "#C2EA97", "#4E9A3A"
PUR, PUR_L, PUR_D = "#B08CF0", "#DCCCFB", "#7F5FC6"
PNK, PNK_L, PNK_D = "#FF8FB3", "#FFD0E0", "#E0608A"
WOOD, WOOD_L, WOOD_D = "#DDA368", "#F0CC9A", "#B57841"
STEEL, STEEL_L, STEEL_D = "#C7D2DC", "#EEF3F7", "#8E9DAC"
PAPER, PAPER_D = "#FFF4DC", "#F3DDB3"
CRUST, CRUST_D = "#F4BF4F", "#D98E2B"


def grad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="{top}"/>'
            f'<stop offset="100%" stop-color="{bottom}"/></linearGradient>')


def shine(cx, cy, rx, ry, angle=-20):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#FFFFFF" fill-opacity="0.5" transform="rotate({angle} {cx} {cy})"/>\n'


def write(name, text):
    (SPRITES / name).write_text(text)


def sprite(name, prefix):
    """A sprite file's size and drawing, its ids prefixed so several can share a picture."""
    text = (SPRITES / name).read_text()
    m = re.search(r'<svg[^>]*width="([\d.]+)"[^>]*height="([\d.]+)"[^>]*>(.*)</svg>', text, re.S)
    body = re.sub(r'id="([^"]+)"', lambda g: f'id="{prefix}{g.group(1)}"', m.group(3))
    body = re.sub(r'url\(#([^)]+)\)', lambda g: f'url(#{prefix}{g.group(1)})', body)
    body = re.sub(r"<defs>(.*?)</defs>", r"\1", body, flags=re.S)
    return float(m.group(1)), float(m.group(2)), body


def placed(name, x, y, w, prefix):
    """A sprite scaled to width w with its top left at (x, y); returns it and its height."""
    sw, sh, body = sprite(name, prefix)
    k = w / sw
    return f'<g transform="translate({x:.1f} {y:.1f}) scale({k:.4f})">\n{body}</g>\n', sh * k


def fitted(name, cx, top, w, h, prefix):
    """A sprite as large as fits in w x h, centred on cx, its bottom at top + h."""
    sw, sh, _ = sprite(name, prefix)
    k = min(w / sw, h / sh)
    g, _ = placed(name, cx - sw * k / 2, top + h - sh * k, sw * k, prefix)
    return g


# ---- whole vegetables and the mushroom's slices

def tomato():
    defs = grad("tg", RED_L, RED)
    body = (f'<circle cx="80" cy="88" r="66" fill="url(#tg)" {S} stroke-width="8"/>\n'
            + shine(54, 58, 18, 10)
            + f'<path d="M80 30 L92 14 M80 30 L58 20 M80 30 L104 26 M80 30 L62 40 M80 30 L98 42" fill="none" {S} stroke-width="20"/>\n'
            f'<path d="M80 30 L92 14 M80 30 L58 20 M80 30 L104 26 M80 30 L62 40 M80 30 L98 42" fill="none" stroke="{GRN}" stroke-width="8" stroke-linecap="round"/>\n'
            + face(80, 96, 0.9))
    return svg(160, 160, body, defs)


def mushroom():
    defs = grad("mc", WOOD_L, WOOD_D) + grad("ms", "#FFFFFF", PAPER_D)
    body = (f'<path d="M56 96 L52 150 Q52 164 66 164 L104 164 Q118 164 118 150 L114 96 Z" fill="url(#ms)" {S} stroke-width="8"/>\n'
            f'<path d="M12 100 Q12 24 85 22 Q158 24 158 100 Q150 112 85 112 Q20 112 12 100 Z" fill="url(#mc)" {S} stroke-width="8"/>\n'
            f'<circle cx="58" cy="58" r="10" fill="{PAPER}"/><circle cx="104" cy="48" r="8" fill="{PAPER}"/>'
            f'<circle cx="124" cy="80" r="7" fill="{PAPER}"/><circle cx="40" cy="86" r="6" fill="{PAPER}"/>\n'
            + shine(60, 40, 20, 8)
            + face(85, 134, 0.75))
    return svg(170, 172, body, defs)


def mushroom_slice(cx, cy, k=1.0):
    """One slice, cut across: the cap's arc over the stem."""
    return (f'<path d="M{cx-44*k:.0f} {cy:.0f} Q{cx-44*k:.0f} {cy-42*k:.0f} {cx:.0f} {cy-42*k:.0f} Q{cx+44*k:.0f} {cy-42*k:.0f} {cx+44*k:.0f} {cy:.0f} '
            f'L{cx+14*k:.0f} {cy:.0f} L{cx+14*k:.0f} {cy+30*k:.0f} L{cx-14*k:.0f} {cy+30*k:.0f} L{cx-14*k:.0f} {cy:.0f} Z" '
            f'fill="{PAPER}" {S} stroke-width="{max(4, 6*k):.0f}"/>\n'
            f'<path d="M{cx-36*k:.0f} {cy-6*k:.0f} Q{cx:.0f} {cy-48*k:.0f} {cx+36*k:.0f} {cy-6*k:.0f}" fill="none" stroke="{WOOD_D}" stroke-width="{8*k:.1f}" stroke-linecap="round"/>\n')


def mushroom_cut():
    return svg(300, 160, mushroom_slice(70, 90) + mushroom_slice(150, 80) + mushroom_slice(230, 92))


# ---- the dough in the bowl

def dough_in():
    defs = grad("dg", "#FFFFFF", PAPER_D)
    body = (f'<path d="M50 150 Q40 70 130 52 Q210 30 290 52 Q380 70 370 150 Q210 176 50 150 Z" fill="url(#dg)" {S} stroke-width="8"/>\n'
            + shine(150, 80, 50, 14, -8)
            + f'<path d="M170 120 Q210 132 250 120" fill="none" stroke="{PAPER_D}" stroke-width="8" stroke-linecap="round"/>\n')
    return svg(420, 180, body, defs)


# ---- the pizza base and its toppings, one layer each, all 560 x 340 around the same disc

CX, CY, RX, RY = 280, 160, 236, 128  # the dough disc on the board
IRX, IRY = 196, 100                  # inside the crust


def scatter(seed, n, margin=0.82):
    rng = random.Random(seed)
    pts = []
    while len(pts) < n:
        a, r = rng.uniform(0, 2 * math.pi), math.sqrt(rng.uniform(0.02, 1)) * margin
        p = (CX + r * IRX * math.cos(a), CY + r * IRY * math.sin(a))
        if all((p[0] - q[0]) ** 2 + ((p[1] - q[1]) * 1.8) ** 2 > 52 ** 2 for q in pts):
            pts.append(p)
    return pts


def base_board():
    return (f'<ellipse cx="{CX}" cy="{CY+24}" rx="{RX+30}" ry="{RY+30}" fill="{WOOD_D}" {S} stroke-width="8"/>\n'
            f'<ellipse cx="{CX}" cy="{CY+12}" rx="{RX+30}" ry="{RY+30}" fill="{WOOD}" {S} stroke-width="8"/>\n')


def dough_disc(crust, crust_dark, middle):
    return (f'<ellipse cx="{CX}" cy="{CY+8}" rx="{RX}" ry="{RY}" fill="{crust_dark}" {S} stroke-width="8"/>\n'
            f'<ellipse cx="{CX}" cy="{CY}" rx="{RX}" ry="{RY}" fill="{crust}" {S} stroke-width="8"/>\n'
            f'<ellipse cx="{CX}" cy="{CY+4}" rx="{IRX+8}" ry="{IRY+8}" fill="{middle}" stroke="{crust_dark}" stroke-width="6"/>\n')


def layer_sauce():
    return (f'<path d="M{CX-IRX} {CY} Q{CX-IRX+10} {CY-IRY-6} {CX} {CY-IRY} Q{CX+IRX-4} {CY-IRY+4} {CX+IRX} {CY+6} '
            f'Q{CX+IRX-14} {CY+IRY+4} {CX} {CY+IRY} Q{CX-IRX+6} {CY+IRY-2} {CX-IRX} {CY} Z" fill="{RED}" {S} stroke-width="6"/>\n'
            + shine(CX - 90, CY - 50, 46, 12, -10))


def layer_cheese(melted=False):
    out = []
    for i, (x, y) in enumerate(scatter(11, 9, 0.7)):
        r = 46 if melted else 34
        out.append(f'<path d="M{x-r:.0f} {y:.0f} Q{x-r:.0f} {y-r*0.6:.0f} {x:.0f} {y-r*0.62:.0f} Q{x+r:.0f} {y-r*0.6:.0f} {x+r:.0f} {y:.0f} '
                   f'Q{x+r*0.8:.0f} {y+r*0.6:.0f} {x:.0f} {y+r*0.56:.0f} Q{x-r*0.9:.0f} {y+r*0.6:.0f} {x-r:.0f} {y:.0f} Z" '
                   f'fill="{YEL_L if i % 2 else YEL}" {S} stroke-width="5"/>')
    return "\n".join(out) + "\n"


def rings(seed, n, color, dark, r=24):
    out = []
    for x, y in scatter(seed, n):
        out.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{r}" ry="{r*0.62:.0f}" fill="none" {S} stroke-width="16"/>'
                   f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{r}" ry="{r*0.62:.0f}" fill="none" stroke="{color}" stroke-width="7"/>'
                   f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{r-8}" ry="{(r-8)*0.62:.0f}" fill="none" stroke="{dark}" stroke-width="3" stroke-opacity="0.6"/>')
    return "\n".join(out) + "\n"


def layer_tomato():
    out = []
    for x, y in scatter(31, 6):
        out.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="26" ry="17" fill="{RED}" {S} stroke-width="5"/>'
                   f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="16" ry="10" fill="{RED_L}"/>'
                   f'<path d="M{x-8:.0f} {y:.0f}h0.5 M{x+8:.0f} {y:.0f}h0.5 M{x:.0f} {y-5:.0f}h0.5" fill="none" stroke="{YEL}" stroke-width="6" stroke-linecap="round"/>')
    return "\n".join(out) + "\n"


def layer_mushroom():
    return "".join(mushroom_slice(x, y, 0.42) for x, y in scatter(41, 7))


LAYERS = {
    "sauce": layer_sauce,
    "cheese": layer_cheese,
    "capsicum": lambda: rings(21, 7, GRN, GRN_D),
    "onion": lambda: rings(27, 6, PUR, PUR_D, 26),
    "tomato": layer_tomato,
    "mushroom": layer_mushroom,
}


def pizza(baked):
    """The whole pizza with every topping, raw or baked (golden crust, melted cheese)."""
    crust = dough_disc(CRUST, CRUST_D, RED) if baked else dough_disc(PAPER, PAPER_D, PAPER)
    body = crust + layer_sauce()
    body += layer_cheese(melted=baked)
    for name in ("capsicum", "onion", "tomato", "mushroom"):
        body += LAYERS[name]()
    if baked:
        body += (f'<path d="M{CX} {CY-IRY} L{CX} {CY+IRY} M{CX-IRX} {CY} L{CX+IRX} {CY} M{CX-140} {CY-72} L{CX+140} {CY+72} M{CX-140} {CY+72} L{CX+140} {CY-72}" '
                 f'fill="none" stroke="{CRUST_D}" stroke-width="4" stroke-opacity="0.5" stroke-linecap="round"/>\n')
    return body


def served(body, w, h, on):
    """The pizza on the oven tray or on a plate (`on`), the whole scaled into w x h."""
    if on == "tray":
        width, place = 600, "translate(20 24)"
        under = (f'<ellipse cx="300" cy="196" rx="294" ry="150" fill="{STEEL_D}" {S} stroke-width="8"/>\n'
                 f'<ellipse cx="300" cy="184" rx="294" ry="150" fill="{STEEL}" {S} stroke-width="8"/>\n'
                 f'<ellipse cx="300" cy="184" rx="270" ry="134" fill="none" stroke="{STEEL_L}" stroke-width="6"/>\n')
    else:
        width, place = 620, "translate(48 40) scale(0.93 0.9)"
        under = (f'<ellipse cx="310" cy="254" rx="296" ry="112" fill="{STEEL_D}" {S} stroke-width="8"/>\n'
                 f'<ellipse cx="310" cy="240" rx="296" ry="112" fill="#FFFFFF" {S} stroke-width="8"/>\n'
                 f'<ellipse cx="310" cy="240" rx="264" ry="92" fill="none" stroke="{PNK_L}" stroke-width="8" '
                 'stroke-dasharray="2 24" stroke-linecap="round"/>\n')
    return svg(w, h, f'<g transform="scale({w / width:.4f})">\n{under}<g transform="{place}">\n{body}</g>\n</g>\n')


def star(cx, cy, r, sw=4):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{YEL}" {S} stroke-width="{sw}"/>\n'


def card():
    defs = grad("cd", PNK_L, PNK)
    _, _, plate = sprite("food/pizza_plate.svg", "p")
    body = (f'<rect x="10" y="20" width="320" height="312" rx="52" fill="{PNK_D}" {S} stroke-width="8"/>\n'
            f'<rect x="10" y="10" width="320" height="304" rx="52" fill="url(#cd)" {S} stroke-width="8"/>\n'
            '<circle cx="170" cy="170" r="118" fill="#FFFFFF" fill-opacity="0.55"/>\n'
            '<ellipse cx="100" cy="40" rx="50" ry="10" fill="#FFFFFF" fill-opacity="0.5"/>\n'
            f'<g transform="translate(25 100) scale(0.47)">\n{plate}</g>\n' + star(56, 60, 16) + star(286, 70, 16))
    return svg(340, 340, body, defs)


PAGE = (f'<rect x="0" y="0" width="700" height="900" fill="{PAPER}"/>\n'
        f'<rect x="28" y="28" width="644" height="844" rx="36" fill="none" stroke="{PAPER_D}" stroke-width="8" stroke-dasharray="20 18" stroke-linecap="round"/>\n')


def cover():
    art, _ = placed("food/pizza_plate.svg", 70, 250, 560, "c")
    body = (PAGE + f'<circle cx="350" cy="400" r="270" fill="{PNK_L}" {S} stroke-width="8"/>\n'
            '<circle cx="350" cy="400" r="236" fill="none" stroke="#FFFFFF" stroke-width="10" stroke-dasharray="2 26" stroke-linecap="round"/>\n'
            + art + star(150, 170, 34, 5) + star(560, 180, 28, 5) + star(590, 600, 22, 5)
            + f'<path d="M130 730 L570 730 L540 770 L570 810 L130 810 L160 770 Z" fill="{RED}" {S} stroke-width="8"/>\n')
    return svg(700, 900, body)


def badge(step, y):
    """The step's number as dots on a white pill, as on the other dishes' pages."""
    w = 60 + 40 * step
    x = 350 - w / 2
    dots = "".join(f'<circle cx="{x + 50 + 40 * i:.0f}" cy="{y + 40}" r="14" fill="{GRN}" {S} stroke-width="5"/>' for i in range(step))
    return f'<rect x="{x:.0f}" y="{y}" width="{w}" height="80" rx="40" fill="#FFFFFF" {S} stroke-width="8"/>\n{dots}\n'


def arrow(x0, y0, x1, y1):
    d = f"M{x0} {y0} L{x1} {y1}"
    a = math.atan2(y1 - y0, x1 - x0)
    hx = [x1 - 26 * math.cos(a - 0.5), x1 - 26 * math.cos(a + 0.5)]
    hy = [y1 - 26 * math.sin(a - 0.5), y1 - 26 * math.sin(a + 0.5)]
    head = f"M{hx[0]:.0f} {hy[0]:.0f} L{x1} {y1} L{hx[1]:.0f} {hy[1]:.0f}"
    return (f'<path d="{d} {head}" fill="none" {S} stroke-width="22"/>\n'
            f'<path d="{d} {head}" fill="none" stroke="{GRN}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>\n')


def page(first, second):
    """Two steps, each: its number, what goes in, an arrow, what comes out."""
    body = PAGE
    for k, (step, ins, out) in enumerate((first, second)):
        top = 56 + 412 * k
        body += badge(step, top)
        w = min(170, 560 / len(ins))
        for i, name in enumerate(ins):
            body += fitted(name, 350 + (i - (len(ins) - 1) / 2) * w, top + 96, w - 16, 120, f"s{k}i{i}")
        body += arrow(350, top + 226, 350, top + 262)
        body += fitted(out, 350, top + 270, 440, 130, f"s{k}o")
    return svg(700, 900, body)


write("food/tomato.svg", tomato())
write("food/mushroom.svg", mushroom())
write("food/mushroom_cut.svg", mushroom_cut())
write("food/dough_in.svg", dough_in())
write("food/pizza_base.svg", svg(560, 340, base_board() + dough_disc(PAPER, PAPER_D, PAPER)))
for name, layer in LAYERS.items():
    write(f"food/pizza_{name}_on.svg", svg(560, 340, layer()))
write("food/pizza_tray.svg", served(pizza(baked=False), 380, 240, "tray"))
write("food/pizza_baked_tray.svg", served(pizza(baked=True), 380, 240, "tray"))
write("food/pizza_plate.svg", served(pizza(baked=True), 620, 360, "plate"))
write("dishes/dish5_pizza.svg", card())
write("book/page_cover_dish5.svg", cover())
write("book/page_dish5_1.svg", page((1, ["food/tomato.svg", "food/mushroom.svg", "kitchen/knife.svg"], "food/mushroom_cut.svg"),
                                   (2, ["food/flour.svg", "food/oil.svg", "food/salt.svg"], "food/dough_in.svg")))
write("book/page_dish5_2.svg", page((3, ["food/tomato_sauce.svg", "food/cheese.svg", "food/onion_cut.svg"], "food/pizza_tray.svg"),
                                   (4, ["food/pizza_tray.svg", "kitchen/oven_door.svg"], "food/pizza_plate.svg")))
