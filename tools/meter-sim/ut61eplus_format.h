#pragma once
// The UNI-T UT61E+ family as the simulator plays it: it answers request frames (AB CD, a length,
// a command byte, a 16-bit sum) with its display, its model's name, or an acknowledgement of a
// button, and the buttons change what the display shows.
#include <QByteArray>
#include <QStringList>

#include <optional>

namespace kal::metersim {

/// What the meter's display shows. `mode` names the mode byte: acv, acmv, dcv, dcmv, hz, duty,
/// ohm, cont, diode, cap, tempc, tempf, dcua, acua, dcma, acma, dca, aca, hfe, ncv, lpf, acdc.
struct Ut61ePlusDisplay {
    QByteArray mode = "dcv";
    int range = 0;
    QByteArray text = "0.0000"; ///< the display's characters, right-aligned in seven places
    bool overload = false;
    bool hold = false;
    bool relative = false;
    bool min = false;
    bool max = false;
    bool manual = false;
    bool lowBattery = false;
    QByteArray model = "UT61E+";
};

/// The code of a mode's name; nothing for an unknown name.
std::optional<quint8> ut61ePlusModeCode(const QByteArray &name);
/// A complete frame carrying `payload`, its sum appended.
QByteArray ut61ePlusFrame(const QByteArray &payload);
/// The display answer showing `display`.
QByteArray ut61ePlusDisplayFrame(const Ut61ePlusDisplay &display);

class Ut61ePlusMeter {
public:
    /// Takes the bytes the program sent and returns the meter's answers to the requests they
    /// complete. Buttons change the display as the meter's own do.
    QByteArray feed(const QByteArray &bytes);
    /// "show MODE RANGE TEXT" (TEXT as the display shows it, "-1.2345"), "flag
    /// hold|rel|min|max|manual|battery on|off", "overload", "badsum" (the next display answer
    /// carries a wrong sum), "model NAME". False, the display unchanged, for anything else.
    bool control(const QStringList &words);
    const Ut61ePlusDisplay &display() const { return display_; }
    /// The display answer as it stands; a wrong sum when one was asked for.
    QByteArray displayAnswer();
    /// Display answers sent so far.
    qint64 answers() const { return answers_; }

private:
    QByteArray answer(quint8 command);
    void press(quint8 command);

    Ut61ePlusDisplay display_;
    QByteArray pending_;
    bool badSum_ = false;
    qint64 answers_ = 0;
};

} // namespace kal::metersim
