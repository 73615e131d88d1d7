"""Writes the key names of gta.Keys, aliases included, as rows of C++ data
for the key script: {"NAME", 0xCODE},

    gen_key_names.py python/gta/keys.py OUT.inc

keys.py is read on its own, without the package (which needs the game).
"""
import importlib.util
import sys


def main(keys_path, out_path):
    located = importlib.util.spec_from_file_location("gta_keys", keys_path)
    module = importlib.util.module_from_spec(located)
    located.loader.exec_module(module)
    rows = ['{"%s", 0x%02X},' % (name, member.value) for name, member in module.Keys.__members__.items()]
    with open(out_path, "w") as out:
        out.write("// Generated from %s: the names of gta.Keys.\n" % keys_path.replace("\\", "/").split("/")[-1])
        out.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: gen_key_names.py KEYS_PY OUT_INC")
    main(sys.argv[1], sys.argv[2])
