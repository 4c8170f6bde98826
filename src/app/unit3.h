#pragma once
// TForm3: the information box.
#include <QDialog>

class QLabel;
class QPushButton;

namespace kal::app {

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);
    QLabel *TitleLabel;
    QLabel *DateLabel;
    QPushButton *OKButton;

    /// "Текущая дата: " + today's short date, set each time the box becomes active.
    static QString dateLine(const QDate &today);

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace kal::app
