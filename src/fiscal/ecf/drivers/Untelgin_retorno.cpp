// Binding, the return analysis with its status tables, the extended error and the connection of
// the Sweda driver.
#include "fiscal/ecf/drivers/Untelgin.h"

#include "core/TMDCore.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/Untelgin_comum.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace Untelgin {

int iRetornoElgin = 0;
int iST1 = 0, iST2 = 0;

using namespace comum;

namespace comum {

namespace {
const char *const kEntradas[] = {
    "Elgin_VerificaEstadoImpressora", "Elgin_FlagsFiscais", "Elgin_LeIndicadores", "Elgin_AcionaGuilhotinaMFD", "Elgin_CNPJ_IE", "Elgin_VerificaImpressoraLigada", "Elgin_AbrePortaSerial",
    "Elgin_FechaPortaSerial", "Elgin_LigaDesligaJanelas", "Elgin_AbreCupom", "Elgin_AbreCupomMFD", "Elgin_IdentificaConsumidor",
    "Elgin_VendeItem", "Elgin_VendeItemTresDecimais", "Elgin_CancelaItemGenerico", "Elgin_CancelaCupom",
    "Elgin_IniciaFechamentoCupom", "Elgin_EfetuaFormaPagamento", "Elgin_TerminaFechamentoCupom", "Elgin_StatusCupomFiscal",
    "Elgin_SubTotal", "Elgin_UltimoItemVendido", "Elgin_AcionaGaveta", "Elgin_AtivaDesativaCorteProximoMFD",
    "Elgin_AberturaDoDia", "Elgin_LeituraX", "Elgin_ReducaoZ", "Elgin_VerificaZPendente",
    "Elgin_AbreComprovanteNaoFiscalVinculado", "Elgin_UsaComprovanteNaoFiscalVinculado",
    "Elgin_FechaComprovanteNaoFiscalVinculado", "Elgin_StatusComprovanteNaoFiscalVinculado",
    "Elgin_StatusComprovanteNaoFiscalNaoVinculado", "Elgin_EstornoNaoFiscalVinculadoMFD",
    "Elgin_AbreRecebimentoNaoFiscalMFD", "Elgin_EfetuaRecebimentoNaoFiscalMFD", "Elgin_EfetuaFormaPagamentoMFD",
    "Elgin_FechaRecebimentoNaoFiscalMFD", "Elgin_CancelaRecebimentoNaoFiscalMFD", "Elgin_RetornaIndiceComprovanteNaoFiscal",
    "Elgin_VerificaTotalizadoresNaoFiscaisMFD", "Elgin_NomeiaTotalizadorNaoSujeitoIcms", "Elgin_Sangria", "Elgin_Suprimento",
    "Elgin_AbreRelatorioGerencial", "Elgin_AbreRelatorioGerencialMFD", "Elgin_RelatorioGerencial",
    "Elgin_ProgramaAliquota", "Elgin_NomeiaRelatorioGerencialMFD", "Elgin_ProgramaFormaPagamentoMFD",
    "Elgin_ProgramaHorarioVerao", "Elgin_ProgramaArredondamento", "Elgin_ProgramaTruncamento",
    "Elgin_NumeroCupom", "Elgin_ContadorCupomFiscalMFD", "Elgin_ContadorComprovantesCreditoMFD",
    "Elgin_NumeroOperacoesNaoFiscais", "Elgin_ContadorRelatoriosGerenciaisMFD", "Elgin_GrandeTotal", "Elgin_NumeroReducoes",
    "Elgin_NumeroCaixa", "Elgin_NumeroSubstituicoesProprietario", "Elgin_NumeroSerieMFD", "Elgin_NumeroSerie",
    "Elgin_VersaoFirmwareMFD", "Elgin_VersaoFirmware", "Elgin_CGC_IE", "Elgin_InscricaoMunicipalMFD",
    "Elgin_ClicheProprietario", "Elgin_DataHoraGravacaoUsuarioSWBasicoMFAdicional", "Elgin_DataHoraImpressora",
    "Elgin_DataHoraReducao", "Elgin_DataMovimento", "Elgin_DataMovimentoUltimaReducaoMFD", "Elgin_DadosUltimaReducaoMFD",
    "Elgin_MapaResumo", "Elgin_VendaBruta", "Elgin_TipoUltimoDocumento", "Elgin_FlagsFiscais3MFD", "Elgin_RetornoAliquotas",
    "Elgin_VerificaDescricaoFormasPagamento", "Elgin_VerificaRelatorioGerencialMFD",
    "Elgin_LeituraMemoriaFiscalData", "Elgin_LeituraMemoriaFiscalDataMFD", "Elgin_LeituraMemoriaFiscalReducao",
    "Elgin_LeituraMemoriaFiscalReducaoMFD", "Elgin_LeituraMemoriaFiscalSerialData", "Elgin_LeituraMemoriaFiscalSerialDataMFD",
    "Elgin_LeituraMemoriaFiscalSerialReducao", "Elgin_LeituraMemoriaFiscalSerialReducaoMFD", "Elgin_DownloadMFD",
    "Elgin_DownloadMF", "Elgin_ReproduzirMemoriaFiscalMFD", "Elgin_GeraRegistrosCAT52MFD", "Elgin_RelatorioTipo60Mestre",
    "Elgin_RelatorioTipo60Analitico",
};
} // namespace

Biblioteca &Dll()
{
    static Biblioteca b(QStringLiteral("Elgin.dll"), QStringLiteral("Elgin"));
    return b;
}

void *Entrada(const char *nome, const QString &rotulo)
{
    if (!Dll().Carregada() && TMDCore::exists())
        CarregarBiblioteca(TMDCore::atual().sPathExecApli);
    void *p = Dll().Entrada(nome);
    if (!p)
        Log(rotulo, QStringLiteral("Mensagem: \r") + Dll().ErroEntrada(nome));
    return p;
}

QString ArquivoConfiguracao(const QString &nome)
{
    for (const QString &lugar : {TMDCore::atual().sPathExecApli, Dll().Pasta()}) {
        const QString c = lugar.isEmpty() ? QString() : QDir(lugar).filePath(nome);
        if (!c.isEmpty() && QFileInfo::exists(c))
            return c;
    }
    return {};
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
    iRetornoElgin = ChamarTextos(p, args, chamou);
    if (!chamou)
        return Resultado(rotulo, false);
    return Resultado(rotulo, Elg_AnalisarRetorno(iRetornoElgin, exibir));
}

bool lerSaida(const QString &rotulo, const char *funcao, int largura, const QString &nome, QString &valor, bool exibir)
{
    QByteArray buf(largura, ' ');
    buf.append('\0');
    Log(rotulo, Chamada(funcao, {Q(Buffer(buf))}));
    auto f = entrada<TSaida>(funcao, rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoElgin = f(buf.data());
    const bool ok = Elg_AnalisarRetorno(iRetornoElgin, exibir);
    if (!nome.isEmpty())
        Log(rotulo, nome + QStringLiteral(" = ") + Buffer(buf));
    if (ok)
        valor = Buffer(buf);
    return Resultado(rotulo, ok);
}

} // namespace comum

namespace {

const QString kAnalise = QStringLiteral("Elg_AnalisarRetorno");
const QString kCabecalho = QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\r");
const QString kComunicacao = QStringLiteral("Erro de comunicação, a função não conseguiu enviar o comando.");

using TStatus = int (*)(int *, int *, int *);

// Texts of the status bits from bit 0 up; null: the bit says nothing.
const char *const kST1[8] = {
    "Número de parâmetro(s) inválido(s).", nullptr, "Comando inexistente.", "Comando não iniciado com ESC.",
    "Impressora em erro.", "Erro no relógio.", nullptr, "Fim de papel.",
};
const char *const kST2[8] = {
    "Comando não executado.", "CNPJ/IE do proprietário não programado.", "Cancelamento não permitido.",
    "Capacidade de alíquotas lotada.", "Alíquota não programada.", "Erro na memória RAM.", "Memória fiscal lotada.",
    "Tipo de parâmetro de comando inválido.",
};

// Texts of the set bits, from the top bit down, each followed by a carriage return.
QString decodificar(int valor, const char *const textos[8])
{
    QString r;
    for (int bit = 7; bit >= 0; --bit)
        if ((valor >> bit & 1) && textos[bit])
            r += QString::fromUtf8(textos[bit]) + QLatin1Char('\r');
    return r;
}

int lerStatus(int &ack, int &st1, int &st2)
{
    ack = st1 = st2 = 0;
    Log(kAnalise, QStringLiteral("Elgin_VerificaEstadoImpressora"));
    auto f = entrada<TStatus>("Elgin_VerificaEstadoImpressora", kAnalise);
    const int r = f ? f(&ack, &st1, &st2) : 0;
    Log(kAnalise, QStringLiteral("Retorno = %1 ACK = %2 ST1 = %3 ST2 = %4").arg(r).arg(ack).arg(st1).arg(st2));
    return r;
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

// A code other than 1 is judged by the printer's status bytes: a clean status counts as done.
bool Elg_AnalisarRetorno(int iRetorno, bool bExibirMsg)
{
    DefinirRestaurouErro(false);
    iST1 = iST2 = 0;
    Log(kAnalise, QStringLiteral("Retorno = %1").arg(iRetorno));
    if (iRetorno == 1)
        return true;

    int ack, st1, st2;
    const int status = lerStatus(ack, st1, st2);
    iST1 = st1;
    iST2 = st2;
    const bool semPapel = st1 >= 128;

    if ((status == 0 || status == -5) && bExibirMsg && !HomologacaoTEF()) {
        RecuperarOffLine(kTag, kAnalise, [] { return Elg_VerificaECFLigado(); });
        return false;
    }

    QString msg;
    if (iRetorno == 0 && !semPapel)
        msg = kComunicacao + QStringLiteral("\rImpressora desligada ou off-line.");
    else if (iRetorno == -2)
        msg = QStringLiteral("Parâmetro inválido passado na função do ECF.");
    else if (iRetorno == -4)
        msg = QStringLiteral("Arquivo ini não encontrado ou parâmetro inválido para o nome da porta.");
    else if (iRetorno == -5 && !semPapel)
        msg = QStringLiteral("Erro ao abrir a porta de comunicação.");
    if (!msg.isEmpty()) {
        mostrar(bExibirMsg, kCabecalho + msg);
        return false;
    }

    switch (status) {
    case 0: msg = kComunicacao; break;
    case -4: msg = QStringLiteral("O arquivo de inicialização Elgin.ini não foi encontrado no diretório de sistema do Winapi.Windows."); break;
    case -5: msg = QStringLiteral("Erro ao abrir a porta de comunicação."); break;
    case -8: msg = QStringLiteral(" Erro ao criar ou gravar no arquivo STATUS.TXT ou RETORNO.TXT."); break;
    case -50: msg = QStringLiteral("Número de série inválido."); break;
    default: break;
    }
    if (!msg.isEmpty()) {
        mostrar(bExibirMsg, msg);
        return false;
    }

    const QString t1 = decodificar(st1, kST1);
    const QString t2 = decodificar(st2, kST2);
    if (!t1.isEmpty())
        msg += QStringLiteral("Retorno em Status 1:\r") + t1 + QLatin1Char('\r');
    if (!t2.isEmpty())
        msg += QStringLiteral("Retorno em Status 2:\r") + t2;
    if (msg.isEmpty())
        return true;
    if (semPapel && bExibirMsg && !HomologacaoTEF()) {
        RecuperarSemPapel(kTag, kAnalise, [](bool) {
            int a, s1, s2;
            return lerStatus(a, s1, s2) == 1 && s1 < 128;
        });
        return false;
    }
    mostrar(bExibirMsg, kCabecalho + msg);
    return false;
}

bool Elg_VerificaECFLigado()
{
    const QString rotulo = QStringLiteral("Elg_VerificaECFLigado");
    Log(rotulo, QStringLiteral("Elgin_VerificaImpressoraLigada()"));
    auto f = entrada<T0>("Elgin_VerificaImpressoraLigada", rotulo);
    iRetornoElgin = f ? f() : 0;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoElgin));
    return Resultado(rotulo, iRetornoElgin == 1);
}

bool Elg_AbrirPorta()
{
    const QString rotulo = QStringLiteral("Elg_AbrirPorta");
    if (auto fechar = reinterpret_cast<T0>(Dll().Entrada("Elgin_FechaPortaSerial")))
        (void)fechar(); // closed first; its answer does not matter
    Log(rotulo, QStringLiteral("Elgin_AbrePortaSerial"));
    auto f = entrada<T0>("Elgin_AbrePortaSerial", rotulo);
    iRetornoElgin = f ? f() : 0;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoElgin));
    const bool aberta = iRetornoElgin == 1;
    if (!aberta) {
        const QString msg = QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rErro de comunicação ao abrir a porta de comunicação.");
        Log(rotulo, QStringLiteral("Mensagem: \r") + msg);
        Liberar();
        CaixaAviso(msg);
    }
    return Resultado(rotulo, aberta);
}

bool Elg_FecharPorta()
{
    const QString rotulo = QStringLiteral("Elg_FecharPorta");
    Log(rotulo, QStringLiteral("Elgin_FechaPortaSerial"));
    auto f = entrada<T0>("Elgin_FechaPortaSerial", rotulo);
    iRetornoElgin = f ? f() : 0;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoElgin));
    return Resultado(rotulo, iRetornoElgin == 1);
}

void Elg_LigaDesligaJanela(bool bPrimeira, bool bSegunda)
{
    const QString rotulo = QStringLiteral("Elg_LigaDesligaJanela");
    const QString a = bPrimeira ? QStringLiteral("1") : QStringLiteral("0");
    const QString b = bSegunda ? QStringLiteral("1") : QStringLiteral("0");
    Log(rotulo, Chamada("Elgin_LigaDesligaJanelas", {Q(a), Q(b)}));
    auto f = entrada<T2>("Elgin_LigaDesligaJanelas", rotulo);
    iRetornoElgin = f ? f(A(a).constData(), A(b).constData()) : 0;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoElgin));
}

// ELGIN.INI of the program folder (else beside the loaded library), section Sistema, key Path;
// the root folder when there is none.
QString Elg_PathRetorno()
{
    const QString rotulo = QStringLiteral("Elg_PathRetorno");
    const QString ini = ArquivoConfiguracao(QStringLiteral("ELGIN.INI"));
    QString pasta;
    if (!ini.isEmpty()) {
        QSettings s(ini, QSettings::IniFormat);
        for (const QString &grupo : s.childGroups())
            if (grupo.compare(QLatin1String("Sistema"), Qt::CaseInsensitive) == 0)
                pasta = s.value(grupo + QStringLiteral("/Path")).toString().trimmed();
    }
    if (pasta.isEmpty())
        pasta = QDir::rootPath();
    if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    Log(rotulo, QStringLiteral("Result(sPath) = ") + pasta);
    return pasta;
}

} // namespace Untelgin
