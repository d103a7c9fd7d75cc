/*
 * Edits code as plain text, with a child widget over the left margin that paints the line numbers
 * and a coloured background on one error line. The viewport's margin and the child's width both
 * come from lineNumberWidth(), so they have to be set from the same value. The child keeps nothing
 * of its own and hands its painting back to the editor, which walks its text blocks. One field,
 * errorLine_, drives both the red number and the coloured line, with 0 for none.
 */
#include "container/qt/designer/code_editor.h"

#include <QPainter>
#include <QTextBlock>

#include "container/qt/designer/js_highlighter.h"

namespace qthost {

class LineNumbers final : public QWidget {
public:
    explicit LineNumbers(CodeEditor& editor) : QWidget(&editor), editor_(editor) {}
    QSize sizeHint() const override { return {editor_.lineNumberWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { editor_.paintLineNumbers(event); }

private:
    CodeEditor& editor_;
};

CodeEditor::CodeEditor(QWidget* parent) : QPlainTextEdit(parent), numbers_(new LineNumbers(*this))
{
    setObjectName(QStringLiteral("codeEditor"));
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setFont(fixed);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);
    new JsHighlighter(document());
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(lineNumberWidth(), 0, 0, 0); });
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        // A scroll shifts the numbers already painted by the same dy; otherwise only the strip
        // beside the changed text is painted again.
        if (dy) numbers_->scroll(0, dy);
        else numbers_->update(0, rect.y(), numbers_->width(), rect.height());
    });
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        // After an edit the number could stand for a different line, so the mark is dropped and
        // not moved along.
        if ((removed || added) && errorLine_) markErrorLine(0);
    });
    setViewportMargins(lineNumberWidth(), 0, 0, 0);
}

int CodeEditor::lineNumberWidth() const
{
    int digits = QString::number(qMax(1, blockCount())).size();
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * qMax(digits, 3);
}

void CodeEditor::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    QRect inside = contentsRect();
    numbers_->setGeometry(inside.left(), inside.top(), lineNumberWidth(), inside.height());
}

void CodeEditor::paintLineNumbers(QPaintEvent* event)
{
    QPainter painter(numbers_);
    painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    // Goes down from the first visible block and stops below the area to paint; blocks above that
    // area only add their height to top.
    while (block.isValid() && top <= event->rect().bottom()) {
        int height = qRound(blockBoundingRect(block).height());
        const int line = block.blockNumber() + 1;
        if (block.isVisible() && top + height >= event->rect().top()) {
            painter.setPen(line == errorLine_ ? QColor(Qt::red) : palette().color(QPalette::PlaceholderText));
            painter.drawText(0, top, numbers_->width() - 4, height, Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(line));
        }
        block = block.next();
        top += height;
    }
}

void CodeEditor::markErrorLine(int line)
{
    // A line outside the text counts as 0, which clears the mark and leaves the cursor where it
    // is.
    errorLine_ = line > 0 && line <= blockCount() ? line : 0;
    showMarks();
    if (errorLine_) goToLine(errorLine_);
    numbers_->update();
}

void CodeEditor::showMarks()
{
    QList<QTextEdit::ExtraSelection> marks;
    if (errorLine_) {
        QTextEdit::ExtraSelection mark;
        mark.format.setBackground(QColor(255, 220, 220));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        // The cursor selects nothing; the full width property is what colours the whole line, even
        // an empty one.
        mark.cursor = QTextCursor(document()->findBlockByNumber(errorLine_ - 1));
        marks << mark;
    }
    setExtraSelections(marks);
}

void CodeEditor::goToLine(int line)
{
    QTextBlock block = document()->findBlockByNumber(qMax(0, line - 1));
    if (!block.isValid()) return;
    setTextCursor(QTextCursor(block));
    centerCursor();
}

bool CodeEditor::findText(const QString& text)
{
    if (text.isEmpty()) return false;
    if (find(text)) return true;
    QTextCursor top(document());
    // The second search works on the document and not on the editor, so when it fails the user's
    // cursor has not moved.
    QTextCursor found = document()->find(text, top);
    if (found.isNull()) return false;
    setTextCursor(found);
    return true;
}

}  // namespace qthost
