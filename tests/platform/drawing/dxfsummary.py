# What a drawing holds, as python3-ezdxf reads it, for the drawing tests to
# compare a file with its save: the entities of each layout by type, the
# layers, the blocks, the texts, the multi-line texts with their attachment
# points, the objects by type, and what ezdxf's audit finds.
# Usage: dxfsummary.py FILE... ; a file named "recover:PATH" is read with
# ezdxf's recover mode (for a damaged original). Prints one JSON object, by file.
import collections
import json
import sys

import ezdxf
from ezdxf import recover


def summary(path):
    if path.startswith("recover:"):
        doc, _ = recover.readfile(path[len("recover:"):])
    else:
        doc = ezdxf.readfile(path)
    audit = doc.audit()
    layouts = {}
    for layout in doc.layouts:
        layouts[layout.name] = dict(collections.Counter(e.dxftype() for e in layout))
    blocks = sorted(b.name for b in doc.blocks if not b.name.lower().startswith(("*model_space", "*paper_space")))
    texts, mtexts = [], []
    spaces = [doc.layouts.get(n) for n in doc.layouts.names()] + [b for b in doc.blocks]
    for space in spaces:
        for e in space:
            if e.dxftype() == "TEXT":
                texts.append(e.dxf.text)
            elif e.dxftype() == "MTEXT":
                mtexts.append([e.text, e.dxf.get("attachment_point", 1)])
    return {
        "errors": [str(x.message) for x in audit.errors],
        "fixes": [str(x.message) for x in audit.fixes],
        "layouts": layouts,
        "layers": sorted(layer.dxf.name.upper() for layer in doc.layers),
        "blocks": blocks,
        "texts": sorted(texts),
        "mtexts": sorted(mtexts),
        "objects": dict(collections.Counter(o.dxftype() for o in doc.objects)),
    }


out = {}
for name in sys.argv[1:]:
    try:
        out[name] = summary(name)
    except Exception as e:  # a file ezdxf cannot read is a result too
        out[name] = {"unreadable": "%s: %s" % (type(e).__name__, e)}
print(json.dumps(out))
