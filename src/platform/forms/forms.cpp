/*
 * Gives elements, drawing surfaces, controls and forms their behaviour, apart from any real
 * window. A property setter stores its value and notifies the element's observer, while the
 * methods beginning with user carry input the other way, into focus changes and event handlers. A
 * form goes through Load, Show, Hide and Unload, which keep the shared list of loaded forms, the
 * order of activation and the active form in step. Handlers may hide, unload or refocus anything,
 * so state is set before they are called and checked again afterwards.
 */
#include "platform/forms/forms.h"

#include <algorithm>

#include "platform/forms/controls.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"

namespace platform {

namespace {

// Loaded forms in load order, and the same forms in order of activation
// (last is the most recent): when the active form goes, the one activated
// before it becomes active again, as on the original.
std::vector<Form*> loadedlist;
// Holds forms that are loaded and visible, each once: useractivate adds them, and Hide, Unload and
// the destructor take them out.
std::vector<Form*> activation;
// Null when no form is active; otherwise the last entry of activation, except while that form is
// being taken down.
Form* active = nullptr;

// A form that is not in the list leaves it unchanged, so callers need not look first.
void erase(std::vector<Form*>& list, Form* form) {
    list.erase(std::remove(list.begin(), list.end(), form), list.end());
}

// The standard Windows scheme, indexed by system colour number.
constexpr Color systemcolors[] = {
    rgb(200, 200, 200),  // 0 scroll bars
    rgb(0, 0, 0),        // 1 desktop
    rgb(153, 180, 209),  // 2 active title bar
    rgb(191, 205, 219),  // 3 inactive title bar
    rgb(240, 240, 240),  // 4 menu bar
    rgb(255, 255, 255),  // 5 window background
    rgb(100, 100, 100),  // 6 window frame
    rgb(0, 0, 0),        // 7 menu text
    rgb(0, 0, 0),        // 8 window text
    rgb(0, 0, 0),        // 9 title bar text
    rgb(180, 180, 180),  // 10 active border
    rgb(244, 247, 252),  // 11 inactive border
    rgb(171, 171, 171),  // 12 application workspace
    rgb(0, 120, 215),    // 13 highlight
    rgb(255, 255, 255),  // 14 highlight text
    rgb(240, 240, 240),  // 15 button face
    rgb(160, 160, 160),  // 16 button shadow
    rgb(109, 109, 109),  // 17 grey text
    rgb(0, 0, 0),        // 18 button text
    rgb(0, 0, 0),        // 19 inactive title bar text
    rgb(255, 255, 255),  // 20 3D highlight
    rgb(105, 105, 105),  // 21 3D dark shadow
    rgb(227, 227, 227),  // 22 3D light
    rgb(0, 0, 0),        // 23 tooltip text
    rgb(255, 255, 225),  // 24 tooltip background
};

}  // namespace

// A number outside the table gives black instead of an error.
Color systemcolor(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(systemcolors))) return vbBlack;
    return systemcolors[index];
}

// The top bit marks a system colour, whose number is in the low 16 bits: 0x8000000F gives entry
// 15, the button face, rgb(240, 240, 240). Any other value is a plain colour and loses its top
// byte.
Color resolvecolor(Color color) {
    if (color & 0x80000000u) return systemcolor(static_cast<int>(color & 0xFFFFu));
    return color & 0xFFFFFFu;
}

// Does not return, so setters call it before they store anything and a refused value leaves the
// element as it was.
void invalidproperty(const std::string& what) {
    throw Error(errInvalidPropertyValue, "Invalid property value: " + what);
}

// ---------------------------------------------------------------- Element

Element::Element(Kind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

// The derived parts are already gone here, so the observer may use the reference only for what
// Element itself holds.
Element::~Element() {
    if (observer_) observer_->destroyed(*this);
}

void Element::notify(Aspect aspect) {
    if (observer_) observer_->changed(*this, aspect);
}

// A size of 0 is allowed, a negative one throws. An unchanged geometry is not reported, so an
// observer that moves the element to where it already is starts no round of notices.
void Element::Move(int left, int top, int width, int height) {
    if (width < 0 || height < 0) invalidproperty(name_ + " size");
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    notify(Aspect::Geometry);
}

void Element::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    notify(Aspect::Visible);
}

void Element::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    notify(Aspect::Enabled);
}

void Element::setBackColor(Color color) {
    if (color == backcolor_) return;
    backcolor_ = color;
    notify(Aspect::Colors);
}

void Element::setForeColor(Color color) {
    if (color == forecolor_) return;
    forecolor_ = color;
    notify(Aspect::Colors);
}

// Unlike the colour setters, the font setters notify even when the value is the same.
void Element::setFontName(const std::string& name) {
    font_.name = name;
    notify(Aspect::Font);
}

void Element::setFontSize(double points) {
    // Sizes above 0 up to and including 2160 points are accepted.
    if (points <= 0 || points > 2160) invalidproperty(name_ + ".FontSize");
    font_.size = points;
    notify(Aspect::Font);
}

void Element::setFontBold(bool bold) {
    font_.bold = bold;
    notify(Aspect::Font);
}

void Element::setFontItalic(bool italic) {
    font_.italic = italic;
    notify(Aspect::Font);
}

void Element::setFontUnderline(bool underline) {
    font_.underline = underline;
    notify(Aspect::Font);
}

void Element::setFontStrikethru(bool strikethrough) {
    font_.strikethrough = strikethrough;
    notify(Aspect::Font);
}

// ---------------------------------------------------------------- Canvas

void Canvas::add(DrawCommand command) {
    // Commands pile up in drawing order until Cls empties the list.
    commands_.push_back(std::move(command));
    owner_.notify(Aspect::Drawing);
}

void Canvas::Line(double x1, double y1, double x2, double y2, std::optional<Color> color,
                  LineShape shape) {
    DrawCommand c;
    c.type = shape == LineShape::Line  ? DrawCommand::Type::Line
             : shape == LineShape::Box ? DrawCommand::Type::Box
                                       : DrawCommand::Type::FilledBox;
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    // The fore colour is copied into the command now, so changing it later does not recolour what
    // is already drawn.
    c.color = color.value_or(owner_.foreColor());
    c.drawwidth = drawwidth_;
    // The current point moves to the second corner for boxes too, and a following Print starts
    // there.
    currentx_ = x2;
    currenty_ = y2;
    add(std::move(c));
}

void Canvas::Print(const std::string& text, bool newline) {
    DrawCommand c;
    c.type = DrawCommand::Type::Text;
    // The command takes the current point before it is advanced below. From (300, 0) with a text
    // height of 195, a newline leaves the point at (0, 195); without one it stays on the line,
    // moved right by the text's width.
    c.x1 = currentx_;
    c.y1 = currenty_;
    c.color = owner_.foreColor();
    c.text = text;
    c.font = owner_.font();
    if (newline) {
        currentx_ = 0;
        currenty_ += TextHeight(text);
    } else {
        currentx_ += TextWidth(text);
    }
    add(std::move(c));
}

void Canvas::Cls() {
    commands_.clear();
    currentx_ = 0;
    currenty_ = 0;
    owner_.notify(Aspect::Drawing);
}

// The installed interface measures the text, so the result depends on it; of the font, the name,
// size and bold count.
int Canvas::TextWidth(const std::string& text) const {
    const Font& f = owner_.font();
    return ui().textwidth(text, f.name, f.size, f.bold);
}

int Canvas::TextHeight(const std::string& text) const {
    const Font& f = owner_.font();
    return ui().textheight(text, f.name, f.size, f.bold);
}

// ---------------------------------------------------------------- Control

Control::Control(Form& form, Kind kind, std::string name, Control* container)
    : Element(kind, std::move(name)), form_(form), container_(container) {
    // The derived control is not constructed yet, so addcontrol and an observer it notifies may
    // use only the Control part.
    form_.addcontrol(this);
}

// As a member of its form's class, a control is destroyed before ~Form runs, so form_ can still be
// used here.
Control::~Control() { form_.removecontrol(this); }

// Kinds not listed, such as labels and timers, make SetFocus throw and are passed over by
// userfocus and focusfirst.
bool Control::focusable() const {
    switch (kind_) {
        case Kind::TextBox:
        case Kind::CommandButton:
        case Kind::PictureBox:
        case Kind::ListBox:
        case Kind::DriveListBox:
        case Kind::DirListBox:
        case Kind::FileListBox:
        case Kind::Grid:
        case Kind::ComboBox:
        case Kind::VScrollBar:
        case Kind::PrintPreview:
        case Kind::CheckBox:
        case Kind::OptionButton:
            return true;
        default:
            return false;
    }
}

// Climbs the containers and ends at the form: one hidden container hides all that is nested in it,
// whatever their own flags say.
bool Control::effectivelyvisible() const {
    if (!visible_) return false;
    if (container_) return container_->effectivelyvisible();
    return form_.visible() && form_.loaded();
}

// Climbs as effectivelyvisible does, but does not ask whether the form is loaded.
bool Control::effectivelyenabled() const {
    if (!enabled_) return false;
    if (container_) return container_->effectivelyenabled();
    return form_.enabled();
}

void Control::setTabIndex(int index) {
    // The original renumbers the others so the indexes stay 0..n-1.
    std::vector<Control*> order;
    for (Control* c : form_.controls_)
        if (c != this) order.push_back(c);
    // The others are sorted by their present index; the stable sort keeps equal ones in order of
    // creation.
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->tabindex_ < b->tabindex_; });
    if (index < 0) invalidproperty(name_ + ".TabIndex");
    // An index past the end means last: with three controls, 9 becomes 2.
    if (index > static_cast<int>(order.size())) index = static_cast<int>(order.size());
    // With A, B, C at 0, 1, 2, setting C to 0 gives the order C, A, B, so C becomes 0, A 1 and B
    // 2. Only controls whose number changes are notified.
    order.insert(order.begin() + index, this);
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i]->tabindex_ != static_cast<int>(i)) {
            order[i]->tabindex_ = static_cast<int>(i);
            order[i]->notify(Aspect::State);
        }
    }
}

// Code that asks for an impossible focus gets an error, whereas userfocus ignores the same request
// from the user.
void Control::SetFocus() {
    if (!focusable() || !effectivelyvisible() || !effectivelyenabled())
        throw Error(errInvalidCall, "Invalid procedure call or argument");
    form_.setactivecontrol(this);
    // Sent even when the control was already the active one, a case in which setactivecontrol
    // returns at once.
    notify(Aspect::Focus);
}

// Position 0 means the front and any other value the back; the form's list of controls is not
// reordered.
void Control::ZOrder(int position) {
    zorderfront_ = position == 0;
    notify(Aspect::ZOrder);
}

// With KeyPreview on, the form sees the key before the control does. The control's handler is
// skipped when the code is 0, and the code is returned as it then stands, so the caller can see
// whether a key is left to act on. The two methods below work alike.
int Control::userkeydown(int keycode, int shift) {
    if (form_.keyPreview()) form_.Form_KeyDown(keycode, shift);
    if (keycode != 0 && onKeyDown) onKeyDown(keycode, shift);
    return keycode;
}

int Control::userkeypress(int keyascii) {
    if (form_.keyPreview()) form_.Form_KeyPress(keyascii);
    if (keyascii != 0 && onKeyPress) onKeyPress(keyascii);
    return keyascii;
}

int Control::userkeyup(int keycode, int shift) {
    if (form_.keyPreview()) form_.Form_KeyUp(keycode, shift);
    if (keycode != 0 && onKeyUp) onKeyUp(keycode, shift);
    return keycode;
}

void Control::userfocus() {
    if (focusable() && effectivelyenabled()) form_.setactivecontrol(this);
}

void Control::userclick() {
    if (!effectivelyenabled()) return;
    // Focus moves first, so the LostFocus code of the control being left has run before the Click
    // handler does.
    userfocus();
    if (onClick) onClick();
}

void Control::userdblclick() {
    if (effectivelyenabled() && onDblClick) onDblClick();
}

void Control::usermouse(int event, int button, int shift, double x, double y) {
    if (!effectivelyenabled()) return;
    // Event 0 is a press, 1 a move, and any other number a release.
    auto& handler = event == 0 ? onMouseDown : event == 1 ? onMouseMove : onMouseUp;
    if (handler) handler(button, shift, x, y);
}

// ---------------------------------------------------------------- Form

Form::Form(std::string name) : Element(Kind::Form, std::move(name)), Canvas(static_cast<Element&>(*this)) {
    visible_ = false;
    caption_ = name_;
    // In twips: at 15 to the pixel, 320 by 240 pixels.
    width_ = 4800;
    height_ = 3600;
}

// Asks no Form_QueryUnload or Form_Unload: the derived form is already gone, so its overrides
// could not be reached. No other form is activated in its place either; a form that should close
// with its events must be unloaded before it is destroyed.
Form::~Form() {
    if (loaded_) {
        loaded_ = false;
        visible_ = false;
        erase(loadedlist, this);
        erase(activation, this);
        if (active == this) active = nullptr;
        ui().unload(*this);
    }
    erase(activation, this);
}

void Form::addcontrol(Control* control) {
    // Controls register as they are constructed, so the tab order starts as the order of
    // declaration, from 0.
    control->tabindex_ = static_cast<int>(controls_.size());
    controls_.push_back(control);
    notify(Aspect::Controls);
}

void Form::removecontrol(Control* control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    // Cleared without firing LostFocus, since the control is being destroyed; a pointer left here
    // would dangle.
    if (activecontrol_ == control) activecontrol_ = nullptr;
}

// The name must match exactly, case included; null when there is none.
Control* Form::control(const std::string& name) const {
    for (Control* c : controls_)
        if (c->name() == name) return c;
    return nullptr;
}

void Form::Load() {
    if (loaded_) return;
    // Set before Form_Load, so a Load or Show called from that handler does not run it a second
    // time.
    loaded_ = true;
    loadedlist.push_back(this);
    Form_Load();
    // Form_Load may have unloaded the form again; otherwise timers set up before loading begin to
    // count here.
    if (loaded_) updatetimers();
}

void Form::Show(int modal) {
    // The program is ending for the system: a modal screen is not shown at
    // all; it closes as its close box would close it, so the code that
    // asked for it runs on and ends.
    if (modal != vbModeless && answeringdefaults()) {
        Load();
        if (loaded_) userclose();
        if (loaded_ && visible_) Hide();
        ui().doevents();
        return;
    }
    Load();
    if (!loaded_) return;  // Form_Load unloaded it
    if (modal != vbModeless && visible_)
        throw Error(errFormAlreadyDisplayed, "Form already displayed; can't show modally");
    if (modal != vbModeless) modal_ = true;
    if (!visible_) {
        visible_ = true;
        notify(Aspect::Visible);
        ui().show(*this);
        // Form_Resize fires at the first showing after a load. Hiding keeps the flag and Unload
        // clears it, so hiding and showing again does not repeat the event.
        if (!resizedsinceshow_) {
            resizedsinceshow_ = true;
            Form_Resize();
        }
    } else {
        ui().show(*this);
    }
    // Form_Resize may have hidden or unloaded the form, and Form_Activate may do so before the
    // next line, hence the check on each.
    if (loaded_ && visible_) useractivate();
    // A control already given the focus, in Form_Load or at an earlier showing, keeps it.
    if (loaded_ && visible_ && !activecontrol_) focusfirst();
    if (modal != vbModeless) {
        // A destructor clears the flag, so it is cleared too when an exception leaves showmodal.
        struct EndModal {
            bool& modal;
            ~EndModal() { modal = false; }
        } end{modal_};
        if (loaded_ && visible_) ui().showmodal(*this);
        // Ended because the program is ending for the system: the screen
        // closes as above, and goes even if that is refused.
        if (answeringdefaults() && loaded_ && visible_) {
            userclose();
            if (loaded_ && visible_) Hide();
            ui().doevents();
        }
    }
}

// The form stays loaded: its controls keep their values and its timers go on counting.
void Form::Hide() {
    if (!visible_) return;
    visible_ = false;
    notify(Aspect::Visible);
    ui().hide(*this);
    erase(activation, this);
    if (active == this) {
        // Cleared before the next form is activated, so useractivate finds no old form and sends
        // no Form_Deactivate to the hidden one. With A, B and C activated in that order, hiding C
        // makes B active.
        active = nullptr;
        if (!activation.empty()) activation.back()->useractivate();
    }
}

void Form::setVisible(bool visible) {
    if (visible)
        Show();
    else
        Hide();
}

void Form::Unload(int unloadmode) {
    if (!loaded_) return;
    // A signal's last resort starts no closing beside this one.
    const Workunderway underway;
    int cancel = 0;
    // A cancel other than 0, here or from Form_Unload, keeps the form loaded with nothing changed.
    // The checks of loaded_ catch a handler that has already unloaded the form itself.
    Form_QueryUnload(cancel, unloadmode);
    if (cancel != 0 || !loaded_) return;
    Form_Unload(cancel);
    if (cancel != 0 || !loaded_) return;
    // The form counts as gone before the timers, the observer and the interface are told. The
    // object itself remains and can be loaded again, which runs Form_Load anew.
    loaded_ = false;
    visible_ = false;
    resizedsinceshow_ = false;
    activecontrol_ = nullptr;
    erase(loadedlist, this);
    erase(activation, this);
    // Must follow the change of loaded_, which decides whether a timer counts; called earlier, the
    // timers would go on.
    updatetimers();
    notify(Aspect::Visible);
    ui().unload(*this);
    if (active == this) {
        active = nullptr;
        if (!activation.empty()) activation.back()->useractivate();
    }
}

void Form::setCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    notify(Aspect::Text);
}

void Form::setBorderStyle(int style) {
    if (style < vbBSNone || style > vbSizableToolWindow) invalidproperty(name_ + ".BorderStyle");
    borderstyle_ = style;
    notify(Aspect::State);
}

void Form::setControlBox(bool box) {
    controlbox_ = box;
    notify(Aspect::State);
}

// The width of one side, in twips, so the scale methods subtract it twice.
int Form::framewidth() const {
    switch (borderstyle_) {
        case vbBSNone:
            return 0;
        case vbSizable:
        case vbSizableToolWindow:
            return 4 * twipsperpixel;
        default:
            return 3 * twipsperpixel;
    }
}

int Form::titleheight() const {
    if (borderstyle_ == vbBSNone) return 0;
    // Without a caption and a control box the original shows no title bar.
    if (caption_.empty() && !controlbox_) return 0;
    if (borderstyle_ == vbFixedToolWindow || borderstyle_ == vbSizableToolWindow)
        return 17 * twipsperpixel;
    return 23 * twipsperpixel;
}

int Form::scaleWidth() const { return std::max(0, width_ - 2 * framewidth()); }

// A captioned, sizable form 3600 high, at 15 twips to the pixel, has 3600 - 2 * 60 - 345 = 3135
// inside. A form smaller than its frame gives 0, not a negative height.
int Form::scaleHeight() const { return std::max(0, height_ - 2 * framewidth() - titleheight()); }

void Form::Move(int left, int top, int width, int height) {
    // Compared before Element::Move overwrites the old size. A mere change of position fires no
    // Form_Resize, nor does resizing a form that is not shown.
    bool resized = width != width_ || height != height_;
    Element::Move(left, top, width, height);
    if (resized && loaded_ && visible_) Form_Resize();
}

// The test of the kind is what makes the cast valid. The button found may be hidden or disabled;
// userenter checks that.
Control* Form::defaultbutton() const {
    for (Control* c : controls_)
        if (c->kind() == Kind::CommandButton && static_cast<CommandButton*>(c)->isDefault()) return c;
    return nullptr;
}

Control* Form::cancelbutton() const {
    for (Control* c : controls_)
        if (c->kind() == Kind::CommandButton && static_cast<CommandButton*>(c)->isCancel()) return c;
    return nullptr;
}

void Form::setactivecontrol(Control* control) {
    if (control == activecontrol_) return;
    Control* old = activecontrol_;
    // Stored before the handlers run, so they see the new control. If A's LostFocus, on the way to
    // B, sends the focus to C, the nested call fires B's LostFocus and C's GotFocus, and the check
    // below then withholds B's GotFocus.
    activecontrol_ = control;
    if (old) old->losingfocus();
    if (old && old->onLostFocus) old->onLostFocus();
    if (control && activecontrol_ == control && control->onGotFocus) control->onGotFocus();
}

void Form::focusfirst() {
    Control* first = nullptr;
    for (Control* c : controls_) {
        if (!c->focusable() || !c->tabStop() || !c->effectivelyvisible() || !c->effectivelyenabled())
            continue;
        // The lowest tab index wins, and on a tie the control created first.
        if (!first || c->tabIndex() < first->tabIndex()) first = c;
    }
    if (first) {
        setactivecontrol(first);
        // setactivecontrol does not notify the observer, so the move is reported here.
        first->notify(Aspect::Focus);
    }
}

void Form::updatetimers() {
    for (Control* c : controls_)
        if (c->kind() == Kind::Timer) static_cast<Timer*>(c)->refresh();
}

void Form::useractivate() {
    if (!loaded_ || !visible_ || active == this) return;
    Form* old = active;
    active = this;
    // Taken out before it is added, so the form moves to the end and is not listed twice.
    erase(activation, this);
    activation.push_back(this);
    if (old) old->Form_Deactivate();
    // Form_Deactivate of the old form may have activated another one; this form then gets no
    // Form_Activate.
    if (active == this) Form_Activate();
}

// The form's handlers may refuse, so it can still be loaded afterwards.
void Form::userclose() { Unload(vbFormControlMenu); }

// Goes past Form::Move, since a change of position needs no Form_Resize; userresized goes through
// it to get one.
void Form::usermoved(int left, int top) { Element::Move(left, top, width_, height_); }

void Form::userresized(int width, int height) { Move(left_, top_, width, height); }

bool Form::userenter() {
    Control* target = nullptr;
    // A focused command button takes Enter ahead of the default button; if it cannot be clicked,
    // the default one is not tried instead.
    if (activecontrol_ && activecontrol_->kind() == Kind::CommandButton)
        target = activecontrol_;
    else
        target = defaultbutton();
    if (!target || !target->effectivelyvisible() || !target->effectivelyenabled()) return false;
    // The handler is called directly, not through userclick, so the focus stays where it was. The
    // result is true even without a handler; false means no button took the key.
    if (target->onClick) target->onClick();
    return true;
}

bool Form::userescape() {
    // Unlike Enter, Escape ignores which control has the focus.
    Control* target = cancelbutton();
    if (!target || !target->effectivelyvisible() || !target->effectivelyenabled()) return false;
    if (target->onClick) target->onClick();
    return true;
}

// This is the live list: loading or unloading a form changes it, so a loop that does either should
// walk a copy.
const std::vector<Form*>& loadedforms() { return loadedlist; }

// Null when no form is active.
Form* activeform() { return active; }

}  // namespace platform
