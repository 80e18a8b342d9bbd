#!/usr/bin/env python3
"""Writes the water colours of assets/Configs/ColorList.json.

Every two colours a level can show (all of them: the shipped levels mix every
pair) must stay apart by CIEDE2000 >= 20 for normal sight and >= 10 under
the deuteranopia and protanopia simulations (Machado, Oliveira and
Fernandes 2009, severity 1.0, on linear RGB), and each must stand out from
the level's backdrop, its glow and an empty glass. A seeded search starts
from one anchor colour per id (the ids name the same colours they always
did: 1 red, 2 blue, ...) and moves them until every margin holds, keeping
them as close to their anchors as that allows. Its targets are a little
above the limits so the 8-bit values keep them. The water surface, the
completion lines and sparks are lighter shades of each colour; the last id
is the hidden layers' colour. Usage: tools/ui_art/make_palette.py [asset-root]
"""
import itertools
import json
import math
import os
import random
import sys

def lin(c): return c/12.92 if c<=0.04045 else ((c+0.055)/1.055)**2.4
def gam(c):
    c=min(1,max(0,c)); return 12.92*c if c<=0.0031308 else 1.055*c**(1/2.4)-0.055
def hex2rgb(h): h=h.lstrip('#'); return tuple(int(h[i:i+2],16)/255 for i in (0,2,4))
def rgb2hex(c): return '#%02X%02X%02X'%tuple(round(min(1,max(0,x))*255) for x in c)
def lab(rgb):
    r,g,b=(lin(x) for x in rgb)
    X=0.4124564*r+0.3575761*g+0.1804375*b; Y=0.2126729*r+0.7151522*g+0.0721750*b; Z=0.0193339*r+0.1191920*g+0.9503041*b
    Xn,Yn,Zn=0.95047,1.0,1.08883
    f=lambda t: t**(1/3) if t>216/24389 else (24389/27*t+16)/116
    fx,fy,fz=f(X/Xn),f(Y/Yn),f(Z/Zn)
    return (116*fy-16,500*(fx-fy),200*(fy-fz))
PROT=((0.152286,1.052583,-0.204868),(0.114503,0.786281,0.099216),(-0.003882,-0.048116,1.051998))
DEUT=((0.367322,0.860646,-0.227968),(0.280085,0.672501,0.047413),(-0.011820,0.042940,0.968881))
def sim(rgb,M):
    l=[lin(x) for x in rgb]
    return tuple(gam(sum(M[i][j]*l[j] for j in range(3))) for i in range(3))
def de2000(l1,l2):
    L1,a1,b1=l1;L2,a2,b2=l2
    C1=math.hypot(a1,b1);C2=math.hypot(a2,b2);Cb=(C1+C2)/2
    G=0.5*(1-math.sqrt(Cb**7/(Cb**7+25**7)))
    a1p=(1+G)*a1;a2p=(1+G)*a2
    C1p=math.hypot(a1p,b1);C2p=math.hypot(a2p,b2)
    h1p=math.degrees(math.atan2(b1,a1p))%360 if C1p else 0
    h2p=math.degrees(math.atan2(b2,a2p))%360 if C2p else 0
    dL=L2-L1;dC=C2p-C1p
    if C1p*C2p==0: dh=0
    else:
        dh=h2p-h1p
        if dh>180: dh-=360
        elif dh<-180: dh+=360
    dH=2*math.sqrt(C1p*C2p)*math.sin(math.radians(dh/2))
    Lb=(L1+L2)/2;Cbp=(C1p+C2p)/2
    if C1p*C2p==0: hb=h1p+h2p
    else:
        hb=(h1p+h2p)/2
        if abs(h1p-h2p)>180: hb+= 180 if hb<180 else -180
    T=1-0.17*math.cos(math.radians(hb-30))+0.24*math.cos(math.radians(2*hb))+0.32*math.cos(math.radians(3*hb+6))-0.20*math.cos(math.radians(4*hb-63))
    dth=30*math.exp(-((hb-275)/25)**2)
    Rc=2*math.sqrt(Cbp**7/(Cbp**7+25**7))
    Sl=1+0.015*(Lb-50)**2/math.sqrt(20+(Lb-50)**2);Sc=1+0.045*Cbp;Sh=1+0.015*Cbp*T
    Rt=-math.sin(math.radians(2*dth))*Rc
    return math.sqrt((dL/Sl)**2+(dC/Sc)**2+(dH/Sh)**2+Rt*(dC/Sc)*(dH/Sh))
def views(rgb): return (lab(rgb),lab(sim(rgb,DEUT)),lab(sim(rgb,PROT)))


# One anchor a colour id: red, blue, green, yellow, purple, orange, pink,
# cyan, brown, lime, navy, teal, magenta, grey, maroon, light blue, hidden.
ANCHORS = ["#E53935", "#1E88FF", "#2EC45A", "#FFD21F", "#A24DE0", "#FF8A1F", "#FF8FC8", "#3FE0EE", "#8B5A2B",
           "#B8F03A", "#4338CA", "#0E9488", "#D81B8C", "#A3A3A8", "#9F1D3A", "#9CCBFF", "#6B6F7A"]
BACKDROP = (0.16, 0.27, 0.45)       # the level screen's backdrop
GLOW = (0.45, 0.65, 0.95, 0.35)     # its glow behind the board
GLASS = ("cfe8f8", 0.29)            # an empty pipe's glass over the backdrop
PAIR_TARGET, SIMULATED_TARGET, BACKDROP_TARGET, GLASS_TARGET = 23, 12, 28, 18
SEED, STEPS, ANCHOR_WEIGHT = 12, 60000, 0.02


def search():
    random.seed(SEED)
    anchors = [hex2rgb(h) for h in ANCHORS]
    glow = tuple((1 - GLOW[3]) * b + GLOW[3] * g for b, g in zip(BACKDROP, GLOW))
    glass = tuple((1 - GLASS[1]) * b + GLASS[1] * g for b, g in zip(BACKDROP, hex2rgb(GLASS[0])))
    refs = [lab(BACKDROP), lab(glow), lab(glass)]
    n = len(anchors)
    cols = list(anchors)
    V = [views(c) for c in cols]

    def cost_one(i):
        c = 0
        for k, r in enumerate(refs):
            d = de2000(V[i][0], r)
            t = BACKDROP_TARGET if k < 2 else GLASS_TARGET
            if d < t:
                c += (t - d) ** 2
        return c + ANCHOR_WEIGHT * de2000(lab(cols[i]), lab(anchors[i])) ** 2

    def cost_pair(i, j):
        c = 0
        d = de2000(V[i][0], V[j][0])
        c += (PAIR_TARGET - d) ** 2 if d < PAIR_TARGET else 0
        for k in (1, 2):
            d = de2000(V[i][k], V[j][k])
            c += 2 * (SIMULATED_TARGET - d) ** 2 if d < SIMULATED_TARGET else 0
        return c

    def local(i):
        return cost_one(i) + sum(cost_pair(i, j) for j in range(n) if j != i)

    step = 0.08
    for it in range(STEPS):
        i = random.randrange(n)
        old, old_v = cols[i], V[i]
        before = local(i)
        cols[i] = tuple(min(1, max(0, x + random.gauss(0, step))) for x in old)
        V[i] = views(cols[i])
        if local(i) > before:
            cols[i], V[i] = old, old_v
        if it % 10000 == 0:
            step *= 0.7
    return [rgb2hex(c) for c in cols]


def shade(hex_colour, white):
    c = hex2rgb(hex_colour)
    return rgb2hex(tuple(x + (1 - x) * white for x in c))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    path = os.path.join(root, "Configs", "ColorList.json")
    doc = json.load(open(path, encoding="utf-8"))
    colours = search()
    assert len(colours) == len(doc["colorList"]) == len(doc["fullColorList"])
    for entry, full, c in zip(doc["colorList"], doc["fullColorList"], colours):
        entry["color"] = c
        entry["WaterFaceColor"] = shade(c, 0.35)
        full["lineColor"] = c
        full["liziColor"] = shade(c, 0.6)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(doc, out, ensure_ascii=False, indent=2)
        out.write("\n")
    print(" ".join(colours))


if __name__ == "__main__":
    main()
