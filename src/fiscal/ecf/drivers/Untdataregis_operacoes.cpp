// The Dataregis operations that combine commands: the coupon closing, supply and withdrawal, the
// day's state and dates, the counters and identity read by name, the payment names and the
// detail-tape download.
#include "fiscal/ecf/drivers/Untdataregis.h"

#include "core/Untfuncoes_number.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/DriverComum.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"

#include <QDate>
#include <QFile>

namespace Untdataregis {

using namespace DriverComum;

namespace {

bool tentarDeNovo(bool esperar)
{
    if (!PerguntarNovamente(QStringLiteral("Impressora não responde, tentar imprimir novamente?")))
        return false;
    if (esperar)
        Dormir(5000);
    return true;
}

// The reader's judgement, as its callers run it right after.
bool julgar()
{
    return Dre_AnalisarRetorno(Ret1, 1, true);
}

// "TRUE" with the number `numero` in the second working buffer.
bool indicador(int canal, const QString &nome, int numero, bool &ok)
{
    const bool verdadeiro = Dre_LeIndicador(canal, nome) == QLatin1String("TRUE")
                         && QString::fromLatin1(Memoria2).trimmed().toInt() == numero;
    ok = julgar();
    return verdadeiro;
}

} // namespace

bool Dre_FinalizarCupom(int iCanal, const QString &sNumSerie, const QString &sCOO, const QString &sCCF,
                        const QString &sAcresDesc, const QString &sTipoAcresDesc, const QString &sValor,
                        const QList<tFinalizadores> &Finalizadores, const QStringList &slMensagem)
{
    if (!sTipoAcresDesc.isEmpty() && !sValor.isEmpty() && sValor != QLatin1String("0,00")) {
        const QString valor = (sAcresDesc == QLatin1String("D") ? QStringLiteral("-") : QString()) + sValor;
        const bool emValor = sTipoAcresDesc == QLatin1String("$");
        while (!Dre_AcresceSubTotal(iCanal, QStringLiteral("False"), emValor ? valor : QString(), emValor ? QString() : valor))
            if (!tentarDeNovo(true))
                return false;
    }
    const DriverAmbiente &amb = DriverAmbiente::instancia();
    for (int i = 0; i < Finalizadores.size();) {
        const tFinalizadores &p = Finalizadores.at(i);
        if (!Dre_PagaCupom(iCanal, QString(), p.ECF_DESCRICAO, QString(), p.Valor.format(QStringLiteral("##########0.00")))) {
            if (!tentarDeNovo(false))
                return false;
            continue; // the refused payment again, at once
        }
        if (amb.registrarECFR07)
            amb.registrarECFR07({.Modelo = 6, .NumSerie = sNumSerie, .COO = sCOO, .CCF = sCCF,
                                 .MeioPagto = p.ECF_DESCRICAO, .NumFina = i + 1,
                                 .Valor = p.Valor.format(QStringLiteral("0.00")), .ZerarGNF = true});
        ++i;
    }
    QString texto;
    for (int i = 0; i < slMensagem.size() && i < 8; ++i)
        texto += slMensagem.at(i).leftJustified(48, QLatin1Char(' '));
    for (;;) {
        if (Dre_EncerraDocumento(iCanal, QString(), texto))
            return true;
        if (!tentarDeNovo(true))
            return false;
        bool erro = false;
        if (!Dre_CupomFiscalAberto(iCanal, erro) && !erro)
            return true; // the printer closed it after all
    }
}

bool Dre_Suprimento(int iCanal, const QString &sValor)
{
    Dre_EmiteItemNaoFiscal(iCanal, QString(), QStringLiteral("Suprimento"), sValor);
    if (!julgar())
        return false;
    if (!Dre_PagaCupom(iCanal, QString(), QStringLiteral("Dinheiro"), QString(), sValor))
        return false;
    return Dre_EncerraDocumento(iCanal, QString(), QString());
}

bool Dre_Sangria(int iCanal, const QString &sValor)
{
    Dre_EmiteItemNaoFiscal(iCanal, QString(), QStringLiteral("Sangria"), sValor);
    if (!julgar())
        return false;
    return Dre_EncerraDocumento(iCanal, QString(), QString());
}

bool Dre_DiaAberto(int iCanal, bool &bAberto)
{
    bool ok = false;
    bAberto = indicador(iCanal, QStringLiteral("DiaAberto"), 1, ok);
    if (bAberto || !ok)
        return ok;
    // A date the printer did not give is a failed check, not a closed day: answering "not open"
    // here would have the caller open a day, or skip a reduction, on a printer it could not read.
    // (The read's own judgement has told the operator why.)
    QString dataImpressora, hora, dataReducao, horaReducao;
    if (!Dre_DataHoraImpressora(iCanal, dataImpressora, hora))
        return false;
    if (!julgar())
        return false;
    if (!Dre_DataHoraReducao(iCanal, dataReducao, horaReducao))
        return false;
    if (!julgar())
        return false;
    if (dataImpressora != dataReducao) {
        bAberto = true;
        return true;
    }
    bAberto = indicador(iCanal, QStringLiteral("DiaFechado"), 0, ok);
    return ok;
}

bool Dre_DataMovimento(int iCanal, QString &sData, const QString &sDataComparacao)
{
    // a printer that did not tell its day's state gives no date: only a day it says is not open
    // has none
    bool aberto = false;
    if (!Dre_DiaAberto(iCanal, aberto))
        return false;
    if (!aberto) {
        sData = QStringLiteral("00/00/00");
        return true;
    }
    sData = Dre_LeData(iCanal, QStringLiteral("DataAbertura"));
    const auto data = [](const QString &s) {
        const QDate d = QDate::fromString(s, s.size() == 8 ? QStringLiteral("dd/MM/yy") : QStringLiteral("dd/MM/yyyy"));
        return s.size() == 8 ? d.addYears(100) : d;
    };
    const QDate movimento = data(sData), comparacao = data(sDataComparacao);
    if (comparacao.isValid() && movimento.isValid() && movimento < comparacao)
        sData = QStringLiteral("00/00/00");
    return julgar();
}

bool Dre_DataHoraReducao(int iCanal, QString &sData, QString &sHora)
{
    const QString crz = Dre_LeInteiro(iCanal, QStringLiteral("CRZ"));
    if (!julgar())
        return false;
    sData = Dre_LeData(iCanal, QStringLiteral("DataReducao[") + crz + QLatin1Char(']'));
    if (!julgar())
        return false;
    sHora = Dre_LeHora(iCanal, QStringLiteral("HoraReducao[") + crz + QLatin1Char(']'));
    return julgar();
}

bool Dre_DataHoraImpressora(int iCanal, QString &sData, QString &sHora)
{
    sData = Dre_LeData(iCanal, QStringLiteral("Data"));
    if (!julgar())
        return false;
    sHora = Dre_LeHora(iCanal, QStringLiteral("Hora"));
    return julgar();
}

bool Dre_CupomFiscalAberto(int iCanal, bool &bErroComunicacao)
{
    bool ok = false;
    const bool aberto = indicador(iCanal, QStringLiteral("DocumentoAberto"), 1, ok);
    bErroComunicacao = !ok;
    return aberto;
}

bool Dre_NumeroCupom(int iCanal, QString &sCOO)
{
    sCOO = Dre_LeInteiro(iCanal, QStringLiteral("COO"));
    return julgar();
}

bool Dre_NumeroCER(int iCanal, const QString &, QString &sCER)
{
    sCER = Dre_LeInteiro(iCanal, QStringLiteral("CER"));
    return julgar();
}

bool Dre_NumSerie(int iCanal, QString &sNumSerie)
{
    sNumSerie = Dre_LeTexto(iCanal, QStringLiteral("NumeroSerieECF"));
    return julgar();
}

bool Dre_NumSerieVerFirmWare(int iCanal, QString &sNumSerie, QString &sVersao)
{
    if (!Dre_NumSerie(iCanal, sNumSerie))
        return false;
    sVersao = Dre_LeTexto(iCanal, QStringLiteral("VersaoSW"));
    return julgar();
}

bool Dre_LeUltimaRZ(int iCanal, QString &sDados)
{
    sDados = Dre_LeTexto(iCanal, QStringLiteral("DadosUltimaReducaoZ"));
    return julgar();
}

bool Dre_VendaBruta(int iCanal, QString &sVendaBruta)
{
    RetornoString = Dre_LeMoeda(iCanal, QStringLiteral("TotalDiaVendaBruta"));
    if (!julgar())
        return false;
    sVendaBruta = RetornoString;
    return true;
}

bool Dre_RetornarFormasPagtoECF(QString &sFormas)
{
    sFormas.clear();
    const QString inicio = QStringLiteral(" NomeMeioPagamento=\""), fim = QStringLiteral("\" PermiteVinculado=");
    for (int codigo = -2; codigo <= NUM_MAX_MEIOS_PAGAMENTO; ++codigo) {
        if (!Dre_LeMeioPagamento(CanalSerial, QString::number(codigo), QString()))
            continue;
        const int a = RetornoString.indexOf(inicio);
        const int b = RetornoString.indexOf(fim);
        if (a < 0 || b < a)
            continue;
        const QString nome = RetornoString.mid(a + inicio.size(), b - a - inicio.size());
        if (!nome.trimmed().isEmpty())
            sFormas += nome + QLatin1Char(',');
    }
    return !sFormas.isEmpty();
}

bool Dre_DownloadMFD(const QString &sArquivo, const QString &sTipo, const QString &sInicial, const QString &sFinal)
{
    const bool porCoo = sTipo == QLatin1String("2");
    const QString i = porCoo ? Untfuncoes::StrZero(sInicial, 3) : sInicial;
    const QString f = porCoo ? Untfuncoes::StrZero(sFinal, 3) : sFinal;
    if (!Dre_EmiteLeituraFitaDetalhe(CanalSerial, porCoo ? f : QString(), porCoo ? i : QString(), porCoo ? QString() : f,
                                     porCoo ? QString() : i, QStringLiteral("S"), QString(), QString()))
        return false;
    QString texto = Dre_LeImpressao(CanalSerial);
    texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QFile arquivo(sArquivo);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    arquivo.write(texto.toLatin1());
    return true;
}

} // namespace Untdataregis
