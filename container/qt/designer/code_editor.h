#pragma once
// CodeEditor: the text of the form's code, with line numbers in a margin, JavaScript
// colours (js_highlighter.h), and the line of the last error marked until the next edit.

#include <QPlainTextEdit>

namespace qthost {

class CodeEditor final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CodeEditor(QWidget* parent = nullptr);

    // Marks line (1 first) as the place of an error and shows it; 0 takes the mark away.
    void markErrorLine(int line);
    int errorLine() const { return errorLine_; }
    // Puts the cursor at the start of line (1 first) and shows it.
    void goToLine(int line);
    // Finds text from the cursor on, then from the top; false when it is nowhere.
    bool findText(const QString& text);

    int lineNumberWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class LineNumbers;
    void paintLineNumbers(QPaintEvent* event);
    void showMarks();

    QWidget* numbers_;
    int errorLine_ = 0;
};

}  // namespace qthost
