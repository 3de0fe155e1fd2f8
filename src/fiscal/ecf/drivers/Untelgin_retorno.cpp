// Binding, wrappers, the return analysis with the status bytes ST1 and ST2, the answer folder and
// the fiscal coupon of the Elgin driver.
#include "fiscal/ecf/drivers/Untelgin.h"

#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_system.h"
#include "core/Untfuncoes_text.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"
#include "core/IniFile.h"
#include "fiscal/ecf/drivers/Untelgin_comum.h"

#include <QDir>
#include <QFileInfo>

namespace Untelgin {

int iRetornoElgin = 0;

using namespace comum;

namespace comum {

namespace {
const char *const kEntradas[] = {
    "Elgin_VerificaEstadoImpressora", "Elgin_VerificaImpressoraLigada", "Elgin_FlagsFiscais", "Elgin_AbreCupom",
    "Elgin_AbreCupomMFD", "Elgin_IdentificaConsumidor", "Elgin_VendeItem", "Elgin_CancelaItemGenerico",
    "Elgin_UltimoItemVendido", "Elgin_SubTotal", "Elgin_IniciaFechamentoCupom", "Elgin_EfetuaFormaPagamento",
    "Elgin_TerminaFechamentoCupom", "Elgin_CancelaCupom", "Elgin_NumeroCupom", "Elgin_AcionaGaveta",
    "Elgin_AcionaGuilhotinaMFD", "Elgin_AberturaDoDia", "Elgin_LeIndicadores", "Elgin_VerificaZPendente",
    "Elgin_LeituraX", "Elgin_ReducaoZ", "Elgin_Sangria", "Elgin_Suprimento", "Elgin_VerificaTotalizadoresNaoFiscais",
    "Elgin_NomeiaTotalizadorNaoSujeitoIcms", "Elgin_AbreRecebimentoNaoFiscalMFD", "Elgin_EfetuaRecebimentoNaoFiscalMFD",
    "Elgin_EfetuaFormaPagamentoMFD", "Elgin_FechaRecebimentoNaoFiscalMFD", "Elgin_StatusEstendidoMFD",
    "Elgin_AbreComprovanteNaoFiscalVinculado", "Elgin_UsaComprovanteNaoFiscalVinculado",
    "Elgin_FechaComprovanteNaoFiscalVinculado", "Elgin_FechaRelatorioGerencial", "Elgin_EstornoNaoFiscalVinculadoMFD",
    "Elgin_AbreRelatorioGerencial", "Elgin_LeNomeRelatorioGerencial", "Elgin_AbreRelatorioGerencialMFD",
    "Elgin_RelatorioGerencial", "Elgin_ProgramaAliquota", "Elgin_NomeiaRelatorioGerencialMFD",
    "Elgin_ProgramaFormaPagamentoMFD", "Elgin_ProgramaHorarioVerao", "Elgin_ProgramaArredondamento",
    "Elgin_ProgramaTruncamento", "Elgin_VerificaFormasPagamento", "Elgin_RetornoAliquotas",
    "Elgin_LeituraMemoriaFiscalData", "Elgin_LeituraMemoriaFiscalReducao", "Elgin_LeituraMemoriaFiscalSerialData",
    "Elgin_LeituraMemoriaFiscalSerialReducao", "Elgin_DownloadMFD", "Elgin_FormatoDadosMFD", "Elgin_LeMemoriasBinario",
    "Elgin_GeraArquivoATO17Binario", "Elgin_RelatorioTipo60Mestre", "Elgin_RelatorioTipo60Analitico",
    "Elgin_DataHoraImpressora", "Elgin_DataHoraReducao", "Elgin_DataMovimento", "Elgin_DataHoraSoftwareBasico",
    "Elgin_NumeroSerie", "Elgin_VersaoFirmware", "Elgin_NumeroCaixa", "Elgin_NumeroSubstituicoesProprietario",
    "Elgin_CNPJ_IE", "Elgin_InscricaoMunicipalMFD", "Elgin_ClicheProprietario", "Elgin_NumeroOperacoesNaoFiscais",
    "Elgin_ContadorRelatoriosGerenciaisMFD", "Elgin_ContadorComprovantesCreditoMFD",
    "Elgin_VerificaRelatorioGerencialMFD", "Elgin_GrandeTotal", "Elgin_NumeroReducoes", "Elgin_VendaBruta",
    "Elgin_MapaResumo", "Elgin_DadosUltimaReducaoMFD",
};
} // namespace

Biblioteca &Dll()
{
    static Biblioteca b(QStringLiteral("Elgin.dll"), QStringLiteral("Elgin"));
    return b;
}

void *Entrada(const char *nome, const QString &rotulo)
{
    return EntradaSobDemanda(Dll(), &CarregarBiblioteca, nome, kTag, rotulo);
}

QString Aspas(const QString &s)
{
    QString t = s;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return Q(t);
}

QString ChamadaElgin(const char *funcao, const QStringList &args)
{
    QStringList q;
    for (const QString &a : args)
        q << Aspas(a);
    return Chamada(funcao, q);
}

bool comando(const QString &rotulo, const char *funcao, const QStringList &args, bool exibir, const QString &textoLog)
{
    Log(rotulo, textoLog.isEmpty() ? ChamadaElgin(funcao, args) : textoLog);
    void *p = Entrada(funcao, rotulo);
    bool chamou = false;
    if (p)
        iRetornoElgin = ChamarTextos(p, args, chamou);
    if (!chamou)
        return Resultado(rotulo, false);
    return Resultado(rotulo, Elg_AnalisarRetorno(iRetornoElgin, exibir));
}

int chamar(const QString &rotulo, const char *funcao, const QStringList &args)
{
    Log(rotulo, ChamadaElgin(funcao, args));
    void *p = Entrada(funcao, rotulo);
    bool chamou = false;
    iRetornoElgin = p ? ChamarTextos(p, args, chamou) : 0;
    if (!chamou)
        iRetornoElgin = 0;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoElgin));
    return iRetornoElgin;
}

bool lerSaida(const QString &rotulo, const char *funcao, int largura, const QString &nome, QString &valor, bool exibir)
{
    QByteArray buf(largura, ' ');
    buf.append('\0');
    Log(rotulo, ChamadaElgin(funcao, {Buffer(buf)}));
    auto f = entrada<TSaida>(funcao, rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoElgin = f(buf.data());
    const bool ok = Elg_AnalisarRetorno(iRetornoElgin, exibir);
    Log(rotulo, nome + QStringLiteral(" = ") + Buffer(buf));
    if (ok)
        valor = Buffer(buf);
    return Resultado(rotulo, ok);
}

bool lerInteiro(const QString &rotulo, const char *funcao, int &valor, bool julgar)
{
    Log(rotulo, Chamada(funcao, {QStringLiteral("0")}));
    auto f = entrada<TInteiro>(funcao, rotulo);
    int v = 0;
    iRetornoElgin = f ? f(&v) : 0;
    valor = v;
    if (!julgar) {
        Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoElgin));
        return f && iRetornoElgin == 1;
    }
    return f && Elg_AnalisarRetorno(iRetornoElgin, true);
}

QString Separar(const QString &s, QChar sep)
{
    return s.trimmed().isEmpty() ? s : ComSeparadores(s.trimmed(), sep);
}

} // namespace comum

bool CarregarBiblioteca(const QString &pastaPrograma)
{
    return Dll().Carregar(pastaPrograma, kEntradas, int(std::size(kEntradas)));
}

namespace {

const QString kAnalise = QStringLiteral("Elg_AnalisarRetorno");
const QString kCabecalho = QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\r");

struct Estado
{
    int status = 0, ack = 0, st1 = 0, st2 = 0;
};

Estado lerEstado()
{
    Estado e;
    Log(kAnalise, QStringLiteral("Elgin_VerificaEstadoImpressora"));
    using TEstado = int (*)(int *, int *, int *);
    auto f = entrada<TEstado>("Elgin_VerificaEstadoImpressora", kAnalise);
    e.status = f ? f(&e.ack, &e.st1, &e.st2) : 0;
    Log(kAnalise, QStringLiteral("Retorno = %1 ACK = %2 ST1 = %3 ST2 = %4").arg(e.status).arg(e.ack).arg(e.st1).arg(e.st2));
    return e;
}

void exibir(const QString &mensagem, bool bExibirMsg)
{
    Log(kAnalise, QStringLiteral("ExibirMsgRetorno = ") + B(bExibirMsg) + QStringLiteral(" Mensagem: \r") + mensagem);
    Liberar();
    if (bExibirMsg)
        CaixaErro(mensagem);
}

// The messages of the set bits, from the highest down; an empty text is a bit without message.
QString bits(int valor, const QString (&textos)[8])
{
    QString r;
    for (int b = 7; b >= 0; --b)
        if ((valor & (1 << b)) && !textos[7 - b].isEmpty())
            r += textos[7 - b] + QLatin1Char('\r');
    return r;
}

const QString kST1[8] = {
    QStringLiteral("Fim de papel."), {}, QStringLiteral("Erro no relógio."), QStringLiteral("Impressora em erro."),
    QStringLiteral("Comando não iniciado com ESC."), QStringLiteral("Comando inexistente."), {},
    QStringLiteral("Número de parâmetro(s) inválido(s)."),
};
const QString kST2[8] = {
    QStringLiteral("Tipo de parâmetro de comando inválido."), QStringLiteral("Memória fiscal lotada."),
    QStringLiteral("Erro na memória RAM."), QStringLiteral("Alíquota não programada."),
    QStringLiteral("Capacidade de alíquotas lotada."), QStringLiteral("Cancelamento não permitido."),
    QStringLiteral("CNPJ/IE do proprietário não programado."), QStringLiteral("Comando não executado."),
};

} // namespace

bool Elg_AnalisarRetorno(int iRetorno, bool bExibirMsg)
{
    DefinirRestaurouErro(false);
    Log(kAnalise, QStringLiteral("Retorno = %1").arg(iRetorno));
    if (iRetorno == 1)
        return true;
    const Estado e = lerEstado();
    const bool semPapel = e.st1 >= 128;
    const bool esperar = bExibirMsg && !HomologacaoTEF();
    if ((e.status == 0 || e.status == -5) && esperar) {
        RecuperarOffLine(kTag, kAnalise, [] { return Elg_VerificaECFLigado(); });
        return false;
    }
    QString mensagem;
    if (iRetorno == 0 && !semPapel)
        mensagem = QStringLiteral("Erro de comunicação, a função não conseguiu enviar o comando.\rImpressora desligada ou off-line.");
    else if (iRetorno == -2)
        mensagem = QStringLiteral("Parâmetro inválido passado na função do ECF.");
    else if (iRetorno == -4)
        mensagem = QStringLiteral("Arquivo ini não encontrado ou parâmetro inválido para o nome da porta.");
    else if (iRetorno == -5 && !semPapel)
        mensagem = QStringLiteral("Erro ao abrir a porta de comunicação.");
    if (!mensagem.isEmpty()) {
        exibir(kCabecalho + mensagem, bExibirMsg);
        return false;
    }
    switch (e.status) {
    case 0: mensagem = QStringLiteral("Erro de comunicação, a função não conseguiu enviar o comando."); break;
    case -4: mensagem = QStringLiteral("O arquivo de inicialização Elgin.ini não foi encontrado no diretório de sistema do Winapi.Windows."); break;
    case -5: mensagem = QStringLiteral("Erro ao abrir a porta de comunicação."); break;
    case -8: mensagem = QStringLiteral(" Erro ao criar ou gravar no arquivo STATUS.TXT ou RETORNO.TXT."); break;
    case -50: mensagem = QStringLiteral("Número de série inválido."); break;
    default: break;
    }
    if (!mensagem.isEmpty()) {
        exibir(mensagem, bExibirMsg);
        return false;
    }
    const QString m1 = bits(e.st1, kST1), m2 = bits(e.st2, kST2);
    if (!m1.isEmpty())
        mensagem = QStringLiteral("Retorno em Status 1:\r") + m1 + QLatin1Char('\r');
    if (!m2.isEmpty())
        mensagem += QStringLiteral("Retorno em Status 2:\r") + m2;
    if (mensagem.isEmpty())
        return true;
    if (semPapel && esperar) {
        RecuperarSemPapel(kTag, kAnalise, [](bool) {
            const Estado s = lerEstado();
            // a status the printer did not give is no paper back (its ST1 is only the cleared value)
            return s.status == 1 && s.st1 < 128;
        });
        return false;
    }
    exibir(kCabecalho + mensagem, bExibirMsg);
    return false;
}

bool Elg_VerificaECFLigado()
{
    return chamar(QStringLiteral("Elg_VerificaECFLigado"), "Elgin_VerificaImpressoraLigada") == 1;
}

QString Elg_PathRetorno()
{
    const QString ini = QDir(Untfuncoes::SysSystemDir()).filePath(QStringLiteral("ELGIN.INI"));
    QString pasta;
    // sections and keys matched without regard to case, as the maker's library writes them
    if (QFileInfo::exists(ini))
        pasta = IniFile(ini).readString(QStringLiteral("Sistema"), QStringLiteral("Path")).trimmed();
    if (pasta.isEmpty())
        pasta = QDir::rootPath();
    if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    Log(QStringLiteral("Elg_PathRetorno"), QStringLiteral("Result(sPath) = ") + pasta);
    return pasta;
}

// ---- fiscal coupon ----

bool Elg_AbrirCupom(const QString &sDocumento)
{
    return comando(QStringLiteral("Elg_AbrirCupom"), "Elgin_AbreCupom", {sDocumento});
}

bool Elg_AbrirCupomMFD(const QString &sDocumento, const QString &sNome, const QString &sEndereco)
{
    return comando(QStringLiteral("Elg_AbrirCupomMFD"), "Elgin_AbreCupomMFD", {sDocumento, sNome, sEndereco});
}

bool Elg_IdentificaConsumidor(const QString &sDocumento, const QString &sNome, const QString &sEndereco)
{
    return comando(QStringLiteral("Elg_IdentificaConsumidor"), "Elgin_IdentificaConsumidor", {sDocumento, sNome, sEndereco});
}

bool Elg_IdentificarConsumidor(const QString &sDocumento)
{
    return comando(QStringLiteral("Elg_IdentificarConsumidor"), "Elgin_IdentificaConsumidor", {sDocumento, QString(), QString()});
}

bool Elg_RegistrarItem(const DadosRegistrarItem &Item)
{
    const QString rotulo = QStringLiteral("Elg_RegistrarItem");
    const QString unidade = Item.sUnidade.trimmed().isEmpty() ? QStringLiteral("UN") : Item.sUnidade.trimmed().left(2);
    const QStringList textos = {Item.sCodigo.trimmed(),      Item.sDescricao.trimmed(),     Item.sAliquota.trimmed(),
                                unidade,                     Item.sQuantidade.trimmed(),    Item.sValorUnitario.trimmed(),
                                Item.sTipoDesconto.trimmed(), Item.sDesconto.trimmed()};
    QStringList log;
    for (int i = 0; i < textos.size(); ++i) {
        if (i == 5)
            log << QString::number(Item.iCasasDecimais);
        log << Aspas(textos[i]);
    }
    Log(rotulo, Chamada("Elgin_VendeItem", log));
    using TItem = int (*)(const char *, const char *, const char *, const char *, const char *, int, const char *,
                          const char *, const char *);
    auto f = entrada<TItem>("Elgin_VendeItem", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    QList<QByteArray> b;
    for (const QString &t : textos)
        b << A(t);
    iRetornoElgin = f(b[0].constData(), b[1].constData(), b[2].constData(), b[3].constData(), b[4].constData(),
                      Item.iCasasDecimais, b[5].constData(), b[6].constData(), b[7].constData());
    return Resultado(rotulo, Elg_AnalisarRetorno(iRetornoElgin, true));
}

bool Elg_CancelarItem(const QString &sItem)
{
    return comando(QStringLiteral("Elg_CancelarItem"), "Elgin_CancelaItemGenerico", {sItem});
}

bool Elg_UltimoItemVendido(int &iNumero, bool bExibir)
{
    const QString rotulo = QStringLiteral("Elg_UltimoItemVendido");
    QString s;
    const bool ok = lerSaida(rotulo, "Elgin_UltimoItemVendido", 4, QStringLiteral("sNumero"), s, bExibir);
    if (ok) {
        bool numero = false;
        iNumero = s.trimmed().toInt(&numero);
        if (!numero)
            iNumero = 0;
        Log(rotulo, QStringLiteral("Numero = %1").arg(iNumero));
    }
    return ok;
}

bool Elg_SubTotalCupomFiscal(QString &sSubTotal)
{
    return lerSaida(QStringLiteral("Elg_SubTotalCupomFiscal"), "Elgin_SubTotal", 14, QStringLiteral("SubTotal"), sSubTotal, false);
}

bool Elg_TotalizarCupom(const QString &sAcrescimoDesconto, const QString &sTipo, const QString &sValor)
{
    return comando(QStringLiteral("Elg_TotalizarCupom"), "Elgin_IniciaFechamentoCupom", {sAcrescimoDesconto, sTipo, sValor});
}

bool Elg_EfetuarFormaPagto(const QString &sForma, const QString &sValor)
{
    return comando(QStringLiteral("Elg_EfetuarFormaPagto"), "Elgin_EfetuaFormaPagamento", {sForma, sValor});
}

bool Elg_TerminarFechatoCupom(const QString &sMensagem)
{
    return comando(QStringLiteral("Elg_TerminarFechatoCupom"), "Elgin_TerminaFechamentoCupom",
                   {Untfuncoes::TiraAcentoAnsi(sMensagem)});
}

bool Elg_FinalizarCupom(const DadosFinalizarCupomECF &Cupom)
{
    FechamentoCupom f;
    f.totalizar = [&] { return Elg_TotalizarCupom(Cupom.sAcresDesc, Cupom.sTipoAcresDesc, Cupom.sValorAcresDesc); };
    f.pagar = [](const tFinalizadores &p) {
        return Elg_EfetuarFormaPagto(p.ECF_DESCRICAO, p.Valor.format(QStringLiteral("##########0.00")));
    };
    f.terminar = [](const QString &texto) { return Elg_TerminarFechatoCupom(texto); };
    f.cupomAberto = [](bool &erro) { return Elg_CupomFiscalAberto(erro); };
    return FecharCupomSemRepetirPagamentos(f, Cupom.sNumSerie, Cupom.sCOO, Cupom.sCCF, Cupom.Finalizadores, Cupom.slMensagem,
                                           Cupom.bBloquearEntrada);
}

bool Elg_CancelarCupom(bool bVerificarStatus, bool bExibir)
{
    const QString rotulo = QStringLiteral("Elg_CancelarCupom");
    Log(rotulo, QStringLiteral("VerificarStatus = ") + B(bVerificarStatus));
    if (bVerificarStatus)
        return comando(rotulo, "Elgin_CancelaCupom", {}, bExibir);
    chamar(rotulo, "Elgin_CancelaCupom");
    return Resultado(rotulo, true);
}

bool Elg_CupomFiscalAberto(bool &bErroComunicacao)
{
    const QString rotulo = QStringLiteral("Elg_CupomFiscalAberto");
    int flags = 0;
    const bool ok = lerInteiro(rotulo, "Elgin_FlagsFiscais", flags);
    bErroComunicacao = !ok;
    Log(rotulo, QStringLiteral("iFlagFiscal = %1").arg(flags));
    Log(rotulo, QStringLiteral("ErroComunicacao = ") + B(bErroComunicacao));
    return Resultado(rotulo, ok && (flags & 1));
}

bool Elg_NumeroCupom(QString &sCOO)
{
    const QString rotulo = QStringLiteral("Elg_NumeroCupom");
    QByteArray buf(6, ' ');
    buf.append('\0');
    Log(rotulo, ChamadaElgin("Elgin_NumeroCupom", {Buffer(buf)}));
    auto f = entrada<TSaida>("Elgin_NumeroCupom", rotulo);
    iRetornoElgin = f ? f(buf.data()) : 0;
    // Not judged (no message), but a number the printer did not give is no answer.
    const bool ok = iRetornoElgin == 1;
    if (ok)
        sCOO = Buffer(buf);
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoElgin));
    Log(rotulo, QStringLiteral("COO = ") + sCOO);
    return Resultado(rotulo, ok);
}

bool Elg_AbrirGaveta()
{
    const QString rotulo = QStringLiteral("Elg_AbrirGaveta");
    chamar(rotulo, "Elgin_AcionaGaveta");
    return Resultado(rotulo, true);
}

bool Elg_AcionaGuilhotina()
{
    const QString rotulo = QStringLiteral("Elg_AcionaGuilhotina");
    Log(rotulo, QStringLiteral("Elgin_AcionaGuilhotinaMFD( 1 )"));
    using TInt = int (*)(int);
    auto f = entrada<TInt>("Elgin_AcionaGuilhotinaMFD", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoElgin = f(1);
    return Resultado(rotulo, Elg_AnalisarRetorno(iRetornoElgin, true));
}

} // namespace Untelgin
