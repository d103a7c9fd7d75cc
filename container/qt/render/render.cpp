/*
 * Turns controls and forms into pictures. renderImage() paints a widget into an image that
 * writePng() encodes; sceneOf() gathers what a control shows for svg::write(), and formSvg() nests
 * each control's SVG document inside one for the form. Files are written by writeText(), which
 * writePng() uses too.
 */
#include "container/qt/render/render.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <cmath>

#include "container/qt/services/constituents.h"
#include "container/qt/widgets/control_widget.h"
#include "container/qt/widgets/form_widget.h"
#include "runtime/atomic_file.h"

namespace qthost {

QImage renderImage(QWidget& widget, qreal devicePixelRatio)
{
    // The image is sized in device pixels: a 200 by 100 widget at ratio 2 gives 400 by 200.
    // Setting the ratio on the image lets the widget go on painting in logical pixels.
    QImage image(widget.size() * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    // A new QImage holds uninitialised pixels, so it must be filled before the widget paints over
    // it.
    image.fill(widget.palette().color(QPalette::Window));
    widget.render(&image);
    return image;
}

bool writePng(const QImage& image, const QString& path, QString* error)
{
    // Encoding goes to memory first, so a failure there leaves the file at path untouched.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, writer.errorString());
        return false;
    }
    return writeText(std::string_view(png.constData(), static_cast<std::size_t>(png.size())), path, error);
}

svg::Scene sceneOf(const ControlWidget& control)
{
    svg::Scene scene;
    QSizeF size = control.sizeInTwips();
    scene.width = static_cast<host::Single>(size.width());
    scene.height = static_cast<host::Single>(size.height());
    scene.ops = control.displayList();
    if (control.control()) {
        // Before the first Cls the surface shows its back colour.
        scene.backColor = host::system_color::ButtonFace;
        // A leading Clear brings its own back colour, which replaces ButtonFace.
        if (!scene.ops.empty())
            if (auto clear = std::get_if<display::Clear>(&scene.ops.front())) scene.backColor = clear->backColor;
    }
    for (const QtLine* line : control.lines())
        scene.lines.push_back({line->x1(), line->y1(), line->x2(), line->y2(), line->visible(), line->color()});
    for (const QtLabel* label : control.labels())
        scene.labels.push_back({label->caption(), label->visible(), label->left(), label->top(),
                                label->width(), label->height(), label->backColor(),
                                label->foreColor(), label->backStyle(), label->font()->attributes()});
    return scene;
}

std::string controlSvg(const ControlWidget& control) { return svg::write(sceneOf(control)); }

namespace {

std::string number(double value)
{
    // SVG has no notation for infinity or NaN, so these become 0.
    if (!std::isfinite(value)) value = 0;
    return QString::number(value, 'g', 9).toStdString();
}

// Replaces the value of attribute name inside the first tag of text that opens with tag.
void setRootAttribute(std::string& text, std::size_t tagStart, const std::string& name,
                      const std::string& value)
{
    std::size_t tagEnd = text.find('>', tagStart);
    // The leading space keeps "width" from matching the end of a longer name such as
    // "stroke-width".
    std::string key = " " + name + "=\"";
    std::size_t at = text.find(key, tagStart);
    // A match beyond the tag's end belongs to a child element, so the root lacks the attribute and
    // gets it inserted. The 4 is the length of "<svg", which must be what stands at tagStart.
    if (at == std::string::npos || at > tagEnd) {
        text.insert(tagStart + 4, key + value + "\"");
        return;
    }
    std::size_t valueStart = at + key.size();
    std::size_t valueEnd = text.find('"', valueStart);
    text.replace(valueStart, valueEnd - valueStart, value);
}

}  // namespace

std::string formSvg(const FormWidget& form)
{
    QSizeF size = form.sizeInTwips();
    QColor back = form.palette().color(QPalette::Window);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
    // Width and height are in pixels but the viewBox is in twips, so everything inside is placed
    // in twips. At 15 twips per pixel, a form 200 pixels wide has a viewBox about 3000 wide.
    out += " width=\"" + number(form.width()) + "\" height=\"" + number(form.height()) + "\"";
    out += " viewBox=\"0 0 " + number(size.width()) + " " + number(size.height()) + "\">\n";
    out += "<rect x=\"0\" y=\"0\" width=\"" + number(size.width()) + "\" height=\"" +
           number(size.height()) + "\" fill=\"" + back.name().toStdString() + "\"/>\n";
    double tpp = form.twipsPerPixel();
    for (const ControlWidget* control : form.controls()) {
        std::string inner = controlSvg(*control);
        // XML allows a declaration only at the very start of a document, so it is cut from the
        // nested one, line break included.
        if (inner.rfind("<?xml", 0) == 0) inner.erase(0, inner.find('\n') + 1);
        std::size_t root = inner.find("<svg");
        if (root == std::string::npos) continue;
        QSizeF twips = control->sizeInTwips();
        setRootAttribute(inner, root, "width", number(twips.width()));
        setRootAttribute(inner, root, "height", number(twips.height()));
        // x() and y() are pixels within the form: at 15 twips per pixel, x = 20 becomes 300.
        setRootAttribute(inner, root, "x", number(control->x() * tpp));
        setRootAttribute(inner, root, "y", number(control->y() * tpp));
        out += inner;
    }
    out += "</svg>\n";
    return out;
}

bool writeText(std::string_view text, const QString& path, QString* error)
{
    std::string why;
    // The path is converted to the file system's own encoding, and the reason for a failure comes
    // back in the local 8-bit one.
    if (rt::replaceFile(QFile::encodeName(path).toStdString(), text, why)) return true;
    if (error) *error = QString::fromLocal8Bit(why.data(), static_cast<qsizetype>(why.size()));
    return false;
}

}  // namespace qthost
