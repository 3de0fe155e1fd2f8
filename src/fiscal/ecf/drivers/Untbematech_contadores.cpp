// Counters and identity readers of the Bematech driver.
#include "fiscal/ecf/drivers/Untbematech.h"

#include "fiscal/ecf/drivers/Untbematech_comum.h"

#include <exception>

namespace Untbematech {

using namespace comum;

namespace {
using TSB = int (*)(char *, char *, char *);

const QString kInexistente = QStringLiteral("<Função inexistente em ECF matricial>");

// A reader of the detail-memory printers; without detail memory answers true with the fallback.
bool lerMFD(const QString &rotulo, const char *funcao, QByteArray buf, const QString &nome, QString &saida,
            const QString &semMFD)
{
    if (!MFD()) {
        Log(rotulo, kInexistente);
        saida = semMFD;
        return Resultado(rotulo, true);
    }
    QString v;
    const bool ok = lerSaida(rotulo, funcao, buf, nome, v);
    if (ok)
        saida = v;
    return Resultado(rotulo, ok);
}

bool lerSimples(const QString &rotulo, const char *funcao, QByteArray buf, const QString &nome, QString &saida,
                bool exibir = true)
{
    QString v;
    const bool ok = lerSaida(rotulo, funcao, buf, nome, v, exibir);
    if (ok)
        saida = v;
    return Resultado(rotulo, ok);
}

QString semZeros(const QString &s)
{
    bool n = false;
    const qint64 v = s.trimmed().toLongLong(&n);
    return n ? QString::number(v) : s;
}
} // namespace

bool Bem1_NumeroCCF(QString &sCCF)
{
    return lerMFD(QStringLiteral("Bem1_NumeroCCF"), "Bematech_FI_ContadorCupomFiscalMFD",
                  Brancos(6) + Brancos(6), QStringLiteral("CCF"), sCCF, QString());
}

bool Bem1_NumeroGNF(QString &sGNF)
{
    return lerSimples(QStringLiteral("Bem1_NumeroGNF"), "Bematech_FI_NumeroOperacoesNaoFiscais",
                      ComBrancos(sGNF, 6), QStringLiteral("GNF"), sGNF);
}

bool Bem1_NumeroGRG(QString &sGRG)
{
    return lerMFD(QStringLiteral("Bem1_NumeroGRG"), "Bematech_FI_ContadorRelatoriosGerenciaisMFD",
                  ComBrancos(sGRG, 6), QStringLiteral("GRG"), sGRG, QString());
}

bool Bem1_NumeroCDC(QString &sCDC)
{
    return lerMFD(QStringLiteral("Bem1_NumeroCDC"), "Bematech_FI_ContadorComprovantesCreditoMFD",
                  ComBrancos(sCDC, 4), QStringLiteral("CDC"), sCDC, QStringLiteral("0"));
}

bool Bem1_NumeroCER(const QString &sNomeRelatorio, QString &sCER)
{
    const QString rotulo = QStringLiteral("Bem1_NumeroCER");
    sCER.clear();
    if (!MFD())
        return Resultado(rotulo, true);
    QString sRel;
    bool ok = lerSaida(rotulo, "Bematech_FI_VerificaRelatorioGerencialMFD", Brancos(659), QString(), sRel);
    if (ok) {
        if (const int i = RelatorioDeNome(sRel, sNomeRelatorio); i > 0)
            sCER = sRel.mid(22 * (i - 1), 4);
        if (sCER.trimmed().isEmpty())
            ok = false;
    }
    Log(rotulo, QStringLiteral("sRel = ") + sRel + QStringLiteral(" VlrCER = ") + sCER);
    return Resultado(rotulo, ok);
}

bool Bem1_ObterCRZ(QString &sCRZ)
{
    return lerSimples(QStringLiteral("Bem1_ObterCRZ"), "Bematech_FI_NumeroReducoes", ComBrancos(sCRZ, 4),
                      QStringLiteral("CRZ"), sCRZ);
}

bool Bem1_NumeroGT(QString &sGT)
{
    return lerSimples(QStringLiteral("Bem1_NumeroGT"), "Bematech_FI_GrandeTotal", ComBrancos(sGT, 18),
                      QStringLiteral("GT"), sGT, false);
}

bool Bem1_NumSerie(QString &sNumSerie)
{
    const QString rotulo = QStringLiteral("Bem1_NumSerie");
    if (MFD())
        return lerSimples(rotulo, "Bematech_FI_NumeroSerieMFD", ComBrancos(sNumSerie, 20),
                          QStringLiteral("NumSerie"), sNumSerie);
    return lerSimples(rotulo, "Bematech_FI_NumeroSerie", Brancos(15), QStringLiteral("NumSerie"), sNumSerie);
}

bool Bem1_NumSerieVerFirmWare(QString &sNumSerie, QString &sVersao)
{
    const QString rotulo = QStringLiteral("Bem1_NumSerieVerFirmWare");
    QString serie;
    bool ok = MFD() ? lerSaida(rotulo, "Bematech_FI_NumeroSerieMFD", ComBrancos(sNumSerie, 20), QStringLiteral("NumSerie"), serie)
                    : lerSaida(rotulo, "Bematech_FI_NumeroSerie", Brancos(15), QStringLiteral("NumSerie"), serie);
    if (ok) {
        sNumSerie = serie;
        QString versao;
        ok = MFD() ? lerSaida(rotulo, "Bematech_FI_VersaoFirmwareMFD", ComBrancos(sVersao, 6), QStringLiteral("VerFirmWare"), versao)
                   : lerSaida(rotulo, "Bematech_FI_VersaoFirmware", Brancos(4), QStringLiteral("VerFirmWare"), versao);
        if (ok)
            sVersao = versao;
    }
    return Resultado(rotulo, ok);
}

bool Bem1_NumeroECF(QString &sNumero)
{
    QString v;
    const QString rotulo = QStringLiteral("Bem1_NumeroECF");
    const bool ok = lerSaida(rotulo, "Bematech_FI_NumeroCaixa", ComBrancos(sNumero, 4), QStringLiteral("NumSeq"), v);
    if (ok)
        sNumero = semZeros(v);
    return Resultado(rotulo, ok);
}

bool Bem1_NumeroUsuario(QString &sNumero)
{
    QString v;
    const QString rotulo = QStringLiteral("Bem1_NumeroUsuario");
    const bool ok = lerSaida(rotulo, "Bematech_FI_NumeroSubstituicoesProprietario", ComBrancos(sNumero, 4),
                        QStringLiteral("NumUsuario"), v);
    if (ok)
        sNumero = semZeros(v);
    return Resultado(rotulo, ok);
}

bool Bem1_ObterCNPJ_IE(QString &sCNPJ, QString &sIE)
{
    const QString rotulo = QStringLiteral("Bem1_ObterCNPJ_IE");
    QByteArray cnpj = ComBrancos(sCNPJ, 18);
    QByteArray ie = ComBrancos(sIE, 15);
    Log(rotulo, Chamada("Bematech_FI_CGC_IE", {Q(Buffer(cnpj)), Q(Buffer(ie))}));
    auto f = entrada<TSaida2>("Bematech_FI_CGC_IE", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoBematech = f(cnpj.data(), ie.data());
    const bool ok = Bem1_AnalisarRetorno(iRetornoBematech, true);
    if (ok) {
        sCNPJ = Buffer(cnpj);
        sIE = Buffer(ie);
    }
    return Resultado(rotulo, ok);
}

bool Bem1_ObterIM(QString &sIM)
{
    return lerSimples(QStringLiteral("Bem1_ObterIM"), "Bematech_FI_InscricaoMunicipalMFD", ComBrancos(sIM, 20),
                      QStringLiteral("IM"), sIM);
}

bool Bem1_ObterRazaoSocial(QString &sRazaoSocial)
{
    const QString rotulo = QStringLiteral("Bem1_ObterRazaoSocial");
    QString cliche;
    const bool ok = lerSaida(rotulo, "Bematech_FI_ClicheProprietario", Brancos(186), QStringLiteral("Cliche"), cliche);
    if (ok) {
        const QString escE = QStringLiteral("\x1b" "E");
        const QString escF = QStringLiteral("\x1b" "F");
        const int ini = cliche.indexOf(escE);
        const int fim = ini < 0 ? -1 : cliche.indexOf(escF, ini + 2);
        sRazaoSocial = ini < 0 ? QString() : (fim < 0 ? cliche.mid(ini + 2) : cliche.mid(ini + 2, fim - ini - 2));
        Log(rotulo, QStringLiteral("RazaoSocial = ") + sRazaoSocial);
    }
    return Resultado(rotulo, ok);
}

bool Bem1_MFAdicional(QString &sLetra)
{
    const QString rotulo = QStringLiteral("Bem1_MFAdicional");
    if (!MFD()) {
        Log(rotulo, kInexistente);
        return Resultado(rotulo, true);
    }
    QByteArray d1 = Brancos(21), d2 = Brancos(21);
    Log(rotulo, Chamada("Bematech_FI_DataHoraGravacaoUsuarioSWBasicoMFAdicional",
                        {Q(Buffer(d1)), Q(Buffer(d2)), Q(QString(QLatin1Char(cLetraMFAdicional)))}));
    auto f = entrada<TSB>("Bematech_FI_DataHoraGravacaoUsuarioSWBasicoMFAdicional", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoBematech = f(d1.data(), d2.data(), &cLetraMFAdicional);
    const bool ok = Bem1_AnalisarRetorno(iRetornoBematech, true);
    const QString letra = QString(QLatin1Char(cLetraMFAdicional));
    Log(rotulo, QStringLiteral("dataUsuario = ") + Buffer(d1) + QStringLiteral(" dataSWBasico = ") + Buffer(d2)
                    + QStringLiteral(" MFAdicional = ") + letra);
    if (ok) {
        sLetra = letra;
        Log(rotulo, QStringLiteral("Sigla = ") + sLetra);
    }
    return Resultado(rotulo, ok);
}

bool Bem1_DataHoraSB(QString &sData, QString &sHora, QString &sLetra)
{
    const QString rotulo = QStringLiteral("Bem1_DataHoraSB");
    bool ok = true;
    if (!MFD()) {
        Log(rotulo, kInexistente);
        sData.clear();
        sHora.clear();
    } else {
        QByteArray d1 = Brancos(21), d2 = Brancos(21);
        Log(rotulo, Chamada("Bematech_FI_DataHoraGravacaoUsuarioSWBasicoMFAdicional",
                            {Q(Buffer(d1)), Q(Buffer(d2)), Q(QString(QLatin1Char(cLetraMFAdicional)))}));
        auto f = entrada<TSB>("Bematech_FI_DataHoraGravacaoUsuarioSWBasicoMFAdicional", rotulo, false);
        if (!f) {
            ok = false;
        } else {
            try {
                iRetornoBematech = f(d1.data(), d2.data(), &cLetraMFAdicional);
                ok = Bem1_AnalisarRetorno(iRetornoBematech, false);
                const QString sb = Buffer(d2);
                Log(rotulo, QStringLiteral("dataUsuario = ") + sb);
                if (ok) {
                    sData = sb.left(10);
                    sHora = sb.mid(11, 8);
                    sLetra = QString(QLatin1Char(cLetraMFAdicional));
                }
            } catch (const std::exception &e) {
                // The reading went wrong inside the call: nothing was read, and the log says so.
                Log(rotulo, QStringLiteral("<Entrou em tratamento de erro do sistema>"));
                Log(rotulo, QString::fromLocal8Bit(e.what()));
                sData.clear();
                sHora.clear();
                ok = false;
            }
        }
    }
    Log(rotulo, QStringLiteral("DataInst = ") + sData + QStringLiteral(" HoraInst = ") + sHora
                    + QStringLiteral(" StrMFAdicional = ") + QString(QLatin1Char(cLetraMFAdicional)));
    return Resultado(rotulo, ok);
}

bool Bem1_ParamDescontoISSQN(QString &sParametro)
{
    const QString rotulo = QStringLiteral("Bem1_ParamDescontoISSQN");
    sParametro = QStringLiteral("N");
    if (!MFD()) {
        Log(rotulo, kInexistente);
        Log(rotulo, QStringLiteral("Parametro = ") + sParametro);
        return Resultado(rotulo, true);
    }
    if (ModeloECF() != 7 && ModeloECF() != 8)
        return Resultado(rotulo, true);
    int flag = 0;
    Log(rotulo, QStringLiteral("Bematech_FI_FlagsFiscais3MFD( 0 )"));
    auto f = entrada<TInteiro>("Bematech_FI_FlagsFiscais3MFD", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoBematech = f(&flag);
    const bool ok = Bem1_AnalisarRetorno(iRetornoBematech, true);
    if (ok) {
        if (flag >= 64)
            flag -= 64;
        if (flag >= 32)
            flag -= 32;
        if (flag > 15)
            sParametro = QStringLiteral("S");
        Log(rotulo, QStringLiteral("iFlagFiscal = %1 Parametro = ").arg(flag) + sParametro);
    }
    return Resultado(rotulo, ok);
}

} // namespace Untbematech
