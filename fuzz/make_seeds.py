#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets from the shipped content (run again after content changes).

save:   one line per stored key, in the order of fuzz/save.cpp (an empty line leaves the key absent)
tables: first byte = which table file (index into fuzz/tables.cpp's list), the rest = that file's text
maps:   the text of one map file
"""
import json, os, pathlib

here = pathlib.Path(__file__).resolve().parent
content = here.parent / "content"

def write(sub, name, data):
    p = here / "corpus" / sub / name
    p.write_bytes(data if isinstance(data, bytes) else data.encode())

# --- save ---
def fields(n, f):
    return ",".join(f(i) for i in range(n))
full = [
    "12345.5", "300", "3", "0",
    ",".join(["0", "1", "2", "3", "4", "5", "0", "0", "0", "0"] + [""] * 190),  # qvdrc1
    fields(200, lambda i: str(i % 3)),            # mplas
    fields(200, lambda i: str(1 + i % 50)),       # clv1
    fields(200, lambda i: "0"),                   # clv2
    fields(200, lambda i: str(i * 0.5)),          # csp
    fields(200, lambda i: "1.234568E+07" if i == 7 else str(i * 10)),  # cexp
    fields(1000, lambda i: str(1 + i % 10)),      # cspecalv
    fields(1000, lambda i: str(i % 120) if i % 6 else "0"),  # csoubi
    fields(1000, lambda i: "1"),                  # csoubilv
    fields(200, lambda i: str(100 + i)),          # cnhp
    fields(200, lambda i: str(50 + i)),           # cnmp
    fields(200, lambda i: "0"),                   # questc
    fields(200, lambda i: str(i % 2)),            # dquestc
    fields(200, lambda i: str(i % 7)),            # itemno
    fields(200, lambda i: str(i % 120) if 0 < i <= 100 else "0"),  # soubino
    fields(200, lambda i: "1"),                   # soubilv
    fields(200, lambda i: "0"),                   # dquestlv
    fields(200, lambda i: "0"),                   # dquestct
    "20261223", "0", "2", "1", "0",
]
write("save", "fresh", "")
write("save", "full", "\n".join(full) + "\n")
damaged = list(full)
damaged[0] = "1e39"; damaged[1] = "99999999999"; damaged[2] = "-5"; damaged[3] = "2147483647"
damaged[5] = ""                                        # the gate key empty
damaged[6] = fields(300, lambda i: "x" if i == 9 else "2147483647")
damaged[10] = "NaN," * 5
write("save", "damaged", "\n".join(damaged) + "\n")
write("save", "kinds", "100\nnot a number\n3\n\n,,,,\n")

# --- tables (order must match fuzz/tables.cpp) ---
table_files = ["particles.tsv", "attributes.tsv", "kinds.tsv", "characters.tsv", "spells.tsv",
               "enemy_spells.tsv", "enemies.tsv", "items.tsv", "equipment.tsv", "gacha.tsv", "start.json"]
for k, name in enumerate(table_files):
    lines = (content / "tables" / name).read_text(encoding="utf-8").splitlines(keepends=True)
    write("tables", name.replace(".", "_"), bytes([k]) + "".join(lines[:40]).encode())
write("tables", "bad_rows", bytes([7]) + "id\tname\tdescription\ticon\n1\t\t\t\n-1\tx\ty\t../z.png\n2147483648\ta\tb\t/c\n".encode())
write("tables", "bad_start", bytes([10]) + b'{"party": [1, 1, "2", 1e40, -3], "money": -1, "worn": {"6": 7, "x": []}, "items": [], "store": {}}')

# --- maps ---
for n in (1, 5, 50, 101):
    p = content / "maps" / f"map{n:03d}.json"
    if p.exists():
        write("maps", p.stem, p.read_text(encoding="utf-8"))
small = {"type": "map", "orientation": "orthogonal", "width": 3, "height": 2, "tilewidth": 32, "tileheight": 32,
         "infinite": False, "tilesets": [{"firstgid": 1, "source": "../tiles/world.tsj"}],
         "layers": [{"type": "tilelayer", "name": "ground", "width": 3, "height": 2, "data": [1, 1, 1, 1, 2, 1]},
                    {"type": "group", "name": "g", "layers": [
                        {"type": "objectgroup", "name": "objects", "objects": [
                            {"id": 1, "type": "comap", "x": 0, "y": 0, "width": 32, "height": 32,
                             "properties": [{"name": "mapno", "type": "int", "value": 1},
                                            {"name": "porta", "type": "float", "value": 0.5},
                                            {"name": "portb", "type": "float", "value": 0}]},
                            {"id": 2, "type": "eve", "x": 32, "y": 0, "width": 32, "height": 32,
                             "properties": [{"name": "storyno", "type": "int", "value": 1005}]},
                            {"id": 3, "type": "itemdrop", "gid": 3, "x": 64, "y": 64, "width": 32, "height": 32}]}]}]}
write("maps", "small", json.dumps(small))
wrong = json.loads(json.dumps(small))
wrong["tilewidth"] = "32"
write("maps", "wrong_tilewidth", json.dumps(wrong))
wrong = json.loads(json.dumps(small))
wrong["layers"][0]["name"] = 7
wrong["layers"][1]["layers"][0]["objects"][0]["x"] = "0"
write("maps", "wrong_types", json.dumps(wrong))
deep = '{"type":"map","orientation":"orthogonal","width":1,"height":1,"tilewidth":32,"tileheight":32,' \
       '"tilesets":[{"firstgid":1,"source":"../tiles/world.tsj"}],"layers":' + \
       '[{"type":"group","layers":' * 40 + '[]' + '}]' * 40 + '}'
write("maps", "deep_groups", deep)
