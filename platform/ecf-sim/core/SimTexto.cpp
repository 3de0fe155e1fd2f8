#include "SimTexto.h"

#include <cstring>

#include <QFile>

namespace ecfsim {

bool lerDecimal(const QString &texto, int casas, qint64 &valor)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    const int virgula = t.lastIndexOf(QLatin1Char(','));
    if (virgula >= 0)
        t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    const int ponto = t.indexOf(QLatin1Char('.'));
    if (ponto >= 0 && t.indexOf(QLatin1Char('.'), ponto + 1) >= 0)
        return false;
    QString inteira = ponto >= 0 ? t.left(ponto) : t;
    QString fracao = ponto >= 0 ? t.mid(ponto + 1) : QString();
    if (inteira.isEmpty())
        inteira = QStringLiteral("0");
    if (fracao.size() > casas || inteira.size() > 15)
        return false;
    for (QChar c : inteira + fracao)
        if (!c.isDigit())
            return false;
    fracao = fracao.leftJustified(casas, QLatin1Char('0'));
    qint64 v = inteira.toLongLong();
    for (int i = 0; i < casas; ++i)
        v *= 10;
    valor = v + (fracao.isEmpty() ? 0 : fracao.toLongLong());
    return true;
}

bool lerCentavos(const QString &texto, qint64 &centavos)
{
    const QString t = texto.trimmed();
    if (t.contains(QLatin1Char(',')) || t.contains(QLatin1Char('.')))
        return lerDecimal(t, 2, centavos);
    return lerDecimal(t, 0, centavos);
}

bool lerInteiro(const QString &texto, int &valor)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > 9)
        return false;
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    valor = t.toInt();
    return true;
}

QString digitos(qint64 valor, int largura)
{
    return QString::number(valor < 0 ? 0 : valor).rightJustified(largura, QLatin1Char('0'), true);
}

QString decimal(qint64 valor, int casas)
{
    qint64 escala = 1;
    for (int i = 0; i < casas; ++i)
        escala *= 10;
    const QString sinal = valor < 0 ? QStringLiteral("-") : QString();
    const qint64 v = valor < 0 ? -valor : valor;
    return sinal + QString::number(v / escala) + QLatin1Char(',')
           + QString::number(v % escala).rightJustified(casas, QLatin1Char('0'));
}

QString moeda(qint64 centavos)
{
    const bool negativo = centavos < 0;
    const qint64 v = negativo ? -centavos : centavos;
    return QStringLiteral("%1%2,%3").arg(negativo ? QStringLiteral("-") : QString())
        .arg(v / 100).arg(v % 100, 2, 10, QLatin1Char('0'));
}

QString moedaMilhar(qint64 centavos)
{
    const bool negativo = centavos < 0;
    const qint64 v = negativo ? -centavos : centavos;
    QString inteira = QString::number(v / 100);
    for (int i = inteira.size() - 3; i > 0; i -= 3)
        inteira.insert(i, QLatin1Char('.'));
    return QStringLiteral("%1%2,%3").arg(negativo ? QStringLiteral("-") : QString(), inteira)
        .arg(v % 100, 2, 10, QLatin1Char('0'));
}

QString ajustar(const QString &texto, int largura)
{
    return texto.leftJustified(largura, QLatin1Char(' '), true);
}

QString alinharDireita(const QString &texto, int largura)
{
    return texto.size() >= largura ? texto.left(largura) : texto.rightJustified(largura);
}

QString nomeCAT52(const QString &fabricante, const QString &letra, const QString &serie, const QDate &dia)
{
    const auto digito = [](int n) { return QChar(n < 10 ? char('0' + n) : char('A' + n - 10)); };
    return fabricante + (letra.trimmed().isEmpty() ? QStringLiteral("A") : letra.trimmed().left(1)) + serie.right(5)
         + QLatin1Char('.') + digito(dia.day()) + digito(dia.month()) + digito(dia.year() % 100);
}

QString linhaPontilhada(const QString &rotulo, const QString &valor, int largura)
{
    const int pontos = largura - rotulo.size() - valor.size();
    if (pontos < 1)
        return rotulo + QLatin1Char(' ') + valor;
    return rotulo + QString(pontos, QLatin1Char('.')) + valor;
}

QStringList linhasConsumidor(const QString &cpf, const QString &nome, const QString &endereco)
{
    QStringList linhas;
    if (!cpf.trimmed().isEmpty())
        linhas << QStringLiteral("CPF/CNPJ consumidor: %1").arg(cpf.trimmed()).left(48);
    if (!nome.trimmed().isEmpty())
        linhas << QStringLiteral("Nome: %1").arg(nome.trimmed()).left(48);
    if (!endereco.trimmed().isEmpty())
        linhas << QStringLiteral("Endereco: %1").arg(endereco.trimmed()).left(48);
    return linhas;
}

qint64 arredondarCentavos(qint64 valorMilionesimos, bool arredonda)
{
    // quantity (3 decimals) times price (3 decimals) gives six decimals; cents keep two
    return arredonda ? (valorMilionesimos + 5000) / 10000 : valorMilionesimos / 10000;
}

QList<QByteArray> lerLinhas(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> l;
    for (QByteArray linha : f.readAll().split('\n')) {
        if (linha.endsWith('\r'))
            linha.chop(1);
        if (!linha.isEmpty())
            l << linha;
    }
    return l;
}

QString textoC(const char *c)
{
    return c ? QString::fromLatin1(c) : QString();
}

void escreverC(char *buffer, const QString &texto)
{
    if (!buffer)
        return;
    const QByteArray b = texto.toLatin1();
    std::memcpy(buffer, b.constData(), size_t(b.size()));
}

} // namespace ecfsim
