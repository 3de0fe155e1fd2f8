// Loading, the return analysis with its two recoveries, the printer probe and the answer folder.
#include "fiscal/ecf/drivers/Untbematech.h"

#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"

#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "core/IniFile.h"
#include "fiscal/ecf/drivers/Untbematech_comum.h"

#include <QDir>
#include <QFileInfo>

namespace Untbematech {

using namespace comum;

namespace {

const QString kRotulo = QStringLiteral("Bem1_AnalisarRetorno");
const QString kCabecalho = QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\r");
const QString kAguarde = QStringLiteral("Aguarde, verificando a impressora...");
const QString kSemPapel = QStringLiteral("Impressora fiscal SEM PAPEL.\rPor favor, verifique a bobina da impressora antes de continuar.");

using TRetornoImpressora = int (*)(int *, int *, int *);

void caixaAguarde(bool exibir)
{
    Untfuncoes::Mensagem(kAtencao, kAguarde, true, false, exibir, false, 1, false, false);
}

// Reads ACK, ST1 and ST2; answers the status call's code, or 0 when the entry is missing.
int lerStatus(int &ack, int &st1, int &st2)
{
    ack = st1 = st2 = 0;
    auto f = entrada<TRetornoImpressora>("Bematech_FI_RetornoImpressora", kRotulo, false);
    return f ? f(&ack, &st1, &st2) : 0;
}

QString linhaStatus(int ack, int st1, int st2)
{
    return QStringLiteral("ACK = %1 ST1 = %2 ST2 = %3").arg(ack).arg(st1).arg(st2);
}

void avisoSemPapel()
{
    Liberar();
    Log(kRotulo, QStringLiteral("Sem Papel"));
    const DriverAmbiente &amb = DriverAmbiente::instancia();
    if (!(amb.mensagemTEF && amb.mensagemTEF(kSemPapel))) {
        if (amb.mensagemSemPapel)
            amb.mensagemSemPapel();
        else
            Untfuncoes::Mensagem(kAtencao, kSemPapel);
    }
    Bloquear();
}

// Sends one blank line and reads the status; true when the paper is back.
bool papelVoltou(bool registrar)
{
    if (registrar)
        Log(kRotulo, QStringLiteral("Bematech_FI_RetornoImpressora"));
    if (auto linha = entrada<T1>("Bematech_FI_UsaComprovanteNaoFiscalVinculado", kRotulo, false))
        linha(" ");
    int ack, st1, st2;
    const int r = lerStatus(ack, st1, st2);
    Log(kRotulo, QStringLiteral("Retorno = %1 ").arg(r) + linhaStatus(ack, st1, st2));
    // a status that could not be read does not count as paper put back
    return r == 1 && st1 < 128;
}

void esperaSemPapel()
{
    avisoSemPapel();
    bool voltou = false;
    for (int tentativa = 1; tentativa <= 3; ++tentativa) {
        caixaAguarde(true);
        DriverAmbiente::instancia().AtualizarTela();
        voltou = papelVoltou(false);
        if (voltou || tentativa == 3)
            break;
        Dormir(15000);
        voltou = papelVoltou(true);
        if (voltou)
            break;
        avisoSemPapel();
    }
    DefinirRestaurouErro(voltou);
    Log(kRotulo, QStringLiteral("MD.bECFRestaurouErro = ") + B(voltou));
    caixaAguarde(false);
    Liberar();
}

void esperaOffLine()
{
    Liberar();
    CaixaErro(QStringLiteral("Impressora fiscal desligada ou off-line (erro de comunicação). Por favor, "
                             "verifique se ela está ligada, on-line e o cabo de dados dela."));
    Bloquear();
    bool ligada = false;
    for (int tentativa = 1; tentativa <= 3; ++tentativa) {
        caixaAguarde(true);
        Dormir(8000);
        ligada = Bem1_VerificaECFLigado();
        if (ligada || tentativa == 3)
            break;
        Liberar();
        CaixaErro(QStringLiteral("A impressora fiscal continua DESLIGADA ou OFF-LINE (erro de comunicação). "
                                 "Por favor, verifique se ela está ligada, on-line e o cabo de dados dela."));
        Bloquear();
    }
    DefinirRestaurouErro(ligada);
    Log(kRotulo, QStringLiteral("MD.bECFRestaurouErro = ") + B(ligada));
    caixaAguarde(false);
    Liberar();
}

// Texts of the set bits of a status byte, from the highest down.
QString textosBits(int valor, const char *const textos[8])
{
    QString r;
    int resto = valor;
    for (int bit = 7; bit >= 0; --bit) {
        const int peso = 1 << bit;
        if (resto >= peso) {
            resto -= peso;
            if (textos[bit])
                r += QString::fromUtf8(textos[bit]) + QLatin1Char('\r');
        }
    }
    return r;
}

const char *const kST1[8] = {
    "Número de parâmetro(s) inválido(s).", "Cupom aberto.", "Comando inexistente.",
    "Comando não iniciado com ESC.", "Impressora em erro.", "Erro no relógio.", nullptr, "Fim de papel.",
};
const char *const kST2[8] = {
    "Comando não executado.", "CNPJ/IE do proprietário não programado.", "Cancelamento não permitido.",
    "Capacidade de alíquotas lotada.", "Alíquota não programada.", "Erro na memória RAM.",
    "Memória fiscal lotada.", "Tipo de parâmetro de comando inválido.",
};

} // namespace

bool CarregarBibliotecas(const QString &pastaPrograma)
{
    using namespace Untdecbematech;
    return BematechDll.CarregarDLL(CaminhoBiblioteca(QLatin1String(BibliotecaPrincipal), pastaPrograma),
                                   CaminhoBiblioteca(QLatin1String(BibliotecaMFD), pastaPrograma));
}

bool CarregarNaCriacao(TMDCore &md)
{
    if (MDIdentity(md).iECF != 2 && MDIdentity(md).iECF != 4)
        return false;
    const bool carregada = CarregarBibliotecas(MDIdentity(md).sPathExecApli);
    // The answer folder comes from the library's settings file, which may sit beside the loaded
    // library: it is known, and created, once the library is loaded. The restaurant model's
    // readings are answered in the same folder.
    QDir().mkpath(Bem1_PathRetorno());
    return carregada;
}

bool Bem1_AnalisarRetorno(int iRetorno, bool bExibirMsg)
{
    DefinirRestaurouErro(false);
    Log(kRotulo, QStringLiteral("Retorno = %1").arg(iRetorno));

    if (iRetorno == 0 && bExibirMsg && !HomologacaoTEF()) {
        esperaOffLine();
        return false;
    }

    QString msg;
    switch (iRetorno) {
    case 1:
        return true;
    case 0:
        msg = QStringLiteral("Erro de comunicação, a função não conseguiu enviar o comando.\rImpressora desligada ou off-line.");
        break;
    case -2:
        msg = QStringLiteral("Parâmetro inválido passado na função do ECF.");
        break;
    case -5:
        msg = QStringLiteral("Erro ao abrir a porta de comunicação.");
        break;
    default:
        break;
    }
    if (!msg.isEmpty()) {
        msg = kCabecalho + msg;
        LogMensagem(bExibirMsg, msg);
        Liberar();
        if (bExibirMsg)
            CaixaErro(msg);
        return false;
    }

    Log(kRotulo, QStringLiteral("Bematech_FI_RetornoImpressora"));
    int ack, st1, st2;
    const int r = lerStatus(ack, st1, st2);
    Log(kRotulo, QStringLiteral("Retorno = %1 ").arg(r) + linhaStatus(ack, st1, st2));
    if (r == 0)
        msg = QStringLiteral("Erro de comunicação, a função não conseguiu enviar o comando.");
    else if (r == -8)
        msg = QStringLiteral("Erro ao criar ou gravar no arquivo STATUS.TXT ou RETORNO.TXT.");
    else if (ack != 6)
        msg = linhaStatus(ack, st1, st2) + QStringLiteral("\rErro de comunicação (NAK)");
    if (!msg.isEmpty()) {
        Liberar();
        LogMensagem(bExibirMsg, msg);
        if (bExibirMsg)
            CaixaErro(msg);
        return false;
    }

    const QString t1 = textosBits(st1, kST1);
    const QString t2 = textosBits(st2, kST2);
    if (t1.isEmpty() && t2.isEmpty())
        return true;
    msg = linhaStatus(ack, st1, st2) + QLatin1Char('\r');
    if (!t1.isEmpty())
        msg += QStringLiteral("Retorno em Status 1:\r") + t1;
    if (!t2.isEmpty())
        msg += QStringLiteral("Retorno em Status 2:\r") + t2;

    if (st1 >= 128 && bExibirMsg && !HomologacaoTEF()) {
        LogMensagem(bExibirMsg, msg);
        esperaSemPapel();
        return false;
    }
    msg = kCabecalho + msg;
    Liberar();
    LogMensagem(bExibirMsg, msg);
    if (bExibirMsg)
        CaixaErro(msg);
    return false;
}

bool Bem1_VerificaECFLigado()
{
    const QString rotulo = QStringLiteral("Bem1_VerificaECFLigado");
    Log(rotulo, QStringLiteral("Bematech_FI_VerificaImpressoraLigada()"));
    auto f = entrada<T0>("Bematech_FI_VerificaImpressoraLigada", rotulo, false);
    if (!f)
        return Resultado(rotulo, false);
    const int r = f();
    iRetornoBematech = r;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(r));
    return Resultado(rotulo, r != 0 && r != -4 && r != -5 && r != -6);
}

QString Bem1_PathRetorno()
{
    // The library's settings file: in the program folder, else in the data folder (an installation
    // whose program and data live apart), else beside the loaded library.
    const QString raiz = QDir::rootPath();
    QString pasta;
    QString ini;
    for (const QString &lugar : {MDIdentity->sPathExecApli, MDIdentity->sPathDados, BematechDll.PastaBiblioteca()}) {
        const QString candidato = lugar.isEmpty() ? QString() : QDir(lugar).filePath(QStringLiteral("BemaFI32.ini"));
        if (!candidato.isEmpty() && QFileInfo::exists(candidato)) {
            ini = candidato;
            break;
        }
    }
    if (!ini.isEmpty()) {
        // sections and keys matched without regard to case, as the maker's library writes them
        const IniFile arquivo(ini);
        pasta = arquivo.error().isEmpty() ? arquivo.readString(QStringLiteral("Sistema"), QStringLiteral("Path")) : raiz;
    }
    if (pasta.trimmed().isEmpty())
        pasta = raiz;
    if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    return pasta;
}

} // namespace Untbematech
