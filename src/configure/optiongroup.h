#pragma once
// An array of option buttons as the configuration dialog's handlers see it: each option has a caption,
// a visible and an enabled state and a red (custom) mark; at most one option is selected, and none may
// be. Selecting an option from code behaves as a click: the group's handler runs at once, nested in
// the caller, but only when the option was not selected before. Deselecting runs nothing.

#include <QString>

#include <functional>
#include <vector>

namespace dorvik::configure {

struct OptionState {
    QString caption;
    bool visible = true;
    bool enabled = true;
    bool red = false;
};

class OptionGroup {
public:
    using Handler = std::function<void(int index)>;

    explicit OptionGroup(int count = 0) : options_(size_t(count)) {}
    void setHandler(Handler handler) { handler_ = std::move(handler); }

    int size() const { return int(options_.size()); }
    OptionState& option(int index) { return options_.at(size_t(index)); }
    const OptionState& option(int index) const { return options_.at(size_t(index)); }
    OptionState& operator[](int index) { return option(index); }
    const OptionState& operator[](int index) const { return option(index); }

    // The selected option's index, -1 when none is.
    int selected() const { return selected_; }
    bool isSelected(int index) const { return selected_ == index; }

    // Selects `index` and runs the handler for it when it was not selected before. An index outside
    // the group selects nothing and runs nothing.
    void select(int index)
    {
        if (index < 0 || index >= size() || selected_ == index)
            return;
        selected_ = index;
        if (handler_)
            handler_(index);
    }
    // Selects `index` and makes sure its handler runs once: through the selection when it was not
    // selected, directly otherwise.
    void selectAndRun(int index)
    {
        if (index < 0 || index >= size())
            return;
        if (selected_ == index) {
            if (handler_)
                handler_(index);
        } else {
            select(index);
        }
    }
    void deselect() { selected_ = -1; }
    void deselect(int index)
    {
        if (selected_ == index)
            selected_ = -1;
    }

private:
    std::vector<OptionState> options_;
    int selected_ = -1;
    Handler handler_;
};

} // namespace dorvik::configure
