/*
    One chip of the tag entry: a close button and the tag's name. Used only
    by KTagContainer.
*/

#ifndef KTAGLABEL_H
#define KTAGLABEL_H

#include <QFrame>
#include <QString>

class KTagLabel : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(KTagLabel)

public:
    KTagLabel(const QString &id, const QString &name, QWidget *parent);
    ~KTagLabel() override;

Q_SIGNALS:
    /// The close button was clicked.
    void clicked(bool);

private:
    QString m_tagId;
};

#endif
