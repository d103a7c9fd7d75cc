#pragma once
// Font and picture objects: host objects held by reference (std::shared_ptr), so every
// holder sees a change that any other holder makes.

#include <functional>
#include <memory>
#include <vector>

#include "host/export.h"
#include "host/types.h"

namespace host {

enum class ObjectKind { Font, Picture, Other };

class Object {
public:
    virtual ~Object() = default;
    virtual ObjectKind kind() const = 0;
};

// A font by its attributes. Setters notify every listener, so a label that shows this
// font redraws when someone else changes it.
class Font final : public Object {
public:
    struct Attributes {
        String name = u"MS Sans Serif";
        Single size = 8.25f;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikethrough = false;
        friend bool operator==(const Attributes&, const Attributes&) = default;
    };

    Font() = default;
    explicit Font(Attributes attributes) : attributes_(std::move(attributes)) {}
    static std::shared_ptr<Font> make(String name, Single size, bool bold = false)
    {
        return std::make_shared<Font>(Attributes{std::move(name), size, bold});
    }

    ObjectKind kind() const override { return ObjectKind::Font; }

    const Attributes& attributes() const { return attributes_; }
    const String& name() const { return attributes_.name; }
    Single size() const { return attributes_.size; }
    bool bold() const { return attributes_.bold; }
    bool italic() const { return attributes_.italic; }
    bool underline() const { return attributes_.underline; }
    bool strikethrough() const { return attributes_.strikethrough; }

    void setName(String name) { change(attributes_.name, std::move(name)); }
    void setSize(Single size) { change(attributes_.size, size); }
    void setBold(bool bold) { change(attributes_.bold, bold); }
    void setItalic(bool italic) { change(attributes_.italic, italic); }
    void setUnderline(bool underline) { change(attributes_.underline, underline); }
    void setStrikethrough(bool strike) { change(attributes_.strikethrough, strike); }
    void setAttributes(Attributes attributes) { change(attributes_, std::move(attributes)); }

    using Listener = std::function<void()>;
    // Returns a token for removeListener.
    CTL_RT_EXPORT int addListener(Listener listener);
    CTL_RT_EXPORT void removeListener(int token);

private:
    template <typename T>
    void change(T& field, T value)
    {
        if (field == value) return;
        field = std::move(value);
        notify();
    }
    CTL_RT_EXPORT void notify();

    Attributes attributes_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextToken_ = 1;
};

// A picture. Hosts subclass it with their decoded image; encoded() gives the PNG bytes
// that documents embed.
class Picture : public Object {
public:
    ObjectKind kind() const override { return ObjectKind::Picture; }
    virtual int widthPixels() const = 0;
    virtual int heightPixels() const = 0;
    virtual std::vector<unsigned char> encodedPng() const = 0;
};

using FontRef = std::shared_ptr<Font>;
using PictureRef = std::shared_ptr<Picture>;
using ObjectRef = std::shared_ptr<Object>;

}  // namespace host
