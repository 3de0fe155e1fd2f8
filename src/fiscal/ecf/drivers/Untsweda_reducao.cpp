// The last Z reduction's data, the basic software's dates and the additional memory letter of
// the Sweda driver.
#include "fiscal/ecf/drivers/Untsweda.h"

#include "core/Currency.h"
#include "fiscal/ecf/drivers/Untsweda_comum.h"

#include <QDir>
#include <QFile>

namespace Untsweda {

using namespace comum;

namespace {

// Digits meaning cents, as "0,00" (0 when not a number).
Currency centavos(const QString &s)
{
    bool ok = false;
    const qint64 n = s.trimmed().toLongLong(&ok);
    return Currency::fromRaw((ok ? n : 0) * 100);
}

// The three fields of the user's, the basic software's and the additional memory's record.
bool lerSB(const QString &rotulo, QString &usuario, QString &sb, QString &letra)
{
    QByteArray a(20, ' '), b(20, ' '), c(5, ' ');
    a.append('\0');
    b.append('\0');
    c.append('\0');
    Log(rotulo, Chamada("ECF_DataHoraGravacaoUsuarioSWBasicoMFAdicional", {Q(Buffer(a)), Q(Buffer(b)), Q(Buffer(c))}));
    auto f = entrada<int (*)(char *, char *, char *)>("ECF_DataHoraGravacaoUsuarioSWBasicoMFAdicional", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoSweda = f(a.data(), b.data(), c.data());
    const bool ok = Swe1_AnalisarRetorno(iRetornoSweda, true);
    usuario = Buffer(a);
    sb = Buffer(b);
    letra = Buffer(c);
    Log(rotulo, QStringLiteral("dataUsuario = ") + usuario + QStringLiteral(" dataSWBasico = ") + sb
                    + QStringLiteral(" MFAdicional = ") + letra);
    return Resultado(rotulo, ok);
}

} // namespace

bool Swe1_DataMovimentoUltimaReducaoMFD(QString &sData)
{
    const QString rotulo = QStringLiteral("Swe1_DataMovimentoUltimaReducaoMFD");
    QString v;
    const bool ok = lerSaida(rotulo, "ECF_DataMovimentoUltimaReducaoMFD", 6, QString(), v);
    Log(rotulo, Chamada("ECF_DataMovimentoUltimaReducaoMFD", {Q(v)}));
    if (ok)
        sData = v;
    return ok;
}

bool Swe1_DadosUltimaReducaoZ(QString &sCOO, QString &sAT, QString &sOPNF, QString &sCRZ, QString &sCRO,
                              QString &sDataMovimento)
{
    const QString rotulo = QStringLiteral("Swe1_DadosUltimaReducaoZ");
    QString d;
    if (!lerSaida(rotulo, "ECF_DadosUltimaReducaoMFD", 1278, QString(), d))
        return false;
    sCOO = d.mid(13, 6);
    sCRZ = d.mid(8, 4);
    sCRO = d.mid(3, 4);
    sAT = centavos(d.mid(679, 14)).format(QStringLiteral("0.00"));
    sOPNF = (centavos(d.mid(1132, 14)) + centavos(d.mid(1147, 14))).format(QStringLiteral("0.00"));
    const QString data = d.trimmed().right(6);
    sDataMovimento = data.left(2) + QLatin1Char('/') + data.mid(2, 2) + QLatin1Char('/') + data.mid(4, 2);
    Log(rotulo, QStringLiteral("COO = %1 AT = %2 OPNF = %3 CRZ = %4 CRO = %5 DataMovimento = %6")
                    .arg(sCOO, sAT, sOPNF, sCRZ, sCRO, sDataMovimento));
    return true;
}

bool Swe1_ObterVendaBrutaDiariaUltimaRZ(QString &sValor)
{
    const QString rotulo = QStringLiteral("Swe1_ObterVendaBrutaDiariaUltimaRZ");
    Log(rotulo, QStringLiteral("ECF_MapaResumo()"));
    auto f = entrada<T0>("ECF_MapaResumo", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoSweda = f();
    if (!Swe1_AnalisarRetorno(iRetornoSweda, true))
        return Resultado(rotulo, false);
    QFile arq(QDir(Swe1_PathRetorno()).filePath(QStringLiteral("Retorno.txt")));
    if (!arq.open(QIODevice::ReadOnly))
        return Resultado(rotulo, false);
    bool achado = false;
    for (const QByteArray &l : arq.readAll().split('\n')) {
        const QString linha = QString::fromLatin1(l).remove(QLatin1Char('\r'));
        if (linha.left(11).toUpper() == QLatin1String("VENDA BRUTA")) {
            sValor = linha.mid(linha.indexOf(QLatin1Char(':')) + 1).trimmed();
            achado = true;
            break;
        }
    }
    arq.close();
    if (achado)
        arq.remove();
    Log(rotulo, QStringLiteral("VendaBruta = ") + sValor);
    return Resultado(rotulo, achado);
}

bool Swe1_MFAdicional(QString &sLetra)
{
    QString usuario, sb, letra;
    if (!lerSB(QStringLiteral("Swe1_MFAdicional"), usuario, sb, letra))
        return false;
    sLetra = letra.left(1);
    return true;
}

bool Swe1_DataHoraSB(QString &sData, QString &sHora)
{
    QString usuario, sb, letra;
    if (!lerSB(QStringLiteral("Swe1_DataHoraSB"), usuario, sb, letra))
        return false;
    sData = sb.mid(0, 10);
    sHora = sb.mid(11, 8);
    return true;
}

} // namespace Untsweda
