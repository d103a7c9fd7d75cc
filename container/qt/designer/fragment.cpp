/*
 * Carries control entries over the clipboard as the text of a form document. Writing wraps the
 * entries in such a document and serializes it; reading parses the bytes and keeps just the
 * controls, so the wrapper's name is dropped.
 */
#include "container/qt/designer/fragment.h"

#include "container/qt/services/picture.h"

namespace qthost {

std::unique_ptr<QMimeData> fragmentMimeData(const std::vector<doc::ControlEntry>& entries,
                                            QString* error)
{
    doc::FormDocument fragment;
    fragment.name = "Fragment";
    fragment.controls = entries;
    std::string text, why;
    if (!doc::serialize(fragment, text, why)) {
        if (error) *error = QString::fromStdString(why);
        return nullptr;
    }
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kFragmentMimeType), QByteArray::fromStdString(text));
    return data;
}

bool hasFragment(const QMimeData* data)
{
    // Null data counts as holding no fragment.
    return data && data->hasFormat(QString::fromLatin1(kFragmentMimeType));
}

bool readFragment(const QMimeData& data, std::vector<doc::ControlEntry>& entries, QString* error)
{
    QByteArray bytes = data.data(QString::fromLatin1(kFragmentMimeType));
    doc::FormDocument fragment;
    std::string why;
    // The view only borrows the bytes, so the array must outlive the parse.
    if (!doc::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                    "the clipboard", decodePicture, fragment, why)) {
        if (error) *error = QString::fromStdString(why);
        return false;
    }
    // Replaces what the caller had, and only after the whole text was parsed.
    entries = std::move(fragment.controls);
    return true;
}

}  // namespace qthost
