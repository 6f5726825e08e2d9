# A drawing opened and saved unedited holds what it held: every object of
# the original, read by python3-ezdxf, against the same handle in the
# save, group by group as ezdxf itself writes the object (so that ezdxf's
# reading of both sides is the yardstick, not our own).
#
# Usage: dxfroundtrip.py PAIRS.json, the file holding [[ORIGINAL, SAVE,
# RECOVER], ...] (RECOVER true where the original is damaged and is read
# as ezdxf recovers it). Prints {"compared": N, "faults": [...]}.
#
# Only the objects the original file holds are compared: for what it
# lacks (a layout, its dictionaries) each reader makes its own.
#
# What a save rewrites, on purpose, and is therefore left out of the
# comparison, each with why:
#   a value a reader takes as the default when it is left out (colour by
#     layer 62 256, the Standard text style, the extrusion 0,0,1, a
#     polyline's constant width 0, a multi-line text's width 0) may be
#     written or left out;
#   an owner (330) the file left out is written: the table or dictionary
#     that holds the object;
#   a link to an object the file does not hold is left out (the reader
#     takes the object's table or dictionary as its owner), and a reader
#     makes its own of what the file lacks;
#   a dictionary's entries are written in the program's order (compared
#     by name);
#   a table record's owner is its table;
#   the root dictionary and its group and layout dictionaries are written
#     from the program's structure (their entries compared);
#   a damaged drawing as ezdxf recovers it drops a text style its tables
#     lost, which the program keeps named: a text style is not compared
#     there;
#   the names Continuous and Standard (a linetype, a text style) take
#     that spelling;
#   a multi-line text's direction in the drawing's plane (11) is written
#     as its angle (50);
#   a polygon mesh is written as a polyface mesh of the same faces;
#   a polyline's vertices and its sequence end, an insert's attributes,
#     are compared with it, in order, but for their handles and owner:
#     those whose handles do not run one after another take new ones, and
#     each is owned by its polyline or insert; an attribute's text
#     generation and alignment (71, 72, 74) stand in its text's part;
#   the TABLE heads' counts: a table's count is of the records written;
#   LAYER, STYLE and APPID records: the program keeps these as its own
#     tables (a layer's colour, state and linetype; a style's font and
#     sizes), written from them; their modelled groups are compared, the
#     rest is the program's own;
#   BLOCK and ENDBLK: written from the program's blocks (name, base);
#   the header is not an object.
# The save's audit is clean but for what the original's own finds.
import io
import json
import logging
import math
import multiprocessing
import sys

import ezdxf
from ezdxf import recover
from ezdxf.lldxf.tagger import ascii_tags_loader
from ezdxf.lldxf.tagwriter import TagCollector

logging.getLogger("ezdxf").setLevel(logging.ERROR)

# Kinds whose groups the program writes from its own model, and the
# groups of them compared (None: every group).
REWRITTEN = {
    "TABLE": (),
    "LAYER": (0, 2, 5, 62, 6),
    "LTYPE": None,
    "STYLE": (0, 2, 5, 40, 41, 42, 50, 71, 3),
    "APPID": (0, 2, 5),
    "BLOCK": (0, 2, 5, 10, 20, 30),
    "ENDBLK": (0, 5),
    "BLOCK_RECORD": None,
}


def tags(entity, version):
    collector = TagCollector(dxfversion=version)
    entity.export_dxf(collector)
    return [(t.code, t.value) for t in collector.tags]


def same(a, b):
    if isinstance(a, float) or isinstance(b, float):
        try:
            x, y = float(a), float(b)
        except (TypeError, ValueError):
            return False
        return math.isclose(x, y, rel_tol=1e-9, abs_tol=1e-9)
    if isinstance(a, (tuple, list)) and isinstance(b, (tuple, list)):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return str(a).strip() == str(b).strip()


SUBENTITIES = ("VERTEX", "SEQEND", "ATTRIB")
DEFAULTS = {(62, 256), (43, 0.0), (39, 0.0)}
# Each kind's own defaults.
KINDDEFAULTS = {
    "MTEXT": {(41, 0.0), (50, 0.0)},
    "TEXT": {(50, 0.0), (51, 0.0), (41, 1.0), (71, 0), (72, 0), (73, 0)},
    "ATTRIB": {(50, 0.0), (51, 0.0), (41, 1.0), (71, 0), (72, 0), (73, 0), (74, 0)},
    "ATTDEF": {(50, 0.0), (51, 0.0), (41, 1.0), (71, 0), (72, 0), (73, 0), (74, 0)},
    "INSERT": {(41, 1.0), (42, 1.0), (43, 1.0), (50, 0.0), (70, 1), (71, 1), (44, 0.0), (45, 0.0)},
    "LEADER": {(71, 1), (72, 0), (74, 0), (75, 0), (40, 0.0), (41, 0.0)},
}
LINKS = set(range(330, 370)) | {390, 480, 481}


def isdefault(kind, group, following):
    code, value = group
    if (code, value) in DEFAULTS or (code, value) in KINDDEFAULTS.get(kind, ()):
        return True
    if code == 7 and str(value).upper() == "STANDARD":
        return True
    return code == 210 and [value] + [v for _, v in following[:2]] == [0.0, 0.0, 1.0]


def kept(kind, groups):
    only = REWRITTEN.get(kind, None)
    if kind in REWRITTEN and only is not None:
        groups = [g for g in groups if g[0] in only]
    out, sub, skip, part = [], False, 0, kind
    for i, (code, value) in enumerate(groups):
        if skip:
            skip -= 1
            continue
        if code == 0 and i > 0:
            sub, part = True, value
        if sub and code in (5, 330):
            continue
        if isdefault(part, (code, value), groups[i + 1:i + 3]):
            skip = 2 if code == 210 else 0
            continue
        out.append((code, value))
    return out


RECORDS = ("VPORT", "LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "APPID", "DIMSTYLE", "BLOCK_RECORD")


def canonical(kind, groups, held, structure=False, damaged=False):
    """The groups as the rewritings above leave them alike."""
    if kind in RECORDS:
        at = ownerat(groups)
        groups = [g for i, g in enumerate(groups) if i != at]
    if structure:
        kept, inlinks = [], False
        for g in groups:
            if g[0] == 102:
                inlinks = str(g[1]).startswith("{")
            elif not inlinks and g[0] != 280:
                kept.append(g)
        groups = kept
    if damaged:
        groups = [g for g in groups if g[0] != 7]
    if kind == "DICTIONARY":
        first = next((i for i, g in enumerate(groups) if g[0] == 3), len(groups))
        entries = [tuple(groups[i:i + 2]) for i in range(first, len(groups) - 1, 2)]
        entries = [e for e in entries if str(e[1][1]).strip().upper() in held]
        groups = groups[:first] + [g for pair in sorted(entries, key=lambda e: str(e[0][1])) for g in pair]
    out, sub = [], False
    for code, value in groups:
        # An attribute's text generation and alignment in its text's part.
        sub = sub or (code == 0 and bool(out))
        if sub and kind == "INSERT" and code in (71, 72, 74):
            continue
        if code in LINKS and str(value).strip().upper() not in held:
            continue
        if code == 2 and kind in ("LTYPE", "STYLE") and str(value).upper() in ("CONTINUOUS", "STANDARD"):
            value = str(value).upper()
        out.append((code, value))
    if kind == "MTEXT":
        at = next((i for i, g in enumerate(out) if g[0] == 11), None)
        if at is not None and at + 2 < len(out) and out[at + 2] == (31, 0.0):
            angle = math.degrees(math.atan2(out[at + 1][1], out[at][1])) % 360
            out[at:at + 3] = [(50, angle)]
        out = [(c, v % 360 if c == 50 else v) for c, v in out]
    return out


def ownerat(groups):
    """Where its owner is: its first 330 outside its 102 groups."""
    inlinks = False
    for i, (code, value) in enumerate(groups):
        if code == 102:
            inlinks = str(value).startswith("{")
        elif code == 330 and not inlinks:
            return i
        elif code == 100:
            return None
    return None


def owned(x, y, held):
    """Its owner left out where the file left it out or named one it
    does not hold."""
    at = ownerat(x)
    if at is not None and str(x[at][1]).strip().upper() in held:
        return x, y
    theirs = ownerat(y)
    return ([g for i, g in enumerate(x) if i != at],
            [g for i, g in enumerate(y) if i != theirs])


def filehandles(path):
    """The handles the file itself gives its objects."""
    with open(path, encoding="cp1252", errors="replace") as f:
        tags = list(ascii_tags_loader(io.StringIO(f.read())))
    held, twice, section = set(), set(), None
    for i, tag in enumerate(tags):
        if tag.code == 0 and tag.value == "SECTION" and i + 1 < len(tags):
            section = tags[i + 1].value
        if section not in ("HEADER", "CLASSES") and tag.code in (5, 105):
            h = str(tag.value).strip().upper()
            (twice if h in held else held).add(h)
    # Two objects of one handle: the second takes a new one.
    return held - twice


def read(path, damaged):
    if damaged:
        doc, _ = recover.readfile(path)
        return doc
    return ezdxf.readfile(path)


def pairs(original, a, b):
    """The objects of the original and of the save that are one: by
    handle; a drawing written without handles (older files) has those the
    reader gave it, and its entities are matched in their order in each
    block and in model space instead."""
    if a.header.get("$HANDLING", 1) != 0 and a.dxfversion > "AC1009":
        held = filehandles(original)
        for handle, entity in a.entitydb.items():
            if handle.upper() in held and entity.dxftype() not in SUBENTITIES:
                yield handle, entity, b.entitydb.get(handle)
        return
    for block in a.blocks:
        other = b.blocks.get(block.name)
        theirs = list(other) if other is not None else []
        for i, entity in enumerate(block):
            yield entity.dxf.handle, entity, theirs[i] if i < len(theirs) else None


# A drawing written without handles takes new ones, and its owners' with
# them: a handle, owner or link is not compared there.
HANDLES = (5, 105, 330, 340, 350, 360)


def compare(original, save, damaged, faults):
    a = read(original, damaged)
    b = ezdxf.readfile(save)
    # The save's audit is clean but for what the original's own finds (a
    # layer name of "?" some writer put for letters it lacked, kept as read).
    errors = b.audit().errors
    own = {str(x.message) for x in read(original, damaged).audit().errors} if errors else set()
    for x in errors:
        if str(x.message) not in own:
            faults.append("%s: audit: %s" % (original, x.message))
    count = 0
    handleless = a.header.get("$HANDLING", 1) == 0 or a.dxfversion <= "AC1009"
    held = filehandles(original)
    root = a.rootdict
    structural = {root.dxf.handle} | {root[n].dxf.handle for n in ("ACAD_GROUP", "ACAD_LAYOUT") if n in root}
    for handle, entity, other in pairs(original, a, b):
        kind = entity.dxftype()
        if other is None:
            faults.append("%s: %s %s is not in the save" % (original, kind, handle))
            continue
        if other.dxftype() != kind:
            faults.append("%s: %s %s is saved as %s" % (original, kind, handle, other.dxftype()))
            continue
        x, y = kept(kind, tags(entity, a.dxfversion)), kept(kind, tags(other, a.dxfversion))
        if not x or (kind == "POLYLINE" and (100, "AcDbPolygonMesh") in x):
            continue  # one a recovering reader drops; a polygon mesh written as faces
        if handleless:
            x, y = [g for g in x if g[0] not in HANDLES], [g for g in y if g[0] not in HANDLES]
        x, y = owned(x, y, held)
        structure = handle in structural
        x, y = canonical(kind, x, held, structure, damaged), canonical(kind, y, held, structure, damaged)
        count += 1
        if len(x) == len(y) and all(p[0] == q[0] and same(p[1], q[1]) for p, q in zip(x, y)):
            continue
        at = next((i for i, (p, q) in enumerate(zip(x, y)) if p[0] != q[0] or not same(p[1], q[1])),
                  min(len(x), len(y)))
        faults.append("%s: %s %s differs at group %d: read %s, saved %s" %
                      (original, kind, handle, at, x[max(0, at - 2):at + 4], y[max(0, at - 2):at + 4]))
    return count


def one(case):
    original, save, damaged = case
    faults = []
    try:
        return compare(original, save, damaged, faults), faults
    except Exception as e:
        return 0, faults + ["%s: %s: %s" % (original, type(e).__name__, e)]


def main():
    with open(sys.argv[1]) as f:
        cases = json.load(f)
    faults, compared = [], 0
    # Four at a time: the drawings are many.
    with multiprocessing.Pool(4) as pool:
        for n, found in pool.imap(one, cases, chunksize=8):
            compared += n
            faults += found
    print(json.dumps({"compared": compared, "faults": faults}))


main()
