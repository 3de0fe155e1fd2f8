#include "core/Untfuncoes_date.h"

#include "core/Untfuncoes_dialog.h"

#include <QStringList>

namespace Untfuncoes {

namespace {

bool allDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QTime textToTime(const QString &texto)
{
    const QStringList p = texto.trimmed().split(QLatin1Char(':'));
    if (p.size() < 2 || p.size() > 3)
        return QTime();
    int v[3] = {0, 0, 0};
    for (int i = 0; i < p.size(); ++i) {
        if (!allDigits(p[i]) || p[i].size() > 2)
            return QTime();
        v[i] = p[i].toInt();
    }
    return QTime(v[0], v[1], v[2]);
}

} // namespace

QDate TextoParaData(const QString &Texto)
{
    const QStringList p = Texto.trimmed().split(QLatin1Char('/'));
    if (p.size() != 3)
        return QDate();
    for (const QString &s : p)
        if (!allDigits(s))
            return QDate();
    if (p[0].size() > 2 || p[1].size() > 2 || (p[2].size() != 2 && p[2].size() != 4))
        return QDate();
    int ano = p[2].toInt();
    if (p[2].size() == 2)
        ano += ano < 50 ? 2000 : 1900;
    return QDate(ano, p[1].toInt(), p[0].toInt());
}

bool ValidarData(const QString &Texto, bool ExibirMensagem)
{
    if (TextoParaData(Texto).isValid())
        return true;
    if (ExibirMensagem)
        Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Data Inválida."));
    return false;
}

bool ValidarHora(const QString &Texto)
{
    if (textToTime(Texto).isValid())
        return true;
    Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Hora Inválida."));
    return false;
}

int DifHora(const QString &Inicio, const QString &Fim)
{
    const QTime a = textToTime(Inicio), b = textToTime(Fim);
    if (!a.isValid() || !b.isValid())
        return -1;
    int d = a.secsTo(b);
    if (d < 0)
        d += 24 * 60 * 60;
    return d;
}

QString DiaSemana(const QDate &Data)
{
    static const char *const nomes[7] = {"Domingo", "Segunda-feira", "Terça-feira", "Quarta-feira",
                                         "Quinta-feira", "Sexta-feira", "Sábado"};
    const int i = intDiaSemana(Data);
    return i > 0 ? QString::fromUtf8(nomes[i - 1]) : QString();
}

int intDiaSemana(const QDate &Data)
{
    return Data.isValid() ? Data.dayOfWeek() % 7 + 1 : 0;
}

QDate GerarData(const QString &Texto, const QString &Tipo)
{
    const QString t = Texto.trimmed();
    if (t.size() != 8 || !allDigits(t))
        return QDate();
    if (Tipo.compare(QLatin1String("E"), Qt::CaseInsensitive) == 0)
        return QDate(t.mid(4, 4).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
    if (Tipo.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0)
        return QDate(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
    return QDate();
}

QDate IncrementaMes(const QDate &Data, int Meses)
{
    return Data.addMonths(Meses);
}

QDate UltDiaDoMes_DataCompleta(const QDate &Data)
{
    return Data.isValid() ? QDate(Data.year(), Data.month(), Data.daysInMonth()) : QDate();
}

qint64 DateTimeToUnix(const QDateTime &DataHora)
{
    const QDateTime asWritten(DataHora.date(), QTime(0, 0), Qt::UTC);
    const qint64 ms = asWritten.toMSecsSinceEpoch() + DataHora.time().msecsSinceStartOfDay();
    return ms >= 0 ? (ms + 500) / 1000 : -((-ms + 499) / 1000);
}

} // namespace Untfuncoes
