"""The house style's shared pieces for the art scripts (assets/README.md): the outline colour and
stroke, an SVG file around a drawing, and the friendly face."""

OL = "#5A3825"
S = 'stroke="#5A3825" stroke-linejoin="round" stroke-linecap="round"'

def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>\n" if defs else ""
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{d}{body}</svg>\n'

def face(cx, cy, k=1.0):
    e = 18 * k; r = 6 * k
    return (f'<circle cx="{cx-e:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{OL}"/>\n'
            f'<circle cx="{cx+e:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{OL}"/>\n'
            f'<circle cx="{cx-e+2*k:.1f}" cy="{cy-2*k:.1f}" r="{2*k:.1f}" fill="#FFFFFF"/>\n'
            f'<circle cx="{cx+e+2*k:.1f}" cy="{cy-2*k:.1f}" r="{2*k:.1f}" fill="#FFFFFF"/>\n'
            f'<path d="M{cx-10*k:.1f} {cy+10*k:.1f} Q{cx:.1f} {cy+20*k:.1f} {cx+10*k:.1f} {cy+10*k:.1f}" fill="none" {S} stroke-width="5"/>\n'
            f'<ellipse cx="{cx-30*k:.1f}" cy="{cy+10*k:.1f}" rx="{7*k:.1f}" ry="{4.5*k:.1f}" fill="#FF9AA2" fill-opacity="0.8"/>\n'
            f'<ellipse cx="{cx+30*k:.1f}" cy="{cy+10*k:.1f}" rx="{7*k:.1f}" ry="{4.5*k:.1f}" fill="#FF9AA2" fill-opacity="0.8"/>\n')
