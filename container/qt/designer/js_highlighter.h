#pragma once
// The colours of the code editor: JavaScript's keywords, the names the form's code is given
// (Form, the timers), numbers, texts and comments, block comments across lines included.

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <vector>

namespace qthost {

class JsHighlighter final : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit JsHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    struct Rule {
        QRegularExpression pattern;
        QTextCharFormat format;
    };
    std::vector<Rule> rules_;
    QTextCharFormat comment_;
};

}  // namespace qthost
