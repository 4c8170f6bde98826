#include "app/unit3.h"

#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace kal::app {

TForm3::TForm3(QWidget *parent)
    : QDialog(parent), TitleLabel(new QLabel(QStringLiteral("Программа КАЛИНТОР Версия 1.0"), this)),
      DateLabel(new QLabel(QStringLiteral("Текущая дата"), this)),
      OKButton(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Информация"));
    setFixedSize(494, 370);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    DateLabel->setObjectName(QStringLiteral("DateLabel"));
    OKButton->setObjectName(QStringLiteral("OKButton"));

    QFont title = font();
    title.setBold(true);
    title.setPixelSize(19);
    TitleLabel->setFont(title);
    TitleLabel->setAlignment(Qt::AlignCenter);
    TitleLabel->setGeometry(16, 96, 462, 32);
    QFont date = font();
    date.setPixelSize(13);
    DateLabel->setFont(date);
    DateLabel->setAlignment(Qt::AlignCenter);
    DateLabel->setGeometry(16, 168, 462, 24);
    OKButton->setDefault(true);
    OKButton->setGeometry(207, 296, 80, 28);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

QString TForm3::dateLine(const QDate &today)
{
    return QStringLiteral("Текущая дата: ")
        + QLocale(QLocale::Russian, QLocale::Russia).toString(today, QLocale::ShortFormat);
}

void TForm3::showEvent(QShowEvent *event)
{
    // Read the date at every showing: the program may have run across midnight.
    DateLabel->setText(dateLine(QDate::currentDate()));
    QDialog::showEvent(event);
}

} // namespace kal::app
