// The length guard of a line edit.

#include "platform/length_guard_base.h"

#include <QLineEdit>
#include <QValidator>

#include <limits>

namespace {

// How many characters an edit from `before` to `after` removed and inserted:
// what lies between their common start and their common end.
qsizetype charactersChanged(const QString& before, const QString& after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == after[start])
        ++start;
    qsizetype end = 0;
    while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    return (before.size() - start - end) + (after.size() - start - end);
}

// A line edit is guarded by its validator as well, which stops whatever
// comes in another way: Qt undoes an edit whose result it refuses, before
// anything is drawn. Yet Qt first inserts the text, with an undo entry for
// every character (20 bytes each, memory that it keeps for later entries),
// which is why the ways in are measured first all the same.
class LineEditGuard : public LengthGuard {
public:
    LineEditGuard(QLineEdit* edit, TextLengthLimit limit)
        : LengthGuard(edit, std::move(limit)), edit_(edit), validator_(new Validator(this)), lastText_(edit->text())
    {
        // No length of Qt's own, which would cut a longer text short without
        // a word; the guard refuses such an edit as a whole and says so.
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->setValidator(validator_);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::inputRejected, this, [this] {
            if (validator_->refusal.isEmpty())
                return;
            noteRefusal(std::exchange(validator_->refusal, QString()));
            // Qt takes back a refused edit of the user's own, but keeps a text
            // set from elsewhere, such as by an assistive technology; that is
            // put back as well, once the edit has ended.
            QTimer::singleShot(0, this, [this, before = lastText_] {
                if (!refusalOf(edit_->text()).isEmpty())
                    edit_->setText(before);
            });
        });
        connect(edit, &QLineEdit::textChanged, this, &LineEditGuard::textChanged);
        connect(edit, &QLineEdit::selectionChanged, this, [this] { selectionLength_ = edit_->selectionLength(); });
    }

protected:
    QString text() const override { return edit_->text(); }
    qsizetype textLength() const override { return edit_->text().size(); }
    QString selectedText() const override { return edit_->selectedText(); }
    qsizetype selectionLength() const override { return edit_->selectionLength(); }
    bool readOnly() const override { return edit_->isReadOnly(); }
    QMenu* standardMenu(const QPoint&) override { return edit_->createStandardContextMenu(); }
    void pasteClipboard() override { edit_->paste(); }

    // Setting the same text again is the one public way to empty a line
    // edit's undo history. The text does not change, so nothing is laid out
    // again and no textChanged is sent; the cursor and the selection are put
    // back.
    void dropUndoHistory() override
    {
        const int cursor = edit_->cursorPosition();
        const int selectionStart = edit_->selectionStart();
        const int selectionLength = edit_->selectionLength();
        edit_->setText(edit_->text());
        if (selectionStart < 0)
            edit_->setCursorPosition(cursor);
        else if (cursor == selectionStart)
            edit_->setSelection(selectionStart + selectionLength, -selectionLength);
        else
            edit_->setSelection(selectionStart, selectionLength);
    }

private:
    class Validator : public QValidator {
    public:
        explicit Validator(LineEditGuard* guard) : QValidator(guard), guard_(guard) {}

        State validate(QString& text, int&) const override
        {
            refusal = guard_->refusalOf(text);
            return refusal.isEmpty() ? Acceptable : Invalid;
        }

        mutable QString refusal;

    private:
        const LineEditGuard* guard_;
    };

    void textChanged(const QString& text)
    {
        // An edit that replaces a selection removes all of it, even where
        // the new text begins or ends the same; its selection is still the
        // one before the edit, since Qt reports the change of the text
        // before that of the selection.
        if (selectionLength_ > 0)
            noteEdit(selectionLength_ + std::max<qsizetype>(0, text.size() - (lastText_.size() - selectionLength_)));
        else
            noteEdit(charactersChanged(lastText_, text));
        lastText_ = text;
    }

    QLineEdit* edit_;
    Validator* validator_;
    QString lastText_;
    qsizetype selectionLength_ = 0;
};

} // namespace

void LimitLength(QLineEdit* edit, TextLengthLimit limit)
{
    new LineEditGuard(edit, std::move(limit));
}
