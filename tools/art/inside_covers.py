#!/usr/bin/env python3
"""Draws each recipe book's inside cover: the dish's steps as a picture strip, no words needed.

The page is the left page of the book's first spread (BookView insideCover). Each step is a card
with its number as dots and the tool it is cooked in, drawn from the game's own sprites, with a
green arrow down to the next; a sparkle card ends the strip. Run it after changing a dish's steps
or one of the sprites it uses:

    tools/art/inside_covers.py        # writes assets/sprites/book/page_inside_dish<N>.svg
"""
import math
import re
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SPRITES = ROOT / "assets" / "sprites"

# The tools of each dish's cooking scenes, in order (sprites under assets/sprites).
DISHES = {
    0: ["kitchen/board.svg", "kitchen/bowl.svg", "kitchen/whisk.svg", "kitchen/pan.svg"],
    1: ["kitchen/pan.svg", "kitchen/bowl.svg", "kitchen/pan.svg"],
    2: ["kitchen/bowl.svg", "kitchen/pot.svg", "kitchen/oven_door.svg"],
    3: ["kitchen/bowl.svg", "kitchen/bowl.svg", "kitchen/pan.svg"],
    4: ["kitchen/bowl.svg", "kitchen/pan.svg"],
    5: ["kitchen/board.svg", "kitchen/bowl.svg", "food/pizza_base.svg", "kitchen/oven_door.svg"],
}

W, H = 700, 900
INK = "#5A3825"
GREEN = "#7CC95A"


def sprite(path, prefix):
    """The drawing of one sprite file, its ids prefixed so several can share a page."""
    text = (SPRITES / path).read_text()
    m = re.search(r'<svg[^>]*width="([\d.]+)"[^>]*height="([\d.]+)"[^>]*>(.*)</svg>', text, re.S)
    w, h, body = float(m.group(1)), float(m.group(2)), m.group(3)
    body = re.sub(r'id="([^"]+)"', lambda g: f'id="{prefix}{g.group(1)}"', body)
    body = re.sub(r'url\(#([^)]+)\)', lambda g: f'url(#{prefix}{g.group(1)})', body)
    return w, h, body


def placed(path, prefix, x, y, box_w, box_h):
    """The sprite scaled to fit the box at (x, y), centred."""
    w, h, body = sprite(path, prefix)
    s = min(box_w / w, box_h / h)
    dx, dy = x + (box_w - w * s) / 2, y + (box_h - h * s) / 2
    return f'<g transform="translate({dx:.1f} {dy:.1f}) scale({s:.4f})">\n{body.strip()}\n</g>'


def dots(n, cx, cy):
    """Step n as n green dots on a white pill, as the other pages number themselves."""
    width = 40 + 44 * n
    out = [f'<rect x="{cx - width / 2:.1f}" y="{cy - 30}" width="{width}" height="60" rx="30" fill="#FFFFFF" '
           f'stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>']
    for k in range(n):
        x = cx - 44 * (n - 1) / 2 + 44 * k
        out.append(f'<circle cx="{x:.1f}" cy="{cy}" r="15" fill="{GREEN}" stroke="{INK}" stroke-width="5"/>')
    return "\n".join(out)


def arrow(cx, y0, y1):
    return "\n".join([
        f'<path d="M{cx} {y0} L{cx} {y1 - 14}" fill="none" stroke="{INK}" stroke-width="26" stroke-linecap="round"/>',
        f'<path d="M{cx} {y0} L{cx} {y1 - 14}" fill="none" stroke="{GREEN}" stroke-width="14" stroke-linecap="round"/>',
        f'<polygon points="{cx - 26},{y1 - 22} {cx + 26},{y1 - 22} {cx},{y1 + 10}" fill="{GREEN}" stroke="{INK}" '
        f'stroke-width="6" stroke-linejoin="round"/>',
    ])


def sparkle(cx, cy, r):
    pts = []
    for k in range(8):
        rad = r if k % 2 == 0 else r * 0.38
        a = math.pi / 4 * k - math.pi / 2
        pts.append(f"{cx + rad * math.cos(a):.1f},{cy + rad * math.sin(a):.1f}")
    return (f'<polygon points="{" ".join(pts)}" fill="#FFD43B" stroke="{INK}" stroke-width="6" '
            f'stroke-linejoin="round"/>')


def page(dish, tools):
    cards = tools + ["sparkle"]
    top, bottom, gap = 60, 860, 34
    card_h = (bottom - top - gap * (len(cards) - 1)) / len(cards)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
           f'<rect x="0" y="0" width="{W}" height="{H}" fill="#FFF4DC"/>',
           f'<rect x="28" y="28" width="644" height="844" rx="36" fill="none" stroke="#F3DDB3" stroke-width="8" '
           f'stroke-dasharray="20 18" stroke-linecap="round"/>']
    for i, tool in enumerate(cards):
        y = top + i * (card_h + gap)
        out.append(f'<rect x="90" y="{y:.1f}" width="520" height="{card_h:.1f}" rx="34" fill="#FFFFFF" '
                   f'stroke="#F3DDB3" stroke-width="6"/>')
        if tool == "sparkle":
            cy = y + card_h / 2
            out += [sparkle(350, cy, card_h * 0.36), sparkle(250, cy + card_h * 0.12, card_h * 0.18),
                    sparkle(450, cy - card_h * 0.1, card_h * 0.2)]
        else:
            out.append(dots(i + 1, 200, y + card_h / 2))
            out.append(placed(tool, f"d{dish}s{i}", 300, y + 12, 290, card_h - 24))
    # Arrows last, over the cards they join.
    for i in range(len(cards) - 1):
        y = top + i * (card_h + gap) + card_h
        out.append(arrow(350, y - 16, y + gap + 16))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    for dish, tools in DISHES.items():
        target = SPRITES / "book" / f"page_inside_dish{dish}.svg"
        target.write_text(page(dish, tools))
        print(target.relative_to(ROOT))


if __name__ == "__main__":
    main()
