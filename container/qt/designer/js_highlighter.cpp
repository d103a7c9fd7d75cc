/*
 * Colours the code one text block at a time. Each rule paints its matches over those of the rules
 * before it, and block comments are painted last, over everything. The block state carries an open
 * comment from one block to the next, so a block's colours depend on the text above it.
 */
#include "container/qt/designer/js_highlighter.h"

namespace qthost {

namespace {

QTextCharFormat charFormat(const QColor& color, bool bold = false, bool italic = false)
{
    QTextCharFormat result;
    result.setForeground(color);
    if (bold) result.setFontWeight(QFont::Bold);
    result.setFontItalic(italic);
    return result;
}

}  // namespace

JsHighlighter::JsHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
    // The \b at both ends keeps to whole words, so "do" is not coloured inside "document".
    const QString keywords = QStringLiteral(
        "\\b(?:break|case|catch|class|const|continue|debugger|default|delete|do|else|false|finally|for|"
        "function|if|in|instanceof|let|new|null|return|switch|this|throw|true|try|typeof|undefined|var|"
        "void|while|with)\\b");
    // In the order they apply: a later rule paints over an earlier one.
    rules_ = {
        {QRegularExpression(QStringLiteral("\\b(?:Form|setTimeout|setInterval|clearTimeout|clearInterval)\\b")),
         charFormat(QColor(0x80, 0x30, 0x80), true)},
        {QRegularExpression(keywords), charFormat(QColor(0x00, 0x00, 0xA0), true)},
        {QRegularExpression(QStringLiteral("\\b\\d+(?:\\.\\d*)?(?:[eE][-+]?\\d+)?\\b")), charFormat(QColor(0xA0, 0x50, 0x00))},
        {QRegularExpression(QStringLiteral("\"(?:[^\"\\\\]|\\\\.)*\"|'(?:[^'\\\\]|\\\\.)*'|`(?:[^`\\\\]|\\\\.)*`")),
         charFormat(QColor(0x00, 0x80, 0x00))},
        {QRegularExpression(QStringLiteral("//[^\\n]*")), charFormat(QColor(0x70, 0x70, 0x70), false, true)},
    };
    comment_ = charFormat(QColor(0x70, 0x70, 0x70), false, true);
}

void JsHighlighter::highlightBlock(const QString& text)
{
    for (const Rule& rule : rules_)
        for (auto it = rule.pattern.globalMatch(text); it.hasNext();) {
            QRegularExpressionMatch match = it.next();
            setFormat(static_cast<int>(match.capturedStart()), static_cast<int>(match.capturedLength()), rule.format);
        }
    // Block comments, which may go on over the next lines (block state 1).
    qsizetype start = previousBlockState() == 1 ? 0 : text.indexOf(QLatin1String("/*"));
    // Starts from "no open comment"; the loop sets 1 again when a comment has no end in this
    // block. When the state differs from the one stored before, QSyntaxHighlighter goes on to the
    // next block, which is how opening or closing a comment recolours the lines below.
    setCurrentBlockState(0);
    while (start >= 0) {
        qsizetype end = text.indexOf(QLatin1String("*/"), start + (previousBlockState() == 1 && start == 0 ? 0 : 2));
        qsizetype length = end < 0 ? text.size() - start : end - start + 2;
        if (end < 0) setCurrentBlockState(1);
        setFormat(static_cast<int>(start), static_cast<int>(length), comment_);
        start = end < 0 ? -1 : text.indexOf(QLatin1String("/*"), start + length);
    }
}

}  // namespace qthost
