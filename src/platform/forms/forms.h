#pragma once
// Screens and their controls, as plain objects the program's code drives.
//
// A screen is a class derived from Form; its controls are members named as
// the screens name them, constructed with the form and registered with it
// (name, kind, pointer). Properties are getter/setter methods; changing one
// tells the binding that shows the element (src/gui) through its Observer,
// and fires the event the original toolkit fired for it (setting a text
// box's text fires its change event). Events of controls are std::function
// members (onClick, onChange, ...) that the form wires to its handler
// methods (cmdOK_Click); events of a form are virtual methods named as the
// original handlers (Form_Load, Form_Activate, ...). Methods of the original
// toolkit keep their names (Show, Hide, Unload, Move, SetFocus, Line, Print,
// Cls); methods that deliver the user's input, as a binding or a test does,
// start with "user" (userclick, usertype, userclose).
//
// Positions and sizes are in twips (1440 to the inch, 15 to a screen pixel).
// Drawing on a form or a picture box is kept as a list of commands that a
// binding paints, so it survives repaints and tests can read it back.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

constexpr int twipsperpixel = 15;

// Colours as the original kept them: 0x00BBGGRR, or 0x80000000 plus the
// index of a system colour.
using Color = uint32_t;
constexpr Color rgb(int r, int g, int b) {
    return static_cast<Color>((r & 255) | ((g & 255) << 8) | ((b & 255) << 16));
}
enum : Color {
    vbBlack = 0x000000,
    vbRed = 0x0000FF,
    vbGreen = 0x00FF00,
    vbYellow = 0x00FFFF,
    vbBlue = 0xFF0000,
    vbMagenta = 0xFF00FF,
    vbCyan = 0xFFFF00,
    vbWhite = 0xFFFFFF,
    vbActiveBorder = 0x8000000A,
    vbWindowBackground = 0x80000005,
    vbWindowText = 0x80000008,
    vbHighlight = 0x8000000D,
    vbHighlightText = 0x8000000E,
    vbButtonFace = 0x8000000F,
    vbGrayText = 0x80000011,
    vbButtonText = 0x80000012,
};
// The colour of a system colour index (the standard Windows scheme).
Color systemcolor(int index);
// A colour with a system colour replaced by its value: 0x00BBGGRR.
Color resolvecolor(Color color);

struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};

// Key codes and shift masks of the keyboard events.
enum KeyCode : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKey0 = 48,
    vbKeyA = 65,
    vbKeyNumpad0 = 96,
    vbKeyMultiply = 106,
    vbKeyAdd = 107,
    vbKeySubtract = 109,
    vbKeyDecimal = 110,
    vbKeyDivide = 111,
    vbKeyF1 = 112,
    vbKeyF12 = 123,
};
// The key code of the key that types a character (0 when there is none),
// and the shift mask it needs.
int keycodeforchar(char c);
int shiftforchar(char c);

enum ShiftMask : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
enum MouseButton : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

// Form.Show modes and the reasons QueryUnload is given.
constexpr int vbModeless = 0;
constexpr int vbModal = 1;
enum UnloadMode : int { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2 };

// Border styles of a form (a picture box uses 0 and 1).
enum BorderStyle : int {
    vbBSNone = 0,
    vbFixedSingle = 1,
    vbSizable = 2,
    vbFixedDialog = 3,
    vbFixedToolWindow = 4,
    vbSizableToolWindow = 5,
};

// What a binding creates for an element. New kinds are added as the
// screens need them (grids, ...).
enum class Kind {
    Form,
    Label,
    TextBox,
    CommandButton,
    Timer,
    PictureBox,
    ListBox,
    DriveListBox,
    DirListBox,
    FileListBox,
    Grid,
    ComboBox,
    VScrollBar,
    PrintPreview,
    CheckBox,
    OptionButton,
    Frame,
};

// Which side of an element changed, for the binding to follow.
enum class Aspect {
    Geometry,   // left, top, width, height
    Visible,
    Enabled,
    Text,       // caption or text; a list's items
    Colors,
    Font,
    Selection,  // a text box's selection; a list's index
    Drawing,    // drawing commands of a form or picture box
    Focus,      // the element received the focus from code
    Controls,   // a form gained controls
    State,      // any other property (locked, default, border style, interval, ...)
    ZOrder,     // a control was brought to the front or sent to the back (zorderfront)
};

class Element;

// A binding's view of one element; set with Element::setobserver.
class Observer {
public:
    virtual ~Observer() = default;
    virtual void changed(Element& element, Aspect aspect) = 0;
    // The element is being destroyed: forget it.
    virtual void destroyed(Element& element) = 0;
};

// What forms and controls share: identity, place, look and the binding.
class Element {
public:
    Element(Kind kind, std::string name);
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setLeft(int twips) { Move(twips, top_, width_, height_); }
    void setTop(int twips) { Move(left_, twips, width_, height_); }
    void setWidth(int twips) { Move(left_, top_, twips, height_); }
    void setHeight(int twips) { Move(left_, top_, width_, twips); }
    void Move(int left, int top) { Move(left, top, width_, height_); }
    virtual void Move(int left, int top, int width, int height);

    bool visible() const { return visible_; }
    virtual void setVisible(bool visible);
    bool enabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);

    Color backColor() const { return backcolor_; }
    void setBackColor(Color color);
    Color foreColor() const { return forecolor_; }
    void setForeColor(Color color);

    const Font& font() const { return font_; }
    const std::string& fontName() const { return font_.name; }
    double fontSize() const { return font_.size; }
    bool fontBold() const { return font_.bold; }
    bool fontItalic() const { return font_.italic; }
    void setFontName(const std::string& name);
    void setFontSize(double points);
    void setFontBold(bool bold);
    void setFontItalic(bool italic);
    bool fontUnderline() const { return font_.underline; }
    bool fontStrikethru() const { return font_.strikethrough; }
    void setFontUnderline(bool underline);
    void setFontStrikethru(bool strikethrough);

    const std::string& tag() const { return tag_; }
    void setTag(const std::string& tag) { tag_ = tag; }

    // The binding showing this element (not owned); nullptr when none.
    void setobserver(Observer* observer) { observer_ = observer; }
    Observer* observer() const { return observer_; }

protected:
    friend class Canvas;
    friend class Form;
    void notify(Aspect aspect);

    Kind kind_;
    std::string name_;
    int left_ = 0, top_ = 0, width_ = 1215, height_ = 495;
    bool visible_ = true;
    bool enabled_ = true;
    Color backcolor_ = vbButtonFace;
    Color forecolor_ = vbButtonText;
    Font font_;
    std::string tag_;

private:
    Observer* observer_ = nullptr;
};

// One drawing command of a form or picture box, in twips of its inner area.
struct DrawCommand {
    enum class Type { Line, Box, FilledBox, Text };
    Type type = Type::Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // text: its top-left corner in x1, y1
    Color color = vbBlack;
    int drawwidth = 1;  // pixels
    std::string text;
    Font font;
};

enum class LineShape { Line, Box, BoxFilled };

// The drawing methods of forms and picture boxes (always kept, as with
// AutoRedraw on).
class Canvas {
public:
    virtual ~Canvas() = default;

    // Line (x1, y1)-(x2, y2)[, color][, B[F]]; the colour defaults to the
    // fore colour. CurrentX/CurrentY move to the end point.
    void Line(double x1, double y1, double x2, double y2, std::optional<Color> color = std::nullopt,
              LineShape shape = LineShape::Line);
    // Prints a text at CurrentX/CurrentY in the element's font and fore
    // colour. With newline, the next text goes on the next line at the left
    // edge; without (the trailing ";"), just after this one.
    void Print(const std::string& text, bool newline = true);
    // Clears the drawing; CurrentX/CurrentY back to 0.
    void Cls();
    // Size of a text in the element's font, in twips.
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;

    double currentX() const { return currentx_; }
    double currentY() const { return currenty_; }
    void setCurrentX(double twips) { currentx_ = twips; }
    void setCurrentY(double twips) { currenty_ = twips; }
    int drawWidth() const { return drawwidth_; }
    void setDrawWidth(int pixels) { drawwidth_ = pixels < 1 ? 1 : pixels; }

    const std::vector<DrawCommand>& drawing() const { return commands_; }

protected:
    explicit Canvas(Element& owner) : owner_(owner) {}

private:
    void add(DrawCommand command);

    Element& owner_;
    std::vector<DrawCommand> commands_;
    double currentx_ = 0, currenty_ = 0;
    int drawwidth_ = 1;
};

class Form;

// A control: an element that belongs to a form, optionally inside a
// container control (a picture box) whose inner area its position is
// measured from.
class Control : public Element {
public:
    Control(Form& form, Kind kind, std::string name, Control* container = nullptr);
    ~Control() override;

    Form& form() const { return form_; }
    Control* container() const { return container_; }

    int tabIndex() const { return tabindex_; }
    void setTabIndex(int index);
    bool tabStop() const { return tabstop_; }
    void setTabStop(bool stop) { tabstop_ = stop; }
    // True for kinds that can hold the focus.
    bool focusable() const;
    // Visible and enabled, with its container and form.
    bool effectivelyvisible() const;
    bool effectivelyenabled() const;

    // Gives the control the focus; fails (error 5) when it cannot take it.
    void SetFocus();
    // ZOrder 0 brings the control in front of the others of its container,
    // 1 sends it behind them.
    void ZOrder(int position = 0);
    bool zorderfront() const { return zorderfront_; }

    // Events; each kind fires those the original control had.
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void()> onChange;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    std::function<void(int& keycode, int shift)> onKeyDown;
    std::function<void(int& keycode, int shift)> onKeyUp;
    std::function<void(int& keyascii)> onKeyPress;
    std::function<void(int button, int shift, double x, double y)> onMouseDown;
    std::function<void(int button, int shift, double x, double y)> onMouseMove;
    std::function<void(int button, int shift, double x, double y)> onMouseUp;

    // The user's input. Key events go to the form first when its KeyPreview
    // is on; each returns the key as the handlers left it (0: consumed).
    int userkeydown(int keycode, int shift);
    int userkeypress(int keyascii);
    int userkeyup(int keycode, int shift);
    // The user moved the focus here (a click or Tab): LostFocus of the
    // control that had it, then GotFocus here.
    void userfocus();
    virtual void userclick();
    void userdblclick();
    void usermouse(int event, int button, int shift, double x, double y);  // 0 down, 1 move, 2 up

protected:
    friend class Form;
    // The focus is moving from this control to another (before LostFocus).
    virtual void losingfocus() {}

    Form& form_;
    Control* container_;
    int tabindex_ = 0;
    bool tabstop_ = true;
    bool zorderfront_ = true;
};

// A screen. Derived classes hold the controls as members and override the
// Form_ handlers they have.
class Form : public Element, public Canvas {
public:
    explicit Form(std::string name);
    ~Form() override;

    // Loads the form (Form_Load, once) unless it is loaded.
    void Load();
    // Loads, shows and activates the form; modal, returns only when the
    // form has been hidden or unloaded. Showing modally a form that is
    // already showing fails (error 400), as in the original.
    void Show(int modal = vbModeless);
    void Hide();
    // QueryUnload and Unload (either may cancel), then hides the form,
    // stops its timers and releases its window. From code the unload mode
    // is vbFormCode.
    void Unload(int unloadmode = vbFormCode);

    bool loaded() const { return loaded_; }
    bool ismodal() const { return modal_; }
    void setVisible(bool visible) override;

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    int borderStyle() const { return borderstyle_; }
    void setBorderStyle(int style);
    bool controlBox() const { return controlbox_; }
    void setControlBox(bool box);
    bool keyPreview() const { return keypreview_; }
    void setKeyPreview(bool preview) { keypreview_ = preview; }

    // The inner area: the size less the frame and title bar of the border
    // style (the same on every binding, so layouts are the same).
    int scaleWidth() const;
    int scaleHeight() const;
    // Width and height of the frame and title bar.
    int framewidth() const;
    int titleheight() const;

    // The control with the focus (nullptr when none).
    Control* activeControl() const { return activecontrol_; }
    // The default (Enter) and cancel (Escape) buttons, when set.
    Control* defaultbutton() const;
    Control* cancelbutton() const;

    // The controls, in the order they were created.
    const std::vector<Control*>& controls() const { return controls_; }
    Control* control(const std::string& name) const;

    // Form events.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_QueryUnload(int& cancel, int unloadmode) {}
    virtual void Form_Unload(int& cancel) {}
    virtual void Form_Resize() {}
    virtual void Form_Click() {}
    virtual void Form_DblClick() {}
    virtual void Form_KeyDown(int& keycode, int shift) {}
    virtual void Form_KeyPress(int& keyascii) {}
    virtual void Form_KeyUp(int& keycode, int shift) {}
    virtual void Form_MouseDown(int button, int shift, double x, double y) {}
    virtual void Form_MouseMove(int button, int shift, double x, double y) {}
    virtual void Form_MouseUp(int button, int shift, double x, double y) {}

    // The user's input.
    // The window became the active one: Deactivate of the form that was,
    // then Form_Activate here (nothing when already active).
    void useractivate();
    // The close box: an unload with mode vbFormControlMenu.
    void userclose();
    // The user moved or resized the window (outer size, twips).
    void usermoved(int left, int top);
    void userresized(int width, int height);
    // The Enter or Escape key: clicks the default or cancel button when
    // the form has one that can take it. True when a button was clicked.
    bool userenter();
    bool userescape();

    using Element::Move;
    void Move(int left, int top, int width, int height) override;

private:
    friend class Control;
    void addcontrol(Control* control);
    void removecontrol(Control* control);
    void setactivecontrol(Control* control);
    void focusfirst();
    void updatetimers();

    std::vector<Control*> controls_;
    Control* activecontrol_ = nullptr;
    std::string caption_;
    int borderstyle_ = vbSizable;
    bool controlbox_ = true;
    bool keypreview_ = false;
    bool loaded_ = false;
    bool modal_ = false;
    bool resizedsinceshow_ = false;
};

// The loaded forms, in the order they were loaded.
const std::vector<Form*>& loadedforms();
// The active form (nullptr when none).
Form* activeform();

// Raises the error of an invalid property value (380).
[[noreturn]] void invalidproperty(const std::string& what);

}  // namespace platform
