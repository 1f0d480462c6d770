#include "ui/message_area.h"

#include <memory>

#include "common/message_log.h"
#include "ui/control_table.h"

namespace {

class MessageArea : public MessageAreaOutlet {
public:
    explicit MessageArea(gui::Window& w) : w_(w) {}

    // The two lines are repainted at once: most messages arrive inside long
    // blocking calls whose event pumping would get to a deferred paint too
    // late. Only they are: repainting the whole window for each message
    // would cost more than many a command.
    void ShowMessageLines(std::string_view upper, std::string_view lower) override {
        w_.SetText(kKeyMessageLine2, lower);
        w_.SetText(kKeyMessageLine1, upper);
        w_.UpdateControl(kKeyMessageLine2);
        w_.UpdateControl(kKeyMessageLine1);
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
