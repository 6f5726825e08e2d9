/*
 * Keeps the state behind labels, text boxes, command buttons, timers and picture boxes. Setters
 * check the range, store the value, notify the aspect that changed, and call the handler last.
 * Text typed by the user passes the key handlers and the lock and length checks before it reaches
 * the same replaceselection that code uses. Running timers share one list, which update and the
 * destructor maintain and firetimers walks. A picture box keeps the raw bytes of its picture and
 * turns them into pixels when Point first needs them.
 */
#include "platform/forms/controls.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"

namespace platform {

// ---------------------------------------------------------------- Label

Label::Label(Form& form, std::string name, Control* container)
    : Control(form, Kind::Label, std::move(name), container) {
    caption_ = name_;
    tabstop_ = false;
}

void Label::setCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    notify(Aspect::Text);
    if (onChange) onChange();
}

// A value outside the range is refused before anything is stored. Unlike setCaption, this notifies
// even when the value is the one already held.
void Label::setAlignment(int alignment) {
    if (alignment < vbLeftJustify || alignment > vbCenter) invalidproperty(name_ + ".Alignment");
    alignment_ = alignment;
    notify(Aspect::State);
}

void Label::setBackStyle(int style) {
    if (style < 0 || style > 1) invalidproperty(name_ + ".BackStyle");
    backstyle_ = style;
    notify(Aspect::State);
}

void Label::setBorderStyle(int style) {
    if (style < 0 || style > 1) invalidproperty(name_ + ".BorderStyle");
    borderstyle_ = style;
    notify(Aspect::State);
}

// ---------------------------------------------------------------- TextBox

int keycodeforchar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u) && u < 128) return std::toupper(u);
    if (std::isdigit(u) || u == ' ' || u == 8 || u == 13 || u == 27 || u == 9) return u;
    // A character's position here is the digit on the same key of a US keyboard: "@" stands at 2,
    // so it gives vbKey0 + 2, the key of "2".
    static const std::string shifted = ")!@#$%^&*(";
    if (auto p = shifted.find(c); p != std::string::npos) return vbKey0 + static_cast<int>(p);
    // Both characters of a key give the same code; shiftforchar tells them apart. The 0 for all
    // other characters makes usertype leave out the key down and key up events.
    switch (c) {
        case ';': case ':': return 186;
        case '=': case '+': return 187;
        case ',': case '<': return 188;
        case '-': case '_': return 189;
        case '.': case '>': return 190;
        case '/': case '?': return 191;
        case '`': case '~': return 192;
        case '[': case '{': return 219;
        case '\\': case '|': return 220;
        case ']': case '}': return 221;
        case '\'': case '"': return 222;
        default: return 0;
    }
}

int shiftforchar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isupper(u)) return vbShiftMask;
    // The characters of a US keyboard that need Shift, apart from the letters. The list must stay
    // in step with the pairs in keycodeforchar.
    static const std::string shifted = ")!@#$%^&*(:+<_>?~{|}\"";
    return shifted.find(c) != std::string::npos ? vbShiftMask : 0;
}

TextBox::TextBox(Form& form, std::string name, Control* container)
    : Control(form, Kind::TextBox, std::move(name), container) {
    backcolor_ = vbWindowBackground;
    forecolor_ = vbWindowText;
    height_ = 285;
}

// Setting the text moves the caret to the start and drops the selection even when the text is the
// same; in that case the selection alone is notified and Change does not fire.
void TextBox::setText(const std::string& text) {
    bool differs = text != text_;
    text_ = text;
    selstart_ = 0;
    sellength_ = 0;
    if (!differs) {
        notify(Aspect::Selection);
        return;
    }
    notify(Aspect::Text);
    if (onChange) onChange();
}

// Keeps the first character and ignores the rest; an empty text clears the setting.
void TextBox::setPasswordChar(const std::string& character) {
    const std::string first = character.substr(0, 1);
    if (first == passwordchar_) return;
    passwordchar_ = first;
    notify(Aspect::State);
}

// A start beyond the end is pulled back to it. The selection collapses, so code that wants a range
// must set SelStart first and SelLength after it.
void TextBox::setSelStart(int start) {
    if (start < 0) invalidproperty(name_ + ".SelStart");
    selstart_ = std::min(start, static_cast<int>(text_.size()));
    sellength_ = 0;
    notify(Aspect::Selection);
}

void TextBox::setSelLength(int length) {
    if (length < 0) invalidproperty(name_ + ".SelLength");
    // Cut to what follows the start: in "hello" with the start at 3, a length of 10 becomes 2.
    // This keeps start plus length within the text, which replaceselection relies on.
    sellength_ = std::min(length, static_cast<int>(text_.size()) - selstart_);
    notify(Aspect::Selection);
}

// Puts the text in place of the selection and the caret behind it: "abcd" with start 1 and length
// 2, given "X", becomes "aXd" with the caret at 2. Neither Locked nor MaxLength is looked at here,
// so the user's paths must check them first, while setSelText is not bound by them. Change fires
// even if the text comes out the same.
void TextBox::replaceselection(const std::string& with) {
    text_.replace(selstart_, sellength_, with);
    selstart_ += static_cast<int>(with.size());
    sellength_ = 0;
    notify(Aspect::Text);
    if (onChange) onChange();
}

void TextBox::setSelText(const std::string& text) { replaceselection(text); }

void TextBox::setLocked(bool locked) {
    locked_ = locked;
    notify(Aspect::State);
}

void TextBox::setMaxLength(int length) {
    if (length < 0) invalidproperty(name_ + ".MaxLength");
    maxlength_ = length;
    notify(Aspect::State);
}

void TextBox::setMultiLine(bool value) {
    multiline_ = value;
    notify(Aspect::State);
}

void TextBox::setScrollBars(int bars) {
    if (bars < vbSBNone || bars > vbBoth) invalidproperty(name_ + ".ScrollBars");
    scrollbars_ = bars;
    notify(Aspect::State);
}

bool TextBox::userinsert(char character) {
    if (locked_) return false;
    // The selected characters are about to go, so they make room: with MaxLength 5, five
    // characters and two of them selected, 5 - 2 + 1 = 4 fits. A MaxLength of 0 means no limit.
    if (maxlength_ > 0 && static_cast<int>(text_.size()) - sellength_ + 1 > maxlength_) return false;
    replaceselection(std::string(1, character));
    return true;
}

// Takes over the whole text as it stands after an edit, with the new caret. The length limit
// applies to edits that lengthen the text, so a text that code made longer than MaxLength can
// still be shortened step by step. A refused edit returns false and leaves text and selection as
// they were.
bool TextBox::useredit(const std::string& text, int selstart) {
    if (locked_ || text == text_) return false;
    // A paste may not take the text beyond MaxLength.
    if (maxlength_ > 0 && text.size() > text_.size() && static_cast<int>(text.size()) > maxlength_)
        return false;
    text_ = text;
    selstart_ = std::clamp(selstart, 0, static_cast<int>(text_.size()));
    sellength_ = 0;
    notify(Aspect::Text);
    if (onChange) onChange();
    return true;
}

// Stores the selection without a notify, unlike setSelStart and setSelLength. The start is clamped
// first because the room left for the length depends on it.
void TextBox::userselect(int start, int length) {
    selstart_ = std::clamp(start, 0, static_cast<int>(text_.size()));
    sellength_ = std::clamp(length, 0, static_cast<int>(text_.size()) - selstart_);
}

// Plays each character as a key stroke: key down, key press, the edit, key up. The enabled check
// is repeated for each one because a handler may disable the box halfway through the text.
void TextBox::usertype(const std::string& chars) {
    for (char c : chars) {
        if (!effectivelyenabled()) return;
        userfocus();
        int keycode = keycodeforchar(c);
        int shift = shiftforchar(c);
        // The form gets Enter and Escape first; when it takes one, the box sees no key event for
        // it and edits nothing.
        if ((c == '\r' && form_.userenter()) || (c == 27 && form_.userescape())) continue;
        if (keycode) userkeydown(keycode, shift);
        // The edit follows the code that userkeypress returns, not the character typed, so a
        // changed code changes what is inserted. Codes below 32 other than 8 and 13 insert
        // nothing.
        int ascii = userkeypress(static_cast<unsigned char>(c));
        if (ascii == 8) {
            if (!locked_ && (sellength_ > 0 || selstart_ > 0)) {
                // Backspace without a selection selects the character before the caret and deletes
                // that: "abc" with the caret at 3 becomes start 2, length 1, and then "ab". At the
                // start of the text there is nothing to delete.
                if (sellength_ == 0) {
                    --selstart_;
                    sellength_ = 1;
                }
                replaceselection("");
            }
        } else if (ascii >= 32) {
            userinsert(static_cast<char>(ascii));
        } else if (ascii == 13 && multiline_ && !locked_ &&
                   (maxlength_ == 0 || static_cast<int>(text_.size()) - sellength_ + 2 <= maxlength_)) {
            // A line end is two characters, hence the + 2 in the length check above; if both do
            // not fit, neither is inserted.
            replaceselection("\r\n");
        }
        if (keycode) userkeyup(keycode, shift);
    }
}

// ---------------------------------------------------------------- CommandButton

CommandButton::CommandButton(Form& form, std::string name, Control* container)
    : Control(form, Kind::CommandButton, std::move(name), container) {
    caption_ = name_;
}

void CommandButton::setCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    notify(Aspect::Text);
}

// At most one button of the form is left as the default by this call: setting one clears the
// others first and notifies those that change. Setting false touches this button alone and names
// no successor.
void CommandButton::setDefault(bool value) {
    if (value)
        for (Control* c : form_.controls())
            if (c != this && c->kind() == Kind::CommandButton) {
                auto* b = static_cast<CommandButton*>(c);
                if (b->default_) {
                    b->default_ = false;
                    b->notify(Aspect::State);
                }
            }
    default_ = value;
    notify(Aspect::State);
}

void CommandButton::setCancel(bool value) {
    if (value)
        for (Control* c : form_.controls())
            if (c != this && c->kind() == Kind::CommandButton) {
                auto* b = static_cast<CommandButton*>(c);
                if (b->cancel_) {
                    b->cancel_ = false;
                    b->notify(Aspect::State);
                }
            }
    cancel_ = value;
    notify(Aspect::State);
}

// No value is stored: setting true acts as a click from code, and false does nothing.
void CommandButton::setValue(bool value) {
    if (value && onClick) onClick();
}

// ---------------------------------------------------------------- Timer

namespace {
// The timers now counting, in the order they started. A timer is listed exactly while its
// counting_ is true; the pointers are not owned, so the destructor must take its own out.
std::vector<Timer*> counting;
}

Timer::Timer(Form& form, std::string name) : Control(form, Kind::Timer, std::move(name)) {
    tabstop_ = false;
}

Timer::~Timer() {
    *alive_ = false;
    // Makes running() false before timerchanged is called below, so a timer being destroyed no
    // longer passes for a running one.
    dying_ = true;
    if (counting_) {
        counting.erase(std::remove(counting.begin(), counting.end(), this), counting.end());
        counting_ = false;
        ui().timerchanged(*this);
    }
}

// An interval of 0 keeps the timer off even when it is enabled, and so does a form that is not
// loaded.
bool Timer::running() const { return !dying_ && form_.loaded() && enabled_ && interval_ > 0; }

void Timer::setInterval(int milliseconds) {
    if (milliseconds < 0 || milliseconds > 65535) invalidproperty(name_ + ".Interval");
    interval_ = milliseconds;
    notify(Aspect::State);
    update(true);
}

void Timer::setEnabled(bool enabled) {
    Element::setEnabled(enabled);
    update(true);
}

// Brings the list and counting_ in line with running(). With restart, a timer already counting
// begins its interval anew without a second entry: 600 ms into 1000, setting the interval again
// means waiting the full 1000. Without restart, an unchanged state returns early and the count
// goes on.
void Timer::update(bool restart) {
    bool run = running();
    if (run == counting_ && !(run && restart)) return;
    if (run && (!counting_ || restart)) startedat_ = clock().secondsSinceMidnight();
    if (run && !counting_) counting.push_back(this);
    if (!run && counting_) counting.erase(std::remove(counting.begin(), counting.end(), this), counting.end());
    counting_ = run;
    ui().timerchanged(*this);
}

void Timer::tick() {
    // firing_ stops a handler that lets timers run again from being entered a second time by its
    // own timer.
    if (!running() || firing_) return;
    // This copy outlives the timer, so the flag can still be read after the handler has destroyed
    // the object.
    std::shared_ptr<bool> alive = alive_;
    firing_ = true;
    // The new interval starts before the handler runs, so the time the handler takes counts
    // towards it.
    startedat_ = clock().secondsSinceMidnight();
    if (onTimer) onTimer();
    // The handler may have destroyed the timer with its form.
    if (*alive) firing_ = false;
}

bool firetimers() {
    if (counting.empty()) return false;
    double now = clock().secondsSinceMidnight();
    // Handlers may start, stop or destroy timers, which changes the list, so the loop walks a
    // copy. The search below compares pointers without following them, and thus works for a timer
    // already destroyed.
    std::vector<Timer*> snapshot = counting;
    bool fired = false;
    for (Timer* t : snapshot) {
        // An earlier handler may have stopped or destroyed this one.
        if (std::find(counting.begin(), counting.end(), t) == counting.end()) continue;
        // The clock starts again at midnight: a timer started at 86399.5 and looked at when it
        // shows 0.5 gives -86399, which the added day turns into 1 second.
        double elapsed = now - t->startedat();
        if (elapsed < 0) elapsed += 86400.0;  // midnight passed
        // The tiny allowance lets a timer fire when rounding leaves the elapsed time a hair under
        // its interval.
        if (elapsed * 1000.0 + 1e-6 >= t->interval()) {
            t->tick();
            fired = true;
        }
    }
    return fired;
}

bool anytimerrunning() { return !counting.empty(); }

// ---------------------------------------------------------------- PictureBox

PictureBox::PictureBox(Form& form, std::string name, Control* container)
    : Control(form, Kind::PictureBox, std::move(name), container), Canvas(static_cast<Element&>(*this)) {
    width_ = 1215;
    height_ = 1215;
}

void PictureBox::setBorderStyle(int style) {
    if (style < 0 || style > 1) invalidproperty(name_ + ".BorderStyle");
    borderstyle_ = style;
    notify(Aspect::State);
}

int PictureBox::scaleWidth() const {
    // A border takes four pixels off the width, counted in twips; a box narrower than that has an
    // inner width of 0, not a negative one.
    return std::max(0, width_ - (borderstyle_ ? 4 * twipsperpixel : 0));
}

int PictureBox::scaleHeight() const {
    return std::max(0, height_ - (borderstyle_ ? 4 * twipsperpixel : 0));
}

// An empty path removes the picture and counts as success. A file that cannot be read or is not
// recognised returns false and leaves the present picture in place.
bool PictureBox::LoadPicture(const std::string& path) {
    if (path.empty()) {
        picture_.reset();
        notify(Aspect::Drawing);
        return true;
    }
    std::string contents;
    try {
        contents = readwholefile(path);
    } catch (const Error&) {
        return false;
    }
    if (!ispicturedata(contents)) return false;
    // Each load makes a new object, which is how Point notices a new picture by comparing
    // pointers.
    picture_ = std::make_shared<const std::string>(std::move(contents));
    notify(Aspect::Drawing);
    return true;
}

namespace {
PictureRasterizer& rasterizer() {
    // Created on first use, so it can be installed whatever the order in which other static
    // objects are set up.
    static PictureRasterizer installed;
    return installed;
}
}  // namespace

void setpicturerasterizer(PictureRasterizer r) { rasterizer() = std::move(r); }

// Coordinates are twips within the inner area; outside it the answer is -1. The pixels are kept
// between calls, so reading many points rasterizes the picture once.
int32_t PictureBox::Point(double x, double y) const {
    const int w = scaleWidth(), h = scaleHeight();
    if (x < 0 || y < 0 || x >= w || y >= h) return -1;
    // Rounded up so that a partial last pixel has its place: at 15 twips to a pixel, 1000 twips
    // make 67 columns, and x = 999 falls in column 66, the last one.
    const int pw = (w + twipsperpixel - 1) / twipsperpixel, ph = (h + twipsperpixel - 1) / twipsperpixel;
    // The raster is made anew when the picture, the size in pixels or the back colour differs from
    // what it was made with.
    if (rasterpicture_ != picture_ || rasterwidth_ != pw || rasterheight_ != ph || rasterback_ != backColor()) {
        rasterback_ = backColor();
        rasterpaper_ = resolvecolor(rasterback_) & 0xFFFFFF;
        raster_.clear();
        if (picture_ && rasterizer()) raster_ = rasterizer()(*picture_, pw, ph, rasterpaper_);
        // A raster of the wrong size is dropped, since the index below assumes pw times ph pixels,
        // row by row. Point then answers the paper colour, as it does without a picture or a
        // rasterizer.
        if (raster_.size() != static_cast<size_t>(pw) * static_cast<size_t>(ph)) raster_.clear();
        rasterpicture_ = picture_;
        rasterwidth_ = pw, rasterheight_ = ph;
    }
    if (raster_.empty()) return static_cast<int32_t>(rasterpaper_);
    const int px = static_cast<int>(x) / twipsperpixel, py = static_cast<int>(y) / twipsperpixel;
    return static_cast<int32_t>(raster_[static_cast<size_t>(py) * static_cast<size_t>(pw) + static_cast<size_t>(px)] &
                                0xFFFFFF);
}

// Judges by the first bytes, not by a file name. A match says what kind of data it claims to be,
// not that the rest can be drawn.
bool ispicturedata(const std::string& contents) {
    if (contents.size() < 4) return false;
    const auto* u = reinterpret_cast<const unsigned char*>(contents.data());
    const bool placeablemetafile = u[0] == 0xD7 && u[1] == 0xCD && u[2] == 0xC6 && u[3] == 0x9A;
    // A plain metafile has no distinctive signature, so several header fields are checked
    // together, and the data must hold the full header of nine 16-bit words, 18 bytes.
    const bool metafile = contents.size() >= 18 && (u[0] == 1 || u[0] == 2) && u[1] == 0 && u[2] == 9 && u[3] == 0;
    const bool png = u[0] == 0x89 && contents.compare(1, 3, "PNG") == 0;
    const bool jpeg = u[0] == 0xFF && u[1] == 0xD8;
    const bool bmp = contents.compare(0, 2, "BM") == 0;
    // An XML declaration or comments may stand before the root element, so the tag is looked for
    // within the first 2048 bytes.
    const bool svg = contents.substr(0, 2048).find("<svg") != std::string::npos;
    return placeablemetafile || metafile || png || jpeg || bmp || svg;
}

}  // namespace platform
