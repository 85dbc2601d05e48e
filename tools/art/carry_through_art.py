#!/usr/bin/env python3
"""Writes the sprites that let the food carry through from step to step, in the house style
(assets/README.md), into assets/sprites/food/: what a container looks like once poured (the cheese
grated away to its last corner). Run it from anywhere after changing a shape or a colour; the
sprites are committed, not built."""
import os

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
