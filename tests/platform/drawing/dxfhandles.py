# Whether python3-ezdxf takes a drawing as every reader should: read
# strictly (no recover), its audit clean, and every handle it refers to
# (owners, reactors, links, dictionary entries: group codes 330 to 369,
# 390, 480 and 481) held by an object of the file, which audit() does not
# check. Usage: dxfhandles.py FILE... ; prints one JSON object, by file.
import io
import json
import sys

import ezdxf
from ezdxf.lldxf.tagger import ascii_tags_loader


def islink(code):
    return 330 <= code <= 369 or code in (390, 480, 481)


def missing(path):
    with open(path, encoding="cp1252", errors="replace") as f:
        tags = list(ascii_tags_loader(io.StringIO(f.read())))
    held, links, section = set(), [], None
    for i, tag in enumerate(tags):
        if tag.code == 0 and tag.value == "SECTION" and i + 1 < len(tags):
            section = tags[i + 1].value
        if section in ("HEADER", "CLASSES"):
            continue
        if tag.code in (5, 105):
            held.add(tag.value.strip().upper())
        elif islink(tag.code) and tag.value.strip() not in ("", "0"):
            links.append("%d %s" % (tag.code, tag.value.strip().upper()))
    return sorted(set(x for x in links if x.split()[1] not in held))


def check(path):
    out = {"missing": missing(path)}
    try:
        doc = ezdxf.readfile(path)
    except Exception as e:
        out["unreadable"] = "%s: %s" % (type(e).__name__, e)
        return out
    try:
        audit = doc.audit()
    except Exception as e:  # the audit itself fails on some damage
        out["errors"] = ["audit failed: %s: %s" % (type(e).__name__, e)]
        return out
    out["errors"] = [str(x.message) for x in audit.errors]
    out["fixes"] = [str(x.message) for x in audit.fixes]
    return out


print(json.dumps({name: check(name) for name in sys.argv[1:]}))
