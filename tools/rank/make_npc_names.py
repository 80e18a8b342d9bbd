#!/usr/bin/env python3
"""Writes assets/Configs/npc.json, the leaderboard opponents' names: made-up
player handles, one list per language code. English needs the most (the World
board takes 320 of them and the Area board 160 more); every other language
needs more than 241 for an Area board of its own speakers. Run from anywhere:
    tools/rank/make_npc_names.py
"""
import json
import os
import random

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Configs", "npc.json")

WORDS = {
    "en": (["Sunny", "Misty", "Brave", "Lucky", "Quiet", "Swift", "Mossy", "Silver", "Golden", "Rusty", "Happy",
            "Sleepy", "Clever", "Bold", "Tiny", "Windy", "Frosty", "Cosy", "Jolly", "Nimble", "Shiny", "Stormy",
            "Velvet", "Wild", "Amber", "Cobalt", "Maple", "Pebble", "Cinder", "Minty"],
           ["Otter", "Pine", "Comet", "Fox", "Harbor", "Kettle", "Lark", "Meadow", "Nutmeg", "Owl", "Pepper", "Quill",
            "River", "Sparrow", "Thistle", "Walrus", "Willow", "Badger", "Biscuit", "Cloud", "Drum", "Ember", "Fern",
            "Gecko", "Hazel", "Juniper", "Lantern", "Moose", "Puffin", "Acorn"]),
    "es": (["Sol", "Luna", "Rayo", "Nube", "Mar", "Rio", "Flor", "Brisa", "Roca", "Lince", "Coral", "Trigo", "Faro",
            "Viento", "Oso", "Gato", "Lobo", "Pez"],
           ["Rojo", "Azul", "Verde", "Dorado", "Alegre", "Veloz", "Sabio", "Feliz", "Bravo", "Claro", "Dulce",
            "Fuerte", "Libre", "Lindo", "Negro", "Suave", "Tierno", "Blanco"]),
    "fr": (["Petit", "Grand", "Doux", "Vif", "Joli", "Brave", "Calme", "Fier", "Gentil", "Rapide", "Sage", "Malin",
            "Rose", "Bleu", "Vert", "Blanc", "Noir", "Clair"],
           ["Nuage", "Renard", "Soleil", "Chat", "Loup", "Hibou", "Pinson", "Galet", "Ruisseau", "Sapin", "Cerise",
            "Biscuit", "Lapin", "Phare", "Orage", "Givre", "Moulin", "Castor"]),
    "de": (["Blau", "Rot", "Gruen", "Gold", "Silber", "Klein", "Gross", "Flink", "Froh", "Mutig", "Still", "Wild",
            "Klug", "Sanft", "Hell", "Dunkel", "Warm", "Kuehl"],
           ["Wolke", "Fuchs", "Adler", "Baer", "Igel", "Birke", "Tanne", "Welle", "Stern", "Blitz", "Kiesel", "Otter",
            "Falke", "Dachs", "Wiese", "Quelle", "Nebel", "Hase"]),
    "pt": (["Sol", "Lua", "Mar", "Rio", "Flor", "Vento", "Onda", "Pedra", "Folha", "Gato", "Lobo", "Peixe", "Coruja",
            "Raposa", "Nuvem", "Farol", "Trigo", "Cacau"],
           ["Azul", "Verde", "Dourado", "Alegre", "Veloz", "Sabido", "Feliz", "Bravo", "Claro", "Doce", "Forte",
            "Livre", "Lindo", "Preto", "Suave", "Branco", "Rosa", "Calmo"]),
}
COUNTS = {"en": 520, "es": 260, "fr": 260, "de": 260, "pt": 260}


def names(code, rng):
    first, second = WORDS[code]
    pairs = [a + b for a in first for b in second if a != b]
    rng.shuffle(pairs)
    out = []
    for i, handle in enumerate(pairs[:COUNTS[code]]):
        # Some players add a number, as players do.
        out.append(handle + (str(rng.randint(1, 99)) if i % 3 == 0 else ""))
    assert len(set(out)) == len(out), code
    return out


if __name__ == "__main__":
    rng = random.Random(20261227)
    doc = {code: names(code, rng) for code in WORDS}
    with open(OUT, "w") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(OUT), {k: len(v) for k, v in doc.items()})
