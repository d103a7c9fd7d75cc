#pragma once
// Picture objects of the Qt host: a decoded QImage behind host::Picture.

#include <QImage>
#include <QString>
#include <memory>
#include <span>
#include <string>

#include "host/objects.h"

namespace qthost {

class QtPicture final : public host::Picture {
public:
    explicit QtPicture(QImage image) : image_(std::move(image)) {}

    int widthPixels() const override { return image_.width(); }
    int heightPixels() const override { return image_.height(); }
    // The image as PNG, which documents embed; empty only if Qt cannot encode it.
    std::vector<unsigned char> encodedPng() const override;

    const QImage& image() const { return image_; }

private:
    QImage image_;
};

// The picture in a file of any format Qt reads (PNG, JPEG, BMP ...) within the budget of a
// form's pictures, or null with error naming the file and the fault. A document keeps it as
// PNG.
host::PictureRef loadPicture(const QString& path, std::string& error);
// The same through the runtime's bounded reader (rt::readFile), as a user's file is read: a
// FIFO, a device or a folder is refused at once, and a file larger than a form document
// holds as a picture is refused before it is read.
host::PictureRef readPicture(const QString& path, std::string& error);

// The picture in PNG bytes that doc::checkPng accepts, decoded by Qt; null with error set
// for anything else (a JPEG or GIF too). Its signature fits doc::PictureDecoder, so form
// documents decode their pictures with it.
host::PictureRef decodePicture(std::span<const unsigned char> bytes, std::string& error);

// The image to paint for a host picture: its own for a QtPicture, otherwise decoded from
// its PNG (a picture another host made). Null image when there is nothing to show.
QImage imageOf(const host::Picture& picture);

}  // namespace qthost
