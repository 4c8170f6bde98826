// The serial link's handlers: received data, the link lamp, the port choice and the meter commands.
#include "app/controls.h"
#include "app/dialogs.h"
#include "app/unit1.h"
#include "link/serial_link.h"
#include "link/receive_window.h"
#include "reading/reader_thread.h"

#include <QComboBox>
#include <QTimer>

namespace kal::app {

void TForm1::Com1ReceiveData(const QByteArray &chunk)
{
    Timer2->stop();
    Shape1->setBrushColor(QColor(0, 128, 0));
    Timer2->start();
    link::appendToReceiveWindow(RxText, chunk.constData(), chunk.size());
    if (ReaderThread)
        ReaderThread->notifyChanged();
}

void TForm1::Timer2Timer()
{
    Shape1->setBrushColor(QColor(255, 0, 0));
}

void TForm1::ComboBox1Click()
{
    ComboBox1->setEditText(ComboBox1->itemText(ComboBox1->currentIndex()));
}

void TForm1::ComboBox1Exit()
{
    ComboBox1Click();
}

void TForm1::ComboBox1Change()
{
    const int entry = ComboBox1->currentIndex();
    const QString name = ComboBox1->itemText(entry);
    ComboBox1->setEditText(name);
    if (Com1->isOpen())
        Com1->close();
    if (entry >= 0 && entry <= 3)
        Com1->setPort(entry + 1);
    if (!Com1->isOpen())
        Com1->open();
    if (!Com1->isOpen())
        dialogs_.message(this, QStringLiteral("Порт ") + name + QStringLiteral(" занят или отсутствует!"));
}

void TForm1::SendCommand(quint8 command)
{
    if (!Com1->isOpen())
        return;
    Com1->writeByte(command);
    Com1->writeByte(13);
}

void TForm1::Button1Click()
{
    ReaderThread->suspend();
    if (Com1->isOpen()) {
        for (const quint8 byte : {quint8('4'), quint8('7'), quint8(13)})
            Com1->writeByte(byte);
    }
    ReaderThread->resume();
    dialogs_.message(this, QStringLiteral("После перезапуска мультиметра\rнеобходимо заново его активировать!!!"));
}

} // namespace kal::app
