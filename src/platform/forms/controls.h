#pragma once
// The controls screens are built of, each with the properties and events
// the screens use, firing events as the original toolkit did: setting a
// label's caption or a text box's text to a different value fires Change;
// setting a command button's value to true fires Click; a timer fires
// Timer every Interval milliseconds while its form is loaded, it is
// enabled and its interval is above 0.
//
// A control is a member of its form:
//     platform::TextBox txtJob{*this, "txtJob"};
// and the form wires its events in its constructor:
//     txtJob.onChange = [this] { txtJob_Change(); };
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/forms.h"

namespace platform {

enum Alignment : int { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

class Label : public Control {
public:
    Label(Form& form, std::string name, Control* container = nullptr);

    const std::string& caption() const { return caption_; }
    // Fires Change when the caption differs.
    void setCaption(const std::string& caption);
    int alignment() const { return alignment_; }
    void setAlignment(int alignment);
    // 0 transparent, 1 opaque (the default).
    int backStyle() const { return backstyle_; }
    void setBackStyle(int style);
    // 0 none (the default), 1 fixed single.
    int borderStyle() const { return borderstyle_; }
    void setBorderStyle(int style);

private:
    std::string caption_;
    int alignment_ = vbLeftJustify;
    int backstyle_ = 1;
    int borderstyle_ = 0;
};

enum TextBoxScrollBars : int { vbSBNone = 0, vbHorizontal = 1, vbVertical = 2, vbBoth = 3 };

class TextBox : public Control {
public:
    TextBox(Form& form, std::string name, Control* container = nullptr);

    const std::string& text() const { return text_; }
    // Sets the text; the caret goes to the start. Fires Change when the
    // text differs. MaxLength and Locked limit the user, not the code.
    void setText(const std::string& text);
    int selStart() const { return selstart_; }
    void setSelStart(int start);
    int selLength() const { return sellength_; }
    void setSelLength(int length);
    std::string selText() const { return text_.substr(selstart_, sellength_); }
    // Replaces the selection; the caret goes after the new text.
    void setSelText(const std::string& text);
    bool locked() const { return locked_; }
    void setLocked(bool locked);
    // 0: no limit.
    int maxLength() const { return maxlength_; }
    void setMaxLength(int length);
    // MultiLine: the box shows the lines of its text (CR LF ends a line)
    // and wraps them at its width unless it has a horizontal scroll bar;
    // Enter typed into it, with no default button to click, starts a new
    // line. A designed property: set it while the form is being built.
    bool multiLine() const { return multiline_; }
    void setMultiLine(bool value);
    // ScrollBars of a multi-line box: 0 none, 1 horizontal, 2 vertical,
    // 3 both (TextBoxScrollBars); each shown when the text needs it.
    int scrollBars() const { return scrollbars_; }
    void setScrollBars(int bars);
    // Shown in place of each character of the text ("" shows the text);
    // only the first character counts. The text itself is unchanged.
    const std::string& passwordChar() const { return passwordchar_; }
    void setPasswordChar(const std::string& character);

    // The user types these characters (Windows-1252 bytes), one keystroke
    // each: KeyDown, KeyPress, the character's effect (inserted at the
    // selection, or a deletion for backspace, or Enter and Escape pressing
    // the default or cancel button), KeyUp.
    void usertype(const std::string& chars);
    // A typed character that KeyPress let through: inserted at the
    // selection unless the box is locked or full. True when inserted.
    bool userinsert(char character);
    // The widget changed the text itself (deletion, paste, undo). False
    // when refused (locked, or a paste beyond MaxLength): the widget then
    // shows the box's text again.
    bool useredit(const std::string& text, int selstart);
    // The user moved the caret or selection (no event).
    void userselect(int start, int length);

private:
    void replaceselection(const std::string& with);

    std::string text_;
    int selstart_ = 0;
    int sellength_ = 0;
    bool locked_ = false;
    int maxlength_ = 0;
    bool multiline_ = false;
    int scrollbars_ = 0;
    std::string passwordchar_;
};

class CommandButton : public Control {
public:
    CommandButton(Form& form, std::string name, Control* container = nullptr);

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    // The button Enter clicks; setting one clears the others of the form.
    bool isDefault() const { return default_; }
    void setDefault(bool value);
    // The button Escape clicks; setting one clears the others of the form.
    bool isCancel() const { return cancel_; }
    void setCancel(bool value);
    // Value = True clicks the button.
    void setValue(bool value);

private:
    std::string caption_;
    bool default_ = false;
    bool cancel_ = false;
};

class Timer : public Control {
public:
    Timer(Form& form, std::string name);
    ~Timer() override;

    int interval() const { return interval_; }
    // Milliseconds, 0 to 65535; setting it restarts the count.
    void setInterval(int milliseconds);
    void setEnabled(bool enabled) override;
    // Counting: its form is loaded, it is enabled and the interval is above 0.
    bool running() const;

    std::function<void()> onTimer;

    // The interval has passed: fires Timer and starts counting again. A
    // timer whose handler is still running does not fire again.
    void tick();
    // Seconds since midnight (platform::clock) when the count started.
    double startedat() const { return startedat_; }
    // Re-evaluates whether the timer counts (its form loaded or unloaded).
    void refresh() { update(false); }

private:
    void update(bool restart);

    int interval_ = 0;
    double startedat_ = 0;
    bool counting_ = false;
    bool firing_ = false;
    bool dying_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Fires every counting timer whose interval has passed by platform::clock()
// (the headless and scripted interfaces call it from doevents). True when
// one fired.
bool firetimers();
// True while some timer counts.
bool anytimerrunning();

class PictureBox : public Control, public Canvas {
public:
    PictureBox(Form& form, std::string name, Control* container = nullptr);

    // 0 none, 1 fixed single (the default).
    int borderStyle() const { return borderstyle_; }
    void setBorderStyle(int style);
    // The inner area, less the border.
    int scaleWidth() const;
    int scaleHeight() const;

    // The picture shown under the drawing, stretched to the box: the
    // contents of a picture file (a Windows metafile, PNG, JPEG, BMP or
    // SVG). LoadPicture("") clears it. A file that cannot be read or holds
    // no picture leaves the picture as it was and gives false.
    bool LoadPicture(const std::string& path);
    const std::shared_ptr<const std::string>& picture() const { return picture_; }
    // The colour (0x00BBGGRR) at a point of the inner area (twips) as the
    // box shows it: the picture stretched over the back colour, one pixel
    // per 15 twips; -1 outside the inner area. The picture is turned into
    // pixels once per picture and size, so reading many points is cheap.
    int32_t Point(double x, double y) const;

private:
    int borderstyle_ = 1;
    std::shared_ptr<const std::string> picture_;
    mutable std::vector<uint32_t> raster_;
    mutable std::shared_ptr<const std::string> rasterpicture_;
    mutable int rasterwidth_ = -1, rasterheight_ = -1;
    mutable Color rasterback_ = 0, rasterpaper_ = 0;
};

// Turns a picture file's contents into width x height pixels (0x00BBGGRR,
// top row first), the picture stretched over the background colour; empty
// when the contents are no picture it can read. The binding installs one
// (src/gui); without it a picture box's points read its back colour.
using PictureRasterizer =
    std::function<std::vector<uint32_t>(const std::string& contents, int width, int height, uint32_t background)>;
void setpicturerasterizer(PictureRasterizer rasterizer);

// The contents begin as a picture file of a kind the boxes and the
// printouts draw.
bool ispicturedata(const std::string& contents);

}  // namespace platform
