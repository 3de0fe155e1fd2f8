#include "CamposValor.h"

#include "kit/CampoValor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include <cstdio>

namespace {

bool aceita(const QValidator *v, const char *texto)
{
    QString t = QString::fromLatin1(texto);
    int pos = int(t.size());
    return v->validate(t, pos) == QValidator::Acceptable;
}

// A validator of a number with one decimal mark: a decimal taken, a letter and a second mark
// refused (so a free text, a device's list of codes "27,64,1" or an address "10.0.0.1" is not one).
bool validadorDecimal(const QValidator *v)
{
    return v && (aceita(v, "1,5") || aceita(v, "1.5")) && !aceita(v, "a") && !aceita(v, "1,2,3") && !aceita(v, "1.2.3");
}

void digitarNoCampo(QLineEdit *campo, const QString &texto)
{
    for (const QChar c : texto) {
        const int key = c.unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(campo, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(campo, &release);
    }
}

} // namespace

QStringList faltasCamposValor(QWidget *w)
{
    // What each typed text reads in a field of 2 (money), 3 (a quantity) and 4 decimals.
    struct Caso
    {
        const char *digitado;
        const char *lido[3];
    };
    static const Caso casos[] = {
        {"12,50", {"12.5", "12.5", "12.5"}},
        {"12.50", {"12.5", "12.5", "12.5"}},
        {"1.234,50", {"1.23", "1.234", "1.2345"}},
        {"1,234", {"1.23", "1.234", "1.234"}},
    };
    QStringList faltas;
    for (QLineEdit *campo : w->findChildren<QLineEdit *>()) {
        const QString nome = campo->objectName().isEmpty() ? QStringLiteral("(a field)") : campo->objectName();
        if (!Untfuncoes::EhCampoValor(campo)) {
            if (validadorDecimal(campo->validator()))
                faltas << nome + QStringLiteral(": a decimal field that is not the kit's value field");
            continue;
        }
        const int casas = Untfuncoes::CasasCampoValor(campo);
        if (casas < 2 || !campo->isVisibleTo(w) || !campo->isEnabled() || campo->isReadOnly())
            continue;
        if (qEnvironmentVariableIsSet("MENDRO_PASSEIO"))
            std::fprintf(stderr, "passeio: campo de valor %s/%s (%d casas)\n", qPrintable(w->objectName()), qPrintable(nome), casas);
        // typed into the field itself, as the keys reach it; what it held is put back after
        const QString antes = campo->text();
        for (const Caso &c : casos) {
            campo->clear();
            digitarNoCampo(campo, QString::fromLatin1(c.digitado));
            const Currency lido = Untfuncoes::LerCampoValor(campo);
            const Currency esperado = Currency::fromString(QString::fromLatin1(c.lido[casas - 2]));
            if (lido != esperado)
                faltas << QStringLiteral("%1: \"%2\" typed reads %3 (shows \"%4\"), not %5")
                              .arg(nome, QString::fromLatin1(c.digitado), lido.toString(), campo->text(), esperado.toString());
        }
        campo->setText(antes);
    }
    return faltas;
}
