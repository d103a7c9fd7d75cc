#pragma once
// The ambient properties a form gives each control on it: whether the form designs or runs
// (UserMode) and the form's font.

#include "host/objects.h"
#include "host/site.h"

namespace siting {

class FormAmbient final : public host::Ambient {
public:
    FormAmbient(bool runMode, host::Font::Attributes font) : runMode_(runMode), font_(std::move(font)) {}

    void setRunMode(bool runMode) { runMode_ = runMode; }
    bool runMode() const { return runMode_; }
    // From now on reading UserMode fails with status, as it may before a control is sited
    // or once its form is gone; Ok makes it answer again.
    void setUserModeStatus(host::Status status) { userModeStatus_ = status; }
    void setFont(host::Font::Attributes font) { font_ = std::move(font); }
    const host::Font::Attributes& fontAttributes() const { return font_; }

    // host::Ambient
    host::Status userMode(bool& runMode) const override;
    // A new object with the form's attributes at each call: a control that changes the
    // font it was given does not change the form's.
    host::FontRef font() const override { return std::make_shared<host::Font>(font_); }

private:
    bool runMode_;
    host::Status userModeStatus_ = host::Status::Ok;
    host::Font::Attributes font_;
};

}  // namespace siting
