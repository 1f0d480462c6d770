/*
 * Fills and runs the modal dialog DLG_ABOUT. ShowAbout hands TW_AboutMsgProc to the platform; the
 * Init message leads to OnInit, which sets the texts and installs the paint routine, and an OK or
 * Cancel command ends the dialog with the number ShowAbout returns. The picture is drawn once into
 * a pixmap, and each repaint only copies from it the part that fits the frame.
 */
#include "ui/about_box.h"

#include <algorithm>
#include <memory>

#include "common/version.h"
#include "platform/gui/codes.h"
#include "platform/gui/platform.h"
#include "resources/tarnwick_art.h"
#include "common/help.h"
#include "ui/system_description.h"

namespace {

enum : int {
    kIdMemory = 914,
    kIdCoprocessor = 916,
    kIdDiskSpace = 918,
    kIdSystem = 919,
    kIdBanner = 920,
    kIdVersion = 921,
    kIdPicture = 951,
};

constexpr int kPictureSize = 96;

// Centred in each direction; where the frame is smaller, the picture loses
// the same amount on both sides.
void PlaceAxis(int frame, int picture, int& dest, int& source, int& length) {
    // With a picture of 96, a frame of 60 gives length 60, source 18 and dest 0, while a frame of
    // 120 gives length 96, dest 12 and source 0.
    length = std::min(frame, picture);
    dest = frame > picture ? (frame - picture) / 2 : 0;
    source = picture > frame ? (picture - frame) / 2 : 0;
}

void PaintPicture(const std::shared_ptr<const gui::Pixmap>& art, gui::Painter& painter, gui::Size frame) {
    int x, y;
    gui::Rect source;
    PlaceAxis(frame.width, art->width, x, source.x, source.width);
    PlaceAxis(frame.height, art->height, y, source.y, source.height);
    if (source.width > 0 && source.height > 0) painter.Image(x, y, *art, source);
}

void OnInit(gui::Dialog& dlg) {
    CenterOnMainWindow(dlg);
    auto art = std::make_shared<const gui::Pixmap>(DrawTarnwickArt(kPictureSize));
    // The lambda holds a shared reference, so the pixmap outlives OnInit for as long as the paint
    // routine is kept.
    dlg.SetPaintProc(kIdPicture, [art](gui::Painter& p, gui::Size size) { PaintPicture(art, p, size); });
    dlg.SetText(kIdBanner, kBannerLine);
    dlg.SetText(kIdVersion, std::string("Version ") + kVersionNumber);
    dlg.SetText(kIdSystem, DescribeSystem(ReadSystemFacts()));
    dlg.SetText(kIdCoprocessor, "Present");
    dlg.SetText(kIdMemory, DescribeMemory());
    dlg.SetText(kIdDiskSpace, DescribeDiskSpace());
}

}  // namespace

int ShowAbout(gui::Window*) { return gui::GetPlatform().RunModal("DLG_ABOUT", TW_AboutMsgProc, nullptr); }

bool TW_AboutMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg) {
    switch (msg.kind) {
    case gui::DialogMsg::Init: OnInit(dlg); return true;
    case gui::DialogMsg::Key:
        if (msg.key != gui::kKeyF1 && msg.key != gui::kKeyF2) return false;
        ShowHelp(380);
        return true;
    case gui::DialogMsg::Command:
        if (msg.id == gui::kIdOk || msg.id == gui::kIdCancel) {
            dlg.End(msg.id == gui::kIdOk ? 1 : 0);
            return true;
        }
        return false;
    default: return false;
    }
}
