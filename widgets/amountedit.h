/*
    The single-line edit for money values. It accepts only number-like text,
    keeps the text in the decimal places of its precision, hands the value
    out as an exact CorvaniMoney and offers the pocket calculator as a pop-up
    (from the button inside the edit, or when an operator is typed).

    The text the edit writes itself always puts "-" before the number,
    whatever sign position the money type is set to, so that every amount
    it shows reads back as the same amount.
*/

#ifndef AMOUNTEDIT_H
#define AMOUNTEDIT_H

#include "zvk_widgets_export.h"

#include "corvanimoney.h"

#include <QLineEdit>

class AmountEditPrivate;
class CorvaniSecurity;

class ZVK_WIDGETS_EXPORT AmountEdit : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY(AmountEdit)
    Q_PROPERTY(bool calculatorButtonVisibility READ isCalculatorButtonVisible WRITE setCalculatorButtonVisible)
    Q_PROPERTY(bool allowEmpty READ isEmptyAllowed WRITE setAllowEmpty)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(CorvaniMoney value READ value WRITE setValue DESIGNABLE false STORED false USER true)
    Q_PROPERTY(bool valid READ isValid)

public:
    /// A @p prec from -1 (free number of places) to 20 is used as given;
    /// any other value (-2 by convention) selects the standard precision.
    explicit AmountEdit(QWidget *parent = nullptr, const int prec = -2);
    /// The precision of the security's smallest account fraction.
    explicit AmountEdit(const CorvaniSecurity &security, QWidget *parent = nullptr);
    ~AmountEdit() override;

    /// The process-wide edit that carries the standard precision.
    static AmountEdit *global();
    static int standardPrecision();
    /// 0 to 19; other values are ignored. Set once by the host at start-up.
    static void setStandardPrecision(int prec);

    /// Values outside -1..20 are ignored; a new one reformats the text.
    void setPrecision(const int prec);
    int precision() const;

    /// The text as an amount, rounded half to even to the precision.
    CorvaniMoney value() const;
    /// Shows @p value in the precision; emits nothing of its own.
    void setValue(const CorvaniMoney &value);
    /// value() as "numerator/denominator" in lowest terms.
    QString numericalText() const;

    /// The text is not empty.
    bool isValid() const;

    void setAllowEmpty(bool allowed = true);
    bool isEmptyAllowed() const;

    bool isCalculatorButtonVisible() const;

    /// Rewrites the text in the precision when it is not written so.
    void ensureFractionalPart();

public Q_SLOTS:
    /// Takes the place of the line edit's setText: reformats unless disabled.
    void setText(const QString &txt);
    void resetText();
    void setCalculatorButtonVisible(const bool show);

protected Q_SLOTS:
    void theTextChanged(const QString &text);
    void slotCalculatorResult();
    void slotCalculatorOpen();
    void slotCalculatorClose();

Q_SIGNALS:
    /// On focus-out or a calculator result, when the value differs from the
    /// one last set.
    void valueChanged(const QString &text);
    /// After every accepted change of the text.
    void validatedTextChanged(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void calculatorOpen(QKeyEvent *event);

    AmountEditPrivate *const d;
    friend class AmountEditPrivate;
};

#endif
