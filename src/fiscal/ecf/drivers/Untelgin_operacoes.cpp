// Coupon, day, cash, receipts, reports, programming, counters and identity of the Sweda driver.
#include "fiscal/ecf/drivers/Untelgin.h"

#include "core/Currency.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"
#include "fiscal/ecf/drivers/Untelgin_comum.h"

#include <QHash>
#include <QRegularExpression>

namespace Untelgin {

using namespace comum;

namespace {

using TItem = int (*)(const char *, const char *, const char *, const char *, const char *, int, const char *,
                      const char *, const char *);
using TInteiroTexto = int (*)(int, const char *);
using TTextoSaida = int (*)(const char *, char *);
using TSaida3 = int (*)(char *, char *, char *);
using T4 = int (*)(const char *, const char *, const char *, const char *);
using TAliquota = int (*)(const char *, int);

// The trimmed buffer as a whole number, as text without leading zeros.
QString semZeros(const QString &s)
{
    bool ok = false;
    const qint64 n = s.trimmed().toLongLong(&ok);
    return QString::number(ok ? n : 0);
}

QString dataHora(const QString &s, QChar sep)
{
    return s.trimmed().isEmpty() ? QString() : ComSeparadores(s.trimmed(), sep);
}

bool lerEstado(const QString &rotulo, const char *funcao, const QString &nome)
{
    QString v;
    return lerSaida(rotulo, funcao, 2, nome, v) && v.trimmed() == QLatin1String("1");
}

} // namespace

// ---- fiscal coupon ----

bool Elg_AbrirCupom(const QString &sCPF_CNPJ)
{
    return comando(QStringLiteral("Elg_AbrirCupom"), "Elgin_AbreCupom", {sCPF_CNPJ});
}

bool Elg_AbrirCupomMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco)
{
    const QString endereco = sCPF_CNPJ.isEmpty() && sNome.isEmpty() ? QString() : sEndereco;
    return comando(QStringLiteral("Elg_AbrirCupomMFD"), "Elgin_AbreCupomMFD", {sCPF_CNPJ, sNome, endereco});
}

bool Elg_IdentificaConsumidor(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco)
{
    return comando(QStringLiteral("Elg_IdentificaConsumidor"), "Elgin_IdentificaConsumidor", {sCPF_CNPJ, sNome, sEndereco});
}

bool Elg_RegistrarItem(const QString &sCodigo, const QString &sDescricao, const QString &sAliquota,
                        const QString &sUnidade, const QString &sQuantidade, int iCasasDecimais,
                        const QString &sValorUnitario, const QString &sTipoDesconto, const QString &sDesconto)
{
    const QString rotulo = QStringLiteral("Elg_RegistrarItem");
    // the printer takes a unit of two characters at most
    const QString unidade = sUnidade.trimmed().isEmpty() ? QStringLiteral("UN") : sUnidade.trimmed().left(2);
    const QStringList t{sCodigo.trimmed(), sDescricao.trimmed(), sAliquota.trimmed(), unidade,
                        sQuantidade.trimmed(), sValorUnitario.trimmed(), sTipoDesconto.trimmed(), sDesconto.trimmed()};
    Log(rotulo, Chamada("Elgin_VendeItem", {Q(t[0]), Q(t[1]), Q(t[2]), Q(t[3]), Q(t[4]), QString::number(iCasasDecimais),
                                          Q(t[5]), Q(t[6]), Q(t[7])}));
    auto f = entrada<TItem>("Elgin_VendeItem", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    QList<QByteArray> a;
    for (const QString &s : t)
        a << A(s);
    iRetornoElgin = f(a[0].constData(), a[1].constData(), a[2].constData(), a[3].constData(), a[4].constData(),
                      iCasasDecimais, a[5].constData(), a[6].constData(), a[7].constData());
    return Resultado(rotulo, Elg_AnalisarRetorno(iRetornoElgin, true));
}

bool Elg_CancelarItem(const QString &sNumeroItem)
{
    return comando(QStringLiteral("Elg_CancelarItem"), "Elgin_CancelaItemGenerico", {sNumeroItem});
}

bool Elg_CancelarCupom(bool bVerificarStatus, bool bExibirMsg)
{
    const QString rotulo = QStringLiteral("Elg_CancelarCupom");
    Log(rotulo, QStringLiteral("VerificarStatus = ") + B(bVerificarStatus));
    Log(rotulo, QStringLiteral("Elgin_CancelaCupom()"));
    auto f = entrada<T0>("Elgin_CancelaCupom", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoElgin = f();
    if (bVerificarStatus)
        return Resultado(rotulo, Elg_AnalisarRetorno(iRetornoElgin, bExibirMsg));
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoElgin));
    return Resultado(rotulo, true);
}

bool Elg_TotalizarCupom(const QString &sAcresDesc, const QString &sTipoAcresDesc, const QString &sValor)
{
    return comando(QStringLiteral("Elg_TotalizarCupom"), "Elgin_IniciaFechamentoCupom", {sAcresDesc, sTipoAcresDesc, sValor});
}

bool Elg_EfetuarFormaPagto(const QString &sFormaPagto, const QString &sValor)
{
    return comando(QStringLiteral("Elg_EfetuarFormaPagto"), "Elgin_EfetuaFormaPagamento", {sFormaPagto, sValor});
}

bool Elg_TerminarFechatoCupom(const QString &sMensagem)
{
    return comando(QStringLiteral("Elg_TerminarFechatoCupom"), "Elgin_TerminaFechamentoCupom", {sMensagem});
}

namespace {
// A failed step: retried after a pause while the operator says so.
bool tentarDeNovo(bool bloquear)
{
    Liberar();
    if (!PerguntarNovamente(QStringLiteral("Impressora não responde, tentar imprimir novamente?")))
        return false;
    if (bloquear)
        Bloquear();
    DriverComum::Dormir(5000);
    return true;
}
} // namespace

// Totalling, payments, consumer and closing message; a retried step never repeats the ones before
// it. A refused payment is not retried: the closing goes on with the next one. The result says
// only whether the operator gave up.
bool Elg_FinalizarCupom(const QString &sNumSerie, const QString &sCOO, const QString &sCCF,
                        const QString &sAcresDesc, const QString &sTipoAcresDesc, const QString &sValorAcresDesc,
                        const QList<tFinalizadores> &Finalizadores, const QStringList &slMensagem, bool,
                        bool bBloquearEntrada)
{
    const DriverAmbiente &amb = DriverAmbiente::instancia();
    int passo = 1, proximo = 0;
    for (;;) {
        if (bBloquearEntrada)
            Bloquear();
        if (passo == 1) {
            if (Elg_TotalizarCupom(sAcresDesc, sTipoAcresDesc, sValorAcresDesc))
                passo = 2;
            else if (!tentarDeNovo(bBloquearEntrada))
                return false;
        } else if (passo == 2) {
            bool ultimoPago = false;
            while (proximo < Finalizadores.size()) {
                const tFinalizadores &p = Finalizadores.at(proximo);
                ultimoPago = Elg_EfetuarFormaPagto(p.ECF_DESCRICAO, p.Valor.format(QStringLiteral("##########0.00")));
                if (ultimoPago && amb.registrarECFR07)
                    amb.registrarECFR07(CodigoECF(), sNumSerie, sCOO, sCCF, QString(), p.ECF_DESCRICAO, proximo + 1,
                                        p.Valor.format(QStringLiteral("0.00")), true, QStringLiteral("N"),
                                        QStringLiteral("0"));
                ++proximo;
            }
            if (ultimoPago && amb.identificarConsumidorVenda)
                amb.identificarConsumidorVenda();
            passo = 3;
        } else {
            QString texto;
            for (int i = 0; i < slMensagem.size() && i < 8; ++i)
                texto += slMensagem.at(i).leftJustified(48, QLatin1Char(' '));
            if (Elg_TerminarFechatoCupom(texto))
                return true;
            if (!tentarDeNovo(bBloquearEntrada))
                return false;
            bool erro = false;
            if (!Elg_CupomFiscalAberto(erro) && !erro)
                return true; // the printer took the closing after all
        }
    }
}

bool Elg_CupomFiscalAberto(bool &bErroComunicacao)
{
    const QString rotulo = QStringLiteral("Elg_CupomFiscalAberto");
    Log(rotulo, QStringLiteral("Elgin_FlagsFiscais( '0' )"));
    int flags = 0;
    auto f = entrada<TInteiro>("Elgin_FlagsFiscais", rotulo);
    iRetornoElgin = f ? f(&flags) : 0;
    bErroComunicacao = !Elg_AnalisarRetorno(iRetornoElgin, true);
    Log(rotulo, QStringLiteral("iFlagFiscal = %1").arg(flags));
    Log(rotulo, QStringLiteral("ErroComunicacao = ") + B(bErroComunicacao));
    return Resultado(rotulo, !bErroComunicacao && (flags & 1));
}

bool Elg_SubTotalCupomFiscal(QString &sSubTotal)
{
    return lerSaida(QStringLiteral("Elg_SubTotalCupomFiscal"), "Elgin_SubTotal", 14, QStringLiteral("sSubTotal"), sSubTotal, false);
}

bool Elg_UltimoItemVendido(int &iItem, bool bExibirMsg)
{
    QString v;
    if (!lerSaida(QStringLiteral("Elg_UltimoItemVendido"), "Elgin_UltimoItemVendido", 4, QStringLiteral("sNumero"), v, bExibirMsg))
        return false;
    iItem = v.trimmed().toInt();
    return true;
}

bool Elg_AbrirGaveta()
{
    const QString rotulo = QStringLiteral("Elg_AbrirGaveta");
    Log(rotulo, QStringLiteral("Elgin_AcionaGaveta()"));
    auto f = entrada<T0>("Elgin_AcionaGaveta", rotulo);
    iRetornoElgin = f ? f() : 0;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoElgin));
    return Resultado(rotulo, true);
}

bool Elg_AcionaGuilhotina()
{
    const QString rotulo = QStringLiteral("Elg_AcionaGuilhotina");
    Log(rotulo, QStringLiteral("Elgin_AcionaGuilhotinaMFD( '1' )"));
    auto f = entrada<int (*)(int)>("Elgin_AcionaGuilhotinaMFD", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoElgin = f(1);
    return Resultado(rotulo, Elg_AnalisarRetorno(iRetornoElgin, true));
}

// ---- day and cash ----

bool Elg_AberturaDoDia(const QString &sValor, const QString &sFormaPagto)
{
    return comando(QStringLiteral("Elg_AberturaDoDia"), "Elgin_AberturaDoDia", {sValor, sFormaPagto});
}

bool Elg_LeituraX()
{
    return comando(QStringLiteral("Elg_LeituraX"), "Elgin_LeituraX");
}

// The date received is not used: the reduction goes with the printer's own clock.
bool Elg_ReducaoZ(const QString &)
{
    QString data, hora;
    if (!Elg_DataHoraImpressora(data, hora))
        return false;
    return comando(QStringLiteral("Elg_ReducaoZ"), "Elgin_ReducaoZ", {data, hora});
}

bool Elg_ZPendente(bool &bPendente)
{
    const QString rotulo = QStringLiteral("Elg_ZPendente");
    Log(rotulo, QStringLiteral("Elgin_VerificaZPendente( '0' )"));
    int flag = 0;
    auto f = entrada<TInteiro>("Elgin_VerificaZPendente", rotulo);
    iRetornoElgin = f ? f(&flag) : 0;
    const bool ok = Elg_AnalisarRetorno(iRetornoElgin, true);
    if (ok)
        bPendente = flag == 1;
    Log(rotulo, QStringLiteral("iFlag = %1 Pendente = ").arg(flag) + B(bPendente));
    return Resultado(rotulo, ok);
}

// Bit 6 of the indicators is set while the fiscal day is open.
bool Elg_DiaAberto(bool &bDiaAberto)
{
    const QString rotulo = QStringLiteral("Elg_DiaAberto");
    Log(rotulo, QStringLiteral("Elgin_LeIndicadores( '0' )"));
    int flags = 0;
    auto f = entrada<TInteiro>("Elgin_LeIndicadores", rotulo);
    iRetornoElgin = f ? f(&flags) : 0;
    const bool ok = Elg_AnalisarRetorno(iRetornoElgin, true);
    Log(rotulo, QStringLiteral("iFlag = %1").arg(flags));
    if (ok)
        bDiaAberto = flags & 64;
    Log(rotulo, QStringLiteral("DiaECFAberto = ") + B(bDiaAberto));
    return Resultado(rotulo, ok);
}

bool Elg_Sangria(const QString &sValor)
{
    return comando(QStringLiteral("Elg_Sangria"), "Elgin_Sangria", {sValor});
}

// The printer takes the supply without a payment means.
bool Elg_Suprimento(const QString &sValor, const QString &)
{
    return comando(QStringLiteral("Elg_Suprimento"), "Elgin_Suprimento", {sValor, QString()});
}

// ---- receipts and reports ----

bool Elg_AbrirCupomNFV(const QString &sFormaPagto, const QString &sValor, const QString &sCOO)
{
    return comando(QStringLiteral("Elg_AbrirCupomNFV"), "Elgin_AbreComprovanteNaoFiscalVinculado",
                   {sFormaPagto.left(16).trimmed(), sValor, sCOO});
}

bool Elg_ImprimirTextoNF(const QString &sTexto)
{
    return comando(QStringLiteral("Elg_ImprimirTextoNF"), "Elgin_UsaComprovanteNaoFiscalVinculado",
                   {sTexto.trimmed().isEmpty() ? QStringLiteral(" ") : sTexto});
}

bool Elg_FecharCupomNFV(bool bVerificarStatus)
{
    const QString rotulo = QStringLiteral("Elg_FecharCupomNFV");
    Log(rotulo, QStringLiteral("Elgin_FechaComprovanteNaoFiscalVinculado()"));
    auto f = entrada<T0>("Elgin_FechaComprovanteNaoFiscalVinculado", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoElgin = f();
    Log(rotulo, QStringLiteral("VerStatus = ") + B(bVerificarStatus));
    if (bVerificarStatus)
        return Resultado(rotulo, Elg_AnalisarRetorno(iRetornoElgin, true));
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoElgin));
    return Resultado(rotulo, true);
}

bool Elg_ComprovanteNFNaoVinculadoAberto()
{
    return lerEstado(QStringLiteral("Elg_ComprovanteNFNaoVinculadoAberto"), "Elgin_StatusComprovanteNaoFiscalNaoVinculado",
                     QStringLiteral("sStatusCNF"));
}

bool Elg_EstornarCNFV(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco, bool bExibirMsg)
{
    const QString rotulo = QStringLiteral("Elg_EstornarCNFV");
    if (!comando(rotulo, "Elgin_EstornoNaoFiscalVinculadoMFD", {sCPF_CNPJ, sNome, sEndereco}, bExibirMsg))
        return false;
    return comando(rotulo, "Elgin_FechaComprovanteNaoFiscalVinculado", {}, bExibirMsg);
}

bool Elg_RecebimentoNaoFiscal(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco,
                               const QString &sIndice, const QString &sMensagem, const QStringList &slValores,
                               const QStringList &slFormas)
{
    const QString rotulo = QStringLiteral("Elg_RecebimentoNaoFiscal");
    Currency total;
    for (const QString &v : slValores)
        total = total + Currency::fromString(v.trimmed()) / 100;
    QString digitos = total.format(QStringLiteral("0.00"));
    digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (!comando(rotulo, "Elgin_AbreRecebimentoNaoFiscalMFD", {sCPF_CNPJ, sNome, sEndereco})
        || !comando(rotulo, "Elgin_EfetuaRecebimentoNaoFiscalMFD", {sIndice, digitos}))
        return false;
    for (int i = 0; i < slFormas.size(); ++i) {
        const QString valor = i < slValores.size() ? slValores.at(i) : QString();
        const QStringList a{slFormas.at(i), valor, QStringLiteral("0"), QString()};
        Log(rotulo, Chamada("Elgin_EfetuaFormaPagamentoMFD", {Q(a[0]), Q(a[1]), Q(a[2]), Q(a[3])}));
        auto f = entrada<T4>("Elgin_EfetuaFormaPagamentoMFD", rotulo);
        if (!f)
            return Resultado(rotulo, false);
        iRetornoElgin = f(A(a[0]).constData(), A(a[1]).constData(), A(a[2]).constData(), A(a[3]).constData());
        if (!Resultado(rotulo, Elg_AnalisarRetorno(iRetornoElgin, true)))
            return false;
    }
    return comando(rotulo, "Elgin_FechaRecebimentoNaoFiscalMFD", {sMensagem});
}

bool Elg_CancelaRecebimentoNaoFiscalMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco)
{
    return comando(QStringLiteral("Elg_CancelaRecebimentoNaoFiscalMFD"), "Elgin_CancelaRecebimentoNaoFiscalMFD",
                   {sCPF_CNPJ, sNome, sEndereco});
}

bool Elg_RetornaIndiceComprovanteNaoFiscal(const QString &sTotalizador, QString &sIndice)
{
    const QString rotulo = QStringLiteral("Elg_RetornaIndiceComprovanteNaoFiscal");
    Log(rotulo, QStringLiteral("Elgin_RetornaIndiceComprovanteNaoFiscal( ") + Q(sTotalizador) + QStringLiteral(" )"));
    QByteArray buf(2, ' ');
    buf.append('\0');
    if (sTotalizador.trimmed().isEmpty())
        return Resultado(rotulo, false);
    auto f = entrada<TTextoSaida>("Elgin_RetornaIndiceComprovanteNaoFiscal", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoElgin = f(A(sTotalizador).constData(), buf.data());
    const bool ok = Elg_AnalisarRetorno(iRetornoElgin, true);
    if (ok)
        sIndice = Buffer(buf);
    return Resultado(rotulo, ok);
}

bool Elg_RegistrarTotalizadorNaoFiscal(const QString &sTotalizador, int &iIndice)
{
    const QString rotulo = QStringLiteral("Elg_RegistrarTotalizadorNaoFiscal");
    QString lista;
    if (!lerSaida(rotulo, "Elgin_VerificaTotalizadoresNaoFiscaisMFD", 599, QString(), lista))
        return false;
    int posicao = 0, indice = 0;
    while (!indice) {
        if (lista.trimmed().isEmpty())
            return Resultado(rotulo, false);
        ++posicao;
        const QString nome = lista.left(19);
        const int virgula = lista.indexOf(QLatin1Char(','));
        lista = virgula < 0 ? QString() : lista.mid(virgula + 1);
        if (nome.trimmed().isEmpty())
            indice = posicao;
        else if (lista.trimmed().isEmpty())
            indice = posicao + 1;
    }
    iIndice = indice;
    Log(rotulo, QStringLiteral("Elgin_NomeiaTotalizadorNaoSujeitoIcms( %1, ").arg(indice) + Q(sTotalizador) + QStringLiteral(" )"));
    auto f = entrada<TInteiroTexto>("Elgin_NomeiaTotalizadorNaoSujeitoIcms", rotulo);
    iRetornoElgin = f ? f(indice, A(sTotalizador).constData()) : 0;
    const bool ok = f && Elg_AnalisarRetorno(iRetornoElgin, true);
    if (!ok)
        iIndice = -1;
    return Resultado(rotulo, ok);
}

bool Elg_AbrirRelGerencial()
{
    return comando(QStringLiteral("Elg_AbrirRelGerencial"), "Elgin_AbreRelatorioGerencial");
}

bool Elg_RelGerencial(const QString &sTexto)
{
    return comando(QStringLiteral("Elg_RelGerencial"), "Elgin_RelatorioGerencial",
                   {sTexto.trimmed().isEmpty() ? QStringLiteral(" ") : sTexto});
}

bool Elg_ImprTextoRelGerencial(const QString &sTexto)
{
    return Resultado(QStringLiteral("Elg_ImprTextoRelGerencial"), Elg_RelGerencial(sTexto));
}

// ---- programming ----

bool Elg_ProgramarAliquota(const QString &sAliquota)
{
    const QString rotulo = QStringLiteral("Elgin_ProgramaAliquota");
    bool ok = false;
    const int v = sAliquota.trimmed().toInt(&ok);
    const QString quatro = QString::number(ok ? v : 0).rightJustified(4, QLatin1Char('0'));
    Log(QStringLiteral("Elg_ProgramarAliquota"), QStringLiteral("Elgin_ProgramaAliquota( ") + quatro + QStringLiteral(")"));
    auto f = entrada<TAliquota>("Elgin_ProgramaAliquota", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoElgin = f(A(quatro).constData(), 0);
    return Resultado(rotulo, Elg_AnalisarRetorno(iRetornoElgin, true));
}

bool Elg_ProgramarFormaPagamento(const QString &sNome, const QString &sSegundo)
{
    const QString rotulo = QStringLiteral("Elgin_ProgramaFormaPagamentoMFD");
    Log(QStringLiteral("Elg_ProgramarFormaPagamento"), QStringLiteral("Elgin_ProgramaFormaPagamentoMFD( ") + sNome
                                                           + QStringLiteral(" , ") + sSegundo + QStringLiteral(")"));
    auto f = entrada<T2>("Elgin_ProgramaFormaPagamentoMFD", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoElgin = f(A(sNome).constData(), A(sSegundo).constData());
    return Resultado(rotulo, Elg_AnalisarRetorno(iRetornoElgin, true));
}

bool Elg_ProgramarHorarioVerao()
{
    return comando(QStringLiteral("Elg_ProgramarHorarioVerao"), "Elgin_ProgramaHorarioVerao");
}

bool Elg_ProgramarArredondamento(bool bExibirMsg)
{
    return comando(QStringLiteral("Elg_ProgramarArredondamento"), "Elgin_ProgramaArredondamento", {}, bExibirMsg);
}

bool Elg_ProgramarTruncamento(bool bExibirMsg)
{
    return comando(QStringLiteral("Elg_ProgramarTruncamento"), "Elgin_ProgramaTruncamento", {}, bExibirMsg);
}

// ---- counters and identity ----

bool Elg_NumeroCupom(QString &sCOO)
{
    const QString rotulo = QStringLiteral("Elg_NumeroCupom");
    QByteArray buf(6, ' ');
    buf.append('\0');
    Log(rotulo, Chamada("Elgin_NumeroCupom", {Q(Buffer(buf))}));
    auto f = entrada<TSaida>("Elgin_NumeroCupom", rotulo);
    iRetornoElgin = f ? f(buf.data()) : 0;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoElgin));
    if (iRetornoElgin == 1)
        sCOO = Buffer(buf);
    Log(rotulo, QStringLiteral("COO = ") + sCOO);
    return Resultado(rotulo, true);
}

bool Elg_NumeroCCF(QString &sCCF) { return lerSaida(QStringLiteral("Elg_NumeroCCF"), "Elgin_ContadorCupomFiscalMFD", 6, QStringLiteral("CCF"), sCCF); }
bool Elg_NumeroCDC(QString &sCDC) { return lerSaida(QStringLiteral("Elg_NumeroCDC"), "Elgin_ContadorComprovantesCreditoMFD", 4, QStringLiteral("CDC"), sCDC); }
bool Elg_NumeroGNF(QString &sGNF) { return lerSaida(QStringLiteral("Elg_NumeroGNF"), "Elgin_NumeroOperacoesNaoFiscais", 6, QStringLiteral("GNF"), sGNF); }
bool Elg_NumeroGRG(QString &sGRG) { return lerSaida(QStringLiteral("Elg_NumeroGRG"), "Elgin_ContadorRelatoriosGerenciaisMFD", 6, QStringLiteral("GRG"), sGRG); }
bool Elg_NumeroGT(QString &sGT) { return lerSaida(QStringLiteral("Elg_NumeroGT"), "Elgin_GrandeTotal", 18, QStringLiteral("GT"), sGT, false); }
bool Elg_ObterCRZ(QString &sCRZ) { return lerSaida(QStringLiteral("Elg_ObterCRZ"), "Elgin_NumeroReducoes", 4, QStringLiteral("CRZ"), sCRZ); }

bool Elg_NumeroECF(QString &sNumero)
{
    QString v;
    if (!lerSaida(QStringLiteral("Elg_NumeroECF"), "Elgin_NumeroCaixa", 4, QStringLiteral("NumSeq"), v))
        return false;
    sNumero = semZeros(v);
    return true;
}

bool Elg_NumeroUsuario(QString &sNumero)
{
    QString v;
    if (!lerSaida(QStringLiteral("Elg_NumeroUsuario"), "Elgin_NumeroSubstituicoesProprietario", 4, QStringLiteral("NumUsuario"), v))
        return false;
    sNumero = semZeros(v);
    return true;
}

bool Elg_NumSerie(QString &sNumSerie)
{
    const bool mfd = MFD();
    return lerSaida(QStringLiteral("Elg_NumSerie"), mfd ? "Elgin_NumeroSerieMFD" : "Elgin_NumeroSerie", mfd ? 20 : 15,
                    QStringLiteral("NumSerie"), sNumSerie);
}

bool Elg_NumSerieVerFirmWare(QString &sNumSerie, QString &sVersao)
{
    const bool mfd = MFD();
    const QString rotulo = QStringLiteral("Elg_NumSerieVerFirmWare");
    if (!lerSaida(rotulo, mfd ? "Elgin_NumeroSerieMFD" : "Elgin_NumeroSerie", mfd ? 20 : 15, QStringLiteral("NumSerie"), sNumSerie))
        return false;
    return lerSaida(rotulo, mfd ? "Elgin_VersaoFirmwareMFD" : "Elgin_VersaoFirmware", mfd ? 6 : 4, QStringLiteral("VerFirmWare"), sVersao);
}

bool Elg_ObterCNPJ_IE(QString &sCNPJ, QString &sIE)
{
    const QString rotulo = QStringLiteral("Elg_ObterCNPJ_IE");
    QByteArray c(18, ' '), i(15, ' ');
    c.append('\0');
    i.append('\0');
    Log(rotulo, Chamada("Elgin_CNPJ_IE", {Q(Buffer(c)), Q(Buffer(i))}));
    auto f = entrada<TSaida2>("Elgin_CNPJ_IE", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoElgin = f(c.data(), i.data());
    const bool ok = Elg_AnalisarRetorno(iRetornoElgin, true);
    Log(rotulo, QStringLiteral("CNPJ = ") + Buffer(c) + QStringLiteral(" IE = ") + Buffer(i));
    if (ok) {
        sCNPJ = Buffer(c);
        sIE = Buffer(i);
    }
    return Resultado(rotulo, ok);
}

bool Elg_ObterIM(QString &sIM) { return lerSaida(QStringLiteral("Elg_ObterIM"), "Elgin_InscricaoMunicipalMFD", 20, QStringLiteral("IM"), sIM); }

bool Elg_ObterRazaoSocial(QString &sRazaoSocial)
{
    QString v;
    if (!lerSaida(QStringLiteral("Elg_ObterRazaoSocial"), "Elgin_ClicheProprietario", 186, QStringLiteral("ClicheProprietario"), v))
        return false;
    // the company name is printed in bold: between ESC "E" and ESC "F"
    const QString liga = QString(QChar(27)) + QLatin1Char('E'), desliga = QString(QChar(27)) + QLatin1Char('F');
    const int ini = v.indexOf(liga);
    const int fim = ini < 0 ? -1 : v.indexOf(desliga, ini + 2);
    sRazaoSocial = fim < 0 ? QString() : v.mid(ini + 2, fim - ini - 2).trimmed();
    Log(QStringLiteral("Elg_ObterRazaoSocial"), QStringLiteral("RazaoSocial = ") + sRazaoSocial);
    return true;
}

namespace {
bool dataEHora(const QString &rotulo, const char *funcao, const QString &rotuloValor, QString &sData, QString &sHora)
{
    QByteArray d(6, ' '), h(6, ' ');
    d.append('\0');
    h.append('\0');
    Log(rotulo, Chamada(funcao, {Q(Buffer(d)), Q(Buffer(h))}));
    auto f = entrada<TSaida2>(funcao, rotulo);
    if (!f)
        return Resultado(rotuloValor, false);
    iRetornoElgin = f(d.data(), h.data());
    const bool ok = Elg_AnalisarRetorno(iRetornoElgin, true);
    Log(rotuloValor, QStringLiteral("Data = ") + Buffer(d) + QStringLiteral(" Hora = ") + Buffer(h));
    if (ok) {
        sData = dataHora(Buffer(d), QLatin1Char('/'));
        sHora = dataHora(Buffer(h), QLatin1Char(':'));
    }
    return Resultado(rotuloValor, ok);
}
} // namespace

bool Elg_DataHoraImpressora(QString &sData, QString &sHora)
{
    return dataEHora(QStringLiteral("Elg_DataHoraImpressora"), "Elgin_DataHoraImpressora",
                     QStringLiteral("Elgin_DataHoraImpressora"), sData, sHora);
}

bool Elg_DataHoraReducao(QString &sData, QString &sHora)
{
    return dataEHora(QStringLiteral("Elg_DataHoraReducao"), "Elgin_DataHoraReducao", QStringLiteral("Elg_DataHoraReducao"),
                     sData, sHora);
}

bool Elg_DataMovimento(QString &sData)
{
    QString v;
    if (!lerSaida(QStringLiteral("Elg_DataMovimento"), "Elgin_DataMovimento", 6, QStringLiteral("Data"), v))
        return false;
    sData = dataHora(v, QLatin1Char('/'));
    return true;
}

bool Elg_VendaBruta(QString &sValor, bool bAnalisarRetorno)
{
    const QString rotulo = QStringLiteral("Elg_VendaBruta");
    Log(rotulo, QStringLiteral("AnalisarRetorno = ") + B(bAnalisarRetorno));
    if (bAnalisarRetorno)
        return lerSaida(rotulo, "Elgin_VendaBruta", 18, QStringLiteral("Valor"), sValor);
    QByteArray buf(18, ' ');
    buf.append('\0');
    Log(rotulo, Chamada("Elgin_VendaBruta", {Q(Buffer(buf))}));
    auto f = entrada<TSaida>("Elgin_VendaBruta", rotulo);
    iRetornoElgin = f ? f(buf.data()) : 0;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoElgin));
    sValor = Buffer(buf);
    Log(rotulo, QStringLiteral("Valor = ") + sValor);
    return Resultado(rotulo, true);
}

bool Elg_TipoUltimoDocumento(QString &sTipo)
{
    const QString rotulo = QStringLiteral("Elg_TipoUltimoDocumento");
    QString v;
    if (!lerSaida(rotulo, "Elgin_TipoUltimoDocumento", 3, QStringLiteral("sTipo"), v))
        return false;
    v = v.trimmed();
    if (v.isEmpty())
        return Resultado(rotulo, false);
    static const QHash<QString, QString> kTraducao{{QStringLiteral("CF"), QStringLiteral("CPF")},
                                                   {QStringLiteral("RG"), QStringLiteral("RGE")},
                                                   {QStringLiteral("LX"), QStringLiteral("LXX")},
                                                   {QStringLiteral("LP"), QStringLiteral("LPA")}};
    sTipo = kTraducao.value(v, v);
    Log(rotulo, QStringLiteral("sTipo Convertido = ") + sTipo);
    return true;
}

bool Elg_ParamDescontoISSQN(QString &sParametro)
{
    const QString rotulo = QStringLiteral("Elg_ParamDescontoISSQN");
    sParametro = QStringLiteral("N");
    int flags = 0;
    Log(rotulo, Chamada("Elgin_FlagsFiscais3MFD", {QStringLiteral("0")}));
    auto f = entrada<TInteiro>("Elgin_FlagsFiscais3MFD", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoElgin = f(&flags);
    const bool ok = Elg_AnalisarRetorno(iRetornoElgin, true);
    Log(rotulo, QStringLiteral("iFlagFiscal = %1").arg(flags));
    if (ok) {
        if (flags >= 64)
            flags -= 64;
        if (flags >= 32)
            flags -= 32;
        sParametro = flags > 15 ? QStringLiteral("S") : QStringLiteral("N");
        Log(rotulo, QStringLiteral("Parametro = ") + sParametro);
    }
    return Resultado(rotulo, ok);
}

bool Elg_RetornarAliquotas(QString &sAliquotas)
{
    return lerSaida(QStringLiteral("Elg_RetornarAliquotas"), "Elgin_RetornoAliquotas", 79, QStringLiteral("Aliquotas"), sAliquotas);
}

bool Elg_RetornarFormasPagtoECF(QString &sFormas)
{
    const QString rotulo = QStringLiteral("Elg_RetornarFormasPagtoECF");
    QString v;
    if (!lerSaida(rotulo, "Elgin_VerificaDescricaoFormasPagamento", 1027, QStringLiteral("sInformacao"), v))
        return false;
    sFormas.clear();
    for (const QString &parte : v.split(QLatin1Char(','))) {
        if (parte.trimmed().isEmpty())
            continue;
        const QString nome = parte.left(16).trimmed();
        const QString m = nome.toUpper();
        if (nome.isEmpty() || m == QLatin1String("VALOR RECEBIDO") || m == QLatin1String("TROCO"))
            continue;
        sFormas += nome + QLatin1Char(',');
    }
    Log(rotulo, QStringLiteral("Formas = ") + sFormas);
    return true;
}

bool Elg_NumeroCER(const QString &sRelatorio, QString &sCER)
{
    const QString rotulo = QStringLiteral("Elg_NumeroCER");
    QString lista;
    if (!lerSaida(rotulo, "Elgin_VerificaRelatorioGerencialMFD", 659, QStringLiteral("sRel"), lista))
        return false;
    QString cer = lista.left(4);
    const QString procurado = sRelatorio.trimmed().toUpper();
    for (int i = 0; i < 30; ++i) {
        if (lista.mid(22 * i + 4, 17).trimmed().toUpper() == procurado) {
            cer = lista.mid(22 * i, 4);
            break;
        }
    }
    Log(rotulo, QStringLiteral("VlrCER = ") + cer);
    if (cer.trimmed().isEmpty())
        return false;
    sCER = cer;
    return true;
}

} // namespace Untelgin
