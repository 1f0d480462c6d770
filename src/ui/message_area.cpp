#include "ui/message_area.h"

#include <memory>

#include "common/message_log.h"
#include "ui/control_table.h"

namespace {

class MessageArea : public MessageAreaOutlet {
public:
    explicit MessageArea(gui::Window& w) : w_(w) {}

    // Only the two lines are painted again, when the UI thread next handles
    // its events: the blocking calls handle them between their waits, and
    // the message log shows at most once a frame, so painting at once
    // would show nothing sooner.
    void ShowMessageLines(std::string_view upper, std::string_view lower) override {
        w_.SetText(kKeyMessageLine2, lower);
        w_.SetText(kKeyMessageLine1, upper);
        w_.InvalidateControl(kKeyMessageLine2);
        w_.InvalidateControl(kKeyMessageLine1);
    }

private:
    gui::Window& w_;
};

std::unique_ptr<MessageArea> g_area;

}  // namespace

void AttachMessageArea(gui::Window* w) {
    SetMessageAreaOutlet(nullptr);
    g_area = w ? std::make_unique<MessageArea>(*w) : nullptr;
    SetMessageAreaOutlet(g_area.get());
}
