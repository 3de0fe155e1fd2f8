// Fiscal coupon operations of the Bematech driver.
#include "fiscal/ecf/drivers/Untbematech.h"

#include "core/Currency.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/Untbematech_comum.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"

namespace Untbematech {

using namespace comum;

namespace {
using T9 = int (*)(const char *, const char *, const char *, const char *, const char *, const char *,
                   const char *, const char *, const char *);
using TValor = int (*)(int);

const QString kTentarNovamente = QStringLiteral("Impressora não responde, tentar imprimir novamente?");

QString nomeForma(const QString &forma)
{
    return forma.trimmed().toUpper() == QLatin1String("DINHEIRO") ? QStringLiteral("Dinheiro") : forma;
}

// The operator's retry: true on "Sim", after blocking again when asked and the wait.
bool tentarDeNovo(bool bloquear)
{
    Liberar();
    if (!Untfuncoes::Confirmar(kTentarNovamente, false, 1, false, false, 1))
        return false;
    if (bloquear)
        Bloquear();
    Dormir(5000);
    return true;
}
} // namespace

bool Bem1_AbrirCupom(const QString &sCPF_CNPJ)
{
    return umTexto(QStringLiteral("Bem1_AbrirCupom"), "Bematech_FI_AbreCupom", sCPF_CNPJ);
}

bool Bem1_AbrirCupomMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco)
{
    const QString rotulo = QStringLiteral("Bem1_AbrirCupomMFD");
    const QString nome = sNome.trimmed().left(30);
    const QString endereco = sCPF_CNPJ.trimmed().isEmpty() ? QString() : sEndereco.trimmed();
    return tresTextos(rotulo, "Bematech_FI_AbreCupomMFD", sCPF_CNPJ, nome, endereco);
}

bool Bem1_IdentificaConsumidor(const QString &, const QString &, const QString &)
{
    Log(QStringLiteral("Bem1_IdentificaConsumidor"), QStringLiteral("<Rotina não suportada pelo ECF>"));
    return false;
}

bool Bem1_RegistrarItem(const QString &sCodigo, const QString &sDescricao, const QString &sAliquota,
                        const QString &sQuantidade, const QString &sValorUnitario, const QString &sAcrescimo,
                        const QString &sDesconto, const QString &sIndiceDepartamento, const QString &sUnidade)
{
    const QString rotulo = QStringLiteral("Bem1_RegistrarItem");
    QString unidade = sUnidade.trimmed();
    unidade = unidade.isEmpty() ? QStringLiteral("UN") : unidade.left(3);
    QString quantidade = sQuantidade;
    if (!quantidade.contains(QLatin1Char(',')))
        quantidade = quantidade.trimmed() + QStringLiteral(",000");
    bool ok = false;
    const Currency preco = Currency::fromString(sValorUnitario.trimmed(), &ok);
    // a price that is no number goes as given: the printer refuses it as an invalid parameter
    const QString valor = ok ? preco.format(QStringLiteral("############0.000"), QLatin1Char(','), QChar())
                             : sValorUnitario;
    const QStringList args = {sCodigo.trimmed(), sDescricao.trimmed(), sAliquota.trimmed(), valor.trimmed(),
                              quantidade.trimmed(), sAcrescimo.trimmed(), sDesconto.trimmed(),
                              sIndiceDepartamento.trimmed(), unidade.trimmed()};
    QStringList logados;
    for (const QString &a : args)
        logados << Q(a);
    Log(rotulo, Chamada("Bematech_FI_VendeItemDepartamento", logados));
    auto f = entrada<T9>("Bematech_FI_VendeItemDepartamento", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    QList<QByteArray> b;
    for (const QString &a : args)
        b << A(a);
    const int r = f(b[0].constData(), b[1].constData(), b[2].constData(), b[3].constData(), b[4].constData(),
                    b[5].constData(), b[6].constData(), b[7].constData(), b[8].constData());
    iRetornoBematech = r;
    if (r == -3) {
        Liberar();
        Log(rotulo, QStringLiteral("Retorno = %1").arg(r));
        const QString msg = QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rAlíquota não programada no ECF: ") + sAliquota;
        Log(rotulo, QStringLiteral("Mensagem: \r") + msg);
        CaixaAviso(msg);
        return Resultado(rotulo, false);
    }
    return Concluir(rotulo, r);
}

bool Bem1_CancelarItem(const QString &sNumeroItem)
{
    return umTexto(QStringLiteral("Bem1_CancelarItem"), "Bematech_FI_CancelaItemGenerico", sNumeroItem);
}

bool Bem1_CancelarCupom(bool bVerificarStatus, bool bExibirMsg)
{
    const QString rotulo = QStringLiteral("Bem1_CancelarCupom");
    Log(rotulo, QStringLiteral("VerificarStatus = ") + B(bVerificarStatus));
    Log(rotulo, Chamada("Bematech_FI_CancelaCupom"));
    auto f = entrada<T0>("Bematech_FI_CancelaCupom", rotulo, bExibirMsg);
    if (!f)
        return Resultado(rotulo, false);
    const int r = f();
    if (bVerificarStatus)
        return Concluir(rotulo, r, bExibirMsg);
    iRetornoBematech = r;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(r));
    return Resultado(rotulo, true);
}

bool Bem1_TotalizarCupom(const QString &sAcresDesc, const QString &sTipoAcresDesc, const QString &sValor)
{
    return tresTextos(QStringLiteral("Bem1_TotalizarCupom"), "Bematech_FI_IniciaFechamentoCupom", sAcresDesc,
                      sTipoAcresDesc, sValor);
}

bool Bem1_EfetuarFormaPagto(const QString &sFormaPagto, const QString &sValor)
{
    return doisTextos(QStringLiteral("Bem1_EfetuarFormaPagto"), "Bematech_FI_EfetuaFormaPagamento",
                      nomeForma(sFormaPagto), sValor);
}

bool Bem1_TerminarFechatoCupom(const QString &sMensagem)
{
    return umTexto(QStringLiteral("Bem1_TerminarFechatoCupom"), "Bematech_FI_TerminaFechamentoCupom", sMensagem);
}

bool Bem1_FinalizarCupom(const DadosFinalizarCupomECF &Cupom)
{
    const DriverAmbiente &amb = DriverAmbiente::instancia();
    int passo = 1;
    int proximo = 0;
    while (passo >= 1 && passo <= 3) {
        if (Cupom.bBloquearEntrada)
            Bloquear();
        if (passo == 1) {
            if (Bem1_TotalizarCupom(Cupom.sAcresDesc, Cupom.sTipoAcresDesc, Cupom.sValorAcresDesc))
                passo = 2;
            else if (!tentarDeNovo(Cupom.bBloquearEntrada))
                return false;
        } else if (passo == 2) {
            bool recusado = false;
            while (proximo < Cupom.Finalizadores.size()) {
                const tFinalizadores &p = Cupom.Finalizadores.at(proximo);
                if (!Bem1_EfetuarFormaPagto(p.ECF_DESCRICAO, p.Valor.format(QStringLiteral("##########0.00")))) {
                    recusado = true;
                    break;
                }
                if (amb.registrarECFR07)
                    amb.registrarECFR07({.Modelo = CodigoECF(), .NumSerie = Cupom.sNumSerie, .COO = Cupom.sCOO,
                                         .CCF = Cupom.sCCF, .MeioPagto = p.ECF_DESCRICAO, .NumFina = proximo + 1,
                                         .Valor = p.Valor.format(QStringLiteral("0.00")), .ZerarGNF = true});
                ++proximo;
            }
            if (!recusado)
                passo = 3;
            else if (!tentarDeNovo(Cupom.bBloquearEntrada))
                return false;
        } else {
            QString texto;
            for (const QString &linha : Cupom.slMensagem)
                texto += linha.leftJustified(48, QLatin1Char(' '));
            if (Bem1_TerminarFechatoCupom(texto))
                return true;
            if (!tentarDeNovo(Cupom.bBloquearEntrada))
                return false;
            bool erro = false;
            if (!Bem1_CupomFiscalAberto(erro) && !erro)
                return true; // the printer took the closing after all
        }
    }
    return false;
}

bool Bem1_NumeroCupom(QString &sCOO)
{
    const QString rotulo = QStringLiteral("Bem1_NumeroCupom");
    QByteArray buf = Brancos(6);
    Log(rotulo, Chamada("Bematech_FI_NumeroCupom", {Q(Buffer(buf))}));
    auto f = entrada<TSaida>("Bematech_FI_NumeroCupom", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoBematech = f(buf.data());
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoBematech));
    if (iRetornoBematech == 0)
        return Resultado(rotulo, false); // the printer did not answer: no number to give
    sCOO = Buffer(buf);
    Log(rotulo, QStringLiteral("COO = ") + sCOO);
    return Resultado(rotulo, true);
}

bool Bem1_SubTotalCupomFiscal(QString &sSubTotal)
{
    const QString rotulo = QStringLiteral("Bem1_SubTotalCupomFiscal");
    QByteArray buf = Brancos(14);
    Log(rotulo, Chamada("Bematech_FI_SubTotal", {Q(Buffer(buf))}));
    auto f = entrada<TSaida>("Bematech_FI_SubTotal", rotulo, false);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoBematech = f(buf.data());
    const bool ok = Bem1_AnalisarRetorno(iRetornoBematech, false);
    Log(rotulo, QStringLiteral("sSubTotal = ") + Buffer(buf));
    if (ok)
        sSubTotal = Buffer(buf);
    return Resultado(rotulo, ok);
}

bool Bem1_CupomFiscalAberto(bool &bErroComunicacao)
{
    const QString rotulo = QStringLiteral("Bem1_CupomFiscalAberto");
    bErroComunicacao = false;
    int flag = 0;
    Log(rotulo, QStringLiteral("Bematech_FI_FlagsFiscais( 0 )"));
    auto f = entrada<TInteiro>("Bematech_FI_FlagsFiscais", rotulo, false);
    if (!f) {
        bErroComunicacao = true;
        return Resultado(rotulo, false);
    }
    const int r = f(&flag);
    iRetornoBematech = r;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(r));
    Log(rotulo, QStringLiteral("iFlag = %1").arg(flag));
    bool aberto = false;
    if (r == 1 || r == -27)
        aberto = flag > 0 && (flag % 2) == 1;
    else
        bErroComunicacao = true;
    Log(rotulo, QStringLiteral("ErroComunicacao = ") + B(bErroComunicacao));
    return Resultado(rotulo, aberto);
}

bool Bem1_UltimoItemVendido(int &iItem, bool bExibirMsg)
{
    const QString rotulo = QStringLiteral("Bem1_UltimoItemVendido");
    QByteArray buf = Brancos(4);
    Log(rotulo, Chamada("Bematech_FI_UltimoItemVendido", {Q(Buffer(buf))}));
    auto f = entrada<TSaida>("Bematech_FI_UltimoItemVendido", rotulo, bExibirMsg);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoBematech = f(buf.data());
    const bool ok = Bem1_AnalisarRetorno(iRetornoBematech, bExibirMsg);
    Log(rotulo, QStringLiteral("sNumero = ") + Buffer(buf));
    if (ok) {
        bool n = false;
        const int v = Buffer(buf).trimmed().toInt(&n);
        iItem = n ? v : 0;
    }
    return Resultado(rotulo, ok);
}

bool Bem1_AbrirGaveta()
{
    const QString rotulo = QStringLiteral("Bem1_AbrirGaveta");
    Log(rotulo, Chamada("Bematech_FI_AcionaGaveta"));
    auto f = entrada<T0>("Bematech_FI_AcionaGaveta", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoBematech = f();
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoBematech));
    return Resultado(rotulo, iRetornoBematech != 0); // false only when the printer did not answer
}

bool Bem1_AcionaGuilhotina()
{
    const QString rotulo = QStringLiteral("Bem1_AcionaGuilhotina");
    Log(rotulo, QStringLiteral("Bematech_FI_AcionaGuilhotinaMFD( 1 )"));
    auto f = entrada<TValor>("Bematech_FI_AcionaGuilhotinaMFD", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    return Concluir(rotulo, f(1));
}

} // namespace Untbematech
