// The last Z reduction's data, the basic software's dates and the additional memory letter of
// the Sweda driver.
#include "fiscal/ecf/drivers/Untelgin.h"

#include "core/Currency.h"
#include "fiscal/ecf/drivers/Untelgin_comum.h"

#include <QDir>
#include <QFile>

namespace Untelgin {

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
    Log(rotulo, Chamada("Elgin_DataHoraGravacaoUsuarioSWBasicoMFAdicional", {Q(Buffer(a)), Q(Buffer(b)), Q(Buffer(c))}));
    auto f = entrada<int (*)(char *, char *, char *)>("Elgin_DataHoraGravacaoUsuarioSWBasicoMFAdicional", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoElgin = f(a.data(), b.data(), c.data());
    const bool ok = Elg_AnalisarRetorno(iRetornoElgin, true);
    usuario = Buffer(a);
    sb = Buffer(b);
    letra = Buffer(c);
    Log(rotulo, QStringLiteral("dataUsuario = ") + usuario + QStringLiteral(" dataSWBasico = ") + sb
                    + QStringLiteral(" MFAdicional = ") + letra);
    return Resultado(rotulo, ok);
}

} // namespace

bool Elg_DataMovimentoUltimaReducaoMFD(QString &sData)
{
    const QString rotulo = QStringLiteral("Elg_DataMovimentoUltimaReducaoMFD");
    QString v;
    const bool ok = lerSaida(rotulo, "Elgin_DataMovimentoUltimaReducaoMFD", 6, QString(), v);
    Log(rotulo, Chamada("Elgin_DataMovimentoUltimaReducaoMFD", {Q(v)}));
    if (ok)
        sData = v;
    return ok;
}

bool Elg_DadosUltimaReducaoZ(QString &sCOO, QString &sAT, QString &sOPNF, QString &sCRZ, QString &sCRO,
                              QString &sDataMovimento)
{
    const QString rotulo = QStringLiteral("Elg_DadosUltimaReducaoZ");
    QString d;
    if (!lerSaida(rotulo, "Elgin_DadosUltimaReducaoMFD", 1278, QString(), d))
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

bool Elg_ObterVendaBrutaDiariaUltimaRZ(QString &sValor)
{
    const QString rotulo = QStringLiteral("Elg_ObterVendaBrutaDiariaUltimaRZ");
    Log(rotulo, QStringLiteral("Elgin_MapaResumo()"));
    auto f = entrada<T0>("Elgin_MapaResumo", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoElgin = f();
    if (!Elg_AnalisarRetorno(iRetornoElgin, true))
        return Resultado(rotulo, false);
    QFile arq(QDir(Elg_PathRetorno()).filePath(QStringLiteral("Retorno.txt")));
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

bool Elg_MFAdicional(QString &sLetra)
{
    QString usuario, sb, letra;
    if (!lerSB(QStringLiteral("Elg_MFAdicional"), usuario, sb, letra))
        return false;
    sLetra = letra.left(1);
    return true;
}

bool Elg_DataHoraSB(QString &sData, QString &sHora)
{
    QString usuario, sb, letra;
    if (!lerSB(QStringLiteral("Elg_DataHoraSB"), usuario, sb, letra))
        return false;
    sData = sb.mid(0, 10);
    sHora = sb.mid(11, 8);
    return true;
}

} // namespace Untelgin
