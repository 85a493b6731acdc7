/*
    A multi-line plain-text edit with limits on the total length, the line
    length, the number of lines and the set of allowed characters. Keys that
    would break a limit are refused, offending text is marked, and isValid()
    tells whether the text keeps every limit.
*/

#ifndef ZORVEKTEXTEDIT_H
#define ZORVEKTEXTEDIT_H

#include "zvk_widgets_export.h"

#include <KTextEdit>

class ZorvekTextEditPrivate;

class ZVK_WIDGETS_EXPORT ZorvekTextEdit : public KTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekTextEdit)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(int maxLineLength READ maxLineLength WRITE setMaxLineLength)
    Q_PROPERTY(int maxLines READ maxLines WRITE setMaxLines)
    Q_PROPERTY(QString allowedChars READ allowedChars WRITE setAllowedChars)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit ZorvekTextEdit(QWidget *parent = nullptr);
    ~ZorvekTextEdit() override;

    /// -1 for no limit.
    int maxLength() const;
    int maxLineLength() const;
    int maxLines() const;
    /// Every character the text may hold; empty allows none.
    QString allowedChars() const;

    /// The text keeps every limit and holds only allowed characters.
    bool isValid() const;

public Q_SLOTS:
    void setMaxLength(const int &maxLength);
    void setMaxLineLength(const int &maxLineLength);
    void setMaxLines(const int &maxLines);
    void setAllowedChars(const QString &allowedChars);
    void setReadOnly(bool readOnly) override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    ZorvekTextEditPrivate *const d;
};

#endif
