// The zone menu form and its table of 25 whole-hour zones. The offset a row sets is always
// its index - 12; the captions are shown exactly as they are written here.

#include "clock/menulook.h"

#include <array>
#include <string_view>

#include "host/convert.h"
#include "host/variant.h"
#include "runtime/client.h"
#include "runtime/server.h"

namespace varnolt {

using host::check;

namespace {

constexpr std::string_view kThreadSlot = "Delvaro.Menulook";

// The GMTTime items, in index order.
constexpr std::array<std::u16string_view, 25> kGMTTime{
    u"[GMT -12] Eniwetok",
    u"[GMT -11] Samoa",
    u"[GMT -10] Hawaii",
    u"[GMT -09] Alaska",
    u"[GMT -08] Pacific Time (US e Canada)",
    u"[GMT -07] Indiana",
    u"[GMT -06] Atlantic Time Canada",
    u"[GMT -05] Caracas",
    u"[GMT -04] Brasilia",
    u"[GMT -03] Buenos Aires",
    u"[GMT -02] Mid Atlantic",
    u"[GMT -01] Azzorre",
    u"[GMT 00] Greenwich",
    u"[GMT +01] Roma",
    u"[GMT +02] Atene",
    u"[GMT +03] Baghdad",
    u"[GMT +04] Abu Dhabi",
    u"[GMT +05] Islamabad",
    u"[GMT +06] Colombo",
    u"[GMT +07] Bangkok",
    u"[GMT +08] Hong Kong",
    u"[GMT +09] Tokyo",
    u"[GMT +10] Melbourne",
    u"[GMT +11] New Caledonia",
    u"[GMT +12] Aukland",
};

}  // namespace

std::shared_ptr<Menulook> Menulook::ofThisThread(rt::Context& context)
{
    std::shared_ptr<void>& slot = rt::threadSlot(kThreadSlot);
    if (!slot) {
        auto form = std::make_shared<Menulook>();
        check(context.createMenu(form->ZoneFuso_));
        for (std::u16string_view caption : kGMTTime) check(form->ZoneFuso_->addItem(host::String(caption)));
        slot = form;
    }
    return std::static_pointer_cast<Menulook>(slot);
}

void Menulook::ClockRef(rt::Dispatch& clock) { target_ = rt::Ref<rt::Dispatch>(&clock); }

void Menulook::PopupZoneFuso()
{
    check(ZoneFuso_->popup([this](host::Integer index) {
        try {
            GMTTime_Click(index);
            return host::Status::Ok;
        } catch (const host::Failure& failure) {
            return failure.status();
        }
    }));
}

void Menulook::GMTTime_Click(host::Integer index)
{
    if (index < 0) return;
    // The clock whose click opened this menu, kept for both writes even if another click
    // runs while the first write yields.
    rt::Ref<rt::Dispatch> clock = target_;
    if (!clock) throw host::Failure(host::Status::Unexpected);
    host::Integer offset = host::subInteger(index, 12);
    check(rt::put(*clock, u"FusoOrario", host::Variant(offset)));
    host::String caption;
    check(ZoneFuso_->itemCaption(index, caption));
    check(rt::put(*clock, u"ZonaFusoOrario", host::Variant(std::move(caption))));
}

}  // namespace varnolt
