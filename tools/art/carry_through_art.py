#!/usr/bin/env python3
"""Writes the sprites that let the food carry through from step to step, in the house style
(assets/README.md), into assets/sprites/food/: what a container looks like once poured (the cheese
grated away to its last corner), and the food as one step hands it to the next: the chicken
marinated in its first bowl and breaded in its second, the crisp onions of the fish, the noodles
fried in the pan. Some are recoloured from the sprites they follow on from, so they keep the same
shape. Run it from anywhere after changing a shape or a colour, and tools/art/dressup_art.py after
it (the fish's plate takes the crisp onions); the sprites are committed, not built."""
import os
import re

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites", "food") + os.sep
OL = "#5A3825"
S = f'stroke="{OL}" stroke-linejoin="round" stroke-linecap="round"'


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>\n" if defs else ""
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{d}{body}</svg>\n'


def write(name, text):
    with open(OUT + name, "w") as f:
        f.write(text)


def crumbs(points, fill, r=7):
    return "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}" {S} stroke-width="4"/>\n' for x, y in points)


# ---- the cheese grated away (240 x 200, the whole cheese's frame): its last corner and crumbs
grad = ('<linearGradient id="ce" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#FFEC99"/>'
        '<stop offset="100%" stop-color="#F0A500"/></linearGradient>')
body = (f'<path d="M150 128 L210 112 Q226 110 226 126 L226 170 Q226 186 210 186 L150 186 Q138 186 138 174 L138 140 Q138 131 150 128 Z" fill="url(#ce)" {S} stroke-width="8"/>\n'
        f'<path d="M138 140 Q138 131 150 128 L210 112 Q226 110 226 126 L226 134 L138 152 Z" fill="#FFEC99" {S} stroke-width="6"/>\n'
        f'<circle cx="186" cy="168" r="9" fill="#F0A500" {S} stroke-width="5"/>\n'
        '<ellipse cx="168" cy="136" rx="16" ry="4" fill="#FFFFFF" fill-opacity="0.5" transform="rotate(-14 168 136)"/>\n'
        + crumbs([(60, 176), (86, 182), (104, 170), (40, 184), (118, 184)], "#FFD43B"))
write("cheese_empty.svg", svg(240, 200, body, grad))


def recoloured(name, colours, extra=""):
    """The drawing of sprite `name` with its colours swapped (old hex -> new hex) and `extra` on top."""
    text = open(OUT + name).read()
    for old, new in colours.items():
        text = re.sub(old, new, text, flags=re.IGNORECASE)
    return text[:text.rindex("</svg>")] + extra + "</svg>\n"


def gradient(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="{top}"/>'
            f'<stop offset="100%" stop-color="{bottom}"/></linearGradient>')


SPOTS = [(40, -10), (10, 10), (60, 20), (30, -50), (-5, -25), (55, -45), (20, 35)]

# ---- a drumstick (240 x 240) as the first bowl hands it on: marinated brown with spice dots
body = ('<g transform="translate(130 110)">\n'
        f'<path d="M-10 36 L-52 78" fill="none" stroke="{OL}" stroke-width="36" stroke-linecap="round"/>\n'
        f'<circle cx="-62" cy="78" r="17" fill="{OL}"/><circle cx="-52" cy="92" r="17" fill="{OL}"/>\n'
        '<path d="M-10 36 L-52 78" fill="none" stroke="#FFFFFF" stroke-width="20" stroke-linecap="round"/>\n'
        '<circle cx="-62" cy="78" r="13" fill="#FFFFFF"/><circle cx="-52" cy="92" r="13" fill="#FFFFFF"/>\n'
        f'<path d="M10 -70 Q70 -88 86 -30 Q98 30 38 52 Q4 62 -14 40 Q-40 8 -28 -34 Q-18 -64 10 -70 Z" fill="url(#cm)" {S} stroke-width="8"/>\n'
        '<ellipse cx="22" cy="-42" rx="20" ry="11" fill="#FFFFFF" fill-opacity="0.5" transform="rotate(-20 22 -42)"/>\n'
        + "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="#6B3A22"/>' for x, y in SPOTS) + "\n</g>\n")
write("chicken_leg_marinated.svg", svg(240, 240, body, gradient("cm", "#E0955A", "#B0602E")))

# ---- the three drumsticks of the pan (300 x 160, the shape of chicken_fried) as the
# second bowl hands them on: breaded, not yet fried, so the fry turns them from pale crumbs to gold
def breaded_leg(x, y, angle):
    return (f'<g transform="translate({x} {y}) rotate({angle})">'
            f'<path d="M-8 10 L-8 44" stroke="{OL}" stroke-width="30" stroke-linecap="round"/>'
            '<path d="M-8 10 L-8 44" stroke="#FFF4DC" stroke-width="16" stroke-linecap="round"/>'
            f'<circle cx="-16" cy="50" r="12" fill="#FFF4DC" {S} stroke-width="6"/>'
            f'<circle cx="0" cy="50" r="12" fill="#FFF4DC" {S} stroke-width="6"/>'
            f'<path d="M-8 14 Q-46 4 -44 -30 Q-40 -64 -8 -64 Q26 -64 30 -30 Q32 4 -8 14 Z" fill="url(#cb)" {S} stroke-width="8"/>'
            '<ellipse cx="-20" cy="-42" rx="12" ry="7" fill="#FFFFFF" fill-opacity="0.5" transform="rotate(-30 -20 -42)"/>'
            + "".join(f'<circle cx="{cx}" cy="{cy}" r="3.5" fill="#D98E2B"/>'
                      for cx, cy in [(-24, -18), (4, -30), (14, -8), (-10, -4), (-30, -36), (0, -50), (-16, 2)])
            + '</g>\n')
body = breaded_leg(80, 86, -40) + breaded_leg(220, 86, 40) + breaded_leg(150, 78, 0)
write("chicken_breaded.svg", svg(300, 160, body, gradient("cb", "#FFEC99", "#F4BF4F")))

# ---- onions fried crisp (420 x 180, the shape of onion_in): golden rings for the pan and the plate
write("onion_crisp_in.svg", recoloured("onion_in.svg", {"#DCCCFB": "#F4BF4F", "#B08CF0": "#D98E2B"}))

# ---- the noodles with their vegetables fried in the pan (520 x 300, the shape of mixed_noodles):
# the same gold as the plated dish, its strands browned and seared flecks on top
flecks = "".join(f'<path d="M{x} {y} h0.5" fill="none" stroke="#6B3A22" stroke-width="9" stroke-linecap="round"/>'
                 for x, y in [(120, 200), (180, 150), (250, 210), (330, 160), (400, 205), (300, 245), (150, 240), (215, 110), (370, 120)])
write("mixed_noodles_fried.svg", recoloured("mixed_noodles.svg", {"#D98E2B": "#E0761E"}, flecks + "\n"))
