/*
 * Runs one small modal form that is reshaped for whichever group operation it is opened with. main
 * resets the form, records the operation number, lets that operation's set-up routine adjust the
 * controls, then sizes, places, binds and shows it. Okay checks the line range where one is
 * needed, hands the entries to a function in calls, and unloads the form. The operation number is
 * the shared state that steers Okay and the field handlers, so it has to be set before the form is
 * shown.
 */
#include "tools/groups/groupdialog.h"

#include <algorithm>
#include <memory>

#include "app/language/numbers.h"
#include "app/language/numerictexts.h"
#include "app/language/text.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace tools {

using platform::skipfailure;

namespace {

// The designed client area, in twips.
constexpr int clientwidth = 5310;
constexpr int clientheight = 5760;

// The loaded detailing screen, or nullptr.
detailing::CADfrmBarlst* detailingscreen() {
    // Name and type must both match; a form with the name but another class is passed over and the
    // search goes on.
    for (platform::Form* form : platform::loadedforms())
        if (app::sametext(form->name(), "CADfrmbarlst"))
            if (auto* screen = dynamic_cast<detailing::CADfrmBarlst*>(form)) return screen;
    return nullptr;
}

}  // namespace

int16_t entrylinenumber(const std::string& text) { return app::tointeger(app::Variant(app::val(text))); }

CADfrmCustomdialog1::CADfrmCustomdialog1() : Form("CADfrmCustomdialog1") {
    setBorderStyle(platform::vbFixedSingle);
    setKeyPreview(true);
    // Okay and Cancel guard their own steps, so that a failed step in Okay does not keep the later
    // unload from running; the handlers below them are guarded as a whole.
    cmdOkay.onClick = [this] { cmdOkay_Click(); };
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
    Command1.onClick = [this] { skipfailure([this] { Command1_Click(); }); };
    Text1.onGotFocus = [this] { skipfailure([this] { Text1_GotFocus(); }); };
    Text1.onLostFocus = [this] { skipfailure([this] { Text1_LostFocus(); }); };
    Text3.onLostFocus = [this] { skipfailure([this] { Text3_LostFocus(); }); };
    designedstate();
}

// Puts back what the set-up routines change, because those hide controls and set just what differs
// for their operation. The table's order gives the tab indexes: Text1 gets 0 and Command1 gets 17.
void CADfrmCustomdialog1::designedstate() {
    struct Place {
        platform::Control& control;
        int left, top, width, height;
    };
    const Place places[] = {
        {Text1, 4200, 2160, 1095, 495},  {Text2, 4200, 2880, 1095, 495},   {Text3, 4200, 3600, 1095, 495},
        {Text4, 4200, 4320, 1095, 495},  {Text5, 4200, 5040, 1095, 495},   {cmdOkay, 4200, 120, 1095, 495},
        {cmdCancel, 4200, 840, 1095, 495}, {Label1, 120, 2160, 3975, 495}, {Label2, 120, 2880, 3975, 495},
        {Label3, 120, 3600, 3975, 495},  {Label4, 120, 4320, 3975, 495},   {Label5, 120, 5040, 3975, 495},
        {Option1, 2760, 120, 1215, 495}, {Option2, 2760, 840, 1215, 495},  {Label6, 120, 240, 2535, 495},
        {Label7, 120, 960, 2535, 615},   {Check1, 120, 1440, 5055, 495},   {Command1, 4200, 1560, 1095, 495},
    };
    // Set in ascending order, each designed index lands where it belongs.
    int index = 0;
    for (const Place& p : places) {
        p.control.Move(p.left, p.top, p.width, p.height);
        p.control.setVisible(true);
        p.control.setTabIndex(index++);
    }
    cmdOkay.setCaption("Okay");
    cmdCancel.setCaption("Cancel");
    Command1.setCaption("Browse Path");
    platform::TextBox* texts[] = {&Text1, &Text2, &Text3, &Text4, &Text5};
    platform::Label* labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7};
    for (platform::TextBox* t : texts) t->setText(t->name());
    for (platform::Label* l : labels) l->setCaption(l->name());
    Option1.setCaption("");
    Option2.setCaption("");
    Option1.setValue(false);
    Option2.setValue(false);
    Check1.setCaption("Check1");
    Check1.setValue(platform::vbUnchecked);
    setCaption("Form1");
    // The constants are client sizes, so the frame on both sides and the title bar are added to
    // get the outer size that Move takes.
    Move(left(), top(), clientwidth + 2 * framewidth(), clientheight + 2 * framewidth() + titleheight());
    operation = 0;
}

// The lambdas hold a plain pointer to the screen, which must therefore outlive the calls. With no
// screen loaded, unset functions stay empty, and performoperation tests for that before calling.
void CADfrmCustomdialog1::bindcalls() {
    detailing::CADfrmBarlst* screen = detailingscreen();
    if (!screen) return;
    GroupOperationCalls& c = calls;
    if (!c.insertfileatlinex)
        c.insertfileatlinex = [screen](const std::string& f, int32_t at, int32_t a, int32_t b, bool erase, bool ff) {
            screen->insertfileatlinex(f, at, a, b, erase, ff);
        };
    if (!c.deletearraylinesask)
        c.deletearraylinesask = [screen](int32_t a, int32_t b) { screen->deletearraylinesask(a, b); };
    if (!c.multiplydividelinesask)
        c.multiplydividelinesask = [screen](int32_t a, int32_t b, int16_t factor, bool mult) {
            screen->multiplydividelinesask(a, b, factor, mult);
        };
    if (!c.markprefixask)
        c.markprefixask = [screen](int32_t a, int32_t b, std::string& prefix, bool& add, bool right) {
            screen->markprefixask(a, b, prefix, add, right);
        };
    if (!c.copytofromfloppyask)
        c.copytofromfloppyask = [screen](std::string& path, bool tousb, bool drawing) {
            screen->copytofromfloppyask(path, tousb, drawing);
        };
    if (!c.SorTask)
        c.SorTask = [screen](int32_t a, int32_t b, std::string& chars, bool& add) { screen->SorTask(a, b, chars, add); };
    if (!c.detailingselectivetakeoff)
        c.detailingselectivetakeoff = [screen](const std::string& bar, const std::string& det, const std::string& sel,
                                               bool replace, bool all) {
            screen->detailingselectivetakeoff(bar, det, sel, replace, all);
        };
}

void CADfrmCustomdialog1::main(int16_t op) {
    // An earlier opening of this dialog leaves nothing behind.
    if (loaded()) Unload();
    // This must come before the operation number is stored, since it resets the number to 0.
    designedstate();
    operation = op;
    skipfailure([&] { Command1.setVisible(false); });
    switch (op) {
        case groupinsertfile: configureforinsertfile(op); break;
        case groupdeletelines: configurefordeletelines(); break;
        case groupmultdivide: configureformultdivide(); break;
        case groupmarkprefix: configureformarkprefix(); break;
        case groupcopytofrom:
            skipfailure([&] { Command1.setVisible(true); });
            configureforcopytofromfloppy();
            break;
        case groupffield: configureforSorT(); break;
        case groupselectivetakeoff: configurefordetailingselectivetakeoff(); break;
        default: break;
    }
    // The lowest visible edge decides the height, so this has to follow the set-up. For deleting
    // lines that is Text2 at 2880 + 495 = 3375, and the added 720 makes 4095.
    skipfailure([&] {
        int height = 0;
        for (const platform::Control* c : controls())
            if (c->visible()) height = std::max(height, c->top() + c->height() + 720);
        setHeight(height);
    });
    skipfailure([&] {
        if (!app::isformloaded("CADfrmbarlst")) return;
        const detailing::CADfrmBarlst* screen = detailingscreen();
        if (!screen) return;
        // Uses the height just set, so the order matters: the form lands 72 twips in from the
        // right and 1080 up from the bottom, measured by the screen form's size.
        Move(screen->width() - width() - 72, screen->height() - height() - 1080);
    });
    bindcalls();
    skipfailure([&] { Show(platform::vbModal); });
    if (loaded()) skipfailure([&] { Unload(); });
}

void CADfrmCustomdialog1::cmdOkay_Click() {
    if (operation == groupdeletelines || operation == groupmultdivide || operation == groupmarkprefix ||
        operation == groupffield) {
        bool valid = false;
        skipfailure([&] {
            const int16_t first = entrylinenumber(Text1.text());
            const int16_t last = entrylinenumber(Text2.text());
            valid = first >= 1 && last >= first;
        });
        if (!valid) {
            skipfailure([] { platform::msgbox("Invalid Line Numbers", platform::vbOKOnly, ""); });
            return;
        }
    }
    // The methods confirm, refuse and report for themselves; whatever they
    // do, the dialog closes.
    skipfailure([this] { performoperation(); });
    skipfailure([this] { Unload(); });
}

void CADfrmCustomdialog1::cmdCancel_Click() {
    skipfailure([this] { Unload(); });
}

void CADfrmCustomdialog1::Form_KeyPress(int& keyascii) {
    if (keyascii != platform::vbKeyReturn) return;
    keyascii = 0;
    skipfailure([this] {
        const platform::Control* active = activeControl();
        const int t = active ? active->tabIndex() : -1;
        const int last = static_cast<int>(controls().size()) - 1;
        // From the last index the step wraps to 0, and with no active control -1 + 1 also gives 0.
        // Just one candidate is looked at: if it is a label, an option button or hidden, the focus
        // stays where it is.
        const int next = t == last ? 0 : t + 1;
        for (platform::Control* c : controls()) {
            if (c->tabIndex() != next) continue;
            const std::string& name = c->name();
            if (name.rfind("Label", 0) != 0 && name.rfind("Opt", 0) != 0 && c->visible()) c->SetFocus();
            break;
        }
    });
}

void groupoperation(int16_t op) {
    auto dialog = std::make_unique<CADfrmCustomdialog1>();
    dialog->main(op);
}

}  // namespace tools
