#!/usr/bin/env python3
"""Writes the garlic fried rice sprites in the house style (assets/README.md) into
assets/sprites/food/: the garlic bulb and its chopped bits, plain and fried rice heaps, the two
small rice bowls (and the plain one emptied, as it stands once poured) and the plated dish; and the
rice as the first pan hands it on, fried with the garlic, in the pan and in a small bowl. Run it from anywhere after changing a shape or a colour; the
sprites are committed, not built. The grains are scattered from a fixed seed, so a run that
changes nothing rewrites the same files."""
import math
import os
import random

from house import OL, S, face, svg

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites", "food") + os.sep


def grains(rng, n, inside, fill, stroke, rx=9, ry=5, sw=3):
    out = [f'<g fill="{fill}" stroke="{stroke}" stroke-width="{sw}">']
    k = 0
    while k < n:
        x, y = inside()
        if x is None: continue
        out.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rx}" ry="{ry}" transform="rotate({rng.randrange(360)} {x:.0f} {y:.0f})"/>')
        k += 1
    out.append('</g>')
    return "\n".join(out) + "\n"

def dots(points, color, w=8):
    p = " ".join(f"M{x:.0f} {y:.0f}h0.5" for x, y in points)
    return (f'<path d="{p}" fill="none" stroke="{OL}" stroke-width="{w+6}" stroke-linecap="round"/>\n'
            f'<path d="{p}" fill="none" stroke="{color}" stroke-width="{w}" stroke-linecap="round"/>\n')

def heap_path(cx, base, half, top):
    # a rounded lumpy heap from (cx-half, base) to (cx+half, base), peak `top`
    pts = []
    n = 7
    for i in range(n + 1):
        t = i / n
        x = cx - half + 2 * half * t
        y = base - (base - top) * math.sin(math.pi * t) ** 0.7
        pts.append((x, y))
    d = f"M{pts[0][0]:.0f} {pts[0][1]:.0f}"
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        mx = (x0 + x1) / 2; my = min(y0, y1) - 22
        d += f" Q{mx:.0f} {my:.0f} {x1:.0f} {y1:.0f}"
    return d

def in_heap(rng, cx, base, half, top, margin=16):
    def f():
        x = rng.uniform(cx - half + margin, cx + half - margin)
        t = (x - (cx - half)) / (2 * half)
        ytop = base - (base - top) * math.sin(math.pi * t) ** 0.7 + margin
        if ytop > base - margin: return (None, None)
        return (x, rng.uniform(ytop, base - margin))
    return f

def write(name, text):
    with open(OUT + name, "w") as f:
        f.write(text)

rng = random.Random(7)

# ---- garlic bulb with a face (220 x 250)
g = '<linearGradient id="gb" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#FFFFFF"/><stop offset="100%" stop-color="#F3DDB3"/></linearGradient>'
body = (f'<path d="M110 40 Q116 70 150 84 Q208 112 202 166 Q194 226 110 228 Q26 226 18 166 Q12 112 70 84 Q104 70 110 40 Z" fill="url(#gb)" {S} stroke-width="8"/>\n'
        f'<path d="M110 48 Q86 124 100 222 M110 48 Q134 124 120 222 M108 44 Q46 112 52 204 M112 44 Q174 112 168 204" fill="none" stroke="#DCCCFB" stroke-width="5" stroke-linecap="round"/>\n'
        f'<path d="M110 44 L110 14" fill="none" {S} stroke-width="20"/>\n'
        f'<path d="M110 44 L110 14" fill="none" stroke="#F3DDB3" stroke-width="8" stroke-linecap="round"/>\n'
        f'<path d="M92 228 L86 242 M110 230 L110 244 M128 228 L134 242" fill="none" {S} stroke-width="5"/>\n'
        '<ellipse cx="62" cy="120" rx="10" ry="26" fill="#FFFFFF" fill-opacity="0.6" transform="rotate(20 62 120)"/>\n'
        '<ellipse cx="110" cy="162" rx="50" ry="30" fill="#FFFFFF" fill-opacity="0.7"/>\n' + face(110, 156, 0.9))
write("garlic.svg", svg(220, 250, body, g))

# ---- chopped garlic scattered (420 x 180)
pts = []
while len(pts) < 26:
    x, y = rng.uniform(80, 340), rng.uniform(40, 150)
    if ((x - 210) / 140) ** 2 + ((y - 95) / 60) ** 2 < 1: pts.append((x, y))
body = ""
for x, y in pts:
    s = rng.uniform(11, 16); a = rng.randrange(360)
    body += f'<rect x="{x-s:.0f}" y="{y-s*0.7:.0f}" width="{2*s:.0f}" height="{1.4*s:.0f}" rx="{s*0.45:.0f}" fill="#FFF4DC" {S} stroke-width="5" transform="rotate({a} {x:.0f} {y:.0f})"/>\n'
body += dots([(rng.uniform(100, 320), rng.uniform(50, 140)) for _ in range(8)], "#F0A500", 6)
write("garlic_in.svg", svg(420, 180, body))

def rice_heap(w, h, cx, base, half, top, fill, grain_fill, grain_stroke, extras, n):
    body = f'<path d="{heap_path(cx, base, half, top)} Q{cx:.0f} {base+26:.0f} {cx-half:.0f} {base:.0f} Z" fill="{fill}" {S} stroke-width="8"/>\n'
    body += grains(rng, n, in_heap(rng, cx, base, half, top), grain_fill, grain_stroke)
    body += extras
    body += f'<ellipse cx="{cx-half*0.45:.0f}" cy="{top+34:.0f}" rx="{half*0.22:.0f}" ry="10" fill="#FFFFFF" fill-opacity="0.5" transform="rotate(-15 {cx-half*0.45:.0f} {top+34:.0f})"/>\n'
    return body

# ---- plain rice in a bowl or pan (420 x 180)
write("rice_in.svg", svg(420, 180, rice_heap(420, 180, 210, 150, 170, 30, "#FFFFFF", "#FFFFFF", "#C7D2DC", "", 60)))

# ---- fried garlic rice (520 x 300): golden, garlic bits, green onion dots
def fried_extras(cx, base, half, top, k=1.0):
    f = in_heap(rng, cx, base, half, top, 26)
    out = ""
    for _ in range(int(12 * k)):
        x, y = f()
        while x is None: x, y = f()
        out += f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="14" ry="10" fill="#FFF4DC" stroke="#E0761E" stroke-width="5"/>\n'
    ps = []
    while len(ps) < int(14 * k):
        x, y = f()
        if x is not None: ps.append((x, y))
    out += dots(ps, "#7CC95A", 8)
    return out
write("fried_rice_in.svg", svg(520, 300, rice_heap(520, 300, 260, 250, 235, 40, "#F4BF4F", "#FFEC99", "#D98E2B", fried_extras(260, 250, 235, 40), 90)))

# ---- the finished dish on a plate (620 x 360)
plate = ('<ellipse cx="310" cy="254" rx="296" ry="100" fill="#8E9DAC" ' + S + ' stroke-width="8"/>\n'
         '<ellipse cx="310" cy="240" rx="296" ry="100" fill="#FFFFFF" ' + S + ' stroke-width="8"/>\n'
         '<ellipse cx="310" cy="244" rx="219" ry="66" fill="#EEF3F7" stroke="#C7D2DC" stroke-width="6"/>\n'
         '<ellipse cx="310" cy="240" rx="264" ry="82" fill="none" stroke="#B3E3FC" stroke-width="8" stroke-dasharray="2 24" stroke-linecap="round"/>\n')
write("garlic_rice_plate.svg", svg(620, 360, plate + rice_heap(620, 360, 310, 262, 200, 40, "#F4BF4F", "#FFEC99", "#D98E2B", fried_extras(310, 262, 200, 40), 80)))

# ---- a small blue bowl holding a heap (240 x 220), the heap sitting in the bowl's opening
def bowl_with(heap_fill, grain_fill, grain_stroke, extras_fn, name):
    defs = ('<linearGradient id="sb" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#B3E3FC"/>'
            '<stop offset="100%" stop-color="#4DB6F0"/></linearGradient>')
    cx, base, half, top = 120, 112, 96, 24
    body = f'<path d="{heap_path(cx, base, half, top)} Z" fill="{heap_fill}" {S} stroke-width="8"/>\n'
    body += grains(rng, 22, in_heap(rng, cx, base, half, top, 14), grain_fill, grain_stroke)
    body += extras_fn(cx, base, half, top)
    body += f'<path d="M16 108 Q120 132 224 108 Q222 200 120 206 Q18 200 16 108 Z" fill="url(#sb)" {S} stroke-width="8"/>\n'
    body += '<ellipse cx="56" cy="140" rx="9" ry="20" fill="#FFFFFF" fill-opacity="0.5" transform="rotate(25 56 140)"/>\n'
    body += face(120, 156, 0.85)
    write(name, svg(240, 220, body, defs))

bowl_with("#FFFFFF", "#FFFFFF", "#C7D2DC", lambda *a: "", "rice_bowl.svg")
def mix_extras(cx, base, half, top):
    f = in_heap(rng, cx, base, half, top, 18)
    ps = []
    while len(ps) < 7:
        x, y = f()
        if x is not None: ps.append((x, y))
    return dots(ps, "#7CC95A", 7)
bowl_with("#F4BF4F", "#FFEC99", "#D98E2B", mix_extras, "rice_mix_bowl.svg")

# ---- the small bowl emptied (240 x 220): its opening seen from above, a few grains left inside
def empty_bowl(name):
    defs = ('<linearGradient id="sb" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#B3E3FC"/>'
            '<stop offset="100%" stop-color="#4DB6F0"/></linearGradient>'
            '<linearGradient id="si" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#2A86C8"/>'
            '<stop offset="100%" stop-color="#B3E3FC"/></linearGradient>')
    body = f'<ellipse cx="120" cy="110" rx="104" ry="26" fill="url(#si)" {S} stroke-width="8"/>\n'
    left = lambda: (rng.uniform(60, 180), rng.uniform(108, 124))
    body += grains(rng, 6, left, "#FFFFFF", "#C7D2DC")
    body += f'<path d="M16 110 Q120 140 224 110 Q222 200 120 206 Q18 200 16 110 Z" fill="url(#sb)" {S} stroke-width="8"/>\n'
    body += '<ellipse cx="56" cy="146" rx="9" ry="20" fill="#FFFFFF" fill-opacity="0.5" transform="rotate(25 56 146)"/>\n'
    body += face(120, 160, 0.85)
    write(name, svg(240, 220, body, defs))

empty_bowl("rice_bowl_empty.svg")

# ---- rice fried with the garlic (the first pan's result): white grains with golden garlic bits
def garlic_bits(cx, base, half, top, n=9):
    f = in_heap(rng, cx, base, half, top, 20)
    out = ""
    for _ in range(n):
        x, y = f()
        while x is None: x, y = f()
        out += f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="12" ry="8" fill="#FFEC99" stroke="#E0761E" stroke-width="5"/>\n'
    return out

write("garlic_rice_in.svg", svg(420, 180, rice_heap(420, 180, 210, 150, 170, 30, "#FFFFFF", "#FFFFFF", "#C7D2DC", garlic_bits(210, 150, 170, 30, 12), 60)))
bowl_with("#FFFFFF", "#FFFFFF", "#C7D2DC", lambda cx, base, half, top: garlic_bits(cx, base, half, top, 6), "garlic_rice_bowl.svg")
