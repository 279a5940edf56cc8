#!/usr/bin/env python3
"""Where the bytes of an executable go, read from the GNU ld map of its link (-Wl,-Map=FILE).

Sums each input section placed in the image by the object file or archive member it came from, in
the columns .text, .rdata, .data, unwind (.pdata + .xdata on x64, .eh_frame on x86) and the rest
that takes file space (.idata, .CRT, .tls, .rsrc, .reloc; .bss takes none). Prints one table by
library (our own, the C++ runtime, the mingw runtime, system import stubs) and one of the largest
members.

  map_sizes.py MAP [MEMBERS]
"""
import os
import re
import sys
from collections import defaultdict

COLUMNS = ("text", "rdata", "data", "unwind", "other")
UNWIND = (".pdata", ".xdata", ".eh_frame")
HEX = re.compile(r"0x[0-9a-fA-F]+$")


def column_of(output_section):
    if output_section == ".text":
        return "text"
    if output_section == ".rdata":
        return "rdata"
    if output_section == ".data":
        return "data"
    if output_section in UNWIND:
        return "unwind"
    if output_section in (".bss",) or output_section.startswith(".debug"):
        return None
    return "other"


def placed_sections(lines):
    """Yields (output section, input section, size, file) for every input section placed."""
    in_layout = False
    output = None
    pending = None  # an input section name whose address, size and file follow on the next line
    for line in lines:
        line = line.rstrip("\n")
        if not in_layout:
            in_layout = line.startswith("Linker script and memory map")
            continue
        if not line:
            continue
        if not line[0].isspace():
            # An output section heading (".text  0x...  0x..."), or the map's closing lines.
            output = line.split()[0] if line.startswith(".") else None
            pending = None
            continue
        fields = line.split()
        if pending is not None:
            if len(fields) >= 3 and HEX.match(fields[0]) and HEX.match(fields[1]):
                yield output, pending, int(fields[1], 16), " ".join(fields[2:])
            pending = None
            continue
        first = fields[0]
        if first == "*fill*" and len(fields) >= 3:
            yield output, "*fill*", int(fields[2], 16), "(alignment fill)"
        elif first.startswith(".") or first == "COMMON":
            if len(fields) == 1:
                pending = first
            elif len(fields) >= 4 and HEX.match(fields[1]) and HEX.match(fields[2]):
                yield output, first, int(fields[2], 16), " ".join(fields[3:])


def library_of(path):
    """The archive or object a contribution belongs to, and the member inside an archive."""
    if path.endswith(".lto.o") or ".ltrans" in path:
        return "our code (one object, link-time optimised)", ""
    match = re.match(r"(.*)\((.*)\)$", path)
    if match:
        archive, member = match.groups()
        return os.path.basename(archive), member
    return os.path.basename(path), ""


def group_of(library):
    if library.startswith("libvora_") or library.endswith(".obj") or library.endswith(".res"):
        return library
    if library.startswith("our code"):
        return library
    if library in ("libstdc++.a", "libsupc++.a"):
        return "libstdc++.a (C++ runtime)"
    if library in ("libgcc.a", "libgcc_eh.a"):
        return "libgcc.a + libgcc_eh.a (unwinder)"
    if library in ("crt2.o", "crtbegin.o", "crtend.o", "libmingw32.a", "libmingwex.a", "libmoldname.a"):
        return "mingw runtime (crt, mingw32, mingwex)"
    if library == "libpthread.a":
        return "libpthread.a (winpthreads)"
    if library == "(alignment fill)":
        return "(alignment fill)"
    return "import stubs (system DLLs, msvcrt)"


def row(label, sums, width):
    total = sum(sums[c] for c in COLUMNS)
    cells = "".join(f"{sums[c]:>9,}" for c in COLUMNS)
    return f"  {label:<{width}}{cells}{total:>10,}"


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: map_sizes.py MAP [MEMBERS]")
    members_shown = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    with open(sys.argv[1], encoding="utf-8", errors="replace") as map_file:
        placed = list(placed_sections(map_file))

    by_group = defaultdict(lambda: defaultdict(int))
    by_member = defaultdict(lambda: defaultdict(int))
    totals = defaultdict(int)
    for output, _, size, path in placed:
        column = column_of(output)
        if column is None or size == 0:
            continue
        library, member = library_of(path)
        by_group[group_of(library)][column] += size
        by_member[f"{library}({member})" if member else library][column] += size
        totals[column] += size

    width = 46
    header = f"  {'':<{width}}" + "".join(f"{c:>9}" for c in COLUMNS) + f"{'total':>10}"
    size_of = lambda item: sum(item[1][c] for c in COLUMNS)
    print(header)
    for name, sums in sorted(by_group.items(), key=size_of, reverse=True):
        print(row(name[:width - 1], sums, width))
    print(row("all sections (before file alignment)", totals, width))
    print(f"  largest {members_shown} objects and archive members:")
    for name, sums in sorted(by_member.items(), key=size_of, reverse=True)[:members_shown]:
        print(row(name[:width - 1], sums, width))


if __name__ == "__main__":
    main()
