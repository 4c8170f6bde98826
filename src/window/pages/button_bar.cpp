#include "window/pages/button_bar.h"

#include "widgets/pictures.h"
#include "window/pages/page_tools.h"

#include <QCoreApplication>
#include <QPushButton>

namespace kal::window {

using widgets::ButtonPicture;

namespace {

QPushButton *barButton(QWidget *window, const char *objectName, int left, int width, const QString &caption,
                       const QString &hint)
{
    auto *b = placed(new QPushButton(caption, window), objectName, {left, 600, width, 33});
    b->setToolTip(hint);
    return b;
}

QPushButton *barButton(QWidget *window, const char *objectName, int left, int width, const QString &caption,
                       const QString &hint, ButtonPicture picture)
{
    QPushButton *b = barButton(window, objectName, left, width, caption, hint);
    b->setIcon(widgets::buttonPicture(picture));
    return b;
}

} // namespace

ButtonBar::ButtonBar(QWidget *window) : QObject(window)
{
    startStop_ = barButton(window, "BitBtn6", 16, 121, QCoreApplication::translate("kal::window::ButtonBar", "Пуск"),
                           QCoreApplication::translate("kal::window::ButtonBar", "Запуск самописца"));
    print_ = barButton(window, "BitBtn5", 200, 81, QCoreApplication::translate("kal::window::ButtonBar", "Печать"),
                       QCoreApplication::translate("kal::window::ButtonBar", "Печать графика"), ButtonPicture::Printer);
    save_ = barButton(window, "BitBtn4", 336, 89, QCoreApplication::translate("kal::window::ButtonBar", "Сохранить"),
                      QCoreApplication::translate("kal::window::ButtonBar", "Сохранить данные в файл"),
                      ButtonPicture::FloppyDisk);
    load_ = barButton(window, "BitBtn3", 432, 89, QCoreApplication::translate("kal::window::ButtonBar", "Загрузить"),
                      QCoreApplication::translate("kal::window::ButtonBar", "Загрузить данные из файла"),
                      ButtonPicture::OpenFolder);
    export_ = barButton(window, "BitBtn2", 528, 81, QStringLiteral("Excel"),
                        QCoreApplication::translate("kal::window::ButtonBar", "Сохранить данные в таблицу Excel"),
                        ButtonPicture::Spreadsheet);
    QPushButton *about = barButton(
        window, "BitBtn7", 648, 65, QCoreApplication::translate("kal::window::ButtonBar", "Инфо"),
        QCoreApplication::translate("kal::window::ButtonBar", "Информация о программе"), ButtonPicture::Information);
    QPushButton *exit =
        barButton(window, "BitBtn1", 720, 161, QCoreApplication::translate("kal::window::ButtonBar", "Выход"),
                  QCoreApplication::translate("kal::window::ButtonBar", "Выход из программы"), ButtonPicture::ExitDoor);
    startStop_->setIcon(widgets::dialPicture());
    startStop_->setIconSize({24, 22});

    connect(startStop_, &QPushButton::clicked, this, &ButtonBar::startStopClicked);
    connect(print_, &QPushButton::clicked, this, &ButtonBar::printClicked);
    connect(save_, &QPushButton::clicked, this, &ButtonBar::saveClicked);
    connect(load_, &QPushButton::clicked, this, &ButtonBar::loadClicked);
    connect(export_, &QPushButton::clicked, this, &ButtonBar::exportClicked);
    connect(about, &QPushButton::clicked, this, &ButtonBar::aboutClicked);
    connect(exit, &QPushButton::clicked, this, &ButtonBar::exitClicked);
}

void ButtonBar::showRecording(bool recording, const QString &idleCaption)
{
    startStop_->setIcon(recording ? widgets::stopPicture() : widgets::dialPicture());
    startStop_->setIconSize(recording ? QSize(20, 20) : QSize(24, 22));
    startStop_->setText(recording ? QCoreApplication::translate("kal::window::ButtonBar", "Стоп") : idleCaption);
    for (QPushButton *b : {print_, save_, load_, export_})
        b->setEnabled(!recording);
}

} // namespace kal::window
