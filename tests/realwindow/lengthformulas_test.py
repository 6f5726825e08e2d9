#!/usr/bin/env python3
# Length formulas typed into the real program as a detailer types them, in
# a real X server with a window manager, driven by keys. What it holds:
# - "L" in a GRID's Length input opens the Length Formula Entry: 10-0*2,
#   [8333-4], ((((1)))), [3-0]*2-0-6, [3-0]*[2-0], [10-0]/[2-0] and
#   [1-0]-[2-0] are each refused with words that show how to write them
#   (or why), and asked again; [10-0]*2 and 10-0 + 5-6 are taken. Cancel
#   after a refusal keeps the cell's value and says what was not taken, and
#   no message of that road speaks of a bar line;
# - "MA" in a Qty cell: 2,5,10-0*2, 2,5,((((1)))), a formula nested 150
#   deep, 2,5,[3-0]*2-0-6, 2,5,[3-0]*[2-0] and 2,5,23-6++2-4 make no line
#   and say why; 2,5,[10-0]*2, 2,5,10-0 + 5-6 and 2,5,23-6+2-4+1-1 make the
#   lines of two #5 bars 20-00, 15-06 and 26-11 long;
# - TagLen typed straight: 10-0*2, 10*2 and 10-0/2 are refused with words,
#   the line keeping its length (not 10-00 1/2 or 10-00); 12-6 is taken;
#   [10-0]*2, longer than the cell, is refused once, as it is typed, and the
#   line keeps its length;
# - the job made metric (its length mode M in the job master) and the
#   program started again: in the Length Formula Entry from a GRID input
#   2*5.6, 5.6*2, 2*0.15+5.6 and [5600]+0.5 are refused and 1.5*5600 is
#   taken; MA makes lines of two #5 bars 8400 (1.5*5600 and 5600*1.5), 2400
#   (6000/2.5), 2401 (2*1200.5) and 5800 (5.6+50+150) mm long and none of
#   2*5.6, 5.6*2 or 2*0.15+5.6; TagLen refuses 1.5*5600 and 2*5.6 and takes
#   5600.
# Each message is shot for the eye (its words are checked offscreen, by
# tools/lengthformulareaders_test); the lines are read from the release's
# bar list file, saved as the program ends.
# Screenshots go to the folder ZORVA97_SHOTS names (else /tmp). Run under
# xvfb-run -s "-screen 0 1600x1000x24"; the argument is the program.
import os
import shutil
import struct
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import detailingkeys_test as rw  # noqa: E402  the window helpers
import xwindows as xw  # noqa: E402

xw.SHOTNAME = "realwindow-formulas-"
check = rw.check
ENTRY = "Length Formula Entry"
REFUSED = "Length Formula"
QTY = 455  # the Qty column, from the detailing screen's inside corner
ROW1, PITCH = 42, 19

def message(title, label, seconds=10):
    """The message box titled so comes up (its words shot for the eye); it is left up. False when it never
    comes."""
    if not rw.waitfor(lambda: rw.name(rw.active()) == title, seconds):
        return False
    time.sleep(0.3)
    rw.shot(label)
    return True


def refused(text, label, title=REFUSED):
    """The answer typed over the proposed one in the active box: refused, the reason said in a message,
    which is answered."""
    rw.key("ctrl+a")
    rw.typed(text)
    rw.key("Return")
    said = message(title, label)
    check("%s is refused with a message" % text[:40], said, rw.name(rw.active()))
    if said:
        rw.key("Return")
    return said


def formulaentry():
    """In the GRID's Length input: refusals, a formula taken, Cancel after a refusal."""
    rw.typed("L")
    rw.key("Return")
    if not check_active(ENTRY, "the Length Formula Entry comes up"):
        return
    for text, label in (("10-0*2", "entry-written"), ("[8333-4]", "entry-field"), ("((((1))))", "entry-nolength"),
                        ("[3-0]*2-0-6", "entry-nobracketing"), ("[3-0]*[2-0]", "entry-times"),
                        ("[10-0]/[2-0]", "entry-over"), ("[1-0]-[2-0]", "entry-negative")):
        refused(text, label)
        check("it is asked again after %s" % text, rw.waitactive(ENTRY))
    rw.key("ctrl+a")
    rw.typed("[10-0]*2")
    rw.key("Return")
    check("[10-0]*2 is taken without a word", rw.waitactive(xw.SCREEN) and not rw.name(rw.active()).startswith(REFUSED),
          rw.name(rw.active()))
    rw.shot("entry-taken")
    # Back to the Length input: a refusal, then Cancel: the value kept, and what was not taken said.
    rw.key("Left")
    time.sleep(0.5)
    rw.typed("L")
    rw.key("Return")
    if not check_active(ENTRY, "the Length Formula Entry comes up again"):
        return
    refused("10-0/2", "entry-again")
    check("it is asked again after 10-0/2", rw.waitactive(ENTRY))
    rw.key("Escape")
    kept = message("Length Formula Not Taken", "entry-cancelled")
    check("Cancel after a refusal says what was not taken", kept, rw.name(rw.active()))
    if kept:
        rw.key("Return")
    rw.settle()
    check("the input grid has the keys again", rw.name(rw.active()).startswith(xw.SCREEN), rw.name(rw.active()))
    rw.shot("entry-kept")
    # A plain sum with blanks, as the entry's own example has it.
    rw.typed("L")
    rw.key("Return")
    if check_active(ENTRY, "the Length Formula Entry comes up a third time"):
        rw.key("ctrl+a")
        rw.typed("10-0 + 5-6")
        rw.key("Return")
        check("10-0 + 5-6 is taken without a word",
              rw.waitactive(xw.SCREEN) and not rw.name(rw.active()).startswith(REFUSED), rw.name(rw.active()))
        rw.shot("entry-sum")
    rw.key("Escape")  # the inputs left untaken
    rw.settle()


def check_active(title, what, seconds=20):
    """The window titled so comes up; the line checks' questions on the way (a mark that differs, an
    identical line) are answered with their defaults."""
    end = time.time() + seconds
    while time.time() < end:
        n = rw.name(rw.active())
        if n.startswith(title):
            check(what, True)
            return True
        if n and not n.startswith(xw.SCREEN) and not n.startswith(xw.DRAWING) and not n.startswith(ENTRY):
            rw.key("Return")
        time.sleep(0.5)
    check(what, False, rw.name(rw.active()))
    return False


def popup(line, answer, label):
    """MA typed in the Qty cell of line `line` (on the first page), the answer given; refused with a message
    when a label names its shot."""
    rw.click(*rw.screenxy(QTY, ROW1 + (line - 1) * PITCH))
    time.sleep(0.5)
    rw.typed("MA")
    rw.key("Return")
    if not check_active("Pop-Up Macro Formula", "the pop-up macro asks for its formula (%s)" % answer[:20]):
        return
    if label:
        refused(answer, label)
        check_active(xw.SCREEN, "the screen has the keys again")
    else:
        rw.key("ctrl+a")
        rw.typed(answer)
        rw.key("Return")
        check_active(xw.SCREEN, "%s makes its line" % answer)
    rw.settle()


def taglen(line, text, label, past=False):
    """The text typed straight into the TagLen cell of line `line` (on the first page), two cells right of
    its Qty (the Ep cell between them hidden); refused with one message when a label names its shot. A text
    past the cell's width is refused as it is typed, before Return."""
    rw.click(*rw.screenxy(QTY, ROW1 + (line - 1) * PITCH))
    time.sleep(0.5)
    for _ in range(2):
        rw.key("Right")
        time.sleep(0.2)
    rw.typed(text)
    if not past:
        rw.key("Return")
    if label:
        said = rw.waitfor(lambda: rw.name(rw.active()).startswith("TagLen: ") and
                          rw.name(rw.active()).endswith(" is not a length"), 10)
        if said:
            time.sleep(0.3)
            rw.shot(label)
        check("%s in TagLen is refused with a message" % text, said, rw.name(rw.active()))
        if said:
            rw.key("Return")
    if past:
        rw.settle()
        rw.key("Return")  # the cell as it shows the line's length again
    check_active(xw.SCREEN, "the screen has the keys again after %s" % text)
    rw.settle()
    check("no second message after %s" % text, rw.name(rw.active()).startswith(xw.SCREEN), rw.name(rw.active()))


def lines(det):
    """(qty, size, tag length) of every line of the bar list file (3000 bytes of header, 500 a line)."""
    data = open(det, "rb").read()
    out = []
    for o in range(3000, len(data) - 499, 500):
        qty, = struct.unpack_from("<i", data, o + 41)
        size = data[o + 45:o + 57].decode("latin-1").strip("\x00 ")
        tag, = struct.unpack_from("<i", data, o + 57)
        out.append((qty, size, tag))
    return out


def gridinputs(entry):
    """A GRID on the empty line 39, size #5, its inputs up: entry() types into them."""
    check("the line number question comes up", rw.gotoline(38))
    rw.key("Down")
    rw.typed("GRID")
    rw.key("Return")
    if check_active("Detailing Function: GRID", "the size question comes up"):
        rw.key("ctrl+a")
        rw.typed("#5")
        rw.key("Return")
        if check_active(xw.SCREEN, "the GRID's inputs come up"):
            rw.settle()
            entry()


def metricjob(root):
    """The sample job's length mode made M (millimetres), in the job master and in the copy of the job the
    release's bar list file holds in its header, as the job's screen would store it."""
    data = os.path.join(root, "C", "ZORVA97", "DATA")
    for path in (os.path.join(data, "JOBMAS.TXT"), os.path.join(data, "BARLISTS", "1001-1.DET")):
        content = bytearray(open(path, "rb").read())
        # The job record: the number (8), name (25), customer (25), size mode (1), then the length mode.
        at = content.find(b"1001    SAMPLE WAREHOUSE")
        while at >= 0:
            content[at + 59:at + 60] = b"M"
            at = content.find(b"1001    SAMPLE WAREHOUSE", at + 1)
        open(path, "wb").write(bytes(content))


def reopen():
    """The questions of a start answered with their defaults; True once the screen is up."""
    end = time.time() + 120
    while time.time() < end:
        n = rw.name(rw.active())
        if rw.find(xw.DRAWING) and rw.find(xw.SCREEN) and (n.startswith(xw.SCREEN) or n.startswith(xw.DRAWING)):
            return True
        if n.startswith("DorozAZU Message") or n.startswith("Enter Release Number") or \
                n.startswith("Drawing Settings"):
            rw.key("Return")
        elif "Drawing Not Found" in n:
            rw.key("n")
        time.sleep(0.7)
    return False


def metricentry():
    """In the GRID's Length input of a metric job: numbers with a point read as metres are refused in either
    order, 1.5*5600 is taken."""
    rw.typed("L")
    rw.key("Return")
    if not check_active(ENTRY, "the Length Formula Entry comes up in the metric job"):
        return
    for text, label in (("2*5.6", "metric-entry-factorfirst"), ("5.6*2", "metric-entry-metresfirst"),
                        ("2*0.15+5.6", "metric-entry-twometres"), ("[5600]+0.5", "metric-entry-besidelength")):
        refused(text, label)
        check("it is asked again after %s" % text, rw.waitactive(ENTRY))
    rw.key("ctrl+a")
    rw.typed("1.5*5600")
    rw.key("Return")
    check("1.5*5600 is taken without a word",
          rw.waitactive(xw.SCREEN) and not rw.name(rw.active()).startswith(REFUSED), rw.name(rw.active()))
    rw.shot("metric-entry-taken")
    rw.key("Escape")  # the inputs left untaken
    rw.settle()


def metric(root):
    """The second start, in millimetres."""
    metricjob(root)
    app = rw.startprogram(root)
    try:
        if not reopen():
            check("the metric release opens", False)
            return
        rw.settle()
        gridinputs(metricentry)
        check("the line number question comes up", rw.gotoline(1))
        rw.settle()
        for answer, label in (("2,5,2*5.6", "metric-ma-factorfirst"), ("2,5,5.6*2", "metric-ma-metresfirst"),
                              ("2,5,2*0.15+5.6", "metric-ma-twometres")):
            popup(2, answer, label)
        # On the straight lines 14, 15, 17, 18 and 2.
        for line, answer in ((14, "2,5,1.5*5600"), (15, "2,5,5600*1.5"), (17, "2,5,6000/2.5"), (18, "2,5,2*1200.5"),
                             (2, "2,5,5.6+50+150")):
            popup(line, answer, None)
        rw.shot("metric-popup")
        taglen(10, "1.5*5600", "metric-taglen-product", past=True)
        taglen(10, "2*5.6", "metric-taglen-metres")
        taglen(10, "5600", None)
        taglen(13, "5.6*2", "metric-taglen-kept")
        rw.shot("metric-taglen")
    finally:
        check("the metric start ends on SIGTERM", xw.endprogram(app))


def main():
    box = rw.wm()
    root = tempfile.mkdtemp(prefix="zorva97-formulas-")
    det = os.path.join(root, "C", "ZORVA97", "DATA", "BARLISTS", "1001-1.DET")
    app = rw.startprogram(root)
    try:
        if not rw.startup():
            check("the sample release opens", False)
            return
        rw.settle()
        # A GRID on the empty line 39, its inputs up, the Length first.
        gridinputs(formulaentry)
        # The pop-up macro on the first page's line 2.
        check("the line number question comes up", rw.gotoline(1))
        rw.settle()
        deep = "(" * 150 + "[1-0]" + ")" * 150
        for answer, label in (("2,5,10-0*2", "ma-written"), ("2,5,((((1))))", "ma-nolength"),
                              ("2,5," + deep, "ma-deep")):
            popup(2, answer, label)
        for answer, label in (("2,5,[3-0]*2-0-6", "ma-nobracketing"), ("2,5,[3-0]*[2-0]", "ma-times"),
                              ("2,5,23-6++2-4", "ma-emptyterm")):
            popup(2, answer, label)
        popup(2, "2,5,[10-0]*2", None)
        # Plain sums, as the Length Formula Entry takes them, on the straight lines 8 and 9.
        popup(8, "2,5,10-0 + 5-6", None)
        popup(9, "2,5,23-6+2-4+1-1", None)
        rw.shot("popup")
        # TagLen of the straight lines 10 (310 #4 2-06) and 13 (180 #5 9-04).
        taglen(10, "10-0*2", "taglen-formula")
        taglen(10, "10*2", "taglen-product")
        taglen(10, "12-6", None)
        taglen(13, "10-0/2", "taglen-quotient")
        taglen(13, "[10-0]*2", "taglen-past", past=True)
        rw.shot("taglen")
    finally:
        ended = xw.endprogram(app)
        check("the program ends on SIGTERM", ended)
    made = lines(det) if os.path.exists(det) else []
    twos = [l for l in made if l[0] == 2 and l[1] == "#5"]
    # The refused answers made no line: lines of two #5 bars 20-00, 15-06 and 26-11 long, in that order.
    check("lines of two #5 bars, 20-00, 15-06 and 26-11 long (960, 744 and 1292 quarter inches)",
          [t for _, _, t in twos] == [960, 744, 1292], str(twos))
    # TagLen took 12-6 alone, and kept 9-04 over the quotient.
    check("line 10 is 310 #4 bars 12-06 long (600)", len(made) > 9 and made[9] == (310, "#4", 600),
          str(made[9] if len(made) > 9 else made))
    check("line 13 is 180 #5 bars still 9-04 long (448)", len(made) > 12 and made[12] == (180, "#5", 448),
          str(made[12] if len(made) > 12 else made))
    try:
        if made:
            metric(root)
    finally:
        box.terminate()
        box.wait()
    made = lines(det) if os.path.exists(det) else []
    # Line by line: MA's lines in millimetres in place of lines 14, 15, 17,
    # 18 and 2, the imperial ones on 8 and 9 as they were, TagLen 5600 on
    # line 10 and 448 kept on 13; the refusals made none.
    expected = {1: (2, "#5", 5800), 7: (2, "#5", 744), 8: (2, "#5", 1292), 9: (310, "#4", 5600),
                12: (180, "#5", 448), 13: (2, "#5", 8400), 14: (2, "#5", 8400),
                16: (2, "#5", 2400), 17: (2, "#5", 2401)}
    for index, want in sorted(expected.items()):
        got = made[index] if len(made) > index else None
        check("metric: line %d is %s" % (index + 1, want), got == want, str(got))
    twos = [l for l in made if l[0] == 2 and l[1] == "#5"]
    check("metric: no other line of two #5 bars", len(twos) == 7, str(twos))
    shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    xw.runmain(main)
