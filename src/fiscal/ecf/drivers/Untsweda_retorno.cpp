// Binding, the return analysis with its status tables, the extended error and the connection of
// the Sweda driver.
#include "fiscal/ecf/drivers/Untsweda.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_system.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "core/IniFile.h"
#include "fiscal/ecf/drivers/Untsweda_comum.h"

#include <QDir>
#include <QFileInfo>

namespace Untsweda {

int iRetornoSweda = 0;
int iST1 = 0, iST2 = 0, iST3 = 0;
int iErroExtendido = 0;

using namespace comum;

namespace comum {

namespace {
const char *const kEntradas[] = {
    "ECF_RetornoImpressoraMFD", "ECF_RetornaErroExtendido", "ECF_VerificaImpressoraLigada", "ECF_AbrePortaSerial",
    "ECF_FechaPortaSerial", "ECF_LigaDesligaJanelas", "ECF_AbreCupom", "ECF_AbreCupomMFD", "ECF_IdentificaConsumidor",
    "ECF_VendeItem", "ECF_VendeItemTresDecimais", "ECF_CancelaItemGenerico", "ECF_CancelaCupom",
    "ECF_IniciaFechamentoCupom", "ECF_EfetuaFormaPagamento", "ECF_TerminaFechamentoCupom", "ECF_StatusCupomFiscal",
    "ECF_SubTotal", "ECF_UltimoItemVendido", "ECF_AcionaGaveta", "ECF_AtivaDesativaCorteProximoMFD",
    "ECF_AberturaDoDia", "ECF_LeituraX", "ECF_ReducaoZ", "ECF_VerificaZPendente",
    "ECF_AbreComprovanteNaoFiscalVinculado", "ECF_UsaComprovanteNaoFiscalVinculado",
    "ECF_FechaComprovanteNaoFiscalVinculado", "ECF_StatusComprovanteNaoFiscalVinculado",
    "ECF_StatusComprovanteNaoFiscalNaoVinculado", "ECF_EstornoNaoFiscalVinculadoMFD",
    "ECF_AbreRecebimentoNaoFiscalMFD", "ECF_EfetuaRecebimentoNaoFiscalMFD", "ECF_EfetuaFormaPagamentoMFD",
    "ECF_FechaRecebimentoNaoFiscalMFD", "ECF_CancelaRecebimentoNaoFiscalMFD", "ECF_RetornaIndiceComprovanteNaoFiscal",
    "ECF_VerificaTotalizadoresNaoFiscaisMFD", "ECF_NomeiaTotalizadorNaoSujeitoIcms", "ECF_Sangria", "ECF_Suprimento",
    "ECF_AbreRelatorioGerencial", "ECF_AbreRelatorioGerencialMFD", "ECF_RelatorioGerencial",
    "ECF_ProgramaAliquota", "ECF_NomeiaRelatorioGerencialMFD", "ECF_ProgramaFormaPagamentoMFD",
    "ECF_ProgramaHorarioVerao", "ECF_ProgramaArredondamento", "ECF_ProgramaTruncamento",
    "ECF_NumeroCupom", "ECF_ContadorCupomFiscalMFD", "ECF_ContadorComprovantesCreditoMFD",
    "ECF_NumeroOperacoesNaoFiscais", "ECF_ContadorRelatoriosGerenciaisMFD", "ECF_GrandeTotal", "ECF_NumeroReducoes",
    "ECF_NumeroCaixa", "ECF_NumeroSubstituicoesProprietario", "ECF_NumeroSerieMFD", "ECF_NumeroSerie",
    "ECF_VersaoFirmwareMFD", "ECF_VersaoFirmware", "ECF_CGC_IE", "ECF_InscricaoMunicipalMFD",
    "ECF_ClicheProprietario", "ECF_DataHoraGravacaoUsuarioSWBasicoMFAdicional", "ECF_DataHoraImpressora",
    "ECF_DataHoraReducao", "ECF_DataMovimento", "ECF_DataMovimentoUltimaReducaoMFD", "ECF_DadosUltimaReducaoMFD",
    "ECF_MapaResumo", "ECF_VendaBruta", "ECF_TipoUltimoDocumento", "ECF_FlagsFiscais3MFD", "ECF_RetornoAliquotas",
    "ECF_VerificaDescricaoFormasPagamento", "ECF_VerificaRelatorioGerencialMFD",
    "ECF_LeituraMemoriaFiscalData", "ECF_LeituraMemoriaFiscalDataMFD", "ECF_LeituraMemoriaFiscalReducao",
    "ECF_LeituraMemoriaFiscalReducaoMFD", "ECF_LeituraMemoriaFiscalSerialData", "ECF_LeituraMemoriaFiscalSerialDataMFD",
    "ECF_LeituraMemoriaFiscalSerialReducao", "ECF_LeituraMemoriaFiscalSerialReducaoMFD", "ECF_DownloadMFD",
    "ECF_DownloadMF", "ECF_ReproduzirMemoriaFiscalMFD", "ECF_GeraRegistrosCAT52MFD", "ECF_RelatorioTipo60Mestre",
    "ECF_RelatorioTipo60Analitico",
};
} // namespace

Biblioteca &Dll()
{
    static Biblioteca b(QStringLiteral("CONVECF.DLL"), QStringLiteral("CONVECF"));
    return b;
}

void *Entrada(const char *nome, const QString &rotulo)
{
    if (!Dll().Carregada() && ModuloExiste())
        CarregarBiblioteca(MDIdentity->sPathExecApli);
    void *p = Dll().Entrada(nome);
    if (!p)
        Log(rotulo, QStringLiteral("Mensagem: \r") + Dll().ErroEntrada(nome));
    return p;
}

QString ArquivoConfiguracao(const QString &caminho)
{
    return QFileInfo::exists(caminho) ? caminho : QString();
}

bool comando(const QString &rotulo, const char *funcao, const QStringList &args, bool exibir)
{
    QStringList q;
    for (const QString &s : args)
        q << Q(s);
    Log(rotulo, Chamada(funcao, q));
    void *p = Entrada(funcao, rotulo);
    if (!p)
        return Resultado(rotulo, false);
    bool chamou = false;
    iRetornoSweda = ChamarTextos(p, args, chamou);
    if (!chamou)
        return Resultado(rotulo, false);
    return Resultado(rotulo, Swe1_AnalisarRetorno(iRetornoSweda, exibir));
}

bool lerSaida(const QString &rotulo, const char *funcao, int largura, const QString &nome, QString &valor, bool exibir)
{
    QByteArray buf(largura, ' ');
    buf.append('\0');
    Log(rotulo, Chamada(funcao, {Q(Buffer(buf))}));
    auto f = entrada<TSaida>(funcao, rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoSweda = f(buf.data());
    const bool ok = Swe1_AnalisarRetorno(iRetornoSweda, exibir);
    if (!nome.isEmpty())
        Log(rotulo, nome + QStringLiteral(" = ") + Buffer(buf));
    if (ok)
        valor = Buffer(buf);
    return Resultado(rotulo, ok);
}

} // namespace comum

namespace {

const QString kAnalise = QStringLiteral("Swe1_AnalisarRetorno");
const QString kCabecalho = QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\r");
const QString kComunicacao = QStringLiteral("Erro de comunicação, a função não conseguiu enviar o comando.");

using TStatus = int (*)(int *, int *, int *, int *);

const char *const kST1[8] = {
    "Número de parâmetro(s) inválido(s).", "Cupom aberto.", "Comando inexistente.", "Comando não iniciado com ESC.",
    "Impressora em erro.", "Erro no relógio.", "Pouco papel.",
    "IMPRESSORA FISCAL SEM PAPEL. Por favor, verifique a bobina da impressora antes de continuar.",
};
const char *const kST2[8] = {
    "Comando não executado.", "CNPJ/IE do proprietário não programado.", "Cancelamento não permitido.",
    "Capacidade de alíquotas lotada.", "Alíquota não programada.", "Erro na memória RAM.", "Memória fiscal lotada.",
    "Tipo de parâmetro de comando inválido.",
};

// Texts of the set bits, from the top bit down; each followed by a carriage return (the paper
// out of ST1 also preceded by one and followed by two).
QString decodificar(int valor, const char *const textos[8], bool st1)
{
    QString r;
    int resto = valor;
    for (int bit = 7; bit >= 0; --bit) {
        const int peso = 1 << bit;
        if (resto < peso)
            continue;
        resto -= peso;
        const QString t = QString::fromUtf8(textos[bit]);
        r += st1 && bit == 7 ? QLatin1Char('\r') + t + QStringLiteral("\r\r") : t + QLatin1Char('\r');
    }
    return r;
}

int lerStatus(int &ack, int &st1, int &st2, int &st3)
{
    ack = st1 = st2 = st3 = 0;
    auto f = entrada<TStatus>("ECF_RetornoImpressoraMFD", kAnalise);
    return f ? f(&ack, &st1, &st2, &st3) : 0;
}

void logStatus(int r, int ack, int st1, int st2, int st3)
{
    Log(kAnalise, QStringLiteral("Retorno = %1 ACK = %2 ST1 = %3 ST2 = %4 ST3 = %5").arg(r).arg(ack).arg(st1).arg(st2).arg(st3));
}

void mostrar(bool exibir, const QString &msg)
{
    Log(kAnalise, QStringLiteral("ExibirMsgRetorno = ") + B(exibir) + QStringLiteral(" Mensagem: \r") + msg);
    Liberar();
    if (exibir)
        CaixaErro(msg);
}

} // namespace

bool CarregarBiblioteca(const QString &pastaPrograma)
{
    return Dll().Carregar(pastaPrograma, kEntradas, int(sizeof kEntradas / sizeof *kEntradas));
}

bool Swe1_AnalisarRetorno(int iRetorno, bool bExibirMsg)
{
    DefinirRestaurouErro(false);
    iST1 = iST2 = iST3 = 0;
    Log(kAnalise, QStringLiteral("Retorno = %1").arg(iRetorno));
    if (iRetorno == 0 && bExibirMsg && !HomologacaoTEF()) {
        RecuperarOffLine(kTag, kAnalise, [] { return Swe1_VerificaECFLigado(); });
        return false;
    }
    if (iRetorno == 1)
        return true;
    if (iRetorno == 0 || iRetorno == -30) {
        mostrar(bExibirMsg, kCabecalho + QStringLiteral("Impressora desligada ou off-line. \r\r")
                                + (iRetorno == 0 ? kComunicacao : QStringLiteral("Não implementado no modelo conectado.")));
        return false;
    }

    Log(kAnalise, QStringLiteral("ECF_RetornoImpressoraMFD"));
    int ack, st1, st2, st3;
    const int r = lerStatus(ack, st1, st2, st3);
    logStatus(r, ack, st1, st2, st3);
    iST1 = st1;
    iST2 = st2;
    iST3 = st3;
    if (r == 0) {
        mostrar(bExibirMsg, kComunicacao);
        return false;
    }
    const QString t1 = decodificar(st1, kST1, true);
    const QString t2 = decodificar(st2, kST2, false);
    const QString t3 = TextoST3(st3);
    if (t1.isEmpty() && t2.isEmpty() && t3.isEmpty())
        return true;
    QString msg = QStringLiteral("ACK = %1 ST1 = %2 ST2 = %3 ST3 = %4\r").arg(ack).arg(st1).arg(st2).arg(st3);
    if (!t1.isEmpty())
        msg += QStringLiteral("Retorno em Status 1:\r") + t1 + QLatin1Char('\r');
    if (!t2.isEmpty())
        msg += QStringLiteral("Retorno em Status 2:\r") + t2 + QLatin1Char('\r');
    if (!t3.isEmpty())
        msg += QStringLiteral("Retorno em Status 3:\r") + t3;
    if (st1 >= 128 && bExibirMsg && !HomologacaoTEF()) {
        Log(kAnalise, QStringLiteral("ExibirMsgRetorno = ") + B(bExibirMsg) + QStringLiteral(" Mensagem: \r") + msg);
        RecuperarSemPapel(kTag, kAnalise, [](bool) {
            Log(kAnalise, QStringLiteral("ECF_RetornoImpressoraMFD"));
            int a, s1, s2, s3;
            const int rr = lerStatus(a, s1, s2, s3);
            logStatus(rr, a, s1, s2, s3);
            // A status the printer did not give is no paper back: its ST1 is only the cleared
            // value, and the caller would send its command again to a printer that is not there.
            return rr == 1 && s1 < 128;
        });
        return false;
    }
    mostrar(bExibirMsg, kCabecalho + msg);
    return false;
}

bool Swe1_AnalisarErroExtendido()
{
    const QString rotulo = QStringLiteral("Swe1_AnalisarErroExtendido");
    QByteArray buf(4, ' ');
    buf.append('\0');
    Log(rotulo, QStringLiteral("ECF_RetornaErroExtendido( ") + Q(Buffer(buf)) + QStringLiteral(" )"));
    auto f = entrada<TSaida>("ECF_RetornaErroExtendido", rotulo);
    iErroExtendido = f ? f(buf.data()) : 0;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iErroExtendido));
    QString msg;
    if (iErroExtendido == 0)
        msg = kComunicacao;
    else if (iErroExtendido == -8)
        msg = QStringLiteral(" Erro ao criar ou gravar no arquivo STATUS.TXT ou RETORNO.TXT.");
    else {
        switch (Buffer(buf).trimmed().toInt()) {
        case 3: msg = QStringLiteral("Memória Fiscal esgotada."); break;
        case 22: msg = QStringLiteral("Cupom de Redução Z já foi emitido. ECF inoperante até às 23h59."); break;
        case 23: msg = QStringLiteral("Redução Z do período anterior ainda pendente. ECF inoperante."); break;
        case 24: msg = QStringLiteral("Valor de desconto ou acréscimo inválido (limitado a 100%)."); break;
        case 38: msg = QStringLiteral("Forma de pagamento selecionada não é válida."); break;
        case 40: msg = QStringLiteral("ECF em Jornada Fiscal. Alteração da configuração não é permitida."); break;
        case 42: msg = QStringLiteral("Leitura X inicial ainda não foi emitida."); break;
        case 49: msg = QStringLiteral("Forma de pagamento indicada não encontrada."); break;
        default: break;
        }
    }
    if (msg.isEmpty())
        return Resultado(rotulo, true);
    msg = QStringLiteral("Retorno EXTENDIDO da Impressora Fiscal\r\r") + msg;
    Log(rotulo, QStringLiteral("Mensagem: \r") + msg);
    Liberar();
    CaixaErro(msg);
    return Resultado(rotulo, false);
}

bool Swe1_VerificaECFLigado()
{
    const QString rotulo = QStringLiteral("Swe1_VerificaECFLigado");
    Log(rotulo, QStringLiteral("ECF_VerificaImpressoraLigada()"));
    auto f = entrada<T0>("ECF_VerificaImpressoraLigada", rotulo);
    iRetornoSweda = f ? f() : 0;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoSweda));
    return Resultado(rotulo, iRetornoSweda == 1);
}

bool Swe1_AbrirPorta()
{
    const QString rotulo = QStringLiteral("Swe1_AbrirPorta");
    if (auto fechar = reinterpret_cast<T0>(Dll().Entrada("ECF_FechaPortaSerial")))
        (void)fechar(); // closed first; its answer does not matter
    Log(rotulo, QStringLiteral("ECF_AbrePortaSerial"));
    auto f = entrada<T0>("ECF_AbrePortaSerial", rotulo);
    iRetornoSweda = f ? f() : 0;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoSweda));
    const bool aberta = iRetornoSweda == 1;
    if (!aberta) {
        const QString msg = QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rErro de comunicação ao abrir a porta de comunicação.");
        Log(rotulo, QStringLiteral("Mensagem: \r") + msg);
        Liberar();
        CaixaAviso(msg);
    }
    return Resultado(rotulo, aberta);
}

bool Swe1_FecharPorta()
{
    const QString rotulo = QStringLiteral("Swe1_FecharPorta");
    Log(rotulo, QStringLiteral("ECF_FechaPortaSerial"));
    auto f = entrada<T0>("ECF_FechaPortaSerial", rotulo);
    iRetornoSweda = f ? f() : 0;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoSweda));
    return Resultado(rotulo, iRetornoSweda == 1);
}

void Swe1_LigaDesligaJanela(bool bPrimeira, bool bSegunda)
{
    const QString rotulo = QStringLiteral("Swe1_LigaDesligaJanela");
    const QString a = bPrimeira ? QStringLiteral("1") : QStringLiteral("0");
    const QString b = bSegunda ? QStringLiteral("1") : QStringLiteral("0");
    Log(rotulo, Chamada("ECF_LigaDesligaJanelas", {Q(a), Q(b)}));
    auto f = entrada<T2>("ECF_LigaDesligaJanelas", rotulo);
    iRetornoSweda = f ? f(A(a).constData(), A(b).constData()) : 0;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoSweda));
}

QString ArquivoSWMFD()
{
    return QDir(Untfuncoes::SysSystemDir()).filePath(QStringLiteral("SWMFD.ini"));
}

QString PastaSweda()
{
    return QDir(Untfuncoes::SysSystemDir()).filePath(QStringLiteral("SWEDA")) + QLatin1Char('/');
}

QString ArquivoConversor()
{
    return PastaSweda() + QStringLiteral("CONVERSOR.INI");
}

// CONVERSOR.INI of the maker's folder, section Sistema, key Path.
QString Swe1_PathRetorno()
{
    const QString rotulo = QStringLiteral("Swe1_PathRetorno");
    const QString ini = ArquivoConfiguracao(ArquivoConversor());
    QString pasta;
    if (ini.isEmpty()) {
        Log(rotulo, QStringLiteral("Não existe o arquivo: ") + QDir::toNativeSeparators(ArquivoConversor()));
    } else {
        // sections and keys matched without regard to case, as the maker's library writes them
        pasta = IniFile(ini).readString(QStringLiteral("Sistema"), QStringLiteral("Path")).trimmed();
    }
    if (pasta.isEmpty())
        pasta = QDir::rootPath();
    if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    Log(rotulo, QStringLiteral("Result = ") + pasta);
    return pasta;
}

} // namespace Untsweda
