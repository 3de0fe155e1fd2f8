// Fiscal coupon, day, cash, non-fiscal and bound receipts, management reports and programming of
// the Daruma driver.
#include "fiscal/ecf/drivers/Untdarumaframework.h"

#include "core/Currency.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/Untdarumaframework_comum.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"

namespace Untdarumaframework {

using namespace comum;

namespace {

const QString kNaoResponde = QStringLiteral("Impressora não responde");

using TStatusCF = int (*)(char *, int *);
using T8 = int (*)(const char *, const char *, const char *, const char *, const char *, const char *,
                   const char *, const char *);

// A number of the system's format ("1.234,56", "150") as a Currency; zero when it is none.
Currency numero(const QString &s)
{
    QString t = s.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return Currency::fromString(t);
}

} // namespace

// ---- fiscal coupon ----

bool DarF_AbrirCupom(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco)
{
    const QString rotulo = QStringLiteral("DarF_AbrirCupom");
    Log(rotulo, Chamada("iCFAbrir_ECF_Daruma", {Q(sCPF_CNPJ), Q(sNome), Q(sEndereco)}));
    bool erro = false;
    if (DarF_CupomFiscalAberto(erro))
        return Resultado(rotulo, false);
    bool ok = false;
    const int r = chamarTextos(rotulo, "iCFAbrir_ECF_Daruma", {sCPF_CNPJ, sNome, sEndereco}, ok);
    return Resultado(rotulo, ok && DarF_AnalisarRetorno(r, true));
}

bool DarF_IdentificaConsumidor(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco)
{
    const QString rotulo = QStringLiteral("DarF_IdentificaConsumidor");
    if (sCPF_CNPJ.trimmed().isEmpty())
        return Resultado(rotulo, true);
    return comando(rotulo, "iCFIdentificarConsumidor_ECF_Daruma", {sNome, sEndereco, sCPF_CNPJ});
}

bool DarF_RegistrarItem(const QString &sCodigo, const QString &sDescricao, const QString &sAliquota,
                        const QString &sUnidade, const QString &sQuantidade, const QString &sValorUnitario,
                        const QString &sTipoDescAcresc, const QString &sValorDescAcresc)
{
    const QString rotulo = QStringLiteral("DarF_RegistrarItem");
    const QStringList a{sAliquota.trimmed(), sQuantidade.trimmed(), sValorUnitario.trimmed(), sTipoDescAcresc.trimmed(),
                        sValorDescAcresc.trimmed(), sCodigo.trimmed(), sUnidade.trimmed(), sDescricao.trimmed()};
    QStringList q;
    for (const QString &s : a)
        q << Q(s);
    Log(rotulo, Chamada("iCFVender_ECF_Daruma", q));
    auto f = entrada<T8>("iCFVender_ECF_Daruma", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    QList<QByteArray> b;
    for (const QString &s : a)
        b << A(s);
    const int r = f(b[0].constData(), b[1].constData(), b[2].constData(), b[3].constData(), b[4].constData(),
                    b[5].constData(), b[6].constData(), b[7].constData());
    return Resultado(rotulo, DarF_AnalisarRetorno(r, true));
}

bool DarF_CancelarItem(const QString &sNumeroItem)
{
    return comando(QStringLiteral("DarF_CancelarItem"), "iCFCancelarItem_ECF_Daruma", {sNumeroItem});
}

bool DarF_CancelarCupom(bool bVerificarStatus, bool bExibirMsg)
{
    const QString rotulo = QStringLiteral("DarF_CancelarCupom");
    Log(rotulo, QStringLiteral("VerificarStatus = ") + B(bVerificarStatus));
    Log(rotulo, Chamada("iCFCancelar_ECF_Daruma"));
    bool ok = false;
    const int r = chamarTextos(rotulo, "iCFCancelar_ECF_Daruma", {}, ok);
    if (!ok)
        return Resultado(rotulo, false);
    if (bVerificarStatus)
        return Resultado(rotulo, DarF_AnalisarRetorno(r, bExibirMsg));
    Log(rotulo, QStringLiteral("Retorno = %1").arg(r));
    return Resultado(rotulo, true);
}

bool DarF_EstornarCNFV(bool bExibirMsg)
{
    return comando(QStringLiteral("DarF_EstornarCNFV"), "iCFCancelar_ECF_Daruma", {}, bExibirMsg);
}

bool DarF_SubTotalCupomFiscal(QString &sSubTotal)
{
    const QString rotulo = QStringLiteral("DarF_SubTotalCupomFiscal");
    QString v;
    const bool ok = lerSaida(rotulo, "rCFSubTotal_ECF_Daruma", 12, v, false);
    if (ok) {
        sSubTotal = v;
        Log(rotulo, QStringLiteral("SubTotal = ") + v);
    }
    return Resultado(rotulo, ok);
}

bool DarF_TotalizarCupom(const QString &sTipo, const QString &sValor)
{
    return comando(QStringLiteral("DarF_TotalizarCupom"), "iCFTotalizarCupom_ECF_Daruma", {sTipo, sValor});
}

bool DarF_EfetuarFormaPagto(const QString &sFormaPagto, const QString &sValor)
{
    const bool ok = comando(QStringLiteral("DarF_EfetuarFormaPagto"), "iCFEfetuarPagamentoFormatado_ECF_Daruma",
                            {sFormaPagto, sValor});
    // a payment taken only after a wait for the printer is confirmed by the operator first
    return ok && !RestaurouErro();
}

bool DarF_TerminarFechatoCupom(const QString &sMensagem)
{
    return comando(QStringLiteral("DarF_TerminarFechatoCupom"), "iCFEncerrarConfigMsg_ECF_Daruma", {sMensagem});
}

namespace {

// After a refused step: the kiosk gets its error code and gives up; the operator is asked.
bool tentarDeNovo(const QString &pergunta, bool bloquear)
{
    Liberar();
    if (Autoatendimento()) {
        ErroAutoatendimento(kNaoResponde);
        return false;
    }
    if (!PerguntarNovamente(pergunta))
        return false;
    if (bloquear)
        Bloquear();
    DriverComum::Dormir(5000);
    return true;
}

const QString kTentarImprimir = QStringLiteral("Impressora não responde, tentar imprimir novamente?");

} // namespace

bool DarF_FinalizarCupom(const DadosFinalizarCupomECF &Cupom)
{
    const DriverAmbiente &amb = DriverAmbiente::instancia();
    int passo = 1;
    int proximo = 0;
    for (;;) {
        if (Cupom.bBloquearEntrada)
            Bloquear();
        if (passo == 1) {
            if (DarF_TotalizarCupom(Cupom.sAcresDesc + Cupom.sTipoAcresDesc, Cupom.sValorAcresDesc))
                passo = 2;
            else if (!tentarDeNovo(kTentarImprimir, Cupom.bBloquearEntrada))
                return false;
        } else if (passo == 2) {
            bool recusado = false;
            while (proximo < Cupom.Finalizadores.size()) {
                const tFinalizadores &p = Cupom.Finalizadores.at(proximo);
                if (!DarF_EfetuarFormaPagto(p.ECF_DESCRICAO, p.Valor.format(QStringLiteral("##########0.00")))) {
                    recusado = true;
                    break;
                }
                if (amb.registrarECFR07)
                    amb.registrarECFR07({.Modelo = CodigoECF(), .NumSerie = Cupom.sNumSerie, .COO = Cupom.sCOO,
                                         .CCF = Cupom.sCCF, .MeioPagto = p.ECF_DESCRICAO, .NumFina = proximo + 1,
                                         .Valor = p.Valor.format(QStringLiteral("0.00")), .ZerarGNF = true});
                ++proximo;
            }
            if (recusado) {
                Liberar();
                if (!PerguntarNovamente(kTentarImprimir))
                    return false;
                if (Cupom.bBloquearEntrada)
                    Bloquear();
                DriverComum::Dormir(5000);
                continue;
            }
            if (amb.identificarConsumidorVenda)
                amb.identificarConsumidorVenda();
            passo = 3;
        } else if (passo == 3) {
            if (Cupom.sCPF_CNPJ.isEmpty() && Cupom.sNome.isEmpty() && Cupom.sEndereco.isEmpty())
                passo = 4;
            else if (DarF_IdentificaConsumidor(Cupom.sCPF_CNPJ, Cupom.sNome, Cupom.sEndereco))
                passo = 4;
            else if (!tentarDeNovo(kTentarImprimir, Cupom.bBloquearEntrada))
                return false;
        } else {
            QString texto;
            for (int i = 0; i < Cupom.slMensagem.size() && i < 8; ++i)
                texto += Cupom.slMensagem.at(i).leftJustified(48, QLatin1Char(' '));
            if (DarF_TerminarFechatoCupom(texto))
                return true;
            if (!tentarDeNovo(QStringLiteral("Impressora não responde, tentar novamente?"), Cupom.bBloquearEntrada))
                return false;
            bool erro = false;
            if (!DarF_CupomFiscalAberto(erro) && !erro)
                return true; // the printer took the closing after all
        }
    }
}

bool DarF_CupomFiscalAberto(bool &bErroComunicacao)
{
    const QString rotulo = QStringLiteral("DarF_CupomFiscalAberto");
    bErroComunicacao = false;
    bool aberto = false;
    Log(rotulo, QStringLiteral("rVerificarImpressoraLigada_ECF_Daruma()"));
    auto ligada = entrada<T0>("rVerificarImpressoraLigada_ECF_Daruma", rotulo);
    const int r = ligada ? ligada() : 0;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(r));
    if (r != 1) {
        bErroComunicacao = true;
    } else {
        QByteArray buf = Nulos(2);
        int status = 0;
        Log(rotulo, Chamada("rCFVerificarStatus_ECF_Daruma", {Q(QString()), QStringLiteral("0")}));
        auto f = entrada<TStatusCF>("rCFVerificarStatus_ECF_Daruma", rotulo);
        const int s = f ? f(buf.data(), &status) : 0;
        const QString info = Buffer(buf).trimmed();
        if (s == 1 || s == -27)
            aberto = !info.isEmpty() && QStringLiteral("1234").contains(info.at(0));
        Log(rotulo, QStringLiteral("Retorno = %1").arg(s));
        Log(rotulo, QStringLiteral("sInfo = ") + info);
    }
    Log(rotulo, QStringLiteral("ErroComunicacao = ") + B(bErroComunicacao));
    return Resultado(rotulo, aberto);
}

bool DarF_AbrirGaveta()
{
    const QString rotulo = QStringLiteral("DarF_AbrirGaveta");
    Log(rotulo, Chamada("eAbrirGaveta_ECF_Daruma"));
    bool ok = false;
    const int r = chamarTextos(rotulo, "eAbrirGaveta_ECF_Daruma", {}, ok);
    Log(rotulo, QStringLiteral("Retorno = %1").arg(r));
    return Resultado(rotulo, true);
}

bool DarF_AcionaGuilhotina()
{
    return comando(QStringLiteral("DarF_AcionaGuilhotina"), "eAcionarGuilhotina_ECF_Daruma", {QStringLiteral("1")});
}

// ---- day and cash ----

bool DarF_LeituraX()
{
    return comando(QStringLiteral("DarF_LeituraX"), "iLeituraX_ECF_Daruma");
}

bool DarF_ReducaoZ(const QString &)
{
    return comando(QStringLiteral("DarF_ReducaoZ"), "iReducaoZ_ECF_Daruma", {QStringLiteral(" "), QStringLiteral(" ")});
}

bool DarF_ZPendente(bool &bPendente)
{
    const QString rotulo = QStringLiteral("DarF_ZPendente");
    QString v;
    const bool ok = lerSaida(rotulo, "rVerificarReducaoZ_ECF_Daruma", 1, v);
    Log(rotulo, QStringLiteral("Str_Informacao = ") + v);
    if (ok)
        bPendente = v == QLatin1String("1");
    Log(rotulo, QStringLiteral("Pendente = ") + B(bPendente));
    return Resultado(rotulo, ok);
}

bool DarF_AberturaDoDia(const QString &sValor, const QString &)
{
    const QString rotulo = QStringLiteral("DarF_AberturaDoDia");
    bool pendente = false;
    if (DarF_ZPendente(pendente) && pendente) {
        Liberar();
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Redução Z do movimento anterior pendente."));
        return Resultado(rotulo, false);
    }
    // The reading opens the printer's day and the supply puts the initial cash in it: a refusal
    // of either is the opening's failure, as every other maker's day opening answers. Taking it
    // as done would report a failure as success: the cash day would open with an initial cash the
    // printer never recorded (or on a printer whose day did not open).
    bool ok = false;
    Log(rotulo, QStringLiteral("iLeituraX_ECF_Daruma( )"));
    int r = chamarTextos(rotulo, "iLeituraX_ECF_Daruma", {}, ok);
    if (!ok || !DarF_AnalisarRetorno(r, true))
        return Resultado(rotulo, false);
    if (numero(sValor) > Currency()) {
        Log(rotulo, Chamada("iSuprimento_ECF_Daruma", {Q(sValor), Q(QString())}));
        r = chamarTextos(rotulo, "iSuprimento_ECF_Daruma", {sValor, QString()}, ok);
        if (!ok || !DarF_AnalisarRetorno(r, true))
            return Resultado(rotulo, false);
    }
    return Resultado(rotulo, true);
}

bool DarF_Sangria(const QString &sValor)
{
    return comando(QStringLiteral("DarF_Sangria"), "iSangria_ECF_Daruma", {sValor, QString()});
}

bool DarF_Suprimento(const QString &sValor)
{
    return comando(QStringLiteral("DarF_Suprimento"), "iSuprimento_ECF_Daruma", {sValor, QString()});
}

// ---- non-fiscal and bound receipts ----

bool DarF_RegistrarTotalizadorNaoFiscal(const QString &sTotalizador)
{
    return comando(QStringLiteral("DarF_RegistrarTotalizadorNaoFiscal"), "confCadastrar_ECF_Daruma",
                   {QStringLiteral("TNF"), sTotalizador, QStringLiteral("|")});
}

bool DarF_RetornaIndiceComprovanteNaoFiscal(const QString &sTotalizador, QString &sIndice)
{
    const QString rotulo = QStringLiteral("DarF_RetornaIndiceComprovanteNaoFiscal");
    QByteArray buf = Nulos(360);
    Log(rotulo, QStringLiteral("rLerCNF_ECF_Daruma( ") + sTotalizador + QStringLiteral(")"));
    auto f = entrada<TSaida>("rLerCNF_ECF_Daruma", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    const bool ok = DarF_AnalisarRetorno(f(buf.data()), true);
    QString lista = Buffer(buf).trimmed();
    Log(rotulo, QStringLiteral("Totalizadores = ") + lista);
    if (!ok)
        return Resultado(rotulo, false);
    const QString procurado = sTotalizador.trimmed();
    int n = 0;
    while (!lista.isEmpty()) {
        ++n;
        const int fim = lista.indexOf(QLatin1Char(';'));
        const QString nome = fim < 0 ? lista : lista.left(fim);
        lista = fim < 0 ? QString() : lista.mid(fim + 1);
        if (nome.trimmed() == procurado) {
            sIndice = QString::number(n);
            Log(rotulo, QStringLiteral("Indice = %1").arg(n));
            return Resultado(rotulo, true);
        }
    }
    return Resultado(rotulo, false);
}

bool DarF_RecebimentoNaoFiscal(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco,
                               const QString &sIndiceTotalizador, const QString &sMensagem,
                               const QStringList &slValores, const QStringList &slFormas)
{
    const QString rotulo = QStringLiteral("DarF_RecebimentoNaoFiscal");
    Currency total;
    for (const QString &v : slValores)
        total = total + numero(v) / 100;
    bool ok = comando(rotulo, "iCNFAbrir_ECF_Daruma", {sCPF_CNPJ, sNome, sEndereco});
    if (ok)
        ok = comando(rotulo, "iCNFReceberSemDesc_ECF_Daruma", {sIndiceTotalizador, total.format(QStringLiteral("0.00"))});
    if (ok)
        ok = comando(rotulo, "iCNFTotalizarComprovante_ECF_Daruma", {QStringLiteral("D$"), QStringLiteral("0")});
    for (int i = 0; ok && i < slFormas.size(); ++i) {
        const Currency v = numero(i < slValores.size() ? slValores.at(i) : QString()) / 100;
        ok = comando(rotulo, "iCFEfetuarPagamentoFormatado_ECF_Daruma", {slFormas.at(i), v.format(QStringLiteral("0.00"))});
    }
    if (!ok)
        return Resultado(rotulo, false);
    Log(rotulo, QStringLiteral("iCNFEncerrar_ECF_Daruma ( ") + Q(sMensagem) + QStringLiteral(" )"));
    bool chamado = false;
    const int r = chamarTextos(rotulo, "iCNFEncerrar_ECF_Daruma", {sMensagem}, chamado);
    return Resultado(rotulo, chamado && DarF_AnalisarRetorno(r, true));
}

bool DarF_CancelarRecebimentoNaoFiscal()
{
    const QString rotulo = QStringLiteral("DarF_CancelarRecebimentoNaoFiscal");
    Log(rotulo, Chamada("iCNFCancelar_ECF_Daruma"));
    bool ok = false;
    const int r = chamarTextos(rotulo, "iCNFCancelar_ECF_Daruma", {}, ok);
    Log(rotulo, QStringLiteral("Retorno = %1").arg(r));
    return Resultado(rotulo, ok && DarF_AnalisarRetorno(r, true));
}

bool DarF_AbrirCupomNFV(const QString &sFormaPagto, const QString &sValor, const QString &sCOO)
{
    return comando(QStringLiteral("DarF_AbrirCupomNFV"), "iCCDAbrirSimplificado_ECF_Daruma",
                   {sFormaPagto.left(20).trimmed(), QStringLiteral("1"), sCOO, sValor});
}

bool DarF_ImprimirTextoNF(const QString &sTexto)
{
    return comando(QStringLiteral("DarF_ImprimirTextoNF"), "iCCDImprimirTexto_ECF_Daruma",
                   {sTexto.isEmpty() ? QStringLiteral(" ") : sTexto});
}

namespace {
bool fechar(const QString &rotulo, const char *funcao, bool verificar)
{
    Log(rotulo, QStringLiteral("VerStatus = ") + B(verificar));
    Log(rotulo, Chamada(funcao));
    bool ok = false;
    const int r = chamarTextos(rotulo, funcao, {}, ok);
    if (!ok)
        return Resultado(rotulo, false);
    if (verificar)
        return Resultado(rotulo, DarF_AnalisarRetorno(r, true));
    Log(rotulo, QStringLiteral("Retorno = %1").arg(r));
    return Resultado(rotulo, true);
}
} // namespace

bool DarF_FecharCupomNFV(bool bVerificarStatus)
{
    return fechar(QStringLiteral("DarF_FecharCupomNFV"), "iCCDFechar_ECF_Daruma", bVerificarStatus);
}

// ---- management reports ----

bool DarF_AbrirRelGerencial()
{
    return comando(QStringLiteral("DarF_AbrirRelGerencial"), "iRGAbrirPadrao_ECF_Daruma");
}

bool DarF_MFD_AbrirRelGerencial(const QString &sNome)
{
    QString nomes;
    if (DarF_LerRG(nomes) && !sNome.trimmed().isEmpty() && nomes.contains(sNome.trimmed()))
        return comando(QStringLiteral("DarF_MFD_AbrirRelGerencial"), "iRGAbrir_ECF_Daruma", {sNome});
    return DarF_AbrirRelGerencial();
}

bool DarF_RelGerencial(const QString &sTexto)
{
    return comando(QStringLiteral("DarF_RelGerencial"), "iRGImprimirTexto_ECF_Daruma",
                   {sTexto.isEmpty() ? QStringLiteral(" ") : sTexto});
}

bool DarF_ImprTextoRelGerencial(const QString &sTexto)
{
    return DarF_RelGerencial(sTexto);
}

bool DarF_FecharGerencial(bool bVerificarStatus)
{
    return fechar(QStringLiteral("DarF_FecharGerencial"), "iRGFechar_ECF_Daruma", bVerificarStatus);
}

bool DarF_RGAberto()
{
    const QString rotulo = QStringLiteral("DarF_RGAberto");
    QByteArray buf = Nulos(2);
    Log(rotulo, Chamada("rRGVerificarStatus_ECF_Daruma", {Q(QString())}));
    auto f = entrada<TSaida>("rRGVerificarStatus_ECF_Daruma", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    const int r = f(buf.data());
    const QString info = Buffer(buf).trimmed();
    Log(rotulo, QStringLiteral("Retorno = %1").arg(r));
    Log(rotulo, QStringLiteral("sInfo = ") + info);
    return Resultado(rotulo, (r == 1 || r == -27) && info.startsWith(QLatin1Char('1')));
}

bool DarF_LerRG(QString &sRelatorios)
{
    const QString rotulo = QStringLiteral("DarF_LerRG");
    QString v;
    const bool ok = lerSaida(rotulo, "rLerRG_ECF_Daruma", 360, v);
    if (ok)
        sRelatorios = v;
    Log(rotulo, QStringLiteral("Relatorios = ") + v);
    return Resultado(rotulo, ok);
}

bool DarF_NumeroCER(const QString &sNome, QString &sCER)
{
    const QString rotulo = QStringLiteral("DarF_NumeroCER");
    Log(rotulo, QStringLiteral("NomeRelatorioGerencial = ") + sNome);
    if (!MFD()) {
        Log(rotulo, QStringLiteral("<Função inexistente em ECF matricial>"));
        sCER.clear();
    } else {
        int indice = 0;
        if (!DarF_ObterIndiceRelGerencial(sNome, indice) || !DarF_ObterCER(indice, sCER))
            return Resultado(rotulo, false);
    }
    Log(rotulo, QStringLiteral("CER = ") + sCER);
    return Resultado(rotulo, true);
}

// ---- programming and other devices ----

bool DarF_ProgramarAliquota(const QString &sAliquota)
{
    return comando(QStringLiteral("DarF_ProgramarAliquota"), "confCadastrar_ECF_Daruma",
                   {QStringLiteral("ALIQUOTA"), sAliquota, QStringLiteral("|")});
}

bool DarF_ProgramarRelatorioGerencial(const QString &sNome)
{
    return comando(QStringLiteral("DarF_ProgramarRelatorioGerencial"), "confCadastrar_ECF_Daruma",
                   {QStringLiteral("RG"), sNome, QStringLiteral("|")});
}

bool DarF_ProgramarFormaPagamento(const QString &sNome)
{
    return comando(QStringLiteral("DarF_ProgramarFormaPagamento"), "confCadastrar_ECF_Daruma",
                   {QStringLiteral("FPGTO"), sNome, QStringLiteral("|")});
}

bool DarF_ProgramarHorarioVerao()
{
    QString v;
    const bool lido = DarF_RetornaValor(QStringLiteral("DarF_ProgramarHorarioVerao"), QStringLiteral("HorarioVerao"),
                                        QStringLiteral("108"), v, true);
    if (lido && v == QLatin1String("0"))
        return comando(QStringLiteral("DarF_ProgramarHorarioVerao"), "confHabilitarHorarioVerao_ECF_Daruma");
    return comando(QStringLiteral("DarF_ProgramarHorarioVerao"), "confDesabilitarHorarioVerao_ECF_Daruma");
}

bool DarF_Dual_VerificaStatus()
{
    return comando(QStringLiteral("DarF_Dual_VerificaStatus"), "rStatusImpressora_DUAL_DarumaFramework");
}

} // namespace Untdarumaframework
