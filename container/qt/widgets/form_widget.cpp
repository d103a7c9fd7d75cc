#include "container/qt/widgets/form_widget.h"

#include <QPointer>
#include <charconv>

#include "container/qt/widgets/control_widget.h"
#include "container/qt/services/picture.h"
#include "container/qt/widgets/pixels.h"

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

double FormWidget::twipsPerPixel() const { return 1440.0 / logicalDpiX(); }

QSizeF FormWidget::sizeInTwips() const
{
    double tpp = twipsPerPixel();
    return {width() * tpp, height() * tpp};
}

void FormWidget::resizeInTwips(const QSizeF& twips)
{
    double tpp = twipsPerPixel();
    resize(pixelsOf(twips.width(), tpp), pixelsOf(twips.height(), tpp));
}

ControlWidget* FormWidget::newControlWidget(const QString& name, QPointF leftTopTwips)
{
    auto* widget = new ControlWidget(this);
    widget->setObjectName(name);
    widget->setAmbient(userMode_, font_);
    widget->setTimeSource(time_);
    double tpp = twipsPerPixel();
    widget->move(pixelsOf(leftTopTwips.x(), tpp), pixelsOf(leftTopTwips.y(), tpp));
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

// The first value of the document's geometry that this form cannot show, as a message.
QString FormWidget::geometryFault(const doc::FormDocument& document) const
{
    const double tpp = twipsPerPixel();
    auto fault = [&](const QString& what, const char* field, host::Single twips) {
        char shortest[32];  // the Single as written in the document
        char* end = std::to_chars(shortest, shortest + sizeof shortest, twips).ptr;
        return QStringLiteral("%1: %2 of %3 twips is outside what a form can show (%4 to %5 twips)")
            .arg(what, QLatin1String(field), QLatin1String(shortest, end - shortest),
                 QString::number(-kMaxPixels * tpp, 'g', 9), QString::number(kMaxPixels * tpp, 'g', 9));
    };
    if (!fitsPixels(document.width, tpp)) return fault(QStringLiteral("the form"), "width", document.width);
    if (!fitsPixels(document.height, tpp)) return fault(QStringLiteral("the form"), "height", document.height);
    for (const doc::ControlEntry& entry : document.controls) {
        const struct {
            const char* field;
            host::Single twips;
        } fields[] = {{"left", entry.left}, {"top", entry.top}, {"width", entry.width}, {"height", entry.height}};
        for (const auto& [field, twips] : fields)
            if (!fitsPixels(twips, tpp))
                return fault(QStringLiteral("control '%1'").arg(QString::fromStdString(entry.name)), field, twips);
    }
    return {};
}

bool FormWidget::load(rt::Loader& loader, const doc::FormDocument& document, QString* error)
{
    if (QString fault = geometryFault(document); !fault.isEmpty()) {
        if (error) *error = fault;
        return false;
    }
    clear();
    name_ = QString::fromStdString(document.name);
    setCaption(QString::fromStdString(document.caption));
    font_ = document.font;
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

bool FormWidget::loadFile(rt::Loader& loader, const QString& path, QString* error)
{
    doc::FormDocument document;
    std::string why;
    if (!doc::load(path.toStdString(), decodePicture, document, why)) {
        if (error) *error = QString::fromStdString(why);
        return false;
    }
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
    for (ControlWidget* widget : controls())
        if (widget->objectName().compare(name, Qt::CaseInsensitive) == 0) return widget;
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

}  // namespace qthost
