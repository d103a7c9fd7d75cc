#include "container/qt/widgets/form_widget.h"

#include <QPointer>

#include "container/qt/widgets/control_widget.h"
#include "container/qt/services/picture.h"
#include "container/qt/services/twips.h"
#include "host/ascii.h"

namespace qthost {

FormWidget::FormWidget(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

FormWidget::~FormWidget() { clear(); }

void FormWidget::setCaption(const QString& caption)
{
    caption_ = caption;
    setWindowTitle(caption);
}

double FormWidget::twipsPerPixel() const { return qthost::twipsPerPixel(*this); }
QSizeF FormWidget::sizeInTwips() const { return qthost::sizeInTwips(*this); }
void FormWidget::resizeInTwips(const QSizeF& twips) { resize(toPixels(twips, twipsPerPixel())); }

ControlWidget* FormWidget::newControlWidget(const QString& name, QPointF leftTopTwips)
{
    auto* widget = new ControlWidget(this);
    widget->setObjectName(name);
    widget->setAmbient(userMode_, font_);
    widget->setTimeSource(time_);
    widget->setTimeReference(timeReference());
    widget->move(toPixels(leftTopTwips, twipsPerPixel()));
    return widget;
}

ControlWidget* FormWidget::addControl(rt::Loader& loader, const QString& progIdOrClsid,
                                      const QString& name, QPointF leftTopTwips, QString* error)
{
    if (control(name)) {
        if (error) *error = QStringLiteral("the form already has a control named '%1'").arg(name);
        return nullptr;
    }
    QPointer<ControlWidget> widget = newControlWidget(name, leftTopTwips);
    QString why;
    if (!widget->create(loader, progIdOrClsid, &why)) {
        if (error) *error = QStringLiteral("control '%1' (%2): %3").arg(name, progIdOrClsid, why);
        delete widget.data();
        return nullptr;
    }
    if (widget && isVisible()) widget->show();
    return widget;
}

bool FormWidget::load(rt::Loader& loader, const doc::FormDocument& document, QString* error)
{
    clear();
    name_ = QString::fromStdString(document.name);
    setCaption(QString::fromStdString(document.caption));
    font_ = document.font;
    timeReference_ = document.timeReference;
    if (document.width > 0 && document.height > 0)
        resizeInTwips(QSizeF(document.width, document.height));
    for (const doc::ControlEntry& entry : document.controls) {
        QPointer<ControlWidget> widget =
            newControlWidget(QString::fromStdString(entry.name), QPointF(entry.left, entry.top));
        if (!widget->load(loader, entry, error)) {
            delete widget.data();
            return false;
        }
        if (widget && isVisible()) widget->show();
    }
    return true;
}

bool FormWidget::loadFile(rt::Loader& loader, const QString& path, QString* error,
                          std::optional<TimeReference> timeReference)
{
    doc::FormDocument document;
    std::string why;
    if (!doc::load(path.toStdString(), decodePicture, document, why)) {
        if (error) *error = QString::fromStdString(why);
        return false;
    }
    if (timeReference) document.timeReference = timeReference;
    return load(loader, document, error);
}

bool FormWidget::toDocument(doc::FormDocument& document, QString* error)
{
    doc::FormDocument out;
    out.name = name_.toStdString();
    out.caption = caption_.toStdString();
    QSizeF size = sizeInTwips();
    out.width = static_cast<host::Single>(size.width());
    out.height = static_cast<host::Single>(size.height());
    out.font = font_;
    out.timeReference = timeReference_;
    for (ControlWidget* widget : controls()) {
        doc::ControlEntry entry;
        entry.name = widget->objectName().toStdString();
        if (!widget->save(entry, error)) return false;
        out.controls.push_back(std::move(entry));
    }
    document = std::move(out);
    return true;
}

bool FormWidget::saveFile(const QString& path, QString* error)
{
    doc::FormDocument document;
    if (!toDocument(document, error)) return false;
    std::string why;
    if (!doc::save(path.toStdString(), document, why)) {
        if (error) *error = QString::fromStdString(why);
        return false;
    }
    return true;
}

ControlWidget* FormWidget::control(const QString& name) const
{
    auto view = [](const QString& text) {
        return std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
    };
    for (ControlWidget* widget : controls())
        if (host::equalsIgnoringAsciiCase(view(widget->objectName()), view(name))) return widget;
    return nullptr;
}

QList<ControlWidget*> FormWidget::controls() const
{
    return findChildren<ControlWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

void FormWidget::clear()
{
    for (ControlWidget* widget : controls()) delete widget;
}

void FormWidget::setUserMode(bool runMode)
{
    userMode_ = runMode;
    for (ControlWidget* widget : controls()) widget->setAmbient(userMode_, font_);
}

void FormWidget::setFormFont(const host::Font::Attributes& font)
{
    font_ = font;
    for (ControlWidget* widget : controls()) widget->setAmbient(userMode_, font_);
}

void FormWidget::setTimeSource(std::shared_ptr<host::TimeSource> time)
{
    time_ = std::move(time);
    for (ControlWidget* widget : controls()) widget->setTimeSource(time_);
}

void FormWidget::setTimeReference(TimeReference reference)
{
    timeReference_ = reference;
    for (ControlWidget* widget : controls()) widget->setTimeReference(reference);
}

}  // namespace qthost
