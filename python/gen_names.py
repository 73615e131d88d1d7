#!/usr/bin/env python3
"""Writes natives.names, the data behind today's names in gta.natives.

    gen_names.py CATALOGUE NAMES OUTPUT

One tab-separated row per row of the names table, in catalogue order, after a
header line:

    namespace  catalogue_name  name  top

name is today's name, left empty where it is the catalogue's; top is "top"
where today's name is also the native's name at the top level of gta.natives
(see native_tables.top_level_alias). The package reads the file the first
time a script asks for a name that the catalogue does not have.

The output is a pure function of the inputs; tables that break an invariant
are refused with FILE:LINE: reason, and nothing is written.
"""
import sys

from native_tables import generate, top_level_alias

HEADER = "namespace\tcatalogue_name\tname\ttop\n"


def render(catalogue, names):
    catalogue_names = {n.name for n in catalogue}
    lines = [HEADER]
    for today in names:
        new = today.name if today.name != today.catalogue_name else ""
        top = "top" if top_level_alias(today, catalogue_names) else ""
        lines.append("%s\t%s\t%s\t%s\n" % (today.namespace, today.catalogue_name, new, top))
    return "".join(lines)


if __name__ == "__main__":
    sys.exit(generate(sys.argv, "gen_names.py", render))
