/*
 * Opens modal message boxes and dialogs while a ModalBoxCloser is alive, and checks the value the
 * blocking call returns against the answer the closer was told to give. The closer has to exist
 * before the box opens, because exec() and the static box functions do not return until something
 * answers. Afterwards its count, titles and texts show which boxes it handled. Data rows carry the
 * answers as int and the tests cast them back to the enum.
 */
#include "modalboxcloser.h"

#include <KMessageBox>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QVBoxLayout>

class ModalBoxCloserTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messageBox_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("accept") << int(ModalBoxCloser::Answer::Accept) << QString() << int(QMessageBox::Yes);
        QTest::newRow("reject") << int(ModalBoxCloser::Answer::Reject) << QString() << int(QMessageBox::No);
        QTest::newRow("button") << int(ModalBoxCloser::Answer::Button) << "No" << int(QMessageBox::No);
        // The ampersand marks a keyboard shortcut and is part of the requested label; the row
        // expects Yes, just as a plain label would choose its button.
        QTest::newRow("button with mnemonic") << int(ModalBoxCloser::Answer::Button) << "&Yes" << int(QMessageBox::Yes);
    }

    void messageBox()
    {
        QFETCH(int, answer);
        QFETCH(QString, button);
        QFETCH(int, result);
        ModalBoxCloser closer(ModalBoxCloser::Answer(answer), button);
        const int chosen = QMessageBox::question(nullptr, QStringLiteral("Title"), QStringLiteral("Really?"));
        QCOMPARE(chosen, result);
        QCOMPARE(closer.count(), 1);
        QCOMPARE(closer.titles(), QStringList({QStringLiteral("Title")}));
        QCOMPARE(closer.texts(), QStringList({QStringLiteral("Really?")}));
    }

    void frameworkMessageBox()
    {
        {
            // The inner block destroys this closer before the next one is made, so the two
            // opposite answers do not compete for one box.
            ModalBoxCloser closer(ModalBoxCloser::Answer::Accept);
            QCOMPARE(KMessageBox::warningContinueCancel(nullptr, QStringLiteral("Careful")), int(KMessageBox::Continue));
            QCOMPARE(closer.texts(), QStringList({QStringLiteral("Careful")}));
        }
        ModalBoxCloser closer(ModalBoxCloser::Answer::Reject);
        QCOMPARE(KMessageBox::warningContinueCancel(nullptr, QStringLiteral("Careful")), int(KMessageBox::Cancel));
    }

    void dialogWithInspector_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        QTest::newRow("accept") << int(ModalBoxCloser::Answer::Accept) << int(QDialog::Accepted);
        QTest::newRow("reject") << int(ModalBoxCloser::Answer::Reject) << int(QDialog::Rejected);
        QTest::newRow("close") << int(ModalBoxCloser::Answer::Close) << int(QDialog::Rejected);
    }

    void dialogWithInspector()
    {
        QFETCH(int, answer);
        QFETCH(int, result);
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Name"));
        auto *layout = new QVBoxLayout(&dialog);
        auto *edit = new QLineEdit(&dialog);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        layout->addWidget(edit);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

        ModalBoxCloser closer{ModalBoxCloser::Answer(answer)};
        closer.setInspector([](QWidget *box) {
            // Runs while the dialog is open and before it is answered, so the text is "filled"
            // even in the rows that reject or close.
            box->findChild<QLineEdit *>()->setText(QStringLiteral("filled"));
        });
        QCOMPARE(dialog.exec(), result);
        QCOMPARE(edit->text(), QStringLiteral("filled"));
        QCOMPARE(closer.titles(), QStringList({QStringLiteral("Name")}));
    }

    void plainDialog()
    {
        QDialog dialog;
        ModalBoxCloser closer;
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(closer.count(), 1);
        // No modal box is open any more, so there is nothing to answer and the call reports false.
        QVERIFY(!ModalBoxCloser::answerActive(ModalBoxCloser::Answer::Accept));
    }

    void limit()
    {
        ModalBoxCloser closer;
        closer.setLimit(1);
        QMessageBox::information(nullptr, QString(), QStringLiteral("one"));
        // The second box is answered by hand after a while.
        QTimer::singleShot(200, this, []() {
            ModalBoxCloser::answerActive(ModalBoxCloser::Answer::Accept);
        });
        // Blocks in its own event loop, where the timer started above fires; started after this
        // call, the timer would come too late.
        QMessageBox::information(nullptr, QString(), QStringLiteral("two"));
        QCOMPARE(closer.texts(), QStringList({QStringLiteral("one")}));
    }
};

QTEST_MAIN(ModalBoxCloserTest)
#include "modalboxclosertest.moc"
