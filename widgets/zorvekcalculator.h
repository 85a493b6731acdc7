/*
    The small pocket calculator that the amount input shows as a pop-up: a
    display and 20 buttons for the four basic operations, percent, sign
    change and corrections, also worked from the keyboard. Multiplication and
    division bind before a pending addition or subtraction. It computes in
    double precision and knows nothing of money values.
*/

#ifndef ZORVEKCALCULATOR_H
#define ZORVEKCALCULATOR_H

#include "zvk_widgets_export.h"

#include <QFrame>

class QKeyEvent;
class ZorvekCalculatorPrivate;

class ZVK_WIDGETS_EXPORT ZorvekCalculator : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekCalculator)

public:
    /// The button codes; the operator codes are also the pending operations.
    enum Button {
        Comma = 10,
        Plus = 11,
        Minus = 12,
        Divide = 13,
        Multiply = 14,
        Equal = 15,
        PlusMinus = 16,
        Percent = 17,
        Clear = 18,
        ClearAll = 19,
        ButtonCount = 20,
    };

    explicit ZorvekCalculator(QWidget *parent = nullptr);
    ~ZorvekCalculator() override;

    /// The last result, written with the decimal symbol of setComma().
    QString result() const;

    /// The decimal symbol of the display, of result() and of seeding.
    void setComma(const QChar &comma);
    /// The digit group separator that seeding drops; the default locale's
    /// unless set.
    void setGroupSeparator(const QChar &separator);

    /**
     * Seeds the operand with @p value (group separators dropped, the decimal
     * symbol read, "(...)" or "-" as negative). With @p ev the key acts on
     * the seeded value at once; without, the next digit starts a new operand.
     */
    void setInitialValues(const QString &value, QKeyEvent *ev);

    /// @p value in fixed notation with at most six decimals, "." as point.
    QString normalizeString(const double &value);

Q_SIGNALS:
    /// "=" completed a calculation; result() holds it.
    void signalResultAvailable();
    /// Escape: the user leaves the calculator.
    void signalQuit();

protected Q_SLOTS:
    void digitClicked(int button);
    void calculationClicked(int button);
    void commaClicked();
    void plusminusClicked();
    void clearClicked();
    void clearAllClicked();
    void percentClicked();
    void changeDisplay(const QString &str);

protected:
    void keyPressEvent(QKeyEvent *ev) override;

private:
    ZorvekCalculatorPrivate *const d;
};

#endif
