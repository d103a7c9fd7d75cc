/*
 * Converts between picture files, encoded bytes and QImage. loadPicture() lets Qt read the file
 * itself, while readPicture() fetches a bounded number of bytes and passes them to
 * decodePicture(), which accepts PNG alone. Success in each gives a QtPicture, failure a null
 * reference. imageOf() goes the other way, from a host picture to an image that can be painted.
 */
#include "container/qt/services/picture.h"

#include <QBuffer>
#include <QImageReader>
#include <cstdint>

#include "container/document/limits.h"
#include "container/document/png_check.h"

#include "container/document/limits.h"
#include "runtime/read_file.h"

namespace qthost {

std::vector<unsigned char> QtPicture::encodedPng() const
{
    // The buffer writes into bytes through a pointer, so bytes is declared first and outlives it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image_.save(&buffer, "PNG")) return {};
    return {bytes.begin(), bytes.end()};
}

host::PictureRef loadPicture(const QString& path, std::string& error)
{
    QImageReader reader(path);
    const QSize size = reader.size();  // from the file's header, before any pixel
    // Both sides are widened before multiplying: 65536 x 65536 would wrap to 0 in 32 bits and pass
    // the limit.
    if (size.isValid() && std::uint64_t(size.width()) * std::uint64_t(size.height()) > doc::limits::kPicturePixels) {
        error = path.toStdString() + ": the picture is " + std::to_string(size.width()) + "x" +
                std::to_string(size.height()) + ", more than the limit of " +
                std::to_string(doc::limits::kPicturePixels) + " pixels of a form's pictures";
        return nullptr;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        error = path.toStdString() + ": " + reader.errorString().toStdString();
        return nullptr;
    }
    return std::make_shared<QtPicture>(std::move(image));
}

host::PictureRef readPicture(const QString& path, std::string& error)
{
    // A document keeps a picture as base64 text of at most kPictureText characters.
    constexpr std::size_t kMaxBytes = doc::limits::kPictureText / 4 * 3;
    std::string bytes, why;
    // Four base64 characters carry three bytes, so a text limit of 400 characters would allow 300
    // bytes here.
    if (rt::readFile(path.toStdString(), kMaxBytes, bytes, why) != rt::ReadResult::Ok) {
        error = why;
        return nullptr;
    }
    auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    host::PictureRef picture = decodePicture({data, bytes.size()}, why);
    // decodePicture() sees only bytes, so the path is added to its message here.
    if (!picture) error = path.toStdString() + ": " + why;
    return picture;
}

host::PictureRef decodePicture(std::span<const unsigned char> bytes, std::string& error)
{
    // The bytes of a document's picture, which doc::checkPng has found a complete, valid PNG
    // within the budget; only Qt's PNG reader sees them.
    std::optional<doc::PngSize> size = doc::checkPng(bytes, doc::limits::kPicturePixels, error);
    if (!size) return nullptr;
    QImage image;
    // The decoded size must equal the one checkPng reported, since that is the size the pixel
    // limit was applied to.
    if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "PNG") ||
        std::uint64_t(image.width()) != size->width || std::uint64_t(image.height()) != size->height) {
        error = "Qt cannot decode the PNG";
        return nullptr;
    }
    return std::make_shared<QtPicture>(std::move(image));
}

QImage imageOf(const host::Picture& picture)
{
    // A QtPicture's image is returned as a cheap, implicitly shared copy; another kind of picture
    // is encoded and decoded again on each call, and stays a null image if decoding fails.
    if (auto own = dynamic_cast<const QtPicture*>(&picture)) return own->image();
    std::vector<unsigned char> png = picture.encodedPng();
    QImage image;
    image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG");
    return image;
}

}  // namespace qthost
