/*
 * Reads images from files or encoded bytes into QtPicture objects and gets a QImage back out of
 * any host::Picture, with PNG as the form shared with other implementations.
 */
#include "container/qt/services/picture.h"

#include <QBuffer>
#include <QImageReader>

namespace qthost {

std::vector<unsigned char> QtPicture::encodedPng() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image_.save(&buffer, "PNG")) return {};
    return {bytes.begin(), bytes.end()};
}

host::PictureRef loadPicture(const QString& path, std::string& error)
{
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) {
        error = path.toStdString() + ": " + reader.errorString().toStdString();
        return nullptr;
    }
    return std::make_shared<QtPicture>(std::move(image));
}

host::PictureRef decodePicture(std::span<const unsigned char> bytes, std::string& error)
{
    QImage image;
    if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) {
        error = "the picture data is no image Qt can read";
        return nullptr;
    }
    return std::make_shared<QtPicture>(std::move(image));
}

QImage imageOf(const host::Picture& picture)
{
    // A QtPicture hands over its image directly, without encoding to PNG and decoding again.
    if (auto own = dynamic_cast<const QtPicture*>(&picture)) return own->image();
    std::vector<unsigned char> png = picture.encodedPng();
    QImage image;
    // Data that does not decode, empty data included, leaves image null, and that is what the
    // caller gets.
    image.loadFromData(png.data(), static_cast<int>(png.size()));
    return image;
}

}  // namespace qthost
