"""What a PE image exports and imports, read from `objdump -p`, and the rules
that the plug-in's images must keep."""
import re

# Windows itself and the C runtimes: what any game process already has.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "msvcrt.dll", "ucrtbase.dll"}
SYSTEM_PATTERN = re.compile(r"^api-ms-win-crt-[a-z0-9-]+\.dll$")
# GCC's runtime as DLLs: static linking must leave none of them.
GCC_RUNTIME = re.compile(r"libstdc\+\+|libgcc|winpthread", re.IGNORECASE)


def exports(text):
    """The exported names, in table order."""
    names, inside = [], False
    for line in text.splitlines():
        if line.startswith("[Ordinal/Name Pointer] Table"):
            inside = True
        elif inside:
            match = re.match(r"^\s+\[\s*\d+\] (\S+)$", line)
            if not match:
                break
            names.append(match[1])
    return names


def imports(text):
    """{DLL name: [imported names]} in table order."""
    table, current = {}, None
    for line in text.splitlines():
        match = re.match(r"^\s+DLL Name: (\S+)$", line)
        if match:
            current = table.setdefault(match[1], [])
            continue
        if current is None:
            continue
        entry = re.match(r"^\s+[0-9a-f]+\s+\d+\s+(\S+)$", line)
        if entry:
            current.append(entry[1])
        elif not line.strip():
            current = None
    return table


def problems(text, export, scripthook_names, interpreter="python311.dll"):
    """Every rule that the image breaks, as one sentence each."""
    found = []
    if exports(text) != [export]:
        found.append(f"exports {exports(text)} instead of only {export}")
    table = imports(text)
    for dll, names in table.items():
        lower = dll.lower()
        if GCC_RUNTIME.search(dll):
            found.append(f"needs GCC's runtime DLL {dll}")
        elif dll == "ScriptHookV.dll":
            if sorted(names) != sorted(scripthook_names):
                found.append(f"imports {sorted(names)} from ScriptHookV.dll")
        elif dll == interpreter:
            continue
        elif lower not in SYSTEM_DLLS and not SYSTEM_PATTERN.match(lower):
            found.append(f"imports from {dll}")
    if scripthook_names and "ScriptHookV.dll" not in table:
        found.append("imports nothing from ScriptHookV.dll")
    if interpreter not in table:
        found.append(f"imports nothing from {interpreter}")
    return found
